// How long the movie player takes to show a movie: the first QML movie of the
// process (which creates the shared engine), a movie shown again, another QML
// movie, and a stroke-order file, plus drawn frames of stroke order: a real
// character, an outline at the segment bound, and a huge outline that is refused.
#include "media/movie/movie_player.h"
#include "media/movie/stroke_data.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

using namespace linvora;

namespace {

// A home screen of the usual size: a background, a title, a column of buttons
// that send commands, and text bound to the variables.
QByteArray homeMovie(const QString& tag) {
    // callFrame shows variables.txt_zi and falls back to the tag, so each tag gives a different
    // QML source.
    QByteArray qml = "import QtQuick\n"
                     "Rectangle {\n"
                     "    id: root\n"
                     "    color: \"#f4efe0\"\n"
                     "    property int stageWidth: 576\n"
                     "    property int stageHeight: 304\n"
                     "    property var variables: ({})\n"
                     "    property int frameCount: 24\n"
                     "    property int currentFrame: 0\n"
                     "    signal fscommand(string command, string args)\n"
                     "    function callFrame(frame) { title.text = variables.txt_zi || \"" +
                     tag.toUtf8() +
                     "\" }\n"
                     "    Text { id: title; x: 20; y: 10; font.pixelSize: 32 }\n";
    // Twelve buttons in four columns and three rows: button 5 sits at x 20 + 1·130 = 150, y 60 +
    // 1·60 = 120, and its MouseArea sends fscommand("btn5").
    for (int i = 0; i < 12; ++i) {
        qml += QStringLiteral("    Rectangle { x: %1; y: %2; width: 120; height: 40; radius: 8\n"
                              "        color: area%3.pressed ? \"#c0d8c0\" : \"#e0f0e0\"\n"
                              "        Text { anchors.centerIn: parent; text: (root.variables.b%3 "
                              "|| \"button %3\") }\n"
                              "        MouseArea { id: area%3; anchors.fill: parent\n"
                              "            onClicked: root.fscommand(\"btn%3\", \"\") } }\n")
                   .arg(20 + (i % 4) * 130)
                   .arg(60 + (i / 4) * 60)
                   .arg(i)
                   .toUtf8();
    }
    return qml + "}\n";
}

// Two stroke outlines with their medians, in the JSON form parseStrokeData reads.
const char* const kStrokes =
    R"({"strokes": ["M 475 485 Q 547 653 563 683 Q 573 695 565 708 Q 558 721 519 742 L 480 754 Q 462 750 465 730 Q 484 537 292 308 Q 212 217 68 102 Q 58 92 66 89 Q 190 138 274 210 Q 380 294 462 456 L 475 485 Z", "M 462 456 Q 480 423 575 292 Q 666 171 733 101 Q 764 67 793 69 Q 881 75 958 79 Q 991 80 992 89 Q 993 98 956 112 Q 772 178 740 205 Q 617 304 490 466 C 457 509 447 482 462 456 Z"],
        "medians": [[[483, 736], [508, 702], [473, 552], [328, 303], [144, 139], [72, 95]],
                    [[474, 477], [490, 439], [691, 200], [798, 119], [986, 90]]]})";

// `strokes` outlines of `segments` segments each, zigzagging `height` up and down.
QByteArray strokeOutlines(int strokes, int segments, int height) {
    // Each outline starts at (100, 100); segment i goes to x 100 + i % 800 and alternates between
    // y 100 + height (odd i) and 100 (even i), so with height 12 the first is "L 101 112". Every
    // stroke gets the same horizontal median.
    QByteArrayList outlines;
    QByteArrayList medians;
    for (int s = 0; s < strokes; ++s) {
        QByteArray path = "M 100 100";
        for (int i = 1; i < segments; ++i)
            path += " L " + QByteArray::number(100 + i % 800) + ' ' +
                    QByteArray::number(i % 2 ? 100 + height : 100);
        outlines << '"' + path + '"';
        medians << "[[100, 450], [900, 450]]";
    }
    return R"({"strokes": [)" + outlines.join(", ") + R"(], "medians": [)" + medians.join(", ") +
           "]}";
}

// Returns the full path inside `dir`.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.fileName();
}

// Runs `work` `runs` times and divides the total time, so runs must be at least 1.
double averageMs(int runs, const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    return timer.nsecsElapsed() / 1e6 / runs;
}

// What showing a stroke-order file costs: loading, the first frame (which draws
// its pictures) and each later frame, in ms; and whether the player refused it.
struct StrokeCost {
    double load = 0;
    double firstFrame = 0;
    double laterFrame = 0;
    bool refused = false;
};

