#pragma once

// "AP Cheque": cheques drawn on pre-printed Letter forms, never previewed. Each page is a face
// (number, "****" amount line, date, amount, payee and address) and the stub of invoices paid; a
// stub too long for its page goes on under a voided face.

#include "ChequePrinting.h"

#include <QLocale>

class QPagedPaintDevice;
class QPainter;

namespace ap {

// Paints the pages on a device set to Letter with the form's margins, a new page between pages.
// False when the painter could not start.
bool paintChequePages(QPagedPaintDevice& device, const std::vector<ChequeToPrint>& cheques,
                      const std::vector<ChequePage>& pages, const QLocale& locale);

// The pages into a PDF file, written aside and put in place only when whole. False with the
// reason when it could not be written.
bool writeChequesPdf(const QString& path, const std::vector<ChequeToPrint>& cheques,
                     const std::vector<ChequePage>& pages, const QLocale& locale, QString* error);

// Sets the form's paper and margins on a printer or PDF writer.
void setChequeForm(QPagedPaintDevice& device);

} // namespace ap
