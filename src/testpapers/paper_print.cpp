/*
 * Cuts a paper widget into page slices with paginate(), sized so that the surface's width fills
 * the page's printable width, and draws them scaled onto any paged device. paintPaper() opens the
 * painter, and paintPages() recurses through the appendix with a shared first-page flag, so every
 * page but the very first calls newPage(). A PrintJob bundles captions with a paint function.
 * exportPdf() runs that function into an in-memory PDF before writing the file, and
 * showPrintPreview() calls it whenever the preview asks for pages.
 */
#include "testpapers/paper_print.h"

#include "common/message_box.h"
#include "data/atomic_file.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace linvora {

namespace {

// Paper pixels per page: the page's printable width holds the paper's width.
int pageHeightOnPaper(const QRect& page, int paperWidth) {
    // Guards the division below; a page or surface with no width gives 0.
    if (page.width() <= 0 || paperWidth <= 0)
        return 0;
    // Example: a printable page 760 by 1100 pixels and a paper 950 wide give 1100 × 950 / 760 =
    // 1375 paper pixels per page.
    return int(double(page.height()) * paperWidth / page.width());
}

// Returns the pages cut for this paper plus those of every appendix paper; `first` is shared
// across the recursion.
int paintPages(QPainter& painter, QPagedPaintDevice& device, const PrintedPaper& paper,
               bool& first) {
    if (!paper.surface)
        return 0;
    const QRect page = painter.viewport();
    const int width = paper.surface->width();
    const int pageHeight = pageHeightOnPaper(page, width);
    // A bottom of 0 or less prints the whole surface height.
    const int bottom = paper.bottom > 0 ? paper.bottom : paper.surface->height();
    const int leadHeight = paper.lead ? paper.lead->height() : 0;
    // The last argument is the page height less the lead's height, clamped at 0; the lead is drawn
    // only on the first page.
    const QList<PaperSlice> pages =
        paginate(paper.entries, bottom, pageHeight, std::max(0, pageHeight - leadHeight));
    // With the numbers above, 760 / 950 = 0.8, so a 1375-pixel slice fills the 1100 device pixels.
    const double scale = double(page.width()) / width;
    for (int i = 0; i < pages.size(); ++i) {
        const PaperSlice& slice = pages[i];
        // The first page ever drawn uses the page the device starts with; each later page,
        // appendix pages included, asks for a new one.
        if (!std::exchange(first, false))
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        // Translating by the lead's height puts the first slice below it.
        if (i == 0 && paper.lead) {
            paper.lead->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
            painter.translate(0, leadHeight);
        }
        // The clip is in scaled paper coordinates, so nothing of the next slice shows under this
        // page's content.
        painter.setClipRect(QRect(0, 0, width, slice.height()));
        // Each widget on the paper is recorded on its own and then drawn: a text box
        // rendered straight into a PDF leaves its clip on the device, cutting off
        // the widgets drawn after it.
        const QRect area(0, slice.top, width, slice.height());
        const auto draw = [&](QWidget* widget, const QPoint& at, const QRegion& region,
                              QWidget::RenderFlags flags) {
            QPicture picture;
            QPainter recorder(&picture);
            widget->render(&recorder, QPoint(), region, flags);
            recorder.end();
            // Played back as recorded: drawPicture would rescale it to the device.
            painter.save();
            painter.translate(at);
            picture.play(&painter);
            painter.restore();
        };
        // The paper itself (a plain text page has no widgets on it), then each
        // widget on it.
        draw(paper.surface, QPoint(0, 0), QRegion(area), {});
        // A child partly on the slice is recorded whole at its position relative to the slice top,
        // and the clip cuts it.
        for (QObject* object : paper.surface->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isHidden() && child->geometry().intersects(area))
                draw(child, child->pos() - QPoint(0, slice.top), QRegion(),
                     QWidget::DrawChildren | QWidget::DrawWindowBackground);
        }
        painter.restore();
    }
    // Because `first` is already false, each appendix paper starts on a new page.
    int count = int(pages.size());
    for (const PrintedPaper& extra : paper.appendix)
        count += paintPages(painter, device, extra, first);
    return count;
}

} // namespace

int printResolution() {
    // Widgets are recorded at this resolution; text stays vector whatever it is.
    return QPicture().logicalDpiX();
}

QPageLayout testPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(6.7, 12.7, 6.7, 12.7), QPageLayout::Millimeter);
}

QList<PaperSlice> printedPages(const PrintedPaper& paper, const QPageLayout& layout,
                               int resolution) {
    if (!paper.surface)
        return {};
    // Measures the page from the layout rather than from a painter, so pages can be counted
    // without a device.
    const QRect page = layout.paintRectPixels(resolution);
    const int bottom = paper.bottom > 0 ? paper.bottom : paper.surface->height();
    const int pageHeight = pageHeightOnPaper(page, paper.surface->width());
    const int leadHeight = paper.lead ? paper.lead->height() : 0;
    return paginate(paper.entries, bottom, pageHeight, std::max(0, pageHeight - leadHeight));
}

