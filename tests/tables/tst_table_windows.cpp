// The character table and its quick-memory view on a small data folder: units
// checked by mouse, kinds, volumes without data, pinyin drawn or not, the
// quick-memory button on an empty selection, and the view's modes, steps, ends
// and type sizes.
#include "common/message_box.h"
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "data/text_codec.h"
#include "data_fixture.h"
#include "tables/char_grid.h"
#include "tables/char_table.h"
#include "tables/frm_shengzi.h"
#include "tables/frm_shengzibiao_suji.h"
#include "tables/quick_memory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace linvora;
using namespace linvora::testing;

namespace {

// Pixels of a clearly red hue in a part of a picture.
int redPixels(const QImage& image, const QRect& area) {
    // A pixel counts when red is above 180 while green and blue are both below 100; the loops
    // include the area's right and bottom edges.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 180 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    return n;
}

} // namespace

// Every test gets a fresh fixture holding volume 1 (six characters over five lessons) and volume 3
// (25 characters). table() creates the table on first use, message boxes are recorded in m_boxes
// and answered Ok, and the quick-memory view's sounds are recorded in m_said instead of being
// played.
class TableWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showingResetsTheSelection();
    void unitsAndKinds();
    void emptySelections_data();
    void emptySelections();
    void gridRowsAndPinyin();
    void sizingFollowsTheWindow();
    void fixedVolumeAndClosing();

    void quickMemoryDisplayModes_data();
    void quickMemoryDisplayModes();
    void quickMemoryStepping();
    void quickMemoryClock();
    void quickMemoryTypeSize();

private:
    Tfrm_shengzi& table();
    void clickUnit(int row);
    Tfrm_shengzibiao_suji& openQuickMemory(const QList<int>& units);
    QComboBox* combo(QWidget& w, const char* name) {
        return w.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QLabel* label(QWidget& w, const char* name) {
        return w.findChild<QLabel*>(QString::fromLatin1(name));
    }
    QPushButton* button(QWidget& w, const char* name) {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    std::unique_ptr<DataFixture> m_data;
    std::unique_ptr<Tfrm_shengzi> m_table;
    // Each message box request, in order; tests count them and check their title and text.
    QList<ui::BoxRequest> m_boxes;
    // Sound paths handed to the quick-memory view's sound function.
    QStringList m_said;
    // Times the table's close callback has run.
    int m_closed = 0;
};

void TableWindowsTest::init() {
    // The test object lives across test functions, so the records from the previous test are
    // cleared here.
    m_boxes.clear();
    m_said.clear();
    m_closed = 0;
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return ui::BoxAnswer::Ok;
    });
    m_data = std::make_unique<DataFixture>();
    setProgramFolder(m_data->root());
    // In every row the fourth field decides the kind filter: kind index 1 keeps the rows marked
    // "1" (地, 我) and index 2 keeps those marked "0" (天, 你), as unitsAndKinds checks.
    m_data->writeCharFile(QStringLiteral("rj"), 1,
                          {{"lesson101", "天", "tiān", "0"},
                           {"lesson101", "地", "dì", "1"},
                           {"lesson201", "人", "rén", "1"},
                           {"lesson301", "你", "nǐ", "0"},
                           {"lesson302", "我", "wǒ", "1"},
                           {"lesson401", "绿", "lǜ", "1"}});
    // Volume 3: 25 characters in unit 1, none in unit 2.
    std::vector<CharRecord> many;
    const QString chars = QStringLiteral("一二三四五六七八九十上下大小人口手足目耳木禾竹山石");
    for (const QChar c : chars)
        many.push_back(
            {QStringLiteral("lesson101"), QString(c), QStringLiteral("yī"), QStringLiteral("1")});
    m_data->writeCharFile(QStringLiteral("rj"), 3, many);
}

