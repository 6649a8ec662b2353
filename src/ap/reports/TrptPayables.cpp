/*
 * Builds the Open Payables, Aged Payables and AP History reports, each headed by selection lines
 * naming the chosen currency and vendor. Open Payables needs the rows from openPayables grouped by
 * vendor number. Each group prints a heading, its invoice lines, then its totals, and a report
 * total closes the report. Aged Payables is built by the shared aged-parties report and then gets
 * title lines for the minimums, the count, and the domestic-rate note.
 */
#include "TrptPayables.h"

#include "Currencies.h"
#include "DataSet.h"
#include "Database.h"
#include "PartyReports.h"
#include "TrptAgedParties.h"
#include "Vendors.h"

namespace ap {

namespace {

using reports::optionalDate;
using reports::optionalMoney;
using reports::ReportValue;

// A currency or vendor ID that no longer reads gives no name, the same as when nothing was
// selected.
void addSelectionLines(reports::ListReport& report, store::Database& db,
                       const PayablesSelection& selection)
{
    const auto currency =
        selection.currencyID ? reference::readCurrency(db, *selection.currencyID) : std::nullopt;
    const auto vendor = selection.vendorID ? vendorById(db, *selection.vendorID) : std::nullopt;
    reports::addSelectionLines(
        report, currency ? std::optional(currency->currencyName) : std::nullopt,
        QStringLiteral("Vendor"), vendor ? std::optional(vendor->vendorName) : std::nullopt);
}

// addLine's defaults leave cells blank, so heading and total lines fill only the cells they need.
class TrptOpenPayables : public reports::ListReport {
public:
    explicit TrptOpenPayables(const reports::PageSetup& pageSetup)
        : reports::ListReport(QStringLiteral("Open Payables"), pageSetup)
    {
        // Ten columns on A4 as on Letter: the name takes what the others leave.
        constexpr qreal number = 56, date = 47, money = 45;
        // The nine fixed widths add up to 433, and the name column gets the rest.
        const qreal name =
            widthBeside({number, number, date, money, money, date, money, money, date});
        addColumn(QStringLiteral("Vendor no."), QStringLiteral("VendorNo"), number);
        addColumn(QStringLiteral("Name"), QStringLiteral("VendorName"), name);
        // The cells addLine writes between name and paid must match the columns added here.
        reports::addOpenInvoiceColumns(*this, number, date, money);
        addColumn(QStringLiteral("Paid"), QStringLiteral("PaidAmount"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Discount"), QStringLiteral("DiscountAmount"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Date"), QStringLiteral("DiscountDate"), date,
                  reports::ColumnKind::Date);
    }

