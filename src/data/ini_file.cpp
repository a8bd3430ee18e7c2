/*
 * Reads, edits and writes INI text while keeping every other line of the file as it was. load
 * reads a regular file of at most 4 MiB and hands the bytes to parse, which decodes them,
 * remembers the line ending and keeps one string per line. value, the typed readers and setValue
 * all go through locate, which scans those lines for the section and key. serialize joins the
 * lines back with the remembered ending as UTF-8, and save and writeValue write that result.
 * Comments, blank lines and unknown keys survive an edit because only the one located line is
 * replaced or inserted.
 */
#include "data/ini_file.h"

#include "data/atomic_file.h"
#include "data/regular_file.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace linvora {

namespace {

QString decodeText(const QByteArray& bytes) {
    // A UTF-8 byte order mark is dropped before decoding, so the first section name does not start
    // with it.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Either UTF-16 mark lets the decoder take the byte order from it and drop it.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16.decode(bytes);
    }
    // Stateless makes an incomplete sequence at the end count as an error too, so a cut-off or
    // legacy file falls through to GB18030.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Files saved by older Windows editors use the Chinese ANSI code page.
    QStringDecoder gb("GB18030");
    // GB18030 depends on the codecs Qt was built with; when it is not available the bytes are read
    // as Latin-1 so no byte is lost.
    return gb.isValid() ? QString(gb.decode(bytes)) : QString::fromLatin1(bytes);
}

// A trimmed line starting with '[' and holding a ']' is a header; the name is what lies between
// them, trimmed, and text after the first ']' is ignored: "[ Book ] x" gives "Book".
bool isSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.contains(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.indexOf(u']') - 1).trimmed();
    return true;
}

bool isKey(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return false;
    // eq <= 0 turns away lines with no '=' and lines whose key would be empty, such as "=5".
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    if (name)
        *name = t.left(eq).trimmed();
    return true;
}

} // namespace

// The lines are cleared first, so a failed load leaves an empty object rather than the previous
// file's lines.
bool IniFile::load(const QString& path) {
    m_lines.clear();
    // Settings files are a few hundred bytes; anything huge is not one.
    const auto bytes = readRegularFile(path, 4 * 1024 * 1024);
    if (!bytes)
        return false;
    parse(*bytes);
    return true;
}

void IniFile::parse(const QByteArray& bytes) {
    const QString text = decodeText(bytes);
    // LF is kept only for a file that has LF endings and not a single CRLF; an empty, one-line,
    // CR-only or mixed file is written back with CRLF.
    m_eol = text.contains(u'\n') && !text.contains(QLatin1String("\r\n")) ? QStringLiteral("\n")
                                                                          : QStringLiteral("\r\n");
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    m_lines = normalized.split(u'\n');
    // A file ending in a newline splits into a final empty string, which would otherwise be
    // written back as an extra blank line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

// line is the first key match inside any section of that name; sectionEnd starts just after the
// first matching header and moves past each key line of a matching section until the key is found.
// For "[Set]", "a=1", "", "[Other]" and a missing key, sectionEnd is 2, so a new key goes right
// after "a=1" and before the blank line. Duplicate sections of the same name are scanned as one,
// so sectionEnd can lie in the last of them.
IniFile::Located IniFile::locate(const QString& section, const QString& key) const {
    Located found;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (isSection(m_lines[i], &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && found.sectionEnd < 0)
                found.sectionEnd = i + 1;
            continue;
        }
        if (!inSection || !isKey(m_lines[i], &name))
            continue;
        if (found.sectionEnd >= 0 && found.line < 0)
            found.sectionEnd = i + 1;
        if (found.line < 0 && name.compare(key, Qt::CaseInsensitive) == 0)
            found.line = i;
    }
    return found;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const Located found = locate(section, key);
    if (found.line < 0)
        return std::nullopt;
    const QString& line = m_lines[found.line];
    // The value is everything after the first '=', so "a=b=c" gives "b=c" and commas stay in
    // "page=1,2,3".
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const {
    const auto text = value(section, key);
    if (!text)
        return fallback;
    bool ok = false;
    // The text is already trimmed; anything that is not a whole decimal number, such as "12abc" or
    // "", gives the fallback.
    const int v = text->toInt(&ok, 10);
    return ok ? v : fallback;
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    // The fallback goes in as 1 or 0, so a missing or malformed value still gives the caller's
    // choice.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

// The key is written with the caller's spelling even when the matched line spelled it in another
// case, and the whole old line, spaces around '=' included, is replaced.
void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const Located found = locate(section, key);
    const QString line = key + u'=' + value;
    if (found.line >= 0) {
        m_lines[found.line] = line;
    } else if (found.sectionEnd >= 0) {
        m_lines.insert(found.sectionEnd, line);
    } else {
        // Without that section anywhere, the header and the key are appended after the last line.
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
    }
}

QByteArray IniFile::serialize() const {
    QString text;
    for (const QString& line : m_lines)
        text += line + m_eol;
    // Every line, the last included, gets the ending, and the text is written as UTF-8 without a
    // mark, so a GB18030 or UTF-16 file becomes UTF-8 on its first save.
    return text.toUtf8();
}

bool IniFile::save(const QString& path, QString* error) const {
    return writeFileAtomically(path, serialize(), error);
}

bool IniFile::writeValue(const QString& path, const QString& section, const QString& key,
                         const QString& value, QString* error) {
    IniFile ini;
    // A missing file starts empty and ends up holding just the section and key; a file that exists
    // but cannot be read is left untouched rather than replaced by that one value.
    if (QFileInfo::exists(path) && !ini.load(path)) {
        if (error)
            *error = QStringLiteral("cannot read ") + path;
        return false;
    }
    ini.setValue(section, key, value);
    return ini.save(path, error);
}

} // namespace linvora
