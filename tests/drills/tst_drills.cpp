// The drills and quick browse in the real main window: runs to their end
// question, the continuous mode, wrong answers, replays, the boxes of lessons a
// drill cannot use, and following a new lesson. Timers are driven by calling
// their handlers.
#include "app/frm_main.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/program_random.h"
#include "data/text_codec.h"
#include "data_fixture.h"
#include "drills/drill_board.h"
#include "drills/drill_panel.h"
#include "drills/quick_browse_mode.h"
#include "drills/write_page.h"
#include "drills/writing_grid.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "media/movie/movie_player.h"
#include "silent_sound.h"
#include "writing_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace linvora;
using namespace linvora::testing;

namespace {

// Silence of a given length, so that the length of what plays tells which file it was.

constexpr int kRightMs = 100;
constexpr int kThinkMs = 150;

struct LessonRow {
    const char* caption;
    QStringList chars;
    QStringList pinyins;
};

// Unit 1 of volume 1; the tree positions are those of this list.
const std::vector<LessonRow>& lessons() {
    static const std::vector<LessonRow> rows = {
        {"1 九个字",
         {"日", "月", "水", "火", "山", "石", "田", "禾", "口"},
         {"rì", "yuè", "shuǐ", "huǒ", "shān", "shí", "tián", "hé", "kǒu"}},
        {"2 两个字", {"上", "下"}, {"shàng", "xià"}},
        {"3 三个字", {"大", "小", "多"}, {"dà", "xiǎo", "duō"}},
        {"4 一个字", {"一"}, {"yī"}},
        {"5 没有字", {}, {}},
        // Four characters read alike; a pinyin with spaces around it.
        {"6 同音", {"是", "事", "市", "试"}, {"shì", "shì", "shì", " shì "}},
    };
    return rows;
}

// The sound of each distinct pinyin is as long as 200 ms plus 10 ms per position.
int soundMs(const QString& pinyin) {
    QStringList all;
    for (const LessonRow& row : lessons())
        for (const QString& p : row.pinyins)
            if (!all.contains(p))
                all << p;
    return 200 + 10 * int(all.indexOf(pinyin));
}

} // namespace

class TestDrills : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void orderedRun_data();
    void orderedRun();
    void wrongAnswers();
    void continuousMode();
    void replays();
    void lessonsADrillCannotUse();
    void followsANewLesson();
    void resizeLaysOut();
    void quickBrowse();
    void quickBrowseSpeedsAndPinyin();
    void writeDrill();
    void writeDrillSkipsCharactersWithoutStrokes();

private:
    std::unique_ptr<Tfrm_Main> start();
    QTreeWidget* tree(Tfrm_Main& w) { return w.findChild<QTreeWidget*>(QStringLiteral("tv_mulu")); }
    void selectLesson(Tfrm_Main& w, int lesson) {
        tree(w)->setCurrentItem(tree(w)->topLevelItem(0)->child(0)->child(0)->child(lesson));
    }
    DrillPanel* chooseDrill(Tfrm_Main& w, const char* item, const char* panel);
    QPushButton* rightButton(DrillPanel* panel);
    QPushButton* wrongButton(DrillPanel* panel);
    qint64 playing(Tfrm_Main& w) { return w.voiceStream().length(); }

    std::unique_ptr<DataFixture> m_data;
    QList<ui::BoxRequest> m_boxes;
    ui::BoxAnswer m_answer = ui::BoxAnswer::Ok;
};

void TestDrills::initTestCase() {
    chance::pin(1213);
}

void TestDrills::cleanupTestCase() {
    AudioEngine::instance().shutdown();
}

