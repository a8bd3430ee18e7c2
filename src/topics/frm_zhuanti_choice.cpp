/*
 * Builds the topic chooser: two rows of three clickable pictures with captions, row 0 for antonyms
 * and row 1 for synonyms, opening the word list, the quiz or the matching game. Clicking a picture
 * or its caption sets m_TopicKind and goes through updateVolumeTexts, which turns the chosen
 * volume (m_TopicBook) and topic into the title, the word range m_range and a fresh layout. The
 * list is drawn in place in a scroll area under a fixed header band. The quiz and the game are new
 * windows made as children of the chooser's parent, replaced on each click and deleted by the
 * chooser. Two one-second timers drive the game's tick and the quiz's seconds counter; showing the
 * chooser stops both.
 */
#include "topics/frm_zhuanti_choice.h"

#include "app/mode.h"
#include "common/click_label.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/picture_file.h"
#include "data/text_codec.h"
#include "media/audio/audio_engine.h"
#include "testpapers/marking.h"
#include "topics/frm_ddp.h"
#include "topics/frm_jinfanci_study.h"
#include "topics/matching_game.h"
#include "topics/topic_choice.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

namespace linvora {

namespace {

// Size of each picture in chooserLayout, and also of the hover overlay m_lblmove.
constexpr QSize kPictureSize{150, 150};
constexpr int kCaptionHeight = 34;
// Height of the list header band; listArea starts below it.
constexpr int kListHeaderHeight = 56;
constexpr int kReturnRightGap = 60;

// Indexed [row][place]: row 0 antonyms and row 1 synonyms (as topicOfRow maps them); place 0 list,
// 1 quiz, 2 game (as the open lambda in build dispatches).
const char* const kPictureFiles[2][3] = {
    {"fanyi_list.png", "fanyi_quiz.png", "fanyi_game.png"},
    {"jinyi_list.png", "jinyi_quiz.png", "jinyi_game.png"},
};
// Place 0's caption gets the topic name in front of it (see build), so each row's list caption
// names its topic.
const char* const kCaptionTexts[3] = {"列表", "综合训练", "对对碰"};

// Any row other than 0 counts as the synonym row.
QString topicOfRow(int row) {
    return row == 0 ? kAntonymTopic : kSynonymTopic;
}

QPixmap picture(const QString& fileName) {
    return readPixmapFile(paths::topicPicture(fileName));
}

} // namespace

Tfrm_zhuanti_choice::Tfrm_zhuanti_choice(ModeHost& host, QWidget* parent)
    : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("Tfrm_zhuanti_choice"));
    setWindowTitle(QStringLiteral("选择学习类型"));
    // The pupil meets the words of the book in hand; coming back from the quiz or
    // the game keeps whatever volume was chosen since.
    m_TopicBook = topicStartVolume(m_host.settings().installedVolume, m_host.lesson().bookNo);
    build();
}

// stopClocks must come first: stopGameClock reaches into m_game, so running it after the delete
// below would touch a freed window.
Tfrm_zhuanti_choice::~Tfrm_zhuanti_choice() {
    stopClocks();
    // They are children of the work area, not of the chooser, and are made for it.
    delete m_quiz.data();
    delete m_game.data();
}

