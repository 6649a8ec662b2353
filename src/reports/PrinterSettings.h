#pragma once

// What a print run of a page store uses: chosen in the printer dialog or set by the report.

#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace reports {

struct PrinterSettings {
    QString printerName; // empty: the default printer
    int firstPage = 0;   // 0 and 0: every page
    int lastPage = 0;
    QPageSize paper = QPageSize(QPageSize::Letter);
    int copies = 1;
    bool collate = true; // copies written into one file: 2, 3, 2, 3 rather than 2, 2, 3, 3
    bool duplex = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString title;
};

} // namespace reports