void TestDrills::init() {
    m_boxes.clear();
    m_answer = ui::BoxAnswer::Ok;
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return request.kind == ui::BoxKind::OkCancel ? m_answer : ui::BoxAnswer::Ok;
    });
    m_data = std::make_unique<DataFixture>();
    setProgramFolder(m_data->root());
    m_data->writeSettings(DataFixture::defaultSettings());
    QStringList captions;
    std::vector<CharRecord> records;
    for (size_t i = 0; i < lessons().size(); ++i) {
        const LessonRow& row = lessons()[i];
        captions << QString::fromUtf8(row.caption);
        const QString key = QStringLiteral("lesson1%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        for (int c = 0; c < row.chars.size(); ++c) {
            records.push_back({key, row.chars[c], row.pinyins[c]});
            m_data->writeFile(QStringLiteral("Data/rj/sound/") + SoundFileName(row.pinyins[c]) +
                                  QStringLiteral(".mp3"),
                              silence(soundMs(row.pinyins[c])));
        }
    }
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"),
                     {{QStringLiteral("一年级上册"), {{QStringLiteral("第一单元"), captions}}}});
    m_data->writeCharFile(QStringLiteral("rj"), 1, records);
    m_data->writeFile(QStringLiteral("Data/sndsoft/right.wav"), silence(kRightMs));
    m_data->writeFile(QStringLiteral("Data/sndsoft/think.mp3"), silence(kThinkMs));
    // Stroke order of some characters only.
    for (const char* c : {"上", "下", "大"}) {
        QFile strokes(
            QStringLiteral(LINVORA_TEST_DATA "/rj/hzbs/%1.swf").arg(QString::fromUtf8(c)));
        QVERIFY(strokes.open(QIODevice::ReadOnly));
        m_data->writeFile(QStringLiteral("Data/rj/hzbs/%1.swf").arg(QString::fromUtf8(c)),
                          strokes.readAll());
    }
    m_data->writeFile(QStringLiteral("Data/systxt/lose.txt"),
                      "import QtQuick\nItem { property int frameCount: 20 }\n");
}

void TestDrills::cleanup() {
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

std::unique_ptr<Tfrm_Main> TestDrills::start() {
    auto window = std::make_unique<Tfrm_Main>();
    window->show();
    window->resize(1261, 679);
    window->startAudio();
    return window;
}

DrillPanel* TestDrills::chooseDrill(Tfrm_Main& w, const char* item, const char* panel) {
    w.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    return w.findChild<DrillPanel*>(QString::fromLatin1(panel));
}

QPushButton* TestDrills::rightButton(DrillPanel* panel) {
    for (int i = 0; i < 4; ++i)
        if (QPushButton* b = panel->answerButton(i);
            b->isVisibleTo(panel) && b->text() == panel->correctAnswer())
            return b;
    return nullptr;
}

QPushButton* TestDrills::wrongButton(DrillPanel* panel) {
    for (int i = 0; i < 4; ++i)
        if (QPushButton* b = panel->answerButton(i);
            b->isVisibleTo(panel) && b->text() != panel->correctAnswer())
            return b;
    return nullptr;
}

void TestDrills::orderedRun_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("buttons");
    const std::pair<const char*, const char*> drills[] = {
        {"N21", "pnl_tyrz"}, {"N19", "pnl_kyrz"}, {"N18", "pnl_kzry"}, {"N20", "pnl_tyby"}};
    for (const auto& [item, panel] : drills) {
        QTest::addRow("%s, nine", panel) << item << panel << 0 << 4;
        QTest::addRow("%s, two", panel) << item << panel << 1 << 2;
        QTest::addRow("%s, three", panel) << item << panel << 2 << 2;
    }
}

