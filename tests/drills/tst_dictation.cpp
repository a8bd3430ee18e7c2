// 我念你写 in the real main window: the entry's refusals, a run of each dictation
// to its end message and word list, the pace, the speaker's buttons, the word
// list holding the dictation, leaving the mode, dictation written on the screen
// with real characters (the pen holding the next item), and the mistake review
// judging written characters the same way. Timers are driven by calling their
// handlers; the length of what plays tells which recording it was.
#include "app/frm_main.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/program_random.h"
#include "data/text_codec.h"
#include "data_fixture.h"
#include "drills/dictation_mode.h"
#include "drills/drill_board.h"
#include "drills/quick_browse_mode.h"
#include "handwrite/writing_area.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "media/movie/movie_player.h"
#include "record/learning_events.h"
#include "record/record_door.h"
#include "record/record_session.h"
#include "record/review_mode.h"
#include "silent_sound.h"
#include "tables/frm_wnnx_list.h"
#include "writing_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace linvora;
using namespace linvora::testing;

namespace {

constexpr int kPromptMs = 300;

struct LessonRow {
    const char* caption;
    QStringList chars;
    QStringList pinyins;
    QStringList mustWrite;
    QStringList words;
};

struct UnitRow {
    const char* caption;
    std::vector<LessonRow> lessons;
};

// One volume: the pinyin unit first, then a unit of ordinary lessons.
const std::vector<UnitRow>& units() {
    static const std::vector<UnitRow> rows = {
        {"汉语拼音", {{"1 a o e", {"八", "九"}, {"bā", "jiǔ"}, {"1", "1"}, {}}}},
        {"第一单元",
         {
             {"1 日月口",
              {"日", "月", "口"},
              {"rì", "yuè", "kǒu"},
              {"1", "1", "0"},
              {"日月", "山水"}},
             {"2 一个字", {"大"}, {"dà"}, {"1"}, {"大人"}},
             {"3 只认读", {"小", "人"}, {"xiǎo", "rén"}, {"0", "0"}, {}},
             {"4 没有字", {}, {}, {}, {}},
             {"5 没有词", {"山", "口"}, {"shān", "kǒu"}, {"1", "1"}, {}},
             {"6 日月山水",
              {"月", "山", "水", "火", "九", "十"},
              {"yuè", "shān", "shuǐ", "huǒ", "jiǔ", "shí"},
              {"1", "1", "1", "1", "1", "1"},
              {"火山"}},
         }},
    };
    return rows;
}

// Every recording is 200 ms plus 10 ms for each text before it.
int soundMs(const QString& text) {
    QStringList all;
    for (const UnitRow& unit : units())
        for (const LessonRow& row : unit.lessons)
            for (const QStringList& list : {row.pinyins, row.words})
                for (const QString& t : list)
                    if (!all.contains(t))
                        all << t;
    return 200 + 10 * int(all.indexOf(text));
}

void send(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Writes a character into a box with the mouse, stroke by stroke along its
// stroke data, as a child's hand would.
void writeCharacter(WritingArea* box, const QString& ch) {
    const std::optional<StrokeData> data = sampleStrokes(ch);
    QVERIFY2(data, qPrintable(ch));
    const double scale = box->width() / 1024.0;
    for (const Polyline& median : mediansOf(*data)) {
        const Polyline line = handWritten(median, {12, -10}, 10);
        Stroke stroke;
        for (const QPointF& p : line)
            stroke << QPointF(p.x() * scale, (900 - p.y()) * scale);
        send(box, QEvent::MouseButtonPress, stroke.first(), Qt::LeftButton, Qt::LeftButton);
        for (qsizetype i = 1; i < stroke.size(); ++i)
            send(box, QEvent::MouseMove, stroke[i], Qt::NoButton, Qt::LeftButton);
        send(box, QEvent::MouseButtonRelease, stroke.last(), Qt::LeftButton, Qt::NoButton);
    }
}

// The pace runs out, and the pen has rested for its pause if the step waited for it.
void paceRunsOut(DictationMode* m) {
    m->tim_txTimer();
    if (m->stepHeld())
        m->tim_penTimer();
}

} // namespace

namespace {

// Keeps the answers the windows report to the learning record.
class AnswerLog : public record::LearningEvents {
public:
    AnswerLog() { record::setLearningEvents(this); }
    ~AnswerLog() override { record::setLearningEvents(nullptr); }
    void lessonOpened(const record::LessonRef&) override {}
    void characterStudied(const record::LessonRef&, const QString&, int) override {}
    void answered(const record::Answer& answer) override { answers << answer; }
    void drillFinished(const record::LessonRef&, int, int, int) override {}
    void dictationFinished(const record::LessonRef&, int, int) override {}
    void testScored(const record::LessonRef&, record::Source, const QString&, double) override {}

