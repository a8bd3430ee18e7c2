// Cost of judging one written stroke in the writing drill, for the 29 strokes of
// 鬱 and the 14 of 慢, with the pointer's points every 3 units of the box as a
// mouse on a large grid gives them. Goal: at most 2 ms per stroke, so the verdict
// shows as the pen lifts.
#include "drills/stroke_match.h"
#include "media/movie/stroke_data.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

// Median time in milliseconds of matching each stroke of the character, written
// with a small wobble, as the expected stroke.
double measure(const QList<Polyline>& medians, int rounds, int* matched) {
    QList<Polyline> written;
    for (const Polyline& median : medians) {
        Polyline line = resamplePolyline(median, std::max(2, int(polylineLength(median) / 3)));
        for (qsizetype i = 0; i < line.size(); ++i)
            line[i] += QPointF(15 * std::sin(i * 0.05), 12 * std::cos(i * 0.04));
        written.append(line);
    }
    std::vector<double> times;
    *matched = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < int(medians.size()); ++k) {
            QElapsedTimer timer;
            timer.start();
            const StrokeMatch match = matchStroke(written[k], medians, k);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (round == 0 && match.verdict == StrokeVerdict::Match)
                ++*matched;
        }
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LINVORA_STROKE_DATA_DIR);
    constexpr int kRounds = 200;
    double worst = 0;
    for (const QString& ch : {QStringLiteral("鬱"), QStringLiteral("慢")}) {
        QFile file(folder + u'/' + ch + QStringLiteral(".json"));
        const auto data =
            file.open(QIODevice::ReadOnly) ? parseStrokeData(file.readAll()) : std::nullopt;
        if (!data) {
            std::fprintf(stderr, "no stroke data for %s in %s\n", qPrintable(ch),
                         qPrintable(folder));
            return 1;
        }
        QList<Polyline> medians;
        for (const QPolygonF& median : data->medians)
            medians.append(median);
        int matched = 0;
        const double ms = measure(medians, kRounds, &matched);
        worst = std::max(worst, ms);
        std::printf("match one stroke of %s (%d strokes, %d matched): median %.3f ms over %d "
                    "runs (goal <= 2 ms)\n",
                    qPrintable(ch), int(medians.size()), matched, ms,
                    kRounds * int(medians.size()));
    }
    return worst <= 2.0 ? 0 : 2;
}
