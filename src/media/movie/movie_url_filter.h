// What a movie may reach by URL: files inside the data folder and Qt's own
// modules. Every other URL is turned into one of a scheme nothing serves, so a
// picture from elsewhere does not load and Qt.openUrlExternally opens nothing.
//
// The engine calls the filter from its loader threads as well as from the
// user-interface thread; the folders it allows are guarded by a mutex.
#pragma once

#include <QMutex>
#include <QObject>
#include <QQmlAbstractUrlInterceptor>
#include <QString>

namespace linvora {

class MovieUrlFilter : public QQmlAbstractUrlInterceptor {
public:
    MovieUrlFilter();

    // The data folder as it is now; called before each movie is compiled.
    void setDataFolder(const QString& folder);

    QUrl intercept(const QUrl& url, DataType type) override;

    // The scheme refused URLs are given.
    static QString refusedScheme();
    // Every scheme the filter lets through, the refused one included.
    static QStringList passedSchemes();

private:
    bool isAllowedFile(const QString& path) const;

    const QString m_qtModules; // canonical
    mutable QMutex m_mutex;
    QString m_dataFolder; // canonical
};

// Receives the URLs a movie asks the desktop to open, and opens none of them.
class UrlSink : public QObject {
    Q_OBJECT
public slots:
    void openUrl(const QUrl& url);
};

} // namespace linvora
