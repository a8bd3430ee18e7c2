// The real main window on the generated sample data set (volume 1), walked as a
// pupil would: the start, lessons chosen in the table of contents, the lesson
// home, character study, the unit summaries, the pinyin window, the settings
// menus and the exit button. Each step checks what the pupil sees and hears.
#include "course.h"
#include "sample_program.h"

#include "app/frm_main.h"
#include "cards/frm_lessoninfo.h"
#include "cards/frm_pinyin.h"
#include "cards/frm_showwrite.h"
#include "cards/frm_unitinfo.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/ini_file.h"
#include "data/settings.h"
#include "data/text_codec.h"
#include "drills/drill_board.h"
#include "drills/drill_panel.h"
#include "drills/quick_browse_mode.h"
#include "drills/write_page.h"
#include "drills/writing_grid.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"
#include "topics/frm_ddp.h"
#include "topics/frm_jinfanci_study.h"
#include "topics/frm_zhuanti_choice.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QQuickItem>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

using namespace linvora;
using namespace linvora::datagen;

namespace {

const QString kVolume1 = QStringLiteral("一年级上册");
// The home movie lists a lesson's sentences six to a page.
constexpr size_t kSentencesPerPage = 6;

// The texts a movie shows at this moment: every visible text item of its scene.
QStringList visibleTexts(QObject* root) {
    QStringList texts;
    std::vector<QQuickItem*> pending{qobject_cast<QQuickItem*>(root)};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item || !item->isVisible())
            continue;
        if (item->inherits("QQuickText"))
            texts << item->property("text").toString();
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    return texts;
}

// A command as the movie itself sends it, through its own signal.
void sendFromMovie(MoviePlayer* player, const char* command, const QString& args) {
    QVERIFY(QMetaObject::invokeMethod(player->movieRoot(), "fscommand",
                                      Q_ARG(QString, QString::fromLatin1(command)),
                                      Q_ARG(QString, args)));
}

// Whether a stream plays this file (or this byte range of it): its decoded length
// is the file's once both are decoded.
bool playsSound(const AudioStream& stream, const QString& path, qint64 offset = 0,
                qint64 length = -1) {
    if (stream.state() != AudioStream::Playing)
        return false;
    AudioStream probe;
    if (!(length < 0 ? probe.createFile(path) : probe.createFileRange(path, offset, length)))
        return false;
    return QTest::qWaitFor([&] { return stream.length() == probe.length(); }) && probe.length() > 0;
}

// Answers the pad's start-up question the moment it shows, as the pupil does: the
// question runs its own event loop, so nothing after its start could answer it.
class PadQuestionAnswerer : public QObject {
public:
    int asked = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++asked;
            QTimer::singleShot(0, watched, [watched] {
                watched->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            });
        }
        return false;
    }
};

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startSelection();
    void lessonHome();
    void characterStudy();
    void otherKindsOfLessons();
    void practice();
    void topicStudy();
    void unitSummaryCards();
    void pinyinWindow();
    void settingsMenus();
    void exitButton();

private:
    Tfrm_Main& window() { return *m_window; }
    QTreeWidget* tree() { return m_window->findChild<QTreeWidget*>(QStringLiteral("tv_mulu")); }
    QString statusLine() {
        return m_window->findChild<QLabel*>(QStringLiteral("sb_state_2"))->text();
    }
    template <typename T> T* child(const QString& name) {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qWarning("no %s", qPrintable(name));
        return found;
    }
    // A node of volume 1 by its unit and lesson captions (the unit itself without a lesson).
    QTreeWidgetItem* node(const QString& unit, const QString& lesson = {});
    // Chooses a lesson in the tree the way a pupil does: a click on its unit, then on it.
    void clickLesson(const QString& unit, const QString& lesson);
    void clickNode(QTreeWidgetItem* item);
    const UnitSource& sourceUnit(const QString& caption) const;
    const LessonSource& sourceLesson(const QString& unit, const QString& lesson) const;
    QList<ui::BoxRequest> takeBoxes() { return std::exchange(m_boxes, {}); }
    QString settingValue(const QString& section, const QString& key) const;
    QString lessonNarration() const;

    std::vector<VolumeSource> m_course;
    std::optional<testing::SampleProgram> m_program;
    QList<ui::BoxRequest> m_boxes;
    // What the mixer has mixed: something audible since the flag was cleared, and
    // the number of silent blocks.
    std::atomic<bool> m_heard{false};
    std::atomic<int> m_quietBlocks{0};
    std::unique_ptr<Tfrm_Main> m_window;
};

