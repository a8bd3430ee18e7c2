/*
 * Builds the parent report dialog for one profile and one volume: a heading with picture, name,
 * day and totals, the lessons' progress grid on the left, the score chart and most-wrong list on
 * the right, then preview, PDF and close buttons. The report is built once in the constructor,
 * from the writer's store when it is open or from an empty RecordStore otherwise, and kept in
 * m_report with the day in m_made. ProgressGrid paints that report on screen, while preview and
 * PDF export build a PrintJob from the same report and day through reportJob. Each part repeats
 * its content as accessible text.
 */
#include "record/frm_report.h"

#include "common/look.h"
#include "record/profile_windows.h"
#include "record/record_writer.h"
#include "record/report_pages.h"
#include "testpapers/paper_print.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QShortcut>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace linvora::record {

namespace {

// Pixels of margin: left and right through the painter's translation, above the legend, and below
// in sizeHint.
constexpr int kGridMargin = 8;

// The lessons' grid with the legend above it, painted as on paper.
class ProgressGrid : public QWidget {
public:
    // Holds a reference, so the report must outlive the grid; the dialog's m_report does, as the
    // grid lives inside the dialog.
    ProgressGrid(const ParentReport& report, QWidget* parent) : QWidget(parent), m_report(report) {
        setObjectName(QStringLiteral("grid_progress"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        setFont(m_style.font);
        // The whole grid in words, line by line, for screen readers.
        QStringList lines;
        // One line per lesson: caption, a full-width colon, then the progress sentence.
        for (const LessonProgress& lesson : report.lessons)
            lines << lesson.caption + QStringLiteral("：") + progressTexts(lesson).sentence;
        setAccessibleName(QStringLiteral("各课进度"));
        setAccessibleDescription(lines.join(u'\n'));
        // Minimum size equals sizeHint, so the scroll area scrolls rather than squeezing the grid.
        setMinimumSize(sizeHint());
    }

    QSize sizeHint() const override {
        // Fixed width 540; height is the grid's top, its own height rounded up, and the bottom
        // margin.
        return QSize(540, int(std::ceil(gridTop() + progressGridHeight(m_report, m_style))) +
                              kGridMargin);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // After the shift the grid paints from x 0 over the width less both margins.
        p.translate(kGridMargin, 0);
        paintGridLegend(p, legendFont(), QPointF(0, kGridMargin));
        paintProgressGrid(p, m_report, m_style, gridTop(), width() - 2 * kGridMargin);
    }

private:
    static QFont legendFont() { return ui::pixelFont(QStringLiteral("宋体"), 13); }
    // Top margin, the legend line at 1.2 times its font height, and a 12-pixel gap; paintEvent and
    // sizeHint share it so they agree.
    double gridTop() const { return kGridMargin + QFontMetricsF(legendFont()).height() * 1.2 + 12; }

    const ParentReport& m_report;
    // Members are initialized before the constructor body, so setFont there already sees this
    // style.
    const GridStyle m_style = screenGridStyle();
};

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui::pixelFont(QStringLiteral("黑体"), 17, true));
    ui::setColors(label, QColor(), QColor(0x1E, 0x4E, 0x8C));
    return label;
}

QString scoreWords(const ReportScore& s) {
    // Month and day in local time; lround rounds halves away from zero, so 89.5 shows as 90.
    return QStringLiteral("%1月%2日 %3：%4 分")
        .arg(s.at.toLocalTime().date().month())
        .arg(s.at.toLocalTime().date().day())
        .arg(s.name)
        .arg(std::lround(s.score));
}

} // namespace

