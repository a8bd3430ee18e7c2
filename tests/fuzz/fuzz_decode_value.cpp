/*
 * Reads fuzz bytes as UTF-8 and decodes them. Any text the decoder changed must re-encode and
 * decode back unchanged. The raw text also goes through the sound file name builder.
 */
#include "data/text_codec.h"
#include "fuzz_options.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    linvora::fuzz::useDefaultMaxLen(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString decoded = linvora::DecodeValue(text);
    // Whatever decodes must survive a round trip through the encoder.
    if (decoded != text && linvora::DecodeValue(linvora::EncodeValue(decoded)) != decoded)
        __builtin_trap();
    // Only run to catch crashes; the result is discarded.
    linvora::SoundFileName(text);
    return 0;
}