QTreeWidgetItem* EndToEndTest::node(const QString& unit, const QString& lesson) {
    QTreeWidgetItem* volume = tree()->topLevelItem(0)->child(0);
    if (!volume || volume->text(0) != kVolume1)
        return nullptr;
    for (int u = 0; u < volume->childCount(); ++u) {
        QTreeWidgetItem* unitNode = volume->child(u);
        if (unitNode->text(0) != unit)
            continue;
        if (lesson.isEmpty())
            return unitNode;
        for (int l = 0; l < unitNode->childCount(); ++l)
            if (unitNode->child(l)->text(0) == lesson)
                return unitNode->child(l);
    }
    return nullptr;
}

void EndToEndTest::clickNode(QTreeWidgetItem* item) {
    QVERIFY(item);
    tree()->scrollToItem(item);
    const QRect rect = tree()->visualItemRect(item);
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(tree()->currentItem(), item);
}

void EndToEndTest::clickLesson(const QString& unit, const QString& lesson) {
    clickNode(node(unit));
    if (QTest::currentTestFailed())
        return;
    // A clicked branch opens once the button is up.
    QTRY_VERIFY(node(unit)->isExpanded());
    clickNode(node(unit, lesson));
}

const UnitSource& EndToEndTest::sourceUnit(const QString& caption) const {
    for (const UnitSource& unit : m_course[0].units)
        if (unit.caption == caption)
            return unit;
    qFatal("no unit %s in the sample sources", qPrintable(caption));
}

const LessonSource& EndToEndTest::sourceLesson(const QString& unit, const QString& lesson) const {
    for (const LessonSource& l : sourceUnit(unit).lessons)
        if (l.caption == lesson)
            return l;
    qFatal("no lesson %s in the sample sources", qPrintable(lesson));
}

QString EndToEndTest::settingValue(const QString& section, const QString& key) const {
    IniFile ini;
    return ini.load(m_program->settingsPath()) ? ini.readString(section, key, {}) : QString();
}

QString EndToEndTest::lessonNarration() const {
    const LessonState& l = m_window->lesson();
    return paths::narration(QStringLiteral("rj"), l.bookCode, l.unitCode, l.lessonCode);
}

void EndToEndTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    SourceError error;
    QVERIFY2(loadCourse(QStringLiteral(LINVORA_SAMPLE_DIR), m_course, error),
             qPrintable(error.toString()));
    m_program.emplace(QStringLiteral(LINVORA_TEST_DATA));
    QVERIFY2(m_program->keptSettings(), qPrintable(m_program->settingsPath()));
    // The walk starts with a new installation's choices, whatever a run that was
    // stopped half-way left behind.
    QVERIFY(m_program->chooseAsNew(HandwritingChoice::Ask));

    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return request.kind == ui::BoxKind::YesNo ? ui::BoxAnswer::Yes : ui::BoxAnswer::Ok;
    });
    AudioEngine::instance().setMixObserver([this](const float* frames, int count) {
        for (int i = 0; i < 2 * count; ++i)
            if (std::abs(frames[i]) > 1e-3f) {
                m_heard = true;
                return;
            }
        ++m_quietBlocks;
    });
}

void EndToEndTest::init() {
    // The steps walk one window, one after another.
    if ((!m_window || m_window->startupFailed()) &&
        QByteArrayView(QTest::currentTestFunction()) != "startSelection")
        QSKIP("the main window did not start");
}

void EndToEndTest::cleanup() {
    // Every step takes the boxes it expects; any other box is a fault.
    const QList<ui::BoxRequest> left = takeBoxes();
    for (const ui::BoxRequest& box : left)
        qWarning("unexpected box %s: %s", qPrintable(box.title), qPrintable(box.text));
    QVERIFY(left.isEmpty());
}

void EndToEndTest::cleanupTestCase() {
    m_window.reset();
    AudioEngine::instance().setMixObserver({});
    AudioEngine::instance().shutdown();
    ui::setBoxResponder({});
    if (m_program)
        QVERIFY(m_program->restore());
}

