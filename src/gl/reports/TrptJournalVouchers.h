#pragma once

// The voucher list as printed from it: period, number, source, type, date, description, amount
// and whether it is posted, in the list's order and with its filter.

#include "JournalVouchers.h"
#include "ListReport.h"

#include <QLocale>

#include <memory>

namespace store {
class Database;
}

namespace gl {

struct JournalVouchersReportOptions {
    JVListQuery query;
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptJournalVouchers : public reports::ListReport {
public:
    explicit TrptJournalVouchers(const reports::PageSetup& pageSetup);

    void addVoucher(const JVHeader& header);
    static reports::DataSet::Row rowOf(const JVHeader& header);
};

std::unique_ptr<TrptJournalVouchers>
buildJournalVouchersReport(store::Database& db, const JournalVouchersReportOptions& options);
// The same report reading its rows from the store as it is written, for a file written once (the
// command line's CSV and PDF): its memory does not grow with the number of vouchers. `db` must
// outlive the report.
std::unique_ptr<TrptJournalVouchers>
streamJournalVouchersReport(store::Database& db, const JournalVouchersReportOptions& options);

} // namespace gl
