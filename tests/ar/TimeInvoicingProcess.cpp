// A second workstation invoicing unbilled time, for the tests of a sheet added during a run and of
// killed runs:
//   tamsel_time_invoicing_process DATABASE [--group N]
// N invoices to a group (default: the run's own limits); bills everything up to 31 December 2026
// in period 2026-12, waiting while another job holds the locks (Retry for up to a minute), and
// prints "created <n>"; exit code 1 when the run did not finish or left something unbilled.

#include "CompanyRecord.h"
#include "Database.h"
#include "PatientBusy.h"
#include "TableLocks.h"
#include "TimeInvoicing.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::cerr << "usage: tamsel_time_invoicing_process DATABASE [--group N]" << std::endl;
        return 2;
    }
    store::GroupLimits limits;
    const qsizetype group = arguments.indexOf(QStringLiteral("--group"));
    if (group > 0 && group + 1 < arguments.size())
        limits.documents = arguments[group + 1].toInt();
    auto db = store::Database::open(arguments[1]);
    const company::Company company = company::readCompany(*db).value_or(company::Company{});
    ar::TimeInvoicingRequest request;
    request.cutOffDate = QDate(2026, 12, 31);
    request.invoiceDate = QDate(2026, 12, 31);
    request.period = core::GLPeriod{2026, 12};
    testsupport::PatientBusy busy;
    const ar::TimeInvoicingResult result =
        ar::invoiceUnbilledTime(*db, busy, company, request, nullptr, false, {}, limits);
    const bool finished = result.outcome == ar::TimeInvoicingResult::Outcome::Done ||
                          result.outcome == ar::TimeInvoicingResult::Outcome::NothingToBill;
    std::cout << "created " << result.created << std::endl;
    if (!finished || !result.everythingBilled())
        std::cerr << result.message.toStdString() << std::endl;
    return finished && result.everythingBilled() ? 0 : 1;
}
