// "生字表": the new characters of chosen units of a volume in a large grid, with
// their pinyin above them, and the way into the quick-memory view.
#pragma once

#include "data/data_layout.h"
#include "tables/char_table.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QStatusBar;

namespace linvora {

class CharGrid;
class Tfrm_shengzibiao_suji;

class Tfrm_shengzi : public QWidget {
    Q_OBJECT

public:
    // `layout` names the installed edition's sounds, which the quick-memory view
    // says; `closed` runs each time the window closes.
    Tfrm_shengzi(DataLayout layout, std::function<void()> closed, QWidget* parent = nullptr);
    ~Tfrm_shengzi() override;

    // A one-volume installation offers that volume only.
    void fixVolume(int volume);

    void FormShow();
    void FormResize();
    // The window has closed: the quick-memory view goes too and the caller is told.
    void FormClose();
    void cmb_gradeChange();
    void cmb_renduChange();
    void chk_unitClickCheck();
    void chk_pinyinClick();
    void btn_liulanClick();
    void StringGridDrawCell(QPainter& painter, int column, int row, const QRect& rect);

    int volume() const { return m_volume; }
    int kind() const { return m_kind; }
    const QString& unitFilterText() const { return m_filter; }
    const CharSelection& selection() const { return m_selection; }
    QString statusText() const;
    CharGrid* grid() const { return m_StringGrid; }
    // Made at the first use of the quick-memory button.
    Tfrm_shengzibiao_suji* quickMemory() const { return m_quickMemory; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void reset();
    void fillGrid();
    void showTexts();

    DataLayout m_layout;
    std::function<void()> m_closed;
    int m_volume = 1;
    int m_kind = 0;
    QString m_file;
    QString m_filter;
    CharSelection m_selection;

    QWidget* m_Panel1 = nullptr;
    QComboBox* m_cmb_grade = nullptr;
    QComboBox* m_cmb_rendu = nullptr;
    QListWidget* m_chk_unit = nullptr;
    QWidget* m_pnl_main = nullptr;
    QLabel* m_lbl_record = nullptr;
    QPushButton* m_btn_liulan = nullptr;
    QCheckBox* m_chk_pinyin = nullptr;
    CharGrid* m_StringGrid = nullptr;
    QStatusBar* m_sb_state = nullptr;
    QLabel* m_statusPanel = nullptr;
    QFont m_gridFont;
    QFont m_pinyinFont;
    Tfrm_shengzibiao_suji* m_quickMemory = nullptr;
};

} // namespace linvora