    void addLine(const QString& vendorNo, const QString& name, const QString& invoiceNo = {},
                 ReportValue date = {}, ReportValue amount = {}, ReportValue owing = {},
                 ReportValue due = {}, ReportValue paid = {}, ReportValue discount = {},
                 ReportValue discountDate = {})
    {
        data().appendRow(
            {vendorNo, name, invoiceNo, date, amount, owing, due, paid, discount, discountDate});
    }
};

} // namespace

std::unique_ptr<reports::ListReport> buildOpenPayablesReport(store::Database& db,
                                                             const PayablesReportOptions& options)
{
    auto report = std::make_unique<TrptOpenPayables>(options.pageSetup);
    report->locale = options.locale;
    addSelectionLines(*report, db, options.selection);
    const std::vector<OpenPayable> rows = openPayables(db, options.selection);
    core::Money reportTotal;
    bool anyDomestic = false;
    // Rows of one vendor must be next to each other. A vendor whose rows are split would get two
    // headings and two totals.
    for (size_t at = 0; at < rows.size(); ++at) {
        const OpenPayable& row = rows[at];
        if (at == 0 || rows[at - 1].vendorNo != row.vendorNo)
            report->addLine(row.vendorNo, row.vendorName);
        // The name cell of an invoice line is blank, or "Not Posted" for an unposted invoice.
        report->addLine(QString(), row.posted ? QString() : QStringLiteral("Not Posted"),
                        row.invoiceNo, optionalDate(row.invoiceDate), row.invoiceAmount, row.owing,
                        optionalDate(row.dueDate), optionalMoney(row.paidAmount),
                        optionalMoney(row.discountAmount), optionalDate(row.discountDate));
        // The report total sums the domestic amounts of all rows, never the owing.
        reportTotal += row.domestic;
        // Totals are printed only after the last row of a vendor's run.
        if (at + 1 < rows.size() && rows[at + 1].vendorNo == row.vendorNo)
            continue;
        core::Money owing;
        core::Money domestic;
        // Walks back from the current row to the first row of the same vendor, and `back-- > 0`
        // stops at index 0. For rows A, A, B at row 1, it adds row 1, then row 0, then stops.
        for (size_t back = at + 1; back-- > 0 && rows[back].vendorNo == row.vendorNo;) {
            owing += rows[back].owing;
            domestic += rows[back].domestic;
        }
        report->addLine(QString(), QStringLiteral("Vendor Total:"), QString(), {}, {}, owing);
        // Only the group's last row's exchange rate decides whether the domestic line is printed.
        // One such line also switches the report total's label to domestic.
        if (row.exchangeRate && *row.exchangeRate > 0) {
            anyDomestic = true;
            report->addLine(QString(), QStringLiteral("Vendor Total (Domestic):"), QString(), {},
                            {}, domestic);
        }
    }
    // With no rows there is no report total line.
    if (!rows.empty())
        report->addLine(QString(),
                        anyDomestic ? QStringLiteral("Report Total (Domestic):")
                                    : QStringLiteral("Report Total:"),
                        QString(), {}, {}, reportTotal);
    return report;
}

std::unique_ptr<reports::ListReport> buildAgedPayablesReport(store::Database& db,
                                                             const AgedPayablesSelection& selection,
                                                             const reports::PageSetup& pageSetup,
                                                             const QLocale& locale, bool chart)
{
    const std::vector<reference::AgedDocument> rows = agedPayables(db, selection);
    auto report = reference::buildAgedPartiesReport(
        {QStringLiteral("Aged Payables"), QStringLiteral("Vendor"), QStringLiteral("Vendor Totals"),
         QStringLiteral("Unapplied payment"), selection.byDueDate},
        rows, pageSetup, locale, {});
    addSelectionLines(*report, db, PayablesSelection{selection.currencyID, selection.vendorID});
    // A zero minimum owing and zero minimum days add no title lines.
    if (!selection.minOwing.isZero())
        report->addTitleLine(u"     Min Owing: " + selection.minOwing.toDisplayText(locale));
    if (selection.minDaysOld > 0)
        report->addTitleLine(u"     Min Days Old: " + QString::number(selection.minDaysOld));
    for (const QString& line :
         reference::agedCountLines(selection.count, selection.byDueDate, locale))
        report->addTitleLine(line);
    // At most one note is added, for the first row with a positive rate other than 1.
    for (const reference::AgedDocument& row : rows) {
        if (row.exchangeRate && *row.exchangeRate > 0 && *row.exchangeRate != 1) {
            report->addTitleLine(QStringLiteral("Domestic totals at today's exchange rates"));
            break;
        }
    }
    if (chart)
        reference::addAgedTotalsChart(*report, rows, selection.byDueDate);
    return report;
}

// Title, vendor columns and selection lines, then the history of the selected period from
// apHistory.
std::unique_ptr<reports::ListReport> buildAPHistoryReport(store::Database& db,
                                                          const PayablesReportOptions& options)
{
    auto report = std::make_unique<reports::PartyHistoryReport>(
        QStringLiteral("AP History"),
        reports::PartyHistoryReport::Columns{QStringLiteral("Vendor no."),
                                             QStringLiteral("Vendor")},
        options.pageSetup);
    report->locale = options.locale;
    addSelectionLines(*report, db, options.selection);
    report->addHistory(options.period, apHistory(db, options.selection, options.period));
    return report;
}

} // namespace ap
