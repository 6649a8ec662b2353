#pragma once

// What every time-billing list report is printed with: the caller's paper and locale.

#include "PageSetup.h"

#include <QLocale>

namespace timebilling {

struct TimeBillingReportOptions {
    reports::PageSetup pageSetup; // the caller's paper: A4 when the printer is A4
    QLocale locale = QLocale::system();
};

// Notes are kept in the editor's rich-text form; the list reports print their text.
QString notesAsPlainText(const QString& notes);

} // namespace timebilling
