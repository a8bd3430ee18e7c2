/*
 * A full-window matching-game page. build() makes every widget once, including 81 hidden tile
 * buttons. Showing the page resets it to the start prompt, picks a random background and starts
 * the background music. Button1Click deals a board for the chosen level, starts m_game and lets
 * placeBoard position and caption the dealt tiles. Tile clicks go through btnclick to m_game, and
 * the page reacts to each MoveResult. The chooser supplies the topic data and runs the game clock;
 * the host shows the time panel and owns the lesson sound.
 */
#include "topics/frm_ddp.h"

#include "app/mode.h"
#include "common/keyboard.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/picture_file.h"
#include "data/program_random.h"
#include "data/user_files.h"
#include "media/movie/movie_player.h"
#include "testpapers/marking.h"
#include "topics/fitted_caption.h"
#include "topics/frm_zhuanti_choice.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

namespace linvora {

namespace {

// How many numbered background pictures randomBackground chooses among.
constexpr int kBackgrounds = 20;
constexpr int kButtonGap = 20;
// Horizontal step between the three level choices, laid out leftward from the buttons.
constexpr int kLevelGap = 90;
// Height of the bottom band shared by the bottom picture and the info label.
constexpr int kBottomHeight = 60;
const QColor kLevelColour(0x17, 0x45, 0x6E);
// Inside a tile's border the caption keeps this much from the edges.
constexpr QSize kTileMargins{10, 8};
// No tile caption is shrunk below this many pixels; past that it only gains lines.
constexpr int kSmallestTilePixels = 12;

// paintTile switches a tile between this and kSelectedStyle; the selected colour matches the
// pressed colour.
const QString kTileStyle =
    QStringLiteral("QPushButton { background: #77DDF2; color: black; border: 1px solid #5E5E5E; }"
                   "QPushButton:hover { background: #80FF80; }"
                   "QPushButton:pressed { background: #FCEC5F; }");
const QString kSelectedStyle =
    QStringLiteral("QPushButton { background: #FCEC5F; color: black; border: 1px solid #5E5E5E; }");

} // namespace

TfrmDDP::TfrmDDP(ModeHost& host, Tfrm_zhuanti_choice& chooser, QWidget* parent)
    : QWidget(parent), m_host(host), m_chooser(chooser) {
    setObjectName(QStringLiteral("TfrmDDP"));
    setWindowTitle(QStringLiteral("对对碰"));
    build();
}

TfrmDDP::~TfrmDDP() = default;

void TfrmDDP::build() {
    setAutoFillBackground(true);
    ui::setColors(this, QColor(0x2B, 0x5F, 0x8C), Qt::white);
    m_back = new QLabel(this);
    m_back->setObjectName(QStringLiteral("imgback"));
    m_back->setPixmap(readPixmapFile(paths::gameFile(QStringLiteral("back.png"))));
    // layOut checks hasScaledContents, so this choice also decides how the backdrop is sized.
    m_back->setScaledContents(ui::stretchesBackgrounds());
    m_back->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_imgbg = new QLabel(this);
    m_imgbg->setObjectName(QStringLiteral("imgbg"));
    m_imgbg->setScaledContents(true);

    m_img_list_bg = new QLabel(this);
    m_img_list_bg->setObjectName(QStringLiteral("img_list_bg"));
    m_img_list_bg->setPixmap(readPixmapFile(paths::gameFile(QStringLiteral("top.png"))));
    m_img_list_bg->setScaledContents(true);
    m_lbltopic = new QLabel(this);
    m_lbltopic->setObjectName(QStringLiteral("lbltopic"));
    m_lbltopic->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 27, true));
    m_lbltopic->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    const QFont buttonFont = ui::pixelFont(QStringLiteral("宋体"), 16, true);
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttonFont);
        b->resize(80, 34);
        return b;
    };
    m_Button3 = button("Button3", QStringLiteral("返回"));
    m_Button2 = button("Button2", QStringLiteral("说明"));
    m_Button1 = button("Button1", QStringLiteral("开始"));
    connect(m_Button1, &QPushButton::clicked, this, &TfrmDDP::Button1Click);
    connect(m_Button2, &QPushButton::clicked, this, &TfrmDDP::Button2Click);
    connect(m_Button3, &QPushButton::clicked, this, &TfrmDDP::Button3Click);

    // Entry i is level i + 1, the value GameLevel returns.
    const char* const levels[3] = {"简单", "一般", "稍难"};
    for (int i = 0; i < 3; ++i) {
        m_rb[i] = new QRadioButton(this);
        m_rb[i]->setObjectName(QStringLiteral("rb%1").arg(i + 1));
        m_rb[i]->resize(20, 34);
        m_rb[i]->setAccessibleName(QString::fromUtf8(levels[i]));
        // The window's dark blue would fill every circle and leave the chosen one
        // a light ring; white circles with a dark dot read the usual way.
        QPalette palette = m_rb[i]->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, kLevelColour);
        palette.setColor(QPalette::WindowText, kLevelColour);
        m_rb[i]->setPalette(palette);
        // QLabel has no click signal, so eventFilter reads each label's "level" property on mouse
        // release and checks the matching radio button.
        m_lbl[i] = new QLabel(QString::fromUtf8(levels[i]), this);
        m_lbl[i]->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
        m_lbl[i]->setFont(buttonFont);
        m_lbl[i]->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(kLevelColour.name()));
        m_lbl[i]->setCursor(Qt::PointingHandCursor);
        m_lbl[i]->resize(50, 34);
        m_lbl[i]->installEventFilter(this);
        m_lbl[i]->setProperty("level", i + 1);
    }
    m_rb[0]->setChecked(true);

    m_imgbot = new QLabel(this);
    m_imgbot->setObjectName(QStringLiteral("imgbot"));
    m_imgbot->setPixmap(readPixmapFile(paths::gameFile(QStringLiteral("bottom.png"))));
    m_imgbot->setScaledContents(true);
    m_lblinfo = new QLabel(this);
    m_lblinfo->setObjectName(QStringLiteral("lblinfo"));
    m_lblinfo->setAlignment(Qt::AlignCenter);
    // A click here starts a game, but only while the start prompt is showing (see lblinfoClick).
    m_lblinfo->installEventFilter(this);

    m_pnl_fla_wrong = new QWidget(this);
    m_pnl_fla_wrong->setObjectName(QStringLiteral("pnl_fla_wrong"));
    m_fla_wrong = new MoviePlayer(m_pnl_fla_wrong);
    m_fla_wrong->setObjectName(QStringLiteral("fla_wrong"));
    // The movie passes mouse clicks through instead of catching them.
    m_fla_wrong->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fla_wrong->PutMovie(paths::gameFile(QStringLiteral("wrong.swf")));
    // The pale sky of the game's background, not a white box around the cross.
    m_fla_wrong->PutBackgroundColor(QColor(0xE4, 0xF1, 0xFA));
    m_pnl_fla_wrong->hide();
    m_tim_wrong = new QTimer(this);
    m_tim_wrong->setObjectName(QStringLiteral("tim_wrong"));
    // After a mismatch, tim_wrongTimer hides the cross one second later.
    m_tim_wrong->setInterval(1000);
    m_tim_wrong->setSingleShot(true);
    connect(m_tim_wrong, &QTimer::timeout, this, &TfrmDDP::tim_wrongTimer);

    // The 81 tiles are made once; a game uses the first rows and columns.
    m_tileFont = ui::pointFont(QStringLiteral("仿宋_GB2312"), 20, true);
    for (int r = 0; r < kBoardSide; ++r) {
        for (int k = 0; k < kBoardSide; ++k) {
            auto* t = new QPushButton(this);
            t->setObjectName(QStringLiteral("btn%1_%2").arg(r + 1).arg(k + 1));
            t->setFont(m_tileFont);
            t->setFlat(true);
            t->setStyleSheet(kTileStyle);
            t->hide();
            // Button index is row-major on the 9 × 9 grid; btnclick turns it back into row and
            // column.
            const int index = r * kBoardSide + k;
            connect(t, &QPushButton::clicked, this, [this, index] { btnclick(index); });
            m_tiles << t;
        }
    }
    // The arrow keys walk the board; Space or Enter picks a tile.
    new ui::ArrowGroup(this, m_tiles);
}

