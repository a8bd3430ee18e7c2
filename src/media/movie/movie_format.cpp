/*
 * Reads a movie file under a size cap and guesses its format from its first meaningful bytes.
 * Flash signatures are refused at once. Otherwise, after an optional UTF-8 byte-order mark, the
 * scanner skips white space and both kinds of comment, then looks for a QML keyword or a JSON
 * opening brace. Each step only looks ahead, so a malformed file simply ends as None.
 */
#include "media/movie/movie_format.h"

#include "data/regular_file.h"

namespace linvora {

QByteArray readMovieFile(const QString& path) {
    // A refused or failed read becomes an empty array, which detectMovieFormat then classes as
    // None.
    return readRegularFile(path, kMaxMovieBytes).value_or(QByteArray());
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Index of the first byte that is neither white space nor part of a comment, or -1
// when a block comment never ends.
qsizetype skipSpaceAndComments(const QByteArray& s, qsizetype i) {
    const qsizetype n = s.size();
    while (i < n) {
        if (isSpace(s[i])) {
            ++i;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '/') {
            // A line comment stops at its newline, which the next pass skips as space. A comment
            // that runs to the end of the data leaves i equal to the size, and the caller treats
            // that as None.
            while (i < n && s[i] != '\n')
                ++i;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
            const qsizetype end = s.indexOf("*/", i + 2);
            if (end < 0)
                return -1;
            i = end + 2;
        } else {
            break;
        }
    }
    return i;
}

bool keywordAt(const QByteArray& s, qsizetype i, const char* word) {
    // The keyword counts only when a white-space byte follows it, so "importer" or an "import"
    // that ends the data does not match.
    const QByteArrayView w(word);
    return QByteArrayView(s).sliced(i).startsWith(w) && i + w.size() < s.size() &&
           isSpace(s[i + w.size()]);
}

} // namespace

MovieFormat detectMovieFormat(const QByteArray& bytes) {
    if (bytes.startsWith("FWS") || bytes.startsWith("CWS") || bytes.startsWith("ZWS"))
        return MovieFormat::None;
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype i = skipSpaceAndComments(bytes, start);
    if (i < 0 || i >= bytes.size())
        return MovieFormat::None;
    if (keywordAt(bytes, i, "import") || keywordAt(bytes, i, "pragma"))
        return MovieFormat::Qml;
    if (bytes[i] == '{')
        return MovieFormat::Strokes;
    return MovieFormat::None;
}

} // namespace linvora