void Tfrm_zhuanti_choice::build() {
    setAutoFillBackground(true);
    ui::setColors(this, Qt::white, Qt::black);

    m_imgself = new QLabel(this);
    m_imgself->setObjectName(QStringLiteral("imgself"));
    m_imgself->setPixmap(picture(QStringLiteral("back.png")));
    // layOut checks hasScaledContents to choose this label's geometry.
    m_imgself->setScaledContents(ui::stretchesBackgrounds());
    m_imgself->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QFont rowFont = ui::pixelFont(QStringLiteral("微软雅黑"), 30, true);
    m_lbl1 = new QLabel(kAntonymTopic, this);
    m_lbl1->setObjectName(QStringLiteral("lbl1"));
    m_lbl2 = new QLabel(kSynonymTopic, this);
    m_lbl2->setObjectName(QStringLiteral("lbl2"));
    // Sized after the font is set, so layOut can place the labels at their real size.
    for (QLabel* l : {m_lbl1, m_lbl2}) {
        l->setFont(rowFont);
        l->adjustSize();
    }
    m_lbl1->setStyleSheet(QStringLiteral("color: #C0392B;"));
    m_lbl2->setStyleSheet(QStringLiteral("color: #1F6FB2;"));
    m_bev1 = new QFrame(this);
    m_bev1->setObjectName(QStringLiteral("bev1"));
    m_bev1->setStyleSheet(QStringLiteral("border: none; border-top: 2px dotted #8A9BB0;"));

    m_lblmove = new QLabel(this);
    m_lblmove->setObjectName(QStringLiteral("lblmove"));
    m_lblmove->setPixmap(picture(QStringLiteral("move.png")));
    m_lblmove->setScaledContents(true);
    // The overlay sits over the picture; letting mouse events pass through keeps the picture's
    // entered, left and clicked signals working under it.
    m_lblmove->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblmove->hide();

    const QFont captionFont = ui::pixelFont(QStringLiteral("楷体_GB2312"), 24, true);
    for (int row = 0; row < 2; ++row) {
        for (int place = 0; place < 3; ++place) {
            auto* pic = new ui::ClickLabel(this);
            pic->setObjectName(QStringLiteral("img%1_%2").arg(row + 1).arg(place + 1));
            pic->setPixmap(picture(QString::fromLatin1(kPictureFiles[row][place])));
            pic->setScaledContents(true);
            pic->setProperty("hint", topicOfRow(row));
            const QString caption = place == 0
                                        ? topicOfRow(row) + QString::fromUtf8(kCaptionTexts[0])
                                        : QString::fromUtf8(kCaptionTexts[place]);
            // A screen reader names the picture by its caption.
            pic->setAccessibleName(caption);
            auto* cap = new ui::ClickLabel(caption, this);
            cap->setObjectName(QStringLiteral("lbl%1_%2").arg(row + 1).arg(place + 1));
            cap->setFont(captionFont);
            cap->setAlignment(Qt::AlignCenter);
            cap->setStyleSheet(row == 0 ? QStringLiteral("color: #9C2A1F;")
                                        : QStringLiteral("color: #17558A;"));
            // The picture is the keyboard's stop; its caption is a second place to click.
            cap->setFocusPolicy(Qt::NoFocus);
            m_pictures[row][place] = pic;
            m_captions[row][place] = cap;
            const QString topic = topicOfRow(row);
            // place and topic are copied into the lambda, so each of the six labels keeps its own
            // row's topic and its own action after the loop moves on.
            const auto open = [this, place, topic] {
                if (place == 0)
                    img2_1Click(topic);
                else if (place == 1)
                    img2_2Click(topic);
                else
                    img2_3Click(topic);
            };
            for (ui::ClickLabel* l : {pic, cap}) {
                connect(l, &ui::ClickLabel::clicked, this, open);
                // Leaving either the picture or its caption takes the hover overlay away.
                connect(l, &ui::ClickLabel::left, m_lblmove, &QWidget::hide);
            }
            // Only the picture plays the click sound on press; the caption just opens.
            connect(pic, &ui::ClickLabel::pressed, this, &Tfrm_zhuanti_choice::img4_1MouseDown);
            connect(pic, &ui::ClickLabel::entered, this, [this, pic] { highlight(pic, false); });
            // For a caption the overlay is drawn one picture height above it (see highlight), not
            // over the caption itself.
            connect(cap, &ui::ClickLabel::entered, this, [this, cap] { highlight(cap, true); });
        }
    }

    m_lbltopic1 = new ui::ClickLabel(this);
    m_lbltopic1->setObjectName(QStringLiteral("lbltopic1"));
    m_lbltopic1->setToolTip(QStringLiteral("点击我，可以更改年级"));
    m_lbltopic1->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 26, true));
    m_lbltopic1->setStyleSheet(QStringLiteral("color: #8B1A1A;"));
    connect(m_lbltopic1, &ui::ClickLabel::clicked, this, &Tfrm_zhuanti_choice::lbltopic1Click);
    if (!m_host.settings().allVolumes()) {
        // Only one volume is installed: the label names it and offers no other.
        m_lbltopic1->setToolTip({});
        m_lbltopic1->setCursor(Qt::ArrowCursor);
        m_lbltopic1->setFocusPolicy(Qt::NoFocus);
    }

    m_popbook = new QMenu(this);
    m_popbook->setObjectName(QStringLiteral("popbook"));
    // One entry per volume, 1..kTopicVolumes; the Tag property carries the volume number.
    for (int v = 1; v <= kTopicVolumes; ++v) {
        QAction* item = m_popbook->addAction(topicVolumeMenuText(v));
        item->setObjectName(v <= 5 ? QStringLiteral("MenuItem%1").arg(v)
                                   : QStringLiteral("mnu_zhuanti%1").arg(v));
        item->setProperty("Tag", v);
        connect(item, &QAction::triggered, this, [this, v] { mnu_zhuanti12Click(v); });
    }
    m_popbook->setFont(ui::pixelFont(QStringLiteral("宋体"), 18));

    m_sb_list = new QScrollArea(this);
    m_sb_list->setObjectName(QStringLiteral("sb_list"));
    m_sb_list->setAccessibleName(QStringLiteral("词语列表"));
    m_sb_list->setFrameShape(QFrame::NoFrame);
    m_sb_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent until setWidget below hands it to the scroll area.
    m_listPage = new QWidget;
    // The background stays put behind the scrolling list: it lies under the
    // viewport, which lets it show through.
    m_img_sb_bg = new QLabel(m_sb_list);
    m_img_sb_bg->setObjectName(QStringLiteral("img_sb_bg"));
    m_img_sb_bg->setPixmap(picture(QStringLiteral("back.png")));
    m_img_sb_bg->setScaledContents(true);
    // The header stays at the top while the list scrolls under it.
    m_img_list_bg = new QLabel(this);
    m_img_list_bg->setObjectName(QStringLiteral("img_list_bg"));
    m_img_list_bg->setPixmap(picture(QStringLiteral("list_top.png")));
    m_img_list_bg->setScaledContents(true);
    m_lbl_list_topic = new QLabel(m_img_list_bg);
    m_lbl_list_topic->setObjectName(QStringLiteral("lbl_list_topic"));
    m_lbl_list_topic->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 28, true));
    m_lbl_list_topic->setStyleSheet(QStringLiteral("color: white;"));
    m_img_return = new ui::ClickLabel(m_img_list_bg);
    m_img_return->setObjectName(QStringLiteral("img_return"));
    m_img_return->setToolTip(QStringLiteral("返回"));
    m_img_return->setAccessibleName(QStringLiteral("返回"));
    const QPixmap back = picture(QStringLiteral("return.png"));
    // When return.png cannot be loaded, the button falls back to the text 返回 and sizes itself to
    // it.
    if (back.isNull()) {
        m_img_return->setText(QStringLiteral("返回"));
        m_img_return->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 24, true));
        m_img_return->setStyleSheet(QStringLiteral("color: white;"));
        m_img_return->adjustSize();
    } else {
        m_img_return->setPixmap(back);
        m_img_return->resize(back.size());
    }
    connect(m_img_return, &ui::ClickLabel::clicked, this, &Tfrm_zhuanti_choice::img_returnClick);
    m_sb_list->setWidget(m_listPage);
    // With neither the viewport nor the page painting a background, m_img_sb_bg, lowered beneath
    // the viewport, shows through while the list scrolls.
    m_sb_list->viewport()->setAutoFillBackground(false);
    m_listPage->setAutoFillBackground(false);
    m_img_sb_bg->lower();
    m_sb_list->hide();
    m_img_list_bg->hide();

    // Timer1 is the game clock and Timer2 the quiz clock, both at one second; nothing here starts
    // them, only startGameClock and startQuizClock do.
    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(1000);
    connect(m_Timer1, &QTimer::timeout, this, &Tfrm_zhuanti_choice::Timer1Timer);
    m_Timer2 = new QTimer(this);
    m_Timer2->setObjectName(QStringLiteral("Timer2"));
    m_Timer2->setInterval(1000);
    connect(m_Timer2, &QTimer::timeout, this, &Tfrm_zhuanti_choice::Timer2Timer);
}

