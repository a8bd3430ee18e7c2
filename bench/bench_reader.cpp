// Cost of the reader's two interactive paths on a data set: changing the page
// (picture decoded and scaled at the fitted zoom, regions built, window painted) and
// hover feedback (a region's hover style shown and painted). Run it on the sample
// data set under a real screen size, for example:
//   xvfb-run -s "-screen 0 1440x900x24" build/bench/bench_reader build
#include "common/message_box.h"
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "data/settings.h"
#include "data/user_files.h"
#include "media/audio/audio_engine.h"
#include "reader/frm_lessonclick.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

// For an even count this returns the upper of the two middle values, e.g. {1,2,3,4} gives 3; an
// empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The index is floor(size × p), capped at the last element: with 10 values and p = 0.9 it is
    // 9, the largest, and p = 1 would give 10, capped to 9.
    return values[std::min(values.size() - 1, size_t(double(values.size()) * p))];
}

} // namespace

int main(int argc, char* argv[]) {
    // SDL reads SDL_AUDIODRIVER when the audio engine starts, so setting it to dummy here lets the
    // run work without a sound device.
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_reader <program folder holding Data> [volume]\n");
        return 2;
    }
    setProgramFolder(args.at(1));
    // The volume defaults to 1; a second argument that is not a number gives toInt's 0.
    const int volume = args.size() > 2 ? args.at(2).toInt() : 1;
    const auto settings = loadSettings(userFiles::settings().readPath());
    if (!settings) {
        std::fprintf(stderr, "cannot read the settings under %s\n", qPrintable(args.at(1)));
        return 1;
    }
    AudioEngine::instance().init();
    // A page that cannot be shown is counted and named, not left waiting in a box.
    int failures = 0;
    ui::setBoxResponder([&failures](const ui::BoxRequest& request) {
        ++failures;
        // Carriage returns become spaces so each message stays on one line of stderr.
        std::fprintf(stderr, "%s\n", qPrintable(QString(request.text).replace(u'\r', u' ')));
        return ui::BoxAnswer::Ok;
    });

    ReaderContext context;
    context.settings = *settings;
    context.layout = DataLayout(settings->banBen);
    context.bookNo = volume;
    auto* reader = new Tfrm_LessonClick(context);
    reader->show();
    // Processing events after show lets the window lay out and fill its grid before the grid is
    // read.
    QApplication::processEvents();

    auto* grid = reader->findChild<QTableWidget*>(QStringLiteral("GridChar"));
    std::vector<std::pair<int, int>> cells;
    // Only cells with non-empty text count as pages, so the runs visit each page once per round.
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (grid->item(row, column) && !grid->item(row, column)->text().isEmpty())
                cells.emplace_back(row, column);

    std::vector<double> pageTimes;
    std::vector<double> hoverTimes;
    int regions = 0;
    QElapsedTimer clock;
    // All three rounds add page and hover times, but regions are counted only in round 0 (see
    // below), so the total is per page, not tripled.
    for (int round = 0; round < 3; ++round)
        for (const auto& [row, column] : cells) {
            clock.start();
            reader->GridCharSelectCell(row, column);
            // repaint paints at once, so the timed span includes painting and does not stop when
            // the page is merely scheduled.
            reader->repaint();
            pageTimes.push_back(double(clock.nsecsElapsed()) / 1e6);

            const QList<QLabel*> shown = reader->visibleRegions();
            regions += round == 0 ? int(shown.size()) : 0;
            for (QLabel* label : shown) {
                // mid(3) drops the first three characters of the label's name, and the rest is
                // parsed as the tag regionEntered takes.
                const int tag = label->objectName().mid(3).toInt();
                clock.start();
                reader->regionEntered(tag);
                reader->repaint();
                hoverTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
                // HideFrame is called after the clock is read, so clearing the hover is not timed
                // and the next hover starts from nothing shown.
                reader->HideFrame();
            }
        }
    const QSize screen = reader->size();
    std::printf("volume %d: %zu pages, %d regions, window %dx%d, zoom %d%%\n", volume, cells.size(),
                regions, screen.width(), screen.height(), reader->zoomPercent());
    std::printf("pages that could not be shown: %d\n", failures);
    std::printf("page change: median %.1f ms, 90th percentile %.1f ms (goal: median <= 30 ms)\n",
                median(pageTimes), percentile(pageTimes, 0.9));
    std::printf("hover:       median %.2f ms, 90th percentile %.2f ms (goal: <= 16 ms)\n",
                median(hoverTimes), percentile(hoverTimes, 0.9));
    // The window is closed and its events processed before the audio engine shuts down.
    reader->close();
    QApplication::processEvents();
    AudioEngine::instance().shutdown();
    return 0;
}
