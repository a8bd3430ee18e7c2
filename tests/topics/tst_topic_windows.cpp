// Topic study as the pupil meets it: the chooser opened from the menu, its lists
// and volume, the quiz answered, marked, printed and left, and the matching game
// played to the end through its tiles, with its clock, penalties and records.
#include "app/frm_main.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/program_random.h"
#include "data_fixture.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "silent_sound.h"
#include "topics/fitted_caption.h"
#include "topics/frm_ddp.h"
#include "topics/frm_jinfanci_study.h"
#include "topics/frm_zhuanti_choice.h"
#include "topics/matching_game.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace linvora;
using namespace linvora::testing;

namespace {

// The score sounds tell themselves apart by their length.
int verdictMs(int n) {
    // Each of the nine score sounds gets its own length, from 110 ms for n = 1 up to 190 ms for n
    // = 9, so a test can tell which one played from the length of the stream alone.
    return 100 + 10 * n;
}

} // namespace

// Each private slot is one Qt Test case. init and cleanup run around every case, so each case
// starts with a fresh data folder, a fresh box responder and an Ok answer.
class TestTopicWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openingFromTheMenu();
    void openingOnTheLessonsVolume();
    void lists_data();
    void lists();
    void listFitsTheWindow_data();
    void listFitsTheWindow();
    void oneVolumeInstallation();
    void quizAnsweredAndMarked();
    void quizCountChange();
    void quizOfTheSmallestBlock();
    void quizFitsTheWindow_data();
    void quizFitsTheWindow();
    void gamePlayedToTheEnd();
    void gameRestartAndPenalties();
    void gameTimeUp();
    void captionFitting_data();
    void captionFitting();
    void gameTilesFitTheirWords_data();
    void gameTilesFitTheirWords();
    void gameLevelLooksChosen();
    void anotherModeClosesTopicStudy();
    void closingWhileTheClockRuns();

private:
    // Writes the settings before the main window is built, so the window reads this gBegin. The
    // box list is cleared at the end, so boxes raised while the program starts are not counted by
    // the test.
    std::unique_ptr<Tfrm_Main> start(const QString& gBegin = QStringLiteral("0"),
                                     QSize size = QSize(1261, 679));
    // The window sizes of the screens the program must fit.
    static void screenSizes();
    // Returns the visible chooser after the menu action, or nullptr when none is shown.
    Tfrm_zhuanti_choice* openChooser(Tfrm_Main& w);
    // The volume is chosen before the topic, so the quiz is built from that volume's pairs.
    Tfrm_jinfanci_study* openQuiz(Tfrm_zhuanti_choice& chooser, const QString& topic, int volume);
    // Same order as openQuiz: volume first, then topic, then the game the chooser now holds.
    TfrmDDP* openGame(Tfrm_zhuanti_choice& chooser, const QString& topic, int volume);
    // Clears every pair with a wrong pick first when asked; returns the moves made.
    void playToTheEnd(TfrmDDP& game, bool withMistake);

    // Rebuilt in init for every case and dropped in cleanup, together with the program folder
    // pointing into it.
    std::unique_ptr<DataFixture> m_data;
    // Every message box the program asks for during a case, in order; the responder set in init
    // fills it.
    QList<ui::BoxRequest> m_boxes;
    // The answer the responder gives to every box; cases change it before a click that asks a
    // question.
    ui::BoxAnswer m_answer = ui::BoxAnswer::Ok;
};

void TestTopicWindows::initTestCase() {
    chance::pin(613);
}

void TestTopicWindows::cleanupTestCase() {
    // Runs once after the last case, because every window started by start() also started the
    // shared audio engine.
    AudioEngine::instance().shutdown();
}

void TestTopicWindows::init() {
    // Resetting both here stops a Cancel or No set by one case from leaking into the next.
    m_boxes.clear();
    m_answer = ui::BoxAnswer::Ok;
    // From here on, every box request is recorded and answered with whatever m_answer holds at
    // that moment.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return m_answer;
    });
    m_data = std::make_unique<DataFixture>();
    // The program's data paths now resolve inside the fixture folder; cleanup sets this back
    // before the fixture is deleted.
    setProgramFolder(m_data->root());
    // The smallest table of contents: one volume, one unit and one lesson. Cases that need more
    // volumes write their own before start().
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"),
                     {{QStringLiteral("一年级上册"),
                       {{QStringLiteral("第一单元"), {QStringLiteral("1 天地人")}}}}});
    m_data->writeCharFile(
        QStringLiteral("rj"), 1,
        {{QStringLiteral("lesson101"), QStringLiteral("天"), QStringLiteral("tiān")}});
    // Nine score sounds, from test1.mp3 at 110 ms to test9.mp3 at 190 ms.
    for (int n = 1; n <= 9; ++n)
        m_data->writeFile(QStringLiteral("Data/sndsoft/test%1.mp3").arg(n), silence(verdictMs(n)));
    // At 300 ms this sound is longer than every score sound, so a win can be told apart from any
    // mark.
    m_data->writeFile(QStringLiteral("Data/sndsoft/zhenbang.mp3"), silence(300));
    m_data->writeFile(QStringLiteral("Data/Res/ddp/wrong.swf"),
                      "import QtQuick\nItem { property int frameCount: 24 }\n");
}

