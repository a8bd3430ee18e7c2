/*
 * Each method forwards to the matching paths:: function with the stored edition and adds no logic
 * of its own. An empty or unsafe edition therefore gives empty paths, as the resolvers decide.
 */
#include "data/data_layout.h"

#include "data/data_paths.h"

namespace linvora {

QString DataLayout::tocFile() const {
    return paths::tocFile(m_edition);
}
// n is the table-of-contents position, not the book number; it forms hanzi{n}.xml.
QString DataLayout::charFile(int n) const {
    return paths::charFile(m_edition, n);
}
QString DataLayout::wordFile(int n) const {
    return paths::wordFile(m_edition, n);
}
QString DataLayout::keyPointFile(int book) const {
    return paths::keyPointFile(m_edition, book);
}
QString DataLayout::unitSummaryFile(int book) const {
    return paths::unitSummaryFile(m_edition, book);
}
// soundName gets .mp3 appended and is looked up in the edition's sound folder.
QString DataLayout::wordSound(const QString& soundName) const {
    return paths::wordSound(m_edition, soundName);
}
QString DataLayout::sentenceSound(const QString& soundName) const {
    return paths::sentenceSound(m_edition, soundName);
}
QString DataLayout::narration(const QString& bookCode, const QString& unitCode,
                              const QString& lessonCode) const {
    return paths::narration(m_edition, bookCode, unitCode, lessonCode);
}
// With allVolumes the movie comes from the shared hzbs folder and book is ignored; otherwise it
// comes from hzbs\book{book}.
QString DataLayout::strokeMovie(const QString& character, bool allVolumes, int book) const {
    return paths::strokeMovie(m_edition, character, allVolumes, book);
}
QString DataLayout::lessonPicture(int book, const QString& pageLabel) const {
    return paths::lessonPicture(m_edition, book, pageLabel);
}
QString DataLayout::lessonTimingFile(int book, const QString& lessonFile) const {
    return paths::lessonTimingFile(m_edition, book, lessonFile);
}
QString DataLayout::lessonRecording(int book, const QString& lessonFile) const {
    return paths::lessonRecording(m_edition, book, lessonFile);
}
QString DataLayout::lessonTestFile(int book) const {
    return paths::lessonTestFile(m_edition, book);
}
// The folder path is returned even when it does not exist on disk.
QString DataLayout::testPaperFolder(int book) const {
    return paths::testPaperFolder(m_edition, book);
}
// paperName must be a single safe file name; one with a slash or colon gives an empty path.
QString DataLayout::testPaperFile(int book, const QString& paperName) const {
    return paths::testPaperFile(m_edition, book, paperName);
}
QString DataLayout::testPicture(int book, const QString& pictureName) const {
    return paths::testPicture(m_edition, book, pictureName);
}
QString DataLayout::testSound(int book, const QString& soundName) const {
    return paths::testSound(m_edition, book, soundName);
}

} // namespace linvora