void TableWindowsTest::cleanup() {
    // The table is destroyed before the folder it reads from.
    m_table.reset();
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

Tfrm_shengzi& TableWindowsTest::table() {
    if (!m_table) {
        // The callback only counts closes, so tests can check exactly when the table reports one.
        m_table = std::make_unique<Tfrm_shengzi>(DataLayout(QStringLiteral("rj")),
                                                 [this] { ++m_closed; });
        // pnl_main is then 1100 pixels wide.
        m_table->resize(1293, 760);
        m_table->show();
    }
    return *m_table;
}

void TableWindowsTest::clickUnit(int row) {
    auto* list = m_table->findChild<QListWidget*>(QStringLiteral("chk_unit"));
    // visualItemRect is in viewport coordinates, which is why the click is sent to the viewport.
    const QRect rect = list->visualItemRect(list->item(row));
    // On the name, not on the box: the whole line ticks the unit.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void TableWindowsTest::showingResetsTheSelection() {
    Tfrm_shengzi& w = table();
    QCOMPARE(label(w, "lbl_record")->text(), QStringLiteral("一年级上——[会写+认读]"));
    QCOMPARE(w.statusText(), QStringLiteral("一年级上——所选单元（会写+认读），生字0个"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("chk_unit"));
    // Volume 1 lists eight units, although the fixture writes characters for only four of them.
    QCOMPARE(list->count(), 8);
    QCOMPARE(list->item(1)->text(), QStringLiteral("汉语拼音(一)"));
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 36);
    QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("chk_pinyin"))->isChecked());

    clickUnit(0);
    combo(w, "cmb_rendu")->setCurrentIndex(1);
    // Unit 0 under kind index 1 keeps only 地, so the close below has a selection to reset.
    QCOMPARE(w.selection().chars, QStringList{"地"});
    // The next showing starts afresh: no unit, all kinds, empty grid.
    w.close();
    // Closing runs the callback once.
    QCOMPARE(m_closed, 1);
    w.show();
    QCOMPARE(combo(w, "cmb_rendu")->currentIndex(), 0);
    QCOMPARE(w.kind(), 0);
    QCOMPARE(w.unitFilterText(), QString());
    QCOMPARE(w.selection().count(), 0);
    QCOMPARE(w.grid()->rowCount(), 0);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(label(w, "lbl_record")->text(), QStringLiteral("一年级上——[会写+认读]"));
}

void TableWindowsTest::unitsAndKinds() {
    Tfrm_shengzi& w = table();
    clickUnit(0);
    clickUnit(2);
    // Rows 0 and 2 give "lesson1,lesson3,": one prefix and a trailing comma for each checked unit,
    // in row order. lesson1 covers lesson101, and lesson3 covers lesson301 and lesson302.
    QCOMPARE(w.unitFilterText(), QStringLiteral("lesson1,lesson3,"));
    QCOMPARE(w.selection().chars, (QStringList{"天", "地", "你", "我"}));
    QCOMPARE(w.selection().pinyins, (QStringList{"tiān", "dì", "nǐ", "wǒ"}));
    // Four characters fit in one grid row; cell takes column then row, so 我, the fourth, is at (3,
    // 0).
    QCOMPARE(w.grid()->rowCount(), 1);
    QCOMPARE(w.grid()->cell(3, 0), QStringLiteral("我"));
    QCOMPARE(w.statusText(), QStringLiteral("一年级上——所选单元（会写+认读），生字4个"));

    // A new kind reloads the checked units at once.
    combo(w, "cmb_rendu")->setCurrentIndex(1);
    QCOMPARE(w.selection().chars, (QStringList{"地", "我"}));
    QCOMPARE(label(w, "lbl_record")->text(), QStringLiteral("一年级上——[会写]"));
    QCOMPARE(w.statusText(), QStringLiteral("一年级上——所选单元（会写），生字2个"));
    // Index 2 keeps the other kind, 天 and 你.
    combo(w, "cmb_rendu")->setCurrentIndex(2);
    QCOMPARE(w.selection().chars, (QStringList{"天", "你"}));

    // Unticking a unit narrows the selection; unticking the last empties it.
    clickUnit(0);
    QCOMPARE(w.unitFilterText(), QStringLiteral("lesson3,"));
    QCOMPARE(w.selection().chars, QStringList{"你"});
    clickUnit(2);
    QCOMPARE(w.unitFilterText(), QString());
    QCOMPARE(w.selection().count(), 0);
    QCOMPARE(w.grid()->rowCount(), 0);
    QCOMPARE(w.statusText(), QStringLiteral("一年级上——所选单元（认读），生字0个"));

    // Another volume offers its own units, none checked.
    clickUnit(1);
    // Index 11 is the twelfth volume, 六年级下, which lists five units.
    combo(w, "cmb_grade")->setCurrentIndex(11);
    auto* list = w.findChild<QListWidget*>(QStringLiteral("chk_unit"));
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->item(4)->text(), QStringLiteral("第五单元"));
    QCOMPARE(w.selection().count(), 0);
    QCOMPARE(w.statusText(), QStringLiteral("六年级下——所选单元（认读），生字0个"));
    // None of these steps raises a box.
    QVERIFY(m_boxes.isEmpty());
}