void TestTopicWindows::cleanup() {
    // The responder and the folder are cleared before the fixture is deleted, so nothing still
    // points into the removed folder.
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

std::unique_ptr<Tfrm_Main> TestTopicWindows::start(const QString& gBegin, QSize size) {
    m_data->writeSettings(DataFixture::defaultSettings(gBegin));
    auto window = std::make_unique<Tfrm_Main>();
    window->show();
    window->resize(size);
    window->startAudio();
    m_boxes.clear();
    return window;
}

void TestTopicWindows::screenSizes() {
    // One size column with two rows, shared by the three data functions that test layout.
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1440x900") << QSize(1440, 900);
}

Tfrm_zhuanti_choice* TestTopicWindows::openChooser(Tfrm_Main& w) {
    w.findChild<QAction*>(QStringLiteral("N23"))->trigger();
    // A chooser replaced by this one may still wait for its deletion.
    for (auto* chooser : w.findChildren<Tfrm_zhuanti_choice*>())
        if (chooser->isVisible())
            return chooser;
    return nullptr;
}

Tfrm_jinfanci_study* TestTopicWindows::openQuiz(Tfrm_zhuanti_choice& chooser, const QString& topic,
                                                int volume) {
    chooser.mnu_zhuanti12Click(volume);
    chooser.img2_2Click(topic);
    return chooser.quiz();
}

TfrmDDP* TestTopicWindows::openGame(Tfrm_zhuanti_choice& chooser, const QString& topic,
                                    int volume) {
    chooser.mnu_zhuanti12Click(volume);
    chooser.img2_3Click(topic);
    return chooser.game();
}

void TestTopicWindows::playToTheEnd(TfrmDDP& game, bool withMistake) {
    // A reference into the game's board; whether a tile is cleared is read from game() on every
    // pass, because it changes as pairs go.
    const DealtBoard& board = game.board();
    const int cols = board.shape.cols;
    const auto click = [&](int dealt) { game.dealtTile(dealt)->click(); };
    // For each tile still on the board, the inner loop finds the live tile whose partner field
    // names this tile's caption. Every other live tile counts as a stranger, and the last one
    // found is kept.
    for (int i = 0; i < board.tiles.size(); ++i) {
        if (game.game().isCleared(i))
            continue;
        int partner = -1;
        int stranger = -1;
        for (int j = 0; j < board.tiles.size(); ++j) {
            if (j == i || game.game().isCleared(j))
                continue;
            if (board.tiles[j].partner == board.tiles[i].caption)
                partner = j;
            else
                stranger = j;
        }
        // A failed QVERIFY only leaves this helper, so the callers check QTest::currentTestFailed
        // afterwards.
        QVERIFY(partner >= 0);
        // A stranger exists while at least two pairs remain. Only the last pair left is therefore
        // cleared without a wrong pick before it.
        if (withMistake && stranger >= 0) {
            click(stranger);
            click(i); // not a pair: i is selected now
        } else {
            click(i);
        }
        click(partner);
        Q_UNUSED(cols);
    }
}

// ---- The chooser ----

void TestTopicWindows::openingFromTheMenu() {
    // The default gBegin "0" is used; oneVolumeInstallation passes "7" instead.
    const auto w = start();
    auto* chooser = openChooser(*w);
    QVERIFY(chooser);
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("tb_zxxx"))->isChecked());
    QCOMPARE(chooser->findChild<QLabel*>(QStringLiteral("lbltopic1"))->text(),
             QStringLiteral("一年级上 ▼"));
    // Opening the chooser alone starts neither clock and shows neither the time panel nor a list.
    QVERIFY(!chooser->Timer1()->isActive() && !chooser->Timer2()->isActive());
    QVERIFY(!w->findChild<QLabel*>(QStringLiteral("pnltime"))->isVisible());
    QVERIFY(!chooser->sb_list()->isVisible());
    // Every opening starts at the selected lesson's volume again.
    chooser->mnu_zhuanti12Click(7);
    QCOMPARE(chooser->TopicTitle(), QStringLiteral("四年级上册·"));
    chooser = openChooser(*w);
    QVERIFY(chooser);
    QCOMPARE(chooser->TopicBook(), 1);
    // The chooser that was replaced can remain a child until its deferred deletion runs, so the
    // count is polled until only one is left.
    QTRY_COMPARE(w->findChildren<Tfrm_zhuanti_choice*>().size(), 1);
}

