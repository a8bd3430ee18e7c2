/*
 * Opens a sound held in a file range or in memory and decodes it to interleaved 16-bit samples.
 * Both entry points go through openFrom, which wraps the bytes in a ByteSource, tries the WAV
 * decoder when the header reads as RIFF WAVE, and otherwise, or when that fails, the MP3 decoder,
 * which feeds the bytes to the library in blocks. Each decoder owns its source, sets the rate,
 * channel count and expected frame count when open succeeds, and then hands out frames of one or
 * two channels from read.
 */
#include "media/audio/audio_decoder.h"

#include "data/regular_file.h"
#include "media/audio/audio_libraries.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace linvora::audio {

namespace {

// Both decoders refuse sample rates outside 1000 to 384000 Hz.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
// Bytes handed to the MP3 decoder at a time.
constexpr qint64 kFeedBlock = 16 * 1024;
// How far the first frame may lie from the start: room for a large ID3 tag with a cover
// picture, while a file that is not MP3 at all is given up quickly.
constexpr qint64 kProbeBudget = 1024 * 1024;
// Junk skipped between frames; a range that starts mid-frame needs at most one frame.
constexpr long kResyncLimit = 64 * 1024;

// Random access to the bytes a stream is made from: a range of a file or a memory image.
class ByteSource {
public:
    // Subclasses set m_size in their constructors; readAt never goes past it.
    virtual ~ByteSource() = default;
    qint64 size() const { return m_size; }
    // Reads up to n bytes at pos (clipped to the size); returns the count, -1 on error.
    virtual qint64 readAt(qint64 pos, char* out, qint64 n) = 0;

protected:
    qint64 m_size = 0;
};

class FileRange final : public ByteSource {
public:
    // The range owns the descriptor and closes it on destruction; copying is disabled so it is
    // closed only once.
    FileRange(int fd, qint64 base, qint64 size) : m_fd(fd), m_base(base) { m_size = size; }
    ~FileRange() override { ::close(m_fd); }
    FileRange(const FileRange&) = delete;
    FileRange& operator=(const FileRange&) = delete;

    qint64 readAt(qint64 pos, char* out, qint64 n) override {
        if (pos < 0 || pos >= m_size || n <= 0)
            return 0;
        // Clipping to the range: with size 100, pos 90 and n 50, only 10 bytes are read.
        n = std::min(n, m_size - pos);
        qint64 total = 0;
        while (total < n) {
            // pread reads at an absolute offset, so the range's base is added here and the
            // descriptor's own position is never used.
            const ssize_t got = ::pread(m_fd, out + total, size_t(n - total), m_base + pos + total);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return total > 0 ? total : -1;
            if (got == 0)
                break; // the file shrank after it was opened
            total += got;
        }
        return total;
    }

private:
    int m_fd;
    qint64 m_base;
};

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(const QByteArray& bytes) : m_bytes(bytes) { m_size = bytes.size(); }

    qint64 readAt(qint64 pos, char* out, qint64 n) override {
        if (pos < 0 || pos >= m_size || n <= 0)
            return 0;
        n = std::min(n, m_size - pos);
        std::memcpy(out, m_bytes.constData() + pos, size_t(n));
        return n;
    }

private:
    QByteArray m_bytes;
};

// Length 0 means up to the end of the file, and a longer length is cut to what the file holds: a
// 1000-byte file with offset 200 gives 800 bytes for length 0 and also for length 5000. An offset
// at or past the end gives nullptr.
std::unique_ptr<ByteSource> openFileRange(const QString& path, qint64 offset, qint64 length) {
    if (path.isEmpty() || offset < 0 || length < 0)
        return nullptr;
    // Sound names come from data: a pipe in their place must not block the window.
    const int fd = openRegularFileDescriptor(path);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || offset >= st.st_size) {
        ::close(fd);
        return nullptr;
    }
    const qint64 available = st.st_size - offset;
    return std::make_unique<FileRange>(fd, offset,
                                       length == 0 ? available : std::min(length, available));
}

// --- MP3 -------------------------------------------------------------------------------

// Fed raw bytes, so a range cut anywhere decodes from the next frame header on.
class Mp3Decoder final : public Decoder {
public:
    explicit Mp3Decoder(std::unique_ptr<ByteSource> source) : m_source(std::move(source)) {}
    ~Mp3Decoder() override {
        if (m_handle)
            m_api->destroy(m_handle);
    }

