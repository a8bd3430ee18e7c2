// Costs of 我念你写 on the sample data set, in the real main window: one step of
// a dictation, from its tick until the item's recording plays (goal 30 ms), and
// the recognition of one box written on the screen (goal 20 ms).
// usage: bench_dictation <program folder holding Data>
#include "app/frm_main.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "drills/dictation_mode.h"
#include "drills/written_character.h"
#include "handwrite/handwriting_recognizer.h"
#include "handwrite/writing_area.h"
#include "media/audio/audio_engine.h"
#include "media/movie/stroke_data.h"
#include "tables/frm_wnnx_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace linvora;

namespace {

// Sorts a copy and takes the upper middle for even sizes; callers must pass a non-empty vector.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Moves report no changed button but carry the held buttons in `buttons`; sendEvent delivers the
// event at once, before returning.
void send(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The Windows-style relative path is handed to resolvePath; a missing file gives nullopt.
std::optional<StrokeData> strokesOf(const QString& ch) {
    QFile file(resolvePath(QStringLiteral("Data\\rj\\hzbs\\%1.swf").arg(ch)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseStrokeData(file.readAll());
}

// Writes a character along its stroke medians, a point every few pixels.
bool writeCharacter(WritingArea* box, const std::optional<StrokeData>& data) {
    if (!data)
        return false;
    // Stroke coordinates span 1024 units across the box, so a 256 px box gives a scale of 0.25.
    const double scale = box->width() / 1024.0;
    for (const QPolygonF& median : data->medians) {
        QList<QPointF> points;
        // Each median segment is split into 8 points starting at its first end; the final point is
        // appended after the loop.
        for (qsizetype i = 0; i + 1 < median.size(); ++i)
            for (int s = 0; s < 8; ++s)
                points << median[i] + (median[i + 1] - median[i]) * (s / 8.0);
        points << median.last();
        for (QPointF& p : points)
            p = QPointF(p.x() * scale, (900 - p.y()) * scale);
        // Each median becomes one press, a run of moves and one release, so one pen stroke.
        send(box, QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
        for (qsizetype i = 1; i < points.size(); ++i)
            send(box, QEvent::MouseMove, points[i], Qt::LeftButton);
        send(box, QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_dictation <program folder>\n");
        return 2;
    }
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    // Every message box is answered Ok at once, so no dialog stops the bench.
    ui::setBoxResponder([](const ui::BoxRequest&) { return ui::BoxAnswer::Ok; });
    Tfrm_Main window;
    window.show();
    window.startAudio();
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tv_mulu"));

    // The lesson with the most characters.
    QTreeWidgetItem* biggest = nullptr;
    qsizetype most = 0;
    // Only the first top-level item is searched, through its three levels down to lessons.
    QTreeWidgetItem* edition = tree->topLevelItem(0);
    for (int v = 0; v < edition->childCount(); ++v)
        for (int u = 0; u < edition->child(v)->childCount(); ++u)
            for (int l = 0; l < edition->child(v)->child(u)->childCount(); ++l) {
                QTreeWidgetItem* lesson = edition->child(v)->child(u)->child(l);
                // Selecting the item is what makes window.lesson() report that lesson's
                // characters.
                tree->setCurrentItem(lesson);
                if (window.lesson().lessonChars.size() > most &&
                    edition->child(v)->child(u)->text(0) != u"汉语拼音") {
                    most = window.lesson().lessonChars.size();
                    biggest = lesson;
                }
            }
    // Needs at least two characters, because each round times characters 1 to most−1 and a lesson
    // of one would leave no steps.
    if (!biggest || most < 2) {
        std::fprintf(stderr, "no lesson to dictate in %s\n", argv[1]);
        return 1;
    }
    tree->setCurrentItem(biggest);
    std::printf("lesson %s: %lld characters\n", qPrintable(biggest->text(0)), (long long)most);

    window.TB_listenAndWriteClick();
    auto* mode = window.findChild<DictationMode*>();
    window.findChild<QComboBox*>(QStringLiteral("cmb_timer"))->setCurrentIndex(7);
    auto* start = window.findChild<QPushButton*>(QStringLiteral("btn_wnnx1"));

    std::vector<double> steps;
    for (int round = 0; round < 3; ++round) {
        start->click();
        QApplication::processEvents();
        for (int i = 1; i < int(most); ++i) {
            QElapsedTimer t;
            t.start();
            // The tick is called directly, so timing starts at the tick itself rather than at a
            // timer's firing.
            mode->tim_txTimer();
            // Events are pumped until the voice stream reports Playing; after 2 s the bench exits
            // with 1.
            while (window.voiceStream().state() != AudioStream::Playing) {
                if (t.elapsed() > 2000) {
                    std::fprintf(stderr, "no recording played: are the sounds in Data/rj/sound?\n");
                    return 1;
                }
                QApplication::processEvents();
            }
            QApplication::processEvents(); // the status line and progress painted
            steps.push_back(t.nsecsElapsed() / 1e6);
        }
        // Called again at the end of each round, before the next round's start click.
        window.TB_listenAndWriteClick();
    }

    // On the screen: each character written in its box, then judged (recognised and
    // its strokes checked) as the dictation does when the pupil moves on.
    window.findChild<QCheckBox*>(QStringLiteral("chk_screen"))->setChecked(true);
    start->click();
    QApplication::processEvents();
    HandwritingRecognizer recognizer;
    std::vector<double> boxes;
    int written = 0;
    for (const QString& ch : window.lesson().lessonChars) {
        // Only the first writing box is used for every character; without one the loop stops.
        WritingArea* box = mode->writingBoxes().value(0);
        if (!box)
            break;
        // Cleared first, so each judgement sees only this character's strokes.
        box->clear();
        const std::optional<StrokeData> data = strokesOf(ch);
        // Characters without stroke data are skipped and not counted in `written`.
        if (!writeCharacter(box, data))
            continue;
        ++written;
        const QList<Polyline> medians(data->medians.cbegin(), data->medians.cend());
        // The same written strokes are judged five times and each time is kept.
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            const WrittenCharacter verdict =
                judgeWrittenCharacter(recognizer, ch, box->strokes(), box->size(), medians);
            // A wrong verdict is reported but still timed.
            if (!verdict.right)
                std::printf("%s: judged wrong\n", qPrintable(ch));
            boxes.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    std::printf("dictation step, tick to recording playing: median %.2f ms, worst %.2f ms "
                "(goal 30 ms)\n",
                median(steps), *std::max_element(steps.begin(), steps.end()));
    if (boxes.empty())
        std::printf("no stroke data for the lesson's characters: recognition not measured\n");
    else
        std::printf("judging one box (%d characters, %d px): median %.2f ms, worst %.2f ms "
                    "(goal 20 ms)\n",
                    written, mode->writingBoxes().value(0)->width(), median(boxes),
                    *std::max_element(boxes.begin(), boxes.end()));
    AudioEngine::instance().shutdown();
    return 0;
}
