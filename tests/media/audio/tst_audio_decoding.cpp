// Decoding of whole files, byte ranges and memory images, and refusal of data that is
// not sound.
//
// data/tone440.mp3: one second of 440 Hz, 22050 Hz mono, 64 kbit/s constant rate
// (8000 bytes a second), made with
//   sox -n -r 22050 -c 1 -b 16 tone.wav synth 1.0 sine 440 vol 0.5
//   lame -b 64 --quiet tone.wav tone440.mp3
#include "audio_test_support.h"
#include "media/audio/audio_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace linvora;
using namespace linvora::testing;

namespace {

// The file's rate; one second of it is also the exact frame count the whole file decodes to.
constexpr int kMp3Rate = 22050;
// 64 kbit/s is 64000 / 8 = 8000 bytes; ranges() turns byte counts into frames with it.
constexpr int kMp3BytesPerSecond = 8000;
// One MPEG-2 layer III frame holds 576 samples. A cut range loses the frame it starts
// in and may lose the next (its bits live partly in the frame before).
constexpr qint64 kMp3FrameSamples = 576;
// 3 × 576 = 1728 frames of slack between a range's decoded count and its estimate.
constexpr qint64 kRangeTolerance = 3 * kMp3FrameSamples;

// Reads blocks of 4096 frames, each with room for every channel, until read returns 0 or less, and
// returns the frames read in all; a failing read ends the count as the end of the sound does.
qint64 decodeAll(audio::Decoder& decoder) {
    std::vector<qint16> buffer(size_t(4096 * decoder.channels()));
    qint64 total = 0;
    for (qint64 got; (got = decoder.read(buffer.data(), 4096)) > 0;)
        total += got;
    return total;
}

} // namespace

class TestAudioDecoding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeFiles_data();
    void wholeFiles();
    void ranges_data();
    void ranges();
    void refused_data();
    void refused();
    void truncatedMp3DecodesWhatIsThere();
    void memoryImages();

private:
    // Writes bytes to a file of that name in the temporary folder and returns its path; a failed
    // write ends the whole run, as the path is used straight in data rows.
    QString write(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir m_dir;
    QString m_mp3;
    // Read once in initTestCase; the data functions cut copies from it and size their ranges by
    // it.
    QByteArray m_mp3Bytes;
};

// Runs before every data function, so the MP3's path and bytes are ready for them.
void TestAudioDecoding::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_mp3 = QFINDTESTDATA("data/tone440.mp3");
    QVERIFY(!m_mp3.isEmpty());
    QFile file(m_mp3);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_mp3Bytes = file.readAll();
}

