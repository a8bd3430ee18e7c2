/*
 * Turns a volume's page range into page-list labels and maps a chosen label to lesson files
 * through the contents file. readLessonLines supplies the decoded lines that lessonOfPage walks.
 * lessonOfPage compares the first numbers of labels, so every label it passes on the way to a
 * match must start with a whole number.
 */
#include "reader/lesson_pages.h"

#include "data/regular_file.h"
#include "data/text_codec.h"
#include "reader/region_lines.h"

namespace linvora {

QStringList pageLabels(int firstPage, int lastPage) {
    QStringList labels{kContentsPage};
    // 64-bit steps: a range ending near the largest int must not wrap around.
    qint64 page = firstPage;
    // Example: pages 3 to 7 give "目录", "3-4", "5-6", then page reaches 7 and "7" is added; pages 3
    // to 8 end at 9 and add nothing. The size test comes before each append, so at most
    // kMaxPageLabels spreads follow "目录".
    for (; page < lastPage && labels.size() <= kMaxPageLabels; page += 2)
        labels << QStringLiteral("%1-%2").arg(page).arg(page + 1);
    if (page == lastPage && labels.size() <= kMaxPageLabels)
        labels << QString::number(lastPage);
    return labels;
}

std::optional<QStringList> readLessonLines(const QString& path) {
    const auto bytes = readRegularFile(path, kMaxLessonFileBytes);
    if (!bytes)
        return std::nullopt;
    // split always returns at least one item, so last() below is defined even for an empty file,
    // which ends up as an empty list.
    QStringList lines = QString::fromUtf8(*bytes).split(u'\n');
    // A final line break ends the last line; it does not start another one.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = DecodeValue(line);
    }
    return lines;
}

namespace {

// The number before the first "-" of a page label, when it is a whole number.
std::optional<int> firstNumber(const QString& label) {
    const qsizetype hyphen = label.indexOf(u'-');
    const QStringView number = hyphen < 0 ? QStringView(label) : QStringView(label).first(hyphen);
    // At most nine digits, so toInt cannot overflow: "12-13" gives 12, while "目录" or "" give
    // nothing.
    if (number.isEmpty() || number.size() > 9)
        return std::nullopt;
    for (QChar c : number)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return number.toInt();
}

QString entryLabel(const QString& line) {
    return textBetween(line, u"<", u">");
}

QString entryLesson(const QString& line) {
    return textBetween(line, u">", u"＠");
}

} // namespace

LessonOfPage lessonOfPage(const QStringList& contentsLines, const QString& page) {
    LessonOfPage result;
    if (page == kContentsPage) {
        result.lessonFile = kContentsPage;
        return result;
    }
    const qsizetype n = contentsLines.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QString& line = contentsLines[k];
        // An exact label match wins and also reports the line before it as the previous lesson.
        if (entryLabel(line) == page) {
            result.lessonFile = entryLesson(line);
            if (k > 0)
                result.previousLessonFile = entryLesson(contentsLines[k - 1]);
            return result;
        }
        if (k + 1 < n) {
            const QString label = entryLabel(line);
            const QString nextLabel = entryLabel(contentsLines[k + 1]);
            const auto s = firstNumber(page);
            const auto a = firstNumber(label);
            const auto b = firstNumber(nextLabel);
            // The number test runs on each line passed before a match, so a non-numeric label
            // anywhere earlier in the file fails the lookup and leaves lessonFile empty.
            if (!s || !a || !b) {
                result.badLabel = !s ? page : !a ? label : nextLabel;
                return result;
            }
            // Example with entries "3-4" and "9-10": page "5-6" has 3 < 5 < 9, so it belongs to
            // the first entry's lesson, with no previous lesson set.
            if (*a < *s && *s < *b) {
                result.lessonFile = entryLesson(line);
                return result;
            }
        }
    }
    // A page past every entry belongs to the last lesson; an empty contents file gives an empty
    // result.
    if (n > 0)
        result.lessonFile = entryLesson(contentsLines.last());
    return result;
}

} // namespace linvora
