/*
 * Sets up the program's fonts and colours. Font substitutions map the designs' Windows family
 * names to installed Chinese faces. Small helpers build fonts by pixel or point size and colour
 * widgets through their palettes. setUpFonts must run before fonts built from those design names
 * are resolved. colouredPanel is built on setColors.
 */
#include "common/look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace linvora::ui {

void setUpFonts() {
    const QString ming = QStringLiteral("AR PL UMing CN");
    const QString kai = QStringLiteral("AR PL UKai CN");
    const QString hei = QStringLiteral("WenQuanYi Micro Hei");
    // Each design name falls back to the families in its list, tried in order, so the second face
    // covers a missing first one.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {ming, hei});
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), {kai, ming});
    QFont::insertSubstitutions(QStringLiteral("楷体"), {kai, ming});
    QFont::insertSubstitutions(QStringLiteral("仿宋_GB2312"), {kai, ming});
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), {hei, ming});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {hei, ming});

    // Outlines are drawn unhinted. At the sizes used here Chinese glyphs look the
    // same either way, while auto-hinting every glyph before it can be measured
    // was the largest single cost of showing the first window.
    QFont font = QGuiApplication::font();
    // The default family is itself a substituted design name, so every widget without its own font
    // resolves through the table above.
    font.setFamily(QStringLiteral("宋体"));
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

void setColors(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette pal = widget->palette();
    // Without a background colour the widget keeps its parent's.
    if (background.isValid())
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, background);
    // Text colours are always set, even when the background is left to the parent.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, text);
    widget->setPalette(pal);
    // Autofill only with a valid background; otherwise the widget stays transparent over its
    // parent.
    widget->setAutoFillBackground(background.isValid());
}

QWidget* colouredPanel(QWidget* parent, const char* name, const QColor& color) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    setColors(w, color, Qt::black);
    return w;
}

QFont mainWindowFont() {
    return pixelFont(QStringLiteral("楷体_GB2312"), 20);
}

QFont pixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont pointFont(const QString& family, int points, bool bold) {
    QFont font(family);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

bool stretchesBackgrounds() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the answer is false. Both sides must reach the bound: 1920 × 1000
    // does not stretch.
    return screen && screen->size().width() >= 1600 && screen->size().height() >= 1080;
}

QFont pinyinFont(int pixels, bool bold) {
    return pixelFont(QStringLiteral("楷体_GB2312"), pixels, bold);
}

} // namespace linvora::ui