int paintPaper(QPagedPaintDevice& device, const PrintedPaper& paper) {
    QPainter painter;
    // A device that cannot be painted on draws nothing and reports 0 pages.
    if (!painter.begin(&device))
        return 0;
    bool first = true;
    const int pages = paintPages(painter, device, paper, first);
    painter.end();
    return pages;
}

namespace {

// A paper printed as the test windows' printing component did: its captions,
// the default file name "语文试卷".
PrintJob paperJob(const PrintedPaper& paper) {
    PrintJob job;
    job.docName = QStringLiteral("试卷打印系统");
    job.title = paper.title;
    job.previewTitle = QStringLiteral("试卷打印预览");
    job.previewName = QStringLiteral("paperPreview");
    job.pdfName = QStringLiteral("语文试卷");
    job.what = QStringLiteral("试卷");
    job.boxTitle = QStringLiteral("试卷打印");
    // The function holds `paper` by reference, so the job must not outlive it; both callers use
    // the job within the same call.
    job.paint = [&paper](QPagedPaintDevice& device) { return paintPaper(device, paper); };
    return job;
}

} // namespace

bool exportPaperPdf(const QString& path, const PrintedPaper& paper, QString* error) {
    return exportPdf(path, paperJob(paper), error);
}

bool exportPdf(const QString& path, const PrintJob& job, QString* error) {
    // A few pages: made in memory, then written in one checked step.
    QBuffer pdf;
    // The PDF is complete only once the writer is destroyed at the end of the inner block, which
    // is why pdf.data() is read after it.
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(job.layout);
        // Set before painting, so the page is measured at the same resolution the widgets are
        // recorded at.
        writer.setResolution(printResolution());
        writer.setTitle(job.title);
        writer.setCreator(QStringLiteral("Linvora"));
        // A missing paint function or zero pages drawn leaves the file untouched and gives the
        // reason.
        if (!job.paint || job.paint(writer) == 0) {
            if (error)
                *error = QStringLiteral("nothing to print");
            return false;
        }
    }
    return writeFileAtomically(path, pdf.data(), error);
}

QString defaultPdfPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no Documents folder is reported or it does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void saveAsPdf(QWidget* parent, const QString& title, const QString& name,
               const std::function<bool(const QString&, QString*)>& write) {
    QString path = QFileDialog::getSaveFileName(parent, title, defaultPdfPath(name),
                                                QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    // A name typed without the extension gets one; "a.PDF" is kept as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!write(path, &error))
        ui::error(parent, title,
                  QStringLiteral("无法写入文件：\r") + QDir::toNativeSeparators(path) +
                      QStringLiteral("\r") + error);
}

void showPrintPreview(QWidget* parent, const PrintJob& job) {
    // Set to printResolution() so the preview cuts and scales pages as the PDF export does.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setResolution(printResolution());
    printer.setPageLayout(job.layout);
    printer.setDocName(job.docName);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(job.previewName);
    preview.setWindowTitle(job.previewTitle);
    // Both lambdas hold `job` by reference; exec() below blocks until the dialog closes, so `job`
    // is still alive whenever they run.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&job](QPrinter* p) {
        if (job.paint)
            job.paint(*p);
    });
    if (QToolBar* bar = preview.findChild<QToolBar*>()) {
        // The preview's own print button is the bar's last; without a printer it
        // says so instead of opening an empty print dialog.
        const QList<QAction*> actions = bar->actions();
        QAction* print = actions.isEmpty() ? nullptr : actions.last();
        if (print && QPrinterInfo::availablePrinterNames().isEmpty()) {
            // Drops every connection of the action, including the preview's own print handler, so
            // only the message below runs.
            print->disconnect();
            QObject::connect(print, &QAction::triggered, &preview, [&preview, &job] {
                ui::information(&preview, job.boxTitle,
                                QStringLiteral("没有找到可以使用的打印机。\r\r"
                                               "可以点击“导出PDF”，把%1保存成PDF文件再打印。")
                                    .arg(job.what));
            });
        }
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("导出PDF"));
        pdf->setObjectName(QStringLiteral("exportPdf"));
        // Exports the very job the preview shows, through the save dialog and its error box.
        QObject::connect(pdf, &QAction::triggered, &preview, [&preview, &job] {
            saveAsPdf(&preview, QStringLiteral("导出PDF"), job.pdfName,
                      [&job](const QString& path, QString* error) {
                          return exportPdf(path, job, error);
                      });
        });
    }
    preview.resize(900, 760);
    preview.exec();
}

void showPaperPreview(QWidget* parent, const PrintedPaper& paper) {
    // The job's paint function refers to `paper`; the modal preview returns before `paper` can go.
    showPrintPreview(parent, paperJob(paper));
}

} // namespace linvora