void EndToEndTest::startSelection() {
    m_window = std::make_unique<Tfrm_Main>();
    QVERIFY(!window().startupFailed());
    window().show();
    // The offscreen screen is 800 pixels wide; a pupil's screen is wider.
    window().resize(1261, 679);
    window().createLongLivedWindows();

    // A second after the start the pad's start-up question comes; the pupil declines.
    Tfrm_showwrite* pad = window().showwrite();
    QVERIFY(pad);
    PadQuestionAnswerer answerer;
    pad->installEventFilter(&answerer);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.asked, 1, 3000);
    QTRY_VERIFY(!pad->isVisible());
    pad->removeEventFilter(&answerer);
    QCOMPARE(settingValue(QStringLiteral("SoftBoot"), QStringLiteral("Use_HandWrite")),
             QStringLiteral("0"));

    // The sound devices open once the window is up: a sound device, so no warning.
    QTRY_VERIFY(AudioEngine::instance().isRunning());
    QVERIFY(AudioEngine::instance().hasOutputDevice());

    // 一年级上册, first lesson, in the lesson home.
    const QString first = m_course[0].units[0].lessons[0].caption;
    QCOMPARE(tree()->currentItem(), node(m_course[0].units[0].caption, first));
    QCOMPARE(window().lesson().lessonTitle,
             kVolume1 + QStringLiteral("→【") + first + QStringLiteral("】"));
    QCOMPARE(window().lesson().lessonKey, QStringLiteral("lesson101"));
    QCOMPARE(statusLine(), QStringLiteral("请选择相应的课文，进行每课内容的学习或练习！"));
    QVERIFY(child<QToolButton>(QStringLiteral("TBlesson"))->isChecked());
    QVERIFY(child<QAction>(QStringLiteral("mnu_default_xinban1"))->isChecked());

    // The home movie shows the lesson and its sentences.
    QVERIFY(window().pnlrszc()->isVisible());
    QVERIFY(window().flashbg()->isVisible());
    QVERIFY(!window().FlashPlay_Main()->isVisible());
    QCOMPARE(window().flashbg()->moviePath(), paths::homeMovie());
    QTRY_VERIFY(window().flashbg()->movieRoot());
    const QStringList shown = visibleTexts(window().flashbg()->movieRoot());
    QVERIFY2(shown.contains(first), qPrintable(shown.join(u'|')));
    QVERIFY(shown.contains(window().lesson().lessonTitle));
    const std::vector<TextLine>& sentences = m_course[0].units[0].lessons[0].text;
    for (size_t i = 0; i < std::min(sentences.size(), kSentencesPerPage); ++i)
        QVERIFY2(shown.contains(sentences[i].text), qPrintable(sentences[i].text));
}

void EndToEndTest::lessonHome() {
    const QString unit = QStringLiteral("识字(一)");
    const QString lessonName = QStringLiteral("1 日月山水");
    const LessonSource& source = sourceLesson(unit, lessonName);
    clickLesson(unit, lessonName);

    const LessonState& lesson = window().lesson();
    QCOMPARE(statusLine(), QStringLiteral("当前课文：一年级上册→【1 日月山水】"));
    QCOMPARE(lesson.lessonKey, QStringLiteral("lesson101"));
    QCOMPARE(lesson.bookCode + lesson.unitCode + lesson.lessonCode, QStringLiteral("010101"));
    QStringList chars;
    QStringList master;
    for (const CharSource& c : source.chars) {
        chars << c.chinese;
        if (c.mustWrite == u"1")
            master << c.chinese;
    }
    QStringList words;
    for (const TextLine& w : source.words)
        words << w.text;
    QCOMPARE(lesson.lessonChars, chars);
    QCOMPARE(lesson.masterChars, master);
    QCOMPARE(lesson.lessonWords, words);

    // The home movie now offers this lesson's sentences.
    QObject* root = window().flashbg()->movieRoot();
    QVERIFY(root);
    const QVariantMap variables = root->property("variables").toMap();
    QCOMPARE(variables.value(QStringLiteral("lesson_title")).toString(), lessonName);
    const QStringList shown = visibleTexts(root);
    QVERIFY2(shown.contains(lessonName), qPrintable(shown.join(u'|')));
    const QStringList sentences =
        variables.value(QStringLiteral("lesson_sentences")).toString().split(u'\n');
    QCOMPARE(sentences.size(), qsizetype(source.text.size()));
    for (size_t i = 0; i < source.text.size(); ++i)
        QVERIFY(sentences[qsizetype(i)].endsWith(u'\t' + source.text[i].text));
    for (size_t i = 0; i < std::min(source.text.size(), kSentencesPerPage); ++i)
        QVERIFY2(shown.contains(source.text[i].text), qPrintable(source.text[i].text));

    // 听课文: the whole narration plays and the movie follows it.
    AudioStream& narration = window().lessonStream();
    sendFromMovie(window().flashbg(), "read_lx", QStringLiteral("true"));
    QVERIFY(playsSound(narration, lessonNarration()));
    QVERIFY(window().flashbg()->isPlaying());
    // 停止.
    sendFromMovie(window().flashbg(), "read_lx", QStringLiteral("false"));
    QVERIFY(narration.state() != AudioStream::Playing);
    QVERIFY(!window().flashbg()->isPlaying());

    // A click on the second sentence plays that sentence alone.
    const QString range = sentences[1].section(u'\t', 0, 0);
    const qint64 start = range.section(u',', 0, 0).toLongLong();
    const qint64 end = range.section(u',', 1, 1).toLongLong();
    QVERIFY(end > start);
    window().flashbgFSCommand(QStringLiteral("lesson_play"), range);
    QVERIFY(playsSound(narration, lessonNarration(), start, end - start));
    QVERIFY(narration.bytesToSeconds(narration.length()) > 0.3);
    window().flashbgFSCommand(QStringLiteral("read_lx"), QStringLiteral("false"));
    QVERIFY(narration.state() != AudioStream::Playing);

    // 本课要点 opens the key points of this lesson.
    sendFromMovie(window().flashbg(), "btnbkyd", QString());
    Tfrm_LessonInfo* card = window().lessonInfo();
    QVERIFY(card->isVisible());
    QCOMPARE(card->txt_LessonInfo()->toPlainText(), source.keypoints.join(u'\n'));
    card->close();
    QVERIFY(!card->isVisible());

    // Back in the lesson home the movie is loaded afresh for the same lesson.
    child<QToolButton>(QStringLiteral("TBlesson"))->click();
    QTRY_VERIFY(window().flashbg()->movieRoot());
    QVERIFY(visibleTexts(window().flashbg()->movieRoot()).contains(lessonName));
}

