// The program without a mouse, on the generated sample data set (volume 1): Tab
// goes round the main window without getting stuck in a movie, the arrow keys walk
// the toolbar and the group bar without entering modes, keys 1-4 answer a drill,
// Esc leaves the full-screen reader, the game board is played with arrows and
// Space, and every control the keyboard reaches has a name a screen reader can say.
#include "app/frm_main.h"
#include "common/keyboard.h"
#include "common/message_box.h"
#include "data/settings.h"
#include "drills/drill_panel.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"
#include "reader/frm_lessonclick.h"
#include "sample_program.h"
#include "tables/frm_shengzi.h"
#include "testpapers/frm_shijuan.h"
#include "topics/frm_ddp.h"
#include "topics/frm_zhuanti_choice.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using namespace linvora;

namespace {

// What the keyboard focus is on: a control, or the movie item inside a movie.
QString focusName() {
    // Gives an empty string when no widget has keyboard focus, which happens when no window of the
    // application is active.
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return {};
    // The focus widget of a movie is the QQuickWidget itself, so the item that really holds focus
    // is read from its scene window and named through its accessible name.
    if (auto* quick = qobject_cast<QQuickWidget*>(w)) {
        QQuickItem* item = quick->quickWindow()->activeFocusItem();
        // The scene's root content item is skipped, and so is an item with no accessible
        // interface; both fall through to the widget's object name.
        if (item && item != quick->quickWindow()->contentItem())
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item))
                return QStringLiteral("movie:") + a->text(QAccessible::Name);
    }
    // For a plain control this is its object name, e.g. "tv_mulu" for the table of contents.
    return w->objectName();
}

// Keys go to the focused widget, as a real key press would, so whatever handles keys there is what
// gets tested.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    // A failed check here is recorded and leaves only this helper, so the calling test goes on
    // without the key having been sent.
    QVERIFY(target);
    // Callers pass plain ints, such as Qt::Key_1 + i, so the value is cast back to Qt::Key.
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The controls of the visible windows that Tab can reach and that a screen reader
// would announce with no name.
QStringList unnamedControls() {
    QStringList unnamed;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Hidden windows and popups such as open menus are not scanned.
        if (!top->isVisible() || top->windowType() == Qt::Popup)
            continue;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // Only widgets Tab could land on are kept: visible, enabled and with the TabFocus bit
            // in their policy. A widget with a focus proxy passes its focus on, so it is skipped
            // and the proxy is judged in its place.
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                w->focusProxy())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // A widget with no accessible interface counts as unnamed, and so does one whose name
            // is only spaces, because of trimmed().
            const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
            if (name.isEmpty())
                unnamed << QStringLiteral("%1 %2").arg(
                    QString::fromLatin1(w->metaObject()->className()), w->objectName());
        }
    }
    return unnamed;
}

// The reader's window, while it is open.
Tfrm_LessonClick* openReader() {
    // The reader is a top-level window of its own, so the main window's children do not hold it; a
    // closed reader gives nullptr, which lets QTRY_VERIFY poll for it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<Tfrm_LessonClick*>(top); r && r->isVisible())
            return r;
    return nullptr;
}

} // namespace

// The forward declaration lets the std::function taking KeyboardTest* be registered as a metatype,
// which QTest::addColumn needs for the "open" column of the naming test.
class KeyboardTest;
Q_DECLARE_METATYPE(std::function<void(KeyboardTest*)>)

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tabGoesRoundTheMainWindow();
    void toolbarArrowsDoNotEnterModes();
    void treeArrowsChooseLessons_data();
    void treeArrowsChooseLessons();
    void groupBarArrowsAndEnter();
    void digitsAnswerADrill();
    void gameBoardByKeyboard();
    void escapeLeavesFullScreenReader();
    void everyReachableControlHasAName_data();
    void everyReachableControlHasAName();

