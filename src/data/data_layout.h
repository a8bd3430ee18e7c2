// The files of one edition of the textbook (Data\{E}\…), so that callers name a
// file and never pass the edition around. Every path comes from paths:: and its
// resolver: a data-derived name that would leave its folder gives an empty path.
#pragma once

#include <QString>

namespace linvora {

class DataLayout {
public:
    // No edition: every path is empty.
    DataLayout() = default;
    explicit DataLayout(QString edition) : m_edition(std::move(edition)) {}

    const QString& edition() const { return m_edition; }

    QString tocFile() const;
    // {n} is the volume's position in the table of contents, {book} its number.
    QString charFile(int n) const;
    QString wordFile(int n) const;
    QString keyPointFile(int book) const;
    QString unitSummaryFile(int book) const;
    QString wordSound(const QString& soundName) const;
    QString sentenceSound(const QString& soundName) const;
    QString narration(const QString& bookCode, const QString& unitCode,
                      const QString& lessonCode) const;
    QString strokeMovie(const QString& character, bool allVolumes, int book) const;
    QString lessonPicture(int book, const QString& pageLabel) const;
    QString lessonTimingFile(int book, const QString& lessonFile) const;
    QString lessonRecording(int book, const QString& lessonFile) const;
    QString lessonTestFile(int book) const;
    QString testPaperFolder(int book) const;
    QString testPaperFile(int book, const QString& paperName) const;
    QString testPicture(int book, const QString& pictureName) const;
    QString testSound(int book, const QString& soundName) const;

private:
    QString m_edition;
};

} // namespace linvora
