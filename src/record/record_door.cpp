/*
 * Wires the learning record into the main window. The constructor makes a RecordSession parented
 * to the window and adds its profile menu and a report entry to the settings menu. It also puts
 * the marks delegate on the contents tree and creates the mistake review mode, which the review
 * button enters. The session's changed signal drives both the tree's relayout and the due count on
 * the button. start must follow construction to open the record; until then the session gives
 * empty marks and a zero count.
 */
#include "record/record_door.h"

#include "app/mode.h"
#include "common/message_box.h"
#include "record/frm_report.h"
#include "record/lesson_marks.h"
#include "record/record_session.h"
#include "record/review_mode.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

namespace linvora::record {

RecordDoor::RecordDoor(ModeHost& host, Parts parts, QObject* parent)
    : QObject(parent), m_host(host), m_parts(std::move(parts)) {
    // The session is a child of the window, not of this door, so it lives as long as the window
    // does.
    m_session = new RecordSession(m_parts.window);

    QMenu* settings = m_parts.settingsMenu;
    settings->addSeparator();
    settings->addMenu(m_session->profileMenu());
    // The session builds the profile menu itself, so it is given the settings menu's font here to
    // match the entries around it.
    m_session->profileMenu()->setFont(settings->font());
    QAction* report = settings->addAction(QStringLiteral("家长报告…"));
    report->setObjectName(QStringLiteral("mnu_report"));
    connect(report, &QAction::triggered, this, &RecordDoor::openReport);

    QTreeView* contents = m_parts.contents;
    contents->setItemDelegate(new LessonMarksDelegate(*m_session, m_parts.lessonAt, contents));
    // New marks widen their rows: the column, sized to its contents, is measured again.
    connect(m_session, &RecordSession::changed, contents, [contents] {
        // Relayout comes before the repaint: without it, rows keep the height they had before the
        // new marks were drawn.
        contents->doItemsLayout();
        contents->viewport()->update();
    });

    m_review = new MistakeReviewMode(m_host, *m_session, this);
    // Captions come from lessonCaption, so the review mode names a lesson exactly as the contents
    // tree does.
    m_review->setLessonCaptions([this](const LessonRef& lesson) { return lessonCaption(lesson); });
    connect(m_parts.reviewButton, &QToolButton::clicked, m_review, &MistakeReviewMode::enter);
    // The session's start ends with refresh, which emits changed, so the button gets its first
    // count as soon as the record opens.
    connect(m_session, &RecordSession::changed, this, &RecordDoor::showDueCount);
}

Tfrm_report* RecordDoor::reportWindow() const {
    return m_report;
}

Mode* RecordDoor::reviewMode() const {
    return m_review;
}

void RecordDoor::start(const LessonRef& lessonOpen) {
    // Passing true lets the session ask who is studying, but only when the record holds more than
    // one profile.
    m_session->start(RecordSession::defaultPath(), true);
    if (lessonOpen.isValid() && !lessonOpen.key.isEmpty())
        learningEvents().lessonOpened(lessonOpen);
}

QString RecordDoor::lessonCaption(const LessonRef& lesson) const {
    const QAbstractItemModel* model = m_parts.contents->model();
    if (!model || !lesson.isValid())
        return {};
    // A volume's lessons stand under its units (or straight under it).
    std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) {
        // Depth-first walk: a row is tested before its children, and the first matching row in
        // tree order wins. An unmatched lesson costs a walk over the whole model.
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (m_parts.lessonAt(index) == lesson)
                return index;
            if (const QModelIndex inner = find(index); inner.isValid())
                return inner;
        }
        return QModelIndex();
    };
    const QModelIndex found = find({});
    if (!found.isValid())
        return {};
    // The volume is the lesson's ancestor just below the course.
    QModelIndex volume = found;
    // Climbs until the grandparent is invalid. For course > volume > unit > lesson, the climb goes
    // lesson → unit → volume and stops there. For a lesson straight under its volume, it goes
    // lesson → volume. For a lesson that is itself a top-level child, nothing moves.
    while (volume.parent().isValid() && volume.parent().parent().isValid())
        volume = volume.parent();
    const QString name = found.data().toString().simplified();
    // Volume name, a space, then the lesson name; when no distinct volume was found, only the
    // lesson name is returned.
    return volume != found ? volume.data().toString().simplified() + u' ' + name : name;
}

void RecordDoor::showDueCount() {
    const int due = m_session->dueToday();
    QToolButton* button = m_parts.reviewButton;
    // The icon is rebuilt from the bare picture each time, so counts never stack on one another.
    button->setIcon(iconWithCount(m_parts.reviewIcon(), due));
    button->setToolTip(due > 0 ? QStringLiteral("今天有 %1 道错题要复习").arg(due)
                               : QStringLiteral("今天没有要复习的错题"));
}

void RecordDoor::openReport() {
    if (!m_session->isKeeping()) {
        ui::information(m_parts.window, QStringLiteral("家长报告"),
                        QStringLiteral("学习记录没有打开，无法查看家长报告。"));
        return;
    }
    // When the current row gives no volume, nothing happens and no message is shown.
    const std::optional<ReportVolume> volume = m_parts.volumeAt(m_parts.contents->currentIndex());
    if (!volume)
        return;
    // One report at a time, of the volume asked for last.
    if (m_report)
        m_report->close();
    // m_report is a QPointer, and WA_DeleteOnClose deletes the window when it is closed. The
    // pointer therefore reads null again after the user closes the report, and the check above
    // only closes a window that still exists.
    m_report = new Tfrm_report(m_session->writer(), *volume, m_parts.window);
    m_report->setAttribute(Qt::WA_DeleteOnClose);
    m_report->show();
}

} // namespace linvora::record