// `refused` is read right after the load, and frames 1 to 50 are then stepped to and each drawn.
StrokeCost strokeCost(MoviePlayer& player, const QString& path) {
    StrokeCost cost;
    cost.load = averageMs(1, [&] { player.PutMovie(path); });
    cost.refused = player.isEmpty();
    cost.firstFrame = averageMs(1, [&] { player.grab(); });
    int frame = 0;
    cost.laterFrame = averageMs(50, [&] {
        player.GotoFrame(++frame);
        player.grab();
    });
    return cost;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform and the software Quick backend are used only when the environment
    // names none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString home = write(dir, QStringLiteral("main.dat"), homeMovie(QStringLiteral("home")));
    const QString study =
        write(dir, QStringLiteral("zcxx.dat"), homeMovie(QStringLiteral("study")));
    const QString strokes = write(dir, QStringLiteral("ren.swf"), kStrokes);

    MoviePlayer player;
    player.resize(800, 500);
    player.show();
    QCoreApplication::processEvents();

    // The first load of the process includes creating the shared QML engine.
    const double first = averageMs(1, [&] { player.PutMovie(home); });
    const double again = averageMs(50, [&] { player.PutMovie(home); });
    const double other = averageMs(1, [&] { player.PutMovie(study); });
    // Each run loads two movies, hence the division by 2.
    const double alternate = averageMs(50,
                                       [&] {
                                           player.PutMovie(home);
                                           player.PutMovie(study);
                                       }) /
                             2;
    // Sets txt_zi, then runs frame 0 of _root, which reaches the movie's callFrame.
    const double variables = averageMs(200, [&] {
        player.SetVariable(QStringLiteral("txt_zi"), QStringLiteral("字"));
        player.TCallFrame(QStringLiteral("_root"), 0);
    });
    // Grabs whichever QML movie was loaded last, the study movie after the alternating loop.
    const double firstFrame = averageMs(20, [&] { player.grab(); });
    const double strokeLoad = averageMs(50, [&] { player.PutMovie(strokes); });
    // A frame from the middle of the stroke-order animation, so the timed grab draws strokes under
    // way.
    player.GotoFrame(player.frameCount() / 2);
    const double strokeFrame = averageMs(50, [&] { player.grab(); });

    // Shallow zigzags of as many segments as allowed, and tall ones as long as allowed.
    const int perStroke = int(strokelimits::kMaxSegmentsPerStroke);
    const QString manySegments =
        write(dir, QStringLiteral("segments.swf"),
              strokeOutlines(int(strokelimits::kMaxSegments) / perStroke, perStroke, 12));
    // Each edge climbs or falls 700 units, so kMaxLengthPerStroke / 700 segments bring one stroke
    // near its length bound, and kMaxLength / kMaxLengthPerStroke strokes bring the file near the
    // total bound.
    const QString longEdges =
        write(dir, QStringLiteral("length.swf"),
              strokeOutlines(int(strokelimits::kMaxLength / strokelimits::kMaxLengthPerStroke),
                             int(strokelimits::kMaxLengthPerStroke / 700), 700));
    // A single outline of 300,000 segments, far above the per-stroke bound.
    const QString huge = write(dir, QStringLiteral("huge.swf"), strokeOutlines(1, 300'000, 700));
    const StrokeCost segmentCost = strokeCost(player, manySegments);
    const StrokeCost lengthCost = strokeCost(player, longEdges);
    const StrokeCost hugeCost = strokeCost(player, huge);

    QTextStream out(stdout);
    out << "first QML movie of the process (engine start): " << first << " ms\n"
        << "same QML movie again (compiled once): " << again << " ms\n"
        << "second QML movie, first time: " << other << " ms\n"
        << "alternating two QML movies: " << alternate << " ms per load\n"
        << "SetVariable + TCallFrame: " << variables << " ms\n"
        << "one QML frame drawn (grab, 800x500, software): " << firstFrame << " ms\n"
        << "stroke-order file load: " << strokeLoad << " ms\n"
        << "one stroke-order frame drawn (grab, 800x500): " << strokeFrame << " ms\n";
    // "(refused)" marks a file that left the player empty after loading.
    const auto report = [&out](const char* name, const StrokeCost& cost) {
        out << name << (cost.refused ? " (refused)" : "") << ": load " << cost.load
            << " ms, first frame " << cost.firstFrame << " ms, later frames " << cost.laterFrame
            << " ms\n";
    };
    report("stroke outlines at the segment bound", segmentCost);
    report("stroke outlines at the length bound", lengthCost);
    report("one outline of 300,000 segments", hugeCost);
    return 0;
}
