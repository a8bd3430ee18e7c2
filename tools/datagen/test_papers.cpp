/*
 * Generates the test papers of a course as XML, checks them the same way the program's reader
 * would, and lists the pictures and sound clips the papers name. testPapers builds, for each
 * volume, one file of lesson tests and, when any lesson has characters, a unit paper and a final
 * paper worth 100 points. Each question is a TestEntry whose item attributes mean different things
 * depending on its ty type. testPaperXml writes the entries out. checkTestFile reads them back,
 * checks each entry's markers, keys and attributes, and compares the result with the program's own
 * reader. testPictures, paintTestPicture, testClips and testSoundJobs collect and produce the
 * media that the entries refer to.
 */
#include "test_papers.h"

#include "testpapers/test_paper.h"

#include "data/text_codec.h"
#include "data/xml_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace linvora::datagen {

namespace {

// Blanks in item1 are written with these markers, and item2 holds one '|'-separated answer per
// marker. entryFault counts the markers, so a question's text must contain exactly as many of its
// marker as it has answers.
const QString kBracket = QStringLiteral("(  ");
const QString kUnderline = QStringLiteral("\uFE4F_");
const QString kJudge = QStringLiteral("(     ");
const QString kFill = QStringLiteral("_______");
const QString kCorrect = QStringLiteral("√");
const QString kWrong = QStringLiteral("×");

// Markers are found one after another, never overlapping.
int countMarkers(const QString& text, const QString& marker) {
    int n = 0;
    for (qsizetype at = text.indexOf(marker); at >= 0;
         at = text.indexOf(marker, at + marker.size()))
        ++n;
    return n;
}

// Only the block U+4E00 to U+9FFF counts. Extension blocks and punctuation do not.
bool isHan(QChar c) {
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

// A link of the matching key: the smaller item number first.
QString linkPair(int a, int b) {
    // Example: items 5 and 2 give "25". With at most eight items every number has one digit, so
    // every pair takes exactly two characters of the key.
    return QString::number(std::min(a, b)) + QString::number(std::max(a, b));
}

QString chineseNumber(int n) {
    static const QStringList digits = QStringLiteral("一 二 三 四 五 六 七 八 九 十").split(u' ');
    // Numbers outside 1 to 10 stay in Arabic digits.
    return n >= 1 && n <= 10 ? digits[n - 1] : QString::number(n);
}

// The drawable objects and what they are called.
struct Thing {
    const char* id;
    const char* name;
};
// Indices wrap modulo the six entries in thingName and thingId, so thingName(7) equals
// thingName(1). Option pictures built from i, i+1 and i+3 are therefore always three different
// things.
constexpr Thing kThings[] = {{"sun", "太阳"},  {"moon", "月亮"},   {"tree", "大树"},
                             {"fish", "小鱼"}, {"flower", "花朵"}, {"house", "房子"}};
constexpr int kThingCount = int(std::size(kThings));

QString thingName(int i) {
    return QString::fromUtf8(kThings[i % kThingCount].name);
}
QString thingId(int i) {
    return QString::fromLatin1(kThings[i % kThingCount].id);
}

// The material a test is made from: characters with their readings, words, sentences.
struct Pool {
    // Points into the course's lessons, so a pool must not outlive the course it was filled from.
    std::vector<const CharSource*> chars;
    QStringList words;     // two or more characters, each once
    QStringList sentences; // example sentences
    QStringList passage;   // the lines of the longest lesson text
};

void addLesson(Pool& pool, const LessonSource& lesson) {
    // Leaves out words of one character, words holding '|' (which separates answers in item2) and
    // words already in the pool.
    const auto addWord = [&](const QString& w) {
        if (w.size() >= 2 && !w.contains(u'|') && !pool.words.contains(w))
            pool.words << w;
    };
    for (const CharSource& c : lesson.chars) {
        pool.chars.push_back(&c);
        addWord(c.zuci1);
        addWord(c.zuci2);
        addWord(c.zuci3);
        if (!c.zaoju.isEmpty() && !c.zaoju.contains(u'|'))
            pool.sentences << c.zaoju;
    }
    for (const TextLine& w : lesson.words)
        addWord(w.text);
    // The passage keeps only text lines that hold a Han character and no '|'. A lesson replaces
    // the pool's passage only when its lines are longer in total, so after several lessons the
    // longest text remains.
    QStringList lines;
    for (const TextLine& line : lesson.text)
        if (std::any_of(line.text.begin(), line.text.end(), isHan) && !line.text.contains(u'|'))
            lines << line.text;
    if (lines.join(QString()).size() > pool.passage.join(QString()).size())
        pool.passage = lines;
}

// Readings of other characters that are none of c's readings, for wrong options.
QStringList otherReadings(const std::vector<const CharSource*>& all, const CharSource& c, int count,
                          int start) {
    QStringList out;
    // Steps through the characters 7 at a time from start, wrapping around. Example: with 10
    // characters and start 3, it visits 3, 0, 7, 4, 1 and so on. A reading is taken only once and
    // never equals any of c's readings. The result may hold fewer than count readings, or none,
    // when too few other readings exist.
    for (size_t i = 0; i < all.size() && out.size() < count; ++i) {
        const QString r = all[(size_t(start) + i * 7) % all.size()]->pinyin1;
        if (!r.isEmpty() && r != c.pinyin1 && r != c.pinyin2 && r != c.pinyin3 && !out.contains(r))
            out << r;
    }
    return out;
}

// A character that is none of `avoid` and is not read `reading`.
QString otherChar(const std::vector<const CharSource*>& all, const QStringList& avoid, int start,
                  const QString& reading = {}) {
    // Steps 5 at a time from start. Only pinyin1 is compared with `reading`. When every character
    // is avoided, the fixed fallback character is returned.
    for (size_t i = 0; i < all.size(); ++i) {
        const CharSource* c = all[(size_t(start) + i * 5) % all.size()];
        if (!avoid.contains(c->chinese) && (reading.isEmpty() || c->pinyin1 != reading))
            return c->chinese;
    }
    return QStringLiteral("人");
}

// Names elements prefix1, prefix2 and so on, in the order questions are added. Each new entry gets
// every attribute of testAttributes with an empty value before ty and bt are set, so testPaperXml
// writes all of them.
class Builder {
public:
    explicit Builder(QString prefix) : m_prefix(std::move(prefix)) {}
    TestEntry& add(int type, const QString& title) {
        TestEntry e;
        e.element = m_prefix + QString::number(++m_count);
        for (const QString& name : testAttributes())
            e.values[name] = QString();
        e.values[QStringLiteral("ty")] = QString::number(type);
        e.values[QStringLiteral("bt")] = title;
        m_entries.push_back(std::move(e));
        // The returned reference stays valid only until the next add, which may reallocate the
        // vector.
        return m_entries.back();
    }
    // Moves the entries out. The counter is not reset, so a later add would continue the
    // numbering.
    std::vector<TestEntry> take() { return std::move(m_entries); }

private:
    QString m_prefix;
    int m_count = 0;
    std::vector<TestEntry> m_entries;
};

void set(TestEntry& e, const char* name, const QString& value) {
    e.values[QString::fromLatin1(name)] = value;
}

// Options with the right one at `slot`; returns its letter.
QString placeOptions(TestEntry& e, QString right, QStringList wrong, int slot) {
    QStringList options = wrong;
    // Example: with two wrong options and slot 4, 4 % 3 gives 1, so the right option goes second,
    // into item3, and the letter is B. Options go to item2 through item5; anything past four is
    // not written.
    slot = slot % int(options.size() + 1);
    options.insert(slot, right);
    for (int i = 0; i < options.size() && i < 4; ++i)
        set(e, QStringLiteral("item%1").arg(i + 2).toLatin1().constData(), options[i]);
    return QString(QChar(u'A' + slot));
}

// A lesson's test: readings, writing characters, true or false, word halves and
// the lesson's own words and sentences.
std::vector<TestEntry> lessonTest(const LessonSource& lesson, int unit, int number,
                                  const std::vector<const CharSource*>& volumeChars, int seed) {
    // Elements are named c<unit>s<lesson>_q1, _q2 and so on. n numbers only the questions actually
    // added, so a skipped question leaves no gap in the numbers.
    Builder b(lessonFilter(unit, number) + QStringLiteral("_q"));
    Pool pool;
    addLesson(pool, lesson);
    // The lesson must have at least one character; testPapers never calls this for a lesson
    // without one.
    const CharSource& first = *pool.chars.front();
    int n = 0;
    {
        const QStringList wrong = otherReadings(volumeChars, first, 2, seed);
        if (!wrong.isEmpty()) {
            // Skipped when the volume offers no other reading to use as a wrong option. item6 gets
            // the right letter, and item7 the option count that entryFault reads as the number of
            // columns.
            TestEntry& e = b.add(3, QStringLiteral("%1. 选择正确的读音。").arg(++n));
            set(e, "item1", QStringLiteral("“%1”的读音是哪一个？").arg(first.chinese));
            set(e, "item6", placeOptions(e, first.pinyin1, wrong, seed));
            set(e, "item7", QString::number(wrong.size() + 1));
        }
    }
    {
        TestEntry& e = b.add(1, QStringLiteral("%1. 看拼音，写汉字。").arg(++n));
        QStringList parts;
        QStringList answers;
        // Up to four characters, one blank and one answer each.
        for (size_t i = 0; i < pool.chars.size() && i < 4; ++i) {
            parts << pool.chars[i]->pinyin1 + QStringLiteral(" (  )");
            answers << pool.chars[i]->chinese;
        }
        set(e, "item1", parts.join(QStringLiteral("　　")));
        set(e, "item2", answers.join(u'|'));
    }
    {
        TestEntry& e = b.add(8, QStringLiteral("%1. 判断读音，对的画“√”，错的画“×”。").arg(++n));
        QStringList lines;
        QStringList answers;
        for (size_t i = 0; i < pool.chars.size() && i < 3; ++i) {
            const CharSource& c = *pool.chars[i];
            const QStringList wrong = otherReadings(volumeChars, c, 1, seed + int(i));
            // When seed + i is even the true reading is shown; when it is odd a wrong reading is
            // shown, unless none exists. Example: seed 1 shows wrong, right, wrong for the first
            // three characters.
            const bool right = (seed + int(i)) % 2 == 0 || wrong.isEmpty();
            lines << QStringLiteral("“%1”读作 %2。%3)")
                         .arg(c.chinese, right ? c.pinyin1 : wrong.front(), kJudge);
            answers << (right ? kCorrect : kWrong);
        }
        set(e, "item1", lines.join(QStringLiteral("\r\n")));
        set(e, "item2", answers.join(u'|'));
    }
    {
        // Word halves: first character left, the rest right, the right column turned.
        QStringList words;
        // Takes up to three two-character words, no two of which share a first or last character,
        // so each half fits only one pairing.
        for (const QString& w : pool.words)
            if (words.size() < 3 && w.size() == 2 &&
                std::none_of(words.begin(), words.end(), [&](const QString& o) {
                    return o.right(1) == w.right(1) || o.left(1) == w.left(1);
                }))
                words << w;
        if (words.size() >= 2) {
            TestEntry& e = b.add(6, QStringLiteral("%1. 连一连，组成词语。").arg(++n));
            const int rows = int(words.size());
            QString key;
            // Left halves go to the odd items 1, 3, 5 and right halves to even items. The right
            // half of word r is placed in row (r + 1) mod rows. Example with two words: word 0
            // links item 1 to item 4 and word 1 links item 3 to item 2, so the key is "1423".
            for (int r = 0; r < rows; ++r) {
                const int right = (r + 1) % rows; // the row whose right item ends word r
                set(e, QStringLiteral("item%1").arg(2 * r + 1).toLatin1().constData(),
                    words[r].left(1));
                set(e, QStringLiteral("item%1").arg(2 * right + 2).toLatin1().constData(),
                    words[r].mid(1));
                key += linkPair(2 * r + 1, 2 * right + 2);
            }
            set(e, "item9", key);
        }
    }
    // Only the first pool word becomes a listening question; the loop with break skips it when the
    // pool has no words.
    for (const QString& w : pool.words) {
        // The word recordings of the sound folder, played by the word button.
        TestEntry& e = b.add(2, QStringLiteral("%1. 听一听，把听到的词语写下来。").arg(++n));
        set(e, "item1", QStringLiteral("听到的词语：%1。").arg(kUnderline));
        set(e, "item2", w);
        set(e, "topicsnd", w);
        set(e, "snd_type", QStringLiteral("词语"));
        break;
    }
    // The first character whose example sentence contains it becomes a fill-in question. Only the
    // first occurrence is replaced by the marker.
    for (const CharSource* c : pool.chars) {
        const int at = c->zaoju.indexOf(c->chinese);
        if (at < 0)
            continue;
        TestEntry& e = b.add(2, QStringLiteral("%1. 在横线上填上本课的生字。").arg(++n));
        QString sentence = c->zaoju;
        sentence.replace(at, c->chinese.size(), kUnderline);
        set(e, "item1", sentence);
        set(e, "item2", c->chinese);
        break;
    }
    return b.take();
}

TestPicture picture(const QString& folder, const QString& name, TestPicture::Kind kind,
                    const QStringList& subjects) {
    QString file = name;
    // Only the file path loses U+0261. The caller puts the unchanged name into item12, and the
    // reader is expected to make the same replacement.
    file.replace(QChar(0x0261), u'g');
    return {folder + file, kind, subjects};
}

// A comprehensive paper of 100 points: sections of basics, listening and reading,
// with every question type, picture placement and listening button among them.
TestPaper comprehensivePaper(const Pool& pool, const std::vector<const CharSource*>& others,
                             int book, const QString& name, int variant) {
    TestPaper paper;
    paper.book = book;
    paper.comprehensive = true;
    paper.path = kEdition + QStringLiteral("/ceshi/book%1/%2.xml").arg(book).arg(name);
    const QString folder = kEdition + QStringLiteral("/TestPicture/book%1/").arg(book);
    // Records the picture on the paper and returns the name for item12, so every picture an entry
    // names also appears in paper.pictures.
    const auto addPicture = [&](const QString& item12, TestPicture::Kind kind,
                                const QStringList& subjects) {
        paper.pictures.push_back(picture(folder, item12, kind, subjects));
        return item12;
    };
    const auto objectPicture = [&](int i) {
        return addPicture(thingId(i) + QStringLiteral(".png"), TestPicture::Kind::Object,
                          {thingId(i)});
    };
    // Indices wrap over the pool, which must hold at least one character.
    const auto ch = [&](int i) { return pool.chars[size_t(i) % pool.chars.size()]; };
    // When the pool has no words, two consecutive characters stand in for a word.
    const auto word = [&](int i) {
        return pool.words.isEmpty() ? ch(i)->chinese + ch(i + 1)->chinese
                                    : pool.words[i % pool.words.size()];
    };
    const auto sentence = [&](int i) {
        return pool.sentences.isEmpty() ? word(i) : pool.sentences[i % pool.sentences.size()];
    };
    const int v = variant;
    Builder b(QStringLiteral("q"));
    int n = 0;
    int points = 0;
    // item13 holds the points for each answer; each × count is added to the running total that the
    // last question tops up to 100.
    const auto score = [&](TestEntry& e, int each, int count) {
        set(e, "item13", QString::number(each));
        points += each * count;
    };

    set(b.add(13, QStringLiteral("一、积累与运用")), "item1",
        QStringLiteral("书写要工整，卷面要整洁。"));
    {
        TestEntry& e = b.add(1, QStringLiteral("%1. 看拼音，写汉字。").arg(++n));
        QStringList parts;
        QStringList answers;
        // Four characters starting at v, so the two variants share three of them.
        for (int i = 0; i < 4; ++i) {
            parts << ch(i + v)->pinyin1 + QStringLiteral(" (  )");
            answers << ch(i + v)->chinese;
        }
        set(e, "item1", parts.join(QStringLiteral("　　")));
        set(e, "item2", answers.join(u'|'));
        score(e, 3, 4);
    }
    {
        // A character card beside the text and a clip of its reading.
        const CharSource* c = ch(4 + v);
        // The card's file name holds the character's first UTF-16 unit as hex digits, padded to at
        // least four. The clip speaks the character itself.
        TestEntry& e = b.add(1, QStringLiteral("%1. 听一听，看字卡，写出这个字的拼音。").arg(++n));
        set(e, "item1", QStringLiteral("字卡上的字读 (  )。"));
        set(e, "item2", c->pinyin1);
        set(e, "item11", v == 0 ? QStringLiteral("right") : QStringLiteral("left"));
        set(e, "item12",
            addPicture(
                QStringLiteral("zika_%1.png").arg(c->chinese.at(0).unicode(), 4, 16, QChar(u'0')),
                TestPicture::Kind::CharCard, {c->chinese}));
        set(e, "topicsnd", c->chinese);
        set(e, "snd_type", QStringLiteral("内容"));
        score(e, 3, 1);
    }
    {
        const QString w = word(v);
        TestEntry& e = b.add(2, QStringLiteral("%1. 听词语，写在横线上。").arg(++n));
        set(e, "item1", QStringLiteral("我听到的词语是：%1。").arg(kUnderline));
        set(e, "item2", w);
        set(e, "topicsnd", w);
        set(e, "snd_type", QStringLiteral("词语"));
        score(e, 4, 1);
    }
    {
        TestEntry& e = b.add(8, QStringLiteral("%1. 判断读音，对的画“√”，错的画“×”。").arg(++n));
        QStringList lines;
        QStringList answers;
        for (int i = 0; i < 3; ++i) {
            // Uses characters 1 to 3 for variant 0 and 3 to 5 for variant 1. A statement is right
            // when i + v is odd, the opposite parity from the lesson tests.
            const CharSource* c = ch(i + 2 * v + 1);
            const QStringList wrong = otherReadings(others, *c, 1, i + v);
            const bool right = (i + v) % 2 == 1 || wrong.isEmpty();
            lines << QStringLiteral("“%1”读作 %2。%3)")
                         .arg(c->chinese, right ? c->pinyin1 : wrong.front(), kJudge);
            answers << (right ? kCorrect : kWrong);
        }
        set(e, "item1", lines.join(QStringLiteral("\r\n")));
        set(e, "item2", answers.join(u'|'));
        score(e, 3, 3);
    }
    {
        // A syllable card; its name spells g the pinyin way, the file has an ASCII g.
        const CharSource* c = ch(5 + v);
        TestEntry& e = b.add(3, QStringLiteral("%1. 看音节卡片，选出对应的字。").arg(++n));
        set(e, "item1", QStringLiteral("卡片上的音节是哪个字的读音？"));
        // Both wrong characters differ from the right one and from each other, and neither has c's
        // first reading as its pinyin1.
        const QString x = otherChar(others, {c->chinese}, v, c->pinyin1);
        const QStringList wrong{x, otherChar(others, {c->chinese, x}, v + 1, c->pinyin1)};
        set(e, "item6", placeOptions(e, c->chinese, wrong, v + 1));
        set(e, "item7", QStringLiteral("3"));
        set(e, "item11", v == 0 ? QStringLiteral("top") : QStringLiteral("left"));
        set(e, "item12",
            addPicture(QStringLiteral("pinyinka%1_\u0261.png").arg(v + 1),
                       TestPicture::Kind::PinyinCard, {c->pinyin1}));
        score(e, 4, 1);
    }
    {
        // Two things of the scene among four names.
        const int a = v;
        const int c = v + 2;
        // Names four things starting at v. The scene shows the first and third of them (a and c),
        // so the answer key is 13.
        TestEntry& e = b.add(4, QStringLiteral("%1. 看图，图上画了什么？（多选）").arg(++n));
        set(e, "item1", QStringLiteral("选出图上有的东西。"));
        for (int i = 0; i < 4; ++i)
            set(e, QStringLiteral("item%1").arg(i + 2).toLatin1().constData(), thingName(v + i));
        set(e, "item8", QStringLiteral("13"));
        set(e, "item11", v == 0 ? QStringLiteral("left") : QStringLiteral("bottom"));
        set(e, "item12",
            addPicture(QStringLiteral("scene_%1_%2.png").arg(thingId(a), thingId(c)),
                       TestPicture::Kind::Scene, {thingId(a), thingId(c)}));
        score(e, 5, 1);
    }
    {
        TestEntry& e = b.add(5, QStringLiteral("%1. 下面哪些字是这次学过的生字？").arg(++n));
        const QStringList ours{ch(v)->chinese, ch(v + 3)->chinese};
        QStringList learnt;
        for (const CharSource* c : pool.chars)
            learnt << c->chinese;
        // x and y come from outside every character in the pool, so they can never be among the
        // learnt ones.
        const QString x = otherChar(others, learnt, 3 + v);
        const QString y = otherChar(others, learnt + QStringList{x}, 11 + v);
        // Ours at A and C.
        set(e, "item2", ours[0]);
        set(e, "item3", x);
        set(e, "item4", ours[1]);
        set(e, "item5", y);
        set(e, "item8", QStringLiteral("13"));
        score(e, 5, 1);
    }

    // Type 13 entries are section headings. They take no number and no points, and n keeps
    // counting across sections.
    b.add(13, QStringLiteral("二、听一听，选一选"));
    {
        TestEntry& e = b.add(3, QStringLiteral("%1. 听一听，选出正确的图。").arg(++n));
        // The three pictures show things right, right + 1 and right + 3, which differ modulo six.
        // The clip speaks the name of the right one. Slot v + 2 puts the right picture at C for
        // variant 0 and at A for variant 1.
        const int right = 1 + v;
        set(e, "topicsnd", thingName(right));
        QStringList wrong{objectPicture(right + 1), objectPicture(right + 3)};
        set(e, "item6", placeOptions(e, objectPicture(right), wrong, v + 2));
        set(e, "item7", QStringLiteral("3"));
        score(e, 4, 1);
    }
    {
        // Sound options; one spelt in capitals.
        TestEntry& e =
            b.add(3, QStringLiteral("%1. 听选项，哪一个读的是“%2”？").arg(++n).arg(word(2 + v)));
        // The options are clip file names. The right word is not set as topicsnd here; testClips
        // makes a clip for each .mp3 option instead.
        QStringList wrong{word(3 + v) + QStringLiteral(".mp3"),
                          word(4 + v) + QStringLiteral(".MP3")};
        // When a wrong option would sound like the right word, or both wrong options are the same
        // word, two options built from characters 7 and 8 with fixed endings replace them.
        if (wrong[0].chopped(4) == word(2 + v) || wrong[1].chopped(4) == word(2 + v) ||
            wrong[0].chopped(4) == wrong[1].chopped(4))
            wrong = {ch(7)->chinese + QStringLiteral("们.mp3"),
                     ch(8)->chinese + QStringLiteral("儿.MP3")};
        set(e, "item6", placeOptions(e, word(2 + v) + QStringLiteral(".mp3"), wrong, v));
        set(e, "item7", QStringLiteral("1"));
        score(e, 4, 1);
    }
    {
        TestEntry& e = b.add(11, QStringLiteral("%1. 听一听，照样子给字组词。").arg(++n));
        QStringList parts;
        QStringList answers;
        for (int i = 0; i < 2; ++i) {
            const CharSource* c = ch(i + 6 + v);
            parts << c->chinese + QStringLiteral(" (  )");
            // A character without a first example word is its own answer.
            answers << (c->zuci1.isEmpty() ? c->chinese : c->zuci1);
        }
        set(e, "item1", parts.join(QStringLiteral("　　")));
        set(e, "item2", answers.join(u'|'));
        set(e, "topicsnd", answers.join(QStringLiteral("，")));
        set(e, "snd_type", QStringLiteral("听一听"));
        // Only variant 1 puts a picture on this question.
        if (v == 1) {
            set(e, "item11", QStringLiteral("top"));
            set(e, "item12", objectPicture(4));
        }
        score(e, 3, 2);
    }
    {
        const QString s = sentence(v);
        // The first pool word found in the sentence, or else the sentence's first character, so
        // indexOf below finds w in s.
        const QString w = [&] {
            for (const QString& candidate : pool.words)
                if (s.contains(candidate))
                    return candidate;
            return s.left(1);
        }();
        // Variant 1 is a dictation whose title has no number. n is still advanced so the numbers
        // after it match those of variant 0.
        TestEntry& e = b.add(12, v == 0 ? QStringLiteral("%1. 听句子，把句子补充完整。").arg(++n)
                                        : QStringLiteral("听写"));
        if (v == 1)
            ++n;
        QString text = s;
        text.replace(text.indexOf(w), w.size(), kUnderline);
        set(e, "item1", v == 0 ? text : QStringLiteral("写词语：%1").arg(kUnderline));
        set(e, "item2", w);
        set(e, "topicsnd", v == 0 ? s : w);
        set(e, "snd_type", v == 0 ? QStringLiteral("内容") : QStringLiteral("词语"));
        score(e, 4, 1);
    }

    b.add(13, QStringLiteral("三、阅读与表达"));
    {
        QStringList words;
        for (const QString& w : pool.words)
            if (words.size() < 3 && w.size() == 2 &&
                std::none_of(words.begin(), words.end(), [&](const QString& o) {
                    return o.right(1) == w.right(1) || o.left(1) == w.left(1);
                }))
                words << w;
        // Pads to three words with a character plus 字 when the pool has too few words that fit.
        while (words.size() < 3)
            words << ch(int(words.size()) * 3)->chinese + QStringLiteral("字");
        TestEntry& e = b.add(6, QStringLiteral("%1. 连一连，组成词语。").arg(++n));
        QString key;
        for (int r = 0; r < 3; ++r) {
            // Shifts each right half two rows down. Example: the links are 1–6, 3–2 and 5–4,
            // giving the key "162345".
            const int right = (r + 2) % 3;
            set(e, QStringLiteral("item%1").arg(2 * r + 1).toLatin1().constData(),
                words[r].left(1));
            set(e, QStringLiteral("item%1").arg(2 * right + 2).toLatin1().constData(),
                words[r].mid(1));
            key += linkPair(2 * r + 1, 2 * right + 2);
        }
        set(e, "item9", key);
        if (v == 1) {
            set(e, "item11", QStringLiteral("right"));
            set(e, "item12", objectPicture(5));
        }
        score(e, 6, 1);
    }
    {
        // Strike out the wrong character of each pair in an example sentence.
        const QString s = sentence(1 + v);
        QList<int> at;
        // Takes up to two Han positions that are not next to each other, so text always stands
        // between the two pairs.
        for (int i = 0; i < s.size() && at.size() < 2; ++i)
            if (isHan(s[i]) && (at.isEmpty() || i > at.back() + 1))
                at << i;
        // Two pairs only for variant 0 and only when two positions were found; otherwise one pair.
        const int pairs = v == 0 && at.size() == 2 ? 2 : 1;
        TestEntry& e = b.add(7, QStringLiteral("%1. 用“\\”划去括号里用错的字。").arg(++n));
        QString digits;
        int from = 0;
        for (int p = 0; p < pairs && !at.isEmpty(); ++p) {
            const int i = at[p];
            const QString right = s.mid(i, 1);
            const QString wrong = otherChar(others, {right}, i + p);
            const bool rightFirst = (p + v) % 2 == 0;
            // Pair 1 uses item1 for the text before it and item2 and item3 for its words; pair 2
            // uses item4 to item6. The rest of the sentence goes to item7, or to item4 when there
            // is one pair.
            const int base = p == 0 ? 2 : 5; // the pair's first word
            const QString before = (p == 0 ? QString() : QStringLiteral("）")) +
                                   s.mid(from, i - from) + QStringLiteral("（");
            set(e, QStringLiteral("item%1").arg(base - 1).toLatin1().constData(), before);
            set(e, QStringLiteral("item%1").arg(base).toLatin1().constData(),
                rightFirst ? right : wrong);
            set(e, QStringLiteral("item%1").arg(base + 1).toLatin1().constData(),
                rightFirst ? wrong : right);
            // The digit names the word to strike out, 1 or 2 for pair 1 and 3 or 4 for pair 2.
            // Example: variant 0 puts the right word first in pair 1 and second in pair 2, giving
            // "23".
            digits += QString::number(p * 2 + (rightFirst ? 2 : 1));
            from = i + 1;
        }
        set(e, pairs == 2 ? "item7" : "item4", QStringLiteral("）") + s.mid(from));
        set(e, "item8", digits);
        if (v == 0) {
            set(e, "item11", QStringLiteral("bottom"));
            set(e, "item12", objectPicture(0));
        }
        score(e, 3, pairs);
    }
    // Falls back to the first example sentence when no lesson gave a passage.
    const QString passage =
        pool.passage.isEmpty() ? sentence(0) : pool.passage.join(QStringLiteral("\r\n"));
    {
        // A reading passage with no item13 and no call to score, so it adds no points.
        TestEntry& e = b.add(10, QStringLiteral("阅读短文，回答问题。"));
        set(e, "item1", passage);
        set(e, "item11", v == 0 ? QStringLiteral("right") : QStringLiteral("bottom"));
        set(e, "item12", objectPicture(2 + v));
    }
    // Up to two pool words found in the passage, taken in pool order. When none is found, the
    // passage's first Han character is used instead.
    QStringList inPassage;
    for (const QString& w : pool.words)
        if (passage.contains(w) && inPassage.size() < 2)
            inPassage << w;
    if (inPassage.isEmpty())
        for (int i = 0; i < passage.size() && inPassage.isEmpty(); ++i)
            if (isHan(passage[i]))
                inPassage << passage.mid(i, 1);
    {
        TestEntry& e = b.add(14, QStringLiteral("读一读，注意画线的词语。"));
        set(e, "item1", passage);
        set(e, "item2", inPassage.join(u'|'));
    }
    {
        TestEntry& e = b.add(15, QStringLiteral("读一读，看看横线上填的是什么。"));
        QString filled = passage;
        QStringList fills;
        QStringList byPlace = inPassage; // the fills are listed in reading order
        std::sort(byPlace.begin(), byPlace.end(), [&](const QString& a, const QString& b) {
            return passage.indexOf(a) < passage.indexOf(b);
        });
        for (const QString& w : byPlace) {
            // Two blanks side by side would read as one.
            const int at = filled.indexOf(w);
            if (at >= 0 && !filled.mid(std::max(0, at - 1), w.size() + 2).contains(u'_')) {
                filled.replace(at, w.size(), kFill);
                fills << w;
            }
        }
        set(e, "item1", filled);
        set(e, "item2", fills.join(u'|'));
    }
    {
        // Takes whatever points are left. Example: sections one and two give 60; variant 0 then
        // adds 6 and 6 and this question gets 28, while variant 1 adds 6 and 3 and it gets 31.
        TestEntry& e = b.add(9, QStringLiteral("%1. 看图写一句话。").arg(++n));
        set(e, "item1", QStringLiteral("图上画了什么？用上“%1”写一句话。").arg(thingName(v + 1)));
        set(e, "item2", QStringLiteral("图上有%1。").arg(thingName(v + 1)));
        set(e, "item11", v == 0 ? QStringLiteral("bottom") : QStringLiteral("right"));
        set(e, "item12", objectPicture(v + 1));
        set(e, "item13", QString::number(100 - points));
    }
    paper.entries = b.take();
    return paper;
}

} // namespace

// The attribute names in the order they are written. item10 is not among them.
const QStringList& testAttributes() {
    static const QStringList names = [] {
        QStringList n{QStringLiteral("ty"), QStringLiteral("bt")};
        for (int i = 1; i <= 9; ++i)
            n << QStringLiteral("item%1").arg(i);
        n << QStringLiteral("item11") << QStringLiteral("item12") << QStringLiteral("item13")
          << QStringLiteral("topicsnd") << QStringLiteral("snd_type");
        return n;
    }();
    return names;
}

// Example: unit 1, lesson 2 gives c1s2.
QString lessonFilter(int unit, int lesson) {
    return QStringLiteral("c%1s%2").arg(unit).arg(lesson);
}

QString lessonTestElement(int unit, int lesson, int k) {
    return lessonFilter(unit, lesson) + QStringLiteral("_q%1").arg(k);
}

// all holds every character of the course and supplies the wrong options of the comprehensive
// papers. Book numbers are the volume's position plus one.
std::vector<TestPaper> testPapers(const std::vector<VolumeSource>& course) {
    std::vector<const CharSource*> all;
    for (const VolumeSource& volume : course)
        for (const UnitSource& unit : volume.units)
            for (const LessonSource& lesson : unit.lessons)
                for (const CharSource& c : lesson.chars)
                    all.push_back(&c);
    std::vector<TestPaper> papers;
    for (size_t v = 0; v < course.size(); ++v) {
        const int book = int(v) + 1;
        const VolumeSource& volume = course[v];
        TestPaper lessons;
        lessons.book = book;
        lessons.path = kEdition + QStringLiteral("/xml/LessonTest%1.xml").arg(book);
        // Filled before any lesson test is made, so each test can draw wrong readings from the
        // whole volume.
        std::vector<const CharSource*> volumeChars;
        Pool whole;
        int firstUnit = -1;
        Pool unitPool;
        for (size_t u = 0; u < volume.units.size(); ++u) {
            for (const LessonSource& lesson : volume.units[u].lessons)
                for (const CharSource& c : lesson.chars)
                    volumeChars.push_back(&c);
        }
        // Counts only lessons that have characters, over the whole volume, so each lesson test
        // gets its own seed.
        int seed = 0;
        for (size_t u = 0; u < volume.units.size(); ++u) {
            const UnitSource& unit = volume.units[u];
            for (size_t l = 0; l < unit.lessons.size(); ++l) {
                const LessonSource& lesson = unit.lessons[l];
                // The final paper's pool also takes lessons without characters, for their words
                // and text.
                addLesson(whole, lesson);
                if (lesson.chars.empty())
                    continue;
                // Only lessons of the first unit that has any character go into the unit paper's
                // pool.
                if (firstUnit < 0 || firstUnit == int(u)) {
                    firstUnit = int(u);
                    addLesson(unitPool, lesson);
                }
                for (TestEntry& e : lessonTest(lesson, int(u) + 1, int(l) + 1, volumeChars, seed++))
                    lessons.entries.push_back(std::move(e));
            }
        }
        papers.push_back(std::move(lessons));
        // A volume without characters gets only the lesson-test file.
        if (firstUnit < 0)
            continue;
        papers.push_back(comprehensivePaper(
            unitPool, all, book, QStringLiteral("第%1单元测试卷").arg(chineseNumber(firstUnit + 1)),
            0));
        papers.push_back(comprehensivePaper(whole, all, book, QStringLiteral("期末测试卷"), 1));
    }
    return papers;
}

// Writes each attribute of testAttributes on each element, in that order and even when empty.
// Every value except item13, the points, passes through EncodeValue.
QByteArray testPaperXml(const TestPaper& paper) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = doc.append_child("root");
    for (const TestEntry& entry : paper.entries) {
        pugi::xml_node node = root.append_child(entry.element.toUtf8().constData());
        for (const QString& name : testAttributes()) {
            QString value = entry.value(name);
            // One line: the reader skips line breaks, but a plain line is what any
            // XML tool keeps unchanged.
            if (name != u"item13")
                value = EncodeValue(value).remove(u'\r').remove(u'\n');
            node.append_attribute(name.toUtf8().constData()).set_value(value.toUtf8().constData());
        }
    }
    std::string out;
    // Collects pugixml's output into one string, which is saved as UTF-8 with a two-space indent.
    struct Writer : pugi::xml_writer {
        std::string* out;
        void write(const void* data, size_t size) override {
            out->append(static_cast<const char*>(data), size);
        }
    } writer;
    writer.out = &out;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out);
}

