/*
 * Tests the handwriting recognizer and the pad window that drives it. Strokes are pen paths
 * through fixed corners. They are either handed straight to HandwritingRecognizer::recognize with
 * a box size, or played into the pad's WritingArea as mouse press, move and release events. The
 * window tests then read the candidates and candidate buttons the pad fills, and check choosing,
 * undo, clear, clamping at the area's edge, and a model file that does not exist.
 */
#include "handwrite/handwriting_recognizer.h"
#include "handwrite/pad_channel.h"
#include "handwrite/pad_window.h"
#include "handwrite/writing_area.h"
#include "pen_path.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace linvora;
using linvora::testing::penPath;

// Lets a list of strokes be a column of the recognition data table.
Q_DECLARE_METATYPE(QList<linvora::Stroke>)

namespace {

// The path of a pen through the given corners, with a point every few pixels as
// a mouse gives them.
QList<Stroke> shi(qreal scale = 1) {
    // Horizontal stroke first, then vertical; the "order reversed" row swaps exactly these two.
    return {penPath({{40, 150}, {260, 152}}, scale), penPath({{150, 30}, {150, 275}}, scale)};
}

// Vertical stem, a short stroke right from its middle, then the long bottom line.
QList<Stroke> shang(qreal scale = 1) {
    return {penPath({{150, 40}, {150, 250}}, scale), penPath({{150, 140}, {220, 140}}, scale),
            penPath({{40, 250}, {260, 250}}, scale)};
}

// The first two strokes alone make 十, which undoAndClear relies on before adding the two falling
// strokes.
QList<Stroke> mu(qreal scale = 1) {
    return {penPath({{40, 110}, {260, 110}}, scale), penPath({{150, 30}, {150, 280}}, scale),
            penPath({{145, 115}, {50, 230}}, scale), penPath({{155, 115}, {260, 230}}, scale)};
}

// sendEvent delivers at once, so every point is in the area before write returns. `buttons` is
// what is held after the event: moves carry LeftButton there with NoButton as the event's own
// button.
void send(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Writes with the mouse: press, drag along the stroke, release.
void write(QWidget* area, const QList<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) {
        send(area, QEvent::MouseButtonPress, stroke.first(), Qt::LeftButton, Qt::LeftButton);
        // Index 0 was the press point, so the moves start at 1 and end on the release point.
        for (qsizetype i = 1; i < stroke.size(); ++i)
            send(area, QEvent::MouseMove, stroke[i], Qt::NoButton, Qt::LeftButton);
        send(area, QEvent::MouseButtonRelease, stroke.last(), Qt::LeftButton, Qt::NoButton);
    }
}

// Matches both the btn_candidate name prefix and the shown text, and returns nullptr when no
// candidate shows that text.
QPushButton* candidateButton(const PadWindow& pad, const QString& text) {
    const auto buttons = pad.findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->objectName().startsWith(u"btn_candidate") && button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class HandwritePadTest : public QObject {
    Q_OBJECT

private slots:
    void recognizesWrittenCharacters_data();
    void recognizesWrittenCharacters();
    void nothingToRecognize();

    void writeAndChoose();
    void undoAndClear();
    void missingModel();
};

void HandwritePadTest::recognizesWrittenCharacters_data() {
    QTest::addColumn<QList<Stroke>>("strokes");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QString>("expected");
    QTest::newRow("十") << shi() << QSizeF(300, 300) << QStringLiteral("十");
    QTest::newRow("上") << shang() << QSizeF(300, 300) << QStringLiteral("上");
    QTest::newRow("木") << mu() << QSizeF(300, 300) << QStringLiteral("木");
    QTest::newRow("十 in a larger box") << shi(2) << QSizeF(600, 600) << QStringLiteral("十");
    // Stroke order matters: 十 written upright first is another character.
    QTest::newRow("order reversed")
        << QList<Stroke>{shi()[1], shi()[0]} << QSizeF(300, 300) << QString();
}

// Any stroke input here gives exactly ten candidates. An expected character counts as found within
// the top three, and the first score must not be below the tenth.
void HandwritePadTest::recognizesWrittenCharacters() {
    QFETCH(QList<Stroke>, strokes);
    QFETCH(QSizeF, box);
    QFETCH(QString, expected);
    const HandwritingRecognizer recognizer;
    QVERIFY(recognizer.isReady());
    const QList<Candidate> found = recognizer.recognize(strokes, box);
    QCOMPARE(found.size(), 10);
    // The reversed row expects no named character; it only requires that 十 is not the first guess.
    if (expected.isEmpty()) {
        QVERIFY(found.first().text != u"十");
        return;
    }
    QStringList top;
    for (qsizetype i = 0; i < 3; ++i)
        top << found[i].text;
    QVERIFY2(top.contains(expected), qPrintable(top.join(u' ')));
    QVERIFY(found[0].score >= found[9].score);
}

// An empty list, a list of empty strokes, an empty box and 0 as the third argument each give no
// candidates rather than ten.
void HandwritePadTest::nothingToRecognize() {
    const HandwritingRecognizer recognizer;
    QVERIFY(recognizer.recognize({}, QSizeF(300, 300)).isEmpty());
    QVERIFY(recognizer.recognize({Stroke(), Stroke()}, QSizeF(300, 300)).isEmpty());
    QVERIFY(recognizer.recognize(shi(), QSizeF()).isEmpty());
    QVERIFY(recognizer.recognize(shi(), QSizeF(300, 300), 0).isEmpty());
    // Empty strokes among real ones are skipped, not counted.
    const QList<Stroke> gappy{Stroke(), shi()[0], Stroke(), shi()[1]};
    QCOMPARE(recognizer.recognize(gappy, QSizeF(300, 300)).first().text, QStringLiteral("十"));
}

void HandwritePadTest::writeAndChoose() {
    PadWindow pad;
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QCOMPARE(pad.windowTitle(), padchannel::kPadTitle);
    QVERIFY(pad.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(pad.canRecognize());
    QVERIFY(pad.candidates().isEmpty());

    write(pad.writingArea(), shi());
    QCOMPARE(pad.writingArea()->strokes().size(), 2);
    // After two strokes the pad already shows its full candidate count without any button press.
    QCOMPARE(pad.candidates().size(), PadWindow::kCandidateCount);
    QPushButton* button = candidateButton(pad, QStringLiteral("十"));
    QVERIFY(button);

    QSignalSpy chosen(&pad, &PadWindow::candidateChosen);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("十"));
    // Ready for the next character.
    QVERIFY(pad.writingArea()->strokes().isEmpty());
    QVERIFY(pad.candidates().isEmpty());
    pad.chooseCandidate(0);
    QCOMPARE(chosen.size(), 1);
}

void HandwritePadTest::undoAndClear() {
    PadWindow pad;
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    auto* undo = pad.findChild<QPushButton*>(QStringLiteral("btn_undo"));
    auto* clear = pad.findChild<QPushButton*>(QStringLiteral("btn_clear"));
    QVERIFY(undo && clear);
    QCOMPARE(undo->text(), QStringLiteral("退一笔"));
    QCOMPARE(clear->text(), QStringLiteral("清除"));

    // The candidates after two strokes are kept, to be compared once undo has brought the area
    // back to this state.
    write(pad.writingArea(), {mu()[0], mu()[1]});
    const QStringList twoStrokes = pad.candidates();
    QCOMPARE(twoStrokes.first(), QStringLiteral("十"));
    write(pad.writingArea(), {mu()[2], mu()[3]});
    QCOMPARE(pad.candidates().first(), QStringLiteral("木"));
    // Two undos remove the two falling strokes of 木, leaving the first two strokes and the same
    // candidates as before.
    QTest::mouseClick(undo, Qt::LeftButton);
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(pad.writingArea()->strokes().size(), 2);
    QCOMPARE(pad.writingArea()->strokes().last(), mu()[1]);
    QCOMPARE(pad.candidates(), twoStrokes);

    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(pad.writingArea()->strokes().isEmpty());
    QVERIFY(pad.candidates().isEmpty());
    // Undo on an empty area leaves it empty rather than failing.
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(pad.writingArea()->strokes().isEmpty());

    // A drag that leaves the area stays on its edge.
    write(pad.writingArea(), {penPath({{150, 150}, {500, -40}})});
    const QPointF end = pad.writingArea()->strokes().first().last();
    QCOMPARE(end, QPointF(WritingArea::kSide, 0));
}

// A model path that does not exist makes the recognizer not ready. The pad still opens, names the
// path in its message, and records strokes, but it offers no candidates.
void HandwritePadTest::missingModel() {
    const QString model = QStringLiteral("/nonexistent/handwriting-zh_CN.model");
    const HandwritingRecognizer recognizer(model);
    QVERIFY(!recognizer.isReady());
    QVERIFY(recognizer.recognize(shi(), QSizeF(300, 300)).isEmpty());

    PadWindow pad(model);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    auto* message = pad.findChild<QLabel*>(QStringLiteral("lbl_message"));
    QVERIFY(message && message->isVisible());
    QVERIFY(message->text().contains(model));
    write(pad.writingArea(), shi());
    QCOMPARE(pad.writingArea()->strokes().size(), 2);
    QVERIFY(pad.candidates().isEmpty());
}

QTEST_MAIN(HandwritePadTest)
#include "tst_handwrite_pad.moc"
