// Passages to read: the reading passage (type 10) and the passages with underlined
// phrases (14) or with their gaps filled in (15). None of them takes an answer.
#include "common/look.h"
#include "testpapers/builders.h"
#include "testpapers/entry_parts.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace linvora::paper_detail {

namespace {

// A passage taller than this scrolls inside its box rather than stretching the
// paper without end.
constexpr int kMarkedPassageCap = 3000;

// Stored passages break their lines with CR LF, LF or a lone CR; each is one break.
QString withLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A read-only box on the paper's colour, without border or scroll bars, wrapping
// at `width`. Text positions in its document are those of `text` with one
// character per line break.
QTextEdit* passageBox(BuildContext& context, const QString& text, int width) {
    auto* box = new QTextEdit(context.paper);
    box->setObjectName(QStringLiteral("txt_passage%1").arg(context.entryNo));
    box->setAccessibleName(QStringLiteral("短文"));
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wrapped at the box's width now, not at whatever its viewport measures before
    // the paper is first shown, so the text can be measured right away.
    box->setLineWrapMode(QTextEdit::FixedPixelWidth);
    box->setLineWrapColumnOrWidth(width);
    box->setFont(context.style->questionFont());
    ui::setColors(box, context.style->paper, Qt::black);
    box->setPlainText(text);
    return box;
}

// Height of the whole laid-out text: one layout of the document at its width.
int documentHeight(const QTextEdit* box) {
    return int(std::ceil(box->document()->documentLayout()->documentSize().height()));
}

// Whether the laid-out text takes more than one line.
bool severalLines(const QTextDocument* document) {
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        lines += block.layout() ? block.layout()->lineCount() : 1;
        if (lines > 1)
            return true;
    }
    return false;
}

// Underlines the first occurrence of each phrase.
void underlinePhrases(QTextEdit* box, const QString& text, const QStringList& phrases) {
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QTextCursor cursor(box->document());
    for (const QString& stored : phrases) {
        const QString phrase = withLineBreaks(stored);
        if (phrase.isEmpty())
            continue;
        const qsizetype at = text.indexOf(phrase);
        if (at < 0)
            continue;
        cursor.setPosition(int(at));
        cursor.setPosition(int(at + phrase.size()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(underline);
    }
}

// Replaces each marker, in order, by its text with two spaces either side, navy
// and underlined. A filled-in text is never searched for markers again.
void fillMarkers(QTextEdit* box, const QList<int>& markers, int markerLength,
                 const QStringList& texts) {
    QTextCursor cursor(box->document());
    int shift = 0;
    for (int k = 0; k < markers.size(); ++k) {
        const int at = markers[k] + shift;
        cursor.setPosition(at);
        cursor.setPosition(at + markerLength, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        format.setForeground(kNavy);
        format.setFontUnderline(true);
        const QString filled =
            QStringLiteral("  ") + withLineBreaks(texts[k]) + QStringLiteral("  ");
        cursor.insertText(filled, format);
        shift += int(filled.size()) - markerLength;
    }
}

} // namespace

// A centred title and the passage in a box as tall as its whole text.
int buildReadingPassage(BuildContext& context, const TestEntry& entry, int top) {
    const Title title = buildTitle(context, entry, top);
    if (entry.body().size() <= 2 && !entry.hasPicture)
        return title.bottom + 20;

    const int indent = indentFor(context.style->passageTitleFont());
    QLabel* picture = buildPicture(context, entry);
    const BodyPlace place = placeBody(context, entry, picture, title.bodyTop, indent);
    QTextEdit* box = passageBox(context, withLineBreaks(entry.body()), place.width);
    box->setGeometry(place.left, place.top, place.width, std::max(1, documentHeight(box)));
    box->show();

    const int boxBottom = bottomOf(box);
    if (picture) {
        if (place.pictureBelow)
            placePictureBelow(context, entry, picture, boxBottom, indent);
        return std::max(boxBottom, bottomOf(picture)) + 20;
    }
    // A one-line passage keeps a gap below it; a longer one runs on into the next.
    return severalLines(box->document()) ? boxBottom : boxBottom + 20;
}

// The passage with its phrases underlined (14) or its gaps filled in (15).
int buildMarkedPassage(BuildContext& context, const TestEntry& entry, int top) {
    const QString text = withLineBreaks(entry.body());
    const bool filled = entry.type == QuestionType::FilledPassage;
    const QString marker = markerFor(QuestionType::FilledPassage);
    const QList<int> markers = filled ? findMarkers(text, marker) : QList<int>();
    if (filled && markers.size() != entry.answers.size()) {
        showMismatch(context);
        return top;
    }

    const Title title = buildTitle(context, entry, top);
    const QFont font = context.style->questionFont();
    const int indent = indentFor(font);
    const int width = std::max(40, context.width - 2 * indent);
    QTextEdit* box = passageBox(context, text, width);
    if (filled)
        fillMarkers(box, markers, int(marker.size()), entry.answers);
    else
        underlinePhrases(box, text, entry.answers);

    int height = font.pixelSize() + documentHeight(box);
    if (height > kMarkedPassageCap) {
        height = kMarkedPassageCap;
        // The scroll bar takes its width from the text.
        box->setLineWrapMode(QTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    box->setGeometry(indent, title.bodyTop, width, height);
    box->show();
    return bottomOf(box) + 40;
}

} // namespace linvora::paper_detail
