/*
 * Parses the decoded lines of timing files into regions of a page picture and turns those regions
 * into what the reader draws and does. parseRegionLine reads the header "｛page,x,y,w,h,type｝" and
 * the body fields its type uses, all found by first-occurrence searches through textBetween and
 * textAfter. pageRegions gathers one page's regions from the previous and the current lesson under
 * one shared cap and numbering. Bracketed time pairs go through parseTimePair and parseTime,
 * regionRect places a region on the zoomed picture, and regionBehaviour maps type and region set
 * to a click, a hover style and their texts.
 */
#include "reader/region_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linvora {

// Both searches start at index 0, so a `b` lying before the first `a` gives empty rather than a
// later match: "｛p1,10,20,30,40,1｝好" with "," and "｝" gives "10,20,30,40,1".
QString textBetween(QStringView line, QStringView a, QStringView b) {
    const qsizetype start = line.indexOf(a);
    const qsizetype end = line.indexOf(b);
    if (start < 0 || end < 0 || end < start + a.size())
        return {};
    return line.sliced(start + a.size(), end - start - a.size()).toString();
}

// Later copies of `a` stay in the result, untrimmed.
QString textAfter(QStringView line, QStringView a) {
    const qsizetype start = line.indexOf(a);
    if (start < 0)
        return {};
    return line.sliced(start + a.size()).toString();
}

namespace {

// True only for a non-empty run of ASCII 0–9, so signs, blanks and an empty view all fail; callers
// rely on the empty case being false.
bool allDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A decimal integer with an optional minus sign; nine digits keep it inside int.
std::optional<int> decimalInteger(QStringView text) {
    // Only one leading minus is stripped, so "-" alone and "--5" fail the digit check below.
    const QStringView digits = text.startsWith(u'-') ? text.sliced(1) : text;
    if (!allDigits(digits) || digits.size() > 9)
        return std::nullopt;
    return text.toInt();
}

} // namespace

std::optional<Region> parseRegionLine(const QString& decodedLine) {
    // Blanks around the header fields carry nothing.
    const QStringList fields = textBetween(decodedLine, u",", u"｝").remove(u' ').split(u',');
    // The fields start after the first comma, which also ends the page label, and end at the first
    // "｝": "｛p1, 5, 6, 70, 20, 1｝" gives "5","6","70","20","1"; a sixth field or an empty type
    // rejects the line.
    if (fields.size() != 5 || fields[4].isEmpty())
        return std::nullopt;
    const auto x = decimalInteger(fields[0]);
    const auto y = decimalInteger(fields[1]);
    const auto width = decimalInteger(fields[2]);
    const auto height = decimalInteger(fields[3]);
    if (!x || !y || !width || !height)
        return std::nullopt;

    Region region;
    region.page = textBetween(decodedLine, u"｛", u",");
    region.x = *x;
    region.y = *y;
    region.width = *width;
    region.height = *height;
    region.type = fields[4];
    // Each branch fills only the fields its type uses; a type outside these five still parses,
    // with them all empty.
    if (region.type == region_type::kPageLink) {
        // In a body "<12>lesson3＠" the target is "12" and the lesson file "lesson3".
        region.target = textBetween(decodedLine, u"<", u">");
        region.lessonFile = textBetween(decodedLine, u">", u"＠");
    } else if (region.type == region_type::kWord) {
        region.word = textAfter(decodedLine, u"｝").trimmed();
    } else if (region.type == region_type::kTimedSegment) {
        // The brackets themselves are dropped; regionBehaviour puts them back for the click datum.
        region.bracketText = textBetween(decodedLine, u"[", u"]");
        region.caption = textAfter(decodedLine, u"＠");
    } else if (region.type == region_type::kSentence) {
        region.bracketText = textBetween(decodedLine, u"[", u"]");
        // The word comes after the brackets: "[]苹果＠apple" names 苹果, and "[]＠apple"
        // names no word at all.
        QString word = textBetween(decodedLine, u"｝", u"＠").trimmed();
        // "[0:01,0:02]苹果" becomes "苹果"; without a ']' the text stays as it is.
        if (const qsizetype close = word.indexOf(u']'); word.startsWith(u'[') && close >= 0)
            word = word.sliced(close + 1).trimmed();
        region.word = word;
        region.translation = textAfter(decodedLine, u"＠");
    } else if (region.type == region_type::kCommentary) {
        region.commentary = textAfter(decodedLine, u"＠");
    }
    return region;
}

