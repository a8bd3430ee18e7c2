// The one QML engine that every movie player of the process shares, and its cache
// of compiled movies.
#pragma once

#include "media/movie/movie_watchdog.h"

#include <QByteArray>
#include <QString>

class QQmlComponent;
class QQmlEngine;

namespace linvora {

// Created on first use, owned by the application object. It reaches no network
// (every request is refused), imports only Qt's own modules, reads only files of
// the data folder, opens no URL on the desktop, and is watched for runaway
// scripts and growth.
QQmlEngine* movieEngine();

// The engine's watchdog, nullptr while there is no engine.
MovieWatchdog* movieWatchdog();

// Tests shorten the limits; they hold for the engine of now and any later one.
void setMovieLimits(MovieLimits limits);

// The compiled movie of a file with these bytes: a cached component when the same
// file with the same content was compiled before, otherwise a new one. Returns
// nullptr for a document that does not compile. The cache owns the component.
QQmlComponent* movieComponent(const QString& path, const QByteArray& bytes);

// A component that turned out to be unusable is dropped from the cache.
void forgetMovieComponent(QQmlComponent* component);

} // namespace linvora
