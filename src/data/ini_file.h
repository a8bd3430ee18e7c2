// Windows-style INI files: [sections], key=value lines, section and key names
// case-insensitive, values raw text (commas included). Reads UTF-8 (with or
// without BOM) or legacy GB18030; writes UTF-8 atomically, keeping every other
// line as it was.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace linvora {

class IniFile {
public:
    IniFile() = default;

    // Reads the file; false when it cannot be read (the object is then empty).
    bool load(const QString& path);
    void parse(const QByteArray& bytes);

    // The value of the first matching key, trimmed; nullopt when absent.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal integer; a missing or malformed value gives the fallback.
    int readInteger(const QString& section, const QString& key, int fallback) const;
    // Integer read, non-zero is true.
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    // Replaces the key's value in place, or adds the key at the end of its section,
    // or adds the section at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);

    QByteArray serialize() const;
    // Writes through a temporary file renamed over the old one; on failure the old
    // file is kept and *error says why.
    bool save(const QString& path, QString* error = nullptr) const;

    // Creates the folder (and parents), reads the current file if any, changes the
    // one value and saves atomically. A failure leaves the previous file intact
    // and *error says why.
    static bool writeValue(const QString& path, const QString& section, const QString& key,
                           const QString& value, QString* error = nullptr);

private:
    struct Located {
        int line = -1;
        int sectionEnd = -1; // index after the section's last key line, or -1 if no section
    };
    Located locate(const QString& section, const QString& key) const;

    QStringList m_lines;
    QString m_eol = QStringLiteral("\r\n");
};

} // namespace linvora