// The chooser opens on the volume of the lesson selected in the table of
// contents; the quiz and the game come back to the volume the pupil chose.
void TestTopicWindows::openingOnTheLessonsVolume() {
    // Three volumes, each with one unit and one lesson, so the tree reaches down to a lesson under
    // every volume.
    std::vector<TocVolume> volumes;
    for (const char* name : {"一年级上册", "一年级下册", "二年级上册"})
        volumes.push_back(
            {QString::fromUtf8(name), {{QStringLiteral("第一单元"), {QStringLiteral("1 课文")}}}});
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"), volumes);
    const auto w = start();
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("tv_mulu"));
    const auto chooseVolume = [&](int v) {
        // The path from the top item is volume, then unit, then lesson, so v - 1 picks the volume.
        tree->setCurrentItem(tree->topLevelItem(0)->child(v - 1)->child(0)->child(0));
        QCOMPARE(w->lesson().bookNo, v);
    };
    // The chooser must open on volume 3, the lesson's volume, not on volume 1.
    chooseVolume(3);
    auto* chooser = openChooser(*w);
    QCOMPARE(chooser->TopicBook(), 3);
    QCOMPARE(chooser->findChild<QLabel*>(QStringLiteral("lbltopic1"))->text(),
             QStringLiteral("二年级上 ▼"));

    // These expectations map volume v to grade (v + 1) / 2, with odd volumes 上 and even ones 下.
    // Volume 5 therefore gives 三年级上, volume 7 gives 四年级上 and volume 12 gives 六年级下.
    Tfrm_jinfanci_study* quiz = openQuiz(*chooser, QStringLiteral("反义词"), 5);
    QCOMPARE(quiz->findChild<QLabel*>(QStringLiteral("lblbiaoti"))->text(),
             QStringLiteral("　　　　【三年级上册·反义词练习】"));
    // Leaving the quiz keeps volume 5, the one the pupil chose, rather than going back to the
    // lesson's volume 3.
    quiz->btnexitClick();
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->TopicBook(), 5);
    QCOMPARE(chooser->findChild<QLabel*>(QStringLiteral("lbltopic1"))->text(),
             QStringLiteral("三年级上 ▼"));

    TfrmDDP* game = openGame(*chooser, QStringLiteral("近义词"), 9);
    // Button3 is the game's return button, as gamePlayedToTheEnd shows; it too keeps the chosen
    // volume, here 9.
    game->Button3Click();
    QCOMPARE(chooser->TopicBook(), 9);

    // A later opening follows the lesson chosen since.
    chooseVolume(2);
    chooser = openChooser(*w);
    QCOMPARE(chooser->TopicBook(), 2);
}

// The pairs column is the expected number of pairs in the list, and each pair shows as two word
// labels.
void TestTopicWindows::lists_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QString>("title");
    QTest::newRow("volume 1 antonyms")
        << QStringLiteral("反义词") << 1 << 43 << QStringLiteral("一年级上册·反义词");
    QTest::newRow("volume 1 synonyms")
        << QStringLiteral("近义词") << 1 << 25 << QStringLiteral("一年级上册·近义词");
    QTest::newRow("volume 12 antonyms")
        << QStringLiteral("反义词") << 12 << 65 << QStringLiteral("六年级下册·反义词");
}

void TestTopicWindows::lists() {
    QFETCH(QString, topic);
    QFETCH(int, volume);
    QFETCH(int, pairs);
    QFETCH(QString, title);
    const auto w = start();
    auto* chooser = openChooser(*w);
    chooser->mnu_zhuanti12Click(volume);
    // Showing the same list a second time must rebuild it, not add to it: the label count stays at
    // 2 * pairs.
    for (int twice = 0; twice < 2; ++twice) {
        chooser->img2_1Click(topic);
        QScrollArea* list = chooser->sb_list();
        QVERIFY(list->isVisible());
        QCOMPARE(chooser->findChild<QLabel*>(QStringLiteral("lbl_list_topic"))->text(), title);
        QList<QLabel*> words;
        // Word labels have no object name. Named labels such as lbl_list_topic are left out of the
        // count.
        for (QLabel* l : list->widget()->findChildren<QLabel*>())
            if (l->objectName().isEmpty())
                words << l;
        QCOMPARE(words.size(), 2 * pairs);
        // Shown and inside the list's page.
        for (QLabel* l : std::as_const(words)) {
            QVERIFY(l->isVisible());
            QVERIFY(list->widget()->rect().contains(l->geometry()));
        }
        // The first word of each pair ends in a dash, which joins it to its partner on the next
        // label.
        QVERIFY(words.first()->text().endsWith(QStringLiteral("——")));
    }
    chooser->findChild<QLabel*>(QStringLiteral("img_return"));
    chooser->img_returnClick();
    QVERIFY(!chooser->sb_list()->isVisible());
}

// The last antonyms of volume 12 are the longest words of the tables.
void TestTopicWindows::listFitsTheWindow_data() {
    screenSizes();
}

void TestTopicWindows::listFitsTheWindow() {
    QFETCH(QSize, size);
    const auto w = start(QStringLiteral("0"), size);
    auto* chooser = openChooser(*w);
    chooser->mnu_zhuanti12Click(12);
    chooser->img2_1Click(QStringLiteral("反义词"));
    QScrollArea* list = chooser->sb_list();
    QWidget* page = list->widget();
    // The page takes the whole chooser width except the room of a vertical scroll bar, so the list
    // never needs to scroll sideways.
    QCOMPARE(page->width() + list->verticalScrollBar()->sizeHint().width(), chooser->width());
    QSet<QString> texts;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        if (!l->objectName().isEmpty())
            continue;
        texts << l->text();
        QVERIFY2(page->rect().contains(l->geometry()), qPrintable(l->text()));
        // The text advance must fit inside the label's width, so no word is cut off.
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                 qPrintable(l->text()));
    }
    QVERIFY(texts.contains(QStringLiteral("九牛二虎之力——")));
    QVERIFY(texts.contains(QStringLiteral("手无缚鸡之力")));
}