    QList<record::Answer> answers;
};

} // namespace

class TestDictation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void entryRefusals_data();
    void entryRefusals();
    void noLessonChosenYet();
    void startScreen();
    void emptyLists_data();
    void emptyLists();
    void runToTheEnd_data();
    void runToTheEnd();
    void paceChange();
    void manualWithTheSpeaker();
    void wordListHoldsTheDictation();
    void leavingAndNewLesson();
    void writtenOnTheScreen();
    void boxFinishedWhenThePupilMovesOn();
    void strokesDecideFurtherDown();
    void rightCharactersOnTheScreen();
    void penHoldsTheNextItem();
    void reviewJudgesLikeTheDictation();

private:
    std::unique_ptr<Tfrm_Main> start();
    QTreeWidget* tree(Tfrm_Main& w) { return w.findChild<QTreeWidget*>(QStringLiteral("tv_mulu")); }
    QTreeWidgetItem* lessonNode(Tfrm_Main& w, int unit, int lesson) {
        return tree(w)->topLevelItem(0)->child(0)->child(unit)->child(lesson);
    }
    void selectLesson(Tfrm_Main& w, int unit, int lesson) {
        tree(w)->setCurrentItem(lessonNode(w, unit, lesson));
    }
    DictationMode* mode(Tfrm_Main& w) { return w.findChild<DictationMode*>(); }
    // Enters the dictation on a lesson of the second unit and starts one.
    DictationMode* startDictation(Tfrm_Main& w, int lesson, int button, int pace = 1,
                                  bool onScreen = false);
    qint64 playing(Tfrm_Main& w) { return w.voiceStream().length(); }
    int drillIndex(Tfrm_Main& w) { return w.findChild<DrillBoard*>()->run().index(); }

    std::unique_ptr<DataFixture> m_data;
    QList<ui::BoxRequest> m_boxes;
};

void TestDictation::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    chance::pin(1213);
}

void TestDictation::cleanupTestCase() {
    AudioEngine::instance().shutdown();
}

void TestDictation::init() {
    m_boxes.clear();
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return ui::BoxAnswer::Ok;
    });
    m_data = std::make_unique<DataFixture>();
    setProgramFolder(m_data->root());
    m_data->writeSettings(DataFixture::defaultSettings());
    std::vector<TocUnit> tocUnits;
    std::vector<CharRecord> chars;
    std::vector<std::pair<QString, QString>> words;
    for (size_t u = 0; u < units().size(); ++u) {
        TocUnit unit{QString::fromUtf8(units()[u].caption), {}};
        for (size_t l = 0; l < units()[u].lessons.size(); ++l) {
            const LessonRow& row = units()[u].lessons[l];
            unit.lessons << QString::fromUtf8(row.caption);
            const QString key =
                QStringLiteral("lesson%1%2").arg(u + 1).arg(l + 1, 2, 10, QLatin1Char('0'));
            for (int c = 0; c < row.chars.size(); ++c)
                chars.push_back({key, row.chars[c], row.pinyins[c], row.mustWrite[c]});
            for (const QString& word : row.words)
                words.emplace_back(key, word);
            for (const QStringList& list : {row.pinyins, row.words})
                for (const QString& t : list)
                    m_data->writeFile(QStringLiteral("Data/rj/sound/") + SoundFileName(t) +
                                          QStringLiteral(".mp3"),
                                      silence(soundMs(t)));
        }
        tocUnits.push_back(unit);
    }
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"),
                     {{QStringLiteral("一年级上册"), tocUnits}});
    m_data->writeCharFile(QStringLiteral("rj"), 1, chars);
    m_data->writeWordFile(QStringLiteral("rj"), 1, words);
    m_data->writeFile(QStringLiteral("Data/sndsoft/tingxie.mp3"), silence(kPromptMs));
    // Stroke data, which decides characters the recogniser does not rank first.
    for (const char16_t* c : {u"日", u"人", u"月", u"山", u"水", u"火", u"九", u"十"}) {
        const QString ch = QString::fromUtf16(c);
        QFile strokes(QStringLiteral(LINVORA_TEST_DATA "/rj/hzbs/%1.swf").arg(ch));
        QVERIFY(strokes.open(QIODevice::ReadOnly));
        m_data->writeFile(QStringLiteral("Data/rj/hzbs/%1.swf").arg(ch), strokes.readAll());
    }
    // A speaker that keeps what it is told.
    m_data->writeFile(QStringLiteral("Data/systxt/laba.swf"),
                      "import QtQuick\nItem {\n property string playing: \"0\"\n"
                      " property string state_text\n"
                      " signal fscommand(string command, string args)\n}\n");
}

