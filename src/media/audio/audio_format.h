// What the engine and its mixer agree on: the mixing rate and the playback states.
#pragma once

namespace linvora::audio {

// Interleaved stereo float samples at this rate.
inline constexpr int kMixRate = 44100;
// Recordings are taken in the format saved recordings are written in.
inline constexpr int kCaptureRate = 44100;
inline constexpr int kCaptureChannels = 2;

// The codes the program has always used for a handle's activity.
enum class PlayState : int { Stopped = 0, Playing = 1, Paused = 3 };

} // namespace linvora::audio
