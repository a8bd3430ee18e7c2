// Costs of the drills on the sample data set, in the real main window: setting up
// one question (answer texts, draws and layout; goal 5 ms) on the lesson with the
// most characters, and an answer click until the success movie shows and the
// chime plays (goal 30 ms).
// usage: bench_drills <program folder holding Data>
#include "app/frm_main.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "drills/drill_board.h"
#include "drills/drill_panel.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

// Sorts a copy and takes the upper middle for even sizes; both vectors are filled before it is
// called.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_drills <program folder>\n");
        return 2;
    }
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    ui::setBoxResponder([](const ui::BoxRequest&) { return ui::BoxAnswer::Ok; });
    Tfrm_Main window;
    window.show();
    window.startAudio();
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tv_mulu"));

    // The lesson with the most characters.
    QTreeWidgetItem* biggest = nullptr;
    qsizetype most = 0;
    QTreeWidgetItem* edition = tree->topLevelItem(0);
    for (int v = 0; v < edition->childCount(); ++v)
        for (int u = 0; u < edition->child(v)->childCount(); ++u)
            for (int l = 0; l < edition->child(v)->child(u)->childCount(); ++l) {
                QTreeWidgetItem* lesson = edition->child(v)->child(u)->child(l);
                tree->setCurrentItem(lesson);
                // Unlike the dictation bench no unit is skipped, so a lesson of one character is
                // accepted.
                if (window.lesson().lessonChars.size() > most) {
                    most = window.lesson().lessonChars.size();
                    biggest = lesson;
                }
            }
    if (!biggest) {
        std::fprintf(stderr, "no lesson with characters in %s\n", argv[1]);
        return 1;
    }
    tree->setCurrentItem(biggest);
    std::printf("lesson %s: %lld characters\n", qPrintable(biggest->text(0)), (long long)most);

    auto* board = window.findChild<DrillBoard*>();
    std::vector<double> setUp;
    std::vector<double> click;
    // The two drills are picked by action name and their times pooled into the same vectors.
    for (const char* name : {"N18", "N21"}) {
        window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        // The page shown after the trigger is taken as the drill's panel.
        DrillPanel* panel = qobject_cast<DrillPanel*>(board->visiblePage());
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            // i % most cycles through the lesson's characters, 200 set-ups per drill.
            panel->setUpQuestion(i % int(most));
            setUp.push_back(t.nsecsElapsed() / 1e6);
            // Pumped after the timing, so painting is not counted but does not pile up.
            QApplication::processEvents();
        }
        for (int i = 0; i < 30; ++i) {
            // Hiding the previous success movie first keeps the wait below from ending at once on
            // the old one.
            panel->hideSuccess();
            panel->setUpQuestion(i % int(most));
            QApplication::processEvents();
            QPushButton* right = nullptr;
            // Four answer buttons are checked; the one whose text equals the correct answer is
            // clicked.
            for (int b = 0; b < 4; ++b)
                if (panel->answerButton(b)->text() == panel->correctAnswer())
                    right = panel->answerButton(b);
            QElapsedTimer t;
            t.start();
            right->click();
            // Both must hold: the success movie visible and the voice stream playing, else the
            // bench exits with 1 after 2 s.
            while (!panel->successMovie()->isVisible() ||
                   window.voiceStream().state() != AudioStream::Playing) {
                if (t.elapsed() > 2000) {
                    std::fprintf(stderr,
                                 "the chime did not start: is Data/sndsoft/right.wav there?\n");
                    return 1;
                }
                QApplication::processEvents();
            }
            QApplication::processEvents(); // the movie's first paint
            click.push_back(t.nsecsElapsed() / 1e6);
            // timer1 is stopped after each answer, before the next question is set up.
            board->timer1()->stop();
        }
    }
    std::printf("question set-up: median %.2f ms, worst %.2f ms (goal 5 ms)\n", median(setUp),
                *std::max_element(setUp.begin(), setUp.end()));
    std::printf("answer click to success shown and chime started: median %.2f ms, first %.2f ms "
                "(goal 30 ms)\n",
                median(click), click.front());
    AudioEngine::instance().shutdown();
    return 0;
}
