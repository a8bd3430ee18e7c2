// Modal message boxes with fixed titles and Chinese buttons. In the texts "\r" is
// a line break. Tests install a responder that answers instead of a real box.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace linvora::ui {

// QuestionInformation: an information box (one button) with the question icon.
enum class BoxKind { Information, Error, OkCancel, YesNo, YesNoCancel, QuestionInformation };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct BoxRequest {
    BoxKind kind;
    QString title;
    QString text;
};

using BoxResponder = std::function<BoxAnswer(const BoxRequest&)>;

// While a responder is set, no box is shown: the responder answers.
void setBoxResponder(BoxResponder responder);

void information(QWidget* parent, const QString& title, const QString& text);
// A message that only asks the pupil to try again: the question icon, one button.
void questionInformation(QWidget* parent, const QString& title, const QString& text);
void error(QWidget* parent, const QString& title, const QString& text);
// True when the user chose OK (or Yes).
bool askOkCancel(QWidget* parent, const QString& title, const QString& text);
bool askYesNo(QWidget* parent, const QString& title, const QString& text);
// 是, 否 or 取消 (also the answer when the box is closed).
BoxAnswer askYesNoCancel(QWidget* parent, const QString& title, const QString& text);

} // namespace linvora::ui
