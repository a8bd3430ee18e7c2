// "本课要点": the key points of the selected lesson.
#pragma once

#include "cards/info_card.h"
#include "data/data_layout.h"

#include <functional>

namespace linvora {

// What the card needs of the selected lesson when it is shown.
struct LessonCardSource {
    DataLayout layout;
    int bookNo = 0;
    QString lessonKey;
    QString lessonName;
};

class Tfrm_LessonInfo : public InfoCard {
    Q_OBJECT

public:
    explicit Tfrm_LessonInfo(std::function<LessonCardSource()> lesson, QWidget* parent = nullptr);

    // Fills the card from the lesson as it is at this moment.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<LessonCardSource()> m_lesson;
};

} // namespace linvora
