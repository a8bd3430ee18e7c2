/*
 * Runs character study inside the host's movie panel: a bar of eight character buttons sits under
 * the study movie, with two group arrows, and the stroke-order player lies over the movie. The
 * constructor builds the hidden bar and registers the movie commands that speak the current
 * reading, words or sentence. enter() passes the running-test guard and the refusal check, then
 * shows the movie, lays out the bar and studies the first button's character. A character button
 * fills the movie's variables from that character's card and restarts the stroke order, and the
 * arrows swap captions through nextGroup and previousGroup. m_currentChar, m_currentReading and
 * m_currentWords are the state that later movie commands and stroke-player clicks read.
 */
#include "app/char_study_mode.h"

#include "app/movie_command_table.h"
#include "common/keyboard.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/char_record.h"
#include "data/data_paths.h"
#include "data/text_codec.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"

#include <QApplication>
#include <QToolButton>

namespace linvora {

namespace {

// Height taken from the bottom of the movie panel for the bar: a 600-pixel-high panel gives a
// 510-pixel movie and a bar starting at y 510.
constexpr int kBarHeight = 90;

} // namespace

CharStudyMode::CharStudyMode(ModeHost& host, QObject* parent)
    : QObject(parent), m_host(host), m_movieUrlFolder(movieUrlFolder(programFolder() + u'/')) {
    // The bar exists from construction and stays hidden until enter() shows it.
    buildGroupBar();
    MovieCommandTable& commands = m_host.movieCommands();
    // Commands read m_currentReading when they are dispatched, so they speak the character studied
    // last; before any study the reading is empty.
    commands.add(QStringLiteral("btnhanzi"), [this](const QString&) {
        speak(m_host.layout().wordSound(SoundFileName(m_currentReading)));
    });
    for (const char* name : {"readci1", "readci2", "readci3"}) {
        const QString command = QString::fromLatin1(name);
        // The word index is worked out once here and captured, so each handler indexes
        // m_currentWords directly; it must lie in 0..2 for that array.
        const int word = spokenWordIndex(command);
        commands.add(command, [this, word](const QString&) {
            speak(m_host.layout().wordSound(SoundFileName(m_currentWords[size_t(word)])));
        });
    }
    // The sentence sound is found by the first word, not by the reading.
    commands.add(QStringLiteral("readjuzi"), [this](const QString&) {
        speak(m_host.layout().sentenceSound(SoundFileName(m_currentWords[0])));
    });
    // The host calls this on a left press on the stroke player or a press key while it has focus.
    m_host.setStrokePlayerPressed([this] { strokePlayerPressed(); });
}

void CharStudyMode::buildGroupBar() {
    // The bar is a child of the movie panel, so layOut places it in that panel's coordinates.
    m_pnl_zc = ui::colouredPanel(m_host.moviePanel(), "pnl_zc", ui::bgr(0x03BC80));
    const auto barButton = [this](const QString& name, const QString& caption) {
        auto* b = new QToolButton(m_pnl_zc);
        b->setObjectName(name);
        b->setText(caption);
        // Buttons are square at y 12; their horizontal places come later from layoutGroupBar.
        b->setGeometry(0, 12, kCharButtonWidth, kCharButtonWidth);
        return b;
    };
    for (int i = 0; i < kGroupSize; ++i) {
        QToolButton* button = barButton(QStringLiteral("btn_zc_%1").arg(i + 1), {});
        m_charButtons[size_t(i)] = button;
        // All eight buttons share one handler, which takes the character from the clicked button's
        // caption.
        connect(button, &QToolButton::clicked, this, [this, button] { btn_zc_1Click(button); });
    }
    m_btn_zc_pre = barButton(QStringLiteral("btn_zc_pre"), QStringLiteral("◀"));
    m_btn_zc_pre->setToolTip(QStringLiteral("上一组"));
    m_btn_zc_pre->setAccessibleName(QStringLiteral("上一组"));
    m_btn_zc_next = barButton(QStringLiteral("btn_zc_next"), QStringLiteral("▶"));
    m_btn_zc_next->setToolTip(QStringLiteral("下一组"));
    m_btn_zc_next->setAccessibleName(QStringLiteral("下一组"));
    connect(m_btn_zc_pre, &QToolButton::clicked, this, &CharStudyMode::btn_zc_preClick);
    connect(m_btn_zc_next, &QToolButton::clicked, this, &CharStudyMode::btn_zc_nextClick);
    // Left and Right walk the bar, arrows included.
    new ui::ArrowGroup(m_pnl_zc,
                       m_pnl_zc->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_pnl_zc->hide();
}

void CharStudyMode::enter() {
    // If a test is running and the pupil cancels, nothing changes; the guard re-checks the test's
    // own toolbar button.
    if (!m_host.runningTestGuard(
            QStringLiteral("确定要进入字词学习吗？"),
            QStringLiteral("当前正在进行每课测验，您确定要离开测试页面，进入字词学习吗？\r\r"
                           "点击确定，进入字词学习，点击取消，会停留在当前测试的页面中。")))
        return;
    // The toolbar shows this mode pressed even when the refusal below turns it away.
    m_host.pressButtonOf(this);
    if (const auto refusal =
            charStudyRefusal(m_host.selectedNode(), !m_host.lesson().lessonChars.isEmpty())) {
        // With showsInfoPanel the other modes are left and the info panel replaces them; otherwise
        // only the message shows and the current mode keeps its content.
        if (refusal->showsInfoPanel) {
            m_host.leaveOtherModes(this);
            ui::information(m_host.dialogParent(), refusal->title, refusal->text);
            m_host.showInfoPanel();
        } else {
            ui::information(m_host.dialogParent(), refusal->title, refusal->text);
        }
        return;
    }
    m_host.leaveOtherModes(this);
    if (m_pnl_zc->styleSheet().isEmpty())
        // Styled on first use, so that start-up does not pay for it.
        m_pnl_zc->setStyleSheet(
            QStringLiteral("QToolButton { background: #FFFDF5; border: 2px solid #E8C89A; "
                           "border-radius: 8px; color: #7B241C; font: 24px \"楷体_GB2312\"; }"
                           "QToolButton:hover { background: #FFF0D0; border-color: #D68910; }"
                           "QToolButton:pressed { background: #FAD7A0; }"));
    // showWorkContent also lays out the work area, so it is skipped when the movie panel is
    // already up.
    if (!m_host.moviePanel()->isVisible())
        m_host.showWorkContent(m_host.moviePanel());
    // The study movie must be loaded before the click on the first button sets its variables.
    m_host.flashbg()->PutMovie(paths::studyMovie());
    m_host.strokePlayer()->show();
    m_pnl_zc->show();
    // layOut writes the first group's captions, so button 0 holds the lesson's first character
    // before it is clicked below.
    layOut();
    btn_zc_1Click(m_charButtons[0]);
    m_host.lessonStream().free();
    m_host.flashbg()->show();
    // This runs after the click so that pinyin units end with the player hidden however the click
    // left it.
    m_host.strokePlayer()->setVisible(!isPinyinUnit(m_host.selectedNode().unitCaption));
    placeStrokePlayer(kStrokeEntryRect);
    m_host.focusWorkArea(m_host.strokePlayer());
    // Both calls do nothing while the tree has focus; otherwise the movie ends up with the focus.
    m_host.focusWorkArea(m_host.flashbg());
}

void CharStudyMode::leave() {
    m_pnl_zc->hide();
    m_host.strokePlayer()->hide();
    // The movie gets back the room the bar took.
    m_host.flashbg()->setGeometry(m_host.moviePanel()->rect());
}

void CharStudyMode::resized() {
    // All modes receive resizes; only when the bar is shown within the movie panel is the layout
    // redone.
    if (!m_pnl_zc->isVisibleTo(m_host.moviePanel()))
        return;
    layOut();
    placeStrokePlayer(kStrokeResizeRect);
}

void CharStudyMode::layOut() {
    const QRect inner = m_host.moviePanel()->rect();
    m_host.flashbg()->setGeometry(0, 0, inner.width(), inner.height() - kBarHeight);
    m_pnl_zc->setGeometry(0, inner.height() - kBarHeight, inner.width(), kBarHeight);
    layoutGroupBar();
}

void CharStudyMode::layoutGroupBar() {
    // A window wider than 768 pixels counts as wide. groupBarLayout always gives the first group,
    // so any resize puts the bar back on group one.
    const GroupBarLayout bar = groupBarLayout(m_host.lesson().lessonChars, m_pnl_zc->width(),
                                              m_host.dialogParent()->width() > 768);
    for (int i = 0; i < kGroupSize; ++i) {
        QToolButton* b = m_charButtons[size_t(i)];
        b->setText(bar.captions[size_t(i)]);
        b->move(bar.left[size_t(i)], 12);
        b->setVisible(bar.visible[size_t(i)]);
    }
    m_btn_zc_pre->move(bar.previousLeft, 12);
    m_btn_zc_next->move(bar.nextLeft, 12);
    m_btn_zc_pre->setVisible(bar.arrowsVisible);
    m_btn_zc_next->setVisible(bar.arrowsVisible);
}

void CharStudyMode::placeStrokePlayer(const QRect& stageRect) {
    // The rectangle is computed relative to the movie's size, then shifted by the movie's top-left
    // into its parent's coordinates.
    const QRect movie = m_host.flashbg()->geometry();
    MoviePlayer* player = m_host.strokePlayer();
    player->setGeometry(
        strokePlayerRect(movie.width(), movie.height(), stageRect).translated(movie.topLeft()));
    // Raised so the stroke player stays above the movie it covers.
    player->raise();
}

QString CharStudyMode::lookUp(const char* attribute) const {
    // Uses m_currentChar, so the character must be set before any attribute is read.
    return m_host.characterAttribute(m_currentChar, QString::fromLatin1(attribute));
}

void CharStudyMode::btn_zc_1Click(QToolButton* button) {
    // A hidden button's caption may be empty; then no study event is recorded.
    m_currentChar = button->text().trimmed();
    // The reading is looked up only after m_currentChar holds the new character.
    m_currentReading = lookUp(CharRecord::kPinYin1).trimmed();
    if (!m_currentChar.isEmpty())
        record::learningEvents().characterStudied(m_host.lesson().recordRef(), m_currentChar,
                                                  int(m_host.lesson().lessonChars.size()));
    MoviePlayer* movie = m_host.flashbg();
    MoviePlayer* strokes = m_host.strokePlayer();
    const Settings& settings = m_host.settings();
    // In a pinyin unit m_currentWords keeps the previous character's words and no sound is played.
    if (isPinyinUnit(m_host.selectedNode().unitCaption)) {
        movie->PutMovie(paths::pinyinUnitMovie());
        movie->Play();
        // Pinyin lessons have no stroke order; an empty player would cover the movie.
        strokes->hide();
    } else {
        const CharacterCard card =
            characterCard(m_currentReading, [this](const char* a) { return lookUp(a); });
        movie->SetVariable(QStringLiteral("str_ziimg"), card.wordCount);
        movie->SetVariable(QStringLiteral("txt_pinyin"), m_currentReading);
        movie->SetVariable(QStringLiteral("txt_pinyinall"), card.combinedReading);
        movie->SetVariable(QStringLiteral("txt_zi"), m_currentChar);
        movie->SetVariable(QStringLiteral("txt_book"), QString::number(m_host.lesson().bookNo));
        movie->SetVariable(QStringLiteral("txt_zuci1"), card.word1);
        movie->SetVariable(QStringLiteral("txt_zuci2"), card.word2);
        movie->SetVariable(QStringLiteral("txt_zuci3"), card.word3);
        movie->SetVariable(QStringLiteral("txt_juzi"), card.sentence);
        movie->SetVariable(QStringLiteral("str_path"),
                           QStringLiteral("file:///") + m_movieUrlFolder + QStringLiteral("Data/") +
                               m_host.layout().edition() + u'/');
        // Kept for the readci1..readci3 commands, which speak these words later.
        m_currentWords = {card.word1, card.word2, card.word3};
        // The root timeline is called only after every variable above is set.
        movie->TCallFrame(QStringLiteral("_root"), 0);

        strokes->show();
        placeStrokePlayer(kStrokeEntryRect);
        strokes->PutMovie(m_host.layout().strokeMovie(m_currentChar, settings.allVolumes(),
                                                      m_host.lesson().bookNo));
        // str_banquan is set to a single ideographic space.
        strokes->SetVariable(QStringLiteral("str_banquan"), QStringLiteral("\u3000"));
        // Going to frame 0 before Play restarts the order from the first stroke.
        strokes->GotoFrame(0);
        strokes->Play();
        speak(m_host.layout().wordSound(SoundFileName(m_currentReading)));
    }
    // From the keyboard the focus stays in the bar, so the arrows go on from there.
    if (QWidget* focus = QApplication::focusWidget(); focus && m_pnl_zc->isAncestorOf(focus))
        return;
    // Reached only when focus is outside the bar; as in enter(), the movie ends up focused unless
    // the tree holds the focus.
    m_host.focusWorkArea(strokes);
    m_host.focusWorkArea(movie);
}

void CharStudyMode::showGroup(const GroupCaptions& group) {
    for (int i = 0; i < kGroupSize; ++i) {
        // Only captions and visibility change; positions stay as layoutGroupBar left them.
        m_charButtons[size_t(i)]->setText(group.captions[size_t(i)]);
        m_charButtons[size_t(i)]->setVisible(group.visible[size_t(i)]);
    }
}

void CharStudyMode::btn_zc_nextClick() {
    if (const auto group = nextGroup(m_host.lesson().lessonChars, m_charButtons[0]->text()))
        showGroup(*group);
    else
        ui::information(m_host.dialogParent(), QStringLiteral("字词学习说明！"),
                        QStringLiteral("当前已经是最后一组！"));
}

void CharStudyMode::btn_zc_preClick() {
    const QStringList& chars = m_host.lesson().lessonChars;
    const QString first = m_charButtons[0]->text();
    // The first-group check comes first so that it shows its own message; a caption that starts no
    // group leaves the bar unchanged.
    if (onFirstGroup(chars, first))
        ui::information(m_host.dialogParent(), QStringLiteral("生字学习说明！"),
                        QStringLiteral("当前已经是第一组！"));
    else if (const auto group = previousGroup(chars, first))
        showGroup(*group);
}

void CharStudyMode::strokePlayerPressed() {
    // A click on the stroke order replays it and speaks the character again.
    m_host.strokePlayer()->GotoFrame(0);
    m_host.strokePlayer()->Play();
    speak(m_host.layout().wordSound(SoundFileName(m_currentReading)));
}

void CharStudyMode::speak(const QString& soundPath) {
    // The voice stream is freed first so a new sound cuts off the one still playing.
    m_host.voiceStream().free();
    m_host.voiceStream().playFile(soundPath);
}

} // namespace linvora
