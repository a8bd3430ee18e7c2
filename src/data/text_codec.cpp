/*
 * Converts between the data set's stored form of text (Base64 of UTF-8 in 76-character lines) and
 * plain strings, and derives the names of recording files from text. EncodeValue and DecodeValue
 * undo each other for valid text. SoundFileName adjusts a few texts, encodes them with
 * EncodeValue, then replaces characters in the encoded name. DecodeValue uses its own bit-by-bit
 * decoder, driven by sextet, so it can skip line breaks, padding and stray characters instead of
 * rejecting the value.
 */
#include "data/text_codec.h"

#include <QStringDecoder>

#include <array>
#include <utility>

namespace linvora {

namespace {

constexpr int kLineLength = 76;

// Returns the value of one Base64 alphabet character, 0..63, and -1 for anything else, including
// '=' padding and CR LF, which DecodeValue then skips.
int sextet(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

} // namespace

QString EncodeValue(const QString& text) {
    if (text.isEmpty())
        return {};
    const QByteArray bytes = text.toUtf8();
    const QByteArray plain = bytes.toBase64();
    QString out;
    // Leaves room for a CR LF after each complete line: 152 Base64 characters make two lines and
    // so four extra characters.
    out.reserve(plain.size() + plain.size() / kLineLength * 2);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        out.append(QChar::fromLatin1(plain[i]));
        if ((i + 1) % kLineLength == 0)
            out.append(QLatin1String("\r\n"));
    }
    return out;
}

QString DecodeValue(const QString& text) {
    if (text.isEmpty())
        return {};
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4 + 3);
    quint32 buffer = 0;
    int bits = 0;
    int digits = 0;
    for (const QChar ch : text) {
        const int v = sextet(ch.unicode());
        if (v < 0)
            continue;
        // The buffer is unsigned, so bits shifted past its top are simply dropped; only the low
        // bits not yet emitted matter. Example: "QQ==" gives 16 and 16, which is 12 bits, so one
        // byte (1040 >> 4) & 0xFF = 65, 'A'; the '=' signs are skipped.
        buffer = (buffer << 6) | quint32(v);
        bits += 6;
        ++digits;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((buffer >> bits) & 0xFF));
        }
    }
    // Nothing decodable, or a lone trailing digit of fewer than eight bits: not Base64.
    if (bytes.isEmpty() || digits % 4 == 1)
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    // A decode error, such as bytes that are not UTF-8, hands back the input unchanged.
    if (utf8.hasError())
        return text;
    return decoded;
}

QString SoundFileName(const QString& text) {
    if (text.isEmpty())
        return {};
    // These run on the plain text before encoding, so each one changes the bytes and with them the
    // whole name: "ě" is encoded as "(e)".
    static const std::array<std::pair<QString, QString>, 7> kTextFixes{{
        {QStringLiteral("ě"), QStringLiteral("(e)")},
        {QStringLiteral("昨天"), QStringLiteral("昨 天")},
        {QStringLiteral("你是"), QStringLiteral("你 是")},
        {QStringLiteral("蜜蜂"), QStringLiteral("蜜 蜂")},
        {QStringLiteral("河滩"), QStringLiteral("河 滩")},
        {QStringLiteral("中心"), QStringLiteral("中 心")},
        {QStringLiteral("揪出"), QStringLiteral("揪 出")},
    }};
    static const std::array<std::pair<QString, QString>, 10> kNameFixes{{
        {QStringLiteral("/"), QStringLiteral("(z)")},
        {QStringLiteral("\r\n"), QStringLiteral("(#13)")},
        {QStringLiteral("\\"), QStringLiteral("(f)")},
        {QStringLiteral(":"), QStringLiteral("(m)")},
        {QStringLiteral("*"), QStringLiteral("(x)")},
        {QStringLiteral("?"), QStringLiteral("(w)")},
        {QStringLiteral("\""), QStringLiteral("(y)")},
        {QStringLiteral("<"), QStringLiteral("(zx)")},
        {QStringLiteral(">"), QStringLiteral("(yx)")},
        {QStringLiteral("|"), QStringLiteral("(s)")},
    }};
    QString name = text;
    for (const auto& [find, replace] : kTextFixes)
        name.replace(find, replace);
    // EncodeValue adds CR LF after every 76 characters, so texts of 57 or more UTF-8 bytes give
    // names with line breaks.
    name = EncodeValue(name);
    // These run on the encoded name, whose '/' characters and CR LF line breaks become bracketed
    // codes, so the name holds no path separator or line break.
    for (const auto& [find, replace] : kNameFixes)
        name.replace(find, replace);
    return name;
}

} // namespace linvora
