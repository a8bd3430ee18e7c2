// Colours and fonts as the window designs give them.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace linvora::ui {

// A colour stored as 0x00BBGGRR (blue in the high byte).
inline QColor bgr(unsigned value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Background and text colours of a widget, through its palette (style sheets are
// slow to apply and to paint). An invalid background leaves the background alone.
void setColors(QWidget* widget, const QColor& background, const QColor& text);

// A plain panel filled with one colour.
QWidget* colouredPanel(QWidget* parent, const char* name, const QColor& color);

// Maps the Windows font names of the designs to the Chinese fonts installed here
// and sets how the program's text is drawn (the movies' text included).
void setUpFonts();

// The main window's font, which its toolbar, menus and status bar share.
QFont mainWindowFont();

// A font of the given family and size in pixels.
QFont pixelFont(const QString& family, int pixels, bool bold = false);

// A font of the given family and size in points.
QFont pointFont(const QString& family, int points, bool bold = false);

// Backgrounds drawn for a large screen are stretched only on screens at least
// 1600 × 1080; on smaller ones they show as drawn, from the top left.
bool stretchesBackgrounds();

// Pinyin in pixels: the 楷体 face, which has every tone-marked vowel (the sans-serif
// face lacks ǎ, ǒ, ǔ and ǚ).
QFont pinyinFont(int pixels, bool bold = false);

} // namespace linvora::ui