Tfrm_jinfanci_study* Tfrm_zhuanti_choice::quiz() const {
    return m_quiz;
}

TfrmDDP* Tfrm_zhuanti_choice::game() const {
    return m_game;
}

const WordTable& Tfrm_zhuanti_choice::topicTable() const {
    const WordTable* table = tableOfTopic(m_TopicKind);
    // Falls back to the antonym table when m_TopicKind names no table, as before any picture has
    // been clicked.
    return table ? *table : AntonymTable();
}

// ---- Showing and the volume ----

void Tfrm_zhuanti_choice::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only show() calls reach FormShow; a show event from the window system (spontaneous) does not
    // reset the screen.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_zhuanti_choice::FormShow() {
    // Stops both clocks and hides the time panel, since returning here ends any timed quiz or
    // game.
    fitWorkArea();
    updateVolumeTexts({});
    stopClocks();
    m_host.hideTimePanel(QStringLiteral("计时开始"));
}

void Tfrm_zhuanti_choice::updateVolumeTexts(const QString& topic) {
    m_lbltopic1->setText(topicVolumeLabel(m_TopicBook));
    m_lbltopic1->adjustSize();
    m_TopicTitle = topicTitle(m_TopicBook, topic);
    // The range is recomputed only when the topic names a table; otherwise m_range keeps its last
    // value.
    if (const WordTable* table = tableOfTopic(topic))
        m_range = volumeRange(*table, m_TopicBook);
    m_lbl_list_topic->setText(m_TopicTitle);
    m_lbl_list_topic->adjustSize();
    // The volume label's width has changed and it is right-aligned in layOut, so the layout must
    // be redone.
    layOut();
}

