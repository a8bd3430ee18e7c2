#include "lesson_book.h"

#include "builder.h"

#include "data/text_codec.h"
#include "reader/lesson_pages.h"
#include "reader/region_lines.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace linvora::datagen {

namespace {

// Punctuation that closes a phrase and so never starts a row of text.
const QString kNoRowStart = QStringLiteral("。，、；：？！）》」』”’…");

// Page geometry, in pixels of one page (half a spread).
constexpr int kMargin = 64;
constexpr int kTextWidth = kPageWidth - 2 * kMargin;
constexpr int kTop = 70;
constexpr int kTextBottom = 950; // links and the page number sit below
constexpr int kLinkTop = 985;
constexpr int kLinkTopOfPage = 18;
constexpr int kNumberTop = 1040;
constexpr int kBoxPadX = 14;
constexpr int kBoxPadY = 6;

// A page label ("4-5") inside a text would put the line on that page too: the
// reader gathers the lesson before's lines by the label alone.
QString withoutLabels(QString text) {
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] == u'-' && text[i - 1].isDigit())
            text[i] = u'－';
    return text;
}

// Region lines find their delimiters by first occurrence, so texts that go before
// a body's "＠" may not hold them; full-width forms read the same on the page.
QString beforeAt(QString text) {
    return withoutLabels(text)
        .replace(u'[', u'［')
        .replace(u']', u'］')
        .replace(u'<', u'＜')
        .replace(u'>', u'＞')
        .replace(u'＠', u'@')
        .replace(u'｛', u'{')
        .replace(u'｝', u'}');
}

// Texts after "＠" only must not start a header of their own.
QString afterAt(QString text) {
    return withoutLabels(text)
        .replace(u'｛', u'{')
        .replace(u'｝', u'}')
        .replace(u'\n', QStringLiteral("#13 "));
}

BookRegion regionOf(const QString& type, const QString& text, const QString& note,
                    int sentence = -1, const QString& word = {}) {
    BookRegion region;
    region.type = type;
    region.text = text;
    region.note = note;
    region.sentence = sentence;
    region.word = word;
    return region;
}

// One page being filled: items and regions in page coordinates.
struct PageDraft {
    std::vector<DrawnText> items;
    std::vector<BookRegion> regions;
};

struct LessonDraft {
    std::vector<PageDraft> pages;
};

class LessonWriter {
public:
    LessonWriter(const TextMeasure& measure, LessonDraft& draft) : m(measure), d(draft) {}

    void newPage() {
        d.pages.emplace_back();
        y = kTop;
    }
    PageDraft& page() { return d.pages.back(); }
    // Starts a new page unless `height` more pixels still fit.
    void need(int height) {
        if (y + height > kTextBottom)
            newPage();
    }

    DrawnText& put(Ink ink, const QString& text, int x, int top) {
        page().items.push_back({ink, text, QRect(x, top, m.width(ink, text), m.height(ink))});
        return page().items.back();
    }
    // A text in a box (words, badges): the rectangle includes the padding.
    DrawnText& boxed(Ink ink, const QString& text, int x, int top) {
        page().items.push_back(
            {ink, text,
             QRect(x, top, m.width(ink, text) + 2 * kBoxPadX, m.height(ink) + 2 * kBoxPadY)});
        return page().items.back();
    }
    void region(const QRect& rect, BookRegion data) {
        data.rect = rect;
        page().regions.push_back(std::move(data));
    }

    // Breaks a text into rows no wider than `width`.
    QStringList rows(Ink ink, const QString& text, int width) const {
        QStringList out;
        QString row;
        // Closing punctuation never starts a row: the character before it moves down
        // with it, as typesetters do.
        for (QChar c : text) {
            if (!row.isEmpty() && m.width(ink, row + c) > width) {
                QString carry;
                while (kNoRowStart.contains(QString(carry.isEmpty() ? c : carry.front())) &&
                       row.size() > 1) {
                    carry.prepend(row.back());
                    row.chop(1);
                }
                out << row;
                row = carry;
            }
            row += c;
        }
        if (!row.isEmpty())
            out << row;
        return out;
    }

    const TextMeasure& m;
    LessonDraft& d;
    int y = kTop;
};

int centred(const TextMeasure& m, Ink ink, const QString& text) {
    return (kPageWidth - m.width(ink, text)) / 2;
}

