// Cost of recognising one written character on the pad: the ten best candidates
// for a 4-stroke 木 and a 10-stroke 真 with points every 4 px, as a mouse gives
// them. Goal: at most 20 ms per character, so the candidates follow each stroke.
#include "handwrite/handwriting_recognizer.h"
#include "pen_path.h"

#include <QElapsedTimer>
#include <QLineF>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;
using linvora::testing::penPath;

namespace {

const QList<Stroke> kMu = {
    penPath({{40, 110}, {260, 110}}),
    penPath({{150, 30}, {150, 280}}),
    penPath({{145, 115}, {50, 230}}),
    penPath({{155, 115}, {260, 230}}),
};

const QList<Stroke> kZhen = {
    penPath({{80, 50}, {220, 50}}),   penPath({{150, 20}, {150, 80}}),
    penPath({{90, 80}, {90, 200}}),   penPath({{90, 80}, {210, 80}, {210, 200}}),
    penPath({{95, 120}, {205, 120}}), penPath({{95, 160}, {205, 160}}),
    penPath({{95, 198}, {205, 198}}), penPath({{40, 225}, {260, 225}}),
    penPath({{120, 235}, {70, 280}}), penPath({{180, 235}, {230, 280}}),
};

// Median time in milliseconds of one recognition.
double measure(const HandwritingRecognizer& recognizer, const QList<Stroke>& strokes, int rounds,
               QString* best) {
    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QList<Candidate> found = recognizer.recognize(strokes, QSizeF(300, 300), 10);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!found.isEmpty())
            *best = found.first().text;
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[size_t(rounds / 2)];
}

} // namespace

int main() {
    QElapsedTimer open;
    open.start();
    const HandwritingRecognizer recognizer;
    const double openMs = double(open.nsecsElapsed()) / 1e6;
    if (!recognizer.isReady()) {
        std::fprintf(stderr, "model not found: %s\n", qPrintable(recognizer.modelPath()));
        return 1;
    }
    std::printf("open model: %.1f ms\n", openMs);
    constexpr int kRounds = 200;
    QString best;
    const double mu = measure(recognizer, kMu, kRounds, &best);
    std::printf("recognise 4 strokes (best %s): median %.2f ms over %d runs (goal <= 20 ms)\n",
                qPrintable(best), mu, kRounds);
    const double zhen = measure(recognizer, kZhen, kRounds, &best);
    std::printf("recognise 10 strokes (best %s): median %.2f ms over %d runs (goal <= 20 ms)\n",
                qPrintable(best), zhen, kRounds);
    return std::max(mu, zhen) <= 20.0 ? 0 : 2;
}
