/*
 * Small rules for playing part of a lesson recording: the byte range of a time pair, spotting its
 * end, stepping and clamping the speed factor, and choosing a pause action from the stream's
 * state. The caller supplies the seconds-to-bytes conversion and the current state, and acts on
 * the result.
 */
#include "reader/segment_playback.h"

#include <algorithm>

namespace linvora {

SegmentBytes segmentBytes(const TimePair& pair, const std::function<qint64(double)>& toBytes) {
    return {toBytes(pair.start), toBytes(pair.end)};
}

bool reachedSegmentEnd(const SegmentBytes& segment, qint64 position) {
    // An end of 0 never stops, so the segment plays on to the end of the recording.
    return segment.end != 0 && position >= segment.end;
}

float fasterSpeed(float factor) {
    // Steps compound: 1.0 becomes 1.1, then 1.21, until the bound holds it.
    return std::min(factor * 1.1f, kMaxSpeed);
}

float slowerSpeed(float factor) {
    return std::max(factor * 0.9f, kMinSpeed);
}

float rateAfterSpeedChange(float currentRate, float newFactor, float ownRate) {
    return std::clamp(currentRate * newFactor, ownRate * kMinSpeed, ownRate * kMaxSpeed);
}

PauseAction pauseCommand(StreamState state) {
    return state == StreamState::Playing ? PauseAction::Pause : PauseAction::None;
}

PauseAction resumeCommand(StreamState state) {
    return state == StreamState::Paused ? PauseAction::Resume : PauseAction::None;
}

PauseAction pictureDoubleClick(StreamState state) {
    if (state == StreamState::Playing)
        return PauseAction::Pause;
    if (state == StreamState::Paused)
        return PauseAction::Resume;
    return PauseAction::None;
}

} // namespace linvora
