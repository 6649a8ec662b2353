#include "TrptJournalVouchers.h"

namespace gl {

TrptJournalVouchers::TrptJournalVouchers(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Journal Vouchers"), pageSetup)
{
    addColumn(QStringLiteral("Period"), QStringLiteral("Periodppyyyy"), 45);
    addColumn(QStringLiteral("JV no."), QStringLiteral("JVNumber"), 45,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Source"), QStringLiteral("Source"), 40);
    addColumn(QStringLiteral("Type"), QStringLiteral("TransType"), 35);
    addColumn(QStringLiteral("Date"), QStringLiteral("TransDate"), 55, reports::ColumnKind::Date);
    addColumn(QStringLiteral("Description"), QStringLiteral("TransDescription"), 170);
    addColumn(QStringLiteral("Amount"), QStringLiteral("JVAmount"), 75, reports::ColumnKind::Money);
    addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), 40);
}

void TrptJournalVouchers::addVoucher(const JVHeader& header)
{
    data().appendRow({periodText(header), header.jvNumber, header.source, header.transType,
                      header.transDate, header.transDescription, header.jvAmount,
                      header.posted ? QStringLiteral("Yes") : QStringLiteral("No")});
}

std::unique_ptr<TrptJournalVouchers>
buildJournalVouchersReport(store::Database& db, const JournalVouchersReportOptions& options)
{
    auto report = std::make_unique<TrptJournalVouchers>(options.pageSetup);
    report->locale = options.locale;
    const std::vector<JVHeader> vouchers = listJournalVouchers(db, options.query);
    report->data().reserve(static_cast<int>(vouchers.size()));
    for (const JVHeader& header : vouchers)
        report->addVoucher(header);
    return report;
}

} // namespace gl