// Length alone decides, without parsing: "1,2" (3 characters) names a word, "0:01,0:03" (9) is
// timed.
bool isTimedSentence(const Region& region) {
    return region.bracketText.size() >= 6;
}

std::optional<double> parseTime(QStringView text) {
    text = text.trimmed();
    // An end written "0", without minutes, is the usual way to play to the end.
    const qsizetype colon = text.indexOf(u':');
    // "7.5" gives 7.5 seconds; "1:05.5" gives 1 × 60 + 5.5 = 65.5.
    const QStringView minutes = colon < 0 ? QStringView(u"0") : text.first(colon);
    const QStringView seconds = colon < 0 ? text : text.sliced(colon + 1);
    // Minutes need 1 to 9 digits, so ":5" fails here and toInt below fits in int.
    if (!allDigits(minutes) || minutes.size() > 9)
        return std::nullopt;
    // Seconds: digits with at most one "." between or around them, nothing else.
    const qsizetype point = seconds.indexOf(u'.');
    // A second "." lands in the fraction and fails its digit check, so "1.2.3" is rejected.
    const QStringView whole = point < 0 ? seconds : seconds.first(point);
    const QStringView fraction = point < 0 ? QStringView() : seconds.sliced(point + 1);
    const auto digitsOrEmpty = [](QStringView part) { return part.isEmpty() || allDigits(part); };
    // Rejects empty seconds, as in "" or "1:", and a lone ".".
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Seconds have no upper bound: "0:75" is 75 seconds.
    if (!digitsOrEmpty(whole) || !digitsOrEmpty(fraction) || whole.size() > 15)
        return std::nullopt;
    bool ok = false;
    const double value = seconds.toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The int minutes are multiplied by 60.0, so the product is a double and cannot overflow.
    return minutes.toInt() * 60.0 + value;
}

std::optional<TimePair> parseTimePair(QStringView bracketText) {
    // Splits at the first comma; a second one stays in the end text and fails parseTime.
    // "0:01,0:03.5" gives {1, 3.5}.
    const qsizetype comma = bracketText.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const auto start = parseTime(bracketText.first(comma));
    const auto end = parseTime(bracketText.sliced(comma + 1));
    if (!start || !end)
        return std::nullopt;
    return TimePair{*start, *end};
}

bool plays(const TimePair& pair) {
    // A positive start needs a later end, or an end of 0 to play to the end of the recording.
    if (pair.start > 0)
        return pair.end > pair.start || pair.end == 0;
    // A start of 0 needs a positive end, so 0,0 plays nothing; a negative start never plays.
    return pair.start == 0 && pair.end > 0;
}

PageRegions pageRegions(const QString& page, const QStringList& lessonLines,
                        const QString& previousLessonFile, const QStringList& previousLines) {
    PageRegions result;
    // The cap counts both sets together; unparsed lines take no number, so numbers run 1, 2, 3
    // without gaps.
    const auto add = [&](const QString& line, RegionSet set) {
        if (result.regions.size() >= kMaxPageRegions)
            return;
        if (auto region = parseRegionLine(line))
            result.regions.append({int(result.regions.size()) + 1, set, std::move(*region)});
    };
    // Previous lines come first, taking the lowest numbers and their share of the cap; they match
    // the page text anywhere in the line.
    if (previousLessonFile.size() >= 2) {
        for (const QString& line : previousLines)
            if (line.contains(page))
                add(line, RegionSet::Previous);
    }
    // The previous lesson stays only when the page shows something of it.
    if (!result.regions.isEmpty())
        result.previousLessonFile = previousLessonFile;
    // Current lines must hold "｛" directly followed by the page label.
    const QString header = QChar(u'｛') + page;
    for (const QString& line : lessonLines)
        if (line.contains(header))
            add(line, RegionSet::Current);
    return result;
}