Tfrm_report::Tfrm_report(RecordWriter& writer, const ReportVolume& volume, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frm_report"));
    setWindowTitle(QStringLiteral("家长报告"));
    setAccessibleName(QStringLiteral("家长报告"));
    const int profile = writer.profile();
    // Taken once, so heading, preview and PDF all show the same day.
    m_made = writer.today();
    // The report is built inside writer.read's callback; with no open record the same builder runs
    // on an empty RecordStore.
    if (writer.isOpen()) {
        m_report = writer.read(
            [&](RecordStore& store) { return buildParentReport(store, profile, volume); });
    } else {
        RecordStore none;
        m_report = buildParentReport(none, profile, volume);
    }
    const QString name = m_report.profile.name;

    // The heading: picture, name, volume and day, the totals.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("img_profile"));
    m_picture->setPixmap(profilePicture(m_report.profile.picture, 72));
    m_picture->setAccessibleName(QStringLiteral("%1的图片").arg(name));
    // An empty profile name gives the title without a name.
    auto* title = new QLabel(name.isEmpty() ? QStringLiteral("学习报告")
                                            : QStringLiteral("%1的学习报告").arg(name),
                             this);
    title->setObjectName(QStringLiteral("lbl_name"));
    title->setFont(ui::pixelFont(QStringLiteral("黑体"), 26, true));
    auto* volumeLine = new QLabel(QStringLiteral("%1　　%2年%3月%4日")
                                      .arg(m_report.volume)
                                      .arg(m_made.year())
                                      .arg(m_made.month())
                                      .arg(m_made.day()),
                                  this);
    volumeLine->setObjectName(QStringLiteral("lbl_volume"));
    volumeLine->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    QString totals = QStringLiteral("本册 %1 课：学过 %2 课，练过 %3 课，测过 %4 课")
                         .arg(m_report.lessons.size())
                         .arg(m_report.studiedLessons())
                         .arg(m_report.practisedLessons())
                         .arg(m_report.testedLessons());
    // Time spent is added only when some was recorded.
    if (m_report.seconds > 0)
        totals += QStringLiteral("，共用时 ") + durationText(m_report.seconds);
    auto* summary = new QLabel(totals + QStringLiteral("。"), this);
    summary->setObjectName(QStringLiteral("lbl_summary"));
    summary->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    auto* heading = new QHBoxLayout;
    heading->addWidget(m_picture, 0, Qt::AlignTop);
    auto* headingText = new QVBoxLayout;
    headingText->setSpacing(4);
    headingText->addWidget(title);
    headingText->addWidget(volumeLine);
    headingText->addWidget(summary);
    heading->addLayout(headingText, 1);

    // Left: the lessons' grid, scrolled when the volume is long.
    auto* progress = new QScrollArea(this);
    progress->setObjectName(QStringLiteral("sbx_progress"));
    progress->setAccessibleName(QStringLiteral("各课进度"));
    // Resizable so the grid widens with the area; below its minimum size scroll bars appear.
    progress->setWidgetResizable(true);
    // StrongFocus lets keyboard users reach and scroll the grid.
    progress->setFocusPolicy(Qt::StrongFocus);
    progress->setWidget(new ProgressGrid(m_report, progress));
    auto* left = new QVBoxLayout;
    left->addWidget(sectionLabel(QStringLiteral("各课进度"), this));
    left->addWidget(progress, 1);

    // Right: the scores over time, the items most often wrong.
    QChart* chart = makeScoreChart(m_report, 13);
    m_chart = new QChartView(chart, this);
    m_chart->setObjectName(QStringLiteral("chart_scores"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumSize(380, 260);
    // Reached with Tab, so that screen readers say the scores; nothing to click.
    m_chart->setFocusPolicy(Qt::TabFocus);
    m_chart->setAccessibleName(QStringLiteral("测验成绩"));
    QStringList scores;
    for (const ReportScore& s : m_report.scores)
        scores << scoreWords(s);
    m_chart->setAccessibleDescription(scores.isEmpty() ? QStringLiteral("本册还没有测验成绩。")
                                                       : scores.join(u'\n'));
    // A point names its test when the mouse is over it.
    for (QAbstractSeries* series : chart->series()) {
        if (auto* points = qobject_cast<QScatterSeries*>(series)) {
            connect(
                points, &QScatterSeries::hovered, this, [this](const QPointF& point, bool over) {
                    if (!over) {
                        QToolTip::hideText();
                        return;
                    }
                    for (const ReportScore& s : m_report.scores)
                        if (double(s.at.toMSecsSinceEpoch()) == point.x() && s.score == point.y()) {
                            QToolTip::showText(QCursor::pos(), scoreWords(s), m_chart);
                            return;
                        }
                });
        }
    }
    auto* noScores = new QLabel(QStringLiteral("本册还没有测验成绩。"), this);
    noScores->setObjectName(QStringLiteral("lbl_noscores"));
    // The chart stays visible; this label only adds the empty-state text under it.
    noScores->setVisible(m_report.scores.isEmpty());

    m_wrong = new QTreeWidget(this);
    m_wrong->setObjectName(QStringLiteral("lst_wrong"));
    m_wrong->setAccessibleName(QStringLiteral("错得最多的字词"));
    m_wrong->setRootIsDecorated(false);
    m_wrong->setColumnCount(2);
    m_wrong->setHeaderLabels({QStringLiteral("字词"), QStringLiteral("错的次数")});
    m_wrong->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_wrong->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_wrong->header()->setStretchLastSection(false);
    m_wrong->setFont(ui::pixelFont(QStringLiteral("宋体"), 15));
    for (const WrongItem& w : m_report.mostWrong) {
        // The count column reads like "3 次", right-aligned; the word uses a larger size-24 font.
        auto* item = new QTreeWidgetItem(m_wrong, {w.item, QStringLiteral("%1 次").arg(w.wrong)});
        item->setFont(0, ui::pixelFont(QStringLiteral("楷体"), 24));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* noWrong = new QLabel(QStringLiteral("本册还没有做错的字词。"), this);
    noWrong->setObjectName(QStringLiteral("lbl_nowrong"));
    noWrong->setVisible(m_report.mostWrong.isEmpty());
    // Unlike the chart, the list and its empty label replace each other.
    m_wrong->setVisible(!m_report.mostWrong.isEmpty());

    auto* right = new QVBoxLayout;
    right->addWidget(sectionLabel(QStringLiteral("测验成绩"), this));
    right->addWidget(m_chart, 3);
    right->addWidget(noScores);
    right->addWidget(sectionLabel(QStringLiteral("错得最多的字词"), this));
    right->addWidget(m_wrong, 2);
    right->addWidget(noWrong);
    right->addStretch(0);
    auto* body = new QHBoxLayout;
    // Left and right share the width 3 : 2.
    body->addLayout(left, 3);
    body->addLayout(right, 2);

    // The buttons; Esc closes, as in every dialog.
    m_btn_preview = new QPushButton(QStringLiteral("打印预览"), this);
    m_btn_preview->setObjectName(QStringLiteral("btn_preview"));
    m_btn_preview->setAccessibleName(QStringLiteral("打印预览"));
    m_btn_pdf = new QPushButton(QStringLiteral("导出PDF"), this);
    m_btn_pdf->setObjectName(QStringLiteral("btn_pdf"));
    m_btn_pdf->setAccessibleName(QStringLiteral("导出PDF"));
    m_btn_close = new QPushButton(QStringLiteral("关闭"), this);
    m_btn_close->setObjectName(QStringLiteral("btn_close"));
    m_btn_close->setAccessibleName(QStringLiteral("关闭"));
    for (QPushButton* b : {m_btn_preview, m_btn_pdf, m_btn_close}) {
        // No button is auto-default, so Enter in the dialog presses none of them.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    connect(m_btn_preview, &QPushButton::clicked, this, &Tfrm_report::btn_previewClick);
    connect(m_btn_pdf, &QPushButton::clicked, this, &Tfrm_report::btn_pdfClick);
    // Close rejects the dialog, the same path Esc takes.
    connect(m_btn_close, &QPushButton::clicked, this, &QDialog::reject);
    // The platform's Print key sequence opens the preview, like its button.
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &Tfrm_report::btn_previewClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btn_preview);
    buttons->addWidget(m_btn_pdf);
    buttons->addWidget(m_btn_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // Tab runs grid, chart, list, then the three buttons; preview starts with focus.
    setTabOrder(progress, m_chart);
    setTabOrder(m_chart, m_wrong);
    setTabOrder(m_wrong, m_btn_preview);
    setTabOrder(m_btn_preview, m_btn_pdf);
    setTabOrder(m_btn_pdf, m_btn_close);
    m_btn_preview->setFocus();
    resize(1080, 720);
}

Tfrm_report::~Tfrm_report() = default;

namespace {

PrintJob reportJob(const ParentReport& report, const QDate& made) {
    PrintJob job;
    job.docName = QStringLiteral("家长报告");
    job.title = report.profile.name.isEmpty()
                    ? QStringLiteral("学习报告")
                    : QStringLiteral("%1的学习报告").arg(report.profile.name);
    job.previewTitle = QStringLiteral("打印预览");
    job.previewName = QStringLiteral("reportPreview");
    // The same file name the PDF button suggests.
    job.pdfName = reportFileName(report.profile.name);
    job.what = QStringLiteral("报告");
    job.boxTitle = QStringLiteral("家长报告");
    job.layout = reportPageLayout();
    // The lambda keeps a reference to the report, so the job must not outlive it; callers pass
    // m_report, which lives as long as the dialog.
    job.paint = [&report, made](QPagedPaintDevice& device) {
        return paintReportPages(device, report, made);
    };
    return job;
}

} // namespace

void Tfrm_report::btn_previewClick() {
    showPrintPreview(this, reportJob(m_report, m_made));
}

void Tfrm_report::btn_pdfClick() {
    // saveAsPdf suggests the name and calls back with the chosen path and an error slot.
    saveAsPdf(this, QStringLiteral("导出PDF"), reportFileName(m_report.profile.name),
              [this](const QString& path, QString* error) { return exportPdf(path, error); });
}

bool Tfrm_report::exportPdf(const QString& path, QString* error) const {
    // A fresh job each time from the stored report and day, so preview and PDF match.
    return linvora::exportPdf(path, reportJob(m_report, m_made), error);
}

} // namespace linvora::record
