// Builds a small program folder with a Data directory in a temporary folder, so a
// test writes exactly the textbook data it needs.
#pragma once

#include "data/char_record.h"
#include "data/textbook.h"
#include "data/textbook_writer.h"

#include <QStringList>
#include <QTemporaryDir>

namespace linvora::testing {

// A lesson-tree description: volumes, each with units, each with lesson captions.
struct TocUnit {
    QString text;
    QStringList lessons;
};
struct TocVolume {
    QString text;
    std::vector<TocUnit> units;
};

class DataFixture {
public:
    DataFixture();

    bool isValid() const { return m_dir.isValid(); }
    // The program folder (contains Data).
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const;

    void writeFile(const QString& relative, const QByteArray& bytes) const;
    void writeSettings(const QString& iniText) const;
    // A settings file that starts the program: all volumes, 24 page values.
    static QString defaultSettings(const QString& gBegin = QStringLiteral("0"));

    void writeRecords(const QString& relative, const std::vector<TextbookRecord>& records) const;
    void writeCharFile(const QString& edition, int n, const std::vector<CharRecord>& rows) const;
    void writeWordFile(const QString& edition, int n,
                       const std::vector<std::pair<QString, QString>>& keyWords) const;
    void writeToc(const QString& edition, const QString& editionText,
                  const std::vector<TocVolume>& volumes) const;

private:
    QTemporaryDir m_dir;
};

} // namespace linvora::testing
