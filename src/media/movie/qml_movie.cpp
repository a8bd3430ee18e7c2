#include "common/logging.h"
#include "media/movie/movie_content.h"
#include "media/movie/movie_engine.h"

#include <QFocusEvent>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QResizeEvent>

#include <algorithm>
#include <memory>
#include <utility>

namespace linvora {

namespace {

// The frame rate a movie gets when it names none.
constexpr int kDefaultFrameRate = 12;

void logErrors(const QQmlComponent& component) {
    for (const QQmlError& error : component.errors())
        qCWarning(lcLinvora).noquote() << error.toString();
}

// With the software renderer a QQuickWidget draws its whole scene again inside
// every resize event. While a window is being laid out (shown, then sized by its
// splitter and maybe by the window manager) that happens several times in a row;
// this view takes the last size once control is back in the event loop, which is
// still before anything reaches the screen.
class MovieView : public QQuickWidget {
public:
    MovieView(QQmlEngine* engine, QWidget* parent) : QQuickWidget(engine, parent) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        if (event->size().isEmpty()) {
            QQuickWidget::resizeEvent(event);
            return;
        }
        if (m_resizePending)
            return;
        m_resizePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_resizePending = false;
                if (size().isEmpty())
                    return;
                if (!isVisible()) {
                    // Hidden meanwhile: the size is taken when it is shown again.
                    setAttribute(Qt::WA_PendingResizeEvent);
                    return;
                }
                QResizeEvent settled(size(), size());
                QQuickWidget::resizeEvent(&settled);
            },
            Qt::QueuedConnection);
    }

    // Tab walks the movie's own buttons (the items that take focus on Tab) and,
    // past the first or the last, leaves the movie for the window's next control;
    // a movie without such items is passed over.
    bool focusNextPrevChild(bool next) override {
        const QList<QQuickItem*> chain = tabChain();
        const int at = chain.indexOf(quickWindow()->activeFocusItem());
        const int to = at < 0 ? (next ? 0 : int(chain.size()) - 1) : at + (next ? 1 : -1);
        if (to >= 0 && to < chain.size()) {
            chain[to]->forceActiveFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return QWidget::focusNextPrevChild(next);
    }

    void focusInEvent(QFocusEvent* event) override {
        QQuickWidget::focusInEvent(event);
        const bool forward = event->reason() == Qt::TabFocusReason;
        if (!forward && event->reason() != Qt::BacktabFocusReason)
            return;
        const QList<QQuickItem*> chain = tabChain();
        if (chain.isEmpty()) {
            QWidget::focusNextPrevChild(forward);
            return;
        }
        (forward ? chain.first() : chain.last())
            ->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

public:
    // The items Tab stops at, in the scene's own order.
    QList<QQuickItem*> tabChain() const {
        QList<QQuickItem*> chain;
        QQuickItem* start = quickWindow()->contentItem();
        for (QQuickItem* item = start->nextItemInFocusChain(true); item && item != start;
             item = item->nextItemInFocusChain(true)) {
            if (chain.contains(item))
                break;
            if (item->activeFocusOnTab() && item->isVisible() && item->isEnabled())
                chain.append(item);
        }
        return chain;
    }

private:
    bool m_resizePending = false;
};

} // namespace

QmlMovie::QmlMovie(const QString& path, QWidget* host) : MovieContent(host), m_path(path) {}

QmlMovie::~QmlMovie() {
    {
        // The movie's own script may run on its way out.
        MovieWatchdog::ScriptScope script(movieWatchdog(), this);
        delete m_root.data();
        delete m_view.data();
    }
    if (MovieWatchdog* watchdog = movieWatchdog())
        watchdog->unwatch(this);
}

void QmlMovie::stop() {
    emit broken();
}