void unitPage(LessonWriter& w, const UnitSource& unit) {
    const TextMeasure& m = w.m;
    w.newPage();
    w.y = 160;
    const DrawnText& title =
        w.put(Ink::UnitTitle, unit.caption, centred(m, Ink::UnitTitle, unit.caption), w.y);
    if (!unit.summary.isEmpty())
        w.region(title.rect, regionOf(region_type::kCommentary, QStringLiteral("单元导读"),
                                      afterAt(unit.summary.join(QStringLiteral("#13 ")))));
    w.y += m.height(Ink::UnitTitle) + 70;
    // The page holds what fits; the title's commentary holds the whole summary.
    const int line = m.height(Ink::Summary) * 3 / 2;
    const auto fits = [&] { return w.y + m.height(Ink::Summary) <= kTextBottom; };
    for (const QString& text : unit.summary)
        for (const QString& row : w.rows(Ink::Summary, text, kTextWidth)) {
            if (!fits())
                return;
            w.put(Ink::Summary, row, kMargin, w.y);
            w.y += line;
        }
    w.y += line / 2;
    for (const LessonSource& lesson : unit.lessons) {
        if (!fits())
            return;
        w.put(Ink::Summary, lesson.caption, centred(m, Ink::Summary, lesson.caption), w.y);
        w.y += line;
    }
}

// One row of lesson text: its characters and the cell each takes, wide enough for
// the pinyin above a new character.
struct TextRow {
    QString text;
    QList<int> cells;
    int width = 0;
};

std::vector<TextRow> textRows(const TextMeasure& m, const QString& sentence,
                              const QHash<QChar, QString>& pinyin) {
    std::vector<TextRow> rows(1);
    for (QChar c : sentence) {
        int cell = m.width(Ink::Text, QString(c));
        const auto it = pinyin.constFind(c);
        if (it != pinyin.constEnd())
            cell = std::max(cell, m.width(Ink::Pinyin, *it) + 8);
        if (!rows.back().text.isEmpty() && rows.back().width + cell > kTextWidth) {
            TextRow next;
            // Closing punctuation takes the character before it to the new row, and so
            // does a run of it ("。”").
            QString moving(c);
            while (kNoRowStart.contains(moving.front()) && rows.back().text.size() > 1) {
                moving.prepend(rows.back().text.back());
                next.text.prepend(rows.back().text.back());
                next.cells.prepend(rows.back().cells.takeLast());
                next.width += next.cells.front();
                rows.back().text.chop(1);
                rows.back().width -= next.cells.front();
            }
            rows.push_back(std::move(next));
        }
        rows.back().text += c;
        rows.back().cells << cell;
        rows.back().width += cell;
    }
    return rows;
}

void textPages(LessonWriter& w, const LessonSource& lesson) {
    const TextMeasure& m = w.m;
    w.newPage();
    // The title, wrapped when long, with the commentary badge after its last row.
    const QString mark = QStringLiteral("解读");
    const int badgeWidth = m.width(Ink::Badge, mark) + 2 * kBoxPadX + 20;
    const QStringList titleRows = w.rows(Ink::Title, lesson.caption, kTextWidth - badgeWidth);
    for (qsizetype r = 0; r < titleRows.size(); ++r) {
        const bool last = r + 1 == titleRows.size();
        const int width = m.width(Ink::Title, titleRows[r]) + (last ? badgeWidth : 0);
        const DrawnText title = w.put(Ink::Title, titleRows[r], (kPageWidth - width) / 2, w.y);
        if (last && !lesson.keypoints.isEmpty()) {
            const int top = title.rect.center().y() - (m.height(Ink::Badge) + 2 * kBoxPadY) / 2;
            const DrawnText& badge = w.boxed(Ink::Badge, mark, title.rect.right() + 21, top);
            w.region(badge.rect, regionOf(region_type::kCommentary, mark,
                                          afterAt(lesson.keypoints.join(QStringLiteral("#13 ")))));
        }
        w.y += m.height(Ink::Title) + 6;
    }
    w.y += 34;

    QHash<QChar, QString> pinyin;
    for (const CharSource& c : lesson.chars)
        if (c.chinese.size() == 1)
            pinyin.insert(c.chinese[0], c.pinyin1);
    const int pinyinHeight = m.height(Ink::Pinyin);
    const int rowHeight = pinyinHeight + m.height(Ink::Text);
    for (size_t i = 0; i < lesson.text.size(); ++i) {
        const QString& sentence = lesson.text[i].text;
        const std::vector<TextRow> rows = textRows(m, sentence, pinyin);
        for (const TextRow& row : rows) {
            w.need(rowHeight);
            const int x = rows.size() == 1 ? (kPageWidth - row.width) / 2 : kMargin;
            int left = x;
            for (qsizetype k = 0; k < row.text.size(); ++k) {
                const auto it = pinyin.constFind(row.text[k]);
                if (it != pinyin.constEnd())
                    w.put(Ink::Pinyin, *it, left + (row.cells[k] - m.width(Ink::Pinyin, *it)) / 2,
                          w.y);
                left += row.cells[k];
            }
            DrawnText& text = w.put(Ink::Text, row.text, x, w.y + pinyinHeight);
            text.rect.setWidth(row.width);
            text.cells = row.cells;
            w.region(text.rect, regionOf(region_type::kTimedSegment, beforeAt(row.text),
                                         afterAt(sentence), int(i)));
            w.y += rowHeight + 14;
        }
        w.y += 10;
    }
}