void TestDictation::cleanup() {
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

std::unique_ptr<Tfrm_Main> TestDictation::start() {
    auto window = std::make_unique<Tfrm_Main>();
    window->show();
    window->resize(1261, 679);
    window->startAudio();
    return window;
}

DictationMode* TestDictation::startDictation(Tfrm_Main& w, int lesson, int button, int pace,
                                             bool onScreen) {
    selectLesson(w, 1, lesson);
    w.findChild<QToolButton*>(QStringLiteral("TB_listenAndWrite"))->click();
    w.findChild<QComboBox*>(QStringLiteral("cmb_timer"))->setCurrentIndex(pace);
    w.findChild<QCheckBox*>(QStringLiteral("chk_screen"))->setChecked(onScreen);
    m_boxes.clear();
    w.findChild<QPushButton*>(QStringLiteral("btn_wnnx%1").arg(button))->click();
    return mode(w);
}

// ---- Entering ---------------------------------------------------------------------------

void TestDictation::entryRefusals_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString fewer = QStringLiteral("本课程中用于听写练习的字词数量少于2个！\r"
                                         "请选择其它课文进行相关字词的练习！");
    QTest::newRow("edition node") << -1 << -1 << QStringLiteral("学习说明！")
                                  << QStringLiteral("您选择的不是具体的课文！\r"
                                                    "请选择具体的课文进行学习。");
    QTest::newRow("pinyin lesson")
        << 0 << 0 << QStringLiteral("练习说明！")
        << QStringLiteral("汉语拼音，不包括在本练习中，请选择“同步学课文”进入汉语拼音的学习！\r"
                          "也可以选择课文（非汉语拼音）进行练习");
    QTest::newRow("one character") << 1 << 1 << QStringLiteral("生字练习说明！") << fewer;
    QTest::newRow("no characters") << 1 << 3 << QStringLiteral("生字练习说明！") << fewer;
}

void TestDictation::entryRefusals() {
    QFETCH(int, unit);
    QFETCH(int, lesson);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const auto w = start();
    selectLesson(*w, 1, 0);
    if (unit < 0) {
        // The tree moves a selected edition on to a lesson; the entry must still
        // refuse an edition node it is run on.
        const QSignalBlocker quiet(tree(*w));
        tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0));
    } else {
        selectLesson(*w, unit, lesson);
    }
    m_boxes.clear();
    w->TB_listenAndWriteClick();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, title);
    QCOMPARE(m_boxes[0].text, text);
    QVERIFY(!mode(*w)->pnl_wnnx()->isVisible());
    QVERIFY(!mode(*w)->tim_tx()->isActive());
}

void TestDictation::noLessonChosenYet() {
    // A one-volume installation starts with a unit selected and no lesson.
    m_data->writeSettings(DataFixture::defaultSettings(QStringLiteral("1")));
    const auto w = start();
    m_boxes.clear();
    w->TB_listenAndWriteClick();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("学习说明！"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("请通过左侧目录，先选择用于学习的具体课程！"));
    QVERIFY(!mode(*w)->pnl_wnnx()->isVisible());
}