    bool open() {
        // Without the library's function table the MP3 decoder cannot open.
        m_api = mpg123();
        if (!m_api)
            return false;
        int error = MPG123_OK;
        m_handle = m_api->create(nullptr, &error);
        if (!m_handle)
            return false;
        m_api->param2(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // MP3_QUIET silences the library; the resync limit bounds how much junk is skipped looking
        // for the next frame.
        m_api->param2(m_handle, MPG123_RESYNC_LIMIT, kResyncLimit, 0);
        // Always 16-bit samples at the file's own rate and channel count.
        m_api->format_none(m_handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        m_api->rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            m_api->format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (m_api->open_feed(m_handle) != MPG123_OK)
            return false;
        // The range's byte count is handed to the decoder so length() can give an estimate for the
        // stream.
        m_api->set_filesize(m_handle, off_t(m_source->size()));

        long rate = 0;
        int channels = 0;
        int encoding = 0;
        // Feeds 16 KiB blocks until the first format is known; the budget is checked before each
        // feed, so at most 64 blocks (1 MiB) are tried before a non-MP3 source is given up.
        for (;;) {
            const int result = m_api->getformat(m_handle, &rate, &channels, &encoding);
            if (result == MPG123_OK)
                break;
            if (result != MPG123_NEED_MORE || m_fed >= kProbeBudget || !feedMore())
                return false;
        }
        if (rate < kMinRate || rate > kMaxRate || (channels != 1 && channels != 2) ||
            encoding != MPG123_ENC_SIGNED_16)
            return false;
        m_rate = int(rate);
        m_channels = channels;
        const off_t length = m_api->length(m_handle);
        // -1 marks that no frame count is known.
        m_expectedFrames = length > 0 ? qint64(length) : -1;
        return true;
    }

    qint64 read(qint16* out, qint64 maxFrames) override {
        // Two bytes per sample, so a frame is 2 bytes for mono and 4 for stereo.
        const qint64 frameBytes = qint64(m_channels) * 2;
        // Loops until some frames come out or the stream ends, so a return of 0 always means the
        // end.
        while (!m_ended && maxFrames > 0) {
            size_t done = 0;
            const int result = m_api->read(m_handle, reinterpret_cast<unsigned char*>(out),
                                           size_t(maxFrames * frameBytes), &done);
            const qint64 frames = qint64(done) / frameBytes;
            switch (result) {
            case MPG123_OK:
                break;
            case MPG123_NEED_MORE:
                // Running out of input ends the stream once the source is used up or a feed fails.
                if (!feedMore())
                    m_ended = true;
                break;
            case MPG123_NEW_FORMAT: {
                // A range spanning two differently encoded files: the stream keeps the first
                // format, so it ends where the second begins.
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                m_api->getformat(m_handle, &rate, &channels, &encoding);
                // Only rate and channel count are compared; a change in either ends the stream.
                if (rate != m_rate || channels != m_channels)
                    m_ended = true;
                break;
            }
            default:
                // MPG123_DONE can come with the last samples; they are kept.
                m_ended = true;
                break;
            }
            // Frames decoded in the same call as NEED_MORE, NEW_FORMAT or DONE are still returned
            // before the loop checks m_ended again.
            if (frames > 0)
                return frames;
        }
        return 0;
    }

private:
    bool feedMore() {
        // m_fed is both the count of bytes handed over and the next read position in the source.
        if (m_fed >= m_source->size())
            return false;
        // Each call uses a 16 KiB buffer on the stack.
        char block[kFeedBlock];
        const qint64 got = m_source->readAt(m_fed, block, kFeedBlock);
        if (got <= 0)
            return false;
        m_fed += got;
        return m_api->feed(m_handle, reinterpret_cast<const unsigned char*>(block), size_t(got)) ==
               MPG123_OK;
    }

    std::unique_ptr<ByteSource> m_source;
    const Mpg123Api* m_api = nullptr;
    mpg123_handle* m_handle = nullptr;
    qint64 m_fed = 0;
    bool m_ended = false;
};

// --- WAV -------------------------------------------------------------------------------

class WavDecoder final : public Decoder {
public:
    explicit WavDecoder(std::unique_ptr<ByteSource> source) : m_source(std::move(source)) {}
    ~WavDecoder() override {
        if (m_file)
            m_api->close(m_file);
    }

    bool open() {
        m_api = sndfile();
        if (!m_api)
            return false;
        SF_VIRTUAL_IO io{};
        // The library reads through these callbacks; m_pos is the cursor that seek, read and tell
        // share, and writes always report 0 bytes.
        io.get_filelen = [](void* user) -> sf_count_t { return self(user)->m_source->size(); };
        io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
            WavDecoder* d = self(user);
            qint64 target = offset;
            if (whence == SEEK_CUR)
                target += d->m_pos;
            else if (whence == SEEK_END)
                target += d->m_source->size();
            // Negative targets are refused; targets past the end are accepted and later reads
            // there return 0.
            if (target < 0)
                return -1;
            d->m_pos = target;
            return target;
        };
        io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
            WavDecoder* d = self(user);
            const qint64 got = d->m_source->readAt(d->m_pos, static_cast<char*>(out), count);
            // Read errors and the end of the source both reach the library as 0 bytes.
            if (got <= 0)
                return 0;
            d->m_pos += got;
            return got;
        };
        io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
        io.tell = [](void* user) -> sf_count_t { return self(user)->m_pos; };

        SF_INFO info{};
        m_file = m_api->open_virtual(&io, SFM_READ, &info, this);
        if (!m_file || info.channels < 1 || info.samplerate < kMinRate ||
            info.samplerate > kMaxRate || info.frames < 0)
            return false;
        m_fileChannels = info.channels;
        m_rate = info.samplerate;
        // More than two channels are reduced to two; m_fileChannels keeps the file's own count as
        // the stride used in read.
        m_channels = std::min(info.channels, 2);
        m_expectedFrames = info.frames;
        return true;
    }

