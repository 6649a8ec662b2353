#pragma once

// What every time-billing list report is printed with: the caller's paper and locale.

#include "PageSetup.h"

#include <QLocale>

namespace timebilling {

struct TimeBillingReportOptions {
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
    // Job notes in the styles they were written in (Tamsel.ini [General] "PrintRichText"),
    // else as their plain text.
    bool formattedNotes = false;
};

// Notes are kept in the editor's rich-text form; the list reports print their text unless
// formatted notes are asked for, and the CSV always has the plain text.
QString notesAsPlainText(const QString& notes);

} // namespace timebilling
