// The test paper window: one comprehensive paper over the main window's whole
// client area, with its own toolbar and clock, scored in points.
#pragma once

#include "data/data_layout.h"
#include "testpapers/test_window.h"

class QMenu;
class QToolBar;
class QToolButton;

namespace linvora {

// Which paper to show: its name (the file name without ".xml"), the title shown
// above it and the volume folder it lies in (and takes its pictures from).
struct TestPaperKeys {
    QString paperName;
    QString visibleTitle;
    int book = 1;
};

class Tfrm_shijuan : public TestWindow {
    Q_OBJECT
public:
    Tfrm_shijuan(const TestWindowServices& services, const DataLayout& layout,
                 const TestPaperKeys& keys, QWidget* parent);

    void btnkeyClick() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void btnexitClick();

    QLabel* pnltime() const { return m_pnltime; }

protected:
    TestPaper readPaper() const override;
    int titleHeight() const override { return 89; }
    QString printTitle() const override { return m_keys.visibleTitle; }
    QString resultText() const override;
    void paperBuilt() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTitle();

    DataLayout m_layout;
    TestPaperKeys m_keys;
    QToolBar* m_TOBzhuanti = nullptr;
    QLabel* m_lblbiaoti_show = nullptr;
    QLabel* m_pnltime = nullptr;
};

} // namespace linvora