// Appends to entries rather than replacing them. With a non-empty filter, elements whose name does
// not contain it are skipped. present records every attribute the file has, even an empty one, so
// a missing attribute can be told apart from an empty one.
bool readTestFile(const QByteArray& xml, const QString& filter, std::vector<ReadEntry>& entries) {
    pugi::xml_document doc;
    if (!loadXmlText(xml, doc))
        return false;
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element)
            continue;
        ReadEntry entry;
        entry.element = fromXml(node.name());
        if (!filter.isEmpty() && !entry.element.contains(filter))
            continue;
        for (pugi::xml_attribute a : node.attributes()) {
            const QString name = fromXml(a.name());
            entry.present << name;
            entry.values[name] =
                name == u"item13" ? fromXml(a.value()) : DecodeValue(fromXml(a.value()));
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

namespace {

QString get(const ReadEntry& e, const QString& name) {
    const auto it = e.values.find(name);
    return it == e.values.end() ? QString() : it->second;
}

// An empty value gives no parts, not one empty part.
QStringList parts(const QString& value) {
    return value.isEmpty() ? QStringList() : value.split(u'|');
}

// The attributes each type must carry. item11 is required whenever item12 holds at least 5
// characters, the same length entryFault and testClips treat as a picture. An unknown type
// requires only ty, item12 and bt.
QStringList readAttributes(const ReadEntry& e) {
    const int type = get(e, QStringLiteral("ty")).toInt();
    QStringList names{QStringLiteral("ty"), QStringLiteral("item12")};
    if (get(e, QStringLiteral("item12")).size() >= 5)
        names << QStringLiteral("item11");
    const auto items = [&](int last) {
        for (int i = 1; i <= last; ++i)
            names << QStringLiteral("item%1").arg(i);
    };
    names << QStringLiteral("bt");
    switch (type) {
    case 1:
    case 2:
        items(2);
        names << QStringLiteral("item11") << QStringLiteral("item13") << QStringLiteral("topicsnd")
              << QStringLiteral("snd_type");
        break;
    case 3:
        items(7);
        names << QStringLiteral("item11") << QStringLiteral("item13") << QStringLiteral("topicsnd");
        break;
    case 4:
    case 5:
        items(8);
        names << QStringLiteral("item13") << QStringLiteral("topicsnd");
        if (type == 4)
            names << QStringLiteral("item11");
        break;
    case 6:
    case 7:
        items(type == 6 ? 9 : 8);
        names << QStringLiteral("item11") << QStringLiteral("item13") << QStringLiteral("topicsnd");
        break;
    case 8:
        items(2);
        names << QStringLiteral("item13");
        break;
    case 9:
    case 11:
    case 12:
        items(2);
        names << QStringLiteral("item11") << QStringLiteral("topicsnd") << QStringLiteral("item13");
        if (type != 9)
            names << QStringLiteral("snd_type");
        break;
    case 10:
        items(2);
        names << QStringLiteral("item11");
        break;
    case 13:
        items(1);
        names << QStringLiteral("topicsnd");
        break;
    case 14:
    case 15:
        items(2);
        break;
    }
    return names;
}

// The options of a choice, up to the first empty one from C on.
int optionCount(const ReadEntry& e, int first, int last) {
    // Options A and B always count. Counting stops at the first empty item from first + 2 on.
    // Example: first 2 with item2 to item4 filled and item5 empty gives 3.
    int n = 0;
    for (int i = first; i <= last; ++i) {
        if (i >= first + 2 && get(e, QStringLiteral("item%1").arg(i)).isEmpty())
            break;
        ++n;
    }
    return n;
}

// Returns only the first fault found, or empty when there is none.
QString entryFault(const ReadEntry& e) {
    const QString ty = get(e, QStringLiteral("ty"));
    bool ok = false;
    const int type = ty.toInt(&ok);
    // The round trip through QString::number rejects forms that toInt accepts, such as "03" or "
    // 3".
    if (!ok || type < 1 || type > 15 || QString::number(type) != ty)
        return QStringLiteral("type \"%1\" is not 1 to 15").arg(ty);
    for (const QString& name : readAttributes(e))
        if (!e.present.contains(name))
            return QStringLiteral("attribute %1 is missing").arg(name);
    const QString body = get(e, QStringLiteral("item1"));
    const QStringList answers = parts(get(e, QStringLiteral("item2")));
    // A marker count that differs from the answer count is reported before an empty answer list.
    const auto markers = [&](const QString& marker) {
        const int found = countMarkers(body, marker);
        if (found != answers.size())
            return QStringLiteral("%1 markers for %2 answers").arg(found).arg(answers.size());
        if (answers.isEmpty())
            return QStringLiteral("no answers");
        return QString();
    };
    const QString picture = get(e, QStringLiteral("item12"));
    if (picture.size() >= 5 && !QStringList{QStringLiteral("left"), QStringLiteral("right"),
                                            QStringLiteral("top"), QStringLiteral("bottom")}
                                    .contains(get(e, QStringLiteral("item11"))))
        return QStringLiteral("picture without a placement word");
    switch (type) {
    case 1:
    case 11:
        return markers(kBracket);
    case 2:
    case 12:
        return markers(kUnderline);
    case 15:
        return markers(kFill);
    case 8: {
        const QString fault = markers(kJudge);
        if (!fault.isEmpty())
            return fault;
        for (const QString& a : answers)
            if (a != kCorrect && a != kWrong)
                return QStringLiteral("true-or-false answer \"%1\"").arg(a);
        return {};
    }
    case 3: {
        const int options = optionCount(e, 2, 5);
        const QString key = get(e, QStringLiteral("item6"));
        // Example: with three options, only A, B or C passes.
        if (key.size() != 1 || key[0] < u'A' || key[0].unicode() >= u'A' + options)
            return QStringLiteral("answer \"%1\" is not one of %2 options").arg(key).arg(options);
        if (get(e, QStringLiteral("item7")).toInt() < 1)
            return QStringLiteral("no column count");
        return {};
    }
    case 4:
    case 5: {
        const int options = optionCount(e, 2, 7);
        const QString key = get(e, QStringLiteral("item8")).trimmed();
        if (key.isEmpty())
            return QStringLiteral("no correct option");
        // Digits must name existing options in strictly rising order. Example: with four options
        // "13" passes, while "31", "11" and "15" fail.
        for (int i = 0; i < key.size(); ++i)
            if (key[i] < u'1' || key[i].unicode() > u'0' + options ||
                (i > 0 && key[i] <= key[i - 1]))
                return QStringLiteral("answer \"%1\" does not name ascending options of %2")
                    .arg(key)
                    .arg(options);
        return {};
    }
    case 6: {
        const QString key = get(e, QStringLiteral("item9")).trimmed();
        if (key.size() != 4 && key.size() != 6 && key.size() != 8)
            return QStringLiteral("link key \"%1\" is not 4, 6 or 8 digits").arg(key);
        // The key length equals the number of items: 4, 6 or 8 for two, three or four rows. Each
        // two-digit pair must link an odd item to a larger even one within range, with no item
        // used twice; "1423" passes.
        const int items = key.size();
        QSet<int> used;
        for (int i = 0; i < key.size(); i += 2) {
            const int a = key[i].digitValue();
            const int b = key[i + 1].digitValue();
            if (a < 1 || b > items || a >= b || a % 2 == b % 2 || used.contains(a) ||
                used.contains(b))
                return QStringLiteral("link key \"%1\" is not a pairing of left and right")
                    .arg(key);
            used << a << b;
        }
        for (int i = 1; i <= items; ++i)
            if (get(e, QStringLiteral("item%1").arg(i)).isEmpty())
                return QStringLiteral("matching item %1 is empty").arg(i);
        return {};
    }
    case 7: {
        const QString key = get(e, QStringLiteral("item8")).trimmed();
        // One digit means one pair and two digits mean two pairs. Digit p must be 2p + 1 or 2p +
        // 2.
        const int pairs = key.size() > 1 ? 2 : 1;
        if (key.isEmpty() || key.size() > 2)
            return QStringLiteral("strike-out key \"%1\"").arg(key);
        for (int p = 0; p < pairs; ++p) {
            const int d = key[p].digitValue();
            if (d != 2 * p + 1 && d != 2 * p + 2)
                return QStringLiteral("strike-out key \"%1\" does not take one word per pair")
                    .arg(key);
            const int first = p == 0 ? 2 : 5;
            if (get(e, QStringLiteral("item%1").arg(first)).isEmpty() ||
                get(e, QStringLiteral("item%1").arg(first + 1)).isEmpty())
                return QStringLiteral("word pair %1 is empty").arg(p + 1);
        }
        return {};
    }
    // Each underlined phrase must appear in the passage.
    case 14:
        for (const QString& phrase : answers)
            if (!body.contains(phrase))
                return QStringLiteral("underlined \"%1\" is not in the passage").arg(phrase);
        return {};
    }
    return {};
}

} // namespace

// Fill-in and true-or-false types score item13 once per answer, while choice, matching and
// picture-writing types score it once. Strike-out scores it once per pair. Other types, and an
// item13 that is not a number, give 0.
int entryPoints(const ReadEntry& e) {
    const int type = get(e, QStringLiteral("ty")).toInt();
    bool ok = false;
    const int each = get(e, QStringLiteral("item13")).toInt(&ok);
    if (!ok)
        return 0;
    switch (type) {
    case 1:
    case 2:
    case 11:
    case 12:
    case 8:
        return each * int(parts(get(e, QStringLiteral("item2"))).size());
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
        return each;
    case 7:
        return each * (get(e, QStringLiteral("item8")).trimmed().size() > 1 ? 2 : 1);
    }
    return 0;
}

// Checks the file twice: with this file's own rules and with the program's reader. Faults from
// both are listed together. The 100-point total is taken from the program's reader, not from
// entryPoints.
QStringList checkTestFile(const QByteArray& xml, bool comprehensive) {
    std::vector<ReadEntry> entries;
    if (!readTestFile(xml, {}, entries))
        return {QStringLiteral("not well-formed XML")};
    QStringList faults;
    for (const ReadEntry& e : entries) {
        const QString fault = entryFault(e);
        if (!fault.isEmpty())
            faults << e.element + QStringLiteral(": ") + fault;
    }

    // The program's own reader must take the file the same way, and its points are
    // the ones that count.
    linvora::TestPaperOptions options;
    options.kind = comprehensive ? PaperKind::Comprehensive : PaperKind::LessonTest;
    const linvora::TestPaper read = readTestPaperText(xml, options);
    if (!read.fileOk)
        faults << QStringLiteral("the program cannot read it: ") + read.fileError;
    if (read.stop)
        faults << read.stop->message();
    for (const QString& skipped : read.skipped)
        faults << skipped;
    int total = 0;
    for (const linvora::TestEntry& entry : read.entries) {
        if (entry.problem != EntryProblem::None)
            faults << entry.elementName + QStringLiteral(": ") + entry.problemDetail;
        // item13 is worth that much per blank, statement or word pair, else per question.
        total += entry.points * entry.answerCount();
    }
    // A different count means the program's reader dropped or added entries.
    if (read.entries.size() != entries.size())
        faults << QStringLiteral("the program reads %1 questions, not %2")
                      .arg(read.entries.size())
                      .arg(entries.size());
    // Only comprehensive papers must add up to exactly 100 points.
    if (comprehensive && total != 100)
        faults << QStringLiteral("points add up to %1, not 100").arg(total);
    return faults;
}

// Checks every paper's XML, then checks each lesson-test file once for every lesson with
// characters.
QStringList checkTestPapers(const std::vector<TestPaper>& papers,
                            const std::vector<VolumeSource>& course) {
    QStringList faults;
    for (const TestPaper& paper : papers) {
        const QByteArray xml = testPaperXml(paper);
        for (const QString& fault : checkTestFile(xml, paper.comprehensive))
            faults << paper.path + QStringLiteral(": ") + fault;
        // Only lesson-test papers whose book is a valid volume get the per-lesson check.
        if (paper.comprehensive || paper.book < 1 || paper.book > int(course.size()))
            continue;
        const VolumeSource& volume = course[size_t(paper.book - 1)];
        for (size_t u = 0; u < volume.units.size(); ++u)
            for (size_t l = 0; l < volume.units[u].lessons.size(); ++l) {
                if (volume.units[u].lessons[l].chars.empty())
                    continue;
                const QString filter = lessonFilter(int(u) + 1, int(l) + 1);
                std::vector<ReadEntry> taken;
                // readTestFile matches names by contains, so the filter c1s1 also takes c1s10_q1.
                // The startsWith check below reports that case.
                readTestFile(xml, filter, taken);
                if (taken.empty())
                    faults << paper.path + QStringLiteral(": no questions for ") + filter;
                for (const ReadEntry& e : taken)
                    if (!e.element.startsWith(filter + u'_'))
                        faults << paper.path +
                                      QStringLiteral(": the filter %1 also takes %2 (a unit of "
                                                     "ten or more lessons)")
                                          .arg(filter, e.element);
            }
    }
    return faults;
}

// The hex SHA-1 of a fixed tag, the kind number and each subject. The path is not included, so
// pictures with the same content share a recipe.
QByteArray TestPicture::recipe() const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData("test picture 1\n");
    hash.addData(QByteArray::number(int(kind)));
    for (const QString& s : subjects)
        hash.addData("\n" + s.toUtf8());
    return hash.result().toHex();
}

