// Pitch contours for "see your tones": the pitch of a voice every few milliseconds,
// so the reader can draw the pupil's tones over those of the recorded sentence.
// Analysis costs tens of milliseconds, so callers run it off the user-interface thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace linvora {

// One value per hop of about 12 ms, in Hz; 0 where the voice is silent or unvoiced.
using PitchContour = std::vector<float>;

// Longer sentences are cut here: the chart has no room for more.
inline constexpr double kMaxContourSeconds = 20.0;

// The analysis grid for a sample rate: hop j of a contour describes the window of
// windowSeconds that starts at j * hopSeconds.
struct ContourTiming {
    double hopSeconds = 0;
    double windowSeconds = 0;
};
ContourTiming contourTiming(int sampleRate);

// Mono samples in -1..1. Shorter than one analysis window gives an empty contour.
PitchContour pitchContour(const float* samples, qsizetype frames, int sampleRate);
// Interleaved 16-bit samples; the channels are mixed down.
PitchContour pitchContour(const qint16* samples, qsizetype frames, int sampleRate, int channels);
// A WAV (or MP3) image, such as a recording; empty when it cannot be decoded.
PitchContour pitchContourOfImage(const QByteArray& image);
// The segment of a sound file from startSeconds to endSeconds (0: to the end), cut to
// kMaxContourSeconds; empty when the file cannot be decoded.
PitchContour pitchContourOfFile(const QString& path, double startSeconds, double endSeconds);

// Pitch trackers slip an octave for a hop or read a breath as a voice; a running
// median over five hops takes such single values out, and voiced runs shorter than
// three hops count as unvoiced. The contours above are already cleaned so.
void removePitchOutliers(PitchContour& contour);

// Where a contour's voice begins and ends: the first and one past the last voiced hop;
// first == last when nothing is voiced. The chart stretches this span over its width.
struct VoicedSpan {
    qsizetype first = 0;
    qsizetype last = 0;
};
VoicedSpan voicedSpan(const PitchContour& contour);

// A pitch scale in semitones shared by the lines of one chart.
struct SemitoneRange {
    double low = 0;
    double high = 0;
    bool isEmpty() const { return high <= low; }
};
double semitonesOf(float hz);
// The voiced pitches of both contours, the outermost 2.5 % on either side left out,
// with a semitone of room above and below, at least an octave tall so a monotone
// voice does not look like a wild tone.
SemitoneRange sharedSemitoneRange(const PitchContour& a, const PitchContour& b);

} // namespace linvora
