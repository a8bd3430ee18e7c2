// Printing a card: a title, the text and "第N页" at the foot of each A4 page.
#pragma once

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace linvora {

// Lays the report out on the device's pages (A4, 10 mm margins) and paints them;
// returns the number of pages.
int paintCardReport(QPagedPaintDevice& device, const QString& title, const QString& body);

// Print preview, from which the user prints or saves a PDF.
void showCardPreview(QWidget* parent, const QString& title, const QString& body);

// Writes the report as a PDF file; false when the file cannot be written.
bool exportCardPdf(const QString& path, const QString& title, const QString& body);

} // namespace linvora