// Keeps the first picture for each path. Later ones with the same path are dropped, even if their
// kind or subjects differ.
std::vector<TestPicture> testPictures(const std::vector<TestPaper>& papers) {
    std::vector<TestPicture> out;
    QSet<QString> seen;
    for (const TestPaper& paper : papers)
        for (const TestPicture& p : paper.pictures)
            if (!seen.contains(p.path)) {
                seen.insert(p.path);
                out.push_back(p);
            }
    return out;
}

namespace {

// Any id not matched below draws the house. save and restore leave the caller's pen and brush
// unchanged.
void drawThing(QPainter& p, const QString& id, const QRectF& r) {
    const QPointF c = r.center();
    // s is 80% of half the smaller side. Example: a 112×82 rect gives s = 41 × 0.8 = 32.8.
    const qreal s = std::min(r.width(), r.height()) / 2 * 0.8;
    p.save();
    if (id == u"sun") {
        p.setPen(QPen(QColor(0xE8, 0x9A, 0x10), 4));
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 30);
            p.drawLine(QPointF(0, s * 0.62), QPointF(0, s));
            p.restore();
        }
        p.setBrush(QColor(0xFF, 0xC8, 0x20));
        p.drawEllipse(c, s * 0.5, s * 0.5);
    } else if (id == u"moon") {
        // The crescent is the disc minus a second disc shifted up and to the right.
        QPainterPath moon;
        moon.addEllipse(c, s * 0.7, s * 0.7);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(s * 0.35, -s * 0.2), s * 0.6, s * 0.6);
        p.setPen(QPen(QColor(0xB0, 0x90, 0x20), 3));
        p.setBrush(QColor(0xFF, 0xE0, 0x60));
        p.drawPath(moon.subtracted(bite));
    } else if (id == u"tree") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8B, 0x5A, 0x2B));
        p.drawRect(QRectF(c.x() - s * 0.12, c.y(), s * 0.24, s * 0.9));
        p.setBrush(QColor(0x3C, 0xA0, 0x3C));
        p.drawEllipse(c + QPointF(0, -s * 0.3), s * 0.6, s * 0.55);
    } else if (id == u"fish") {
        p.setPen(QPen(QColor(0x20, 0x60, 0xA0), 3));
        p.setBrush(QColor(0x60, 0xB0, 0xF0));
        p.drawEllipse(c, s * 0.6, s * 0.35);
        QPolygonF tail{c + QPointF(s * 0.55, 0), c + QPointF(s * 0.95, -s * 0.35),
                       c + QPointF(s * 0.95, s * 0.35)};
        p.drawPolygon(tail);
        p.setBrush(Qt::black);
        p.drawEllipse(c + QPointF(-s * 0.35, -s * 0.08), s * 0.06, s * 0.06);
    } else if (id == u"flower") {
        p.setPen(QPen(QColor(0x30, 0x90, 0x30), 4));
        p.drawLine(c, c + QPointF(0, s));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF0, 0x60, 0x90));
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(c + QPointF(0, -s * 0.2));
            p.rotate(i * 72);
            p.drawEllipse(QPointF(0, -s * 0.32), s * 0.2, s * 0.3);
            p.restore();
        }
        p.setBrush(QColor(0xFF, 0xD0, 0x30));
        p.drawEllipse(c + QPointF(0, -s * 0.2), s * 0.18, s * 0.18);
    } else {
        // house
        p.setPen(QPen(QColor(0x60, 0x30, 0x20), 3));
        p.setBrush(QColor(0xF5, 0xDE, 0xB3));
        p.drawRect(QRectF(c.x() - s * 0.6, c.y() - s * 0.1, s * 1.2, s * 0.9));
        p.setBrush(QColor(0xC0, 0x40, 0x30));
        p.drawPolygon(QPolygonF{c + QPointF(-s * 0.8, -s * 0.1), c + QPointF(0, -s * 0.8),
                                c + QPointF(s * 0.8, -s * 0.1)});
        p.setBrush(QColor(0x8B, 0x5A, 0x2B));
        p.drawRect(QRectF(c.x() - s * 0.15, c.y() + s * 0.35, s * 0.3, s * 0.45));
    }
    p.restore();
}