private:
    // Dereferences m_window, so it is only valid after initTestCase has made the window; init
    // skips every test when it was not made.
    Tfrm_Main& window() { return *m_window; }
    // findChild searches the window's whole tree by object name and gives nullptr when nothing
    // matches.
    template <typename T> T* child(const QString& name) { return window().findChild<T*>(name); }
    QTreeWidget* tree() { return child<QTreeWidget>(QStringLiteral("tv_mulu")); }
    // Makes a lesson of volume 1 the tree's current node (as the arrow keys do).
    void chooseLesson(const QString& unit, const QString& lesson);
    void closeOtherWindows();

    // Emplaced in initTestCase; cleanupTestCase restores it only if it was emplaced.
    std::optional<testing::SampleProgram> m_program;
    // Every message box request the responder answered, in order; init clears it before each test.
    QList<ui::BoxRequest> m_boxes;
    std::unique_ptr<Tfrm_Main> m_window;
};

void KeyboardTest::initTestCase() {
    // Test mode makes QStandardPaths hand out test locations, so settings written by the program
    // do not land in the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // QSignalSpy keeps signal arguments as QVariant; registering QPushButton* lets
    // digitsAnswerADrill read them back with value<QPushButton*>().
    qRegisterMetaType<QPushButton*>();
    m_program.emplace(QStringLiteral(LINVORA_TEST_DATA));
    QVERIFY(m_program->keptSettings());
    QVERIFY(m_program->chooseAsNew(HandwritingChoice::DontStart));
    // Message boxes are answered without being shown: Yes for a YesNo box and Ok for any other
    // kind, with each request recorded.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return request.kind == ui::BoxKind::YesNo ? ui::BoxAnswer::Yes : ui::BoxAnswer::Ok;
    });
    // Installed before the main window is built.
    ui::installKeyboardSupport(qApp);

    m_window = std::make_unique<Tfrm_Main>();
    QVERIFY(!window().startupFailed());
    window().show();
    // A fixed size keeps the window's layout, and so the tile geometry compared in
    // gameBoardByKeyboard, the same from run to run.
    window().resize(1261, 679);
    window().createLongLivedWindows();
    // QApplication::focusWidget and the key clicks in press need an active window, so the main
    // window is activated and the test waits until it is.
    QApplication::setActiveWindow(&window());
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    // Polls until the movie's scene has a root, which the movie buttons in the Tab round and the
    // "zi" property in groupBarArrowsAndEnter depend on.
    QTRY_VERIFY(window().flashbg()->movieRoot());
}

void KeyboardTest::cleanupTestCase() {
    // The window is destroyed before the audio engine is shut down and before the box responder is
    // removed.
    m_window.reset();
    AudioEngine::instance().shutdown();
    ui::setBoxResponder({});
    if (m_program)
        QVERIFY(m_program->restore());
}

// Each test dereferences the window, so all of them are skipped when startup failed.
void KeyboardTest::init() {
    if (!m_window || m_window->startupFailed())
        QSKIP("the main window did not start");
    m_boxes.clear();
}

// Leaves the program as each test expects to find it: papers and other windows closed, lesson home
// mode back on and the main window active again.
void KeyboardTest::cleanup() {
    if (QWidget* paper = window().paperWindow(); paper && paper->isVisible())
        paper->close();
    closeOtherWindows();
    // toolbarArrowsDoNotEnterModes expects TBlesson to be checked at its start; this puts it back
    // after a test that changed mode.
    window().TBlessonClick();
    QApplication::setActiveWindow(&window());
}

void KeyboardTest::closeOtherWindows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != m_window.get() && top->isVisible() && top->windowType() != Qt::Popup)
            top->close();
    // A zero wait runs the event loop once so the closes take effect before the next step.
    QTest::qWait(0);
}

void KeyboardTest::chooseLesson(const QString& unit, const QString& lesson) {
    // The first child of the first top-level node is taken as volume 1; units and lessons are then
    // matched by their exact text, e.g. unit "识字(一)" and lesson "1 日月山水".
    QTreeWidgetItem* volume = tree()->topLevelItem(0)->child(0);
    for (int u = 0; u < volume->childCount(); ++u) {
        QTreeWidgetItem* unitNode = volume->child(u);
        if (unitNode->text(0) != unit)
            continue;
        for (int l = 0; l < unitNode->childCount(); ++l)
            if (unitNode->child(l)->text(0) == lesson) {
                // Only the first match is used, and making it current goes through the tree's
                // current-item change just as an arrow key would.
                tree()->setCurrentItem(unitNode->child(l));
                return;
            }
    }
    // Reached only when no unit and lesson pair matched; the failure is recorded and the caller
    // goes on.
    QFAIL(qPrintable(QStringLiteral("no lesson %1 %2").arg(unit, lesson)));
}

