// Builds a small program folder with a Data directory in a temporary folder, so a
// test writes exactly the textbook data it needs.
#pragma once

#include "textbook.h"
#include "textbook_writer.h"

#include <QStringList>
#include <QTemporaryDir>

namespace linvora::testing {

// One character record as the character files hold it.
struct CharRow {
    QString key;
    QString chinese;
    QString pinyin1;
    QString bx = QStringLiteral("1");
    QString pinyin2 = {};
    QString pinyin3 = {};
    QString zuci1 = {};
    QString zuci2 = {};
    QString zuci3 = {};
    QString zaoju = {};
};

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
    void writeCharFile(const QString& edition, int n, const std::vector<CharRow>& rows) const;
    void writeWordFile(const QString& edition, int n,
                       const std::vector<std::pair<QString, QString>>& keyWords) const;
    void writeToc(const QString& edition, const QString& editionText,
                  const std::vector<TocVolume>& volumes) const;

    static TextbookRecord charRecord(const CharRow& row);

private:
    QTemporaryDir m_dir;
};

} // namespace linvora::testing