void EndToEndTest::characterStudy() {
    const QString unit = QStringLiteral("识字(二)");
    const QString lessonName = QStringLiteral("12 画");
    const LessonSource& source = sourceLesson(unit, lessonName);
    QVERIFY(source.chars.size() > 8);
    clickLesson(unit, lessonName);
    QCOMPARE(statusLine(), QStringLiteral("当前课文：一年级上册→【12 画】"));

    auto* study = child<QToolButton>(QStringLiteral("tb_zcxx"));
    study->click();
    QVERIFY(study->isChecked());
    QVERIFY(!child<QToolButton>(QStringLiteral("TBlesson"))->isChecked());
    QCOMPARE(window().flashbg()->moviePath(), paths::studyMovie());
    QVERIFY(window().FlashPlay_Main()->isVisible());
    QVERIFY(child<QWidget>(QStringLiteral("pnl_zc"))->isVisible());

    const auto button = [this](int i) {
        return child<QToolButton>(QStringLiteral("btn_zc_%1").arg(i));
    };
    auto* next = child<QToolButton>(QStringLiteral("btn_zc_next"));
    auto* previous = child<QToolButton>(QStringLiteral("btn_zc_pre"));
    QVERIFY(next->isVisible());
    QVERIFY(previous->isVisible());
    // What one character's study shows and says.
    const auto checkStudied = [&](const CharSource& c) {
        QObject* root = window().flashbg()->movieRoot();
        QVERIFY(root);
        QCOMPARE(root->property("zi").toString(), c.chinese);
        QCOMPARE(root->property("pinyin").toString(), c.pinyin1);
        QCOMPARE(root->property("sentence").toString(), c.zaoju);
        QVERIFY(visibleTexts(root).contains(c.chinese));
        const QString stroke = paths::strokeMovie(QStringLiteral("rj"), c.chinese, true, 1);
        QCOMPARE(window().FlashPlay_Main()->moviePath(), stroke);
        // The generator has stroke data for every character of the sample volume 1.
        QVERIFY2(!window().FlashPlay_Main()->isEmpty(), qPrintable(stroke));
        QVERIFY(window().FlashPlay_Main()->isPlaying());
        QVERIFY(playsSound(window().voiceStream(),
                           paths::wordSound(QStringLiteral("rj"), SoundFileName(c.pinyin1))));
    };

    // Entering studies the first character; then each button of the first group.
    checkStudied(source.chars[0]);
    for (int i = 1; i <= 8; ++i) {
        QVERIFY(button(i)->isVisible());
        QCOMPARE(button(i)->text(), source.chars[size_t(i - 1)].chinese);
        button(i)->click();
        checkStudied(source.chars[size_t(i - 1)]);
        if (QTest::currentTestFailed())
            return;
    }

    // The example word and sentence buttons of the movie speak them.
    const CharSource& last = source.chars[7];
    sendFromMovie(window().flashbg(), "readci1", QString());
    QVERIFY(playsSound(window().voiceStream(),
                       paths::wordSound(QStringLiteral("rj"), SoundFileName(last.zuci1))));
    sendFromMovie(window().flashbg(), "readjuzi", QString());
    QVERIFY(playsSound(window().voiceStream(),
                       paths::sentenceSound(QStringLiteral("rj"), SoundFileName(last.zuci1))));
    // A click on the stroke order replays it and says the character again.
    window().FlashPlay_Main()->Stop();
    window().voiceStream().stop();
    QTest::mouseClick(window().FlashPlay_Main(), Qt::LeftButton);
    QVERIFY(window().FlashPlay_Main()->isPlaying());
    QVERIFY(playsSound(window().voiceStream(),
                       paths::wordSound(QStringLiteral("rj"), SoundFileName(last.pinyin1))));

    // The ninth character is alone in the second group.
    next->click();
    QCOMPARE(button(1)->text(), source.chars[8].chinese);
    for (int i = 2; i <= 8; ++i)
        QVERIFY(!button(i)->isVisible());
    button(1)->click();
    checkStudied(source.chars[8]);
    next->click();
    QList<ui::BoxRequest> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QStringLiteral("字词学习说明！"));
    QCOMPARE(boxes[0].text, QStringLiteral("当前已经是最后一组！"));
    previous->click();
    QCOMPARE(button(1)->text(), source.chars[0].chinese);
    QVERIFY(button(8)->isVisible());
    previous->click();
    boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("当前已经是第一组！"));

    // Back in the lesson home the movie has the whole panel again, not the part
    // above the character bar.
    child<QToolButton>(QStringLiteral("TBlesson"))->click();
    QCOMPARE(window().flashbg()->geometry(), window().pnlrszc()->rect());
    child<QToolButton>(QStringLiteral("tb_zcxx"))->click();
}

