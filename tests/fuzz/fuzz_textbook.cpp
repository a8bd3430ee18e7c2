/*
 * Writes each input into one in-memory file and runs each textbook reader on it by path: lesson
 * list, word list, unit characters, table of contents and lesson info. The same bytes are then
 * parsed as XML, and a character record is looked up. The file is created once and rewritten for
 * every input.
 */
#include "data/textbook.h"
#include "data/xml_file.h"
#include "fuzz_options.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

using namespace linvora;

namespace {

// The readers open a path. Each input goes into one in-memory file that the
// readers reach through /proc, so no run leaves a file behind, not even a crash.
int inputFile() {
    // The static keeps one descriptor for the whole run; if creation fails, -1 stays and
    // writeInput reports failure.
    static const int fd = memfd_create("linvora-fuzz-textbook", 0);
    return fd;
}

bool writeInput(const uint8_t* data, size_t size) {
    const int fd = inputFile();
    // Truncating to the input size drops bytes left over from a longer earlier input.
    if (fd < 0 || ftruncate(fd, off_t(size)) != 0)
        return false;
    for (size_t done = 0; done < size;) {
        // pwrite may write less than asked, so the loop resumes at the offset reached; a zero or
        // negative return fails instead of looping forever.
        const ssize_t n = pwrite(fd, data + done, size - done, off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::useDefaultMaxLen(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeInput(data, size))
        __builtin_trap();
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(inputFile());
    MasterLists master;
    ReadLessonList(path, QStringLiteral("lesson101"), QStringLiteral("Chinese"), master);
    ReadWordList(path, QStringLiteral("lesson1"), QStringLiteral("PinYin1"));
    QStringList first;
    QStringList second;
    ReadUnitChars(path, QStringLiteral("lesson1,lesson3,"), UnitCharMode::MustWrite,
                  QStringLiteral("Chinese"), QStringLiteral("PinYin1"), first, second);
    readTableOfContents(path);
    QString text;
    readLessonInfo(path, QStringLiteral("lesson101"), text);
    pugi::xml_document doc;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (loadXmlText(bytes, doc))
        FindCharAttr(doc, charRecordQuery(QStringLiteral("lesson101"), QStringLiteral("天")),
                     QStringLiteral("PinYin1"));
    return 0;
}