void TableWindowsTest::emptySelections_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<QList<int>>("units");
    // volume is counted from 1; emptySelections selects combo index volume − 1.
    QTest::newRow("nothing checked") << 1 << QList<int>{};
    QTest::newRow("unit without characters") << 3 << QList<int>{1};
    // Volume 7 has no character file, so ticking all eight of its units still selects nothing.
    QTest::newRow("volume without a file") << 7 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void TableWindowsTest::emptySelections() {
    QFETCH(int, volume);
    QFETCH(QList<int>, units);
    Tfrm_shengzi& w = table();
    combo(w, "cmb_grade")->setCurrentIndex(volume - 1);
    for (int unit : units)
        clickUnit(unit);
    QCOMPARE(w.selection().count(), 0);
    QCOMPARE(w.grid()->rowCount(), 0);
    QVERIFY(w.statusText().endsWith(QStringLiteral("生字0个")));
    QVERIFY(m_boxes.isEmpty());
    // Only the quick-memory button on an empty selection raises the box, and it creates no view.
    button(w, "btn_liulan")->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("说明"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("当前所选单元没有任何生字，请重新选择单元！"));
    QVERIFY(!w.quickMemory());
    // The grid is still drawn with nothing in it.
    QVERIFY(!w.grid()->grab().isNull());
}

void TableWindowsTest::gridRowsAndPinyin() {
    Tfrm_shengzi& w = table();
    // Index 2 is volume 3, whose unit 0 holds all 25 characters.
    combo(w, "cmb_grade")->setCurrentIndex(2);
    clickUnit(0);
    CharGrid* grid = w.grid();
    // The rows hold ten characters each: the 25th, 石, has index 24 and lands at column 4 of row 2,
    // and column 5 of that row stays empty.
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->cell(4, 2), QStringLiteral("石"));
    QCOMPARE(grid->cell(5, 2), QString());
    QCOMPARE(grid->currentColumn(), 0);
    QCOMPARE(grid->currentRow(), 0);

    // Pinyin in red at the top of every filled cell, and only there.
    const QRect first = grid->cellRect(0, 0);
    const QRect empty = grid->cellRect(5, 2);
    // Pinyin is looked for in the top quarter of a cell; the same band of an empty cell must have
    // no red.
    const QRect top(first.left(), first.top(), first.width(), first.height() / 4);
    const QRect emptyTop(empty.left(), empty.top(), empty.width(), empty.height() / 4);
    QImage shown = grid->viewport()->grab().toImage();
    QVERIFY(redPixels(shown, top) > 10);
    QCOMPARE(redPixels(shown, emptyTop), 0);
    auto* pinyin = w.findChild<QCheckBox*>(QStringLiteral("chk_pinyin"));
    pinyin->click();
    QVERIFY(!pinyin->isChecked());
    // The viewport is grabbed again because the first image was taken before pinyin was turned
    // off.
    shown = grid->viewport()->grab().toImage();
    QCOMPARE(redPixels(shown, top), 0);
    // The character itself is drawn in the middle of the cell.
    const QImage cell = shown.copy(first);
    // Counting pixels darker than gray 100 in the first cell shows the character is still drawn
    // without pinyin.
    int dark = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            dark += qGray(cell.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY(dark > 50);
    pinyin->click();
    QVERIFY(redPixels(grid->viewport()->grab().toImage(), top) > 10);
}