void TestDictation::startScreen() {
    const auto w = start();
    selectLesson(*w, 1, 0);
    auto* button = w->findChild<QToolButton*>(QStringLiteral("TB_listenAndWrite"));
    QVERIFY(button->isEnabled());
    // Without voice prompts the entry is silent.
    w->voiceStream().free();
    button->click();
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(button->isChecked());
    DictationMode* m = mode(*w);
    QVERIFY(m->pnl_wnnx()->isVisible());
    QVERIFY(!m->pnl_wnnx_main()->isVisible());
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("pnlrszc"))->isVisible());
    QVERIFY(!w->voiceStream().isValid());
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("小朋友，请准备好纸和笔！\n  \n  "));
    const QStringList captions{QStringLiteral("听写本课所有生字【含认读字】"),
                               QStringLiteral("听写本课【必需掌握】的生字　"),
                               QStringLiteral("听写词语（本课会写字的扩展）")};
    QWidget* previous = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* b = w->findChild<QPushButton*>(QStringLiteral("btn_wnnx%1").arg(i + 1));
        QCOMPARE(b->text(), captions[i]);
        QVERIFY(b->isVisible());
        // Centred, one under the other 40 pixels apart.
        QCOMPARE(b->x(), m->pnl_wnnx()->width() / 2 - b->width() / 2);
        if (previous)
            QCOMPARE(b->y(), previous->geometry().bottom() + 1 + 40);
        previous = b;
    }
    auto* pace = w->findChild<QComboBox*>(QStringLiteral("cmb_timer"));
    QCOMPARE(pace->currentText(), QStringLiteral("8秒"));
    QCOMPARE(pace->count(), 8);
    QCOMPARE(pace->geometry().right(), m->pnl_wnnx()->width() - 5 - 1);
    auto* label = w->findChild<QLabel*>(QStringLiteral("lbl_timer"));
    QCOMPARE(label->text(), QStringLiteral("每词间隔"));
    QCOMPARE(label->x(), pace->x() - label->width() + 3);
    QVERIFY(!w->findChild<QCheckBox*>(QStringLiteral("chk_screen"))->isChecked());
    // The layout follows the window.
    w->resize(1000, 600);
    QCOMPARE(pace->geometry().right(), m->pnl_wnnx()->width() - 5 - 1);

    // With voice prompts on, the entry says what comes.
    w->findChild<QAction*>(QStringLiteral("N1"))->setChecked(true);
    w->TB_listenAndWriteClick();
    QCOMPARE(playing(*w), bytesOf(kPromptMs));
}

void TestDictation::emptyLists_data() {
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing to master")
        << 2 << 2
        << QStringLiteral("本课没有“必需掌握”的生字！\r"
                          "可以进行“全部生字”的默写试一下你的水平吧！");
    QTest::newRow("no words") << 4 << 3
                              << QStringLiteral("本课没有要听写的词语！\r\r"
                                                "可以进行“全部生字”的默写试一下你的水平吧！");
}

void TestDictation::emptyLists() {
    QFETCH(int, lesson);
    QFETCH(int, button);
    QFETCH(QString, text);
    const auto w = start();
    DictationMode* m = startDictation(*w, lesson, button);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("生字练习说明！"));
    QCOMPARE(m_boxes[0].text, text);
    QVERIFY(!m->pnl_wnnx_main()->isVisible());
    QVERIFY(!m->tim_tx()->isActive());
}

// ---- Running ---------------------------------------------------------------------------

void TestDictation::runToTheEnd_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<int>("columns");
    QTest::newRow("all characters")
        << 1 << QStringList{"日", "月", "口"} << QStringList{"rì", "yuè", "kǒu"}
        << QStringLiteral("小朋友，本课程中的字词已经听写完成！\r\r"
                          "点击确定按钮，核对一下你听写的字词是否正确？")
        << 6;
    QTest::newRow("characters to master")
        << 2 << QStringList{"日", "月"} << QStringList{"rì", "yuè"}
        << QStringLiteral("小朋友，本课程中要求【必需掌握】的字词已经听写完成！\r\r"
                          "点击确定按钮，核对一下你听写的字词是否正确？")
        << 6;
    QTest::newRow("words") << 3 << QStringList{"日月", "山水"} << QStringList{"日月", "山水"}
                           << QStringLiteral("小朋友，本课生字扩展的词语已经听写完成！\r\r"
                                             "点击确定按钮，核对一下你听写的词语是否正确？")
                           << 5;
}