QFont cardFont(int pixels, bool kai) {
    QFont font;
    font.setFamilies(
        kai ? QStringList{QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Micro Hei")}
            : QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixels);
    return font;
}

} // namespace

QImage paintTestPicture(const TestPicture& picture) {
    const bool option = picture.kind == TestPicture::Kind::Object;
    // Object pictures are 120×90 option images; every other kind is 240×180.
    const QSize size = option ? QSize(120, 90) : QSize(240, 180);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    switch (picture.kind) {
    case TestPicture::Kind::Object:
        drawThing(p, picture.subjects.value(0), all.adjusted(4, 4, -4, -4));
        break;
    case TestPicture::Kind::Scene: {
        // Sky above and ground in the bottom 40 pixels.
        p.fillRect(all.adjusted(0, 0, 0, -40), QColor(0xDD, 0xEE, 0xFF));
        p.fillRect(all.adjusted(0, all.height() - 40, 0, 0), QColor(0xB8, 0xE0, 0x90));
        // Each subject gets an equal column. max keeps the divisor at least 1 when there are no
        // subjects.
        const qreal w = all.width() / qreal(std::max<qsizetype>(1, picture.subjects.size()));
        for (int i = 0; i < picture.subjects.size(); ++i)
            drawThing(p, picture.subjects[i], QRectF(i * w, 10, w, all.height() - 30));
        break;
    }
    case TestPicture::Kind::CharCard: {
        // A character in a square grid with dashed middle lines.
        const QRectF box(all.center().x() - 75, all.center().y() - 75, 150, 150);
        // A 150-pixel square centred in the picture, split by dashed lines into four squares.
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 3));
        p.setBrush(QColor(0xFF, 0xFA, 0xF0));
        p.drawRect(box);
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 1, Qt::DashLine));
        p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        p.setPen(Qt::black);
        p.setFont(cardFont(118, true));
        p.drawText(box, Qt::AlignCenter, picture.subjects.value(0));
        break;
    }
    case TestPicture::Kind::PinyinCard:
        p.setPen(QPen(QColor(0x20, 0x60, 0xA0), 4));
        p.setBrush(QColor(0xE8, 0xF4, 0xFF));
        p.drawRoundedRect(all.adjusted(10, 30, -10, -30), 16, 16);
        p.setPen(QColor(0x10, 0x30, 0x60));
        p.setFont(cardFont(56, false));
        p.drawText(all, Qt::AlignCenter, picture.subjects.value(0));
        break;
    }
    return image;
}

