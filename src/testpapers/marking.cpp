/*
 * Holds the widget-free rules of marking. The verdict functions compare a pupil's answer with the
 * key and return the constants that answer controls keep. MatchingPanel and StrikeOutPair track a
 * panel's clicks and keep its verdict current after each one. At hand-in, Tally::add sums the
 * marks. testPaperScore or lessonTestPercent turns the sum into a value, which scoreSoundFile maps
 * to a sound file, while tallyText and elapsedTimeText produce display text.
 */
#include "testpapers/marking.h"

#include <algorithm>
#include <array>

namespace linvora {

QString normaliseBlank(const QString& text) {
    static const std::array<std::pair<char16_t, char16_t>, 17> kForms{{
        {u'１', u'1'},
        {u'２', u'2'},
        {u'３', u'3'},
        {u'４', u'4'},
        {u'５', u'5'},
        {u'６', u'6'},
        {u'７', u'7'},
        {u'８', u'8'},
        {u'９', u'9'},
        {u'０', u'0'},
        {u'！', u'!'},
        {u'，', u','},
        {u'？', u'?'},
        {u'；', u';'},
        {u'“', u'"'},
        {u'”', u'"'},
        {u'。', u'.'},
    }};
    QString out;
    out.reserve(text.size());
    // For each character, spaces are dropped and the 17 pairs are searched in turn, so "９。"
    // becomes "9.".
    for (const QChar c : text) {
        if (c == u' ' || c == u'\u3000')
            continue;
        QChar mapped = c;
        for (const auto& [from, to] : kForms)
            if (c == QChar(from)) {
                mapped = QChar(to);
                break;
            }
        out += mapped;
    }
    return out;
}

int blankVerdict(const QString& typed, const QString& answer) {
    return normaliseBlank(typed) == normaliseBlank(answer) ? verdict::kRight : verdict::kBlankWrong;
}

int trueFalseVerdict(const QString& chosen, const QString& answer) {
    // An empty choice is wrong even against an empty answer. The same holds for
    // singleChoiceVerdict.
    return !chosen.isEmpty() && chosen == answer ? verdict::kRight : verdict::kBlankWrong;
}

int singleChoiceVerdict(const QString& clicked, const QString& answer) {
    return !clicked.isEmpty() && clicked == answer ? verdict::kRight : verdict::kPanelWrong;
}

int multipleChoiceVerdict(const QStringList& checkedDigits, const QString& answer, PaperKind kind) {
    if (kind == PaperKind::LessonTest)
        return checkedDigits.join(QString()) == answer ? verdict::kRight : verdict::kPanelWrong;
    // Six boxes at most, so the number always fits.
    qint64 number = 0;
    for (const QString& digit : checkedDigits)
        number = number * 10 + digit.toInt();
    return QString::number(number) == answer ? verdict::kRight : verdict::kPanelWrong;
}

MatchingPanel::MatchingPanel(int items, QString answer)
    : m_answer(std::move(answer)), m_items(std::max(0, items), Item::Free) {}

MatchingPanel::Item MatchingPanel::item(int number) const {
    // A number outside 1..items reports Free.
    return number >= 1 && number <= m_items.size() ? m_items[number - 1] : Item::Free;
}

std::optional<MatchingPanel::Link> MatchingPanel::click(int number) {
    // Clicks on a linked item or outside the panel change nothing.
    if (number < 1 || number > m_items.size() || m_items[number - 1] == Item::Linked)
        return std::nullopt;
    int selected = 0;
    // The clicked item itself is skipped, so clicking an already selected item leaves it selected.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i] == Item::Selected && i + 1 != number)
            selected = i + 1;
    if (selected == 0) {
        m_items[number - 1] = Item::Selected;
        return std::nullopt;
    }
    // Odd and even numbers lie in different columns, so equal parity means the same column.
    if (selected % 2 == number % 2) {
        // Another item of the same column: the selection moves.
        m_items[selected - 1] = Item::Free;
        m_items[number - 1] = Item::Selected;
        return std::nullopt;
    }
    m_items[selected - 1] = Item::Linked;
    m_items[number - 1] = Item::Linked;
    // For example, selecting 4 and then clicking 3 gives the link {3,4} and appends "34" to the
    // link text.
    const Link link{selected % 2 == 1 ? selected : number, selected % 2 == 1 ? number : selected};
    m_links +=
        QString::number(std::min(selected, number)) + QString::number(std::max(selected, number));
    m_drawn << link;
    check();
    return link;
}

void MatchingPanel::relink() {
    m_items.fill(Item::Free);
    m_links.clear();
    m_drawn.clear();
    m_verdict = verdict::kPanelWrong;
}

void MatchingPanel::check() {
    // Each linked pair must be one of the key's pairs: read two digits at a time
    // from the start, so a pair across two keyed pairs (2-3 in 1234) is not one.
    m_verdict = verdict::kPanelWrong;
    // The link text has two digits per link, so it must be as long as the key, and the key must
    // have whole pairs.
    if (m_links.size() != m_answer.size() || m_answer.size() % 2 != 0)
        return;
    QStringList keyed;
    for (qsizetype i = 0; i + 1 < m_answer.size(); i += 2)
        keyed << m_answer.mid(i, 2);
    // For example, with the key "1436", links made in the order 3–6, 1–4 give "3614". Both "36"
    // and "14" are keyed pairs, so the order of linking does not matter.
    for (qsizetype i = 0; i + 1 < m_links.size(); i += 2)
        if (!keyed.contains(m_links.mid(i, 2)))
            return;
    m_verdict = verdict::kRight;
}

void StrikeOutPair::strike(bool first) {
    m_struck = first ? 1 : 2;
    // For example, with the first word to go, strike(true) gives the first word kRight and the
    // second kBlankWrong. Hand-in leaves a word with kBlankWrong uncounted.
    const bool right = first == m_firstMustGo;
    int& struck = first ? m_first : m_second;
    int& other = first ? m_second : m_first;
    // The struck word keeps the pair's verdict when it was the right one; otherwise
    // the word that should have gone counts as wrong.
    struck = right ? verdict::kRight : verdict::kBlankWrong;
    other = right ? verdict::kBlankWrong : verdict::kFirstOfPair;
}

void Tally::add(Mark mark, int points) {
    switch (mark) {
    case Mark::Right:
        ++right;
        break;
    case Mark::Wrong:
        ++wrong;
        // Once the whole score is gone more loss changes nothing, so the sum stops
        // there however many points a paper's questions claim.
        lost = std::min(lost + std::clamp(points, 0, kFullScore), kFullScore);
        break;
    case Mark::HandMarked:
        ++handMarked;
        break;
    case Mark::NotCounted:
        break;
    }
}

QString tallyText(const Tally& tally) {
    return QStringLiteral("做对 %1 题　做错 %2 题　需核实 %3 题")
        .arg(tally.right)
        .arg(tally.wrong)
        .arg(tally.handMarked);
}

std::optional<int> lessonTestPercent(const Tally& tally) {
    const int counted = tally.right + tally.wrong + tally.handMarked;
    if (counted <= 0)
        return std::nullopt;
    // Hand-marked answers count as right, and integer division drops the fraction: 2 right and 1
    // wrong give 66.
    return (tally.right + tally.handMarked) * 100 / counted;
}

int testPaperScore(const Tally& tally) {
    // lost never exceeds kFullScore, so the score stays between 0 and 100.
    return std::max(0, kFullScore - tally.lost);
}

std::optional<QString> scoreSoundFile(int value) {
    int n = 0;
    if (value == 100)
        n = 1;
    else if (value >= 90 && value <= 99)
        n = 2;
    else if (value >= 80 && value <= 89)
        n = 3;
    else if (value >= 70 && value <= 79)
        n = 4;
    else if (value >= 60 && value <= 69)
        n = 5;
    else if (value >= 41 && value <= 59)
        n = 6;
    else if (value >= 21 && value <= 40)
        n = 7;
    else if (value >= 2 && value <= 20)
        n = 8;
    else if (value == 0)
        n = 9;
    else
        return std::nullopt;
    return QStringLiteral("test%1.mp3").arg(n);
}

QString elapsedTimeText(int seconds) {
    // A negative time shows as zero, and 125 seconds reads "用时：02分05秒".
    const int s = std::max(0, seconds);
    const auto twoDigits = [](int value) {
        return (QStringLiteral("0") + QString::number(value)).right(2);
    };
    return QStringLiteral("用时：") + twoDigits(s / 60) + QStringLiteral("分") + twoDigits(s % 60) +
           QStringLiteral("秒");
}

} // namespace linvora
