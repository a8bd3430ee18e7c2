// Whether a character written in a box is the one asked for, through the real
// recogniser and stroke matcher: characters the recogniser does not rank in its
// ten (月 山 水 火 九), written along their stroke data in the standard order or
// a child's, large or small anywhere in the box, are right; look-alikes and
// other characters stay wrong. Without stroke data the recogniser decides.
#include "drills/written_character.h"
#include "writing_fixture.h"

#include <QTest>

using namespace linvora;
using namespace linvora::testing;

namespace {

constexpr double kBoxSide = 240;

// Stroke data of characters the sample set does not hold.
std::optional<StrokeData> packageStrokes(const QString& ch) {
    QFile file(QStringLiteral(LINVORA_NPM_DIR "/hanzi-writer-data/%1.json").arg(ch));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseStrokeData(file.readAll());
}

std::optional<QList<Polyline>> medians(const QString& ch) {
    std::optional<StrokeData> data = sampleStrokes(ch);
    if (!data)
        data = packageStrokes(ch);
    if (!data)
        return std::nullopt;
    return mediansOf(*data);
}

// Where the writing stands in the box: the whole box, or smaller and off to a side.
enum class Place { Whole, SmallUpperLeft, SmallLowerRight };

// `ch` written with the mouse in a box, stroke by stroke in `order` (the standard
// order when empty), as a child's hand wobbles along the stroke data.
QList<Stroke> written(const QString& ch, const QList<int>& order, Place place) {
    const std::optional<QList<Polyline>> lines = medians(ch);
    if (!lines)
        return {};
    double scale = 1;
    QPointF shift;
    if (place == Place::SmallUpperLeft) {
        scale = 0.55;
        shift = {20, 10};
    } else if (place == Place::SmallLowerRight) {
        scale = 0.6;
        shift = {380, 330};
    }
    QList<int> strokes = order;
    if (strokes.isEmpty())
        for (int i = 0; i < lines->size(); ++i)
            strokes << i;
    QList<Stroke> out;
    for (int k : strokes) {
        const Polyline line = handWritten(lines->value(k), {12, -10}, 12, quint32(7 + k));
        Stroke stroke;
        for (const QPointF& p : line)
            stroke << QPointF((p.x() * scale + shift.x()) * kBoxSide / 1024,
                              ((900 - p.y()) * scale + shift.y()) * kBoxSide / 1024);
        out << stroke;
    }
    return out;
}

} // namespace

class WrittenCharacterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void judged_data();
    void judged();
    void decision_data();
    void decision();
    void boxToStrokeData();

private:
    std::unique_ptr<HandwritingRecognizer> m_recognizer;
};

void WrittenCharacterTest::initTestCase() {
    m_recognizer = std::make_unique<HandwritingRecognizer>();
    QVERIFY2(m_recognizer->isReady(), qPrintable(m_recognizer->modelPath()));
    for (const char* ch : {"丹", "几"})
        QVERIFY2(packageStrokes(QString::fromUtf8(ch)), ch);
}

void WrittenCharacterTest::judged_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("withStrokeData");
    QTest::addColumn<bool>("right");
    const auto row = [](const char* name, const char* expected, const char* write, QList<int> order,
                        Place place, bool data, bool right) {
        QTest::newRow(name) << QString::fromUtf8(expected) << QString::fromUtf8(write) << order
                            << int(place) << data << right;
    };
    for (const char* ch : {"月", "山", "水", "火", "九", "十", "人", "日", "天"})
        row(ch, ch, ch, {}, Place::Whole, true, true);
    // The order a child may use, a stroke the other way, and writing of any size.
    row("山 sides first", "山", "山", {1, 2, 0}, Place::Whole, true, true);
    row("火 the long strokes first", "火", "火", {2, 3, 0, 1}, Place::Whole, true, true);
    row("九 the hook first", "九", "九", {1, 0}, Place::Whole, true, true);
    row("十 upright first", "十", "十", {1, 0}, Place::Whole, true, true);
    row("月 small in a corner", "月", "月", {}, Place::SmallUpperLeft, true, true);
    row("水 small, other corner", "水", "水", {}, Place::SmallLowerRight, true, true);
    // Look-alikes, other characters, a stroke too many or too few.
    row("丹 for 月", "月", "丹", {}, Place::Whole, true, false);
    row("几 for 九", "九", "几", {}, Place::Whole, true, false);
    row("大 for 天", "天", "大", {}, Place::Whole, true, false);
    row("日 for 月", "月", "日", {}, Place::Whole, true, false);
    row("入 for 人", "人", "入", {}, Place::Whole, true, false);
    row("月 for 日", "日", "月", {}, Place::Whole, true, false);
    row("山 missing a stroke", "山", "山", {0, 1}, Place::Whole, true, false);
    row("nothing written", "月", "", {}, Place::Whole, true, false);
    // Without stroke data, what the recogniser ranks near the top decides.
    row("日 without stroke data", "日", "日", {}, Place::Whole, false, true);
    row("大 for 天 without stroke data", "天", "大", {}, Place::Whole, false, false);
}

