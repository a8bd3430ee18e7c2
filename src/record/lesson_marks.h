// The marks of the table of contents: after a lesson's name, a small sign for each
// thing done in it (studied, practised, tested with its best score), drawn by the
// tree's item delegate, and said in words in the lesson's tooltip.
#pragma once

#include "record/learning_events.h"
#include "record/record_store.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>

class QPainter;

namespace linvora::record {

class RecordSession;

// The words of a lesson's tooltip; empty when nothing was done in it.
QString lessonMarkText(const LessonMark& mark);

// A toolbar picture with a red count in its corner (none for 0).
QIcon iconWithCount(const QIcon& base, int count);

// The signs of the marks, which the parent report draws larger. A score's colour:
// green from 90, orange from 60, red below.
QColor scoreColour(double score);
// Studied: a green disc in the square `box`, full when every character was
// opened, its left half before.
void drawStudiedSign(QPainter& painter, const QRectF& box, bool all);
// Practised: a white tick on blue, in the square `box`.
void drawPractisedSign(QPainter& painter, const QRectF& box);
// Tested: the score, rounded, on a badge of its colour in `font`.
void drawScoreBadge(QPainter& painter, const QRectF& box, double score, const QFont& font);

class LessonMarksDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `lessonAt` names the lesson of a tree row (an invalid one for other rows).
    using LessonAt = std::function<LessonRef(const QModelIndex&)>;
    LessonMarksDelegate(RecordSession& session, LessonAt lessonAt, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    const LessonMark* markOf(const QModelIndex& index) const;

    RecordSession& m_session;
    LessonAt m_lessonAt;
};

} // namespace linvora::record
