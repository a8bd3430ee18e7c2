// Test papers as they come from the data folder: any bytes, read as a lesson test
// (with a lesson filter) and as a comprehensive paper, then the answer key and
// the points every entry can lose.
#include "fuzz_options.h"
#include "testpapers/test_paper.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

using namespace linvora;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::useDefaultMaxLen(argc, argv);
    // Every bad key or stop logs a line; millions of them would drown the run.
    qSetMessagePattern(QString());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const DataLayout layout(QStringLiteral("rj"));
    for (const TestPaperOptions& options :
         {TestPaperOptions{PaperKind::LessonTest, lessonSectionFilter(1, 1), layout, 1},
          TestPaperOptions{PaperKind::Comprehensive, QString(), layout, 2}}) {
        const TestPaper paper = readTestPaperText(bytes, options);
        int loss = 0;
        for (const TestEntry& entry : paper.entries) {
            loss += entry.possibleLoss();
            // Markers found must lie inside the text they were found in.
            for (int at : entry.markerPositions)
                if (at < 0 || at + entry.marker.size() > entry.body().size())
                    __builtin_trap();
            if (entry.type == QuestionType::SingleChoice && entry.options.size() < 2)
                __builtin_trap();
        }
        (void)loss;
        (void)answerKeyText(paper);
    }
    return 0;
}
