// Cost of one lesson selection's reads: the lesson's lists from the volume's
// character records, the word list and a character look-up, on volume files of
// 3,000 to 30,000 records; once for the first selection in a volume (the file is
// parsed) and once for a later one (the parse is shared). The cost must grow
// linearly with the file.
#include "data/atomic_file.h"
#include "data/char_record.h"
#include "data/textbook.h"
#include "data/textbook_writer.h"
#include "data/volume_records.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

const QString kChars = QStringLiteral("天地人你我他日月水火山石田禾口耳目手足站坐");

void writeVolume(const QString& dir, int records, QString* charFile, QString* wordFile) {
    std::vector<TextbookRecord> chars;
    std::vector<TextbookRecord> words;
    for (int i = 0; i < records; ++i) {
        const QString key = lessonKey(i % 8 + 1, (i / 8) % 99 + 1);
        const QString c = kChars.at(i % kChars.size());
        chars.push_back(textbookRecord({.key = key,
                                        .chinese = c,
                                        .pinyin1 = QStringLiteral("tiān"),
                                        .mustWrite = QString::number(i % 2),
                                        .zuci1 = c + QStringLiteral("地"),
                                        .zuci2 = c + QStringLiteral("空"),
                                        .zaoju = QStringLiteral("天上有白云，") + c}));
        words.push_back({key, {{QStringLiteral("Chinese"), c + QStringLiteral("空")}}});
    }
    *charFile = dir + QStringLiteral("/hanzi%1.xml").arg(records);
    *wordFile = dir + QStringLiteral("/ciyu%1.xml").arg(records);
    writeFileAtomically(*charFile, recordsXml(chars));
    writeFileAtomically(*wordFile, recordsXml(words));
}

// Median time in microseconds of one lesson selection's reads. `firstInVolume`
// parses the character file each time; otherwise the shared parse is used.
double measure(const QString& charFile, const QString& wordFile, int rounds, bool firstInVolume) {
    std::vector<qint64> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        const auto records = firstInVolume ? std::make_shared<const VolumeRecords>(charFile)
                                           : VolumeRecords::open(charFile);
        const QString key = lessonKey(3, 7);
        const LessonCharLists lists = records->lessonChars(key);
        const auto words = ReadWordList(wordFile, key, QStringLiteral("Chinese"));
        const QString zuci = records->findCharAttr(charRecordQuery(key, lists.chars.value(0)),
                                                   QString::fromLatin1(CharRecord::kZuCi1));
        times.push_back(timer.nsecsElapsed());
        if (lists.pinyins.isEmpty() || !words || zuci.trimmed().isEmpty())
            std::fprintf(stderr, "unexpected empty result\n");
    }
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]) / 1000.0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("records   file KB   median per selection: first in volume   later"
                "   per record (first)\n");
    double small = 0;
    for (const int records : {3000, 10000, 20000, 30000}) {
        QString charFile;
        QString wordFile;
        writeVolume(dir.path(), records, &charFile, &wordFile);
        const int rounds = records <= 3000 ? 101 : 21;
        const double first = measure(charFile, wordFile, rounds, true);
        const double later = measure(charFile, wordFile, rounds, false);
        std::printf("%7d %9lld %27.0f us %8.0f us %14.3f us\n", records,
                    QFileInfo(charFile).size() / 1024, first, later, first / records);
        if (records == 3000)
            small = first;
        if (records == 30000)
            std::printf("ratio 30000/3000 (first in volume): %.1f (linear growth is 10)\n",
                        first / small);
    }
    return 0;
}
