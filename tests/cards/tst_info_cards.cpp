// The lesson and unit cards: where their text comes from, the missing-file box,
// and the printed report with its page numbers.
#include "cards/card_report.h"
#include "cards/frm_lessoninfo.h"
#include "cards/frm_unitinfo.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data_fixture.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace linvora;
using namespace linvora::testing;

namespace {

// Returns -1 when the file can't be opened, so a missing PDF can never pass as a page count.
// Reading the bytes as Latin-1 maps each byte to one character, so binary stream data can't upset
// the scan.
int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Every page object carries "/Type /Page"; the page tree says "/Type /Pages".
    const QString pdf = QString::fromLatin1(file.readAll());
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace

// Each test runs against a fresh data tree set as the program folder. A box responder records
// every message box instead of showing it, so a test can assert how many error boxes appeared and
// of what kind.
class InfoCardsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lessonCard_data();
    void lessonCard();
    void missingFile();
    void unitCard();
    void report_data();
    void report();

private:
    // Created in init and reset in cleanup only after the program folder is cleared, so no test
    // sees a tree left over from another.
    std::unique_ptr<DataFixture> m_data;
    // Every box request raised during the current test, in order. The responder appends to it and
    // answers Ok; init empties it.
    QList<ui::BoxRequest> m_boxes;
};

void InfoCardsTest::init() {
    m_boxes.clear();
    // The responder is installed before any card exists, so a box raised while loading is caught
    // and never shown. It captures this, so cleanup removes it again.
    ui::setBoxResponder([this](const ui::BoxRequest& r) {
        m_boxes << r;
        return ui::BoxAnswer::Ok;
    });
    m_data = std::make_unique<DataFixture>();
    setProgramFolder(m_data->root());
    // Book 4 stores "lesson4012" beside "lesson412", so the "lesson41" row proves that lookup is
    // by whole element name and not by prefix.
    m_data->writeRecords(
        QStringLiteral("Data/rj/xml/book4.xml"),
        {{QStringLiteral("lesson4012"),
          {{QStringLiteral("LessonInfo"), QStringLiteral("不是这一课")}}},
         {QStringLiteral("lesson412"),
          {{QStringLiteral("LessonInfo"), QStringLiteral("认识生字。\n会写八个字。")}}}});
    // The unit summary for book 4 holds only unit 3, so asking for unit 5 in unitCard finds no
    // record.
    m_data->writeRecords(QStringLiteral("Data/rj/xml/book4_dyzs.xml"),
                         {{QStringLiteral("lesson3"),
                           {{QStringLiteral("LessonInfo"), QStringLiteral("第三单元归纳")}}}});
    // Written raw with writeFile, so the attribute holds exactly "%%bad". The card must show it
    // unchanged instead of failing.
    m_data->writeFile(QStringLiteral("Data/rj/xml/book5.xml"),
                      "<root><lesson101 LessonInfo=\"%%bad\"/></root>");
}

// Undoes init: the responder and the program folder are cleared before the fixture's folder is
// deleted.
void InfoCardsTest::cleanup() {
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

// A missing lesson gives empty text and no box. Only a missing file (see missingFile) raises one.
void InfoCardsTest::lessonCard_data() {
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("exact element name") << 4 << "lesson412"
                                        << "认识生字。\n会写八个字。";
    QTest::newRow("no such lesson") << 4 << "lesson41"
                                    << "";
    QTest::newRow("not Base64 is shown as stored") << 5 << "lesson101"
                                                   << "%%bad";
}

void InfoCardsTest::lessonCard() {
    QFETCH(int, book);
    QFETCH(QString, key);
    QFETCH(QString, text);
    // The card takes a callable that yields its source. The fourth field, "12 小小的船", is what ends
    // up inside the title label checked below.
    Tfrm_LessonInfo card([&] {
        return LessonCardSource{DataLayout(QStringLiteral("rj")), book, key,
                                QStringLiteral("12 小小的船")};
    });
    // The text is read when the card is shown, which is why every check comes after show().
    card.show();
    QCOMPARE(card.windowTitle(), QStringLiteral("本课要点"));
    QCOMPARE(card.txt_LessonInfo()->toPlainText(), text);
    // The label starts with three U+3000 ideographic spaces, then the lesson title in book-title
    // marks, then a fixed suffix.
    QCOMPARE(card.lbltitle()->text(), QStringLiteral("\u3000\u3000\u3000《12 小小的船》课文要点"));
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(card.windowFlags() & Qt::WindowStaysOnTopHint);
}

// The tree has no file for book 9, so showing the card raises exactly one Error box and leaves the
// text empty.
void InfoCardsTest::missingFile() {
    Tfrm_LessonInfo card([] {
        return LessonCardSource{
            DataLayout(QStringLiteral("rj")), 9, QStringLiteral("lesson101"), {}};
    });
    card.show();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("课文要点文件丢失或损坏"));
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::Error);
    QVERIFY(card.txt_LessonInfo()->toPlainText().isEmpty());
}

// setUnit takes book and unit as strings. The title is not built by the card; the caller sets it
// from titleFor.
void InfoCardsTest::unitCard() {
    Tfrm_UnitInfo card;
    card.setUnit(DataLayout(QStringLiteral("rj")), QStringLiteral("4"), QStringLiteral("3"));
    card.lbltitle()->setText(Tfrm_UnitInfo::titleFor(QStringLiteral("第三单元")));
    card.show();
    QCOMPARE(card.txt_LessonInfo()->toPlainText(), QStringLiteral("第三单元归纳"));
    QCOMPARE(card.lbltitle()->text(), QStringLiteral("\u3000\u3000\u3000第三单元基础知识点归纳"));
    // Each showing reads the file again.
    card.hide();
    // Switching to unit 5, which has no record, gives empty text with no box, so a missing record
    // is not treated as a missing file.
    card.setUnit(DataLayout(QStringLiteral("rj")), QStringLiteral("4"), QStringLiteral("5"));
    card.show();
    QVERIFY(card.txt_LessonInfo()->toPlainText().isEmpty());
    QVERIFY(m_boxes.isEmpty());
}

// Three lines fit on one page. With 120 lines the text must spill onto at least two.
void InfoCardsTest::report_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("several");
    QTest::newRow("short") << 3 << false;
    QTest::newRow("long runs over pages") << 120 << true;
}

void InfoCardsTest::report() {
    QFETCH(int, lines);
    QFETCH(bool, several);
    QStringList body;
    for (int i = 0; i < lines; ++i)
        body << QStringLiteral("第%1条：认识本单元的生字，会写会用，积累好词好句。").arg(i + 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    // The title passed in is the same string titleFor yields for a unit card, three ideographic
    // spaces included.
    QVERIFY(exportCardPdf(pdf, QStringLiteral("\u3000\u3000\u3000第三单元基础知识点归纳"),
                          body.join(u'\n')));
    const int pages = pdfPages(pdf);
    // On failure, the actual page count is printed as the message.
    QVERIFY2(several ? pages >= 2 : pages == 1, qPrintable(QString::number(pages)));
    // A place that cannot be written (a file stands where the folder would be)
    // leaves no file and says so.
    QVERIFY(!exportCardPdf(dir.filePath(QStringLiteral("card.pdf/x.pdf")), QStringLiteral("t"),
                           QStringLiteral("b")));
    // The failed export under "card.pdf/x.pdf" must leave the earlier card.pdf untouched, so its
    // page count is unchanged.
    QCOMPARE(pdfPages(pdf), pages);
}

QTEST_MAIN(InfoCardsTest)
#include "tst_info_cards.moc"