void EndToEndTest::otherKindsOfLessons() {
    auto* study = child<QToolButton>(QStringLiteral("tb_zcxx"));
    QVERIFY(study->isChecked());

    // 咏鹅: characters to recognise, none to write. Study goes on with its first one.
    const LessonSource& poem = sourceLesson(QStringLiteral("课文(一)"), QStringLiteral("10 咏鹅"));
    clickLesson(QStringLiteral("课文(一)"), QStringLiteral("10 咏鹅"));
    QCOMPARE(statusLine(), QStringLiteral("当前课文：一年级上册→【10 咏鹅】"));
    QVERIFY(study->isChecked());
    QVERIFY(window().lesson().masterChars.isEmpty());
    QCOMPARE(window().lesson().lessonChars.size(), qsizetype(poem.chars.size()));
    QCOMPARE(child<QToolButton>(QStringLiteral("btn_zc_1"))->text(), poem.chars[0].chinese);
    QCOMPARE(window().flashbg()->movieRoot()->property("zi").toString(), poem.chars[0].chinese);
    QCOMPARE(window().FlashPlay_Main()->moviePath(),
             paths::strokeMovie(QStringLiteral("rj"), poem.chars[0].chinese, true, 1));

    // A pinyin lesson: the pinyin background instead of the study card, no stroke order.
    const QString pinyinUnit = m_course[0].units[1].caption;
    const LessonSource& syllables = m_course[0].units[1].lessons[1];
    QVERIFY(!syllables.chars.empty());
    clickLesson(pinyinUnit, syllables.caption);
    QCOMPARE(statusLine(),
             QStringLiteral("当前课文：一年级上册→【") + syllables.caption + QStringLiteral("】"));
    QVERIFY(study->isChecked());
    QCOMPARE(window().flashbg()->moviePath(), paths::pinyinUnitMovie());
    QVERIFY(!window().flashbg()->isEmpty());
    QVERIFY(window().flashbg()->isPlaying());
    QVERIFY(!window().FlashPlay_Main()->isVisible());
    QCOMPARE(child<QToolButton>(QStringLiteral("btn_zc_1"))->text(), syllables.chars[0].chinese);

    // A lesson without characters: told once, then the information panel.
    const QString first = m_course[0].units[1].lessons[0].caption;
    QVERIFY(m_course[0].units[1].lessons[0].chars.empty());
    clickNode(node(pinyinUnit, first));
    const QList<ui::BoxRequest> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QStringLiteral("生字说明！"));
    QVERIFY(child<QWidget>(QStringLiteral("pnl_info"))->isVisible());
    QVERIFY(!window().pnlrszc()->isVisible());

    // The lesson home serves it.
    child<QToolButton>(QStringLiteral("TBlesson"))->click();
    QVERIFY(!study->isChecked());
    QVERIFY(window().pnlrszc()->isVisible());
    QVERIFY(!child<QWidget>(QStringLiteral("pnl_info"))->isVisible());
    QVERIFY(!child<QWidget>(QStringLiteral("pnl_zc"))->isVisible());
    QVERIFY(!window().FlashPlay_Main()->isVisible());
    QCOMPARE(window().flashbg()->moviePath(), paths::homeMovie());
    QTRY_VERIFY(window().flashbg()->movieRoot());
    QVERIFY(visibleTexts(window().flashbg()->movieRoot()).contains(first));
}

