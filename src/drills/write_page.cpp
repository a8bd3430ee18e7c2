/*
 * A page for writing lesson characters stroke by stroke on a WritingGrid, with the character's
 * pinyin, a note, and buttons to hear it again or start it over. setUpQuestion loads the item's
 * stroke data, speaks the item and lays out the page. The grid's signals rewrite the note, and
 * characterFinished records the result and emits solved. Characters that needed a hint are kept in
 * m_hinted and offered as practice buttons. Practising one shows it on the same grid with
 * m_practising set, so its finish is neither recorded nor answered. started() clears that list at
 * the start of a run.
 */
#include "drills/write_page.h"

#include "common/look.h"
#include "drills/writing_grid.h"
#include "media/movie/stroke_data.h"

#include <QLabel>
#include <QPushButton>

namespace linvora {

namespace {

// Width of the column right of the grid, and the gap between them; layOut places everything from
// these.
constexpr int kSideWidth = 260;
constexpr int kGap = 40;
// At most twelve practice buttons are shown, in rows of four.
constexpr int kMaxPractice = 12;

QString buttonStyle(const char* colour) {
    // The given colour is used for both text and border; a focused button gets a white border
    // instead.
    return QStringLiteral("QPushButton { color: %1; background: #262626; border: 2px solid %1; "
                          "border-radius: 22px; }"
                          "QPushButton:hover { background: #3A3A3A; }"
                          "QPushButton:focus { border-color: #FFFFFF; }")
        .arg(QString::fromLatin1(colour));
}

} // namespace

WritePage::WritePage(DrillSource& source, QWidget* parent) : DrillPage(parent), m_source(source) {
    setObjectName(QStringLiteral("pnl_xyx"));
    setAutoFillBackground(true);
    ui::setColors(this, Qt::black, Qt::white);

    m_grid = new WritingGrid(this);
    m_grid->setObjectName(QStringLiteral("grid_xyx"));
    connect(m_grid, &WritingGrid::characterFinished, this, &WritePage::characterFinished);
    // The note names the kind of miss: written backwards, out of order, or anything else.
    connect(m_grid, &WritingGrid::strokeMissed, this, [this](int, StrokeVerdict verdict) {
        m_note->setText(
            verdict == StrokeVerdict::Reversed ? QStringLiteral("这一笔写反了，从起笔的地方再写。")
            : verdict == StrokeVerdict::OutOfOrder ? QStringLiteral("笔顺不对，先写前面的一笔。")
                                                   : QStringLiteral("不太像，再试一次。"));
    });
    connect(m_grid, &WritingGrid::hintShown, this,
            [this] { m_note->setText(QStringLiteral("看蓝色的提示，照着写这一笔。")); });
    // A stroke written right answers what a miss or a hint said about it.
    connect(m_grid, &WritingGrid::strokeMatched, this, [this] { m_note->setText(m_standingNote); });

    m_pinyin = new QLabel(this);
    m_pinyin->setObjectName(QStringLiteral("lbl_xyx_pinyin"));
    m_pinyin->setAlignment(Qt::AlignCenter);
    m_pinyin->setFont(ui::pinyinFont(48, true));
    ui::setColors(m_pinyin, Qt::black, QColor(0x00, 0xFF, 0x00));

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lbl_xyx_note"));
    m_note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_note->setWordWrap(true);
    m_note->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 22, true));
    ui::setColors(m_note, Qt::black, Qt::yellow);

    const QFont buttonFont = ui::pixelFont(QStringLiteral("楷体_GB2312"), 22, true);
    m_read = new QPushButton(QStringLiteral("听一听"), this);
    m_read->setObjectName(QStringLiteral("btn_xyx_read"));
    m_read->setToolTip(QStringLiteral("点击我，可以再读一次"));
    m_again = new QPushButton(QStringLiteral("重写这个字"), this);
    m_again->setObjectName(QStringLiteral("btn_xyx_again"));
    m_again->setToolTip(QStringLiteral("擦掉写好的笔画，从第一笔重新写"));
    for (QPushButton* b : {m_read, m_again}) {
        b->setFont(buttonFont);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(buttonStyle("#FFE45C"));
    }
    connect(m_read, &QPushButton::clicked, this, [this] {
        // Speaks only during a lesson question, because m_item is the lesson item, not a character
        // being practised.
        if (!m_practising)
            m_source.speakItem(m_item, false);
    });
    connect(m_again, &QPushButton::clicked, this, [this] {
        // Only the grid restarts; the standing note returns once a stroke is written right.
        m_grid->restart();
        m_note->setText(QStringLiteral("从第一笔重新写。"));
    });

    m_practiceTitle = new QLabel(QStringLiteral("用过提示的字，点一点再练："), this);
    m_practiceTitle->setObjectName(QStringLiteral("lbl_xyx_practice"));
    m_practiceTitle->setWordWrap(true);
    m_practiceTitle->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 18, true));
    ui::setColors(m_practiceTitle, Qt::black, QColor(0xFF, 0xB3, 0x47));
    // Shown only while there are practice buttons.
    m_practiceTitle->hide();
}

void WritePage::started() {
    // A new run forgets which characters needed hints.
    m_hinted.clear();
    m_practising = false;
    updatePracticeButtons();
}