// "说一说" under the lesson text: a sentence of the lesson and a word, each with
// its translation. It stays with the text, so the lesson's last page (its word
// page) never holds a sentence.
void talkBlock(LessonWriter& w, const LessonSource& lesson, const Gloss& gloss) {
    const TextMeasure& m = w.m;
    qsizetype sentence = -1;
    for (size_t i = 0; i < lesson.text.size(); ++i)
        if (lesson.text[i].text == gloss.sentence)
            sentence = qsizetype(i);
    if (sentence < 0 && gloss.word.isEmpty())
        return;
    const int boxHeight = m.height(Ink::Word) + 2 * kBoxPadY;
    // The heading keeps its first line with it.
    w.y += 26;
    w.need(m.height(Ink::Heading) + 24 + std::max(m.height(Ink::Sentence), boxHeight));
    w.put(Ink::Heading, QStringLiteral("说一说"), kMargin, w.y);
    w.y += m.height(Ink::Heading) + 24;
    if (sentence >= 0) {
        for (const QString& row : w.rows(Ink::Sentence, gloss.sentence, kTextWidth)) {
            w.need(m.height(Ink::Sentence));
            const DrawnText& text = w.put(Ink::Sentence, row, kMargin, w.y);
            w.region(text.rect, regionOf(region_type::kSentence, {}, afterAt(gloss.translation),
                                         int(sentence)));
            w.y += m.height(Ink::Sentence) + 16;
        }
        w.y += 24;
    }
    if (!gloss.word.isEmpty()) {
        w.need(boxHeight);
        const DrawnText& box = w.boxed(Ink::Word, gloss.word, kMargin, w.y);
        w.region(box.rect, regionOf(region_type::kSentence, {}, afterAt(gloss.wordTranslation), -1,
                                    beforeAt(gloss.word)));
        w.y += boxHeight + 24;
    }
}

// "读一读": the lesson's words on a page of their own, the last of the lesson.
void wordPage(LessonWriter& w, const LessonSource& lesson) {
    const QStringList words = soundWords(lesson);
    if (words.isEmpty())
        return;
    const TextMeasure& m = w.m;
    w.newPage();
    const int boxHeight = m.height(Ink::Word) + 2 * kBoxPadY;
    w.put(Ink::Heading, QStringLiteral("读一读"), kMargin, w.y);
    w.y += m.height(Ink::Heading) + 24;
    int x = kMargin;
    for (const QString& word : words) {
        const int width = m.width(Ink::Word, word) + 2 * kBoxPadX;
        if (x > kMargin && x + width > kMargin + kTextWidth) {
            x = kMargin;
            w.y += boxHeight + 24;
            w.need(boxHeight);
        }
        const DrawnText& box = w.boxed(Ink::Word, word, x, w.y);
        w.region(box.rect, regionOf(region_type::kWord, word, {}));
        x += width + 28;
    }
}

bool holdsSentence(const PageDraft& page) {
    return std::any_of(page.regions.begin(), page.regions.end(),
                       [](const BookRegion& r) { return r.type == region_type::kSentence; });
}

bool isRightPage(int firstPage, int page) {
    return (page - firstPage) % 2 == 1;
}