// The drills and quick browse on a lesson of the sample set: the success movie
// of the data set, its chime, the next question; a character written stroke by
// stroke; the browse's first character with its sound.
void EndToEndTest::practice() {
    const LessonSource& source = sourceLesson(QStringLiteral("识字(二)"), QStringLiteral("12 画"));
    clickLesson(QStringLiteral("识字(二)"), QStringLiteral("12 画"));
    child<QAction>(QStringLiteral("N19"))->trigger();
    auto* panel = child<DrillPanel>(QStringLiteral("pnl_kyrz"));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->questionLabel()->text(), source.chars.front().pinyin1);
    QPushButton* right = nullptr;
    for (int i = 0; i < 4; ++i)
        if (panel->answerButton(i)->text() == source.chars.front().chinese)
            right = panel->answerButton(i);
    QVERIFY(right);
    m_heard = false;
    QTest::mouseClick(right, Qt::LeftButton);
    QVERIFY(panel->successMovie()->movieRoot());
    QVERIFY(panel->successMovie()->isPlaying());
    QVERIFY(playsSound(window().voiceStream(), paths::promptSound(QStringLiteral("right.wav"))));
    QTRY_VERIFY(m_heard);
    auto* board = window().findChild<DrillBoard*>();
    QTRY_VERIFY(!board->timer1()->isActive());
    QCOMPARE(panel->item(), 1);
    QVERIFY(!panel->successMovie()->isVisible());

    child<QAction>(QStringLiteral("mnu_xieyixie"))->trigger();
    WritingGrid* grid = window().findChild<WritePage*>()->grid();
    QCOMPARE(grid->character(), source.chars.front().chinese);
    for (const Polyline& median : grid->session().medians()) {
        QList<QPoint> points;
        for (const QPointF& p : median)
            points << grid->mapFromBox(p).toPoint();
        QTest::mousePress(grid, Qt::LeftButton, {}, points.first());
        for (const QPoint& p : points)
            QTest::mouseMove(grid, p);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, points.last());
    }
    QVERIFY(grid->isFinished());
    QCOMPARE(grid->totalMisses(), 0);

    child<QToolButton>(QStringLiteral("tb_zcsj"))->click();
    auto* browse = window().findChild<QuickBrowseMode*>();
    QVERIFY(!panel->isVisible());
    QTRY_COMPARE(child<QLabel>(QStringLiteral("lblword"))->text(), source.chars.front().chinese);
    QVERIFY(playsSound(
        window().voiceStream(),
        paths::wordSound(QStringLiteral("rj"), SoundFileName(source.chars.front().pinyin1))));
    window().TBlessonClick();
    QVERIFY(!browse->timer11()->isActive());
}

// Topic study from the 专项学习 menu: the chooser with its pictures, a list, a
// quiz handed in with its verdict heard, and a game with its music and movie.
void EndToEndTest::topicStudy() {
    child<QAction>(QStringLiteral("N23"))->trigger();
    Tfrm_zhuanti_choice* chooser = nullptr;
    for (auto* c : window().findChildren<Tfrm_zhuanti_choice*>())
        if (c->isVisible())
            chooser = c;
    QVERIFY(chooser);
    for (const char* name :
         {"imgself", "img1_1", "img1_2", "img1_3", "img2_1", "img2_2", "img2_3", "lblmove"}) {
        auto* picture = chooser->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(!picture->pixmap().isNull(), name);
    }
    QTest::mouseClick(chooser->findChild<QLabel*>(QStringLiteral("img2_1")), Qt::LeftButton);
    QVERIFY(chooser->sb_list()->isVisible());
    QCOMPARE(chooser->topicRange().size(), 25);
    QTest::mouseClick(chooser->findChild<QLabel*>(QStringLiteral("img_return")), Qt::LeftButton);
    QVERIFY(!chooser->sb_list()->isVisible());

    QTest::mouseClick(chooser->findChild<QLabel*>(QStringLiteral("img1_2")), Qt::LeftButton);
    Tfrm_jinfanci_study* quiz = chooser->quiz();
    QVERIFY(quiz && quiz->isVisible());
    for (int q = 1; q <= 10; ++q)
        quiz->answer(q, quiz->questions()[q - 1].correctSlot);
    m_heard = false;
    quiz->findChild<QPushButton*>(QStringLiteral("btnkey"))->click();
    QCOMPARE(quiz->findChild<QLabel*>(QStringLiteral("lbl_pingjia"))->text(),
             QStringLiteral("100分"));
    QVERIFY(playsSound(window().voiceStream(), paths::promptSound(QStringLiteral("test1.mp3"))));
    QTRY_VERIFY(m_heard);
    quiz->findChild<QPushButton*>(QStringLiteral("btnexit"))->click();
    QVERIFY(chooser->isVisible());

    QTest::mouseClick(chooser->findChild<QLabel*>(QStringLiteral("img1_3")), Qt::LeftButton);
    TfrmDDP* game = chooser->game();
    QVERIFY(game && game->isVisible());
    QCOMPARE(game->gameMusic().state(), AudioStream::Playing);
    game->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QVERIFY(chooser->gameClockRunning());
    auto* wrong = game->findChild<MoviePlayer*>(QStringLiteral("fla_wrong"));
    QVERIFY(wrong->movieRoot());
    const DealtBoard& board = game->board();
    int stranger = 1;
    while (board.tiles[stranger].partner == board.tiles[0].caption)
        ++stranger;
    game->dealtTile(0)->click();
    game->dealtTile(stranger)->click();
    QVERIFY(game->wrongPanel()->isVisible());
    QVERIFY(wrong->isPlaying());
    QCOMPARE(game->game().elapsed(), 10);
    game->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    QVERIFY(!chooser->gameClockRunning());
    window().TBlessonClick();
    QTRY_VERIFY(window().findChildren<Tfrm_zhuanti_choice*>().isEmpty());
}

