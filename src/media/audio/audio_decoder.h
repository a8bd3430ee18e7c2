// Turns MP3 and WAV data into 16-bit interleaved PCM. A decoder is opened on the caller's
// thread (that reads only as much as it takes to learn the format) and then read to the
// end on a worker thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace linvora::audio {

class Decoder {
public:
    virtual ~Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    int sampleRate() const { return m_rate; }
    // 1 or 2: a file with more channels gives its first two.
    int channels() const { return m_channels; }
    // Frames the data will give: exact for WAV, an estimate for MP3, -1 when unknown.
    qint64 expectedFrames() const { return m_expectedFrames; }
    // Decodes up to maxFrames frames into out (room for maxFrames * channels() samples).
    // Returns the frames written; 0 means the end of the data or an error past which
    // nothing more can be decoded.
    virtual qint64 read(qint16* out, qint64 maxFrames) = 0;

protected:
    Decoder() = default;
    int m_rate = 0;
    int m_channels = 0;
    qint64 m_expectedFrames = -1;
};

// The content decides the format, not the name: a RIFF/WAVE header is read as WAV,
// anything else is searched for MP3 frames. `length` 0 means up to the end of the file;
// a range that runs past the end is cut there. Null when the data cannot be played:
// missing or unreadable file, a range outside the file, no frame to decode.
std::unique_ptr<Decoder> openFile(const QString& path, qint64 offset = 0, qint64 length = 0);
std::unique_ptr<Decoder> openMemory(const QByteArray& bytes);

} // namespace linvora::audio
