#include "data/volume_records.h"

#include "data/char_record.h"
#include "data/xml_file.h"

#include <QFile>

#include <algorithm>
#include <list>
#include <mutex>
#include <sys/stat.h>

namespace linvora {

namespace {

// What tells a changed file from the one that was parsed. The inode catches a file
// replaced by rename within the clock's granularity; size and times an in-place edit.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// A lesson selection reads one volume; a few more cover going back and forth
// between volumes without keeping all twelve parses in memory.
constexpr size_t kCachedVolumes = 4;

struct CachedVolume {
    QString path;
    FileStamp stamp;
    std::shared_ptr<const VolumeRecords> records;
};

// Most recently used first.
struct VolumeCache {
    std::mutex mutex;
    std::list<CachedVolume> volumes;

    std::list<CachedVolume>::iterator find(const QString& path) {
        return std::find_if(volumes.begin(), volumes.end(),
                            [&](const CachedVolume& v) { return v.path == path; });
    }
};

VolumeCache& cache() {
    static VolumeCache instance;
    return instance;
}

} // namespace

VolumeRecords::VolumeRecords(const QString& path) {
    loadXmlFile(path, m_doc);
}

std::shared_ptr<const VolumeRecords> VolumeRecords::open(const QString& path) {
    // The stamp is taken before the file is read: a change in between costs one
    // more parse next time, never a stale answer.
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return std::make_shared<const VolumeRecords>(path);
    VolumeCache& c = cache();
    {
        const std::lock_guard lock(c.mutex);
        const auto it = c.find(path);
        if (it != c.volumes.end() && it->stamp == *stamp) {
            c.volumes.splice(c.volumes.begin(), c.volumes, it);
            return it->records;
        }
    }
    // Parsed outside the lock: other volumes stay available meanwhile.
    auto records = std::make_shared<const VolumeRecords>(path);
    const std::lock_guard lock(c.mutex);
    if (const auto it = c.find(path); it != c.volumes.end())
        c.volumes.erase(it);
    c.volumes.push_front({path, *stamp, records});
    if (c.volumes.size() > kCachedVolumes)
        c.volumes.pop_back();
    return records;
}

std::optional<QStringList> VolumeRecords::lessonList(const QString& key, const QString& attribute,
                                                     MasterLists& master) const {
    return ReadLessonList(m_doc, key, attribute, master);
}

LessonCharLists VolumeRecords::lessonChars(const QString& key) const {
    MasterLists master;
    const auto chars = lessonList(key, QString::fromLatin1(CharRecord::kChinese), master);
    const auto pinyins =
        chars ? lessonList(key, QString::fromLatin1(CharRecord::kPinYin1), master) : std::nullopt;
    if (!chars || !pinyins)
        return {};
    return {*chars, *pinyins, std::move(master)};
}

QString VolumeRecords::findCharAttr(const RecordQuery& query, const QString& attribute) const {
    return FindCharAttr(m_doc, query, attribute);
}

} // namespace linvora