// Every item in order: a right click shows the success movie where it was
// clicked and plays the chime; the advance sets up the next question; after the
// last one the end question, whose OK starts again and whose Cancel halts.
void TestDrills::orderedRun() {
    QFETCH(QString, item);
    QFETCH(QString, panel);
    QFETCH(int, lesson);
    QFETCH(int, buttons);
    const auto w = start();
    selectLesson(*w, lesson);
    DrillPanel* page = chooseDrill(*w, item.toLatin1().constData(), panel.toLatin1().constData());
    DrillBoard* board = w->findChild<DrillBoard*>();
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(page->isVisible());
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("TB_zclx"))->isChecked());
    QVERIFY(w->findChild<QAction*>(item)->isChecked());
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("pnl_lianxu"))->isVisible());
    auto* progress = w->findChild<QProgressBar*>(QStringLiteral("pro_hanzi"));
    const int n = int(lessons()[size_t(lesson)].chars.size());
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->maximum(), n);

    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < n; ++k) {
            QCOMPARE(progress->value(), k + 1);
            QCOMPARE(page->item(), k);
            QCOMPARE(page->visibleButtons(), buttons);
            // What carries the answer is never shown as a tooltip.
            for (QWidget* child : page->findChildren<QWidget*>())
                QVERIFY(child->toolTip().isEmpty() || child == page->replayButton());
            while (board->timer2()->isActive())
                board->Timer2Timer();
            if (QLabel* question = page->questionLabel())
                QCOMPARE(question->y(), 0);
            QPushButton* right = rightButton(page);
            QVERIFY(right);
            const QPoint at = right->pos();
            QTest::mouseClick(right, Qt::LeftButton);
            QCOMPARE(page->successMovie()->pos(), at);
            QVERIFY(page->successMovie()->isVisible());
            QCOMPARE(page->visibleButtons(), 0);
            QTRY_COMPARE(playing(*w), bytesOf(kRightMs));
            QVERIFY(board->timer1()->isActive());
            board->Timer1Timer();
            QVERIFY(!board->timer1()->isActive());
        }
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QStringLiteral("练习完毕！"));
        m_boxes.clear();
        QVERIFY(!page->successMovie()->isVisible());
        QCOMPARE(page->item(), 0);
        QCOMPARE(progress->value(), 1);
    }

    // Cancel halts with the success still shown and no buttons.
    m_answer = ui::BoxAnswer::Cancel;
    for (int k = 0; k < n; ++k) {
        QTest::mouseClick(rightButton(page), Qt::LeftButton);
        board->Timer1Timer();
    }
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(page->successMovie()->isVisible());
    QCOMPARE(page->visibleButtons(), 0);
    QVERIFY(!board->timer1()->isActive());
}

// A wrong click only says "think again", as often as it is made.
void TestDrills::wrongAnswers() {
    const auto w = start();
    selectLesson(*w, 0);
    DrillPanel* page = chooseDrill(*w, "N19", "pnl_kyrz");
    DrillBoard* board = w->findChild<DrillBoard*>();
    auto* progress = w->findChild<QProgressBar*>(QStringLiteral("pro_hanzi"));
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(wrongButton(page), Qt::LeftButton);
        QTRY_COMPARE(playing(*w), bytesOf(kThinkMs));
        w->voiceStream().free();
        QCOMPARE(page->visibleButtons(), 4);
        QCOMPARE(progress->value(), 1);
        QVERIFY(!board->timer1()->isActive());
        QVERIFY(!page->successMovie()->isVisible());
    }
    // Four characters read alike: the pinyin drills cannot offer four answers,
    // and the character drills offer none of the others, which would be right too.
    selectLesson(*w, 5);
    DrillPanel* pinyin = chooseDrill(*w, "N18", "pnl_kzry");
    QCOMPARE(pinyin->visibleButtons(), 1);
    QCOMPARE(pinyin->answerButton(0)->text(), QStringLiteral("shì"));
    for (const auto& [item, name] : {std::pair{"N21", "pnl_tyrz"}, std::pair{"N19", "pnl_kyrz"}}) {
        DrillPanel* characters = chooseDrill(*w, item, name);
        QCOMPARE(characters->visibleButtons(), 1);
        QCOMPARE(characters->answerButton(0)->text(), characters->correctAnswer());
    }
}

