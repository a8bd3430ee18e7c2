// Textbook values are Base64 of UTF-8; sound files are named after the Base64 of a text.
#pragma once

#include <QString>

namespace linvora {

// Base64 of the UTF-8 bytes, broken into 76-character lines with CR LF after every
// complete line (also after a final complete line), as the data set stores values.
QString EncodeValue(const QString& text);

// Lenient decoding: characters outside the Base64 alphabet are skipped. When the
// input cannot be decoded (nothing of the alphabet, a stray sixth bit group, or
// bytes that are not UTF-8), the argument comes back unchanged.
QString DecodeValue(const QString& text);

// Name (without folder and extension) under which the data set stores the
// recording of a text.
QString SoundFileName(const QString& text);

} // namespace linvora
