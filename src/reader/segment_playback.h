// Playing part of a lesson recording on the reader's `FHandle`: the byte range of a
// time pair, when `FTimer` stops it, the pupil's speed factor, and pausing.
#pragma once

#include "media/audio/audio_engine.h"
#include "reader/region_lines.h"

#include <QtGlobal>

#include <functional>

namespace linvora {

// `FStart` and `FEnd`: the pair in bytes of the decoded recording. An end of 0 plays
// to the end of the recording.
struct SegmentBytes {
    qint64 start = 0;
    qint64 end = 0;
};
// `toBytes` converts seconds of the opened recording to decoded bytes.
SegmentBytes segmentBytes(const TimePair& pair, const std::function<qint64(double)>& toBytes);

// `FTimer`'s check every 10 milliseconds: the segment has played to its end.
bool reachedSegmentEnd(const SegmentBytes& segment, qint64 position);

// The speed factor is kept as a 32-bit float, as the rates it multiplies are.
inline constexpr float kNormalSpeed = 1.0f;
// The speeds the engine plays with the pitch kept; a factor past them would leave the
// next sound at normal speed, so the steps stop at these bounds.
inline constexpr float kMinSpeed = AudioStream::kMinTempo;
inline constexpr float kMaxSpeed = AudioStream::kMaxTempo;
// "语速变快10%" and "语速变慢10%", held within kMinSpeed..kMaxSpeed.
float fasterSpeed(float factor);
float slowerSpeed(float factor);
// A speed change applies the new factor to the playing stream's current rate, so
// repeated changes compound on that stream; the next sound starts at its own rate
// times the factor. The result stays within kMinSpeed..kMaxSpeed times `ownRate`
// (the sound's own sample rate for a frequency, 1 for a tempo).
float rateAfterSpeedChange(float currentRate, float newFactor, float ownRate);

// The playback states the pause commands look at.
enum class StreamState { NoSound, Stopped, Playing, Paused };
enum class PauseAction { None, Pause, Resume };
// "暂停播放": only a playing stream pauses.
PauseAction pauseCommand(StreamState state);
// "继续播放": only a paused stream resumes.
PauseAction resumeCommand(StreamState state);
// A double click on the picture pauses a playing stream and resumes a paused one.
PauseAction pictureDoubleClick(StreamState state);

} // namespace linvora