// Focus starts on the tree, and each Tab press is logged until focus comes back to it.
void KeyboardTest::tabGoesRoundTheMainWindow() {
    tree()->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), QStringLiteral("tv_mulu"));
    QStringList visited;
    // The isEmpty test lets the loop run past the start, where focus is already on tv_mulu; the
    // cap of 40 presses ends a loop stuck in a focus trap, and the comparison below then fails.
    for (int i = 0; i < 40 && (visited.isEmpty() || focusName() != QStringLiteral("tv_mulu"));
         ++i) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    // Round from the tree, through the movie's buttons and the toolbar, and back.
    QCOMPARE(visited.last(), QStringLiteral("tv_mulu"));
    // Movie buttons are logged as "movie:" plus their accessible name, as focusName builds them.
    for (const char* expected : {"movie:听课文", "movie:课文点读", "movie:下一页", "TBlesson",
                                 "ToolButton5", "TB_Szb", "ToolButton1"})
        QVERIFY2(visited.contains(QString::fromUtf8(expected)), qPrintable(visited.join(u' ')));
    // Backwards is the same round reversed.
    QStringList expected(visited.rbegin() + 1, visited.rend());
    // The expected back round is visited reversed without its last entry, then tv_mulu: visited
    // [A, B, tv_mulu] gives [B, A, tv_mulu].
    expected << QStringLiteral("tv_mulu");
    QStringList back;
    // As many Backtab presses as there were Tab presses, so the two rounds have the same length.
    for (int i = 0; i < visited.size(); ++i) {
        press(Qt::Key_Backtab);
        back << focusName();
    }
    QCOMPARE(back, expected);

    // Enter on a movie button does what a click does: 课文点读 opens the reader.
    while (focusName() != QStringLiteral("movie:课文点读"))
        press(Qt::Key_Tab);
    // Return reaches the movie item that holds focus, through its QQuickWidget.
    press(Qt::Key_Return);
    // Retries until the reader window is visible or the timeout runs out.
    QTRY_VERIFY(openReader());
    openReader()->close();
}

