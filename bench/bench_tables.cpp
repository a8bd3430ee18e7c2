// Cost of the character table on the sample data set: every unit of a volume
// checked, the characters read, the grid filled and the grid painted once into a
// picture (goal 50 ms), for each volume of the data set.
// usage: bench_tables <program folder holding Data>
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "tables/char_grid.h"
#include "tables/frm_shengzi.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

// Returns the upper middle value; callers always pass at least 21 runs, so the list is never
// empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Only sets the check marks; the table rereads them when the caller then calls chk_unitClickCheck.
void setAllUnits(QListWidget* units, Qt::CheckState state) {
    for (int i = 0; i < units->count(); ++i)
        units->item(i)->setCheckState(state);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_tables <program folder>\n");
        return 2;
    }
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    ui::setUpFonts();
    // Every box is answered Ok at once, so no dialog blocks the run.
    ui::setBoxResponder([](const ui::BoxRequest&) { return ui::BoxAnswer::Ok; });

    Tfrm_shengzi table(DataLayout(QStringLiteral("rj")), {});
    // A fixed size makes the grid, and so the picture painted, the same on every machine.
    table.resize(1440, 870);
    table.show();
    QApplication::processEvents();
    auto* grade = table.findChild<QComboBox*>(QStringLiteral("cmb_grade"));
    auto* units = table.findChild<QListWidget*>(QStringLiteral("chk_unit"));
    CharGrid* grid = table.grid();
    // The picture is sized once from the grid after the window is shown and is reused by every
    // render.
    QImage picture(grid->size(), QImage::Format_ARGB32_Premultiplied);

    std::vector<double> all;
    double worst = 0;
    for (int volume = 1; volume <= 12; ++volume) {
        // Volumes 1 to 12 map to combo indexes 0 to 11.
        grade->setCurrentIndex(volume - 1);
        std::vector<double> runs;
        for (int run = 0; run < 21; ++run) {
            setAllUnits(units, Qt::Unchecked);
            // Clearing all units and applying that, untimed, makes each timed call go from nothing
            // selected to the whole volume.
            table.chk_unitClickCheck();
            setAllUnits(units, Qt::Checked);
            QElapsedTimer t;
            t.start();
            table.chk_unitClickCheck();
            QPainter painter(&picture);
            grid->render(&painter);
            painter.end();
            // Each time covers the selection update and one render of the grid into the picture.
            runs.push_back(t.nsecsElapsed() / 1e6);
        }
        // Checked after the runs: a volume with no characters ends the program with exit code 1.
        if (table.selection().count() == 0) {
            std::fprintf(stderr, "volume %d has no characters in %s\n", volume, argv[1]);
            return 1;
        }
        // The first run is printed next to the median so a slower first fill of a volume stays
        // visible.
        std::printf("volume %2d: %3d characters, %2d rows: median %.2f ms, first %.2f ms\n", volume,
                    table.selection().count(), grid->rowCount(), median(runs), runs.front());
        worst = std::max(worst, *std::max_element(runs.begin(), runs.end()));
        // all gathers 12 × 21 = 252 runs for the overall median, while worst keeps the single
        // slowest run.
        all.insert(all.end(), runs.begin(), runs.end());
    }
    std::printf("whole volume selected, filled and painted: median %.2f ms, worst %.2f ms "
                "(goal 50 ms)\n",
                median(all), worst);
    return 0;
}