// The continuous mode draws at random without a progress bar; switched off, the
// ordered run starts over and the advance brings its second item.
void TestDrills::continuousMode() {
    const auto w = start();
    selectLesson(*w, 0);
    DrillPanel* page = chooseDrill(*w, "N21", "pnl_tyrz");
    DrillBoard* board = w->findChild<DrillBoard*>();
    auto* progress = w->findChild<QProgressBar*>(QStringLiteral("pro_hanzi"));
    auto* check = w->findChild<QCheckBox*>(QStringLiteral("chklianxu"));
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("Label6")), Qt::LeftButton);
    QVERIFY(check->isChecked());
    QVERIFY(!progress->isVisible());
    QVERIFY(board->timer1()->isActive());
    QSet<int> seen;
    for (int i = 0; i < 60; ++i) {
        board->Timer1Timer();
        seen.insert(page->item());
    }
    QVERIFY(seen.size() > 5);
    QVERIFY(m_boxes.isEmpty());

    check->click();
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->value(), 1);
    board->Timer1Timer();
    QCOMPARE(page->item(), 1);
    QCOMPARE(progress->value(), 2);

    // A drill entered with the mode on starts at a random item without the bar.
    check->click();
    chooseDrill(*w, "N19", "pnl_kyrz");
    QVERIFY(!progress->isVisible());
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("pnl_lianxu"))->isVisible());
    check->click();
}

// The listening drills speak the item at once and again on the replay button;
// the pinyin one trims its pinyin for the question, not for the replay.
void TestDrills::replays() {
    const auto w = start();
    selectLesson(*w, 0);
    DrillPanel* page = chooseDrill(*w, "N21", "pnl_tyrz");
    QTRY_COMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("rì"))));
    w->voiceStream().free();
    QVERIFY(page->replayButton()->toolTip() == QStringLiteral("点击我，可以再读一次"));
    QTest::mouseClick(page->replayButton(), Qt::LeftButton);
    QTRY_COMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("rì"))));

    selectLesson(*w, 5);
    DrillPanel* hear = w->findChild<DrillPanel*>(QStringLiteral("pnl_tyrz"));
    QVERIFY(hear->isVisible()); // the checked drill follows the lesson
    DrillBoard* board = w->findChild<DrillBoard*>();
    DrillPanel* tyby = chooseDrill(*w, "N20", "pnl_tyby");
    for (int k = 0; k < 3; ++k) {
        QTest::mouseClick(rightButton(tyby), Qt::LeftButton);
        board->Timer1Timer();
    }
    QCOMPARE(tyby->item(), 3);
    QTRY_COMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("shì"))));
    w->voiceStream().free();
    // The replay reads the stored " shì ", whose file is another one.
    QTest::mouseClick(tyby->replayButton(), Qt::LeftButton);
    QTRY_COMPARE(playing(*w), bytesOf(soundMs(QStringLiteral(" shì "))));
}

void TestDrills::lessonsADrillCannotUse() {
    const auto w = start();
    // One character: no choice between answers.
    selectLesson(*w, 3);
    chooseDrill(*w, "N21", "pnl_tyrz");
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("生字练习说明！"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("本课程中用于听写练习的字词数量少于2个！\r"
                                             "请选择其它课文进行相关字词的练习！"));
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("pnl_tyrz"))->isVisible());
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("TB_zclx"))->isChecked());

    // No characters: the notice and the information panel.
    m_boxes.clear();
    selectLesson(*w, 4);
    m_boxes.clear();
    chooseDrill(*w, "N19", "pnl_kyrz");
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("生字说明！"));
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("pnl_info"))->isVisible());
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("pnl_lianxu"))->isVisible());

    // Quick browse on it says the same.
    m_boxes.clear();
    w->tb_zcsjClick();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("生字说明！"));
    QVERIFY(!w->findChild<QuickBrowseMode*>()->timer11()->isActive());
}