void KeyboardTest::toolbarArrowsDoNotEnterModes() {
    auto* lesson = child<QToolButton>(QStringLiteral("TBlesson"));
    // cleanup leaves lesson home mode on, so the test starts from it.
    QVERIFY(lesson->isChecked());
    lesson->setFocus(Qt::TabFocusReason);
    // From TBlesson, one Right reaches tb_zcxx and two more reach ToolButton5; two Lefts go back
    // to tb_zcxx.
    press(Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("tb_zcxx"));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("ToolButton5"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QCOMPARE(focusName(), QStringLiteral("tb_zcxx"));
    // Arrows move focus only: the mode button stays checked and FlashPlay_Main, which tb_zcxx mode
    // shows, stays hidden.
    QVERIFY(lesson->isChecked());
    QCOMPARE(window().FlashPlay_Main()->isVisible(), false);
    // The focus ring shows where the keyboard is.
    QCOMPARE(ui::FocusRing::instance()->ringedWidget(), child<QWidget>(QStringLiteral("tb_zcxx")));
    // Space, unlike the arrows, activates the focused button.
    press(Qt::Key_Space);
    QVERIFY(child<QToolButton>(QStringLiteral("tb_zcxx"))->isChecked());
}

void KeyboardTest::treeArrowsChooseLessons_data() {
    // Each row is the object name of the toolbar button for the mode under test.
    QTest::addColumn<QString>("mode");
    QTest::newRow("lesson home") << QStringLiteral("TBlesson");
    QTest::newRow("character study") << QStringLiteral("tb_zcxx");
    QTest::newRow("quick browse") << QStringLiteral("tb_zcsj");
}

// Each lesson the arrows reach opens in the mode at hand, and the focus stays in
// the table of contents for the next arrow.
void KeyboardTest::treeArrowsChooseLessons() {
    QFETCH(QString, mode);
    // Starts on a known lesson so that Down has a next node to go to.
    chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
    child<QToolButton>(mode)->click();
    tree()->setFocus(Qt::TabFocusReason);
    QTreeWidgetItem* from = tree()->currentItem();
    press(Qt::Key_Down);
    QVERIFY(tree()->currentItem() != from);
    // Down did more than move the current node: the lesson now loaded carries that node's text in
    // its title.
    QVERIFY(window().lesson().lessonTitle.contains(tree()->currentItem()->text(0)));
    QCOMPARE(focusName(), QStringLiteral("tv_mulu"));
    QVERIFY(child<QToolButton>(mode)->isChecked());
    press(Qt::Key_Up);
    // Up goes back to the node the test started on.
    QCOMPARE(tree()->currentItem(), from);
    QCOMPARE(focusName(), QStringLiteral("tv_mulu"));
    m_boxes.clear();
}

void KeyboardTest::groupBarArrowsAndEnter() {
    chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
    // This mode shows the btn_zc_ group buttons and the stroke movie.
    window().tb_zcxxClick();
    auto* first = child<QToolButton>(QStringLiteral("btn_zc_1"));
    auto* second = child<QToolButton>(QStringLiteral("btn_zc_2"));
    QVERIFY(first->isVisible() && second->isVisible());
    first->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("btn_zc_2"));
    // Return on btn_zc_2 selects its group; the movie's "zi" property then takes that button's
    // text, which is polled because the scene may take time to update.
    press(Qt::Key_Return);
    QTRY_COMPARE(window().flashbg()->movieRoot()->property("zi").toString(), second->text());
    press(Qt::Key_Left);
    QCOMPARE(focusName(), QStringLiteral("btn_zc_1"));

    // The stroke order replays with Enter as with a click.
    MoviePlayer* strokes = window().FlashPlay_Main();
    QVERIFY(strokes->isVisible());
    strokes->setFocus(Qt::TabFocusReason);
    // Stopping on the last frame means that seeing it playing again from an earlier frame can only
    // come from Return.
    strokes->GotoFrame(strokes->frameCount() - 1);
    strokes->Stop();
    press(Qt::Key_Return);
    QVERIFY(strokes->isPlaying());
    QVERIFY(strokes->currentFrame() < strokes->frameCount() - 1);
}

void KeyboardTest::digitsAnswerADrill() {
    chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
    // With a lesson chosen, the N19 action brings up a drill panel; the last visible DrillPanel
    // found is the one tested.
    child<QAction>(QStringLiteral("N19"))->trigger();
    DrillPanel* panel = nullptr;
    for (DrillPanel* p : window().findChildren<DrillPanel*>())
        if (p->isVisible())
            panel = p;
    QVERIFY(panel);
    // At least two answer buttons are needed so that more than the digit 1 is tried.
    QVERIFY(panel->visibleButtons() >= 2);
    // Focus is put on the tree, away from the panel, so the digits are tested as reaching the
    // drill from there.
    tree()->setFocus();
    QSignalSpy answered(panel, &DrillPanel::answerClicked);
    for (int i = 0; i < panel->visibleButtons(); ++i) {
        answered.clear();
        // Digit n answers button n - 1: i = 0 sends Key_1 and must report answerButton(0).
        press(Qt::Key_1 + i);
        // Exactly one answerClicked per key press is expected, read after retries until one has
        // arrived.
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).value<QPushButton*>(), panel->answerButton(i));
        if (!panel->answerButton(i)->isVisible())
            break; // the right answer: the buttons give way to the success movie
    }
    m_boxes.clear();
}