void Tfrm_zhuanti_choice::lbltopic1Click() {
    // A one-volume installation keeps its volume.
    if (!m_host.settings().allVolumes())
        return;
    // The menu opens just under the label, overlapping it by 4 px.
    m_popbook->popup(m_lbltopic1->mapToGlobal(QPoint(0, m_lbltopic1->height() - 4)));
}

void Tfrm_zhuanti_choice::mnu_zhuanti12Click(int volume) {
    // An out-of-range volume is pulled into 1..kTopicVolumes, e.g. 0 becomes 1.
    m_TopicBook = std::clamp(volume, 1, kTopicVolumes);
    updateVolumeTexts(m_TopicKind);
}

// ---- The list ----

void Tfrm_zhuanti_choice::img2_1Click(const QString& topic) {
    m_sb_list->setGeometry(listArea());
    // Labels from any earlier list are deleted before the new one is drawn.
    qDeleteAll(m_listLabels);
    m_listLabels.clear();
    m_TopicKind = topic;
    updateVolumeTexts(m_TopicKind);

    const int width = listWidth();
    const QFont font = ui::pointFont(QStringLiteral("宋体"), 16, true);
    const int labelHeight = QFontMetrics(font).height() + 4;
    const int top = 24;
    const WordTable& table = topicTable();
    // An empty range gives no pairs, so the page holds only its top margin.
    const int pairs = m_range.isEmpty() ? 0 : m_range.size();
    // The columns take the block's longest words whole.
    const QFontMetrics fm(font);
    // Each column is as wide as its widest word plus 4 px, so no word is cut.
    TopicListColumns columns;
    for (int i = 0; i < pairs; ++i) {
        const WordPairRecord& record = table[m_range.first + i];
        columns.first =
            std::max(columns.first, fm.horizontalAdvance(topicListFirstText(record.Word1)) + 4);
        columns.second = std::max(columns.second, fm.horizontalAdvance(record.Word2) + 4);
    }
    // Cell i shows the pair at m_range.first + i in the table.
    const QList<TopicListCell> cells = topicListCells(pairs, width, top, labelHeight, columns);
    for (int i = 0; i < cells.size(); ++i) {
        const WordPairRecord& record = table[m_range.first + i];
        const auto label = [&](const QString& text, const QRect& where, Qt::Alignment align,
                               const QString& word) {
            auto* l = new ui::ClickLabel(text, m_listPage);
            l->setFont(font);
            l->setAlignment(align | Qt::AlignVCenter);
            l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
            l->setGeometry(where);
            // word is copied into the click handler, so it stays valid after this lambda and the
            // loop are gone.
            connect(l, &ui::ClickLabel::clicked, this, [this, word] { playWord(word); });
            l->show();
            m_listLabels << l;
        };
        label(topicListFirstText(record.Word1), cells[i].first, Qt::AlignRight, record.Word1);
        label(record.Word2, cells[i].second, Qt::AlignLeft, record.Word2);
    }
    // The page ends 30 px below the last row, e.g. a last cell bottom of 499 gives 530; it is
    // never shorter than the list area, so the background fills the view.
    const int bottom = cells.isEmpty() ? top : cells.last().first.bottom() + 1 + 30;
    m_listPage->resize(width, std::max(bottom, listArea().height()));
    // Each newly opened list starts at its top.
    m_sb_list->verticalScrollBar()->setValue(0);
    m_sb_list->show();
    m_sb_list->raise();
    m_img_list_bg->show();
    // The header is raised after the list so it stays on top of it.
    m_img_list_bg->raise();
}

