/*
 * Lays down textbook data in a temporary program folder. Every writer turns a relative path into
 * one under the temporary directory, creates any missing parent folders and overwrites the file,
 * so a test can write settings, character files, word files and a lesson tree in any order. Record
 * files are serialised by recordsXml and the lesson tree by tocXml. The directory and everything
 * in it are removed when the fixture is destroyed.
 */
#include "data_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace linvora::testing {

DataFixture::DataFixture() {
    // Removing the folder on destruction keeps one test's files from reaching the next.
    m_dir.setAutoRemove(true);
}

QString DataFixture::path(const QString& relative) const {
    return m_dir.filePath(relative);
}

void DataFixture::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString target = path(relative);
    // Parent folders such as Data/rj/xml are made before the open; writeFile returns nothing, so a
    // file that cannot be opened is simply left unwritten.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void DataFixture::writeSettings(const QString& iniText) const {
    writeFile(QStringLiteral("Data/systxt/Set.ini"), iniText.toUtf8());
}

QString DataFixture::defaultSettings(const QString& gBegin) {
    QStringList pages;
    // Twelve pairs of 100+v then v give 24 values, from "101,1" up to "112,12".
    for (int v = 1; v <= 12; ++v)
        pages << QString::number(100 + v) << QString::number(v);
    // Lines end in CRLF; GBegin fills %1 and the comma-joined page list fills %2.
    return QStringLiteral(
               "[BasicSet]\r\nbFullScreen=0\r\nBanBen=rj\r\nGBegin=%1\r\n"
               "default_xinban=1\r\n[SoftBoot]\r\nUse_HandWrite=0\r\n[Book]\r\npage=%2\r\n")
        .arg(gBegin, pages.join(u','));
}

void DataFixture::writeRecords(const QString& relative,
                               const std::vector<TextbookRecord>& records) const {
    writeFile(relative, recordsXml(records));
}

void DataFixture::writeCharFile(const QString& edition, int n,
                                const std::vector<CharRecord>& rows) const {
    std::vector<TextbookRecord> records;
    for (const CharRecord& row : rows)
        records.push_back(textbookRecord(row));
    // For edition "rj" and n = 3 the file is Data/rj/xml/hanzi3.xml.
    writeRecords(QStringLiteral("Data/%1/xml/hanzi%2.xml").arg(edition).arg(n), records);
}

void DataFixture::writeWordFile(const QString& edition, int n,
                                const std::vector<std::pair<QString, QString>>& keyWords) const {
    std::vector<TextbookRecord> records;
    for (const auto& [key, word] : keyWords)
        records.push_back({key, {{QStringLiteral("Chinese"), word}}});
    writeRecords(QStringLiteral("Data/%1/xml/ciyu%2.xml").arg(edition).arg(n), records);
}

void DataFixture::writeToc(const QString& edition, const QString& editionText,
                           const std::vector<TocVolume>& volumes) const {
    // The tree nests volumes under a root holding the edition text, units under volumes and
    // lessons under units, with fixed numbers for each depth.
    TocNode root{editionText, 0, 0, {}};
    for (const TocVolume& volume : volumes) {
        TocNode v{volume.text, 1, 1, {}};
        for (const TocUnit& unit : volume.units) {
            TocNode u{unit.text, 2, 2, {}};
            for (const QString& lesson : unit.lessons)
                u.children.push_back({lesson, 3, 4, {}});
            v.children.push_back(std::move(u));
        }
        root.children.push_back(std::move(v));
    }
    writeFile(QStringLiteral("Data/%1/xml/unit.xml").arg(edition), tocXml({root}));
}

} // namespace linvora::testing