void KeyboardTest::gameBoardByKeyboard() {
    // N23 opens the topic chooser; the last visible one is used.
    child<QAction>(QStringLiteral("N23"))->trigger();
    Tfrm_zhuanti_choice* chooser = nullptr;
    for (auto* c : window().findChildren<Tfrm_zhuanti_choice*>())
        if (c->isVisible())
            chooser = c;
    QVERIFY(chooser);
    // The chooser's pictures are reached and opened from the keyboard.
    auto* gamePicture = chooser->findChild<QWidget*>(QStringLiteral("img1_3"));
    gamePicture->setFocus(Qt::TabFocusReason);
    // Return on the img1_3 picture opens the chooser's game.
    press(Qt::Key_Return);
    TfrmDDP* game = chooser->game();
    QVERIFY(game && game->isVisible());
    game->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    // The arrows go to the next tile that way on the board, in the same row or
    // column.
    QList<QPushButton*> tiles;
    // Only dealt tiles still shown on the board are candidates.
    for (int i = 0; i < game->board().tiles.size(); ++i)
        if (game->dealtTile(i)->isVisible())
            tiles << game->dealtTile(i);
    // With right true, this looks for a tile further right whose vertical span overlaps t's (same
    // row); with right false, for one lower down whose horizontal span overlaps (same column). A
    // tile never matches itself, since both comparisons are strict.
    const auto has = [&](QPushButton* t, bool right) {
        const QRect a = t->geometry();
        return std::any_of(tiles.begin(), tiles.end(), [&](QPushButton* o) {
            const QRect b = o->geometry();
            return right ? b.left() > a.left() && b.top() < a.bottom() && b.bottom() > a.top()
                         : b.top() > a.top() && b.left() < a.right() && b.right() > a.left();
        });
    };
    // A tile with others to its right and below it, wherever the board's gaps are.
    auto start = std::find_if(tiles.begin(), tiles.end(),
                              [&](QPushButton* t) { return has(t, true) && has(t, false); });
    QVERIFY(start != tiles.end());
    (*start)->setFocus(Qt::TabFocusReason);
    // Returns the focused tile's geometry before and after the key; the "after" rectangle is empty
    // when focus leaves the game's buttons, so the checks below fail.
    const auto moved = [&](int key) -> std::pair<QRect, QRect> {
        const QRect from = QApplication::focusWidget()->geometry();
        press(key);
        auto* to = qobject_cast<QPushButton*>(QApplication::focusWidget());
        return {from, to && to->parent() == game ? to->geometry() : QRect()};
    };
    auto [a, b] = moved(Qt::Key_Right);
    // Right must land further right in the same row; Left then starts from that tile and must land
    // further left in the same row.
    QVERIFY(b.left() > a.left() && b.top() < a.bottom() && b.bottom() > a.top());
    std::tie(a, b) = moved(Qt::Key_Left);
    QVERIFY(b.isValid() && b.left() < a.left() && b.top() < a.bottom() && b.bottom() > a.top());
    std::tie(a, b) = moved(Qt::Key_Down);
    // Down must land lower in the same column.
    QVERIFY(b.top() > a.top() && b.left() < a.right() && b.right() > a.left());

    // Space on a tile and on its partner takes the pair off the board.
    const DealtBoard& board = game->board();
    // The search checks both directions, caption against partner and partner against caption, so a
    // tile whose caption merely equals tile 0's partner but is paired elsewhere is passed over.
    int partner = 1;
    // Its own partner: a word may stand on two tiles of the board.
    while (board.tiles[partner].caption != board.tiles[0].partner ||
           board.tiles[partner].partner != board.tiles[0].caption)
        ++partner;
    QPushButton* tile0 = game->dealtTile(0);
    tile0->setFocus(Qt::TabFocusReason);
    // Space on tile 0 and then on its partner removes both; the hiding is polled for tile 0 and
    // checked straight after for the partner.
    press(Qt::Key_Space);
    game->dealtTile(partner)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QTRY_VERIFY(!tile0->isVisible());
    QVERIFY(!game->dealtTile(partner)->isVisible());
    game->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    m_boxes.clear();
}

void KeyboardTest::escapeLeavesFullScreenReader() {
    chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
    // The same command the reader row of the naming test uses opens the reader.
    window().flashbgFSCommand(QStringLiteral("btnkwxx"), {});
    Tfrm_LessonClick* reader = openReader();
    QVERIFY(reader);
    // The reader is made active so key handling works in its window.
    QApplication::setActiveWindow(reader);
    auto* full = reader->findChild<QPushButton*>(QStringLiteral("btnfull"));
    // The reader opens on the full screen.
    QCOMPARE(full->text(), QStringLiteral("退出全屏"));
    // The key is sent to the reader window itself, not to its focused control.
    QTest::keyClick(reader, Qt::Key_Escape);
    QCOMPARE(full->text(), QStringLiteral("全屏显示"));
    // Escape left full screen without closing the reader.
    QVERIFY(reader->isVisible());
    reader->close();
}