void hashText(QCryptographicHash& hash, const QString& text) {
    hash.addData(text.toUtf8());
    hash.addData(QByteArrayView("\x1f"));
}

} // namespace

QByteArray Picture::recipe() const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The painter's look; a change to it makes every picture again.
    hashText(hash, QStringLiteral("spread look 2"));
    hashText(hash, label);
    for (const DrawnText& item : items) {
        hashText(hash, QString::number(int(item.ink)));
        hashText(hash, item.text);
        for (int cell : item.cells)
            hashText(hash, QString::number(cell));
        hashText(hash, QStringLiteral("%1 %2 %3 %4")
                           .arg(item.rect.x())
                           .arg(item.rect.y())
                           .arg(item.rect.width())
                           .arg(item.rect.height()));
    }
    return hash.result().toHex();
}

QString lessonFileName(int position) {
    return QStringLiteral("第%1课").arg(position);
}

QString spreadLabel(int firstPage, int page) {
    const int left = page - (page - firstPage) % 2;
    return QStringLiteral("%1-%2").arg(left).arg(left + 1);
}

QString lessonBookFolder(int volume) {
    return kEdition + QStringLiteral("/Lesson/book%1").arg(volume);
}

QStringList soundWords(const LessonSource& lesson) {
    QStringList words;
    for (const TextLine& word : lesson.words)
        if (isExampleWord(word.text) && !words.contains(word.text))
            words << word.text;
    return words;
}

