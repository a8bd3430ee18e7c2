#include "media/movie/movie_engine.h"

#include "common/logging.h"
#include "data/data_paths.h"
#include "media/movie/movie_url_filter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>
#include <QVersionNumber>

#include <list>
#include <memory>

// Resources of a static library are registered by hand, outside any namespace.
static void registerMovieImports() {
    Q_INIT_RESOURCE(movie_imports);
}

namespace linvora {

namespace {

// Answers every request with "access denied" at once, without touching the
// network; movies are local content and must not call out.
class RefusedReply : public QNetworkReply {
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                 QObject* parent)
        : QNetworkReply(parent) {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setError(ContentAccessDenied, QStringLiteral("Network access is disabled for movies"));
        open(QIODevice::ReadOnly);
        setFinished(true);
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit errorOccurred(ContentAccessDenied);
                emit finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

class OfflineNetworkManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice*) override {
        return new RefusedReply(op, request, this);
    }
};

// The engine may ask for managers from its loader threads; this keeps no state.
class OfflineNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override {
        return new OfflineNetworkManager(parent);
    }
};

struct CachedMovie {
    QString path;
    QByteArray bytes;
    QQmlComponent* component;
};

// The program shows a handful of distinct movies (home, study, one per syllable);
// the cache keeps the most recent ones compiled.
constexpr std::size_t kCacheSize = 24;

struct MovieEngine {
    QQmlEngine* engine = nullptr;
    std::list<CachedMovie> cache; // most recently used first
    MovieLimits limits;
    std::unique_ptr<MovieUrlFilter> urlFilter;
    std::unique_ptr<UrlSink> urlSink;
    std::unique_ptr<MovieWatchdog> watchdog;
};

MovieEngine& state() {
    static MovieEngine s;
    return s;
}

void destroyEngine() {
    MovieEngine& s = state();
    // The watchdog's thread touches the engine, so it goes first.
    s.watchdog.reset();
    s.cache.clear();
    delete s.engine; // the cached components are its children
    s.engine = nullptr;
    for (const QString& scheme : MovieUrlFilter::passedSchemes())
        QDesktopServices::unsetUrlHandler(scheme);
    s.urlSink.reset();
    s.urlFilter.reset();
}

// Movies open nothing on the desktop: every URL a movie can hand to
// Qt.openUrlExternally has passed the filter, so it has one of these schemes. The
// program itself opens no URLs.
void sinkMovieUrls(UrlSink* sink) {
    for (const QString& scheme : MovieUrlFilter::passedSchemes())
        QDesktopServices::setUrlHandler(scheme, sink, "openUrl");
}

// QtQml imports the worker script module; with the real one shut out (see the
// URL filter), the module must still exist for QtQml to import at all.
void registerEmptyWorkerScriptModule() {
    const QVersionNumber qt = QVersionNumber::fromString(QLatin1String(qVersion()));
    qmlRegisterModule("QtQml.WorkerScript", qt.majorVersion(), qt.minorVersion());
}

} // namespace

QQmlEngine* movieEngine() {
    MovieEngine& s = state();
    if (s.engine)
        return s.engine;
    static OfflineNetworkFactory factory;
    // Movies are flat 2D scenes: the software renderer starts fast and keeps memory
    // low, where a GPU-less desktop would otherwise fall back to emulated OpenGL.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    registerMovieImports();
    registerEmptyWorkerScriptModule();
    s.engine = new QQmlEngine;
    s.engine->setNetworkAccessManagerFactory(&factory);
    s.engine->setImportPathList({QLibraryInfo::path(QLibraryInfo::QmlImportsPath),
                                 QStringLiteral("qrc:/qt-project.org/imports")});
    s.urlFilter = std::make_unique<MovieUrlFilter>();
    s.engine->addUrlInterceptor(s.urlFilter.get());
    s.urlSink = std::make_unique<UrlSink>();
    sinkMovieUrls(s.urlSink.get());
    s.watchdog = std::make_unique<MovieWatchdog>(s.engine, s.limits);
    // Gone before the application takes its windowing down: an engine that outlives
    // it waits forever for its image loader thread.
    qAddPostRoutine(destroyEngine);
    return s.engine;
}

MovieWatchdog* movieWatchdog() {
    return state().watchdog.get();
}

void setMovieLimits(MovieLimits limits) {
    MovieEngine& s = state();
    s.limits = limits;
    if (s.watchdog)
        s.watchdog->setLimits(limits);
}

QQmlComponent* movieComponent(const QString& path, const QByteArray& bytes) {
    QQmlEngine* engine = movieEngine();
    MovieEngine& s = state();
    s.urlFilter->setDataFolder(resolvePath(QStringLiteral("Data")));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (auto it = s.cache.begin(); it != s.cache.end(); ++it) {
        if (it->path == absolute && it->bytes == bytes) {
            s.cache.splice(s.cache.begin(), s.cache, it);
            return it->component;
        }
    }
    // Compiled from the bytes already read, so a changed file is never served from
    // the engine's own cache of files; relative URLs in the movie still resolve
    // against its folder.
    auto* component = new QQmlComponent(engine, engine);
    component->setData(bytes, QUrl::fromLocalFile(absolute));
    // Only imports from the network would leave a component loading, and those are
    // refused anyway.
    if (component->status() != QQmlComponent::Ready) {
        if (component->isLoading())
            qCWarning(lcLinvora) << "A movie may not load components from the network:" << path;
        for (const QQmlError& error : component->errors())
            qCWarning(lcLinvora).noquote() << error.toString();
        delete component;
        return nullptr;
    }
    s.cache.push_front({absolute, bytes, component});
    if (s.cache.size() > kCacheSize) {
        // Objects made from a component keep its compiled code alive by themselves.
        delete s.cache.back().component;
        s.cache.pop_back();
    }
    return component;
}

void forgetMovieComponent(QQmlComponent* component) {
    auto& cache = state().cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->component == component) {
            delete it->component;
            cache.erase(it);
            return;
        }
    }
}

} // namespace linvora
