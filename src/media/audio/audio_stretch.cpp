#include "media/audio/audio_stretch.h"

#include "media/audio/audio_format.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>

namespace linvora::audio {

namespace {

// Real time (the ratio follows the pupil's steps at once), on the calling thread only,
// with the R2 engine: a voice at 44.1 kHz costs a few percent of one core.
constexpr RubberBand::RubberBandStretcher::Options kOptions =
    RubberBand::RubberBandStretcher::OptionProcessRealTime |
    RubberBand::RubberBandStretcher::OptionThreadingNever |
    RubberBand::RubberBandStretcher::OptionEngineFaster;

} // namespace

Stretcher::Stretcher(int channels)
    : m_channels(channels), m_stretcher(std::make_unique<RubberBand::RubberBandStretcher>(
                                kMixRate, size_t(channels), kOptions)),
      m_inputStore(size_t(kMaxBlock) * size_t(channels)),
      m_outputStore(size_t(kMaxBlock) * size_t(channels)), m_fadeTail(size_t(kFadeFrames) * 2) {
    m_stretcher->setMaxProcessSize(kMaxBlock);
    for (int c = 0; c < channels; ++c) {
        m_inputs.push_back(m_inputStore.data() + size_t(c) * kMaxBlock);
        m_outputs.push_back(m_outputStore.data() + size_t(c) * kMaxBlock);
    }
}

Stretcher::~Stretcher() = default;

int Stretcher::restart(double tempo) {
    m_stretcher->reset();
    m_tempo = tempo;
    m_stretcher->setTimeRatio(1.0 / tempo);
    m_fed = 0;
    m_markCount = 0;
    m_markNext = 0;
    m_drop = int(m_stretcher->getStartDelay());
    const int pad = int(m_stretcher->getPreferredStartPad());
    // The first frame heard after the drop is the one fed after the pad.
    m_heard = pad;
    return pad;
}

void Stretcher::setTempo(double tempo) {
    if (tempo == m_tempo)
        return;
    m_tempo = tempo;
    m_stretcher->setTimeRatio(1.0 / tempo);
}

int Stretcher::wanted() const {
    const int required = int(m_stretcher->getSamplesRequired());
    return std::clamp(required, kMinBlock, kMaxBlock);
}

void Stretcher::feed(int frames, double sourceStart, double step) {
    m_marks[size_t(m_markNext)] = {m_fed, sourceStart, step};
    m_markNext = (m_markNext + 1) % int(m_marks.size());
    m_markCount = std::min(m_markCount + 1, int(m_marks.size()));
    m_stretcher->process(m_inputs.data(), size_t(frames), false);
    m_fed += frames;
}

int Stretcher::available() const {
    return std::max(m_stretcher->available(), 0);
}

int Stretcher::take(int frames) {
    // Asking for more than is there makes Rubber Band complain on stderr.
    frames = std::min({frames, kMaxBlock, available()});
    if (m_drop > 0) {
        m_drop -= int(m_stretcher->retrieve(m_outputs.data(), size_t(std::min(frames, m_drop))));
        return 0;
    }
    const int got = int(m_stretcher->retrieve(m_outputs.data(), size_t(frames)));
    m_heard += got * m_tempo;
    return got;
}

const Stretcher::Mark* Stretcher::newestMark(bool byInput, double at) const {
    if (m_markCount == 0)
        return nullptr;
    // The newest block that starts at or before the frame; the oldest kept if none.
    const int size = int(m_marks.size());
    const Mark* found = nullptr;
    for (int i = 1; i <= m_markCount; ++i) {
        found = &m_marks[size_t((m_markNext - i + size) % size)];
        if ((byInput ? found->input : found->source) <= at)
            break;
    }
    return found;
}

double Stretcher::sourceAt(double input) const {
    const Mark* mark = newestMark(true, input);
    return mark ? mark->source + (input - mark->input) * mark->step : 0;
}

double Stretcher::inputAt(double source) const {
    const Mark* mark = newestMark(false, source);
    return mark ? mark->input + (source - mark->source) / mark->step : 0;
}

} // namespace linvora::audio
