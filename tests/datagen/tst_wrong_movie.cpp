// The matching game's wrong-pair movie as the generator writes it
// (Data/Res/ddp/wrong.swf), in the program's movie player: it loads without a
// warning, plays through within the second the game shows it and stops, plays again
// from frame 0, shakes from side to side and fades away, and draws each frame the
// same way every time, leaving the panel behind it to show around it.
#include "topic_media.h"

#include "media/movie/movie_player.h"

#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace linvora;

namespace {

// The cross's red: how much of it there is and where its middle lies across.
struct Red {
    int pixels = 0;
    double x = 0;
};

Red red(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Red found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 170 && c.green() < 110 && c.blue() < 110) {
                ++found.pixels;
                found.x += x;
            }
        }
    if (found.pixels > 0)
        found.x /= found.pixels;
    return found;
}

} // namespace

class WrongMovieTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void playsOnceWithinASecond();
    void shakesAndFades();

private:
    // A square player like the game's panel beside the board.
    void load(MoviePlayer& player);
};

void WrongMovieTest::init() {
    // A binding that fails or a module that does not load only warns.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void WrongMovieTest::load(MoviePlayer& player) {
    player.resize(200, 200);
    player.PutBackgroundColor(Qt::white);
    player.show();
    player.PutMovie(QStringLiteral(LINVORA_TEST_DATA "/") + datagen::kWrongMovie);
}

void WrongMovieTest::playsOnceWithinASecond() {
    // The generator's own check after a run passes it, with the pictures and sounds
    // of topic study.
    const QStringList faults = datagen::checkTopicFiles(QStringLiteral(LINVORA_TEST_DATA));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    MoviePlayer player;
    load(player);
    QObject* root = player.movieRoot();
    QVERIFY(root);
    QCOMPARE(root->property("stageWidth").toInt(), 200);
    QCOMPARE(root->property("stageHeight").toInt(), 200);
    const int frames = player.frameCount();
    // Over by the time the game hides it, a second after the wrong pair.
    const double seconds = double(frames) / root->property("frameRate").toInt();
    QVERIFY2(seconds >= 0.5 && seconds <= 1.0, qPrintable(QString::number(seconds)));
    QCOMPARE(player.currentFrame(), 0);

    player.Play();
    QTRY_VERIFY(player.currentFrame() > 0);
    QTRY_VERIFY(!player.isPlaying());
    QCOMPARE(player.currentFrame(), frames - 1);

    // The next wrong pair plays it again from the start.
    player.GotoFrame(0);
    QCOMPARE(root->property("currentFrame").toInt(), 0);
    player.Play();
    QTRY_VERIFY(player.currentFrame() > 0);
    QTRY_VERIFY(!player.isPlaying());
    QCOMPARE(player.currentFrame(), frames - 1);
}

void WrongMovieTest::shakesAndFades() {
    MoviePlayer player;
    load(player);
    auto* view = player.findChild<QQuickWidget*>();
    QVERIFY(view);
    // The picture of a frame once the view has drawn it.
    const auto picture = [&](int frame) {
        QSignalSpy drawn(view->quickWindow(), &QQuickWindow::afterRendering);
        player.GotoFrame(frame);
        view->quickWindow()->update();
        return QTest::qWaitFor([&] { return !drawn.isEmpty(); })
                   ? player.grab().toImage().convertToFormat(QImage::Format_RGB32)
                   : QImage();
    };
    const int frames = player.frameCount();
    std::vector<QImage> pictures;
    // The movie stands at frame 0 when loaded, so the first picture is another.
    for (int frame = frames - 1; frame >= 0; --frame)
        pictures.insert(pictures.begin(), picture(frame));

    // Shown at once: the cross is there from the first frame.
    QVERIFY2(red(pictures.front()).pixels > 300,
             qPrintable(QString::number(red(pictures.front()).pixels)));
    // It shakes: its middle swings to both sides of the centre.
    double left = 100;
    double right = 100;
    int most = 0;
    for (const QImage& image : pictures) {
        const Red r = red(image);
        most = std::max(most, r.pixels);
        if (r.pixels > 300) {
            left = std::min(left, r.x);
            right = std::max(right, r.x);
        }
    }
    QVERIFY2(left < 95 && right > 105, qPrintable(QStringLiteral("%1 to %2").arg(left).arg(right)));
    QVERIFY2(most > 1500, qPrintable(QString::number(most)));
    // It fades away by the end.
    QVERIFY2(red(pictures.back()).pixels < most / 20,
             qPrintable(QString::number(red(pictures.back()).pixels)));
    // The same frame again is the same picture: nothing runs on a clock of its own.
    QCOMPARE(picture(frames / 3), pictures[size_t(frames / 3)]);
    QCOMPARE(picture(0), pictures.front());
    // Nothing fills the background: the panel shows in the corners.
    for (const QImage& image : {pictures.front(), pictures[size_t(frames / 2)]}) {
        const QRect r = image.rect();
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            QCOMPARE(image.pixelColor(corner), QColor(Qt::white));
    }
}

QTEST_MAIN(WrongMovieTest)
#include "tst_wrong_movie.moc"