VolumeBook layoutVolume(const VolumeSource& source, int volume, const TextMeasure& m) {
    VolumeBook book;
    book.volume = volume;
    std::vector<LessonDraft> drafts;
    int position = 0;
    for (size_t u = 0; u < source.units.size(); ++u) {
        const UnitSource& unit = source.units[u];
        for (size_t l = 0; l < unit.lessons.size(); ++l) {
            const LessonSource& lesson = unit.lessons[l];
            ++position;
            LessonDraft draft;
            LessonWriter w(m, draft);
            // Every unit opens with its own page; the lessons' texts follow on a new page.
            if (l == 0)
                unitPage(w, unit);
            textPages(w, lesson);
            talkBlock(w, lesson, lessonGloss(volume, position, lesson));
            wordPage(w, lesson);
            LessonLayout layout;
            layout.unit = int(u);
            layout.lesson = int(l);
            layout.file = lessonFileName(position);
            layout.caption = lesson.caption;
            book.lessons.push_back(std::move(layout));
            drafts.push_back(std::move(draft));
        }
    }

    int next = book.firstPage;
    for (size_t k = 0; k < book.lessons.size(); ++k) {
        LessonLayout& lesson = book.lessons[k];
        lesson.firstPage = next;
        lesson.lastPage = next + int(drafts[k].pages.size()) - 1;
        lesson.firstLabel = spreadLabel(book.firstPage, lesson.firstPage);
        next = lesson.lastPage + 1;
        // On the spread where the next lesson starts the reader shows this lesson's
        // regions as the lesson before's, and a sentence there plays nothing: the
        // next lesson then starts on a new spread and the right page stays empty.
        if (isRightPage(book.firstPage, next) && holdsSentence(drafts[k].pages.back()))
            ++next;
    }
    // The last spread is always whole; a lesson ending on a left page leaves the
    // right one blank.
    book.lastPage = next - 1 + (isRightPage(book.firstPage, next - 1) ? 0 : 1);
    if (book.lessons.empty())
        book.lastPage = book.firstPage + 1;

    // Links between lessons, now that every lesson's pages are known.
    for (size_t k = 0; k < book.lessons.size(); ++k) {
        const LessonLayout& lesson = book.lessons[k];
        LessonDraft& draft = drafts[k];
        const auto link = [&](PageDraft& page, const QString& text, bool right, int top,
                              const QString& target, const QString& file) {
            const int width = m.width(Ink::Link, text) + 2 * kBoxPadX;
            const int x = right ? kPageWidth - kMargin - width : kMargin;
            const QRect rect(x, top, width, m.height(Ink::Link) + 2 * kBoxPadY);
            page.items.push_back({Ink::Link, text, rect});
            BookRegion region = regionOf(region_type::kPageLink, target, afterAt(text));
            region.rect = rect;
            region.lessonFile = file;
            page.regions.push_back(std::move(region));
        };
        PageDraft& first = draft.pages.front();
        const bool firstRight = isRightPage(book.firstPage, lesson.firstPage);
        // The way back to the contents sits in the first page's outer top corner.
        link(first, QStringLiteral("目录"), firstRight, kLinkTopOfPage, kContentsPage,
             kContentsPage);
        if (k > 0)
            link(first, QStringLiteral("◀ 上一课"), false, kLinkTop, book.lessons[k - 1].firstLabel,
                 book.lessons[k - 1].file);
        PageDraft& last = draft.pages.back();
        if (k + 1 == book.lessons.size())
            link(last, QStringLiteral("回到目录 ▶"), true, kLinkTop, kContentsPage, kContentsPage);
        // Only where the next lesson starts on the same spread: the reader shows the
        // lines of the lesson before that name the spread, and a link from any other
        // page would appear there as a stray region.
        else if (book.lessons[k + 1].firstLabel == spreadLabel(book.firstPage, lesson.lastPage))
            link(last, QStringLiteral("下一课 ▶"), true, kLinkTop, book.lessons[k + 1].firstLabel,
                 book.lessons[k + 1].file);
    }

    // Spreads: page items shifted onto their half of the picture.
    std::vector<std::vector<DrawnText>> spreads(size_t((book.lastPage - book.firstPage + 1) / 2));
    for (int p = book.firstPage; p <= book.lastPage; ++p) {
        const QString number = QString::number(p);
        const int x = (isRightPage(book.firstPage, p) ? kPageWidth : 0) +
                      (kPageWidth - m.width(Ink::PageNumber, number)) / 2;
        spreads[size_t((p - book.firstPage) / 2)].push_back(
            {Ink::PageNumber, number,
             QRect(x, kNumberTop, m.width(Ink::PageNumber, number), m.height(Ink::PageNumber))});
    }
    for (size_t k = 0; k < book.lessons.size(); ++k) {
        LessonLayout& lesson = book.lessons[k];
        for (size_t i = 0; i < drafts[k].pages.size(); ++i) {
            const int p = lesson.firstPage + int(i);
            const int shift = isRightPage(book.firstPage, p) ? kPageWidth : 0;
            std::vector<DrawnText>& spread = spreads[size_t((p - book.firstPage) / 2)];
            for (DrawnText item : drafts[k].pages[i].items) {
                item.rect.translate(shift, 0);
                spread.push_back(std::move(item));
            }
            for (BookRegion region : drafts[k].pages[i].regions) {
                region.rect.translate(shift, 0);
                region.label = spreadLabel(book.firstPage, p);
                lesson.regions.push_back(std::move(region));
            }
        }
    }

    // The contents page: units and lessons down the left page, then the right.
    Picture contents{kContentsPage, {}};
    const auto add = [&](Ink ink, const QString& text, int x, int y) -> const DrawnText& {
        contents.items.push_back({ink, text, QRect(x, y, m.width(ink, text), m.height(ink))});
        return contents.items.back();
    };
    add(Ink::ContentsTitle, QStringLiteral("目　录"),
        centred(m, Ink::ContentsTitle, QStringLiteral("目　录")), kTop);
    add(Ink::ContentsUnit, source.caption, centred(m, Ink::ContentsUnit, source.caption),
        kTop + m.height(Ink::ContentsTitle) + 16);
    int column = 0;
    int y = kTop + m.height(Ink::ContentsTitle) + m.height(Ink::ContentsUnit) + 60;
    const int line = m.height(Ink::ContentsEntry) * 3 / 2;
    const auto room = [&](int height) {
        if (y + height > kTextBottom && column == 0) {
            column = 1;
            y = kTop;
        }
    };
    size_t k = 0;
    for (const UnitSource& unit : source.units) {
        room(line * 2);
        add(Ink::ContentsUnit, unit.caption, column * kPageWidth + kMargin, y);
        y += m.height(Ink::ContentsUnit) * 3 / 2;
        for (size_t l = 0; l < unit.lessons.size(); ++l, ++k) {
            const LessonLayout& lesson = book.lessons[k];
            room(line);
            const int left = column * kPageWidth + kMargin + 40;
            const DrawnText caption = add(Ink::ContentsEntry, lesson.caption, left, y);
            const QString number = QString::number(lesson.firstPage);
            const int right = column * kPageWidth + kPageWidth - kMargin;
            const DrawnText page =
                add(Ink::ContentsEntry, number, right - m.width(Ink::ContentsEntry, number), y);
            BookRegion entry =
                regionOf(region_type::kPageLink, lesson.firstLabel, afterAt(lesson.caption));
            entry.label = kContentsPage;
            entry.rect = caption.rect.united(page.rect);
            entry.lessonFile = lesson.file;
            book.contents.push_back(std::move(entry));
            y += line;
        }
        y += line / 3;
    }
    book.pictures.push_back(std::move(contents));
    for (size_t s = 0; s < spreads.size(); ++s)
        book.pictures.push_back(
            {spreadLabel(book.firstPage, book.firstPage + 2 * int(s)), std::move(spreads[s])});
    return book;
}