void EndToEndTest::unitSummaryCards() {
    auto* topics = child<QMenu>(QStringLiteral("pmzhuanxiang"));
    QCOMPARE(child<QToolButton>(QStringLiteral("tb_zxxx"))->menu(), topics);
    auto* volume = child<QMenu>(QStringLiteral("danyuan"));
    QVERIFY(topics->actions().contains(volume->menuAction()));
    QVERIFY(volume->menuAction()->isVisible());
    QCOMPARE(volume->title(), kVolume1 + QStringLiteral("单元知识点归纳"));

    QAction* item = volume->actions().at(1);
    const QString caption = item->text();
    QCOMPARE(caption, QStringLiteral("第二单元"));
    item->trigger();
    Tfrm_UnitInfo* card = window().unitInfo();
    QVERIFY(card->isVisible());
    QCOMPARE(card->lbltitle()->text(), QStringLiteral("\u3000\u3000\u3000第二单元基础知识点归纳"));
    QVERIFY(!card->txt_LessonInfo()->toPlainText().isEmpty());
    // The menu's unit n is the volume's n-th unit.
    QCOMPARE(card->txt_LessonInfo()->toPlainText(), m_course[0].units[1].summary.join(u'\n'));

    // Another unit while the card is still open: it shows that unit, as a fresh card does.
    QAction* third = volume->actions().at(2);
    third->trigger();
    QCOMPARE(card->lbltitle()->text(), QStringLiteral("\u3000\u3000\u3000第三单元基础知识点归纳"));
    const QString whileOpen = card->txt_LessonInfo()->toPlainText();
    card->close();
    third->trigger();
    QVERIFY(card->isVisible());
    QCOMPARE(whileOpen, card->txt_LessonInfo()->toPlainText());
    card->close();
    QVERIFY(!card->isVisible());
}

void EndToEndTest::pinyinWindow() {
    const QRect before = window().geometry();
    QAction* item = child<QAction>(QStringLiteral("MenuItem34"));
    QVERIFY(child<QMenu>(QStringLiteral("pmzhuanxiang"))->actions().contains(item));
    item->trigger();
    Tfrmpinyin* pinyin = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Tfrmpinyin*>(top))
            pinyin = p;
    QVERIFY(pinyin);
    QPointer<Tfrmpinyin> open(pinyin);
    QVERIFY(pinyin->isVisible());
    QCOMPARE(pinyin->size(), before.size());
    // The main window makes room: it is off the screen while the pinyin window is open.
    const QRect screen = window().screen()->geometry();
    QVERIFY(!screen.intersects(window().geometry()));

    // Picking a syllable shows its movie, which says it. The main window's sounds
    // are ended first, so that what is heard is the syllable.
    window().voiceStream().free();
    window().lessonStream().free();
    const int quiet = m_quietBlocks;
    QTRY_VERIFY(m_quietBlocks > quiet + 1);
    m_heard = false;
    const QString syllable = QStringLiteral("b");
    pinyin->lbList()->setCurrentRow(Tfrmpinyin::entries().indexOf(syllable));
    QCOMPARE(pinyin->Flashmain()->moviePath(), paths::pinyinMovie(syllable));
    QVERIFY(!pinyin->Flashmain()->isEmpty());
    QVERIFY(pinyin->Flashmain()->isPlaying());
    QTRY_VERIFY(pinyin->Flashmain()->movieRoot());
    QVERIFY(visibleTexts(pinyin->Flashmain()->movieRoot()).contains(syllable));
    QVERIFY(pinyin->findChild<QLabel*>(QStringLiteral("lbl2"))
                ->text()
                .endsWith(QStringLiteral("【b】")));
    QTRY_VERIFY_WITH_TIMEOUT(m_heard, 3000);
    // A click on the card says it again.
    m_heard = false;
    QWidget* view = pinyin->Flashmain()->childAt(pinyin->Flashmain()->rect().center());
    QVERIFY(view);
    QTest::mouseClick(view, Qt::LeftButton, {},
                      view->mapFrom(pinyin->Flashmain(), pinyin->Flashmain()->rect().center()));
    QTRY_VERIFY(m_heard);

    // Closing gives the screen back to the main window.
    pinyin->findChild<QPushButton*>(QStringLiteral("btnexit"))->click();
    QTRY_VERIFY(!open);
    QCOMPARE(window().geometry(), before);
    QVERIFY(screen.intersects(window().geometry()));
    QVERIFY(window().isVisible());
}

