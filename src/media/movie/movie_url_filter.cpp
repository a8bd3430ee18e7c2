#include "media/movie/movie_url_filter.h"

#include "common/logging.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMutexLocker>
#include <QUrl>

namespace linvora {

namespace {

QString canonical(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

bool isInside(const QString& path, const QString& folder) {
    return !folder.isEmpty() &&
           (path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/'));
}

} // namespace

MovieUrlFilter::MovieUrlFilter()
    : m_qtModules(canonical(QLibraryInfo::path(QLibraryInfo::QmlImportsPath))) {}

void MovieUrlFilter::setDataFolder(const QString& folder) {
    const QString path = canonical(folder);
    QMutexLocker lock(&m_mutex);
    m_dataFolder = path;
}

QString MovieUrlFilter::refusedScheme() {
    return QStringLiteral("linvora-refused");
}

QStringList MovieUrlFilter::passedSchemes() {
    return {QStringLiteral("file"), QStringLiteral("qrc"), refusedScheme()};
}

bool MovieUrlFilter::isAllowedFile(const QString& path) const {
    // Symbolic links count where they lead; a missing file has nothing to read.
    const QString real = canonical(path);
    if (real.isEmpty())
        return false;
    if (isInside(real, m_qtModules))
        return true;
    QMutexLocker lock(&m_mutex);
    return isInside(real, m_dataFolder);
}

QUrl MovieUrlFilter::intercept(const QUrl& url, DataType type) {
    if (url.isEmpty())
        return url;
    // Worker scripts run on threads of their own, beyond the watchdog's reach and
    // with a Qt.openUrlExternally that no filter sees: movies get an empty module.
    if (type == QmldirFile && url.path().endsWith(QLatin1String("/QtQml/WorkerScript/qmldir")))
        return QUrl(QStringLiteral("qrc:/linvora/movie-imports/imports/QtQml/WorkerScript/qmldir"));
    if (url.scheme() == QLatin1String("qrc"))
        return url;
    if (url.isLocalFile() && isAllowedFile(url.toLocalFile()))
        return url;
    QUrl refused;
    refused.setScheme(refusedScheme());
    return refused;
}

void UrlSink::openUrl(const QUrl& url) {
    qCWarning(lcLinvora) << "A movie may not open" << url;
}

} // namespace linvora
