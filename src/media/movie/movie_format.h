// What a movie file holds, decided by its content rather than its name.
#pragma once

#include <QByteArray>
#include <QString>

namespace linvora {

enum class MovieFormat {
    None,    // missing, unreadable, empty, a Flash file or anything unknown
    Qml,     // a QML document
    Strokes, // stroke-order data: a JSON object with "strokes" and "medians"
};

// Movies are small; a larger file is refused rather than read whole.
inline constexpr qint64 kMaxMovieBytes = 8 * 1024 * 1024;

// Reads a regular file of at most kMaxMovieBytes; anything else gives no bytes.
QByteArray readMovieFile(const QString& path);

// A QML document starts, after a byte-order mark, white space and comments, with
// "import" or "pragma". Stroke data is a JSON text starting with "{". The format
// is only a first guess: the loaders still reject content that does not parse.
MovieFormat detectMovieFormat(const QByteArray& bytes);

} // namespace linvora