QmlMovie* QmlMovie::create(const QString& path, const QByteArray& bytes, QWidget* host) {
    QQmlComponent* component = movieComponent(path, bytes);
    if (!component)
        return nullptr;
    QQmlEngine* engine = movieEngine();
    std::unique_ptr<QmlMovie> movie(new QmlMovie(path, host));
    movie->m_context = new QQmlContext(engine->rootContext(), movie.get());
    auto* bridge = new MovieBridge(movie.get());
    connect(bridge, &MovieBridge::soundRequested, movie.get(), &QmlMovie::forwardSound);
    movie->m_context->setContextProperty(QStringLiteral("movie"), bridge);

    movieWatchdog()->watch(movie.get());
    MovieWatchdog::ScriptScope script(movieWatchdog(), movie.get());
    QObject* object = component->beginCreate(movie->m_context);
    if (!object) {
        logErrors(*component);
        forgetMovieComponent(component);
        return nullptr;
    }
    auto* root = qobject_cast<QQuickItem*>(object);
    if (!root) {
        // A window or a plain object has no place inside the player; a window
        // must not appear on its own while it is finished and thrown away.
        if (object->metaObject()->indexOfProperty("visible") >= 0)
            QQmlProperty::write(object, QStringLiteral("visible"), false);
        component->completeCreate();
        delete object;
        forgetMovieComponent(component);
        qCWarning(lcLinvora) << "The root of a movie must be an Item:" << path;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    movie->m_root = root;
    movie->m_view = new MovieView(engine, host);
    movie->m_view->hide();
    root->setParentItem(movie->m_view->quickWindow()->contentItem());
    component->completeCreate();
    // A movie without buttons of its own is no stop for Tab.
    if (static_cast<MovieView*>(movie->m_view.data())->tabChain().isEmpty())
        movie->m_view->setFocusPolicy(Qt::NoFocus);

    movie->m_designSize = root->size();
    if (root->metaObject()->indexOfSignal("fscommand(QString,QString)") >= 0) {
        connect(root, SIGNAL(fscommand(QString, QString)), movie.get(),
                SLOT(forwardCommand(QString, QString)));
    }
    return movie.release();
}

QWidget* QmlMovie::widget() const {
    return m_view;
}

QObject* QmlMovie::root() const {
    return m_root;
}

bool QmlMovie::hasProperty(const char* name) const {
    return m_root && m_root->metaObject()->indexOfProperty(name) >= 0;
}

int QmlMovie::intProperty(const char* name, int fallback) const {
    if (!hasProperty(name))
        return fallback;
    bool ok = false;
    const int value = m_root->property(name).toInt(&ok);
    return ok ? value : fallback;
}

int QmlMovie::frameCount() const {
    return std::max(1, intProperty("frameCount", 1));
}

int QmlMovie::frameRate() const {
    const int rate = intProperty("frameRate", kDefaultFrameRate);
    return rate > 0 ? rate : kDefaultFrameRate;
}

int QmlMovie::currentFrame() const {
    return intProperty("currentFrame", m_frame);
}

void QmlMovie::setCurrentFrame(int frame) {
    m_frame = frame;
    if (hasProperty("currentFrame")) {
        MovieWatchdog::ScriptScope script(movieWatchdog(), this);
        m_root->setProperty("currentFrame", frame);
    }
}

void QmlMovie::setVariable(const QString& name, const QString& value) {
    if (!m_root)
        return;
    MovieWatchdog::ScriptScope script(movieWatchdog(), this);
    if (hasProperty("variables")) {
        QVariant current = m_root->property("variables");
        if (current.metaType() == QMetaType::fromType<QJSValue>())
            current = current.value<QJSValue>().toVariant();
        QVariantMap variables = current.toMap();
        const auto held = variables.constFind(name);
        // A value the movie already holds changes nothing; setting it again would
        // still re-evaluate every binding (and rebuild every list) that reads it.
        if (held == variables.constEnd() || held->metaType() != QMetaType::fromType<QString>() ||
            held->toString() != value) {
            variables.insert(name, value);
            // A new object, so bindings that read `variables` are re-evaluated.
            m_root->setProperty("variables", variables);
        }
    }
    const QByteArray property = name.toUtf8();
    if (name != QLatin1String("variables") && hasProperty(property.constData()))
        m_root->setProperty(property.constData(), value);
}

void QmlMovie::callFrame(int frame) {
    if (!m_root)
        return;
    MovieWatchdog::ScriptScope script(movieWatchdog(), this);
    const QMetaObject* meta = m_root->metaObject();
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            continue;
        if (method.name() != "callFrame")
            continue;
        if (method.parameterCount() == 0) {
            method.invoke(m_root, Qt::DirectConnection);
        } else if (method.parameterCount() == 1) {
            const QMetaType type = method.parameterMetaType(0);
            QVariant argument(frame);
            if (type == QMetaType::fromType<QVariant>())
                method.invoke(m_root, Qt::DirectConnection, Q_ARG(QVariant, argument));
            else if (argument.convert(type))
                method.invoke(m_root, Qt::DirectConnection,
                              QGenericArgument(type.name(), argument.constData()));
        }
        return;
    }
}

void QmlMovie::setBackgroundColor(const QColor& color) {
    if (m_view)
        m_view->setClearColor(color);
}

QSizeF QmlMovie::stageSize() const {
    const int width = intProperty("stageWidth", 0);
    const int height = intProperty("stageHeight", 0);
    if (width > 0 && height > 0)
        return QSizeF(width, height);
    return m_designSize;
}

void QmlMovie::fitStage() {
    if (!m_root || !m_view)
        return;
    const QSizeF view = m_view->size();
    const QSizeF stage = stageSize();
    // A new size or place may run the movie's handlers.
    MovieWatchdog::ScriptScope script(movieWatchdog(), this);
    m_root->setTransformOrigin(QQuickItem::TopLeft);
    if (stage.isEmpty()) {
        // A movie without a design size fills the player.
        m_root->setScale(1);
        m_root->setPosition({0, 0});
        m_root->setSize(view);
        return;
    }
    const double scale = std::min(view.width() / stage.width(), view.height() / stage.height());
    m_root->setSize(stage);
    m_root->setScale(scale);
    m_root->setPosition(
        {(view.width() - stage.width() * scale) / 2, (view.height() - stage.height() * scale) / 2});
}

void QmlMovie::forwardCommand(const QString& command, const QString& args) {
    MovieWatchdog::NativeScope native(movieWatchdog());
    emit MovieContent::command(command, args);
}

void QmlMovie::forwardSound(const QString& relativePath) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&MovieContent::soundRequested))) {
        m_earlySounds.append(relativePath);
        return;
    }
    MovieWatchdog::NativeScope native(movieWatchdog());
    emit soundRequested(relativePath);
}

void QmlMovie::connectNotify(const QMetaMethod& signal) {
    MovieContent::connectNotify(signal);
    if (signal != QMetaMethod::fromSignal(&MovieContent::soundRequested) || m_earlySounds.isEmpty())
        return;
    // Played after the connecting code is done, in the order they were asked for.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (const QString& sound : std::exchange(m_earlySounds, {}))
                forwardSound(sound);
        },
        Qt::QueuedConnection);
}

} // namespace linvora