// A new lesson restarts the checked drill on it; other modes put the drill away.
void TestDrills::followsANewLesson() {
    const auto w = start();
    selectLesson(*w, 0);
    DrillPanel* page = chooseDrill(*w, "N18", "pnl_kzry");
    DrillBoard* board = w->findChild<DrillBoard*>();
    QTest::mouseClick(rightButton(page), Qt::LeftButton);
    QVERIFY(board->timer1()->isActive());
    selectLesson(*w, 2);
    QVERIFY(page->isVisible());
    QCOMPARE(page->item(), 0);
    QCOMPARE(page->visibleButtons(), 2);
    QCOMPARE(w->findChild<QProgressBar*>(QStringLiteral("pro_hanzi"))->maximum(), 3);
    QVERIFY(!board->timer1()->isActive());

    QTest::mouseClick(rightButton(page), Qt::LeftButton);
    w->TBlessonClick();
    QVERIFY(!page->isVisible());
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("pnl_lianxu"))->isVisible());
    QVERIFY(!w->findChild<QProgressBar*>(QStringLiteral("pro_hanzi"))->isVisible());
    QVERIFY(!board->timer1()->isActive()); // no end question pops up elsewhere
}

void TestDrills::resizeLaysOut() {
    const auto w = start();
    selectLesson(*w, 0);
    DrillPanel* page = chooseDrill(*w, "N20", "pnl_tyby");
    w->resize(900, 600);
    QTRY_COMPARE(page->size(), page->parentWidget()->size());
    const int W = page->width();
    const int H = page->height();
    QCOMPARE(page->answerButton(0)->y(), H / 2 - 73 / 2);
    QCOMPARE(page->answerButton(0)->x(), W / 6 + W / 12 - 80 - 60);
    auto* strip = w->findChild<QWidget*>(QStringLiteral("pnl_lianxu"));
    QCOMPARE(strip->x(), W - strip->width() - 20);
}

// The browse shows one item per tick, with its pinyin, status and sound, and asks
// at the end; another mode stops it.
void TestDrills::quickBrowse() {
    const auto w = start();
    selectLesson(*w, 1);
    auto* browse = w->findChild<QuickBrowseMode*>();
    auto* button = w->findChild<QToolButton*>(QStringLiteral("tb_zcsj"));
    button->click();
    QVERIFY(button->isChecked());
    QVERIFY(browse->pnlmain()->isVisible());
    QCOMPARE(browse->timer11()->interval(), 400);
    QVERIFY(browse->timer11()->isActive());
    auto* word = w->findChild<QLabel*>(QStringLiteral("lblword"));
    auto* pinyin = w->findChild<QLabel*>(QStringLiteral("lblpinyin"));
    auto* state = w->findChild<QLabel*>(QStringLiteral("lblstate"));
    QVERIFY(word->text().isEmpty());
    QVERIFY(state->text().contains(QStringLiteral("当前是第1个，字词总量：2")));

    browse->Timer11Timer();
    QCOMPARE(word->text(), QStringLiteral("上"));
    QCOMPARE(pinyin->text(), QStringLiteral("shàng"));
    QCOMPARE(browse->timer11()->interval(), 4000);
    QCOMPARE(word->y(), -151);
    QVERIFY(browse->timer21()->isActive());
    while (browse->timer21()->isActive())
        browse->Timer21Timer();
    QVERIFY(word->y() >= browse->pnlmain()->height() / 2 - word->height() / 2 + 5);
    QCOMPARE(pinyin->y(), word->y() - pinyin->height() - 15);
    QTRY_COMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("shàng"))));
    w->voiceStream().free();
    QTest::mouseClick(word, Qt::LeftButton);
    QTRY_COMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("shàng"))));

    browse->Timer11Timer();
    QCOMPARE(word->text(), QStringLiteral("下"));
    QVERIFY(state->text().contains(QStringLiteral("当前是第2个")));
    QVERIFY(m_boxes.isEmpty());
    // The end: OK goes on from the first item one interval later.
    browse->Timer11Timer();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("字词速记学习完毕！"));
    QVERIFY(browse->timer11()->isActive());
    browse->Timer11Timer();
    QCOMPARE(word->text(), QStringLiteral("上"));
    // Cancel leaves the last item shown.
    browse->Timer11Timer();
    m_answer = ui::BoxAnswer::Cancel;
    browse->Timer11Timer();
    QVERIFY(!browse->timer11()->isActive());
    QCOMPARE(word->text(), QStringLiteral("下"));

    // A new lesson restarts it; another mode stops it.
    selectLesson(*w, 0);
    QVERIFY(browse->timer11()->isActive());
    QCOMPARE(browse->timer11()->interval(), 400);
    w->tb_zcxxClick();
    QVERIFY(!browse->timer11()->isActive());
    QVERIFY(!browse->pnlmain()->isVisible());

    // The home movie's button starts it with the toolbar button down.
    w->TBlessonClick();
    w->flashbgFSCommand(QStringLiteral("btnzcsj"), {});
    QVERIFY(browse->pnlmain()->isVisible());
    QVERIFY(button->isChecked());
    QVERIFY(browse->timer11()->isActive());
}

