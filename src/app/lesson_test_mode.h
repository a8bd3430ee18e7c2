// " 每课测验 ": the test of the selected lesson in the work area. Every start makes
// a new test window; switching to another mode hides it and stops its clock.
#pragma once

#include "app/mode.h"
#include "testpapers/frm_lessontest.h"

#include <QObject>
#include <QPointer>

namespace linvora {

class LessonTestMode : public QObject, public Mode {
    Q_OBJECT

public:
    explicit LessonTestMode(ModeHost& host, QObject* parent = nullptr);

    // tbtestClick: checks, then a new test of the selected lesson.
    void enter() override;
    void leave() override;
    void resized() override;
    // The test's clock holds while a test paper covers it.
    void coveredByPaper(bool covered) override;
    bool isRunningTest() const override;
    bool needsCharacters() const override { return false; }

    TFrm_Chinese_LessonTest_Preview* window() const { return m_window; }

private:
    ModeHost& m_host;
    QPointer<TFrm_Chinese_LessonTest_Preview> m_window;
};

} // namespace linvora