    qint64 read(qint16* out, qint64 maxFrames) override {
        // Same channel count: frames go straight into `out`, with a negative library result turned
        // into 0.
        if (m_fileChannels == m_channels)
            return std::max<sf_count_t>(0, m_api->readf_short(m_file, out, maxFrames));
        // More than two channels: keep the first two of each frame.
        constexpr qint64 kBlockFrames = 1024;
        // Holds one block of full-width frames; this path returns at most 1024 frames per call
        // even when more are asked for. With 6 channels, frame i's first two samples sit at i*6
        // and i*6+1.
        m_wide.resize(size_t(kBlockFrames * m_fileChannels));
        const sf_count_t got =
            m_api->readf_short(m_file, m_wide.data(), std::min(maxFrames, kBlockFrames));
        for (sf_count_t i = 0; i < got; ++i) {
            out[2 * i] = m_wide[size_t(i * m_fileChannels)];
            out[2 * i + 1] = m_wide[size_t(i * m_fileChannels + 1)];
        }
        return std::max<sf_count_t>(0, got);
    }

private:
    static WavDecoder* self(void* user) { return static_cast<WavDecoder*>(user); }

    std::unique_ptr<ByteSource> m_source;
    qint64 m_pos = 0;
    const SndfileApi* m_api = nullptr;
    SNDFILE* m_file = nullptr;
    int m_fileChannels = 0;
    std::vector<qint16> m_wide;
};

// Needs RIFF, RIFX or RF64 at byte 0 and WAVE at byte 8; a source shorter than 12 bytes never
// counts as WAV.
bool looksLikeWav(ByteSource& source) {
    char head[12];
    if (source.readAt(0, head, sizeof head) != qint64(sizeof head))
        return false;
    const bool riff = std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RIFX", 4) == 0 ||
                      std::memcmp(head, "RF64", 4) == 0;
    return riff && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// makeSource may be called twice because a failed WavDecoder keeps the first source; a missing or
// empty source gives nullptr.
template <typename MakeSource> std::unique_ptr<Decoder> openFrom(MakeSource makeSource) {
    std::unique_ptr<ByteSource> source = makeSource();
    if (!source || source->size() == 0)
        return nullptr;
    if (looksLikeWav(*source)) {
        auto wav = std::make_unique<WavDecoder>(std::move(source));
        if (wav->open())
            return wav;
        // A RIFF file may still wrap MP3 frames; the MP3 decoder finds them.
        source = makeSource();
        if (!source)
            return nullptr;
    }
    auto mp3 = std::make_unique<Mp3Decoder>(std::move(source));
    if (mp3->open())
        return mp3;
    return nullptr;
}

} // namespace

std::unique_ptr<Decoder> openFile(const QString& path, qint64 offset, qint64 length) {
    // Capturing by reference holds because openFrom calls the lambda only before it returns.
    return openFrom([&] { return openFileRange(path, offset, length); });
}

std::unique_ptr<Decoder> openMemory(const QByteArray& bytes) {
    // Each call makes a new MemoryBytes over the same bytes, so the MP3 attempt after a failed WAV
    // reads from the start again.
    return openFrom(
        [&]() -> std::unique_ptr<ByteSource> { return std::make_unique<MemoryBytes>(bytes); });
}

} // namespace linvora::audio
