// The drills' star burst as the generator writes it (Data/systxt/lose.txt), in the
// program's movie player: it loads without a warning, plays through its frames and
// stops, plays again from frame 0, and draws each frame the same way every time,
// leaving the panel behind it to show around the stars.
#include "drill_feedback.h"

#include "media/movie/movie_player.h"

#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace linvora;

namespace {

// Pixels of the stars' gold and yellow.
int goldPixels(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int gold = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            gold += c.red() > 180 && c.green() > 110 && c.red() > c.blue() + 60;
        }
    return gold;
}

} // namespace

class SuccessMovieTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void playsThroughAndAgain();
    void picturesFollowTheFrame();

private:
    // A player the size of the drills' one, over their black panel.
    void load(MoviePlayer& player);
};

void SuccessMovieTest::init() {
    // A binding that fails or a module that does not load only warns.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void SuccessMovieTest::load(MoviePlayer& player) {
    player.resize(160, 160);
    player.PutBackgroundColor(Qt::black);
    player.show();
    player.PutMovie(QStringLiteral(LINVORA_TEST_DATA "/") + datagen::kSuccessMovie);
}

void SuccessMovieTest::playsThroughAndAgain() {
    MoviePlayer player;
    load(player);
    QObject* root = player.movieRoot();
    QVERIFY(root);
    QCOMPARE(root->property("stageWidth").toInt(), 160);
    QCOMPARE(root->property("stageHeight").toInt(), 160);
    const int frames = player.frameCount();
    // Over well before the drill moves on, 1.2 s after the answer.
    const double seconds = double(frames) / root->property("frameRate").toInt();
    QVERIFY2(seconds >= 0.5 && seconds <= 1.1, qPrintable(QString::number(seconds)));
    QCOMPARE(player.currentFrame(), 0);

    player.Play();
    QTRY_VERIFY(player.currentFrame() > 0);
    QTRY_VERIFY(!player.isPlaying());
    QCOMPARE(player.currentFrame(), frames - 1);
    // The last frame stays on the panel until the next question.
    QTRY_VERIFY(goldPixels(player.grab().toImage()) > 400);

    player.GotoFrame(0);
    QCOMPARE(root->property("currentFrame").toInt(), 0);
    player.Play();
    QTRY_VERIFY(player.currentFrame() > 0);
    QTRY_VERIFY(!player.isPlaying());
    QCOMPARE(player.currentFrame(), frames - 1);
}

void SuccessMovieTest::picturesFollowTheFrame() {
    MoviePlayer player;
    load(player);
    auto* view = player.findChild<QQuickWidget*>();
    QVERIFY(view);
    // The picture of a frame once the view has drawn it.
    const auto picture = [&](int frame) {
        QSignalSpy drawn(view->quickWindow(), &QQuickWindow::afterRendering);
        player.GotoFrame(frame);
        return QTest::qWaitFor([&] { return !drawn.isEmpty(); })
                   ? player.grab().toImage().convertToFormat(QImage::Format_RGB32)
                   : QImage();
    };
    const int frames = player.frameCount();
    // The movie stands at frame 0 when loaded, so the first picture is another.
    const QImage burst = picture(frames / 3);
    const QImage first = picture(0);
    const QImage last = picture(frames - 1);
    for (const QImage& image : {first, burst, last})
        QVERIFY2(goldPixels(image) > 400, qPrintable(QString::number(goldPixels(image))));
    QVERIFY(first != burst);
    QVERIFY(burst != last);
    // The same frame again is the same picture: nothing runs on a clock of its own.
    QCOMPARE(picture(frames / 3), burst);
    QCOMPARE(picture(0), first);
    // Nothing fills the background: the panel's black shows in the corners.
    const QRect r = last.rect();
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        QCOMPARE(last.pixelColor(corner), QColor(Qt::black));
}

QTEST_MAIN(SuccessMovieTest)
#include "tst_success_movie.moc"
