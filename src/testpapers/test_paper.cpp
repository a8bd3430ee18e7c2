/*
 * Reads a test paper from XML into a TestPaper of typed entries. readTestPaperFile reads the bytes
 * with a size cap, readTestPaperText parses them, and readTestPaperDocument walks the root's
 * element children. For each child it reads `ty`, `item12`, sometimes `item11`, then the attribute
 * list typeAttributes gives for the type. A missing attribute ends the paper at that element,
 * while an unknown type leaves out just that element. interpret then derives pictures, clips,
 * points, answers and checked keys, and flag keeps only the first problem found. answerKeyText and
 * listComprehensivePapers build the printed key and the list of paper names.
 */
#include "testpapers/test_paper.h"

#include "common/logging.h"
#include "data/data_paths.h"
#include "data/regular_file.h"
#include "data/text_codec.h"
#include "data/xml_file.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtDebug>

#include <algorithm>

namespace linvora {

namespace {

// What a whole paper is worth.
constexpr int kMostPoints = 100;

using A = EntryAttribute;

// What each type reads besides `ty`, `item12` and (for a picture name of five
// or more characters) `item11`. Types 9, 11 and 12 add `item13` in a
// comprehensive paper.
std::vector<EntryAttribute> typeAttributes(QuestionType type, PaperKind kind) {
    // Only the lists of WrittenAnswer and the two open blank types depend on this. In a
    // comprehensive paper they gain Item13 at the end; every other list is the same for both
    // kinds.
    const bool scored = kind == PaperKind::Comprehensive;
    // The reader goes through a list in order and stops at the first absent attribute, so the
    // order here decides which attribute a ReadStop names.
    switch (type) {
    case QuestionType::BracketBlanks:
    case QuestionType::UnderlineBlanks:
        // When a long picture name has already caused Item11 to be read, the reader skips it here
        // so it is not read twice.
        return {A::Bt, A::Item1, A::Item2, A::Item11, A::Item13, A::TopicSnd, A::SndType};
    case QuestionType::SingleChoice:
        return {A::Bt,    A::Item1, A::Item2,  A::Item3,  A::Item4,   A::Item5,
                A::Item6, A::Item7, A::Item11, A::Item13, A::TopicSnd};
    case QuestionType::MultipleChoiceRows:
    case QuestionType::StrikeOut:
        return {A::Bt,    A::Item1, A::Item2, A::Item3,  A::Item4,  A::Item5,
                A::Item6, A::Item7, A::Item8, A::Item11, A::Item13, A::TopicSnd};
    case QuestionType::MultipleChoiceRow:
        return {A::Bt,    A::Item1, A::Item2, A::Item3,  A::Item4,   A::Item5,
                A::Item6, A::Item7, A::Item8, A::Item13, A::TopicSnd};
    case QuestionType::LineMatching:
        return {A::Bt,    A::Item1, A::Item2, A::Item3,  A::Item4,  A::Item5,   A::Item6,
                A::Item7, A::Item8, A::Item9, A::Item11, A::Item13, A::TopicSnd};
    case QuestionType::TrueFalse:
        return {A::Bt, A::Item1, A::Item2, A::Item13};
    case QuestionType::WrittenAnswer:
        if (scored)
            return {A::Bt, A::Item1, A::Item2, A::Item11, A::TopicSnd, A::Item13};
        return {A::Bt, A::Item1, A::Item2, A::Item11, A::TopicSnd};
    case QuestionType::ReadingPassage:
        return {A::Bt, A::Item1, A::Item2, A::Item11};
    case QuestionType::OpenBracketBlanks:
    case QuestionType::OpenUnderlineBlanks:
        if (scored)
            return {A::Bt, A::Item1, A::Item2, A::Item11, A::TopicSnd, A::SndType, A::Item13};
        return {A::Bt, A::Item1, A::Item2, A::Item11, A::TopicSnd, A::SndType};
    case QuestionType::SectionHeading:
        return {A::Bt, A::Item1, A::TopicSnd};
    case QuestionType::UnderlinedPassage:
    case QuestionType::FilledPassage:
        return {A::Bt, A::Item1, A::Item2};
    }
    return {};
}

const char* attributeKey(EntryAttribute attribute) {
    // Indexed by the enumerator's integer value, so these names must stay in the same order as
    // EntryAttribute.
    static constexpr const char* kNames[] = {
        "ty",    "item12", "item11", "bt",    "item1", "item2",  "item3",    "item4",
        "item5", "item6",  "item7",  "item8", "item9", "item13", "topicsnd", "snd_type"};
    return kNames[int(attribute)];
}

// The value slot of an attribute in an entry.
QString& slot(TestEntry& e, EntryAttribute attribute) {
    // Bt, TopicSnd and SndType fill named fields, and item attributes fill items at their own
    // number.
    switch (attribute) {
    case A::Bt:
        return e.title;
    case A::TopicSnd:
        return e.topicSound;
    case A::SndType:
        return e.soundStyle;
    case A::Item11:
        return e.items[11];
    case A::Item12:
        return e.items[12];
    case A::Item13:
        return e.items[13];
    // For example, Item3 is two past Item1, which gives items[3].
    default:
        // Item1..Item9 follow each other in the enumeration.
        return e.items[size_t(int(attribute) - int(A::Item1) + 1)];
    }
}

bool hasType(QuestionType type, std::initializer_list<QuestionType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A plain decimal number of at most nine digits (no sign, no spaces inside).
std::optional<int> wholeNumber(const QString& text) {
    // Surrounding whitespace is trimmed first, so " 12 " reads as 12 while "1 2" or "-3" fails.
    // "007" reads as 7.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // At most nine digits keeps the value at or below 999,999,999, inside int, so this cannot
        // overflow.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

int digitAt(const QString& text, qsizetype i) {
    const QChar c = text.at(i);
    // A non-digit gives -1, which every caller's range check then rejects. `i` must be a valid
    // index.
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

void flag(TestEntry& e, EntryProblem problem, const QString& detail) {
    // Only the first problem is kept, so problemDetail always describes the earliest check that
    // failed for this entry.
    if (e.problem != EntryProblem::None)
        return;
    e.problem = problem;
    e.problemDetail = detail;
}

// Options from `first` on: A and B always, then while the text is not empty.
void readOptions(TestEntry& e, int first, int last) {
    for (int i = first; i <= last; ++i) {
        // For example, items[2..5] of "x", "", "y", "" give three options: x, the empty B, and y.
        // The empty item[5] ends the list.
        if (i >= first + 2 && e.items[size_t(i)].isEmpty())
            break;
        e.options.push_back({e.items[size_t(i)], false, {}, false, {}});
    }
}

void checkMarkers(TestEntry& e) {
    e.marker = markerFor(e.type);
    e.markerPositions = findMarkers(e.body(), e.marker);
    // A mismatch only flags the entry; answers and positions are left as found.
    if (e.markerPositions.size() != e.answers.size())
        flag(e, EntryProblem::MarkerCountMismatch,
             QStringLiteral("%1 markers, %2 answers")
                 .arg(e.markerPositions.size())
                 .arg(e.answers.size()));
}

// Picture files are spelt with an ASCII g where the names use the pinyin ɡ.
QString pictureFileName(QString name) {
    // `name` is taken by value, so only this copy has every U+0261 replaced.
    return name.replace(QChar(0x0261), QLatin1Char('g'));
}

void readSingleChoice(TestEntry& e, const TestPaperOptions& options) {
    // Options come from items 2 to 5. items[6] holds the answer letter and items[7] the column
    // count.
    readOptions(e, 2, 5);
    for (ChoiceOption& option : e.options) {
        const QString text = option.text.trimmed();
        // The test is "contains", not "ends with", and the whole trimmed text is used as the file
        // name. A text naming both a picture and a clip becomes a picture only.
        if (text.contains(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
            text.contains(QStringLiteral(".png"), Qt::CaseInsensitive)) {
            option.isPicture = true;
            option.picture = options.layout.testPicture(options.mediaBook, pictureFileName(text));
            continue;
        }
        // The clip is named after the text before ".mp3"; for a text that ends in
        // it that is the text without its last four characters.
        const qsizetype at = text.lastIndexOf(QStringLiteral(".mp3"), -1, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        option.isSound = true;
        option.clip = options.layout.testSound(options.mediaBook, SoundFileName(text.left(at)));
    }
    const QString& letter = e.items[6];
    // Only a single capital letter counts: "B" gives index 1. A lowercase "b" gives 33 and is
    // flagged, as is an empty or two-letter key.
    const int index = letter.size() == 1 ? letter.at(0).unicode() - u'A' : -1;
    if (index < 0 || index >= int(e.options.size()))
        flag(e, EntryProblem::BadAnswerKey,
             QStringLiteral("answer \"%1\" names none of the %2 options")
                 .arg(letter)
                 .arg(e.options.size()));
    else
        e.correctOptions = {index};
    // A missing, non-numeric or zero column count reads as one column.
    e.optionColumns = std::max(1, wholeNumber(e.items[7]).value_or(1));
}

void readMultipleChoice(TestEntry& e) {
    // Up to six options come from items 2 to 7, and the digit key is in items[8].
    readOptions(e, 2, 7);
    const QString key = e.items[8].trimmed();
    int previous = 0;
    bool ok = !key.isEmpty();
    // Digits must rise strictly and stay within the option count. With five options, "135" gives
    // indices 0, 2 and 4, while "31" or "1a" fails at the offending digit.
    for (qsizetype i = 0; ok && i < key.size(); ++i) {
        const int d = digitAt(key, i);
        ok = d > previous && d <= int(e.options.size());
        previous = d;
        if (ok)
            e.correctOptions.append(d - 1);
    }
    if (!ok) {
        // The partial indices are dropped, so a bad key never leaves half a key behind.
        e.correctOptions.clear();
        flag(e, EntryProblem::BadAnswerKey,
             QStringLiteral("key \"%1\" is not ascending option digits 1..%2")
                 .arg(key)
                 .arg(e.options.size()));
    }
}

void readLineMatching(TestEntry& e) {
    const QString key = e.items[9].trimmed();
    // Each link is a pair of digits, so 4, 6 or 8 characters mean 2, 3 or 4 links.
    const bool lengthOk = key.size() == 4 || key.size() == 6 || key.size() == 8;
    // The rows the paper shows whatever the key: (5) and (6) once it is longer than
    // four characters, (7) and (8) when it has eight.
    e.matchingRows = key.size() > 4 ? (key.size() == 8 ? 4 : 3) : 2;
    // Items are numbered 1 to last across both columns.
    const int last = 2 * e.matchingRows;
    QList<int> used;
    bool ok = lengthOk;
    for (qsizetype i = 0; ok && i + 1 < key.size(); i += 2) {
        const int a = digitAt(key, i);
        const int b = digitAt(key, i + 1);
        // A link joins the left column (odd) with the right (even), each item once.
        ok = a >= 1 && b > a && b <= last && (a + b) % 2 == 1 && !used.contains(a) &&
             !used.contains(b);
        used << a << b;
        if (ok)
            e.matchingLinks.emplace_back(a, b);
    }
    if (!ok) {
        e.matchingLinks.clear();
        flag(
            e, EntryProblem::BadAnswerKey,
            QStringLiteral("matching key \"%1\" is not 2 to 4 links between the columns").arg(key));
    }
}

void readStrikeOut(TestEntry& e) {
    const QString key = e.items[8].trimmed();
    // Any key longer than one character means two pairs. The length must then equal the pair
    // count, so a three-character key fails.
    e.wordPairs = key.size() > 1 ? 2 : 1;
    // One word of each pair: 1 or 2 for the first pair, 3 or 4 for the second.
    bool ok = key.size() == e.wordPairs;
    bool pairTaken[2] = {false, false};
    for (qsizetype i = 0; ok && i < key.size(); ++i) {
        const int d = digitAt(key, i);
        const int pair = (d - 1) / 2;
        // The range tests run before pairTaken[pair] is read, so the array is only indexed with
        // pair 0 or 1. "14" strikes words 1 and 4; "12" fails because both words are in the first
        // pair.
        ok = d >= 1 && d <= 2 * e.wordPairs && !pairTaken[pair];
        if (ok) {
            pairTaken[pair] = true;
            e.struckWords.append(d);
        }
    }
    if (!ok) {
        e.struckWords.clear();
        flag(e, EntryProblem::BadAnswerKey,
             QStringLiteral("strike-out key \"%1\" does not name one word of each pair").arg(key));
    }
}

// The type-specific part of an entry whose attributes are all read.
void interpret(TestEntry& e, const TestPaperOptions& options) {
    using T = QuestionType;
    const T t = e.type;

    // The picture: name of five or more characters and a placement word of three.
    const QString& pictureName = e.items[12];
    // The excluded types never show a picture, whatever their attributes hold.
    e.hasPicture = pictureName.size() >= 5 && e.items[11].size() >= 3 &&
                   !hasType(t, {T::MultipleChoiceRow, T::TrueFalse, T::SectionHeading,
                                T::UnderlinedPassage, T::FilledPassage});
    if (e.hasPicture) {
        e.picturePath = options.layout.testPicture(options.mediaBook, pictureFileName(pictureName));
        const QString& word = e.items[11];
        // The match is exact and case-sensitive, so "Left" falls to Other.
        e.placement = word == u"left"     ? PicturePlacement::Left
                      : word == u"right"  ? PicturePlacement::Right
                      : word == u"top"    ? PicturePlacement::Top
                      : word == u"bottom" ? PicturePlacement::Bottom
                                          : PicturePlacement::Other;
    }

    const QString topic = e.topicSound.trimmed();
    const bool blanks = hasType(
        t, {T::BracketBlanks, T::UnderlineBlanks, T::OpenBracketBlanks, T::OpenUnderlineBlanks});
    // Only blank types and single choice get a question clip. The word-sound folder is used only
    // for a blank type with that sound style and no picture; every other case uses the book's test
    // sounds.
    if (!topic.isEmpty() && (blanks || t == T::SingleChoice)) {
        const QString sound = SoundFileName(topic);
        e.questionClip = blanks && e.soundStyle == u"词语" && !e.hasPicture
                             ? options.layout.wordSound(sound)
                             : options.layout.testSound(options.mediaBook, sound);
    }

    // An empty or non-numeric item13 gives 0 points with pointsValid false. item13 reaches here
    // undecoded, as the reader keeps it raw.
    const auto points = wholeNumber(e.items[13]);
    e.pointsValid = points.has_value();
    e.points = points.value_or(0);
    // A whole paper is worth 100 points, so no blank can be worth more: a larger
    // value is a broken file, and read as 100 it cannot overflow the sums.
    if (e.points > kMostPoints) {
        qCWarning(lcLinvora).noquote()
            << QStringLiteral("test paper: a blank worth %1 points is read as worth %2")
                   .arg(e.points)
                   .arg(kMostPoints);
        e.points = kMostPoints;
    }

    switch (t) {
    case T::BracketBlanks:
    case T::UnderlineBlanks:
        // splitList keeps empty parts, so "a||b" gives three answers with an empty middle one,
        // which is flagged below.
        e.answers = splitList(e.items[2]);
        checkMarkers(e);
        // An empty answer would count an untouched blank as right.
        if (e.answers.contains(QString()))
            flag(e, EntryProblem::BadAnswerKey, QStringLiteral("a blank has an empty answer"));
        break;
    case T::OpenBracketBlanks:
    case T::OpenUnderlineBlanks:
    case T::FilledPassage:
        e.answers = splitList(e.items[2]);
        checkMarkers(e);
        break;
    case T::TrueFalse:
        e.answers = splitList(e.items[2]);
        checkMarkers(e);
        // Every verdict is checked, but flag keeps only the first bad one.
        for (const QString& answer : std::as_const(e.answers))
            if (answer != u"√" && answer != u"×")
                flag(e, EntryProblem::BadAnswerKey,
                     QStringLiteral("verdict \"%1\" is neither √ nor ×").arg(answer));
        break;
    case T::UnderlinedPassage:
        // Answers are split without any marker check.
        e.answers = splitList(e.items[2]);
        break;
    case T::SingleChoice:
        readSingleChoice(e, options);
        break;
    case T::MultipleChoiceRows:
    case T::MultipleChoiceRow:
        readMultipleChoice(e);
        break;
    case T::LineMatching:
        readLineMatching(e);
        break;
    case T::StrikeOut:
        readStrikeOut(e);
        break;
    // These types take no answers.
    case T::WrittenAnswer:
    case T::ReadingPassage:
    case T::SectionHeading:
        break;
    }
}

std::optional<QuestionType> questionType(const QString& ty) {
    // Exact text "1".."15": " 1" or "01" is not a type.
    for (int i = 1; i <= 15; ++i)
        if (ty == QString::number(i))
            return QuestionType(i);
    return std::nullopt;
}

} // namespace

QString attributeName(EntryAttribute attribute) {
    return QString::fromLatin1(attributeKey(attribute));
}

QString markerFor(QuestionType type) {
    switch (type) {
    case QuestionType::BracketBlanks:
    case QuestionType::OpenBracketBlanks:
        // The type's marker is what findMarkers searches for in the body; an empty marker finds
        // nothing.
        return QStringLiteral("(  ");
    case QuestionType::UnderlineBlanks:
    case QuestionType::OpenUnderlineBlanks:
        return QStringLiteral("﹏_");
    case QuestionType::TrueFalse:
        return QStringLiteral("(     ");
    case QuestionType::FilledPassage:
        return QStringLiteral("_______");
    default:
        return {};
    }
}

QStringList splitList(const QString& value) {
    // Empty text gives no answers rather than one empty answer, which the blank check would flag.
    if (value.isEmpty())
        return {};
    return value.split(u'|', Qt::KeepEmptyParts);
}

QList<int> findMarkers(const QString& text, const QString& marker) {
    QList<int> positions;
    if (marker.isEmpty())
        return positions;
    // The search resumes after each match, so occurrences do not overlap: 14 underscores hold two
    // seven-underscore markers, and 13 hold one.
    for (qsizetype at = text.indexOf(marker); at >= 0;
         at = text.indexOf(marker, at + marker.size()))
        positions.append(int(at));
    return positions;
}

int TestEntry::answerCount() const {
    using T = QuestionType;
    // This is the number of marked answers: each blank or verdict, one per strike-out pair, and
    // one for a whole choice, matching or written question. Passages and headings count zero.
    switch (type) {
    case T::BracketBlanks:
    case T::UnderlineBlanks:
    case T::OpenBracketBlanks:
    case T::OpenUnderlineBlanks:
    case T::TrueFalse:
        return int(answers.size());
    case T::StrikeOut:
        return wordPairs;
    case T::SingleChoice:
    case T::MultipleChoiceRows:
    case T::MultipleChoiceRow:
    case T::LineMatching:
    case T::WrittenAnswer:
        return 1;
    default:
        return 0;
    }
}

bool TestEntry::isAutoMarked() const {
    // Auto-marked means an enumerator value from 1 to 8.
    return int(type) >= 1 && int(type) <= 8;
}

bool TestEntry::isHandMarked() const {
    return hasType(type, {QuestionType::WrittenAnswer, QuestionType::OpenBracketBlanks,
                          QuestionType::OpenUnderlineBlanks});
}

int TestEntry::possibleLoss() const {
    // For example, 5 points and 3 blanks risk 15. Types that are not auto-marked risk nothing
    // here.
    return isAutoMarked() ? points * answerCount() : 0;
}

QString TestEntry::answerKeyLine() const {
    using T = QuestionType;
    // `number` is 0 for entries that are never numbered.
    const QString head = QStringLiteral("第%1题：").arg(number);
    switch (type) {
    case T::BracketBlanks:
    case T::UnderlineBlanks:
    case T::TrueFalse:
    case T::OpenBracketBlanks:
    case T::OpenUnderlineBlanks:
        return head + items[2];
    case T::SingleChoice:
        return head + items[6];
    case T::MultipleChoiceRows:
    case T::MultipleChoiceRow: {
        // Digits 1 to 6 become letters A to F, so "135" prints as "ACE".
        QString key = items[8];
        for (int d = 1; d <= 6; ++d)
            key.replace(QChar(u'0' + d), QChar(u'A' + d - 1));
        return head + key;
    }
    case T::LineMatching:
        return head + items[9];
    case T::StrikeOut: {
        // Each replacement works on the result of the one before, as the key
        // has always been written.
        QString key = items[8];
        // If items[2] itself contains a '2', the next replacement rewrites that too. The second
        // pair's words come from items 5 and 6.
        key.replace(u'1', items[2]);
        key.replace(u'2', items[3]);
        key.replace(u'3', items[5]);
        key.replace(u'4', items[6]);
        return head + key;
    }
    case T::WrittenAnswer:
        // An answer that is empty or only whitespace prints as the fixed placeholder.
        return head + (items[2].trimmed().isEmpty() ? QStringLiteral("略") : items[2]);
    case T::SectionHeading:
        return title;
    default:
        return {};
    }
}

QString ReadStop::message() const {
    return QStringLiteral("test paper: element %1 <%2> lacks attribute \"%3\"; the paper "
                          "ends before it")
        .arg(elementIndex)
        .arg(elementName, attributeName(attribute));
}

QString lessonSectionFilter(int unitNo, int lessonNo) {
    // Unit 3, lesson 2 gives "c3s2". The match is a substring test, so "c1s1" also matches an
    // element named "c1s12".
    return QStringLiteral("c%1s%2").arg(unitNo).arg(lessonNo);
}

bool matchesSectionFilter(const QString& elementName, const QString& filter) {
    return elementName.contains(filter);
}

QStringList listComprehensivePapers(const DataLayout& layout, int book) {
    const QString folder = layout.testPaperFolder(book);
    // A book with no paper folder has no papers.
    if (folder.isEmpty())
        return {};
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QFileInfo& info : files) {
        const QString name = info.fileName().chopped(4);
        // A name the paper path would refuse could never be opened.
        if (info.fileName().endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) &&
            !name.isEmpty() && isSafeFileName(name + QStringLiteral(".xml")))
            names.append(name);
    }
    // Numeric mode sorts paper 2 before paper 10. A plain comparison breaks collator ties, which
    // keeps the order strict and the same on every run.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

TestPaper readTestPaperDocument(const pugi::xml_document& doc, const TestPaperOptions& options) {
    TestPaper paper;
    paper.kind = options.kind;
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        paper.fileError = QStringLiteral("no document element");
        return paper;
    }
    // Set once a root exists, even if the entries stop early or none are read.
    paper.fileOk = true;
    int running = 0;
    // Counts every element child, filtered or not, so elementIndex is the position among all
    // elements.
    int index = -1;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        ++index;
        const QString name = fromXml(node.name());
        // Filtered-out elements are never read, so their missing attributes cannot stop the paper.
        if (!options.sectionFilter.isEmpty() && !matchesSectionFilter(name, options.sectionFilter))
            continue;

        TestEntry e;
        e.elementName = name;
        e.elementIndex = index;
        std::optional<EntryAttribute> missing;
        auto value = [&](EntryAttribute a) -> std::optional<QString> {
            const pugi::xml_attribute attr = node.attribute(attributeKey(a));
            if (!attr) {
                missing = a;
                return std::nullopt;
            }
            const QString raw = fromXml(attr.value());
            // item13 stays raw; every other value goes through DecodeValue.
            return a == A::Item13 ? raw : DecodeValue(raw);
        };
        auto read = [&](EntryAttribute a) {
            auto v = value(a);
            if (v)
                slot(e, a) = std::move(*v);
            return v.has_value();
        };

        const auto ty = value(A::Ty);
        // When `ty` is missing, `read` is not called and `missing` already names Ty.
        bool complete = ty && read(A::Item12);
        // The placement word is read only for a picture name that can be a picture.
        const bool longName = complete && e.items[12].size() >= 5;
        // item11 is read early only for a long picture name; the type's list then skips it.
        if (complete && longName)
            complete = read(A::Item11);
        const auto type = ty ? questionType(*ty) : std::nullopt;
        if (complete && type) {
            e.type = *type;
            for (EntryAttribute a : typeAttributes(*type, options.kind)) {
                if (a == A::Item11 && longName)
                    continue;
                if (!read(a)) {
                    complete = false;
                    break;
                }
            }
        }
        if (!complete) {
            // `complete` only turns false after `value` has set `missing`, so it is set here. The
            // break drops every later element but keeps the entries already read.
            paper.stop = ReadStop{index, name, *missing};
            qCWarning(lcLinvora).noquote() << paper.stop->message();
            break;
        }
        // An unknown type only leaves this element out; reading goes on with the next one.
        if (!type) {
            const QString message =
                QStringLiteral("test paper: element %1 <%2> has unknown question type \"%3\"; "
                               "left out")
                    .arg(index)
                    .arg(name, *ty);
            qCWarning(lcLinvora).noquote() << message;
            paper.skipped.append(message);
            continue;
        }

        interpret(e, options);
        // A heading restarts numbering, so questions count 1, 2, 3 again after each heading.
        // Passages stay unnumbered.
        if (e.type == QuestionType::SectionHeading)
            running = 0;
        else if (!hasType(e.type, {QuestionType::ReadingPassage, QuestionType::UnderlinedPassage,
                                   QuestionType::FilledPassage}))
            e.number = ++running;
        if (e.problem != EntryProblem::None)
            qCWarning(lcLinvora).noquote() << QStringLiteral("test paper: element %1 <%2>: %3")
                                                  .arg(index)
                                                  .arg(name, e.problemDetail);
        paper.entries.push_back(std::move(e));
    }
    return paper;
}

TestPaper readTestPaperText(const QByteArray& bytes, const TestPaperOptions& options) {
    pugi::xml_document doc;
    QString error;
    // The size is checked before parsing, and the same test then picks which error to report.
    if (bytes.size() > kMaxTestFileBytes || !loadXmlText(bytes, doc, &error)) {
        TestPaper paper;
        paper.kind = options.kind;
        paper.fileError =
            bytes.size() > kMaxTestFileBytes ? QStringLiteral("file too large") : error;
        return paper;
    }
    return readTestPaperDocument(doc, options);
}

TestPaper readTestPaperFile(const QString& path, const TestPaperOptions& options) {
    // An empty path is never read and gets its own message.
    const auto bytes = path.isEmpty() ? std::nullopt : readRegularFile(path, kMaxTestFileBytes);
    if (!bytes) {
        TestPaper paper;
        paper.kind = options.kind;
        paper.fileError =
            path.isEmpty()
                ? QStringLiteral("the paper's name is not a file name, so it is missing")
                : QStringLiteral("%1: missing, not a regular file or larger than %2 bytes")
                      .arg(path)
                      .arg(kMaxTestFileBytes);
        qCWarning(lcLinvora).noquote() << "test paper:" << paper.fileError;
        return paper;
    }
    TestPaper paper = readTestPaperText(*bytes, options);
    if (!paper.fileOk) {
        // The path is added here because readTestPaperText reports parse errors without it.
        paper.fileError = path + QStringLiteral(": ") + paper.fileError;
        qCWarning(lcLinvora).noquote() << "test paper:" << paper.fileError;
    }
    return paper;
}

TestPaper readLessonTest(const DataLayout& layout, int book, int unitNo, int lessonNo) {
    return readTestPaperFile(
        layout.lessonTestFile(book),
        {PaperKind::LessonTest, lessonSectionFilter(unitNo, lessonNo), layout, book});
}

TestPaper readComprehensivePaper(const DataLayout& layout, int book, const QString& paperName) {
    // A comprehensive paper is its own file, so every element is read.
    return readTestPaperFile(layout.testPaperFile(book, paperName),
                             {PaperKind::Comprehensive, QString(), layout, book});
}

QString answerKeyText(const TestPaper& paper) {
    QStringList lines;
    for (const TestEntry& e : paper.entries) {
        QString line = e.answerKeyLine();
        // Empty lines are dropped except for headings, so a heading always keeps its place in the
        // key.
        if (!line.isEmpty() || e.type == QuestionType::SectionHeading)
            lines.append(line);
    }
    // Every '|' separator, even one in a title, becomes a full-width comma.
    return lines.join(u'\n').replace(u'|', u'，');
}

} // namespace linvora
