// The kinds of movie a player shows. Each owns the widget that draws it; the
// player owns the frame clock and asks the content for its frames.
#pragma once

#include "media/movie/stroke_data.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTransform>
#include <QWidget>

class QQmlContext;
class QQuickItem;
class QQuickWidget;

namespace linvora {

class MovieContent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QWidget* widget() const = 0;
    virtual int frameCount() const = 0;
    virtual int frameRate() const = 0;
    virtual int currentFrame() const = 0;
    virtual void setCurrentFrame(int frame) = 0;
    virtual void setVariable(const QString& name, const QString& value) = 0;
    virtual void callFrame(int frame) = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    // Places the stage in the widget after a resize.
    virtual void fitStage() {}
    virtual QObject* root() const { return nullptr; }

signals:
    void command(const QString& command, const QString& args);
    void soundRequested(const QString& relativePath);
    // The content misbehaved and was stopped; the player shows empty.
    void broken();
};

// The object a QML movie knows as `movie`.
class MovieBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void playSound(const QString& relativePath) { emit soundRequested(relativePath); }

signals:
    void soundRequested(const QString& relativePath);
};

class QmlMovie : public MovieContent {
    Q_OBJECT
public:
    // A movie whose document does not compile, or whose root is not an item,
    // gives nullptr.
    static QmlMovie* create(const QString& path, const QByteArray& bytes, QWidget* host);
    ~QmlMovie() override;

    QWidget* widget() const override;
    int frameCount() const override;
    int frameRate() const override;
    int currentFrame() const override;
    void setCurrentFrame(int frame) override;
    void setVariable(const QString& name, const QString& value) override;
    void callFrame(int frame) override;
    void setBackgroundColor(const QColor& color) override;
    void fitStage() override;
    QObject* root() const override;

    QString path() const { return m_path; }
    QQmlContext* context() const { return m_context; }
    // Called by the watchdog: the movie's script ran away or it grew too large.
    void stop();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private slots:
    void forwardCommand(const QString& command, const QString& args);
    void forwardSound(const QString& relativePath);

private:
    QmlMovie(const QString& path, QWidget* host);
    bool hasProperty(const char* name) const;
    int intProperty(const char* name, int fallback) const;
    QSizeF stageSize() const;

    QString m_path;
    QPointer<QQuickWidget> m_view;
    QPointer<QQuickItem> m_root;
    QQmlContext* m_context = nullptr;
    QSizeF m_designSize; // the root's own size, for a movie that names no stage
    int m_frame = 0;     // for a movie that keeps no frame of its own
    // Sounds asked for while the movie started (Component.onCompleted), before its
    // player was listening; they are played once it listens.
    QStringList m_earlySounds;
};

class StrokeOrderView : public QWidget {
    Q_OBJECT
public:
    StrokeOrderView(StrokeData data, QWidget* parent);

    const StrokeTimeline& timeline() const { return m_timeline; }
    int frame() const { return m_frame; }
    void setFrame(int frame);
    void setBackgroundColor(const QColor& color);
    // How many times an outline has been filled into its stroke's picture: once a
    // stroke for each size or pixel ratio the view is drawn at, never per frame.
    int strokeRenderCount() const { return m_strokeRenders; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A stroke's outline filled once into an alpha mask, placed in the layer.
    struct StrokePicture {
        QImage mask;
        QPoint offset;
    };

    void updatePictures();
    void renderStrokes();
    void renderBase();
    // Draws the strokes as far as `frame` has them into the layer, all in one
    // colour; false when none shows yet.
    bool composeLayer(const QColor& color, int frame);
    void paintGrid(QPainter& p, const QRectF& square) const;

    StrokeData m_data;
    StrokeTimeline m_timeline;
    int m_frame = 0;
    QColor m_background = Qt::white;

    // Pictures for the size and pixel ratio they were drawn at, in device pixels.
    QSize m_pictureSize;
    qreal m_pictureRatio = 0;
    QRect m_layerRect;    // the 田字格 square, in the widget
    QTransform m_toLayer; // data coordinates to layer pixels
    QList<StrokePicture> m_strokes;
    QImage m_base;  // background, grid and every outline in grey
    QImage m_layer; // the strokes of one frame, reused from frame to frame
    int m_strokeRenders = 0;
};

class StrokeMovie : public MovieContent {
    Q_OBJECT
public:
    // Data that does not parse gives nullptr.
    static StrokeMovie* create(const QByteArray& bytes, QWidget* host);
    ~StrokeMovie() override;

    QWidget* widget() const override { return m_view; }
    int frameCount() const override;
    int frameRate() const override { return StrokeTimeline::kFrameRate; }
    int currentFrame() const override;
    void setCurrentFrame(int frame) override;
    // Stroke data has no variables and no frame scripts.
    void setVariable(const QString&, const QString&) override {}
    void callFrame(int) override {}
    void setBackgroundColor(const QColor& color) override;

private:
    explicit StrokeMovie(StrokeOrderView* view);

    QPointer<StrokeOrderView> m_view;
};

} // namespace linvora
