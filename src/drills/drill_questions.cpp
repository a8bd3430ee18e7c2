/*
 * Helpers for the recognition drills. They map drill kinds to menu numbers and captions and turn
 * the lesson's characters into answer texts. They also draw the texts the answer buttons show and
 * compute where a panel's controls stand. drawAnswers first drops items read like the asked one,
 * then passes the rest to fromFourOrMore or fromTwoOrThree. Both draw their randomness from
 * chance::below, and otherTexts supplies distinct, non-empty alternatives in a shuffled order.
 */
#include "drills/drill_questions.h"

#include "data/program_random.h"

#include <numeric>
#include <vector>

namespace linvora {

bool answersWithPinyin(DrillKind kind) {
    return kind == DrillKind::CharacterPinyin || kind == DrillKind::HearPinyin;
}

bool hasQuestionLabel(DrillKind kind) {
    return kind == DrillKind::PinyinCharacter || kind == DrillKind::CharacterPinyin;
}

// The complement of hasQuestionLabel, so it holds for HearCharacter and HearPinyin.
bool isListening(DrillKind kind) {
    return !hasQuestionLabel(kind);
}

int drillNumber(DrillKind kind) {
    switch (kind) {
    case DrillKind::CharacterPinyin:
        return 18;
    case DrillKind::PinyinCharacter:
        return 19;
    case DrillKind::HearPinyin:
        return 20;
    case DrillKind::HearCharacter:
        return 21;
    }
    // A value outside the enum yields 0, for which drillCaption returns an empty string.
    return 0;
}

QString drillCaption(int number) {
    switch (number) {
    case 18:
        return QStringLiteral("看汉字认拼音");
    case 19:
        return QStringLiteral("看拼音认汉字");
    case 20:
        return QStringLiteral("听发音认拼音");
    case 21:
        return QStringLiteral("听发音认汉字");
    case kWritingDrill:
        return QStringLiteral("写一写");
    }
    return {};
}

QStringList answerTexts(DrillKind kind, const QStringList& characters,
                        const std::function<QString(const QString&)>& pinyinOf) {
    if (!answersWithPinyin(kind))
        return characters;
    QStringList texts;
    texts.reserve(characters.size());
    for (const QString& c : characters)
        texts << pinyinOf(c);
    return texts;
}

bool readAlike(const QString& reading, const QString& other) {
    const QString a = reading.trimmed();
    // Both readings are trimmed and compared without case, so "hao" and " Hao " read alike; an
    // empty first reading never matches.
    return !a.isEmpty() && a.compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

namespace {

// Other items' texts, each once, in a random order of the items: never the right
// answer and never an empty text (a failed look-up is no choice to offer).
QStringList otherTexts(const QStringList& answers, const QString& correct) {
    std::vector<int> order(size_t(answers.size()));
    std::iota(order.begin(), order.end(), 0);
    // Shuffles the indices: each step swaps position i with a random position from 0 to i.
    for (int i = int(order.size()) - 1; i > 0; --i)
        std::swap(order[size_t(i)], order[size_t(chance::below(i + 1))]);
    QStringList others;
    for (int i : order) {
        const QString& text = answers[i];
        // Example: answers {a, b, a, c} with correct a gives others drawn from b and c only, each
        // once.
        if (!text.isEmpty() && text != correct && !others.contains(text))
            others << text;
    }
    return others;
}

AnswerButtons fromFourOrMore(const QStringList& answers, int k) {
    const QString& correct = answers[k];
    QStringList others = otherTexts(answers, correct);
    // Example: five different other texts give min(5, 3) + 1 = 4 buttons; a single other text
    // gives 2 buttons.
    const int count = int(qMin<qsizetype>(others.size(), kMostAnswers - 1)) + 1;
    AnswerButtons buttons;
    buttons.correct = chance::below(count);
    // Slots other than the right one take the shuffled others in order, so the drawn index never
    // passes the others' size.
    for (int slot = 0, drawn = 0; slot < count; ++slot)
        buttons.captions << (slot == buttons.correct ? correct : others[drawn++]);
    return buttons;
}

AnswerButtons fromTwoOrThree(const QStringList& answers, int k) {
    const int n = int(answers.size());
    const QString& correct = answers[k];
    AnswerButtons buttons;
    // The first caption is drawn from all items, and may be the asked item itself.
    const QString first = answers[chance::below(n)];
    if (first != correct) {
        buttons.captions = {first, correct};
        buttons.correct = 1;
        return buttons;
    }
    // Example: with three items and k = 0, the replacement is answers[2]; with k = 2, it is item 0
    // or 1.
    const int earlier = k > 0 ? chance::below(k) : n - 1;
    buttons.captions = {correct, answers[earlier]};
    buttons.correct = 0;
    if (buttons.captions[1] == correct) {
        // Two buttons with one text would both be right: offer another text, or
        // only the one button when the lesson has no other.
        const QStringList others = otherTexts(answers, correct);
        if (others.isEmpty())
            buttons.captions.removeLast();
        else
            buttons.captions[1] = others.first();
    }
    return buttons;
}

} // namespace

AnswerButtons drawAnswers(const QStringList& answers, int k, const QStringList& readings) {
    // An out-of-range k gives no captions, with correct left at 0.
    if (k < 0 || k >= answers.size())
        return {};
    // The question is drawn from the items that may stand beside item k.
    QStringList offered;
    int asked = 0;
    for (int i = 0; i < answers.size(); ++i) {
        if (i == k)
            asked = int(offered.size());
        else if (readAlike(readings.value(k), readings.value(i)))
            continue;
        offered << answers[i];
    }
    // Only the asked item is left, so a single button shows it.
    if (offered.size() == 1)
        return {{offered[asked]}, 0};
    return offered.size() > 3 ? fromFourOrMore(offered, asked) : fromTwoOrThree(offered, asked);
}

DrillLayout drillLayout(DrillKind kind, QSize panel, int buttons, QSize replayButton) {
    const int W = panel.width();
    const int H = panel.height();
    const bool pinyin = answersWithPinyin(kind);
    const QSize button = pinyin ? kPinyinButton : kCharacterButton;
    const int w = button.width();
    const int h = button.height();

    DrillLayout layout;
    switch (kind) {
    case DrillKind::HearCharacter:
    case DrillKind::HearPinyin:
        // Listening drills centre the row vertically.
        layout.rowTop = H / 2 - h / 2;
        break;
    case DrillKind::PinyinCharacter:
        // Example with H = 550 and character buttons: the label is 400 high and the row top is 300
        // + 45 = 345, inside the label.
        layout.question = QRect(0, 0, W, 8 * H / 11);
        layout.rowTop = 6 * H / 11 + h / 2;
        break;
    case DrillKind::CharacterPinyin:
        layout.question = QRect(0, 0, W, 7 * H / 11);
        layout.rowTop = 5 * H / 11 + h / 2;
        break;
    }

    // The pinyin buttons are wider, so their row spreads a little further.
    if (buttons >= 4) {
        const int spread[] = {-60, -20, 20, 60};
        // The four centres fall at W/4, 5W/12, 7W/12 and 3W/4, that is W/6 apart; for W = 720 they
        // are 180, 300, 420 and 540.
        const int lefts[] = {W / 6 + W / 12 - w / 2, W / 3 + W / 12 - w / 2, W / 12 + W / 2 - w / 2,
                             2 * W / 3 + W / 12 - w / 2};
        for (int i = 0; i < 4; ++i)
            layout.buttonLefts << lefts[i] + (pinyin ? spread[i] : 0);
    } else if (buttons == 3) {
        // Three buttons keep the four-button spacing, centred.
        const int gap = W / 6 + (pinyin ? 40 : 0);
        for (int i = -1; i <= 1; ++i)
            layout.buttonLefts << W / 2 + i * gap - w / 2;
    } else if (buttons == 2) {
        const int half = pinyin ? 70 : 50;
        // The two buttons sit 2 × half apart, around the centre of the panel.
        layout.buttonLefts << W / 2 - w - half << W / 2 + half;
    } else if (buttons == 1) {
        layout.buttonLefts << W / 2 - w / 2;
    }

    if (isListening(kind))
        layout.replay =
            QPoint(W / 2 - replayButton.width() / 2, layout.rowTop - replayButton.height() - 50);
    return layout;
}

} // namespace linvora
