// 家长报告: what the child studying now did in one volume, for the parents — the
// child's name and picture, the lessons' progress as a grid, the test scores over
// time as a chart and the items most often wrong — printed from the program's
// print preview or saved as a PDF of one or two A4 pages.
#pragma once

#include "record/report_data.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace linvora::record {

class RecordWriter;

class Tfrm_report : public QDialog {
    Q_OBJECT
public:
    // Reads the report of the writer's profile for `volume` (the caller lists the
    // volume's lessons). The report is as the record was at opening.
    Tfrm_report(RecordWriter& writer, const ReportVolume& volume, QWidget* parent = nullptr);
    ~Tfrm_report() override;

    const ParentReport& report() const { return m_report; }
    QDate made() const { return m_made; }

    // 打印预览: the program's print preview, which also saves a PDF.
    void btn_previewClick();
    // 导出PDF: asks where, offering "学习报告-<name>.pdf".
    void btn_pdfClick();
    // Writes the report's pages as a PDF; false with the reason in *error.
    bool exportPdf(const QString& path, QString* error = nullptr) const;

private:
    ParentReport m_report;
    QDate m_made;
    QLabel* m_picture = nullptr;
    QChartView* m_chart = nullptr;
    QTreeWidget* m_wrong = nullptr;
    QPushButton* m_btn_preview = nullptr;
    QPushButton* m_btn_pdf = nullptr;
    QPushButton* m_btn_close = nullptr;
};

} // namespace linvora::record