// A one-volume installation opens on its volume, and keeps it.
void TestTopicWindows::oneVolumeInstallation() {
    // gBegin "7" stands for an installation with only volume 7.
    const auto w = start(QStringLiteral("7"));
    auto* chooser = openChooser(*w);
    QVERIFY(chooser);
    QCOMPARE(chooser->TopicBook(), 7);
    QCOMPARE(chooser->findChild<QLabel*>(QStringLiteral("lbltopic1"))->text(),
             QStringLiteral("四年级上 ▼"));
    // With a single volume, clicking the volume label opens no popup.
    chooser->lbltopic1Click();
    QVERIFY(!chooser->popbook()->isVisible());
    chooser->img2_1Click(QStringLiteral("近义词"));
    QCOMPARE(chooser->TopicTitle(), QStringLiteral("四年级上册·近义词"));
    QCOMPARE(chooser->topicRange().first, 467);
    chooser->img_returnClick();
    chooser->img2_2Click(QStringLiteral("反义词"));
    chooser->quiz()->btnexitClick();
    QCOMPARE(chooser->TopicBook(), 7);
}

// ---- The quiz ----

void TestTopicWindows::quizAnsweredAndMarked() {
    const auto w = start();
    auto* chooser = openChooser(*w);
    // While the quiz is open, the chooser is hidden and its Timer2, the quiz clock, runs.
    Tfrm_jinfanci_study* quiz = openQuiz(*chooser, QStringLiteral("反义词"), 1);
    QVERIFY(quiz && quiz->isVisible());
    QVERIFY(!chooser->isVisible());
    QVERIFY(chooser->Timer2()->isActive());
    QCOMPARE(quiz->questions().size(), 10);
    QCOMPARE(quiz->findChild<QLabel*>(QStringLiteral("lblbiaoti"))->text(),
             QStringLiteral("　　　　【一年级上册·反义词练习】"));
    const QStringList key = quiz->txtkey()->toPlainText().split(u'\n');
    QCOMPARE(key.size(), 10);
    for (int q = 1; q <= 10; ++q) {
        const QuizQuestion& question = quiz->questions()[q - 1];
        // Volume 1 has 43 antonym pairs (see lists_data), so each question's record is an index
        // from 0 to 42 into that block.
        QVERIFY(question.record >= 0 && question.record <= 42);
        QCOMPARE(key[q - 1], QStringLiteral("第%1题：%2").arg(q).arg(question.letter()));
    }
    // Seven right by the panels' own buttons, one wrong, two left open.
    for (int q = 1; q <= 8; ++q) {
        const int right = quiz->questions()[q - 1].correctSlot;
        const int slot = q <= 7 ? right : (right + 1) % 4;
        auto* rb = quiz->findChild<QRadioButton*>(
            QStringLiteral("rb%1_%2").arg(q).arg(QChar(u'A' + slot)));
        rb->click();
        QCOMPARE(quiz->answerPanel(q)->property("Tag").toInt(), q <= 7 ? 100 : 0);
    }
    // Calling the tick directly advances the shown time by exactly one second, without waiting for
    // the timer.
    chooser->Timer2Timer();
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("pnltime"))->text(),
             QStringLiteral("用时：00分01秒"));
    // Handing in stops the clock. Seven right out of ten gives 70 points. The one wrong answer and
    // the two left open make the three wrong.
    quiz->findChild<QPushButton*>(QStringLiteral("btnkey"))->click();
    QVERIFY(!chooser->Timer2()->isActive());
    QCOMPARE(quiz->findChild<QLabel*>(QStringLiteral("lbl_pingjia"))->text(),
             QStringLiteral("70分"));
    QCOMPARE(quiz->findChild<QLabel*>(QStringLiteral("lbl_right"))->text(), QStringLiteral("7题"));
    QCOMPARE(quiz->findChild<QLabel*>(QStringLiteral("lbl_wrong"))->text(), QStringLiteral("3题"));
    // A mark of 70 is expected to play the score sound of length verdictMs(4); a mark of 0 plays
    // that of verdictMs(9).
    QCOMPARE(w->voiceStream().length(), bytesOf(verdictMs(4)));
    QVERIFY(!quiz->findChild<QWidget*>(QStringLiteral("pnl_anniu"))->isVisible());
    QVERIFY(quiz->findChild<QWidget*>(QStringLiteral("btnexit"))->isVisible());
    QVERIFY(quiz->findChild<QWidget*>(QStringLiteral("pnlkey"))->isVisible());

    // Printed to a PDF, as the preview's save button does.
    QTemporaryDir dir;
    // exportPdf returns false and fills error on failure. Only the file's first bytes are checked,
    // against the PDF signature.
    const QString pdf = dir.filePath(QStringLiteral("quiz.pdf"));
    QString error;
    QVERIFY2(quiz->exportPdf(pdf, &error), qPrintable(error));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF"));

    // 返回 shows the chooser again, at the volume chosen.
    chooser->mnu_zhuanti12Click(5);
    quiz->findChild<QPushButton*>(QStringLiteral("btnexit"))->click();
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->TopicBook(), 5);
    // The quiz is deleted later, so the pointer is polled until the chooser no longer holds it.
    QTRY_VERIFY(!chooser->quiz());
}

