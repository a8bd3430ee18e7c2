// The check a run ends with for a QML movie the program loads by name: it must load
// and play in the program's movie player without a single warning.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QObject;

namespace linvora::datagen {

// What the program needs of one movie.
struct MovieContract {
    QSize stage;                         // stageWidth × stageHeight
    std::vector<const char*> members;    // root properties the program reads or sets
    std::vector<const char*> signatures; // signals it connects to, normalized
    // Does to the root what the program does while the movie plays and returns the
    // faults it finds beyond warnings, which are collected meanwhile.
    std::function<QStringList(QObject& root)> exercise;
};

// One line for each way the movie at `path` would fail the program: it is not a QML
// document that compiles and starts without a warning (also while it is exercised),
// its root is not an item, its stage is another size, it lacks a member or signal,
// or the exercise finds a fault. Needs a QGuiApplication.
QStringList checkQmlMovie(const QString& path, const MovieContract& contract);

} // namespace linvora::datagen
