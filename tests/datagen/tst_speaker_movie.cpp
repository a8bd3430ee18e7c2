// Dictation's speaker as the generator writes it (Data/systxt/laba.swf), in the
// program's movie player on the black panel: it loads without a warning, shows
// when a reading plays and holds still when none does, and its two buttons answer
// the mouse and send their commands.
#include "dictation_media.h"

#include "common/look.h"
#include "media/movie/movie_player.h"

#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace linvora;

namespace {

// Pixels of the waves' bright blue above the buttons, which shows only while a
// reading plays.
int waveBluePixels(const QImage& image) {
    int blue = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > 190 && c.green() > 160 && c.red() < c.blue() - 40;
        }
    return blue;
}

// The item showing `text`, searched depth first below `item`.
QQuickItem* itemWithText(QQuickItem* item, const QString& text) {
    if (item->property("text").toString() == text)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = itemWithText(child, text))
            return found;
    return nullptr;
}

} // namespace

class SpeakerMovieTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsWhenAReadingPlays();
    void buttonsSendTheirCommands_data();
    void buttonsSendTheirCommands();

private:
    // A player of the dictation panel's size over its black, with the movie loaded
    // and on screen.
    bool load(MoviePlayer& player);
    // The picture once the view has drawn what `change` did.
    QImage pictureAfter(MoviePlayer& player, const std::function<void()>& change);
};

void SpeakerMovieTest::initTestCase() {
    ui::setUpFonts();
}

void SpeakerMovieTest::init() {
    // A binding that fails or a module that does not load only warns.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

bool SpeakerMovieTest::load(MoviePlayer& player) {
    player.resize(250, 250);
    player.PutBackgroundColor(Qt::black);
    player.show();
    player.PutMovie(QStringLiteral(LINVORA_TEST_DATA "/") + datagen::kSpeakerMovie);
    return player.movieRoot() && QTest::qWaitForWindowExposed(&player);
}

QImage SpeakerMovieTest::pictureAfter(MoviePlayer& player, const std::function<void()>& change) {
    auto* view = player.findChild<QQuickWidget*>();
    if (!view)
        return {};
    QSignalSpy drawn(view->quickWindow(), &QQuickWindow::afterRendering);
    change();
    view->quickWindow()->update();
    if (!QTest::qWaitFor([&] { return !drawn.isEmpty(); }))
        return {};
    return player.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void SpeakerMovieTest::showsWhenAReadingPlays() {
    MoviePlayer player;
    // The generator's own check after a run passes it, sounds and all.
    const QStringList faults = datagen::checkDictationFiles(QStringLiteral(LINVORA_TEST_DATA));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY(load(player));
    QObject* root = player.movieRoot();
    QCOMPARE(root->property("stageWidth").toInt(), 250);
    QCOMPARE(root->property("stageHeight").toInt(), 250);
    QCOMPARE(root->property("playing").toString(), QStringLiteral("0"));
    // The program keeps it playing in a loop; the pulse goes round with the frames.
    player.setLoop(true);

    const QImage rest = pictureAfter(player, [] {});
    const QImage restLater = pictureAfter(player, [&] { player.GotoFrame(7); });
    // At rest nothing moves with the frames.
    QCOMPARE(restLater, rest);
    QCOMPARE(waveBluePixels(rest), 0);

    const QImage speaking = pictureAfter(
        player, [&] { player.SetVariable(QStringLiteral("playing"), QStringLiteral("1")); });
    QVERIFY2(waveBluePixels(speaking) > 800, qPrintable(QString::number(waveBluePixels(speaking))));
    // The waves swell and fall back as the frames go round, and come back the same.
    const QImage frames[] = {
        pictureAfter(player, [&] { player.GotoFrame(0); }),
        pictureAfter(player, [&] { player.GotoFrame(player.frameCount() / 2); }),
        pictureAfter(player, [&] { player.GotoFrame(0); }),
    };
    QVERIFY(frames[0] != frames[1]);
    QCOMPARE(frames[2], frames[0]);
    // Played, the clock moves it on by itself and wraps round.
    player.Play();
    QTRY_VERIFY(player.currentFrame() > player.frameCount() / 2);
    QTRY_VERIFY(player.currentFrame() < player.frameCount() / 2);
    player.Stop();

    // The status line shows under the speaker and leaves the rest as it was.
    const QImage status = pictureAfter(player, [&] {
        player.GotoFrame(0);
        player.SetVariable(QStringLiteral("state_text"),
                           QStringLiteral("已经听写【2】词，共【9】词"));
    });
    QVERIFY(status != frames[0]);
    QCOMPARE(status.copy(0, 0, 250, 135), frames[0].copy(0, 0, 250, 135));
    QCOMPARE(status.copy(0, 170, 250, 80), frames[0].copy(0, 170, 250, 80));

    // The reading ends: back to rest, wherever the frames stand.
    const QImage after = pictureAfter(player, [&] {
        player.SetVariable(QStringLiteral("playing"), QStringLiteral("0"));
        player.SetVariable(QStringLiteral("state_text"), QString());
        player.GotoFrame(5);
    });
    QCOMPARE(after, rest);
}

void SpeakerMovieTest::buttonsSendTheirCommands_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("command");
    QTest::newRow("read again") << "再读一遍"
                                << "btnread";
    QTest::newRow("next") << "下一个"
                          << "btnnext";
}

void SpeakerMovieTest::buttonsSendTheirCommands() {
    QFETCH(QString, caption);
    QFETCH(QString, command);
    MoviePlayer player;
    QVERIFY(load(player));
    auto* view = player.findChild<QQuickWidget*>();
    QVERIFY(view);
    QQuickItem* label = itemWithText(qobject_cast<QQuickItem*>(player.movieRoot()), caption);
    QVERIFY(label);
    // The view fills the player, so scene and widget places are the same.
    const QPoint place =
        label->mapToScene(QPointF(label->width() / 2, label->height() / 2)).toPoint();
    QSignalSpy commands(&player, &MoviePlayer::FSCommand);

    const QImage idle = pictureAfter(player, [] {});
    const QImage hovered = pictureAfter(player, [&] { QTest::mouseMove(view, place); });
    QVERIFY(hovered != idle);
    const QImage pressed =
        pictureAfter(player, [&] { QTest::mousePress(view, Qt::LeftButton, {}, place); });
    QVERIFY(pressed != hovered);
    QVERIFY(commands.isEmpty());
    QTest::mouseRelease(view, Qt::LeftButton, {}, place);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands[0][0].toString(), command);
    QCOMPARE(commands[0][1].toString(), QString());

    // The speaker itself and the gap between the buttons are no buttons.
    for (const QPoint elsewhere : {QPoint(100, 80), QPoint(125, 200)})
        QTest::mouseClick(view, Qt::LeftButton, {}, elsewhere);
    QCOMPARE(commands.size(), 1);
}

QTEST_MAIN(SpeakerMovieTest)
#include "tst_speaker_movie.moc"