void KeyboardTest::everyReachableControlHasAName_data() {
    // Each row's function opens one screen; the test then checks that screen's reachable controls.
    QTest::addColumn<std::function<void(KeyboardTest*)>>("open");
    using F = std::function<void(KeyboardTest*)>;
    QTest::newRow("lesson home") << F([](KeyboardTest*) {});
    QTest::newRow("character study") << F([](KeyboardTest* t) {
        t->chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
        t->window().tb_zcxxClick();
    });
    // Each of these drill actions is triggered with the same lesson chosen first.
    for (const char* drill : {"N18", "N19", "N20", "N21", "mnu_xieyixie"})
        QTest::newRow(drill) << F([drill](KeyboardTest* t) {
            t->chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
            t->child<QAction>(QString::fromLatin1(drill))->trigger();
        });
    QTest::newRow("quick browse") << F([](KeyboardTest* t) { t->window().tb_zcsjClick(); });
    QTest::newRow("dictation") << F([](KeyboardTest* t) { t->window().TB_listenAndWriteClick(); });
    QTest::newRow("lesson test") << F([](KeyboardTest* t) {
        t->chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
        t->window().tbtestClick();
    });
    for (const char* picture : {"", "img2_1", "img1_2", "img1_3"})
        QTest::newRow(*picture ? picture : "topic chooser") << F([picture](KeyboardTest* t) {
            t->child<QAction>(QStringLiteral("N23"))->trigger();
            if (!*picture)
                return;
            for (auto* c : t->window().findChildren<Tfrm_zhuanti_choice*>())
                if (c->isVisible())
                    QTest::mouseClick(c->findChild<QWidget*>(QString::fromLatin1(picture)),
                                      Qt::LeftButton);
        });
    QTest::newRow("test paper") << F([](KeyboardTest* t) {
        // The first paper of the volume's menu.
        auto* papers = t->child<QMenu>(QStringLiteral("pop_ceshi"));
        for (QAction* volume : papers->actions())
            if (QMenu* sub = volume->menu(); sub && !sub->actions().isEmpty()) {
                // The signal is emitted by hand because the submenu is never shown; its handlers
                // run as when it opens, then its first action is triggered. With no volume that
                // has papers, nothing opens and the main window alone is checked.
                sub->aboutToShow();
                sub->actions().first()->trigger();
                return;
            }
    });
    QTest::newRow("key points") << F([](KeyboardTest* t) {
        t->chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
        t->window().flashbgFSCommand(QStringLiteral("btnbkyd"), {});
    });
    QTest::newRow("unit summary") << F([](KeyboardTest* t) {
        t->child<QMenu>(QStringLiteral("danyuan"))->actions().at(1)->trigger();
    });
    QTest::newRow("pinyin window")
        << F([](KeyboardTest* t) { t->child<QAction>(QStringLiteral("MenuItem34"))->trigger(); });
    QTest::newRow("mistake review")
        << F([](KeyboardTest* t) { t->child<QToolButton>(QStringLiteral("tb_cuoti"))->click(); });
    QTest::newRow("parent report")
        << F([](KeyboardTest* t) { t->child<QAction>(QStringLiteral("mnu_report"))->trigger(); });
    QTest::newRow("character table") << F([](KeyboardTest* t) { t->window().TB_SzbClick(); });
    QTest::newRow("reader") << F([](KeyboardTest* t) {
        t->chooseLesson(QStringLiteral("识字(一)"), QStringLiteral("1 日月山水"));
        t->window().flashbgFSCommand(QStringLiteral("btnkwxx"), {});
    });
}

void KeyboardTest::everyReachableControlHasAName() {
    QFETCH(std::function<void(KeyboardTest*)>, open);
    open(this);
    // The short wait lets the opened windows show and lay out, since unnamedControls looks only at
    // visible widgets.
    QTest::qWait(50);
    const QStringList unnamed = unnamedControls();
    // The failure message lists every unnamed control as class and object name.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    m_boxes.clear();
}

// QTEST_MAIN builds the QApplication and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
