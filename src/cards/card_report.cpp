/*
 * Lays a titled text out on A4 pages and paints it with a page number at the foot of each page,
 * for print preview and PDF export. paintCardReport builds a QTextDocument sized to the page less
 * a footer strip, then paints it one page-high slice at a time. showCardPreview and exportCardPdf
 * both call it on a device that setupPage has set to A4 portrait with 10 mm margins. The preview's
 * PDF button writes through exportCardPdf.
 */
#include "cards/card_report.h"

#include "common/look.h"
#include "common/message_box.h"
#include "data/atomic_file.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

namespace linvora {

namespace {

// The designs give sizes in screen pixels (96 per inch); printers need points.
double pointsOfPixels(int pixels) {
    // 13 pixels become 9.75 points, and 27 become 20.25.
    return pixels * 72.0 / 96.0;
}

void setupPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

} // namespace

int paintCardReport(QPagedPaintDevice& device, const QString& title, const QString& body) {
    QPainter painter;
    // A device that cannot be painted on gives 0 pages, which exportCardPdf treats as failure.
    if (!painter.begin(&device))
        return 0;
    const QRect page = painter.viewport();

    QFont footerFont(QStringLiteral("宋体"));
    footerFont.setPointSizeF(pointsOfPixels(13));
    // Two lines of the footer font are kept free at the foot of every page for the page number.
    const int footerHeight = int(QFontMetricsF(footerFont, &device).height() * 2);

    QTextDocument doc;
    // Laying the document out against the device takes its font metrics from the printer's
    // resolution rather than the screen's.
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDocumentMargin(0);
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Text layout lengths are in screen pixels, scaled to the device by the layout.
    centred.setBottomMargin(16);
    QTextCharFormat titleFormat;
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(pointsOfPixels(27));
    titleFont.setBold(true);
    titleFormat.setFont(titleFont);
    cursor.setBlockFormat(centred);
    cursor.insertText(title.trimmed(), titleFormat);
    QTextBlockFormat plain;
    plain.setLineHeight(130, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat bodyFormat;
    QFont bodyFont(QStringLiteral("宋体"));
    bodyFont.setPointSize(13);
    bodyFormat.setFont(bodyFont);
    for (const QString& line :
         QString(body).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n')) {
        cursor.insertBlock(plain, bodyFormat);
        cursor.insertText(line, bodyFormat);
    }

    // A page of text is the viewport height less the footer, and pageCount counts how many such
    // heights the laid-out text fills.
    const QSizeF pageSize(page.width(), page.height() - footerHeight);
    doc.setPageSize(pageSize);
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        // The device starts on its first page, so a new page is begun only before the second and
        // later ones.
        if (i > 0)
            device.newPage();
        painter.save();
        // Page i shows the document strip that starts at i page heights; translating up by that
        // much puts the strip at the top of the sheet, and the clip keeps the neighbouring pages'
        // lines out.
        const QRectF clip(0, i * pageSize.height(), pageSize.width(), pageSize.height());
        painter.translate(0, -clip.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        // Drawn after restore, so the footer uses page coordinates with no translation or clip;
        // the third page reads 第3页.
        painter.drawText(QRectF(0, page.height() - footerHeight, page.width(), footerHeight),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("第%1页").arg(i + 1));
    }
    painter.end();
    return pages;
}

void showCardPreview(QWidget* parent, const QString& title, const QString& body) {
    QPrinter printer(QPrinter::HighResolution);
    setupPage(printer);
    printer.setDocName(title.trimmed());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    preview.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* p) { paintCardReport(*p, title, body); });
    // The PDF button is added only when the dialog has a tool bar to hold it.
    if (QToolBar* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("导出PDF"));
        pdf->setObjectName(QStringLiteral("exportPdf"));
        QObject::connect(pdf, &QAction::triggered, &preview, [&] {
            const QString folder =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            QString path = QFileDialog::getSaveFileName(
                &preview, QStringLiteral("导出PDF"),
                QDir(folder).filePath(title.trimmed() + QStringLiteral(".pdf")),
                QStringLiteral("PDF 文件 (*.pdf)"));
            if (path.isEmpty())
                return;
            // A name typed without the extension gets .pdf; the check ignores case, so "card.PDF"
            // is kept as it is.
            if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                path += QStringLiteral(".pdf");
            if (!exportCardPdf(path, title, body))
                ui::error(&preview, QStringLiteral("导出PDF"),
                          QStringLiteral("无法写入文件：\r") + QDir::toNativeSeparators(path));
        });
    }
    preview.resize(900, 700);
    preview.exec();
}

bool exportCardPdf(const QString& path, const QString& title, const QString& body) {
    // A card is a page or two: made in memory, then written in one checked step.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        setupPage(writer);
        writer.setTitle(title.trimmed());
        if (paintCardReport(writer, title, body) == 0)
            return false;
    }
    // Nothing touches the file before this one call, so a failed paint leaves any existing file as
    // it was.
    return writeFileAtomically(path, pdf.data());
}

} // namespace linvora