void WrittenCharacterTest::judged() {
    QFETCH(QString, expected);
    QFETCH(QString, write);
    QFETCH(QList<int>, order);
    QFETCH(int, place);
    QFETCH(bool, withStrokeData);
    QFETCH(bool, right);
    const QList<Stroke> strokes =
        write.isEmpty() ? QList<Stroke>() : written(write, order, Place(place));
    QVERIFY(write.isEmpty() || !strokes.isEmpty());
    const std::optional<QList<Polyline>> lines = withStrokeData ? medians(expected) : std::nullopt;
    QVERIFY(!withStrokeData || lines);
    const WrittenCharacter verdict =
        judgeWrittenCharacter(*m_recognizer, expected, strokes, QSizeF(kBoxSide, kBoxSide), lines);
    QVERIFY2(verdict.right == right, qPrintable(verdict.candidates.join(u' ')));
    QCOMPARE(verdict.candidates.isEmpty(), strokes.isEmpty());
}

// The rule itself, with the recogniser's guesses given: its first guess always
// counts; below it only the strokes do, or without stroke data the first three.
void WrittenCharacterTest::decision_data() {
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<bool>("withStrokeData");
    QTest::addColumn<bool>("strokesForm");
    QTest::addColumn<bool>("right");
    const QStringList first{"日", "目", "曰"};
    const QStringList third{"目", "曰", "日", "田"};
    const QStringList fourth{"目", "曰", "田", "日"};
    const QStringList absent{"目", "曰", "田", "由"};
    QTest::newRow("first, strokes wrong") << first << true << false << true;
    QTest::newRow("third, strokes wrong") << third << true << false << false;
    QTest::newRow("absent, strokes form it") << absent << true << true << true;
    QTest::newRow("third, no stroke data") << third << false << false << true;
    QTest::newRow("fourth, no stroke data") << fourth << false << false << false;
    QTest::newRow("no guesses, strokes form it") << QStringList{} << true << true << true;
    QTest::newRow("no guesses, no stroke data") << QStringList{} << false << false << false;
}

void WrittenCharacterTest::decision() {
    QFETCH(QStringList, candidates);
    QFETCH(bool, withStrokeData);
    QFETCH(bool, strokesForm);
    QFETCH(bool, right);
    const QList<Polyline> ri = *medians(QStringLiteral("日"));
    const QList<Polyline> yue = *medians(QStringLiteral("月"));
    QList<Polyline> writing;
    for (const Polyline& line : strokesForm ? ri : yue)
        writing << handWritten(line);
    const auto data = withStrokeData ? std::optional(ri) : std::nullopt;
    QCOMPARE(isExpectedCharacter(QStringLiteral("日"), candidates, writing, data), right);
    QVERIFY(!isExpectedCharacter(QStringLiteral("日"), candidates, {}, data));
}

void WrittenCharacterTest::boxToStrokeData() {
    const QList<Polyline> lines =
        strokesInDataBox({{{0, 0}, {120, 240}}, {}}, QSizeF(kBoxSide, kBoxSide));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], (Polyline{{0, 900}, {512, -124}}));
    QVERIFY(lines[1].isEmpty());
}

QTEST_GUILESS_MAIN(WrittenCharacterTest)
#include "tst_written_character.moc"