QRect Tfrm_zhuanti_choice::listArea() const {
    // Everything below the header band, e.g. y 56 to the bottom.
    return rect().adjusted(0, kListHeaderHeight, 0, 0);
}

int Tfrm_zhuanti_choice::listWidth() const {
    // The list fills the chooser; its scroll bar may take room on the right. The
    // viewport's own width is stale while the list is hidden.
    return std::max(0, width() - m_sb_list->verticalScrollBar()->sizeHint().width());
}

// Only hides the list; its labels stay until the next list replaces them.
void Tfrm_zhuanti_choice::img_returnClick() {
    m_sb_list->hide();
    m_img_list_bg->hide();
}

void Tfrm_zhuanti_choice::playWord(const QString& word) {
    // The word is turned into a sound file name and played on the host's voice stream.
    m_host.voiceStream().playFile(m_host.layout().wordSound(SoundFileName(word)));
}

// ---- The quiz and the game ----

void Tfrm_zhuanti_choice::img2_2Click(const QString& topic) {
    m_TopicKind = topic;
    updateVolumeTexts(m_TopicKind);
    // A quiz window already open is thrown away, so each click starts a fresh quiz.
    if (m_quiz) {
        m_quiz->hide();
        m_quiz->deleteLater();
        m_quiz = nullptr;
    }
    m_quiz = new Tfrm_jinfanci_study(m_host, *this, parentWidget());
    // Fills the parent's work area; the chooser then hides itself behind the quiz.
    m_quiz->setGeometry(parentWidget()->rect());
    m_host.showTimePanel(QStringLiteral("计时开始"));
    m_quiz->show();
    m_quiz->raise();
    hide();
}

void Tfrm_zhuanti_choice::img2_3Click(const QString& topic) {
    m_TopicKind = topic;
    updateVolumeTexts(m_TopicKind);
    // Same replacement as the quiz, but the chooser stays visible under the raised game.
    if (m_game) {
        m_game->hide();
        m_game->deleteLater();
        m_game = nullptr;
    }
    m_game = new TfrmDDP(m_host, *this, parentWidget());
    m_game->setGeometry(parentWidget()->rect());
    m_game->setTitle(m_TopicKind + QStringLiteral("·对对碰"));
    m_game->show();
    m_game->raise();
}

// Clocks stop first because stopGameClock uses m_game; deleteLater lets the windows finish their
// current event before they go.
void Tfrm_zhuanti_choice::closeTopicWindows() {
    stopClocks();
    for (QWidget* w :
         {static_cast<QWidget*>(m_quiz.data()), static_cast<QWidget*>(m_game.data())}) {
        if (!w)
            continue;
        w->hide();
        w->deleteLater();
    }
    m_quiz = nullptr;
    m_game = nullptr;
}

void Tfrm_zhuanti_choice::img4_1MouseDown() {
    m_host.lessonStream().playFile(paths::promptSound(QStringLiteral("click1.mp3")));
}

// ---- Clocks ----

void Tfrm_zhuanti_choice::startQuizClock() {
    // The quiz clock restarts at zero each time, while the game clock leaves its elapsed time to
    // the game.
    m_quizSeconds = 0;
    m_Timer2->start();
}

void Tfrm_zhuanti_choice::stopQuizClock() {
    m_Timer2->stop();
}

void Tfrm_zhuanti_choice::startGameClock() {
    m_Timer1->start();
}

void Tfrm_zhuanti_choice::stopGameClock() {
    m_Timer1->stop();
    // Stopping the game clock also stops the game itself.
    if (m_game)
        m_game->game().stop();
}

