/*
 * The key-points card asks its source function for the current lesson each time it is shown. It
 * then fills its text and title from the lesson's key-point record, or shows a prompt when no
 * lesson key is set.
 */
#include "cards/frm_lessoninfo.h"

#include <QLabel>

namespace linvora {

Tfrm_LessonInfo::Tfrm_LessonInfo(std::function<LessonCardSource()> lesson, QWidget* parent)
    : InfoCard(QStringLiteral("本课要点"), 0.6, false, 24, parent), m_lesson(std::move(lesson)) {
    setObjectName(QStringLiteral("Tfrm_LessonInfo"));
}

void Tfrm_LessonInfo::showEvent(QShowEvent* event) {
    InfoCard::showEvent(event);
    FormShow();
}

void Tfrm_LessonInfo::FormShow() {
    const LessonCardSource lesson = m_lesson();
    if (lesson.lessonKey.isEmpty()) {
        // Nothing chosen yet (a one-volume installation starts on a unit).
        showText(
            QStringLiteral("还没有选择课文。\n\n请先在左侧目录中选择一篇课文，再打开本课要点。"));
        lbltitle()->setText(QStringLiteral("\u3000\u3000\u3000本课要点"));
        return;
    }
    // The book number chooses the key-point file, and the lesson key chooses the record within it.
    showRecord(lesson.layout.keyPointFile(lesson.bookNo), lesson.lessonKey);
    lbltitle()->setText(QStringLiteral("\u3000\u3000\u3000《") + lesson.lessonName +
                        QStringLiteral("》课文要点"));
}

} // namespace linvora