void TestDictation::runToTheEnd() {
    QFETCH(int, button);
    QFETCH(QStringList, items);
    QFETCH(QStringList, sounds);
    QFETCH(QString, endText);
    QFETCH(int, columns);
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, button);
    const int n = int(items.size());
    QVERIFY(m->pnl_wnnx_main()->isVisible());
    QCOMPARE(m->pnl_wnnx_main()->property("Tag").toInt(), button - 1);
    QVERIFY(m->tim_tx()->isActive());
    QCOMPARE(m->tim_tx()->interval(), 8000);
    auto* progress = w->findChild<QProgressBar*>(QStringLiteral("prog_In"));
    auto* state = w->findChild<QLabel*>(QStringLiteral("lbl_wnnx_state"));
    const QString title = w->lesson().lessonTitle;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            m->tim_txTimer();
        QCOMPARE(playing(*w), bytesOf(soundMs(sounds[i])));
        QCOMPARE(progress->value(), (i + 1) * 100 / n);
        QCOMPARE(state->text(), QStringLiteral("已经听写【%1】词，共【%2】词_______当前课程：%3")
                                    .arg(i + 1)
                                    .arg(n)
                                    .arg(title));
        QCOMPARE(drillIndex(*w), i + 1);
        // The second reading repeats the same item.
        QVERIFY(m->Timer4()->isActive());
        w->voiceStream().free();
        m->Timer4Timer();
        QCOMPARE(playing(*w), bytesOf(soundMs(sounds[i])));
        QVERIFY(!m->Timer4()->isActive());
    }
    QVERIFY(m_boxes.isEmpty());
    // One more interval to write the last item, then the end.
    m->tim_txTimer();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("听写练习说明！"));
    QCOMPARE(m_boxes[0].text, endText);
    QCOMPARE(progress->value(), 100);
    QCOMPARE(drillIndex(*w), 0);
    QVERIFY(!m->tim_tx()->isActive());
    QVERIFY(!m->pnl_wnnx_main()->isVisible());
    QVERIFY(m->pnl_wnnx()->isVisible());
    w->voiceStream().free();
    m->Timer4Timer();
    QVERIFY(!w->voiceStream().isValid());

    // The word list over the main window, with every item.
    Tfrm_wnnx_list* list = m->wordList();
    QVERIFY(list->isVisible());
    QCOMPARE(list->windowTitle(), QStringLiteral("我念你写－－字词列表"));
    QCOMPARE(list->geometry(), w->geometry());
    QTableWidget* grid = list->grid();
    QCOMPARE(grid->columnCount(), columns);
    for (int i = 0; i < n; ++i)
        QCOMPARE(grid->item(i / columns, i % columns)->text(), items[i]);
    QVERIFY(!grid->item(0, n));
    // A click reads an item again; an empty cell reads nothing.
    list->GridCharSelectCell(0, n - 1);
    QCOMPARE(playing(*w), bytesOf(soundMs(sounds[n - 1])));
    list->GridCharSelectCell(1, 0);
    QVERIFY(!w->voiceStream().isValid());
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
}

void TestDictation::paceChange() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, 1);
    auto* pace = w->findChild<QComboBox*>(QStringLiteral("cmb_timer"));
    pace->setCurrentIndex(0);
    QVERIFY(m->tim_tx()->isActive());
    QCOMPARE(m->tim_tx()->interval(), 6000);
    // Manual stops the automatic steps where they are.
    m->tim_txTimer();
    pace->setCurrentIndex(7);
    QVERIFY(!m->tim_tx()->isActive());
    QCOMPARE(drillIndex(*w), 2);
    pace->setCurrentIndex(3);
    QVERIFY(m->tim_tx()->isActive());
    QCOMPARE(m->tim_tx()->interval(), 15000);
    QCOMPARE(drillIndex(*w), 2);

    // Started in manual, it stays manual until started again.
    m_boxes.clear();
    startDictation(*w, 0, 1, 7);
    QVERIFY(!m->tim_tx()->isActive());
    pace->setCurrentIndex(0);
    QVERIFY(!m->tim_tx()->isActive());
}

void TestDictation::manualWithTheSpeaker() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, 1, 7);
    MoviePlayer* speaker = m->flash_laba();
    QObject* root = speaker->movieRoot();
    QVERIFY(root);
    QVERIFY(!m->tim_tx()->isActive());
    QCOMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("rì"))));
    // The speaker pulses while the item is read, and shows the status line.
    QCOMPARE(root->property("playing").toString(), QStringLiteral("1"));
    QVERIFY(root->property("state_text").toString().startsWith(QStringLiteral("已经听写【1】词")));
    w->voiceStream().stop();
    m->tim_speakerTimer();
    QCOMPARE(root->property("playing").toString(), QStringLiteral("0"));

    emit speaker->FSCommand(QStringLiteral("btnnext"), {});
    QCOMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("yuè"))));
    QCOMPARE(drillIndex(*w), 2);
    // "btnread" reads the item just read, not the next.
    w->voiceStream().free();
    emit speaker->FSCommand(QStringLiteral("btnread"), QStringLiteral("x"));
    QCOMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("yuè"))));
    QCOMPARE(drillIndex(*w), 2);
    emit speaker->FSCommand(QStringLiteral("btnplay"), {});
    QCOMPARE(drillIndex(*w), 2);
    emit speaker->FSCommand(QStringLiteral("btnnext"), {});
    QCOMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("kǒu"))));
    QVERIFY(m_boxes.isEmpty());
    emit speaker->FSCommand(QStringLiteral("btnnext"), {});
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m->wordList()->isVisible());
    QVERIFY(!m->tim_tx()->isActive());
    m->wordList()->close();

    // At a timed pace "btnnext" moves on and waits a whole interval again.
    startDictation(*w, 0, 1, 1);
    emit speaker->FSCommand(QStringLiteral("btnnext"), {});
    QCOMPARE(drillIndex(*w), 2);
    QVERIFY(m->tim_tx()->isActive());
    QVERIFY(m->tim_tx()->remainingTime() > 7000);
}

