// Costs of topic study on the sample data set: dealing a 7 × 6 board (goal
// 5 ms), a tile click to its feedback painted (goal 16 ms), and drawing a
// 30-question quiz (goal 5 ms), the draw alone and with its page built.
// usage: bench_topics <program folder holding Data>
#include "app/frm_main.h"
#include "common/message_box.h"
#include "data/atomic_file.h"
#include "data/data_paths.h"
#include "data/user_files.h"
#include "media/audio/audio_engine.h"
#include "topics/frm_ddp.h"
#include "topics/frm_jinfanci_study.h"
#include "topics/frm_zhuanti_choice.h"
#include "topics/matching_game.h"
#include "topics/topic_quiz.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

// Sorts a copy and returns the upper middle sample, e.g. index 100 of 200.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
// The slowest sample, reported next to the median because single frames matter for the click goal.
double worst(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}
void report(const char* what, const std::vector<double>& v, int goal) {
    std::printf("%s: median %.3f ms, worst %.3f ms (goal %d ms)\n", what, median(v), worst(v),
                goal);
}

// Runs f once and returns its wall time in milliseconds.
template <typename F> double timed(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program folder must hold Data, since all the tables and windows below are read from it.
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_topics <program folder>\n");
        return 2;
    }
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    ui::setBoxResponder([](const ui::BoxRequest&) { return ui::BoxAnswer::Ok; });
    // The games played here win: the family's best times are put back afterwards.
    const QString records = userFiles::gameRecords().writePath();
    QFile recordFile(records);
    // Whether a records file existed decides, at the end, between writing the saved bytes back and
    // removing the file.
    const bool hadRecords = recordFile.open(QIODevice::ReadOnly);
    const QByteArray savedRecords = hadRecords ? recordFile.readAll() : QByteArray();
    recordFile.close();

    // The rules alone.
    const WordTable& synonyms = SynonymTable();
    // The rule calls run 200 times each with no window involved, giving the floor cost under the
    // windowed timings below.
    const TopicRange volume12 = volumeRange(synonyms, 12);
    std::vector<double> deals;
    for (int i = 0; i < 200; ++i)
        deals.push_back(timed([&] { dealBoard(synonyms, volume12, boardShape(3, 12)); }));
    report("dealing a 7 x 6 board", deals, 5);
    std::vector<double> draws;
    for (int i = 0; i < 200; ++i)
        draws.push_back(timed([&] { drawQuiz(synonyms, volume12, 30); }));
    report("drawing 30 quiz questions", draws, 5);

    // In the program's windows.
    Tfrm_Main window;
    window.resize(1440, 870);
    window.show();
    QApplication::processEvents();
    // The menu action is found by object name and triggered; the chooser is whichever visible
    // Tfrm_zhuanti_choice child exists afterwards.
    window.findChild<QAction*>(QStringLiteral("N23"))->trigger();
    QApplication::processEvents();
    Tfrm_zhuanti_choice* chooser = nullptr;
    for (auto* c : window.findChildren<Tfrm_zhuanti_choice*>())
        if (c->isVisible())
            chooser = c;
    if (!chooser) {
        std::fprintf(stderr, "topic study did not open\n");
        return 1;
    }

    chooser->mnu_zhuanti12Click(12);
    chooser->img2_3Click(kSynonymTopic);
    TfrmDDP* game = chooser->game();
    game->lblLevelClick(3);
    std::vector<double> starts;
    std::vector<double> clicks;
    for (int round = 0; round < 10; ++round) {
        game->Button1Click(); // a running game is restarted: the box answers yes
        // Only the second Button1Click is timed, together with an event pass, so dealing and
        // showing the board are both measured.
        starts.push_back(timed([&] {
            game->Button1Click();
            QApplication::processEvents();
        }));
        const DealtBoard& board = game->board();
        // For each uncleared tile, the scan records the last uncleared tile whose partner equals
        // its caption, and the last other uncleared tile, as the one to click first.
        for (int i = 0; i < board.tiles.size(); ++i) {
            if (game->game().isCleared(i))
                continue;
            int partner = -1;
            int stranger = -1;
            for (int j = 0; j < board.tiles.size(); ++j) {
                if (j == i || game->game().isCleared(j))
                    continue;
                (board.tiles[j].partner == board.tiles[i].caption ? partner : stranger) = j;
            }
            // A wrong pick, then the right pair: selection, penalty, clearing.
            for (int tile : {stranger, i, partner}) {
                // A side with no candidate is skipped, e.g. when only one pair remains there is no
                // stranger.
                if (tile < 0)
                    continue;
                QPushButton* button = game->dealtTile(tile);
                clicks.push_back(timed([&] {
                    button->click();
                    // repaint paints synchronously, so each sample includes the painted feedback
                    // and not just the click handler.
                    game->repaint();
                }));
            }
        }
    }
    report("starting a 7 x 6 game, board dealt and shown", starts, 50);
    report("a tile click to its feedback painted", clicks, 16);

    // The game is left through Button3, with events processed, before the quiz is opened from the
    // chooser.
    game->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    QApplication::processEvents();
    chooser->img2_2Click(kSynonymTopic);
    Tfrm_jinfanci_study* quiz = chooser->quiz();
    std::vector<double> pages;
    for (int i = 0; i < 20; ++i)
        pages.push_back(timed([&] {
            // Draws 30 questions, then repaint paints the page synchronously inside the timed
            // span.
            quiz->rb1Click(30);
            quiz->repaint();
        }));
    report("a 30-question quiz drawn, its page built and painted", pages, 50);
    // Shuts down audio before the records file is restored: either its saved bytes are written
    // back, or the file is removed if it did not exist before.
    AudioEngine::instance().shutdown();
    if (hadRecords)
        writeFileAtomically(records, savedRecords);
    else
        QFile::remove(records);
    return 0;
}
