/*
 * Prints the journal voucher list with one column per voucher header field. rowOf turns a header
 * into a row in column order and is shared by both ways of filling the report.
 * buildJournalVouchersReport reads every voucher first and then appends the rows.
 * streamJournalVouchersReport instead gives the report a row source that pulls one header at a
 * time from a cursor as the report is written.
 */
#include "TrptJournalVouchers.h"

namespace gl {

TrptJournalVouchers::TrptJournalVouchers(const reports::PageSetup& pageSetup)
    : reports::ListReport(QStringLiteral("Journal Vouchers"), pageSetup)
{
    // The description takes what the other columns leave on the page.
    constexpr qreal period = 40, number = 40, source = 40, type = 35, date = 48, amount = 64,
                    posted = 36;
    // Once the fixed widths are subtracted, the description gets the rest.
    const qreal description = widthBeside({period, number, source, type, date, amount, posted});
    addColumn(QStringLiteral("Period"), QStringLiteral("Periodppyyyy"), period);
    addColumn(QStringLiteral("JV no."), QStringLiteral("JVNumber"), number,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Source"), QStringLiteral("Source"), source);
    addColumn(QStringLiteral("Type"), QStringLiteral("TransType"), type);
    addColumn(QStringLiteral("Date"), QStringLiteral("TransDate"), date, reports::ColumnKind::Date);
    addColumn(QStringLiteral("Description"), QStringLiteral("TransDescription"), description);
    addColumn(QStringLiteral("Amount"), QStringLiteral("JVAmount"), amount,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), posted);
}

reports::DataSet::Row TrptJournalVouchers::rowOf(const JVHeader& header)
{
    // Values in the order of the constructor's columns; Posted prints as Yes or No.
    return {periodText(header), header.jvNumber,
            header.source,      header.transType,
            header.transDate,   header.transDescription,
            header.jvAmount,    header.posted ? QStringLiteral("Yes") : QStringLiteral("No")};
}

void TrptJournalVouchers::addVoucher(const JVHeader& header)
{
    data().appendRow(rowOf(header));
}

std::unique_ptr<TrptJournalVouchers>
buildJournalVouchersReport(store::Database& db, const JournalVouchersReportOptions& options)
{
    auto report = std::make_unique<TrptJournalVouchers>(options.pageSetup);
    report->locale = options.locale;
    const std::vector<JVHeader> vouchers = listJournalVouchers(db, options.query);
    // Makes room for every voucher before the rows are appended.
    report->data().reserve(static_cast<int>(vouchers.size()));
    for (const JVHeader& header : vouchers)
        report->addVoucher(header);
    return report;
}

namespace {

// A row source over a voucher cursor. Each call reads one header into m_header and returns its
// row, and it returns false once the cursor has no more headers.
class VoucherRows : public reports::RowSource {
public:
    VoucherRows(store::Database& db, const JVListQuery& query)
        : m_cursor(db, query)
    {}

    bool next(reports::DataSet::Row& row) override
    {
        if (!m_cursor.next(m_header))
            return false;
        row = TrptJournalVouchers::rowOf(m_header);
        return true;
    }

private:
    JVListCursor m_cursor;
    // Reused for every row, so only one header is held at a time.
    JVHeader m_header;
};

} // namespace

std::unique_ptr<TrptJournalVouchers>
streamJournalVouchersReport(store::Database& db, const JournalVouchersReportOptions& options)
{
    auto report = std::make_unique<TrptJournalVouchers>(options.pageSetup);
    report->locale = options.locale;
    // No rows are read here; they come from the source while the report is written.
    report->setRowSource(std::make_unique<VoucherRows>(db, options.query));
    return report;
}

} // namespace gl