void TestDictation::wordListHoldsTheDictation() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, 1);
    m->wordList()->show();
    m->tim_txTimer();
    QCOMPARE(drillIndex(*w), 1);
    QVERIFY(!m->tim_tx()->isActive());
    m->wordList()->close();

    // Closing the list switches the pace off as well.
    startDictation(*w, 0, 1);
    QVERIFY(m->tim_tx()->isActive());
    m->wordList()->show();
    m->wordList()->close();
    QVERIFY(!m->tim_tx()->isActive());
}

void TestDictation::leavingAndNewLesson() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, 1);
    QVERIFY(m->tim_tx()->isActive());
    QVERIFY(m->Timer4()->isActive());
    // Another lesson: the dictation starts over at its start screen.
    selectLesson(*w, 1, 4);
    QVERIFY(m->pnl_wnnx()->isVisible());
    QVERIFY(!m->pnl_wnnx_main()->isVisible());
    QVERIFY(!m->tim_tx()->isActive());
    QVERIFY(!m->Timer4()->isActive());

    startDictation(*w, 0, 1);
    w->tb_zcsjClick();
    QVERIFY(!m->pnl_wnnx()->isVisible());
    QVERIFY(!m->tim_tx()->isActive());
    QVERIFY(!m->Timer4()->isActive());
    QVERIFY(w->findChild<QuickBrowseMode*>()->pnlmain()->isVisible());
    // A late tick of the pace finds nothing to do.
    const int index = drillIndex(*w);
    m->tim_txTimer();
    QCOMPARE(drillIndex(*w), index);
}

// ---- Written on the screen ------------------------------------------------------------------

void TestDictation::writtenOnTheScreen() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, 1, 1, true);
    const AnswerLog log;
    QVERIFY(m->onScreen());
    QCOMPARE(m->writingBoxes().size(), 1);
    QVERIFY(m->writingBoxes()[0]->isVisible());
    writeCharacter(m->writingBoxes()[0], QStringLiteral("日"));
    paceRunsOut(m);
    QCOMPARE(m->writtenItems()[0].written, QStringLiteral("日"));
    QVERIFY(m->writtenItems()[0].right);
    // 月 was read; the pupil writes 日.
    writeCharacter(m->writingBoxes()[0], QStringLiteral("日"));
    paceRunsOut(m);
    QVERIFY(!m->writtenItems()[1].right);
    writeCharacter(m->writingBoxes()[0], QStringLiteral("口"));
    paceRunsOut(m);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m->writtenItems()[2].right);
    QVERIFY(m->writingBoxes().isEmpty());
    // Each item reaches the record with the sound it was read by, for the mistake
    // book to read it again.
    QCOMPARE(log.answers.size(), 3);
    const record::Answer& wrong = log.answers[1];
    QCOMPARE(wrong.source, record::Source::Dictation);
    QCOMPARE(wrong.form, record::ReviewForm::WriteCharacter);
    QCOMPARE(wrong.item, QStringLiteral("月"));
    QCOMPARE(wrong.prompt, QStringLiteral("yuè"));
    QVERIFY(!wrong.right && log.answers[0].right);

    // The word list shows the writing beside each answer.
    QTableWidget* grid = m->wordList()->grid();
    QCOMPARE(grid->item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("日"));
    QCOMPARE(grid->item(0, 0)->data(Qt::UserRole + 1).toBool(), true);
    QCOMPARE(grid->item(0, 1)->data(Qt::UserRole + 1).toBool(), false);
    QCOMPARE(grid->item(0, 2)->data(Qt::UserRole + 1).toBool(), true);
    m->wordList()->GridCharSelectCell(0, 1);
    QCOMPARE(playing(*w), bytesOf(soundMs(QStringLiteral("yuè"))));
    m->wordList()->close();

    // On paper again: the list carries no marks.
    startDictation(*w, 0, 2, 7, false);
    QVERIFY(m->writingBoxes().isEmpty());
}

