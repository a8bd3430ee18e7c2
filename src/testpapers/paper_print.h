// Printing a built paper: its questions are cut into A4 pages between questions
// and drawn scaled to the page width, for the print preview (from which the user
// prints) and for PDF files. The preview and the PDF writing take any pages drawn
// by a function, so other printed pages (the parent report) share them.
#pragma once

#include "testpapers/print_layout.h"

#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace linvora {

// Pages are drawn at the resolution widgets are recorded at, so fonts sized in
// points come out the same size as on screen.
int printResolution();

// A4 upright with 12.7 mm top and bottom and 6.7 mm left and right margins.
QPageLayout testPageLayout();

// One paper to print: the widget it is drawn on and where its questions lie.
struct PrintedPaper {
    QWidget* surface = nullptr;
    QList<PaperSlice> entries;
    QString title; // document name and PDF title
    // Height of the paper to print (the surface may be taller than its content).
    int bottom = 0;
    // Drawn at the top of the first page, above the paper (a score summary).
    QWidget* lead = nullptr;
    // Extra pages drawn after the paper (an answer key), each a widget of the
    // paper's width cut into pages the same way.
    QList<PrintedPaper> appendix;
};

// Cuts the paper into the pages of `layout`; the same cut the printing uses.
QList<PaperSlice> printedPages(const PrintedPaper& paper, const QPageLayout& layout,
                               int resolution);

// Draws every page on `device`; returns the number of pages drawn.
int paintPaper(QPagedPaintDevice& device, const PrintedPaper& paper);

// Writes the paper as a PDF, atomically; false with the reason in *error.
bool exportPaperPdf(const QString& path, const PrintedPaper& paper, QString* error = nullptr);

// Pages to preview, print and save as PDF.
struct PrintJob {
    QString docName;      // the printer's document name
    QString title;        // the PDF's title
    QString previewTitle; // the preview window's caption
    QString previewName;  // its objectName
    QString pdfName;      // the file name 导出PDF offers, without ".pdf"
    QString what;         // what is printed, in the message that there is no printer
    QString boxTitle;     // that message's title
    QPageLayout layout = testPageLayout();
    // Draws every page on the device, set to `layout` at printResolution();
    // returns the number of pages drawn (0 when nothing could be drawn).
    std::function<int(QPagedPaintDevice&)> paint;
};

// Writes the job's pages as a PDF, atomically; false with the reason in *error.
bool exportPdf(const QString& path, const PrintJob& job, QString* error = nullptr);

// The print preview of the job, with a button that saves a PDF and a print button
// that says so when no printer is installed.
void showPrintPreview(QWidget* parent, const PrintJob& job);

// Where a PDF is offered first: Documents (or the home folder) + name + ".pdf".
QString defaultPdfPath(const QString& name);

// Asks where to save a PDF (starting at defaultPdfPath(name), ".pdf" added when
// missing) and writes it with `write`; a failure is told in a box titled `title`.
void saveAsPdf(QWidget* parent, const QString& title, const QString& name,
               const std::function<bool(const QString& path, QString* error)>& write);

// The paper's print preview ("试卷打印预览").
void showPaperPreview(QWidget* parent, const PrintedPaper& paper);

} // namespace linvora