void TfrmDDP::setTitle(const QString& title) {
    m_lbltopic->setText(title);
    m_lbltopic->adjustSize();
}

int TfrmDDP::GameLevel() const {
    for (int i = 0; i < 3; ++i)
        if (m_rb[i]->isChecked())
            return i + 1;
    // Falls back to level 1 if no choice is checked.
    return 1;
}

QString TfrmDDP::randomBackground() const {
    return paths::gameFile(QStringLiteral("%1.png").arg(chance::below(kBackgrounds) + 1));
}

QPushButton* TfrmDDP::dealtTile(int index) const {
    const int cols = m_board.shape.cols;
    // Returns null before any board has been dealt (0 columns) and for indices outside the dealt
    // tiles.
    if (cols < 1 || index < 0 || index >= m_board.tiles.size())
        return nullptr;
    // Dealt indices run row-major over the board's own columns: with 4 columns, dealt tile 6 is
    // row 1, column 2, which is grid button 11.
    return tile(index / cols, index % cols);
}

// ---- Showing ----

void TfrmDDP::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show, such as restoring a minimised window, must not reset a game in progress.
    if (event->spontaneous())
        return;
    if (QWidget* area = parentWidget())
        setGeometry(area->rect());
    m_pnl_fla_wrong->hide();
    m_host.showTimePanel(QStringLiteral("00:00"));
    const int w = width();
    const int h = height();
    // The picture behind the board takes 8/11 of the width and 9/13 of the height, centred but 10
    // px higher: 1100 × 1300 gives 800 × 900.
    m_imgbg->resize(8 * w / 11, 9 * h / 13);
    m_imgbg->move((w - m_imgbg->width()) / 2, (h - m_imgbg->height() - 20) / 2);
    // Each showing starts again at the easiest level.
    m_rb[0]->setChecked(true);
    chance::reseedFromClock();
    showPrompt();
    for (QPushButton* t : std::as_const(m_tiles))
        t->hide();
    m_imgbg->setPixmap(readPixmapFile(randomBackground()));
    m_imgbg->show();
    // Freeing the old stream first keeps repeated showings from layering the music.
    m_GameMusicStream.free();
    if (m_GameMusicStream.createFile(paths::promptSound(QStringLiteral("bg.mp3")), true))
        m_GameMusicStream.play(true);
    layOut();
}

