// Cost of one comprehensive paper of 100 questions of mixed types: reading it
// (file read, parse, decoding, markers, keys and media paths), then reading,
// building and laying it out in the paper widget (goal 100 ms), and handing it in
// (marking pictures, counts and score; goal 5 ms). Then the windows: opening a
// lesson test of 15 questions (goal 150 ms), the 100-question paper's print copy
// drawn on its pages as the preview does (goal 500 ms), and a 4-page PDF export
// (goal 1 s).
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "testpapers/frm_lessontest.h"
#include "testpapers/frm_shijuan.h"
#include "testpapers/hand_in.h"
#include "testpapers/paper_print.h"
#include "testpapers/paper_view.h"
#include "testpapers/test_paper.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

// Base64 of the text's UTF-8 bytes, returned as Latin-1 text. Every attribute value the generated
// XML carries, except item13, goes through this.
QString b64(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// One question of type `type` with typical values.
QString question(const QString& name, int type) {
    // The passage is the sentence repeated 20 times, giving a long reading text; only types 10 and
    // 14 use it.
    const QString passage =
        QStringLiteral("春天来了，小草从地下探出头来，柳树发芽了。").repeated(20);
    // Holds fourteen empty strings indexed 0 to 13. Slots that no case fills stay empty but are
    // still encoded and written, so every question carries the same attributes.
    QStringList items(14);
    // These defaults, a sentence and its answers split by "|", stay in place for the types without
    // a case (1, 9, 11 and 13) and for any slot a case does not overwrite.
    items[1] = QStringLiteral("读一读，填一填：小(  )在树上(  )。");
    items[2] = QStringLiteral("鸟|唱歌");
    switch (type) {
    case 2:
    case 12:
        items[1] = QStringLiteral("﹏_天﹏_地");
        break;
    case 3:
    case 4:
    case 5:
        // Types 3 to 5 fill slots 2 to 7 with option texts. Type 3 then overwrites slots 6 and 7,
        // and all three set slot 8.
        for (int k = 2; k <= 7; ++k)
            items[k] = QStringLiteral("选项%1").arg(k);
        items[6] = type == 3 ? QStringLiteral("B") : items[6];
        items[7] = type == 3 ? QStringLiteral("2") : items[7];
        items[8] = QStringLiteral("135");
        break;
    case 6:
        // Type 6 replaces slots 1 to 8, the two defaults included, and sets slot 9.
        for (int k = 1; k <= 8; ++k)
            items[k] = QStringLiteral("词语%1").arg(k);
        items[9] = QStringLiteral("14365827");
        break;
    case 7:
        items[8] = QStringLiteral("14");
        break;
    case 8:
        items[1] = QStringLiteral("太阳从西边升起。(     )\n地球是圆的。(     )");
        items[2] = QStringLiteral("×|√");
        break;
    case 10:
    case 14:
        items[1] = passage;
        items[2] = QStringLiteral("春天|柳树");
        break;
    case 15:
        items[1] = QStringLiteral("小草_______，柳树_______。");
        items[2] = QStringLiteral("探出头来|发芽了");
        break;
    default:
        break;
    }
    // The element is named after the question, e.g. question("q0", 13) starts with <q0 ty="…"
    // bt="…". Both the type number and the heading are encoded.
    QString xml = QStringLiteral("<%1 ty=\"%2\" bt=\"%3\"")
                      .arg(name, b64(QString::number(type)), b64(QStringLiteral("一、练习")));
    // Slot 10 is never written as an attribute. item13 is added below as a plain "2" rather than
    // encoded.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
        xml += QStringLiteral(" item%1=\"%2\"").arg(k).arg(b64(items[k]));
    xml += QStringLiteral(" item13=\"2\" topicsnd=\"%1\" snd_type=\"%2\"/>\n")
               .arg(b64(QStringLiteral("听一听")), b64(QStringLiteral("内容")));
    return xml;
}

// Takes the samples by value, so sorting leaves the caller's vector unchanged. With an even count
// it picks the upper middle value: 30 samples give index 15.
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform so the benchmark runs without a display, but keeps any platform
    // the caller has already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setUpFonts();
    // A paper with a faulty entry would otherwise wait on its box.
    ui::setBoxResponder([](const ui::BoxRequest&) { return ui::BoxAnswer::Ok; });
    // The temporary folder serves as the program folder, so every Data path below resolves inside
    // it and is removed when the run ends.
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/Data/rj/ceshi/book1"));
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper>\n");
    // Question i gets types[i % 15]. With 100 = 6 × 15 + 10, the first ten types appear seven
    // times and the last five appear six times.
    const int types[] = {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15};
    for (int i = 0; i < 100; ++i)
        xml += question(QStringLiteral("q%1").arg(i), types[i % 15]);
    xml += QStringLiteral("</paper>\n");
    QFile file(dir.path() + QStringLiteral("/Data/rj/ceshi/book1/paper.xml"));
    // Stops with status 1 before any timing if the paper could not be written.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
        return 1;
    file.close();

    const DataLayout layout(QStringLiteral("rj"));
    std::vector<double> times;
    size_t entries = 0;
    // Each of the 30 rounds reads and parses the file anew. The entry count kept from the last
    // round is used for the report and for the exit status.
    for (int r = 0; r < 30; ++r) {
        QElapsedTimer timer;
        timer.start();
        const TestPaper paper = readComprehensivePaper(layout, 1, QStringLiteral("paper"));
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        entries = paper.entries.size();
    }
    std::printf("test paper read: %zu entries, %lld bytes, median %.2f ms (30 rounds)\n", entries,
                static_cast<long long>(file.size()), median(times));

    // Shown at a fixed size so that each timed build includes laying out a visible widget.
    PaperView view;
    view.resize(1000, 700);
    view.show();
    std::vector<double> builds;
    std::vector<double> handIns;
    int controls = 0;
    int marks = 0;
    // Read plus build and the hand-in are timed separately. Each processEvents call runs after its
    // timer has been read, so queued paint and layout work is charged to neither step.
    for (int r = 0; r < 20; ++r) {
        QElapsedTimer timer;
        timer.start();
        const TestPaper paper = readComprehensivePaper(layout, 1, QStringLiteral("paper"));
        view.build(paper);
        builds.push_back(double(timer.nsecsElapsed()) / 1e6);
        controls = int(view.answerControls().size());
        QApplication::processEvents();

        timer.restart();
        const auto result = handIn(view);
        handIns.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A hand-in that yields no result is reported as 0 marks.
        marks = result ? int(result->marks.size()) : 0;
        QApplication::processEvents();
    }
    std::printf("test paper read, built and laid out: %d answer controls, median %.2f ms "
                "(goal 100 ms, 20 rounds)\n",
                controls, median(builds));
    std::printf("test paper handed in: %d marks, median %.2f ms (goal 5 ms, 20 rounds)\n", marks,
                median(handIns));

    // A lesson test of 15 questions, one of each type, opened as the main window does.
    QString lessonXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tests>\n");
    // One question of each of the 15 types, in the order of `types`, named c1s1_q1 to c1s1_q15 to
    // match the "c1s1" passed to the window below.
    for (int i = 0; i < 15; ++i)
        lessonXml += question(QStringLiteral("c1s1_q%1").arg(i + 1), types[i]);
    lessonXml += QStringLiteral("</tests>\n");
    QDir().mkpath(dir.path() + QStringLiteral("/Data/rj/xml"));
    QFile lessonFile(dir.path() + QStringLiteral("/Data/rj/xml/LessonTest1.xml"));
    if (!lessonFile.open(QIODevice::WriteOnly) || lessonFile.write(lessonXml.toUtf8()) < 0)
        return 1;
    lessonFile.close();
    // The host supplies a parent and a size. Each window is deleted after its round so windows do
    // not pile up across rounds.
    QWidget host;
    host.resize(1100, 700);
    host.show();
    std::vector<double> opens;
    for (int r = 0; r < 20; ++r) {
        QElapsedTimer timer;
        timer.start();
        auto* window = new TFrm_Chinese_LessonTest_Preview(
            TestWindowServices{}, layout,
            {QStringLiteral("【1 天地人】测验"), QStringLiteral("c1s1"), 1}, &host);
        window->setGeometry(host.rect());
        window->show();
        window->buildPaper(PaperStyle{});
        QApplication::processEvents();
        // The measured span covers construction, showing, building the paper and one event pass.
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
        delete window;
    }
    std::printf("lesson test opened (15 questions, window shown): median %.2f ms (goal 150 ms, "
                "20 rounds)\n",
                median(opens));

    // The paper window's print copy, cut into pages and drawn as the preview does.
    Tfrm_shijuan paperWindow(TestWindowServices{}, layout,
                             {QStringLiteral("paper"), QStringLiteral("综合测试卷"), 1}, nullptr);
    // paperWindow lives on the stack, so closing it must not also delete it.
    paperWindow.setAttribute(Qt::WA_DeleteOnClose, false);
    paperWindow.resize(1024, 740);
    paperWindow.show();
    paperWindow.buildPaper(PaperStyle{});
    std::vector<double> previews;
    int pages = 0;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer timer;
        timer.start();
        // The PDF goes into an in-memory buffer, so the round measures making the copy and drawing
        // its pages, not disk writes.
        const auto copy = paperWindow.makePrintCopy(13);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter writer(&sink);
        writer.setPageLayout(testPageLayout());
        writer.setResolution(printResolution());
        pages = paintPaper(writer, TestWindow::printedPaper(*copy, QStringLiteral("卷")));
        previews.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("print copy of 100 questions ready on %d pages: median %.2f ms (goal 500 ms, "
                "5 rounds)\n",
                pages, median(previews));

    // A PDF of four pages: the first questions of the paper.
    const auto copy = paperWindow.makePrintCopy(13);
    PrintedPaper printed = TestWindow::printedPaper(*copy, QStringLiteral("卷"));
    // Drops trailing entries while the paper needs more than four pages, keeping at least one.
    // After each removal, bottom is moved to the new last entry's bottom plus 10, so the next page
    // count follows the shortened paper.
    while (printedPages(printed, testPageLayout(), printResolution()).size() > 4 &&
           printed.entries.size() > 1) {
        printed.entries.removeLast();
        printed.bottom = printed.entries.last().bottom + 10;
    }
    std::vector<double> exports;
    const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer timer;
        timer.start();
        // Every round overwrites the same file; a failed export ends the run with status 1.
        if (!exportPaperPdf(pdf, printed))
            return 1;
        exports.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("PDF export of %d pages: median %.2f ms (goal 1000 ms, 5 rounds)\n",
                int(printedPages(printed, testPageLayout(), printResolution()).size()),
                median(exports));
    // The exit status depends only on the entry count from the first timed read, not on the other
    // goals.
    return entries == 100 ? 0 : 1;
}