bool Tfrm_zhuanti_choice::gameClockRunning() const {
    return m_Timer1->isActive();
}

void Tfrm_zhuanti_choice::stopClocks() {
    stopGameClock();
    stopQuizClock();
}

void Tfrm_zhuanti_choice::Timer1Timer() {
    // With no game left, the timer shuts itself off.
    if (!m_game) {
        m_Timer1->stop();
        return;
    }
    MatchingGame& game = m_game->game();
    const bool goesOn = game.tick();
    // The caption is refreshed even on the last tick, so the final time stays on the panel.
    m_clockCaption = elapsedTimeText(game.elapsed());
    m_host.showTimePanel(m_clockCaption);
    if (goesOn)
        return;
    // tick returned false: the game's time is up, so the clock stops and the pupil is told.
    m_Timer1->stop();
    ui::questionInformation(m_host.dialogParent(), QStringLiteral("游戏时间到！"),
                            QStringLiteral("本次对对碰的时间已经到了!\r\r小朋友，要加油噢！"
                                           "点击“开始”按钮可再试一次！"));
}

void Tfrm_zhuanti_choice::Timer2Timer() {
    ++m_quizSeconds;
    // After 65 ticks, for example, the caption is elapsedTimeText(65).
    m_clockCaption = elapsedTimeText(m_quizSeconds);
    m_host.showTimePanel(m_clockCaption);
}

// ---- Pointer feedback and layout ----

void Tfrm_zhuanti_choice::highlight(const QWidget* over, bool caption) {
    // For a caption at y 300 the overlay goes to y 150, one picture height higher.
    const QPoint at = caption ? QPoint(over->x(), over->y() - kPictureSize.height()) : over->pos();
    m_lblmove->setGeometry(QRect(at, kPictureSize));
    m_lblmove->show();
    m_lblmove->raise();
    // While the list is open, it is raised again so the overlay never covers it.
    if (m_sb_list->isVisible())
        m_sb_list->raise();
}

void Tfrm_zhuanti_choice::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void Tfrm_zhuanti_choice::fitWorkArea() {
    // Keeps the chooser and any open quiz or game filling the parent's area; without a parent
    // nothing moves.
    if (QWidget* area = parentWidget()) {
        setGeometry(area->rect());
        for (QWidget* w :
             {static_cast<QWidget*>(m_quiz.data()), static_cast<QWidget*>(m_game.data())})
            if (w)
                w->setGeometry(area->rect());
    }
}

void Tfrm_zhuanti_choice::layOut() {
    m_imgself->setGeometry(m_imgself->hasScaledContents() ? rect() : QRect(QPoint(0, 0), size()));
    // Pictures, captions and the dividing line are placed from chooserLayout for the current size.
    const ChooserLayout layout = chooserLayout(size(), kPictureSize, kCaptionHeight);
    m_lbl1->move(20, 12);
    m_lbl2->move(20, layout.synonymCaptionTop + 6);
    m_bev1->setGeometry(0, layout.synonymCaptionTop, width(), 2);
    for (int row = 0; row < 2; ++row) {
        for (int place = 0; place < 3; ++place) {
            m_pictures[row][place]->setGeometry(layout.pictures[row][place]);
            QRect cap = layout.captions[row][place];
            cap.adjust(-40, 0, 40, 0); // captions are wider than their pictures
            m_captions[row][place]->setGeometry(cap);
        }
    }
    // Right-aligned 30 px from the edge, e.g. width 1024 and label 200 give x 794.
    m_lbltopic1->move(width() - m_lbltopic1->width() - 30, 14);
    // The list is resized only while open; img2_1Click sets its geometry when it opens.
    if (m_sb_list->isVisible())
        m_sb_list->setGeometry(listArea());
    m_img_sb_bg->setGeometry(m_sb_list->rect());
    m_img_list_bg->setGeometry(0, 0, width(), kListHeaderHeight);
    m_lbl_list_topic->move(20, (kListHeaderHeight - m_lbl_list_topic->height()) / 2);
    // max keeps the button on screen in a narrow window; it is centred in the header, e.g. a 40 px
    // button sits at y 8.
    m_img_return->move(std::max(0, width() - m_img_return->width() - kReturnRightGap),
                       (kListHeaderHeight - m_img_return->height()) / 2);
}

} // namespace linvora