void TfrmDDP::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a real hide stops the music and the clock; minimising does not.
    if (event->spontaneous())
        return;
    m_GameMusicStream.free();
    m_chooser.stopGameClock();
}

void TfrmDDP::showPrompt() {
    // Marks the info label as the start prompt, which lblinfoClick checks.
    m_promptShown = true;
    m_lblinfo->setText(QStringLiteral("请点击“开始”按钮开始吧！"));
    m_lblinfo->setFont(ui::pointFont(QStringLiteral("宋体"), 22, true));
    m_lblinfo->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    m_lblinfo->setCursor(Qt::PointingHandCursor);
}

// ---- Starting ----

void TfrmDDP::Button1Click() {
    const int level = GameLevel();
    m_pnl_fla_wrong->hide();
    // The best time is read for this topic kind, volume and level before the confirmation. The
    // record text therefore replaces the prompt even if the player declines to restart.
    m_BestRecord = readGameRecord(userFiles::gameRecords(), m_chooser.TopicKind(),
                                  m_chooser.TopicBook(), level);
    m_promptShown = false;
    m_lblinfo->setText(recordInfoText(m_BestRecord));
    m_lblinfo->setFont(ui::pointFont(QStringLiteral("宋体"), 16, true));
    m_lblinfo->setStyleSheet(QStringLiteral("color: #800000; background: transparent;"));
    m_lblinfo->unsetCursor();
    // Asks only while a game clock is running.
    if (m_chooser.gameClockRunning() &&
        !ui::askYesNo(this, QStringLiteral("重新来一局？"),
                      QStringLiteral("你真的想取消当前的游戏并重启开始吗？")))
        return;

    m_imgbg->hide();
    m_imgbg->setPixmap(readPixmapFile(randomBackground()));
    for (QPushButton* t : std::as_const(m_tiles))
        t->hide();
    chance::reseedFromClock();
    // The clock reseed comes first so each deal differs; the board's shape depends on both level
    // and volume.
    m_board = dealBoard(m_chooser.topicTable(), m_chooser.topicRange(),
                        boardShape(level, m_chooser.TopicBook()));
    m_game.start(m_board);
    placeBoard();
    m_imgbg->show();
    // This order leaves the backdrop lowest and the board picture above it; placeBoard raises each
    // tile above both.
    m_imgbg->lower();
    m_back->lower();
    m_chooser.startGameClock();
    m_host.showTimePanel(elapsedTimeText(0));
}

