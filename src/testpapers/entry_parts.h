// Pieces every question builder shares: the fonts and colours of the paper, the
// question title, the listening button, the question picture and where the
// picture puts the body of the question, and how answer controls are tagged.
#pragma once

#include "testpapers/paper_view.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QPushButton;

namespace linvora::paper_detail {

extern const QColor kNavy;   // titles and blanks
extern const QColor kGreen;  // options, lists, answer boxes, headings
extern const QColor kMaroon; // passage titles and strike-out words

// The indent of a question body: 20 + twice the height of the title font.
int indentFor(const QFont& titleFont);

// A plain-text label that wraps at `width` and is as tall as its text.
QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                     const QColor& color, int left, int top, int width);
// A plain-text label on one line, as wide as its text.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const QColor& color, int left, int top);

// The question title "lbl_pnl" + n. `label` is null when `bt` has fewer than two
// characters; the title's `bottom` is then `top` for the types that keep their
// place and `top` − 40 for those that pull the next element up (4, 5, 6, 7, 9, 10,
// 13). `bodyTop` is where the body starts: bottom + 20, or `top` unchanged.
struct Title {
    QLabel* label = nullptr;
    int top = 0;
    int bottom = 0;
    int bodyTop = 0;
    int height() const { return bottom - top; }
};
Title buildTitle(BuildContext& context, const TestEntry& entry, int top);

// The listening button of types 1, 2, 3, 11 and 12 when the question has a clip
// (`questionClip`); returns the running top after it. Without a clip nothing is
// built and `y` comes back unchanged.
int buildListenButton(BuildContext& context, const TestEntry& entry, const Title& title, int y);

// A flat button that plays `clip` on the window's stream when clicked.
QPushButton* playButton(BuildContext& context, const QString& clip, const QString& caption,
                        const QRect& geometry, bool option);

// The question picture, auto-sized; a picture that cannot be loaded is an empty
// image of no size. Null when the entry shows no picture.
QLabel* buildPicture(BuildContext& context, const TestEntry& entry);

// Where the body goes given the picture and its placement word, for types that
// show pictures; the picture is moved to its place, except a picture placed
// "bottom", which placePictureBelow puts under the finished body.
struct BodyPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int minHeight = 0; // types 4, 7 and 9 beside a picture on the left: its height
    bool pictureBelow = false;
};
// `top` is T, the top of the body; `indent` the title indent.
BodyPlace placeBody(const BuildContext& context, const TestEntry& entry, QLabel* picture, int top,
                    int indent);
void placePictureBelow(const BuildContext& context, const TestEntry& entry, QLabel* picture,
                       int bodyBottom, int indent);
// Whether a type honours a placement word; an unhonoured word places the picture
// above the body at the indent, as "top" does for the other types.
bool honoursPlacement(QuestionType type, PicturePlacement placement);

// Tags an answer control: expected answer, initial verdict and the entry's points.
void tagAnswer(QWidget* control, const QString& hint, int verdict, const TestEntry& entry);

// Bottom edge (exclusive) of a widget, or `fallback` when there is none.
int bottomOf(const QWidget* widget, int fallback = 0);

} // namespace linvora::paper_detail