void TestTopicWindows::quizCountChange() {
    const auto w = start();
    auto* chooser = openChooser(*w);
    Tfrm_jinfanci_study* quiz = openQuiz(*chooser, QStringLiteral("近义词"), 6);
    const QList<QuizQuestion> before = quiz->questions();
    // Cancel on the confirmation box keeps the old quiz: still ten questions, and the same first
    // record as before.
    m_answer = ui::BoxAnswer::Cancel;
    quiz->findChild<QRadioButton*>(QStringLiteral("rb2"))->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("确定生成测试题目吗？"));
    QCOMPARE(quiz->questions().size(), 10);
    QCOMPARE(quiz->questions()[0].record, before[0].record);
    m_answer = ui::BoxAnswer::Ok;
    // With Ok the quiz is rebuilt at 30 questions. Answer panels are numbered 1 to 30, so number
    // 31 gives null.
    quiz->findChild<QRadioButton*>(QStringLiteral("rb3"))->click();
    QCOMPARE(quiz->QuestionCount(), 30);
    QCOMPARE(quiz->questions().size(), 30);
    QVERIFY(quiz->answerPanel(30));
    QVERIFY(!quiz->answerPanel(31));
    QCOMPARE(quiz->txtkey()->toPlainText().split(u'\n').size(), 30);
}

// Volume 1 has 25 synonym pairs: a quiz of 30 asks each once.
void TestTopicWindows::quizOfTheSmallestBlock() {
    const auto w = start();
    auto* chooser = openChooser(*w);
    Tfrm_jinfanci_study* quiz = openQuiz(*chooser, QStringLiteral("近义词"), 1);
    quiz->rb1Click(30);
    // Only 25 pairs exist, so the quiz shrinks to 25 questions. A set of 25 distinct records
    // proves no pair is asked twice.
    QCOMPARE(quiz->questions().size(), 25);
    QSet<int> records;
    for (const QuizQuestion& q : quiz->questions())
        records.insert(q.record);
    QCOMPARE(records.size(), 25);
    // Nothing answered: every question wrong.
    quiz->btnkeyClick();
    QCOMPARE(quiz->findChild<QLabel*>(QStringLiteral("lbl_pingjia"))->text(),
             QStringLiteral("0分"));
    QCOMPARE(w->voiceStream().length(), bytesOf(verdictMs(9)));
}

// Volume 12's antonyms have the longest words. Before handing in, nothing can
// scroll under the button strip; after it, every mark stands on the page,
// clear of its question and of the options it reaches down to; no text is cut.
void TestTopicWindows::quizFitsTheWindow_data() {
    screenSizes();
}

void TestTopicWindows::quizFitsTheWindow() {
    QFETCH(QSize, size);
    // Opaque 80×80 images for both mark files, so every mark label gets a pixmap that can be
    // checked.
    for (const char* name : {"dui.png", "cuo.png"}) {
        QImage mark(80, 80, QImage::Format_ARGB32);
        mark.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        mark.save(&buffer, "PNG");
        m_data->writeFile(QStringLiteral("Data/") + QString::fromLatin1(name), png);
    }
    const auto w = start(QStringLiteral("0"), size);
    auto* chooser = openChooser(*w);
    Tfrm_jinfanci_study* quiz = openQuiz(*chooser, QStringLiteral("反义词"), 12);
    quiz->rb1Click(30);
    auto* sbox = quiz->findChild<QScrollArea*>(QStringLiteral("sbox"));
    auto* title = quiz->findChild<QLabel*>(QStringLiteral("lblbiaoti"));
    // Neither fixed control may cover the scroll box or the span of the title's text. That span
    // starts at the title's corner and is as wide as the text itself, not the whole label.
    for (const char* name : {"pnl_anniu", "btnexit"}) {
        const QWidget* fixed = quiz->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(!fixed->geometry().intersects(sbox->geometry()), name);
        QVERIFY2(
            !fixed->geometry().intersects(QRect(
                title->mapTo(quiz, QPoint(0, 0)),
                QSize(title->fontMetrics().horizontalAdvance(title->text()), title->height()))),
            name);
    }
    // The wrapped title needs no more height than it has.
    QVERIFY(title->heightForWidth(title->width()) <= title->height());
    // Every question gets an answer, slot q % 4, so each one gets a mark after handing in.
    for (int q = 1; q <= 30; ++q)
        quiz->answer(q, q % 4);
    quiz->btnkeyClick();

    QWidget* page = quiz->questionPage();
    // The page is exactly as wide as the viewport, so nothing scrolls sideways.
    const int pageWidth = sbox->viewport()->width();
    QCOMPARE(page->width(), pageWidth);
    int longest = 0;
    for (int q = 1; q <= 30; ++q) {
        const QWidget* panel = quiz->answerPanel(q);
        const auto* label = page->findChild<QLabel*>(QStringLiteral("lblq%1").arg(q));
        const auto* mark = page->findChild<QLabel*>(QStringLiteral("mark%1").arg(q));
        QVERIFY(label && mark && !mark->pixmap().isNull());
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        QVERIFY2(mark->x() >= 0 && mark->geometry().right() < pageWidth, qPrintable(label->text()));
        // The text's width is capped at the label's width. A mark may stand in the empty right
        // part of a label, but never over its text.
        const QRect labelText(
            label->pos(),
            QSize(std::min(label->width(), label->fontMetrics().horizontalAdvance(label->text())),
                  label->height()));
        QVERIFY2(!mark->geometry().intersects(labelText), qPrintable(label->text()));
        for (const QRadioButton* rb : panel->findChildren<QRadioButton*>()) {
            const QRect place(rb->mapTo(page, QPoint(0, 0)), rb->size());
            longest = std::max(longest, int(rb->text().size()));
            QVERIFY2(place.left() >= 0 && place.right() < pageWidth, qPrintable(rb->text()));
            // A button narrower than its size hint would cut its option text.
            QVERIFY2(rb->width() >= rb->sizeHint().width(), qPrintable(rb->text()));
            QVERIFY2(!mark->geometry().intersects(place), qPrintable(rb->text()));
        }
    }
    // The longest option must be at least eight characters, the length of "(A):一二三四", so the
    // checks above really covered long words.
    QVERIFY(longest >= QStringLiteral("(A):一二三四").size());
}