void TfrmDDP::placeBoard() {
    const BoardShape& shape = m_board.shape;
    // Nothing to place until a board has been dealt.
    if (shape.rows < 1 || shape.cols < 1)
        return;
    const QRect frame = boardFrame(shape, size());
    const TileGeometry geometry = tileGeometry(shape, frame);
    for (int i = 0; i < m_board.tiles.size(); ++i) {
        QPushButton* t = dealtTile(i);
        // A tile's button is fixed by its dealt index, but where it appears comes from places[i],
        // so the deal's shuffle lives only in the geometry.
        const int place = m_board.places[i];
        t->setGeometry(geometry.tileAt(frame, place / shape.cols, place % shape.cols));
        // A long word on a small tile goes on two or three lines, and only gets
        // smaller when even that does not fit.
        const QString& caption = m_board.tiles[i].caption;
        const FittedCaption fitted =
            fitCaption(caption, m_tileFont, t->size() - kTileMargins, kSmallestTilePixels);
        t->setFont(fitted.font);
        t->setText(fitted.text);
        t->setAccessibleName(caption);
        // Laying out again after a resize keeps cleared tiles hidden and the selection painted.
        t->setVisible(!m_game.isCleared(i));
        paintTile(i, m_game.selected() == i);
        t->raise();
    }
    m_imgbg->setGeometry(geometry.backgroundFor(frame, shape));
    // The wrong-pair movie stands left of the board, square, centred vertically.
    const int side = std::max(0, m_imgbg->x() + 3);
    m_pnl_fla_wrong->setGeometry(-3, (height() - side) / 2, side, side);
    m_fla_wrong->setGeometry(m_pnl_fla_wrong->rect());
}

void TfrmDDP::paintTile(int dealt, bool selected) {
    if (QPushButton* t = dealtTile(dealt))
        t->setStyleSheet(selected ? kSelectedStyle : kTileStyle);
}

// ---- Moves ----

void TfrmDDP::btnclick(int index) {
    const int row = index / kBoardSide;
    const int col = index % kBoardSide;
    // Grid buttons outside the dealt rows and columns do nothing.
    if (row >= m_board.shape.rows || col >= m_board.shape.cols)
        return;
    const int dealt = row * m_board.shape.cols + col;
    // Read before click() changes the selection, so the earlier tile can be repainted.
    const int selected = m_game.selected();
    switch (m_game.click(dealt)) {
    case MoveResult::Ignored:
        return;
    case MoveResult::Selected:
        paintTile(dealt, true);
        return;
    case MoveResult::Mismatch:
        m_pnl_fla_wrong->show();
        m_pnl_fla_wrong->raise();
        m_fla_wrong->GotoFrame(0);
        m_fla_wrong->Play();
        // With nothing loaded the panel would be an empty box, so it goes again at once.
        if (m_fla_wrong->isEmpty())
            m_pnl_fla_wrong->hide();
        m_tim_wrong->start();
        // On a mismatch the earlier tile loses its highlight and the one just clicked becomes the
        // selection.
        paintTile(selected, false);
        AudioEngine::instance().playBuiltIn(BuiltInSound::Wrong);
        paintTile(dealt, true);
        return;
    case MoveResult::Cleared:
    case MoveResult::Won:
        // Both tiles of the pair are hidden and their text emptied.
        for (int i : {selected, dealt}) {
            QPushButton* t = dealtTile(i);
            t->setText({});
            t->hide();
            paintTile(i, false);
        }
        AudioEngine::instance().playBuiltIn(BuiltInSound::Ok);
        // Victory is decided by the pair counts, so Cleared and Won take the same path.
        if (m_game.pairsFound() == m_game.pairsTotal())
            win();
        return;
    }
}