QString TestAudioDecoding::write(const QString& name, const QByteArray& bytes) const {
    const QString path = m_dir.filePath(name);
    if (!writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestAudioDecoding::wholeFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<qint64>("tolerance");

    // The LAME header tells the decoder the encoder's delay and padding, so the whole
    // file gives back exactly what was encoded.
    QTest::newRow("mp3") << m_mp3 << kMp3Rate << 1 << qint64(kMp3Rate) << qint64(0);
    // MP3 bytes under a .wav name: the format must come from the content, not the name.
    QTest::newRow("mp3 named .wav")
        << write("tone.wav", m_mp3Bytes) << kMp3Rate << 1 << qint64(kMp3Rate) << qint64(0);
    // Half a second at 44100 Hz is 22050 frames.
    QTest::newRow("wav stereo 44100") << write("stereo.wav", toneWav(1000, 44100, 2, 0.5)) << 44100
                                      << 2 << qint64(22050) << qint64(0);
    // A quarter second at 8000 Hz is 2000 frames.
    QTest::newRow("wav named .mp3") << write("mono.mp3", toneWav(1000, 8000, 1, 0.25)) << 8000 << 1
                                    << qint64(2000) << qint64(0);
    // 8-bit mono is one byte a frame, so 3000 bytes make 3000 frames.
    QTest::newRow("wav 8-bit") << write("eight.wav",
                                        pcmWavImage(QByteArray(3000, char(0x90)), 11025, 1, 8))
                               << 11025 << 1 << qint64(3000) << qint64(0);
    // Six channels: the first two are kept.
    QTest::newRow("wav 6 channels")
        << write("six.wav", pcmWavImage(QByteArray(12 * 100, '\1'), 48000, 6)) << 48000 << 2
        << qint64(100) << qint64(0);
}

// Every row has tolerance 0, so decoding must give the exact frame count; expectedFrames is only
// checked for being positive.
void TestAudioDecoding::wholeFiles() {
    QFETCH(QString, path);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(qint64, frames);
    QFETCH(qint64, tolerance);

    auto decoder = audio::openFile(path);
    QVERIFY(decoder);
    QCOMPARE(decoder->sampleRate(), rate);
    QCOMPARE(decoder->channels(), channels);
    QVERIFY(decoder->expectedFrames() > 0);
    const qint64 decoded = decodeAll(*decoder);
    QVERIFY2(std::abs(decoded - frames) <= tolerance,
             qPrintable(QStringLiteral("decoded %1 frames").arg(decoded)));
}

void TestAudioDecoding::ranges_data() {
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    // A range reaching past the file is cut at its end, and length 0 means up to the end.
    QTest::addColumn<qint64>("expectedBytes"); // of the MP3, as it plays

    const qint64 size = m_mp3Bytes.size();
    QTest::newRow("middle half") << size / 4 << size / 2 << size / 2;
    // size - size / 2 counts the last byte when the size is odd.
    QTest::newRow("second half to the end, length 0") << size / 2 << qint64(0) << size - size / 2;
    QTest::newRow("runs past the end") << size / 2 << 10 * size << size - size / 2;
    // Starting one byte into the first frame, the decoder must find the next frame on its own.
    QTest::newRow("one byte into a frame") << qint64(1) << size / 2 << size / 2;
    // 1000 bytes are 1000 × 22050 / 8000 = 2756 frames, within 1728.
    QTest::newRow("a few frames") << size / 3 << qint64(1000) << qint64(1000);
}

void TestAudioDecoding::ranges() {
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(qint64, expectedBytes);

    auto decoder = audio::openFile(m_mp3, offset, length);
    QVERIFY(decoder);
    QCOMPARE(decoder->sampleRate(), kMp3Rate);
    // Bytes to frames: 4000 bytes give 4000 × 22050 / 8000 = 11025 frames.
    const qint64 expected = expectedBytes * kMp3Rate / kMp3BytesPerSecond;
    const qint64 decoded = decodeAll(*decoder);
    QVERIFY2(
        std::abs(decoded - expected) <= kRangeTolerance,
        qPrintable(
            QStringLiteral("decoded %1 frames, expected about %2").arg(decoded).arg(expected)));
}

void TestAudioDecoding::refused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");

    const qint64 size = m_mp3Bytes.size();
    QTest::newRow("missing file") << m_dir.filePath("missing.mp3") << qint64(0) << qint64(0);
    QTest::newRow("empty path") << QString() << qint64(0) << qint64(0);
    QTest::newRow("folder") << m_dir.path() << qint64(0) << qint64(0);
    QTest::newRow("empty file") << write("empty.mp3", {}) << qint64(0) << qint64(0);
    QTest::newRow("text named .mp3")
        << write("text.mp3",
                 QStringLiteral("这不是声音。Not a sound at all.\n").repeated(400).toUtf8())
        << qint64(0) << qint64(0);
    // A 576-sample frame at 22050 Hz and 8000 bytes a second takes about 209 bytes, so 100 bytes
    // hold no whole frame; the 50-byte range below fails the same way.
    QTest::newRow("less than a frame")
        << write("cut.mp3", m_mp3Bytes.left(100)) << qint64(0) << qint64(0);
    QTest::newRow("range starts at the end") << m_mp3 << size << qint64(100);
    QTest::newRow("range starts past the end") << m_mp3 << size + 5000 << qint64(100);
    QTest::newRow("negative offset") << m_mp3 << qint64(-10) << qint64(1000);
    QTest::newRow("negative length") << m_mp3 << qint64(0) << qint64(-1);
    QTest::newRow("range too short for a frame") << m_mp3 << size / 2 << qint64(50);
    // A pipe without a writer would block the caller on open.
    const QString pipe = m_dir.filePath("pipe.mp3");
    // mkfifo fails on an existing path, so the pipe is made only if it is not already there from
    // an earlier call.
    if (!QFileInfo::exists(pipe))
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QTest::newRow("pipe") << pipe << qint64(0) << qint64(0);
}

void TestAudioDecoding::refused() {
    QFETCH(QString, path);
    QFETCH(qint64, offset);
    QFETCH(qint64, length);

    QVERIFY(!audio::openFile(path, offset, length));
}

void TestAudioDecoding::truncatedMp3DecodesWhatIsThere() {
    // 60 % of the bytes; the count must lie between 11025 frames and 13230 + 576 = 13806.
    const qint64 kept = m_mp3Bytes.size() * 6 / 10;
    auto decoder = audio::openFile(write("truncated.mp3", m_mp3Bytes.left(kept)));
    QVERIFY(decoder);
    const qint64 decoded = decodeAll(*decoder);
    // The encoder's delay is in the first frames, so a little less than 60 %.
    QVERIFY2(decoded > kMp3Rate / 2 && decoded < kMp3Rate * 6 / 10 + kMp3FrameSamples,
             qPrintable(QString::number(decoded)));
}

void TestAudioDecoding::memoryImages() {
    // 0.1 s at 16000 Hz stereo is 1600 frames, 6400 bytes; the buffer below holds exactly 3200
    // samples.
    const QByteArray pcm = toneSamples(300, 16000, 2, 0.1);
    auto wav = audio::openMemory(pcmWavImage(pcm, 16000, 2));
    QVERIFY(wav);
    QCOMPARE(wav->sampleRate(), 16000);
    QCOMPARE(wav->channels(), 2);
    std::vector<qint16> samples(size_t(pcm.size() / 2));
    QCOMPARE(wav->read(samples.data(), 1600), qint64(1600));
    // The samples come back byte for byte, and the next read gives 0 at the end.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(samples.data()), pcm.size()), pcm);
    QCOMPARE(wav->read(samples.data(), 1600), qint64(0));

    auto mp3 = audio::openMemory(m_mp3Bytes);
    QVERIFY(mp3);
    // From memory the MP3 decodes to exactly one second, as from the file.
    QCOMPARE(decodeAll(*mp3), qint64(kMp3Rate));

    // A recording stopped at once: a header and no samples.
    auto empty = audio::openMemory(pcmWavHeader(0));
    QVERIFY(empty);
    QCOMPARE(decodeAll(*empty), qint64(0));

    // An empty image and 5000 bytes of text are both refused.
    QVERIFY(!audio::openMemory({}));
    QVERIFY(!audio::openMemory(QByteArray(5000, 'x')));
}

QTEST_GUILESS_MAIN(TestAudioDecoding)
#include "tst_audio_decoding.moc"