// ---- The game ----

void TestTopicWindows::gamePlayedToTheEnd() {
    // Three levels times two volumes, each with a new window. The fixture folder lasts the whole
    // case, so the records written here stay for the final run.
    for (int level = 1; level <= 3; ++level) {
        for (int volume : {1, 8}) {
            const auto w = start();
            auto* chooser = openChooser(*w);
            TfrmDDP* game = openGame(*chooser, QStringLiteral("近义词"), volume);
            QVERIFY(game && game->isVisible());
            QVERIFY(chooser->isVisible());
            QCOMPARE(game->findChild<QLabel*>(QStringLiteral("lbltopic"))->text(),
                     QStringLiteral("近义词·对对碰"));
            QCOMPARE(game->lblinfo()->text(), QStringLiteral("请点击“开始”按钮开始吧！"));
            game->lblLevelClick(level);
            game->lblinfoClick(); // the prompt starts the game
            QVERIFY(chooser->gameClockRunning());
            // Counting over the full kBoardSide grid shows that exactly the dealt tiles are
            // visible and every other cell is hidden.
            const BoardShape shape = boardShape(level, volume);
            QCOMPARE(game->board().pairsTotal(), shape.pairs);
            int shown = 0;
            for (int r = 0; r < kBoardSide; ++r)
                for (int k = 0; k < kBoardSide; ++k)
                    shown += game->tile(r, k)->isVisible();
            QCOMPARE(shown, 2 * shape.pairs);
            QCOMPARE(game->lblinfo()->text(), QStringLiteral("创造新记录，我行！"));
            // 83 ticks make 83 seconds, shown as 01分23秒 and stored as the record "83".
            for (int s = 0; s < 83; ++s)
                chooser->Timer1Timer();
            m_boxes.clear();
            playToTheEnd(*game, false);
            // playToTheEnd's own failed checks return only from the helper, so the case stops
            // here.
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!chooser->gameClockRunning());
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes[0].title, QStringLiteral("你赢了！"));
            QVERIFY(m_boxes[0].text.contains(QStringLiteral("用时：01分23秒")));
            QCOMPARE(
                readGameRecord(paths::gameRecordFile(), QStringLiteral("近义词"), volume, level),
                QStringLiteral("83"));
            // After the win, the lesson stream holds the 300 ms sound written in init.
            QCOMPARE(w->lessonStream().length(), bytesOf(300));
            // The record survives a restart of the program, and an equal time keeps it.
            w->close();
        }
    }
    // Volume 8, level 3 already holds the record 83 from the loop, so starting shows it as the
    // fastest time.
    const auto w = start();
    auto* chooser = openChooser(*w);
    TfrmDDP* game = openGame(*chooser, QStringLiteral("近义词"), 8);
    game->lblLevelClick(3);
    game->Button1Click();
    QCOMPARE(game->lblinfo()->text(), QStringLiteral("本难度最快记录:01分23秒"));
    for (int s = 0; s < 83; ++s)
        chooser->Timer1Timer();
    m_boxes.clear();
    playToTheEnd(*game, false);
    // An equal time gets the plain winning message, not a new record. value(0) gives an empty
    // request when no box came.
    QCOMPARE(m_boxes.value(0).text,
             QStringLiteral("恭喜你赢得本次游戏，如果要继续，请点击“开始”按钮！"));
    // 返回: the chooser shows, at the volume it had.
    game->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    // After returning, the time panel is hidden and its text is reset to the start prompt.
    QVERIFY(!w->findChild<QLabel*>(QStringLiteral("pnltime"))->isVisible());
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("pnltime"))->text(),
             QStringLiteral("请点击开始按钮！"));
    QCOMPARE(chooser->TopicBook(), 8);
    QTRY_VERIFY(!chooser->game());
}

