// Start-up of the main window on the sample data set (tree filled, default
// lesson selected, home movie loaded) against a bare Qt window with a 300-item
// tree (bench_bare_window, linked with Qt Widgets only, given the same screen-size
// window the program takes), each timed from starting the process to its first
// painted window; then the resident memory after start,
// the cost of one lesson selection on the largest volume and of studying one
// character.
//
//   bench_startup <program folder with Data>
#include "app/frm_main.h"
#include "media/movie/movie_player.h"

#include <QToolButton>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer g_clock;

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Shows the window as the program does and returns once it has been painted.
void showAndPaint(QWidget& window) {
    window.showMaximized();
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

int runLinvora(int argc, char* argv[], bool report) {
    QApplication app(argc, argv);
    linvora::Tfrm_Main window;
    if (window.startupFailed())
        return 1;
    showAndPaint(window);
    const qint64 startUs = g_clock.nsecsElapsed() / 1000;
    if (!report) {
        std::printf("painted %lld\n", startUs);
        std::fflush(stdout);
        return 0;
    }
    // What start-up leaves for a moment after the first frame: the sound devices.
    window.startAudio();
    std::printf("resident memory after start (sound devices open): %ld KB\n", residentKb());
    // One lesson selection on the largest volume: file reads and the mode restart.
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tv_mulu"));
    QTreeWidgetItem* edition = tree->topLevelItem(0);
    // 六年级上册 holds the most character records of the sample data set.
    QTreeWidgetItem* volume = edition->child(10);
    std::vector<qint64> times;
    for (int round = 0; round < 40; ++round) {
        QTreeWidgetItem* lesson = volume->child(round % volume->childCount())->child(0);
        QElapsedTimer t;
        t.start();
        tree->setCurrentItem(lesson);
        times.push_back(t.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("lesson selection (%s): median %.2f ms, worst %.2f ms\n",
                qPrintable(volume->text(0)), double(times[times.size() / 2]) / 1e6,
                double(times.back()) / 1e6);

    // Studying a character: movie variables, stroke order started, sound playing.
    tree->setCurrentItem(volume->child(1)->child(0));
    window.tb_zcxxClick();
    QApplication::processEvents();
    times.clear();
    const int shown =
        int(window.lesson().lessonChars.size() < 8 ? window.lesson().lessonChars.size() : 8);
    for (int round = 0; round < 40; ++round) {
        auto* button =
            window.findChild<QToolButton*>(QStringLiteral("btn_zc_%1").arg(round % shown + 1));
        QElapsedTimer t;
        t.start();
        button->click();
        const bool started = window.FlashPlay_Main()->isPlaying();
        times.push_back(t.nsecsElapsed());
        if (!started)
            std::fprintf(stderr, "stroke order did not start for %s\n", qPrintable(button->text()));
        QApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "character button to movie, stroke order and sound: median %.2f ms, worst %.2f ms\n",
        double(times[times.size() / 2]) / 1e6, double(times.back()) / 1e6);
    return 0;
}

qint64 median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    g_clock.start();
    if (argc >= 2 && qstrcmp(argv[1], "--linvora") == 0)
        return runLinvora(argc, argv, false);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup <program folder with Data>\n");
        return 2;
    }
    qputenv("LINVORA_HOME", argv[1]);
    std::vector<qint64> bare;
    std::vector<qint64> linvora;
    std::vector<double> ratios;
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString bareProgram =
        QFileInfo(self).absoluteDir().filePath(QStringLiteral("bench_bare_window"));
    const auto timeStart = [&](bool isBare) {
        QProcess child;
        QElapsedTimer wall;
        wall.start();
        if (isBare)
            child.start(bareProgram, {});
        else
            child.start(self, {QStringLiteral("--linvora")});
        // Until the child says its window is painted.
        while (!child.readAllStandardOutput().contains("painted") &&
               child.waitForReadyRead(60000)) {
        }
        const qint64 us = wall.nsecsElapsed() / 1000;
        child.waitForFinished(60000);
        return us;
    };
    // Pairs started back to back, in alternating order, so that a busy or quiet
    // spell of the machine weighs on both sides of each ratio.
    for (int round = 0; round < 25; ++round) {
        const bool bareFirst = round % 2 == 0;
        const qint64 first = timeStart(bareFirst);
        const qint64 second = timeStart(!bareFirst);
        const qint64 b = bareFirst ? first : second;
        const qint64 l = bareFirst ? second : first;
        bare.push_back(b);
        linvora.push_back(l);
        ratios.push_back(double(l) / double(b));
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("process start to painted window: bare %.1f ms, Linvora %.1f ms (medians); "
                "ratio of pairs: median %.2f, quartiles %.2f-%.2f (goal <= 2)\n",
                double(median(bare)) / 1000, double(median(linvora)) / 1000,
                ratios[ratios.size() / 2], ratios[ratios.size() / 4],
                ratios[ratios.size() * 3 / 4]);
    return runLinvora(argc, argv, true);
}
