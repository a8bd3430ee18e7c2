// What the learning record adds to the main window, in one place: the record
// itself (opened once the window is up), the 学习者 and 家长报告… entries of the
// settings menu, the marks of the table of contents, the review mode with the
// count of what is due on its toolbar button, and the parent report.
#pragma once

#include "record/learning_events.h"
#include "record/report_data.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QIcon;
class QMenu;
class QModelIndex;
class QToolButton;
class QTreeView;
class QWidget;

namespace linvora {

class Mode;
class ModeHost;

namespace record {

class MistakeReviewMode;
class RecordSession;
class Tfrm_report;

class RecordDoor : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* window = nullptr;
        QMenu* settingsMenu = nullptr;
        QTreeView* contents = nullptr;
        QToolButton* reviewButton = nullptr;
        // The lesson of a row of the contents (invalid for other rows).
        std::function<LessonRef(const QModelIndex&)> lessonAt;
        // The volume of a row, with its lessons, for the report.
        std::function<std::optional<ReportVolume>(const QModelIndex&)> volumeAt;
        // The review button's picture without its count.
        std::function<QIcon()> reviewIcon;
    };
    RecordDoor(ModeHost& host, Parts parts, QObject* parent = nullptr);

    // The review mode, for the window to register with the review button.
    Mode* reviewMode() const;
    RecordSession& session() { return *m_session; }

    // Opens the record (asking who is studying) and starts the time of the
    // lesson open now.
    void start(const LessonRef& lessonOpen);

    // 家长报告…: the report of the profile studying, for the chosen volume.
    void openReport();
    Tfrm_report* reportWindow() const;

    // The lesson of a row of the contents, as its marks are looked up.
    LessonRef lessonAt(const QModelIndex& row) const { return m_parts.lessonAt(row); }
    // "一年级上册 11 小雨点": a lesson as the contents name it; empty when they
    // hold no such lesson.
    QString lessonCaption(const LessonRef& lesson) const;

private:
    void showDueCount();

    ModeHost& m_host;
    Parts m_parts;
    RecordSession* m_session = nullptr;
    MistakeReviewMode* m_review = nullptr;
    QPointer<Tfrm_report> m_report;
};

} // namespace record
} // namespace linvora