QRect regionRect(const Region& region, int zoomPercent, QPoint pictureTopLeft) {
    // 64-bit products, then held where QRect's own arithmetic cannot overflow.
    const auto scaled = [zoomPercent](int value, int offset) {
        // INT_MAX / 4 (536870911) keeps left + width and top + height inside int when QRect
        // derives its edges.
        const qint64 limit = std::numeric_limits<int>::max() / 4;
        // Division truncates toward zero: x 33 at 150 % gives 4950 / 100 = 49, plus the picture's
        // left.
        return int(std::clamp(qint64(value) * zoomPercent / 100 + offset, -limit, limit));
    };
    return QRect(scaled(region.x, pictureTopLeft.x()), scaled(region.y, pictureTopLeft.y()),
                 scaled(region.width, 0), scaled(region.height, 0));
}

QString recordingLessonFile(const QString& lessonFile, const QString& previousLessonFile,
                            int regionLeft, int pictureLeft, int pictureWidth) {
    if (previousLessonFile.isEmpty())
        return lessonFile;
    // 64-bit so doubling cannot overflow. Picture at left 10, 800 wide: a region at 400 gives 780
    // < 800, the previous lesson; at 410 it gives 800, the current one.
    const bool leftHalf = 2 * (qint64(regionLeft) - pictureLeft) < pictureWidth;
    return leftHalf ? previousLessonFile : lessonFile;
}

RegionBehaviour regionBehaviour(const Region& region, RegionSet set) {
    const bool current = set == RegionSet::Current;
    RegionBehaviour b;
    if (region.type == region_type::kPageLink) {
        b.click = ClickAction::GoToPage;
        // A link from the previous lesson also shows its lesson file name as a caption.
        b.hover = current ? HoverStyle::Frame : HoverStyle::FrameAndCaption;
        b.text = region.lessonFile;
        b.datum = region.target;
    } else if (region.type == region_type::kWord) {
        b.click = ClickAction::PlayWord;
        b.hover = HoverStyle::Frame;
        b.datum = region.word;
    } else if (region.type == region_type::kTimedSegment) {
        b.click = ClickAction::PlayTimePair;
        b.hover = HoverStyle::FrameAndCaption;
        b.text = region.caption;
        b.datum = u'[' + region.bracketText + u']';
    } else if (region.type == region_type::kSentence) {
        // Only current sentences click: timed ones play their pair, untimed ones with a word play
        // it, others do nothing; both sets show the translation.
        const bool timed = isTimedSentence(region);
        if (current && timed)
            b.click = ClickAction::PlayTimePair;
        else if (current && !region.word.isEmpty())
            b.click = ClickAction::PlayWord;
        b.hover = HoverStyle::Translation;
        b.text = region.translation;
        b.datum = timed ? u'[' + region.bracketText + u']' : region.word;
    } else if (region.type == region_type::kCommentary) {
        b.click = ClickAction::OpenCommentary;
        // Commentaries open from both sets; only current ones hover with the hint.
        b.hover = current ? HoverStyle::CommentaryHint : HoverStyle::Frame;
        b.datum = region.commentary;
    }
    return b;
}

bool showsShortCaption(const QString& text) {
    // "ab" shows, while "a" and "Au" do not.
    return text.size() >= 2 && !text.contains(u'U', Qt::CaseInsensitive);
}

QString withLineBreaks(QString text) {
    // Only "#13 " with its trailing space becomes a break; a bare "#13" at the end stays.
    return text.replace(QStringLiteral("#13 "), QStringLiteral("\n"));
}

} // namespace linvora