void TestTopicWindows::gameRestartAndPenalties() {
    const auto w = start();
    auto* chooser = openChooser(*w);
    TfrmDDP* game = openGame(*chooser, QStringLiteral("反义词"), 3);
    game->Button1Click();
    // The deal is kept to check that answering No leaves the board as it was.
    const QList<int> firstDeal = game->board().records;
    // Starting again while a game runs asks; No keeps the game.
    m_answer = ui::BoxAnswer::No;
    game->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QCOMPARE(m_boxes.last().title, QStringLiteral("重新来一局？"));
    QCOMPARE(game->board().records, firstDeal);
    // Ok from here on, so the win's box is answered without changing anything.
    m_answer = ui::BoxAnswer::Ok;
    m_boxes.clear();
    playToTheEnd(*game, true);
    const int pairs = game->board().pairsTotal();
    // Every pair but the last few had a wrong pick before it: ten seconds each.
    QVERIFY(game->game().elapsed() >= 10 * (pairs - 2));
    QCOMPARE(game->game().elapsed() % 10, 0);
    // The last wrong pick leaves its timer running and its panel shown; calling the timer slot
    // directly hides the panel.
    QVERIFY(game->timWrong()->isActive());
    QVERIFY(game->wrongPanel()->isVisible());
    game->tim_wrongTimer();
    QVERIFY(!game->wrongPanel()->isVisible());
    // The record saved for this win is the penalty time alone.
    QCOMPARE(readGameRecord(paths::gameRecordFile(), QStringLiteral("反义词"), 3, 1),
             QString::number(game->game().elapsed()));
}

// Penalties can push the count past 15 minutes between two ticks: the next tick
// ends the game, and the tiles take no more clicks.
void TestTopicWindows::gameTimeUp() {
    const auto w = start();
    auto* chooser = openChooser(*w);
    TfrmDDP* game = openGame(*chooser, QStringLiteral("反义词"), 2);
    game->Button1Click();
    // This leaves three seconds to the limit. The wrong pick below adds ten, which passes the
    // limit, but the clock stops only at the next tick.
    for (int s = 0; s < kGameTimeLimit - 3; ++s)
        chooser->Timer1Timer();
    const DealtBoard& board = game->board();
    int a = 0;
    int b = 1;
    // b moves past the partner of tile a, so a and b never make a pair.
    while (board.tiles[b].partner == board.tiles[a].caption)
        ++b;
    game->dealtTile(a)->click();
    game->dealtTile(b)->click();
    QVERIFY(chooser->gameClockRunning());
    m_boxes.clear();
    // This one tick ends the game with a single question-information box.
    chooser->Timer1Timer();
    QVERIFY(!chooser->gameClockRunning());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("游戏时间到！"));
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::QuestionInformation);
    // Once time is up, a tile click changes nothing: the selection stays as it was.
    const int selected = game->game().selected();
    game->dealtTile(a)->click();
    QCOMPARE(game->game().selected(), selected);
    // A lost game writes no record, so the file is either absent or has no entry for this game.
    QVERIFY(!QFile::exists(paths::gameRecordFile()) ||
            readGameRecord(paths::gameRecordFile(), QStringLiteral("反义词"), 2, 1).isEmpty());
}

// A caption too long for its box goes on even lines at its own size first, and
// only gets smaller when that is not enough.
void TestTopicWindows::captionFitting_data() {
    // Each row gives the caption, its room, the lines expected and whether the 27 px size is kept.
    // With five characters the first line takes three and the second takes two.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("sizeKept");
    QTest::newRow("one line") << QStringLiteral("朋友") << QSize(200, 40)
                              << QStringList{QStringLiteral("朋友")} << true;
    QTest::newRow("two even lines")
        << QStringLiteral("前怕狼后怕虎") << QSize(100, 80)
        << QStringList{QStringLiteral("前怕狼"), QStringLiteral("后怕虎")} << true;
    QTest::newRow("five characters")
        << QStringLiteral("八九不离十") << QSize(100, 80)
        << QStringList{QStringLiteral("八九不"), QStringLiteral("离十")} << true;
    QTest::newRow("smaller") << QStringLiteral("风马牛不相及") << QSize(60, 40)
                             << QStringList{QStringLiteral("风马牛"), QStringLiteral("不相及")}
                             << false;
}

void TestTopicWindows::captionFitting() {
    QFETCH(QString, caption);
    QFETCH(QSize, room);
    QFETCH(QStringList, lines);
    QFETCH(bool, sizeKept);
    const QFont font = ui::pixelFont(QStringLiteral("仿宋_GB2312"), 27, true);
    const FittedCaption fitted = fitCaption(caption, font, room, 12);
    QCOMPARE(fitted.text.split(u'\n'), lines);
    // sizeKept is true exactly when the fitted font is still 27 px.
    QCOMPARE(fitted.font.pixelSize() == 27, sizeKept);
    const QFontMetrics fm(fitted.font);
    // Every line must fit the width, and all the lines together at the line spacing must fit the
    // height.
    for (const QString& line : lines)
        QVERIFY(fm.horizontalAdvance(line) <= room.width());
    QVERIFY(int(lines.size()) * fm.lineSpacing() <= room.height());
}