void EndToEndTest::settingsMenus() {
    QCOMPARE(child<QToolButton>(QStringLiteral("ToolButton3"))->menu(),
             child<QMenu>(QStringLiteral("popset")));
    QTreeWidgetItem* selected = tree()->currentItem();
    const QString pages = settingValue(QStringLiteral("Book"), QStringLiteral("page"));
    QVERIFY(!pages.isEmpty());

    // Default grade 2: stored at once, every other setting kept, the lesson kept.
    child<QAction>(QStringLiteral("mnu_default_xinban2"))->trigger();
    QCOMPARE(SettingsStore(m_program->settingsPath()).settings().defaultGrade, QStringLiteral("2"));
    QCOMPARE(settingValue(QStringLiteral("Book"), QStringLiteral("page")), pages);
    QCOMPARE(settingValue(QStringLiteral("SoftBoot"), QStringLiteral("Use_HandWrite")),
             QStringLiteral("0"));
    for (int g = 1; g <= 6; ++g)
        QCOMPARE(child<QAction>(QStringLiteral("mnu_default_xinban%1").arg(g))->isChecked(),
                 g == 2);
    QCOMPARE(tree()->currentItem(), selected);
    // The next start opens the first lesson of 二年级上册.
    {
        Tfrm_Main next;
        QVERIFY(!next.startupFailed());
        QTreeWidgetItem* current =
            next.findChild<QTreeWidget*>(QStringLiteral("tv_mulu"))->currentItem();
        QVERIFY(current);
        QCOMPARE(current->parent()->parent()->text(0), m_course[2].caption);
        QCOMPARE(current->text(0), m_course[2].units[0].lessons[0].caption);
        // The pad question was answered: the stored choice asks nothing now.
        next.createLongLivedWindows();
        PadQuestionAnswerer answerer;
        next.showwrite()->installEventFilter(&answerer);
        next.tim_handTimer();
        QCOMPARE(answerer.asked, 0);
    }
    child<QAction>(QStringLiteral("mnu_default_xinban1"))->trigger();
    QCOMPARE(SettingsStore(m_program->settingsPath()).settings().defaultGrade, QStringLiteral("1"));

    // Test font size: the larger sizes for the next test, the item marked.
    auto* larger = child<QAction>(QStringLiteral("N10"));
    auto* middle = child<QAction>(QStringLiteral("N8"));
    QVERIFY(middle->isChecked());
    larger->trigger();
    QVERIFY(larger->isChecked());
    QVERIFY(larger->font().bold());
    QVERIFY(!middle->isChecked());
    QVERIFY(!middle->font().bold());
    QCOMPARE(window().lesson().testFontSizes[0], 26);
    middle->trigger();
    QCOMPARE(window().lesson().testFontSizes[0], 20);
    QVERIFY(middle->isChecked());
    QVERIFY(!larger->isChecked());
}

void EndToEndTest::exitButton() {
    QSignalSpy closed(m_window.get(), &Tfrm_Main::closed);
    window().flashbgFSCommand(QStringLiteral("read_lx"), QStringLiteral("true"));
    QCOMPARE(window().lessonStream().state(), AudioStream::Playing);
    child<QToolButton>(QStringLiteral("ToolButton1"))->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(window().hint(), QStringLiteral("quit"));
    QVERIFY(!window().isVisible());
    // Every sound ends with the program.
    QVERIFY(!window().lessonStream().isValid());
    QVERIFY(!AudioEngine::instance().isRunning());
}

QTEST_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