void TestDictation::boxFinishedWhenThePupilMovesOn() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, 3, 7, true);
    QCOMPARE(m->writingBoxes().size(), 2);
    writeCharacter(m->writingBoxes()[0], QStringLiteral("日"));
    QVERIFY(m->boxCandidates(0).isEmpty());
    writeCharacter(m->writingBoxes()[1], QStringLiteral("月"));
    QCOMPARE(m->boxCandidates(0).value(0), QStringLiteral("日"));
    QVERIFY(m->boxCandidates(1).isEmpty());
    // 清除 empties a box; the next item finishes the item with what is left.
    w->findChild<QPushButton*>(QStringLiteral("btn_clear_1"))->click();
    QVERIFY(m->writingBoxes()[1]->strokes().isEmpty());
    emit m->flash_laba()->FSCommand(QStringLiteral("btnnext"), {});
    QCOMPARE(m->writtenItems()[0].written, QStringLiteral("日□"));
    QVERIFY(!m->writtenItems()[0].right);
    QCOMPARE(m->writingBoxes().size(), 2);
}

// The recogniser ranks a child's 人 fifth, behind look-alikes: its strokes still
// make it right. A 月 written for 日 is wrong, and so is a right character the
// recogniser ranks fifth when its stroke data is missing.
void TestDictation::strokesDecideFurtherDown() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 2, 1, 1, true);
    writeCharacter(m->writingBoxes()[0], QStringLiteral("小"));
    paceRunsOut(m);
    writeCharacter(m->writingBoxes()[0], QStringLiteral("人"));
    paceRunsOut(m);
    QVERIFY(m->writtenItems()[0].right);
    QCOMPARE(m->writtenItems()[1].written, QStringLiteral("人"));
    QVERIFY(m->writtenItems()[1].right);
    m->wordList()->close();

    m = startDictation(*w, 0, 1, 1, true);
    writeCharacter(m->writingBoxes()[0], QStringLiteral("月"));
    paceRunsOut(m);
    QVERIFY(!m->writtenItems()[0].right);
    QCOMPARE(m->writtenItems()[0].written, QStringLiteral("月"));

    QVERIFY(QFile::remove(m_data->root() + QStringLiteral("/Data/rj/hzbs/人.swf")));
    m = startDictation(*w, 2, 1, 1, true);
    paceRunsOut(m);
    writeCharacter(m->writingBoxes()[0], QStringLiteral("人"));
    paceRunsOut(m);
    QVERIFY(!m->writtenItems()[1].right);
}

// 月 山 水 火 九, which the recogniser does not rank in its ten, written along
// their strokes: all right, and none goes to the mistake book.
void TestDictation::rightCharactersOnTheScreen() {
    const auto w = start();
    const AnswerLog log;
    DictationMode* m = startDictation(*w, 5, 1, 7, true);
    const QStringList chars{"月", "山", "水", "火", "九", "十"};
    for (const QString& c : chars) {
        writeCharacter(m->writingBoxes()[0], c);
        emit m->flash_laba()->FSCommand(QStringLiteral("btnnext"), {});
    }
    emit m->flash_laba()->FSCommand(QStringLiteral("btnnext"), {});
    QVERIFY(m->wordList()->isVisible());
    for (int i = 0; i < chars.size(); ++i) {
        QVERIFY2(m->writtenItems()[i].right, qPrintable(chars[i]));
        QCOMPARE(m->writtenItems()[i].written, chars[i]);
    }
    QCOMPARE(log.answers.size(), chars.size());
    QVERIFY(std::ranges::all_of(log.answers, [](const record::Answer& a) { return a.right; }));
    m->wordList()->close();
}