void TfrmDDP::win() {
    // Read before the clock stops.
    const int elapsed = m_game.elapsed();
    m_host.lessonStream().free();
    m_host.lessonStream().playFile(paths::promptSound(QStringLiteral("zhenbang.mp3")));
    m_chooser.stopGameClock();
    const QString caption = elapsedTimeText(elapsed);
    m_host.showTimePanel(caption);
    // Compared with the best time read when this game started.
    if (beatsRecord(m_BestRecord, elapsed)) {
        // A record that cannot be written is not worth interrupting the win for.
        writeGameRecord(userFiles::gameRecords(), m_chooser.TopicKind(), m_chooser.TopicBook(),
                        GameLevel(), elapsed);
        m_lblinfo->setText(QStringLiteral("恭喜你创造新记录！") + caption);
        ui::information(this, QStringLiteral("你赢了！"),
                        QStringLiteral("恭喜你创造新记录！\r\r你本次") + caption +
                            QStringLiteral("！\r\r重新开始请点击“开始”按钮！"));
    } else {
        ui::information(this, QStringLiteral("你赢了！"),
                        QStringLiteral("恭喜你赢得本次游戏，如果要继续，请点击“开始”按钮！"));
    }
}

void TfrmDDP::tim_wrongTimer() {
    // The clock is stopped, the cross hidden and the movie halted.
    m_tim_wrong->stop();
    m_pnl_fla_wrong->hide();
    m_fla_wrong->Stop();
}

// ---- The other buttons ----

void TfrmDDP::Button2Click() {
    ui::information(
        this, QStringLiteral("《对对碰》说明！"),
        QStringLiteral("　　《对对碰》规则：\r\r１、首先选择对对碰的难度范围（有3种难度）。\r\r"
                       "２、点击＂开始＂将初始化游戏并计时开始（总时间15分钟）。\r\r"
                       "３、如选中的词语是近义词（或反义词），则选中的词语消失。\r\r"
                       "４、若所有的词语都消失，小朋友就赢得胜利。\r\r"
                       "５、若游戏时间超过15分钟，小朋友就输了。\r\r"
                       "【说明】：如所选词语不正确，时间将自动缩减10秒钟。"));
}

void TfrmDDP::Button3Click() {
    // hide() also runs hideEvent, which frees the music; deleteLater destroys the page once
    // control returns to the event loop.
    m_chooser.stopGameClock();
    m_host.hideTimePanel(QStringLiteral("请点击开始按钮！"));
    hide();
    deleteLater();
}

void TfrmDDP::lblinfoClick() {
    // Outside the prompt, the info label shows the record and ignores clicks.
    if (m_promptShown)
        Button1Click();
}

void TfrmDDP::lblLevelClick(int level) {
    if (level >= 1 && level <= 3)
        m_rb[level - 1]->setChecked(true);
}

bool TfrmDDP::eventFilter(QObject* watched, QEvent* event) {
    // Every other watched object has no "level" property, so toInt() gives 0 and the event passes
    // through unchanged.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_lblinfo)
            lblinfoClick();
        else if (const int level = watched->property("level").toInt(); level > 0)
            lblLevelClick(level);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Layout ----

void TfrmDDP::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
    // Re-places the board only once a game has been dealt.
    if (m_game.isRunning() || m_game.pairsTotal() > 0)
        placeBoard();
}

void TfrmDDP::layOut() {
    const int w = width();
    const int h = height();
    m_back->setGeometry(m_back->hasScaledContents() ? rect() : QRect(QPoint(0, 0), size()));
    // The top band takes half the width, capped at 500 px.
    m_img_list_bg->setGeometry(0, 0, std::min(w, 1000) / 2, 60);
    m_lbltopic->move(20, (60 - m_lbltopic->height()) / 2);
    // Buttons run right to left from the right edge, 20 px apart: Button1, Button2, then Button3.
    m_Button1->move(w - m_Button1->width() - kButtonGap, 13);
    m_Button2->move(m_Button1->x() - m_Button2->width() - kButtonGap, 13);
    m_Button3->move(m_Button2->x() - m_Button3->width() - kButtonGap, 13);
    int x = m_Button3->x() - kLevelGap;
    // The level choices continue leftward, the hardest nearest the buttons, each label just right
    // of its radio button.
    for (int i = 2; i >= 0; --i) {
        m_rb[i]->move(x, 13);
        m_lbl[i]->move(x + m_rb[i]->width(), 13);
        x -= kLevelGap;
    }
    m_imgbot->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    m_lblinfo->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    // Sized from the board picture's left edge; placeBoard moves it 3 px further left once a board
    // exists.
    const int side = std::max(0, m_imgbg->x());
    m_pnl_fla_wrong->setGeometry(0, (h - side) / 2, side, side);
    m_fla_wrong->setGeometry(m_pnl_fla_wrong->rect());
    m_back->lower();
}

} // namespace linvora