void TableWindowsTest::sizingFollowsTheWindow() {
    Tfrm_shengzi& w = table();
    clickUnit(0);
    CharGrid* grid = w.grid();
    QWidget* main = w.findChild<QWidget*>(QStringLiteral("pnl_main"));
    // At 1293×760 the panel is 1100 wide and cells are 100 pixels square.
    QCOMPARE(main->width(), 1100);
    QCOMPARE(grid->columnWidth(), 100);
    QCOMPARE(grid->rowHeight(), 100);

    // At the smallest width every column and the scroll bar still fit.
    w.resize(300, 500);
    // The window will not go below 900 pixels wide, so resize(300, 500) leaves it at 900, the
    // panel at 707 and columns at 64: ten columns take 640, leaving room for the scroll bar.
    QCOMPARE(w.width(), 900);
    QCOMPARE(main->width(), 707);
    QCOMPARE(grid->columnWidth(), 64);
    QVERIFY(grid->geometry().right() < main->width());
    QVERIFY(grid->fullWidth() <= main->width());
    auto* button = w.findChild<QPushButton*>(QStringLiteral("btn_liulan"));
    // The quick-memory button's right edge sits 4 pixels inside the panel.
    QCOMPARE(button->geometry().right(), main->width() - 1 - 4);
    QVERIFY(!w.grid()->grab().isNull());
}

void TableWindowsTest::fixedVolumeAndClosing() {
    Tfrm_shengzi& w = table();
    w.close();
    // fixVolume is called while the table is hidden, and the next show opens on volume 3 with the
    // grade box disabled.
    w.fixVolume(3);
    w.show();
    QCOMPARE(combo(w, "cmb_grade")->currentIndex(), 2);
    QVERIFY(!combo(w, "cmb_grade")->isEnabled());
    QCOMPARE(label(w, "lbl_record")->text(), QStringLiteral("二年级上——[会写+认读]"));
    clickUnit(0);
    QCOMPARE(w.selection().count(), 25);
    // The close before fixVolume counted once; the final close makes two.
    QCOMPARE(m_closed, 1);
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(m_closed, 2);
}

// The table's button creates the view, and the view is closed and shown again at 1200×900 in
// normal state. That way its first showing, which says the first character, goes through the
// recording sound function.
Tfrm_shengzibiao_suji& TableWindowsTest::openQuickMemory(const QList<int>& units) {
    Tfrm_shengzi& w = table();
    for (int unit : units)
        clickUnit(unit);
    w.btn_liulanClick();
    Tfrm_shengzibiao_suji* view = w.quickMemory();
    view->setSoundFunction([this](const QString& path) { m_said << path; });
    view->close();
    m_said.clear();
    view->setWindowState(Qt::WindowNoState);
    view->resize(1200, 900);
    view->show();
    return *view;
}

void TableWindowsTest::quickMemoryDisplayModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("hanzi");
    QTest::addColumn<bool>("said");
    // A negative pinyinHeight means the pinyin label keeps the height it had before the mode
    // changed.
    QTest::addColumn<int>("pinyinHeight");
    QTest::newRow("pinyin only") << 0 << "dì"
                                 << "" << true << 796;
    QTest::newRow("character only") << 1 << ""
                                    << "地" << true << 10;
    QTest::newRow("both") << 2 << "dì"
                          << "地" << true << 403;
    QTest::newRow("neither") << 3 << ""
                             << "" << true << -1;
    QTest::newRow("silent pinyin") << 4 << "dì"
                                   << "" << false << 796;
}