std::array<PageRange, 12> pageRanges(const std::vector<VolumeBook>& books) {
    std::array<PageRange, 12> ranges{};
    for (const VolumeBook& book : books)
        if (book.volume >= 1 && book.volume <= 12)
            ranges[size_t(book.volume - 1)] = {book.lastPage, book.firstPage};
    return ranges;
}

std::vector<SentenceTime> sentenceTimes(const std::vector<SentenceRange>& sentences) {
    // 64 kbit/s: 8000 bytes of the stream are one second of sound.
    constexpr double kBytesPerSecond = 64000.0 / 8.0;
    std::vector<SentenceTime> times;
    for (const SentenceRange& s : sentences)
        times.push_back(
            {double(s.offset) / kBytesPerSecond, double(s.offset + s.length) / kBytesPerSecond});
    return times;
}

QString timeText(double seconds, bool roundUp) {
    const double scaled = seconds * 100.0;
    // A hair of tolerance keeps exact values (1.5 stored as 1.4999…) where they are.
    const qint64 hundredths =
        qint64(roundUp ? std::ceil(scaled - 1e-6) : std::floor(scaled + 1e-6));
    const qint64 clamped = std::max<qint64>(0, hundredths);
    return QStringLiteral("%1:%2.%3")
        .arg(clamped / 6000)
        .arg(clamped / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(clamped % 100, 2, 10, QLatin1Char('0'));
}

QString regionLine(const BookRegion& r, const std::vector<SentenceTime>& times) {
    QString body;
    const auto pair = [&]() {
        const SentenceTime& t = times.at(size_t(r.sentence));
        return u'[' + timeText(t.start, true) + u',' + timeText(t.end, false) + u']';
    };
    if (r.type == region_type::kPageLink)
        body = u'<' + r.text + u'>' + r.lessonFile + u'＠' + r.note;
    else if (r.type == region_type::kWord)
        body = r.text;
    else if (r.type == region_type::kTimedSegment)
        body = r.text + pair() + u'＠' + r.note;
    else if (r.type == region_type::kSentence)
        // A sentence that names a word keeps empty brackets before it.
        body = (r.sentence >= 0 ? pair() : QStringLiteral("[]") + r.word) + u'＠' + r.note;
    else
        body = r.text + u'＠' + r.note;
    return QStringLiteral("｛%1,%2,%3,%4,%5,%6｝")
               .arg(r.label)
               .arg(r.rect.x())
               .arg(r.rect.y())
               .arg(r.rect.width())
               .arg(r.rect.height())
               .arg(r.type) +
           body;
}

QByteArray encodedLines(const QStringList& decodedLines) {
    QByteArray out;
    for (const QString& line : decodedLines)
        // The stored value is broken into 76-character lines; a timing file keeps
        // each logical line on one line.
        out += EncodeValue(line).remove(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    return out;
}

QByteArray contentsFile(const VolumeBook& book) {
    QStringList lines;
    for (const BookRegion& entry : book.contents)
        lines << regionLine(entry, {});
    return encodedLines(lines);
}

QByteArray timingFile(const LessonLayout& lesson,
                      const std::optional<std::vector<SentenceTime>>& times,
                      const std::function<bool(const QString& word)>& hasSound) {
    QStringList lines;
    for (const BookRegion& region : lesson.regions) {
        if (region.sentence >= 0 && (!times || size_t(region.sentence) >= times->size()))
            continue;
        if (region.type == region_type::kWord && !hasSound(region.text))
            continue;
        if (region.type == region_type::kSentence && region.sentence < 0 && !hasSound(region.word))
            continue;
        lines << regionLine(region, times ? *times : std::vector<SentenceTime>{});
    }
    return encodedLines(lines);
}

} // namespace linvora::datagen