// With writing on the screen, the pace running out while the pen is down or
// has just been lifted waits for the pen to rest; the pupil may go back to a box
// meanwhile. 下一个 moves on at once; nothing written, the pace moves on.
void TestDictation::penHoldsTheNextItem() {
    const auto w = start();
    DictationMode* m = startDictation(*w, 0, 3, 1, true);
    QCOMPARE(m->writingBoxes().size(), 2);
    WritingArea* first = m->writingBoxes()[0];
    WritingArea* second = m->writingBoxes()[1];
    send(first, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    send(first, QEvent::MouseMove, {80, 40}, Qt::NoButton, Qt::LeftButton);
    m->tim_txTimer();
    QVERIFY(m->stepHeld());
    QCOMPARE(drillIndex(*w), 1);
    QCOMPARE(m->writingBoxes(), (QList<WritingArea*>{first, second}));
    QVERIFY(!m->tim_tx()->isActive());
    // The stroke held across the tick is kept; a box still empty gives a longer pause.
    send(first, QEvent::MouseButtonRelease, {120, 40}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(first->strokes().size(), 1);
    QVERIFY(m->tim_pen()->isActive());
    QCOMPARE(m->tim_pen()->interval(), kBetweenCharactersPauseMs);
    // Writing again before the pause is over holds the item on.
    w->findChild<QPushButton*>(QStringLiteral("btn_clear_0"))->click();
    writeCharacter(first, QStringLiteral("月"));
    writeCharacter(second, QStringLiteral("月"));
    QCOMPARE(m->tim_pen()->interval(), kWritingPauseMs);
    // Back to the first box, put right.
    w->findChild<QPushButton*>(QStringLiteral("btn_clear_0"))->click();
    writeCharacter(first, QStringLiteral("日"));
    QCOMPARE(drillIndex(*w), 1);
    m->tim_penTimer();
    QVERIFY(!m->stepHeld());
    QCOMPARE(drillIndex(*w), 2);
    QCOMPARE(m->writtenItems()[0].written, QStringLiteral("日月"));
    QVERIFY(m->writtenItems()[0].right);
    // The next item has a whole interval from now.
    QVERIFY(m->tim_tx()->isActive());
    QVERIFY(m->tim_tx()->remainingTime() > 7000);
    // Nothing written: the pace moves on at once (here to the end).
    m->tim_txTimer();
    QVERIFY(m->wordList()->isVisible());
    m->wordList()->close();

    // 下一个 does not wait for the pen.
    m = startDictation(*w, 0, 3, 1, true);
    writeCharacter(m->writingBoxes()[0], QStringLiteral("日"));
    m->tim_txTimer();
    QVERIFY(m->stepHeld());
    emit m->flash_laba()->FSCommand(QStringLiteral("btnnext"), {});
    QVERIFY(!m->stepHeld());
    QVERIFY(!m->tim_pen()->isActive());
    QCOMPARE(drillIndex(*w), 2);
    // 手动 chosen while an item waits: it stays until 下一个.
    writeCharacter(m->writingBoxes()[0], QStringLiteral("山"));
    m->tim_txTimer();
    w->findChild<QComboBox*>(QStringLiteral("cmb_timer"))->setCurrentIndex(7);
    m->tim_penTimer();
    QCOMPARE(drillIndex(*w), 2);
    QVERIFY(!m->tim_tx()->isActive());
}

// The mistake review asks a dictated character again and judges it as the
// dictation does: 月 山 水 火 written along their strokes are right the next day,
// 人 written for 九 is not.
void TestDictation::reviewJudgesLikeTheDictation() {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(record::RecordSession::defaultPath() + QString::fromLatin1(suffix));
    const auto w = start();
    w->createLongLivedWindows();
    record::RecordSession& session = w->recordDoor()->session();
    QVERIFY(session.isKeeping());
    // Nothing written in the dictation: every character goes to the mistake book.
    DictationMode* m = startDictation(*w, 5, 1, 7, true);
    for (int i = 0; i <= 6; ++i)
        emit m->flash_laba()->FSCommand(QStringLiteral("btnnext"), {});
    m->wordList()->close();

    record::RecordWriter& writer = session.writer();
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    writer.setClock([tomorrow] { return tomorrow; });
    session.refresh();
    w->findChild<QToolButton*>(QStringLiteral("tb_cuoti"))->click();
    auto* review = w->findChild<record::MistakeReviewMode*>();
    QCOMPARE(review->round().size(), 6);
    auto* verdict = w->findChild<QLabel*>(QStringLiteral("lbl_review_verdict"));
    for (int i = 0; i < 6; ++i) {
        const QString item = review->round()[i].item;
        QCOMPARE(review->round()[i].form, record::ReviewForm::WriteCharacter);
        QCOMPARE(review->writingBoxes().size(), 1);
        const bool wrong = item == u"九";
        writeCharacter(review->writingBoxes()[0], wrong ? QStringLiteral("人") : item);
        w->findChild<QPushButton*>(QStringLiteral("btn_review_check"))->click();
        QCOMPARE(verdict->text(),
                 wrong ? QStringLiteral("答错了，正确答案是：九") : QStringLiteral("答对了！"));
        w->findChild<QPushButton*>(QStringLiteral("btn_review_next"))->click();
    }
    QCOMPARE(review->current(), -1);
    writer.setClock([] { return QDateTime::currentDateTime(); });
}

QTEST_MAIN(TestDictation)
#include "tst_dictation.moc"