void TableWindowsTest::quickMemoryDisplayModes() {
    QFETCH(int, mode);
    QFETCH(QString, pinyin);
    QFETCH(QString, hanzi);
    QFETCH(bool, said);
    QFETCH(int, pinyinHeight);
    // Units 0 and 2 select 天, 地, 你 and 我, hence "/4" and position 1 at the showing.
    Tfrm_shengzibiao_suji& view = openQuickMemory({0, 2});
    QCOMPARE(view.windowTitle(), QStringLiteral("生字表——生字速记"));
    QVERIFY(view.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(label(view, "lbl_cur")->text(), QStringLiteral("1"));
    QCOMPARE(label(view, "lbl_total")->text(), QStringLiteral("/4"));
    const int heightBefore = label(view, "lbl_pinyin")->height();
    combo(view, "cmb_show")->setCurrentIndex(mode);
    // One step moves to 地, position 2, in every mode.
    button(view, "btn_play")->click();
    QCOMPARE(view.icur_shengzi(), 2);
    QCOMPARE(label(view, "lbl_pinyin")->text(), pinyin);
    QCOMPARE(label(view, "lbl_hanzi")->text(), hanzi);
    QCOMPARE(view.findChild<QProgressBar*>(QStringLiteral("progress"))->value(), 2);
    // The first character was said at the showing, the second on the step.
    const QString second = DataLayout(QStringLiteral("rj")).wordSound(SoundFileName("dì"));
    // Silent mode says only the first character, so the last and only path is tiān's.
    QCOMPARE(m_said.size(), said ? 2 : 1);
    QCOMPARE(
        m_said.last(),
        said ? second
             : DataLayout(QStringLiteral("rj")).wordSound(SoundFileName(QStringLiteral("tiān"))));
    QCOMPARE(label(view, "lbl_pinyin")->height(), pinyinHeight < 0 ? heightBefore : pinyinHeight);
    // In every mode the character label ends 60 pixels above the 900-pixel bottom.
    QCOMPARE(label(view, "lbl_hanzi")->geometry().bottom() + 1, 900 - 60);
}

void TableWindowsTest::quickMemoryStepping() {
    Tfrm_shengzibiao_suji& view = openQuickMemory({0, 2});
    // Timer index 0 stops the clock, so the position changes only on button presses and direct
    // tim_showTimer calls.
    combo(view, "cmb_timer")->setCurrentIndex(0);
    QVERIFY(!view.tim_show()->isActive());

    // Going back from the first character raises a box and stays at 1.
    button(view, "cxButton3")->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("生字浏览提示"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("已经是第1个生字了！"));
    QCOMPARE(view.icur_shengzi(), 1);

    button(view, "btn_play")->click();
    // A direct tick advances like a play press: 2 becomes 3.
    view.tim_showTimer();
    QCOMPARE(view.icur_shengzi(), 3);
    QCOMPARE(label(view, "lbl_pinyin")->text(), QStringLiteral("nǐ"));
    button(view, "cxButton3")->click();
    QCOMPARE(view.icur_shengzi(), 2);
    QCOMPARE(label(view, "lbl_cur")->text(), QStringLiteral("2"));
    // Stepping back leaves the stopped clock stopped.
    QVERIFY(!view.tim_show()->isActive());
    button(view, "btn_play")->click();
    button(view, "btn_play")->click();
    QCOMPARE(view.icur_shengzi(), 4);
    QCOMPARE(m_boxes.size(), 1);
    // Play on the fourth and last character stays at 4 and raises the end box.
    button(view, "btn_play")->click();
    QCOMPARE(view.icur_shengzi(), 4);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].title, QStringLiteral("生字学习完毕"));
    QCOMPARE(m_boxes[1].text, QStringLiteral("当前生字已经浏览完毕！"));

    // Each showing starts at the first character again.
    button(view, "btn_stop")->click();
    QVERIFY(!view.isVisible());
    view.show();
    QCOMPARE(view.icur_shengzi(), 1);
    QCOMPARE(label(view, "lbl_pinyin")->text(), QStringLiteral("tiān"));
}

