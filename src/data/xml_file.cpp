/*
 * Loads XML into a pugixml document, either from bytes or from a file. pugixml decodes UTF-8 and
 * UTF-16 itself. When there is no byte order mark and the declaration names a GB or Big5 encoding,
 * Qt's QStringDecoder first turns the bytes into UTF-8. loadXmlFile reads the file into a buffer
 * that the document takes over, and hands off to loadXmlText only for files that report no size or
 * use a legacy encoding. On failure both functions leave doc empty and report pugixml's
 * description with a 1-based line number.
 */
#include "data/xml_file.h"

#include "data/regular_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace linvora {

namespace {

// The declared encoding, when it is one pugixml does not decode itself.
QByteArray legacyEncoding(const QByteArray& bytes) {
    // A byte order mark settles the encoding, and pugixml detects it, so any declaration after it
    // is not consulted.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
        bytes.startsWith("\xFE\xFF"))
        return {};
    // Only the first 200 bytes are searched. They are read as Latin-1, so every byte maps to one
    // character, and the declaration must open the text after optional whitespace.
    static const QRegularExpression decl(
        QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([A-Za-z0-9_\-]+)["'])"));
    const auto m = decl.match(QString::fromLatin1(bytes.left(200)));
    if (!m.hasMatch())
        return {};
    const QByteArray name = m.captured(1).toLatin1().toLower();
    // The four GB-family names all decode as GB18030: for example "GBK" lowercases to "gbk" and
    // gives "GB18030", while "big5" gives "Big5". Any other name returns empty and is left to
    // pugixml.
    if (name == "gb2312" || name == "gbk" || name == "gb18030" || name == "cp936" || name == "big5")
        return name == "big5" ? QByteArray("Big5") : QByteArray("GB18030");
    return {};
}

} // namespace

bool loadXmlText(const QByteArray& bytes, pugi::xml_document& doc, QString* error) {
    doc.reset();
    pugi::xml_parse_result result;
    const QByteArray legacy = legacyEncoding(bytes);
    QByteArray converted;
    if (!legacy.isEmpty()) {
        QStringDecoder decoder(legacy.constData());
        converted = QString(decoder.decode(bytes)).toUtf8();
        result = doc.load_buffer(converted.constData(), size_t(converted.size()),
                                 pugi::parse_default, pugi::encoding_utf8);
    } else {
        result = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    }
    if (result)
        return true;
    if (error) {
        // Offsets count bytes of the buffer pugixml parsed.
        const QByteArray& parsed = legacy.isEmpty() ? bytes : converted;
        const int line = int(parsed.left(qsizetype(result.offset)).count('\n')) + 1;
        *error =
            QStringLiteral("%1 (line %2)").arg(QString::fromUtf8(result.description())).arg(line);
    }
    // pugixml keeps what it parsed before the error; nobody may read that half tree.
    doc.reset();
    return false;
}

bool loadXmlFile(const QString& path, pugi::xml_document& doc, QString* error) {
    doc.reset();
    QFile file(path);
    if (!openRegularFile(file)) {
        if (error)
            *error = QStringLiteral("not a readable file");
        return false;
    }
    const qint64 size = file.size();
    // Read straight into a buffer the document takes over, so a large volume file
    // is not copied once more before parsing.
    if (size <= 0)
        return loadXmlText(file.readAll(), doc, error);
    // The buffer comes from pugixml's own allocator because load_buffer_inplace_own later frees it
    // with the matching deallocator.
    void* buffer = pugi::get_memory_allocation_function()(size_t(size));
    // A short read frees the buffer itself, since the document never took it over.
    if (!buffer || file.read(static_cast<char*>(buffer), size) != size) {
        if (buffer)
            pugi::get_memory_deallocation_function()(buffer);
        if (error)
            *error = file.errorString();
        return false;
    }
    // A non-owning view of at most the first 200 bytes, the same window that legacyEncoding
    // examines.
    const QByteArray head = QByteArray::fromRawData(static_cast<const char*>(buffer),
                                                    qsizetype(std::min<qint64>(size, 200)));
    if (!legacyEncoding(head).isEmpty()) {
        // The bytes are copied before the buffer is freed, because loadXmlText parses the
        // converted copy, not this buffer.
        const QByteArray bytes(static_cast<const char*>(buffer), qsizetype(size));
        pugi::get_memory_deallocation_function()(buffer);
        return loadXmlText(bytes, doc, error);
    }
    const pugi::xml_parse_result result = doc.load_buffer_inplace_own(buffer, size_t(size));
    if (result)
        return true;
    if (error) {
        // Nothing was converted on this path, so the offset counts bytes of the file, and they are
        // read again from its start to count the newlines.
        file.seek(0);
        const int line = int(file.read(qint64(result.offset)).count('\n')) + 1;
        *error =
            QStringLiteral("%1 (line %2)").arg(QString::fromUtf8(result.description())).arg(line);
    }
    doc.reset();
    return false;
}

} // namespace linvora