void TestDrills::quickBrowseSpeedsAndPinyin() {
    const auto w = start();
    selectLesson(*w, 0);
    auto* browse = w->findChild<QuickBrowseMode*>();
    w->tb_zcsjClick();
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
    QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("rb_easy"))->isChecked());
    QCOMPARE(browse->timer11()->interval(), 8000);
    QVERIFY(browse->timer11()->isActive());
    w->findChild<QRadioButton*>(QStringLiteral("rb_hard"))->click();
    QCOMPARE(browse->timer11()->interval(), 2000);
    browse->Timer11Timer();
    QCOMPARE(browse->timer11()->interval(), 2000);

    auto* pinyin = w->findChild<QLabel*>(QStringLiteral("lblpinyin"));
    QVERIFY(pinyin->isVisible());
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("Label8")), Qt::LeftButton);
    QVERIFY(!w->findChild<QCheckBox*>(QStringLiteral("chkpinyin"))->isChecked());
    QVERIFY(!pinyin->isVisible());
    browse->Timer11Timer();
    QVERIFY(!pinyin->isVisible());
    w->findChild<QCheckBox*>(QStringLiteral("chkpinyin"))->click();
    QVERIFY(pinyin->isVisible());
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("Label4")), Qt::LeftButton);
    QCOMPARE(browse->timer11()->interval(), 4000);
}

namespace {

void writeStroke(WritingGrid* grid, const Polyline& boxLine) {
    QList<QPoint> points;
    for (const QPointF& p : boxLine)
        points.append(grid->mapFromBox(p).toPoint());
    QTest::mousePress(grid, Qt::LeftButton, {}, points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        QTest::mouseMove(grid, points[i]);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, points.last());
}

void writeCharacter(WritingGrid* grid) {
    const QList<Polyline> medians = grid->session().medians();
    for (int i = grid->expectedStroke(); i < medians.size(); ++i)
        writeStroke(grid, handWritten(medians[i]));
}

} // namespace