void TableWindowsTest::quickMemoryClock() {
    Tfrm_shengzibiao_suji& view = openQuickMemory({0, 2});
    // Five seconds at first.
    QVERIFY(view.tim_show()->isActive());
    // On an open view the timer starts at 5000 ms; index 1 gives 3000 ms, and index 6 gives 60000
    // ms further down.
    QCOMPARE(view.tim_show()->interval(), 5000);
    // "上一个" on the first character leaves the running clock alone.
    button(view, "cxButton3")->click();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(view.tim_show()->isActive());
    combo(view, "cmb_timer")->setCurrentIndex(0);
    QVERIFY(!view.tim_show()->isActive());
    combo(view, "cmb_timer")->setCurrentIndex(1);
    QVERIFY(view.tim_show()->isActive());
    QCOMPARE(view.tim_show()->interval(), 3000);

    // With nothing shown, the clock moves only the position and the gauge.
    combo(view, "cmb_show")->setCurrentIndex(3);
    // With mode 3 nothing is shown; the two ticks still move the position from 1 to 3.
    view.tim_showTimer();
    view.tim_showTimer();
    QCOMPARE(view.icur_shengzi(), 3);
    QCOMPARE(label(view, "lbl_cur")->text(), QStringLiteral("3"));
    QCOMPARE(view.findChild<QProgressBar*>(QStringLiteral("progress"))->value(), 3);
    QCOMPARE(label(view, "lbl_pinyin")->text(), QString());
    QCOMPARE(label(view, "lbl_hanzi")->text(), QString());
    QVERIFY(view.tim_show()->isActive());

    // "暂停" stops the clock; "下一个" starts it again.
    button(view, "btn_pause")->click();
    QVERIFY(!view.tim_show()->isActive());
    button(view, "btn_play")->click();
    QVERIFY(view.tim_show()->isActive());

    // A tick on the last character stops the clock and says so once.
    QCOMPARE(view.icur_shengzi(), 4);
    view.tim_showTimer();
    QVERIFY(!view.tim_show()->isActive());
    QCOMPARE(view.icur_shengzi(), 4);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].text, QStringLiteral("当前生字已经浏览完毕！"));

    // Closing the table closes the view, whose clock stops.
    combo(view, "cmb_timer")->setCurrentIndex(6);
    QCOMPARE(view.tim_show()->interval(), 60000);
    // Closing the table also hides the view and stops its clock, and the table's callback runs
    // once.
    m_table->close();
    QVERIFY(!view.isVisible());
    QVERIFY(!view.tim_show()->isActive());
    QCOMPARE(m_closed, 1);
}

void TableWindowsTest::quickMemoryTypeSize() {
    Tfrm_shengzibiao_suji& view = openQuickMemory({0});
    combo(view, "cmb_show")->setCurrentIndex(2);
    QLabel* pinyin = label(view, "lbl_pinyin");
    QLabel* hanzi = label(view, "lbl_hanzi");
    // The starting type size gives the character label 107 pixels.
    QCOMPARE(hanzi->font().pixelSize(), 107);
    // Ten presses of cxButton2 bring typeSize to 30 with no box, and both labels are then 40
    // pixels; an eleventh press is refused with a box and leaves 30.
    for (int i = 0; i < 10; ++i)
        button(view, "cxButton2")->click();
    QCOMPARE(view.typeSize(), 30);
    QCOMPARE(hanzi->font().pixelSize(), 40);
    QCOMPARE(pinyin->font().pixelSize(), 40);
    QVERIFY(m_boxes.isEmpty());
    button(view, "cxButton2")->click();
    QCOMPARE(view.typeSize(), 30);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("字体放大缩小说明"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("拼音或汉字的字体不能再缩小了！"));
    // Fifty presses of cxButton1 stop at typeSize 240 with no new box; the pinyin label keeps a
    // 4:3 ratio to typeSize, 40 at 30 and 320 at 240.
    for (int i = 0; i < 50; ++i)
        button(view, "cxButton1")->click();
    QCOMPARE(view.typeSize(), 240);
    QCOMPARE(pinyin->font().pixelSize(), 320);
    QCOMPARE(m_boxes.size(), 1);
}

QTEST_MAIN(TableWindowsTest)
#include "tst_table_windows.moc"