// The hardest level has the smallest tiles; volume 12's synonyms have words of
// five and six characters. Each tile shows its whole word, on more lines when
// needed, inside its border.
void TestTopicWindows::gameTilesFitTheirWords_data() {
    screenSizes();
}

void TestTopicWindows::gameTilesFitTheirWords() {
    QFETCH(QSize, size);
    const auto w = start(QStringLiteral("0"), size);
    auto* chooser = openChooser(*w);
    TfrmDDP* game = openGame(*chooser, QStringLiteral("近义词"), 12);
    game->lblLevelClick(3);
    int longest = 0;
    // Deals are random, so up to 20 deals are tried until a caption of five or more characters
    // comes up.
    for (int round = 0; round < 20 && longest < 5; ++round) {
        game->Button1Click();
        for (const BoardTile& t : game->board().tiles)
            longest = std::max(longest, int(t.caption.size()));
    }
    QVERIFY(longest >= 5);
    for (int i = 0; i < game->board().tiles.size(); ++i) {
        const QPushButton* tile = game->dealtTile(i);
        const QString caption = game->board().tiles[i].caption;
        QVERIFY(tile->isVisible());
        const QStringList lines = tile->text().split(u'\n');
        // Fitting only adds line breaks, so joining the lines gives back the caption.
        QCOMPARE(lines.join(QString()), caption);
        const QFontMetrics fm(tile->font());
        for (const QString& line : lines)
            QVERIFY2(fm.horizontalAdvance(line) <= tile->width() - 2, qPrintable(caption));
        QVERIFY2(int(lines.size()) * fm.lineSpacing() <= tile->height() - 2, qPrintable(caption));
        // Short words keep the tiles' own size.
        if (caption.size() <= 2)
            QCOMPARE(QFontInfo(tile->font()).pixelSize(),
                     QFontInfo(game->tile(8, 8)->font()).pixelSize());
    }
}

// A dark dot marks the chosen level; the other circles are empty and light.
void TestTopicWindows::gameLevelLooksChosen() {
    const auto w = start();
    auto* chooser = openChooser(*w);
    TfrmDDP* game = openGame(*chooser, QStringLiteral("反义词"), 2);
    for (int level = 1; level <= 3; ++level) {
        game->lblLevelClick(level);
        QList<int> centres;
        for (int i = 1; i <= 3; ++i) {
            // In this window, rb1 to rb3 are the level buttons.
            auto* rb = game->findChild<QRadioButton*>(QStringLiteral("rb%1").arg(i));
            QCOMPARE(rb->isChecked(), i == level);
            QStyleOptionButton option;
            option.initFrom(rb);
            // The indicator's place comes from the style; the gray value is read at its centre in
            // a grab of the button as drawn.
            const QRect indicator =
                rb->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, rb);
            centres << qGray(rb->grab().toImage().pixel(indicator.center()));
        }
        for (int i = 1; i <= 3; ++i) {
            if (i == level)
                continue;
            // An unchosen circle must be light, above 180, and at least 80 brighter than the
            // chosen one.
            QVERIFY2(centres[i - 1] > 180, qPrintable(QString::number(centres[i - 1])));
            QVERIFY2(centres[i - 1] - centres[level - 1] > 80,
                     qPrintable(QStringLiteral("level %1: %2 beside %3")
                                    .arg(level)
                                    .arg(centres[level - 1])
                                    .arg(centres[i - 1])));
        }
    }
}

void TestTopicWindows::anotherModeClosesTopicStudy() {
    const auto w = start();
    auto* chooser = openChooser(*w);
    TfrmDDP* game = openGame(*chooser, QStringLiteral("反义词"), 2);
    game->Button1Click();
    QVERIFY(chooser->gameClockRunning());
    // Switching to the lesson mode stops the game clock and hides both windows; the chooser is
    // deleted later, so the check is polled.
    w->findChild<QToolButton*>(QStringLiteral("TBlesson"))->click();
    QVERIFY(!chooser->gameClockRunning());
    QVERIFY(!game->isVisible());
    QVERIFY(!chooser->isVisible());
    QTRY_VERIFY(w->findChildren<Tfrm_zhuanti_choice*>().isEmpty());
    QVERIFY(w->findChildren<TfrmDDP*>().isEmpty());
}

// The program closed in the middle of a game and of a quiz: nothing is written,
// nothing is left running.
void TestTopicWindows::closingWhileTheClockRuns() {
    // Not const, so that reset can destroy the window between the two halves.
    auto w = start();
    auto* chooser = openChooser(*w);
    TfrmDDP* game = openGame(*chooser, QStringLiteral("近义词"), 4);
    game->Button1Click();
    // One tile selected and one second counted, then the program closes mid-game.
    game->dealtTile(0)->click();
    chooser->Timer1Timer();
    w->close();
    w.reset();
    QVERIFY(!QFile::exists(paths::gameRecordFile()));

    // The second half opens a quiz with its clock running, then destroys the window without
    // calling close.
    w = start();
    chooser = openChooser(*w);
    openQuiz(*chooser, QStringLiteral("反义词"), 9);
    QVERIFY(chooser->Timer2()->isActive());
    w.reset();
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestTopicWindows)
#include "tst_topic_windows.moc"