// Empty when encoding fails.
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

// A topic clip of type 1, 2, 11 or 12 that is marked 词语 and has no picture plays from the shared
// sound folder. All others, type 3 always, go to the paper's TestSound folder. A type 3 option
// naming an .mp3 and no image adds a clip named after its text. Each path is added once, and the
// first text for it wins.
std::vector<TestClip> testClips(const std::vector<TestPaper>& papers) {
    std::vector<TestClip> clips;
    QSet<QString> seen;
    const auto add = [&](const QString& path, const QString& text) {
        if (!seen.contains(path)) {
            seen.insert(path);
            clips.push_back({path, text});
        }
    };
    for (const TestPaper& paper : papers) {
        const QString folder = kEdition + QStringLiteral("/TestSound/book%1/").arg(paper.book);
        for (const TestEntry& e : paper.entries) {
            const int type = e.value(QStringLiteral("ty")).toInt();
            const QString topic = e.value(QStringLiteral("topicsnd")).trimmed();
            // Needs both a picture name and a placement word of at least three characters.
            const bool hasPicture = e.value(QStringLiteral("item12")).size() >= 5 &&
                                    e.value(QStringLiteral("item11")).size() >= 3;
            if (!topic.isEmpty() && (type <= 3 || type == 11 || type == 12)) {
                if (type != 3 && !hasPicture && e.value(QStringLiteral("snd_type")) == u"词语")
                    add(kEdition + QStringLiteral("/sound/") + SoundFileName(topic) +
                            QStringLiteral(".mp3"),
                        topic);
                else
                    add(folder + SoundFileName(topic) + QStringLiteral(".mp3"), topic);
            }
            if (type == 3)
                for (int i = 2; i <= 5; ++i) {
                    const QString option = e.value(QStringLiteral("item%1").arg(i));
                    if (option.contains(QStringLiteral(".mp3"), Qt::CaseInsensitive) &&
                        !option.contains(QStringLiteral(".jpg"), Qt::CaseInsensitive) &&
                        !option.contains(QStringLiteral(".png"), Qt::CaseInsensitive)) {
                        // chopped(4) removes the extension, whatever its case.
                        const QString text = option.trimmed().chopped(4);
                        add(folder + SoundFileName(text) + QStringLiteral(".mp3"), text);
                    }
                }
        }
    }
    return clips;
}

// Only clips under /TestSound/ become jobs; clips in the shared sound folder are left out. An
// empty volume set takes every paper. Each path gets one speech job, attributed to the first paper
// that names it.
std::vector<SoundJob> testSoundJobs(const std::vector<TestPaper>& papers,
                                    const QSet<int>& volumes) {
    std::vector<SoundJob> jobs;
    for (const TestPaper& paper : papers) {
        if (!volumes.isEmpty() && !volumes.contains(paper.book))
            continue;
        for (const TestClip& clip : testClips({paper}))
            if (clip.path.contains(QStringLiteral("/TestSound/")) &&
                std::none_of(jobs.begin(), jobs.end(),
                             [&](const SoundJob& j) { return j.path == clip.path; }))
                jobs.push_back(
                    {clip.path, SoundJob::Kind::Speech, {clip.text}, {paper.path, 0}, {}});
    }
    return jobs;
}

} // namespace linvora::datagen
