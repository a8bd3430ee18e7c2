// Printing from the test windows: the blank print copy and its PDF, and the
// parent's answer sheet after hand-in.
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "testpapers/frm_lessontest.h"
#include "testpapers/frm_shijuan.h"
#include "testpapers/paper_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

using namespace linvora;

class TestPrintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void printCopy_data();
    void printCopy();
    void answerSheet();

private:
    QList<ui::BoxRequest> m_boxes;
};

void TestPrintingTest::initTestCase() {
    ui::setUpFonts();
    setProgramFolder(QFileInfo(QStringLiteral(LINVORA_TEST_DATA)).absolutePath());
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

void TestPrintingTest::init() {
    m_boxes.clear();
}

void TestPrintingTest::cleanupTestCase() {
    ui::setBoxResponder({});
    setProgramFolder({});
    // Drawing scaled pictures for print runs on pool threads; they end here,
    // before the leak check walks the threads at exit.
    QThreadPool::globalInstance()->waitForDone();
}

namespace {

int pdfPages(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>>") + pdf.count("/Type /Page "));
}

QString paperName() {
    return listComprehensivePapers(DataLayout(QStringLiteral("rj")), 1).value(0);
}

} // namespace

void TestPrintingTest::printCopy_data() {
    QTest::addColumn<int>("points");
    QTest::newRow("small") << 9;
    QTest::newRow("default") << 13;
    QTest::newRow("large") << 18;
}

// The blank copy: the printed title, no answer controls or buttons, underline
// blanks as lines, the page fitted to the width, the screen paper untouched.
void TestPrintingTest::printCopy() {
    QFETCH(int, points);
    TestWindowServices services;
    Tfrm_shijuan window(services, DataLayout(QStringLiteral("rj")),
                        {paperName(), QStringLiteral("一年级上册") + paperName(), 1}, nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1024, 740);
    window.show();
    QVERIFY(window.buildPaper(PaperStyle{}));
    const int controls = int(window.paperView()->answerControls().size());

    const auto copy = window.makePrintCopy(points);
    QVERIFY(copy);
    QWidget* paper = copy->paper();
    QCOMPARE(paper->width(), TestWindow::kPrintWidth);
    QCOMPARE(paper->findChild<QLabel*>("lblbiaoti")->text(),
             QStringLiteral("一年级上册") + paperName());
    for (auto* edit : paper->findChildren<QLineEdit*>())
        QVERIFY(edit->isHidden());
    for (auto* button : paper->findChildren<QPushButton*>())
        QVERIFY(button->isHidden());
    bool underline = false;
    for (auto* text : paper->findChildren<paper_detail::WrappedText*>()) {
        QVERIFY(!text->text().contains(QStringLiteral("\uFE4F_")));
        underline = underline || text->text().contains(QStringLiteral("___"));
    }
    QVERIFY(underline);
    QVERIFY(paper->grab().save(QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("print_copy_%1.png").arg(points))));
    // Each question lies on one page.
    const PrintedPaper printed = TestWindow::printedPaper(*copy, QStringLiteral("卷"));
    const QList<PaperSlice> pages = printedPages(printed, testPageLayout(), printResolution());
    QVERIFY(!pages.isEmpty());
    for (const PaperSlice& entry : printed.entries) {
        int holding = 0;
        for (const PaperSlice& page : pages)
            holding += page.top <= entry.top && entry.bottom <= page.bottom ? 1 : 0;
        QCOMPARE(holding, 1);
    }
    const QString pdf = QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral("blank_paper_%1.pdf").arg(points));
    QVERIFY(exportPaperPdf(pdf, printed));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(pdfPages(bytes), int(pages.size()));

    // A second copy is its own; the paper on screen is as it was.
    const auto again = window.makePrintCopy(points);
    QVERIFY(again && again->paper() != copy->paper());
    QCOMPARE(int(window.paperView()->answerControls().size()), controls);
    QVERIFY(!window.isHandedIn());
}

// After hand-in the parent's sheet: the answered paper, the result and the key.
void TestPrintingTest::answerSheet() {
    TestWindowServices services;
    Tfrm_shijuan window(services, DataLayout(QStringLiteral("rj")),
                        {paperName(), QStringLiteral("一年级上册") + paperName(), 1}, nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1024, 740);
    window.show();
    QVERIFY(window.buildPaper(PaperStyle{}));
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("answer_sheet.pdf"));
    QFile::remove(path);
    QString error;
    QVERIFY(!window.exportAnswerSheet(path, &error)); // not before hand-in
    QVERIFY(!QFile::exists(path));

    window.btnkeyClick();
    const QColor colour = window.paperView()->style().paper;
    QVERIFY2(window.exportAnswerSheet(path, &error), qPrintable(error));
    QCOMPARE(window.paperView()->style().paper, colour);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(pdfPages(bytes) >= 3); // the paper over pages, then the key
}

// In the lesson test a click on the title of a question without its own
// listening button (here a matching question) stops the clip that plays; the
// title of a blank question does not.
QTEST_MAIN(TestPrintingTest)
#include "tst_test_printing.moc"
