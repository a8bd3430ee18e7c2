// Speed change with the pitch kept: a real-time Rubber Band stretcher at the mixing rate,
// with its buffers made once, and the bookkeeping that tells which source frame is heard.
//
// The stretcher is made on the user-interface thread (making one allocates a lot) and
// then used only under the mixer's lock, by the output thread; nothing here allocates
// after construction. Input frames are counted from the last restart; each block fed
// records where in the source it starts, so an input frame maps back to a source frame
// even when the rate or the tempo changed in between.
#pragma once

#include <array>
#include <memory>
#include <vector>

namespace RubberBand {
class RubberBandStretcher;
}

namespace linvora::audio {

class Stretcher {
public:
    // The most frames fed or taken at once; the stretcher is told so it never reallocates.
    static constexpr int kMaxBlock = 2048;
    // The fewest fed at once, so the marks below cover far more than is in flight.
    static constexpr int kMinBlock = 256;
    // Length of the cross-fade when a sound switches between straight and stretched.
    static constexpr int kFadeFrames = 256;

    explicit Stretcher(int channels);
    ~Stretcher();
    Stretcher(const Stretcher&) = delete;
    Stretcher& operator=(const Stretcher&) = delete;

    int channels() const { return m_channels; }

    // Empties the stretcher for a new start at `tempo`. Returns how many frames of the
    // sound before the start point to feed first, so that the first frame heard is the
    // start point itself (that much output is dropped).
    int restart(double tempo);
    // Takes effect with the next block fed.
    void setTempo(double tempo);
    double tempo() const { return m_tempo; }

    // Frames to feed so that more output comes (at least kMinBlock, at most kMaxBlock).
    int wanted() const;
    // Per-channel input buffers of kMaxBlock frames; feed(n) takes the first n of
    // them, which start at source frame `sourceStart` and advance by `step` source frames.
    float* const* input() { return m_inputs.data(); }
    void feed(int frames, double sourceStart, double step);
    // Input frames fed since the restart.
    double fed() const { return m_fed; }

    // Output frames ready to be taken.
    int available() const;
    // Takes up to `frames` (at most kMaxBlock and what is available) into output():
    // returns how many are
    // there to be heard, which is 0 while the start's delay is being dropped.
    int take(int frames);
    const float* const* output() const { return m_outputs.data(); }

    // The input frame being heard: it moves on by the tempo for every frame taken.
    double heard() const { return m_heard; }
    // The source frame (fractional, not wrapped) of an input frame.
    double sourceAt(double input) const;
    // The other way round, for a sound that does not loop; a source frame not fed yet
    // is reckoned at the step of the last block.
    double inputAt(double source) const;

    // Interleaved stereo frames of the way the sound played before a switch, faded out
    // while the new way fades in.
    float* fadeTail() { return m_fadeTail.data(); }

private:
    struct Mark {
        double input = 0;
        double source = 0;
        double step = 1;
    };
    // The newest mark at or before `at`, counted in input frames or in source frames;
    // null without marks.
    const Mark* newestMark(bool byInput, double at) const;

    const int m_channels;
    std::unique_ptr<RubberBand::RubberBandStretcher> m_stretcher;
    std::vector<float> m_inputStore;
    std::vector<float> m_outputStore;
    std::vector<float*> m_inputs;
    std::vector<float*> m_outputs;
    std::vector<float> m_fadeTail;
    // Marks of recent blocks, in a ring: far more than the stretcher holds in flight.
    std::array<Mark, 128> m_marks{};
    int m_markCount = 0;
    int m_markNext = 0;
    double m_tempo = 1;
    double m_fed = 0;
    double m_heard = 0;
    int m_drop = 0;
};

} // namespace linvora::audio
