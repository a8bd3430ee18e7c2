// The lesson test window: the test of the selected lesson, embedded in the main
// window's work area, with its buttons on the paper's top right and the clock in
// the main window's status bar.
#pragma once

#include "data/data_layout.h"
#include "testpapers/test_window.h"

class QToolButton;

namespace linvora {

// Which lesson test to show: the volume's test file, the lesson's section filter
// and the volume whose pictures and clips it uses.
struct LessonTestKeys {
    QString title; // "【" + lesson + "】测验"
    QString sectionFilter;
    int book = 1;
};

class TFrm_Chinese_LessonTest_Preview : public TestWindow {
    Q_OBJECT
public:
    TFrm_Chinese_LessonTest_Preview(const TestWindowServices& services, const DataLayout& layout,
                                    const LessonTestKeys& keys, QWidget* parent);

    // A test is in progress while the window is shown and not yet handed in.
    bool isInProgress() const;

    void btnkeyClick() override;
    void btnhandClick();
    void btnprintClick();

    QToolButton* btnkey() const { return m_btnkey; }

signals:
    // The clock's text, for the main window's time panel.
    void clockText(const QString& text);

protected:
    TestPaper readPaper() const override;
    int titleHeight() const override { return 70; }
    QString printTitle() const override { return m_keys.title; }
    QString resultText() const override;
    void paperBuilt() override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeButtons();
    // The title over the paper, clear of the buttons beside it.
    void placeTitle();

    static constexpr int kTitlePixels = 37;
    static constexpr int kSmallestTitlePixels = 20;
    static constexpr int kTitleGap = 10;

    DataLayout m_layout;
    LessonTestKeys m_keys;
    QToolButton* m_btnhand = nullptr;
    QToolButton* m_btnbg = nullptr;
    QToolButton* m_btnprint = nullptr;
    QToolButton* m_btnkey = nullptr;
};

} // namespace linvora
