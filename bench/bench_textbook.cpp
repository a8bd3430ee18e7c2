// Cost of one lesson's file reads: two lesson lists, the word list and a
// character look-up, on a volume file of 3,000 and of 30,000 records. The cost
// must grow linearly with the file.
#include "atomic_file.h"
#include "text_codec.h"
#include "textbook.h"
#include "textbook_writer.h"
#include "xml_file.h"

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
        chars.push_back({key,
                         {{QStringLiteral("Chinese"), c},
                          {QStringLiteral("PinYin1"), QStringLiteral("tiān")},
                          {QStringLiteral("PinYin2"), QString()},
                          {QStringLiteral("PinYin3"), QString()},
                          {QStringLiteral("ZuCi1"), c + QStringLiteral("地")},
                          {QStringLiteral("ZuCi2"), c + QStringLiteral("空")},
                          {QStringLiteral("ZuCi3"), QString()},
                          {QStringLiteral("ZaoJu"), QStringLiteral("天上有白云，") + c},
                          {QStringLiteral("bx_shengzi"), QString::number(i % 2)}}});
        words.push_back({key, {{QStringLiteral("Chinese"), c + QStringLiteral("空")}}});
    }
    *charFile = dir + QStringLiteral("/hanzi%1.xml").arg(records);
    *wordFile = dir + QStringLiteral("/ciyu%1.xml").arg(records);
    writeFileAtomically(*charFile, recordsXml(chars));
    writeFileAtomically(*wordFile, recordsXml(words));
}

// Median time in microseconds of one lesson's reads.
double measure(const QString& charFile, const QString& wordFile, int rounds) {
    std::vector<qint64> times;
    MasterLists master;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        pugi::xml_document doc;
        loadXmlFile(charFile, doc);
        const QString key = lessonKey(3, 7);
        const auto chars = ReadLessonList(charFile, key, QStringLiteral("Chinese"), master);
        const auto pinyins = ReadLessonList(charFile, key, QStringLiteral("PinYin1"), master);
        const auto words = ReadWordList(wordFile, key, QStringLiteral("Chinese"));
        const QString zuci =
            FindCharAttr(doc, charRecordQuery(key, chars->value(0)), QStringLiteral("ZuCi1"));
        times.push_back(timer.nsecsElapsed());
        if (!pinyins || !words || zuci.trimmed().isEmpty())
            std::fprintf(stderr, "unexpected empty result\n");
    }
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]) / 1000.0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("records   file KB   median per selection   per record\n");
    double small = 0;
    for (const int records : {3000, 10000, 20000, 30000}) {
        QString charFile;
        QString wordFile;
        writeVolume(dir.path(), records, &charFile, &wordFile);
        const double us = measure(charFile, wordFile, records <= 3000 ? 101 : 21);
        std::printf("%7d %9lld %16.0f us %10.3f us\n", records, QFileInfo(charFile).size() / 1024,
                    us, us / records);
        if (records == 3000)
            small = us;
        if (records == 30000)
            std::printf("ratio 30000/3000: %.1f (linear growth is 10)\n", us / small);
    }
    return 0;
}
