#pragma once

// The GL history list as printed from its window: period, date, JV number, source, description,
// amount and account, in the window's order and filter, and "Report Total:" when there are rows.

#include "GLHistory.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace gl {

struct GLHistoryReportOptions {
    HistoryListQuery query;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptGLHistory : public reports::ListReport {
public:
    explicit TrptGLHistory(const reports::PageSetup& pageSetup);

    void addRow(const GLHistoryRow& row);
};

std::unique_ptr<TrptGLHistory> buildGLHistoryReport(store::Database& db,
                                                    const GLHistoryReportOptions& options);

} // namespace gl