bool WritePage::showCharacter(const QString& character) {
    // The pinyin is shown even without stroke data. In that case the grid is cleared and hidden,
    // the note explains why, and the caller decides what follows.
    const auto data = readStrokeDataFile(m_source.strokeFile(character));
    m_pinyin->setText(m_source.pinyinOf(character));
    if (!data || data->medians.isEmpty()) {
        m_grid->clear();
        m_grid->hide();
        m_note->setText(QStringLiteral("“%1”没有笔顺数据，先跳过这个字。").arg(character));
        return false;
    }
    m_grid->setCharacter(character, *data);
    m_grid->show();
    return true;
}

void WritePage::setUpQuestion(int item) {
    const QStringList& chars = m_source.characters();
    // An item out of range leaves the page as it was.
    if (item < 0 || item >= chars.size())
        return;
    m_item = item;
    // Leaves any practice under way. The standing note is kept so that a matched stroke can
    // restore it.
    m_practising = false;
    if (!showCharacter(chars[item])) {
        // A character without stroke data is skipped rather than asked.
        emit skipped();
        return;
    }
    m_standingNote = QStringLiteral("第%1个，共%2个。\n看着淡淡的字，一笔一笔写。")
                         .arg(item + 1)
                         .arg(chars.size());
    m_note->setText(m_standingNote);
    m_source.speakItem(item, false);
    layOut();
}

void WritePage::practise(const QString& character) {
    // Without stroke data the page stays in its previous mode, and the note says why.
    if (!showCharacter(character))
        return;
    m_practising = true;
    m_standingNote = QStringLiteral("再练一练“%1”。").arg(character);
    m_note->setText(m_standingNote);
}

void WritePage::characterFinished(int misses, bool neededHint) {
    const QString character = m_grid->character();
    // A character that needed a hint enters the list once. In practice, writing it without a hint
    // takes it off. A lesson question written without a hint leaves the list unchanged.
    if (neededHint && !m_hinted.contains(character))
        m_hinted << character;
    else if (!neededHint && m_practising)
        m_hinted.removeAll(character); // practised until it came without help
    m_note->setText(misses == 0 ? QStringLiteral("写对了，一笔也没错！")
                                : QStringLiteral("写完了，错了%1笔。").arg(misses));
    // Rebuilt on every finish, so a character taken off the list disappears at once.
    updatePracticeButtons();
    // Practice finishes are neither recorded nor passed on as solved.
    if (!m_practising) {
        // A stroke missed is a mistake on the character: it comes back to be written.
        record::learningEvents().answered({m_source.lessonRef(), record::Source::Writing,
                                           record::ReviewForm::WriteCharacter, character,
                                           m_source.pinyinOf(character), misses == 0});
        emit solved();
    }
}

QString WritePage::endQuestionText() const {
    const QString ask = QStringLiteral("你是否要重新进行练习呢？\r\r"
                                       "点击确定，将重新开始本内容的练习，点击取消，将停止练习。");
    // Characters are listed in the order they first needed a hint, joined with 、.
    if (m_hinted.isEmpty())
        return QStringLiteral("本课的生字都写完了，没有用过提示，真棒！\r\r") + ask;
    return QStringLiteral("本课的生字都写完了。这些字用过提示，可以再练一练：%1\r\r")
               .arg(m_hinted.join(QStringLiteral("、"))) +
           ask;
}

void WritePage::updatePracticeButtons() {
    // All buttons are deleted and rebuilt from the first twelve entries of m_hinted. Each button
    // captures its character by value.
    qDeleteAll(m_practice);
    m_practice.clear();
    const QFont font = ui::pixelFont(QStringLiteral("楷体_GB2312"), 30, true);
    for (const QString& character : m_hinted.mid(0, kMaxPractice)) {
        auto* b = new QPushButton(character, this);
        b->setObjectName(QStringLiteral("btn_xyx_practice"));
        b->setToolTip(QStringLiteral("再写一次这个字"));
        b->setFont(font);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(buttonStyle("#FFB347"));
        connect(b, &QPushButton::clicked, this, [this, character] { practise(character); });
        b->show();
        m_practice << b;
    }
    m_practiceTitle->setVisible(!m_practice.isEmpty());
    layOut();
}

void WritePage::layOut() {
    const int W = width();
    const int H = height();
    // The grid takes what the side column and the strip and bar above and below leave.
    const int side = qMax(160, qMin(H - 110, W - kSideWidth - kGap - 40));
    const int left = qMax(10, (W - side - kGap - kSideWidth) / 2);
    const int top = qMax(50, (H - side) / 2);
    m_grid->setGeometry(left, top, side, side);
    const int x = left + side + kGap;
    m_pinyin->setGeometry(x, top, kSideWidth, 64);
    m_note->setGeometry(x, top + 72, kSideWidth, 90);
    m_read->setGeometry(x + 20, top + 170, kSideWidth - 40, 44);
    m_again->setGeometry(x + 20, top + 224, kSideWidth - 40, 44);
    m_practiceTitle->setGeometry(x, top + 284, kSideWidth, 50);
    for (int i = 0; i < m_practice.size(); ++i)
        m_practice[i]->setGeometry(x + (i % 4) * 64, top + 338 + (i / 4) * 64, 56, 56);
}

} // namespace linvora
