/*
 * Shows modal message boxes through one function, show. It either hands the request to a test
 * responder or builds a QMessageBox with Chinese buttons and maps the clicked button to a
 * BoxAnswer. The public calls only pick a BoxKind and fold the answer into a bool or a BoxAnswer.
 * The responder is a function-local static, so setBoxResponder may be called before any box, and
 * an empty responder brings real boxes back.
 */
#include "common/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace linvora::ui {

namespace {

BoxResponder& responder() {
    static BoxResponder r;
    return r;
}

BoxAnswer show(QWidget* parent, const BoxRequest& request) {
    if (responder())
        return responder()(request);
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    // The Ming face sets wrapped lines almost touching; a little more leading keeps
    // a long message readable.
    box.setTextFormat(Qt::RichText);
    // Text is escaped before line breaks become <br>, so markup in a message shows literally. \r
    // is first turned into \n, so a \r\n pair gives two breaks.
    box.setText(
        QStringLiteral("<p style=\"line-height:130%\">") +
        request.text.toHtmlEscaped().replace(u'\r', u'\n').replace(u'\n', QStringLiteral("<br>")) +
        QStringLiteral("</p>"));
    switch (request.kind) {
    case BoxKind::Information:
        box.setIcon(QMessageBox::Information);
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        break;
    case BoxKind::QuestionInformation:
        box.setIcon(QMessageBox::Question);
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        break;
    case BoxKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        break;
    case BoxKind::OkCancel:
    case BoxKind::YesNo: {
        const bool ok = request.kind == BoxKind::OkCancel;
        box.setIcon(QMessageBox::Question);
        QPushButton* yes = box.addButton(ok ? QStringLiteral("确定") : QStringLiteral("是"),
                                         QMessageBox::AcceptRole);
        QPushButton* no = box.addButton(ok ? QStringLiteral("取消") : QStringLiteral("否"),
                                        QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        // Escape or closing the window reports the escape button, so anything but the first button
        // gives the negative answer.
        if (box.clickedButton() == yes)
            return ok ? BoxAnswer::Ok : BoxAnswer::Yes;
        return ok ? BoxAnswer::Cancel : BoxAnswer::No;
    }
    case BoxKind::YesNoCancel: {
        box.setIcon(QMessageBox::Question);
        QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == yes)
            return BoxAnswer::Yes;
        // Escape or closing the window reports the cancel button, which falls through to Cancel
        // here.
        return box.clickedButton() == no ? BoxAnswer::No : BoxAnswer::Cancel;
    }
    }
    // Reached by the three one-button kinds; their answer is always Ok.
    box.exec();
    return BoxAnswer::Ok;
}

} // namespace

void setBoxResponder(BoxResponder r) {
    responder() = std::move(r);
}

void information(QWidget* parent, const QString& title, const QString& text) {
    show(parent, {BoxKind::Information, title, text});
}

void questionInformation(QWidget* parent, const QString& title, const QString& text) {
    show(parent, {BoxKind::QuestionInformation, title, text});
}

void error(QWidget* parent, const QString& title, const QString& text) {
    show(parent, {BoxKind::Error, title, text});
}

bool askOkCancel(QWidget* parent, const QString& title, const QString& text) {
    const BoxAnswer a = show(parent, {BoxKind::OkCancel, title, text});
    // Ok and Yes both count as acceptance, so a test responder may answer either.
    return a == BoxAnswer::Ok || a == BoxAnswer::Yes;
}

bool askYesNo(QWidget* parent, const QString& title, const QString& text) {
    const BoxAnswer a = show(parent, {BoxKind::YesNo, title, text});
    return a == BoxAnswer::Ok || a == BoxAnswer::Yes;
}

BoxAnswer askYesNoCancel(QWidget* parent, const QString& title, const QString& text) {
    const BoxAnswer a = show(parent, {BoxKind::YesNoCancel, title, text});
    // A responder's Ok is read as Yes; the real box never returns Ok for this kind.
    return a == BoxAnswer::Ok ? BoxAnswer::Yes : a;
}

} // namespace linvora::ui
