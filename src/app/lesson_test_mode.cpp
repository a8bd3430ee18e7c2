/*
 * Runs the per-lesson test mode. On entry it asks before abandoning a running test, takes over the
 * work area and builds a new test window for the selected lesson. Later calls only hide, resize,
 * pause or query that window. The window is held in a QPointer, so once it has been destroyed
 * every method sees null and does nothing.
 */
#include "app/lesson_test_mode.h"

#include "app/test_paper_menu.h"
#include "common/message_box.h"
#include "media/audio/audio_engine.h"
#include "testpapers/frm_lessontest.h"

namespace linvora {

LessonTestMode::LessonTestMode(ModeHost& host, QObject* parent) : QObject(parent), m_host(host) {}

void LessonTestMode::enter() {
    if (!m_host.runningTestGuard(
            QStringLiteral("确定要开始新的测试吗？"),
            QStringLiteral(
                "当前正在进行每课测验，您确定要重新开始所选课文的测试吗？\r\r"
                "点击确定，将开始所选课文的测试，点击取消，则不会开始新的课文内容测试。")))
        return;
    m_host.pressButtonOf(this);
    m_host.leaveOtherModes(this);
    // The lesson narration is released first, even when the selection then turns out not to be a
    // lesson.
    m_host.lessonStream().free();

    const SelectedNode node = m_host.selectedNode();
    if (!node.isLesson()) {
        ui::information(m_host.dialogParent(), QStringLiteral("每课测验说明！"),
                        QStringLiteral("请通过左侧目录，选择进行每课测验的具体课程！"));
        return;
    }
    // The previous test window is closed before the new one is built.
    if (m_window)
        m_window->close();

    const LessonState& lesson = m_host.lesson();
    LessonTestKeys keys;
    keys.title = QStringLiteral("【") + node.text + QStringLiteral("】测验");
    keys.sectionFilter = lessonSectionFilter(lesson.unitNo, lesson.lessonNo);
    keys.book = lesson.bookNo;

    TestWindowServices services = testWindowServices(m_host, m_host.testStream());
    services.lesson = lesson.recordRef();
    services.source = record::Source::LessonTest;
    services.paperName = lesson.lessonName;
    auto* window = new TFrm_Chinese_LessonTest_Preview(std::move(services), m_host.layout(), keys,
                                                       m_host.workArea());
    m_window = window;
    connect(window, &TFrm_Chinese_LessonTest_Preview::clockText, this,
            [this](const QString& text) { m_host.showTimePanel(text); });
    // The panel shows its start caption at once; later captions come through the window's
    // clockText signal connected above.
    m_host.showTimePanel(QStringLiteral("计时开始"));
    m_host.showWorkContent(window);
    window->setGeometry(m_host.workArea()->rect());

    window->buildPaper(nextTestStyle(m_host)); // a file that cannot be read closes the window
}

void LessonTestMode::leave() {
    if (m_window)
        m_window->hide();
}

void LessonTestMode::resized() {
    if (m_window)
        m_window->setGeometry(m_host.workArea()->rect());
}

void LessonTestMode::coveredByPaper(bool covered) {
    if (!m_window)
        return;
    // A test handed in or put away meanwhile has its clock stopped: it stays so.
    if (covered)
        m_window->clock().pause();
    else
        m_window->clock().resume();
}

// A window that still exists but is no longer in progress does not count as a running test.
bool LessonTestMode::isRunningTest() const {
    return m_window && m_window->isInProgress();
}

} // namespace linvora
