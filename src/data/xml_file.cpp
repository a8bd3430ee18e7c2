#include "xml_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace linvora {

namespace {

// The declared encoding, when it is one pugixml does not decode itself.
QByteArray legacyEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
        bytes.startsWith("\xFE\xFF"))
        return {};
    static const QRegularExpression decl(
        QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([A-Za-z0-9_\-]+)["'])"));
    const auto m = decl.match(QString::fromLatin1(bytes.left(200)));
    if (!m.hasMatch())
        return {};
    const QByteArray name = m.captured(1).toLatin1().toLower();
    if (name == "gb2312" || name == "gbk" || name == "gb18030" || name == "cp936" ||
        name == "big5")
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
        *error = QStringLiteral("%1 (line %2)").arg(QString::fromUtf8(result.description())).arg(line);
    }
    // pugixml keeps what it parsed before the error; nobody may read that half tree.
    doc.reset();
    return false;
}

bool loadXmlFile(const QString& path, pugi::xml_document& doc, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        doc.reset();
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadXmlText(file.readAll(), doc, error);
}

} // namespace linvora