// Written stroke by stroke with the mouse: a character done moves on like a right
// answer; a reversed stroke is refused and three misses bring the hint; the end
// question names the characters that needed one, which stay offered to practise.
void TestDrills::writeDrill() {
    const auto w = start();
    selectLesson(*w, 1);
    w->findChild<QAction*>(QStringLiteral("mnu_xieyixie"))->trigger();
    auto* page = w->findChild<WritePage*>();
    DrillBoard* board = w->findChild<DrillBoard*>();
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(page->isVisible());
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("TB_zclx"))->isChecked());
    WritingGrid* grid = page->grid();
    QCOMPARE(grid->character(), QStringLiteral("上"));
    QVERIFY(page->note()->text().contains(QStringLiteral("第1个，共2个")));
    QTRY_COMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("shàng"))));

    writeCharacter(grid);
    QVERIFY(grid->isFinished());
    QCOMPARE(page->note()->text(), QStringLiteral("写对了，一笔也没错！"));
    QVERIFY(board->timer1()->isActive());
    QTRY_COMPARE(playing(*w), bytesOf(kRightMs));
    board->Timer1Timer();
    QCOMPARE(grid->character(), QStringLiteral("下"));

    const Polyline first = grid->session().medians().first();
    writeStroke(grid, reversed(handWritten(first)));
    QCOMPARE(grid->expectedStroke(), 0);
    QCOMPARE(page->note()->text(), QStringLiteral("这一笔写反了，从起笔的地方再写。"));
    QVERIFY(!board->timer1()->isActive());
    writeStroke(grid, reversed(handWritten(first)));
    writeStroke(grid, reversed(handWritten(first)));
    QCOMPARE(grid->hintStroke(), 0);
    writeCharacter(grid);
    QVERIFY(page->note()->text().contains(QStringLiteral("错了3笔")));
    QCOMPARE(page->needingPractice(), QStringList{QStringLiteral("下")});
    auto* practice = page->findChild<QPushButton*>(QStringLiteral("btn_xyx_practice"));
    QVERIFY(practice && practice->isVisible());

    board->Timer1Timer();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("练习完毕！"));
    QVERIFY(m_boxes[0].text.contains(QStringLiteral("可以再练一练：下")));
    QCOMPARE(grid->character(), QStringLiteral("上"));
    // A stroke written right takes a miss's words away.
    const QList<Polyline> shang = grid->session().medians();
    writeStroke(grid, handWritten(shang[1]));
    QCOMPARE(page->note()->text(), QStringLiteral("笔顺不对，先写前面的一笔。"));
    writeStroke(grid, handWritten(shang[0]));
    QCOMPARE(grid->expectedStroke(), 1);
    QVERIFY(page->note()->text().contains(QStringLiteral("第1个，共2个")));

    // Practising from its button is outside the run: written without a hint, it
    // leaves the list.
    practice->click();
    QCOMPARE(grid->character(), QStringLiteral("下"));
    writeCharacter(grid);
    QVERIFY(!board->timer1()->isActive());
    QVERIFY(page->needingPractice().isEmpty());

    // A new lesson restarts the writing on it.
    selectLesson(*w, 2);
    QVERIFY(page->isVisible());
    QCOMPARE(grid->character(), QStringLiteral("大"));
}

// Characters without stroke order are passed over with a note, never a blank grid;
// one character is enough to write.
void TestDrills::writeDrillSkipsCharactersWithoutStrokes() {
    const auto w = start();
    selectLesson(*w, 2);
    w->findChild<QAction*>(QStringLiteral("mnu_xieyixie"))->trigger();
    auto* page = w->findChild<WritePage*>();
    DrillBoard* board = w->findChild<DrillBoard*>();
    writeCharacter(page->grid());
    board->Timer1Timer();
    QVERIFY(!page->grid()->isVisible());
    QCOMPARE(page->note()->text(), QStringLiteral("“小”没有笔顺数据，先跳过这个字。"));
    QVERIFY(board->timer1()->isActive());
    board->Timer1Timer();
    QVERIFY(page->note()->text().contains(QStringLiteral("“多”")));
    board->Timer1Timer();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes[0].text.contains(QStringLiteral("没有用过提示")));
    QVERIFY(page->grid()->isVisible());

    m_boxes.clear();
    selectLesson(*w, 3);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(page->isVisible());
    QVERIFY(page->note()->text().contains(QStringLiteral("“一”")));
}

QTEST_MAIN(TestDrills)
#include "tst_drills.moc"
