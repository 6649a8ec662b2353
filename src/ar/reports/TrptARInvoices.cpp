/*
 * Builds the printed AR invoice list and the query behind it. The constructor lays out ten columns
 * and a totals summary, and addInvoice turns one list row into a data row in the same column
 * order. buildARInvoicesReport feeds each row that listARInvoices returns for the query into a new
 * report. arInvoiceListQueryFromOptions turns command-line sort and filter strings into that
 * query. It stops at the first bad string and puts the reason in error. The payment list's parser
 * also calls it for its filters.
 */
#include "TrptARInvoices.h"

#include "DataSet.h"
#include "ListFilters.h"
#include "ReportBand.h"

#include <map>

namespace ar {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// error may be null; the message is then dropped, but the caller still sees the failure as
// nullopt.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

TrptARInvoices::TrptARInvoices(const reports::PageSetup& pageSetup, bool outstanding)
    : reports::ListReport(outstanding ? QStringLiteral("AR Invoices (Outstanding)")
                                      : QStringLiteral("AR Invoices"),
                          pageSetup)
{
    // Ten columns on A4 as on Letter: the name takes what the others leave.
    constexpr qreal customer = 52, number = 56, date = 48, money = 58, flag = 40, period = 38,
                    age = 24;
    // These are the nine other columns' widths in column order, so money and flag appear twice:
    // Amount/Owing and Printed/Posted. They add up to 414, and Name gets whatever the printable
    // width leaves beyond that.
    const qreal name = widthBeside({customer, number, money, date, money, flag, period, flag, age});
    // The second argument of each column is its data field, and addInvoice must append values in
    // exactly this column order.
    addColumn(QStringLiteral("Customer"), QStringLiteral("CustomerNo"), customer);
    addColumn(QStringLiteral("Name"), QStringLiteral("CustomerName"), name);
    addColumn(QStringLiteral("Invoice no."), QStringLiteral("InvoiceNo"), number);
    addColumn(QStringLiteral("Amount"), QStringLiteral("InvoiceAmount"), money,
              reports::ColumnKind::Money);
    addColumn(QStringLiteral("Date"), QStringLiteral("InvoiceDate"), date,
              reports::ColumnKind::Date);
    addColumn(QStringLiteral("Owing"), QStringLiteral("Owing"), money, reports::ColumnKind::Money);
    addColumn(QStringLiteral("Printed"), QStringLiteral("Printed"), flag);
    addColumn(QStringLiteral("Period"), QStringLiteral("Period"), period);
    addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), flag);
    addColumn(QStringLiteral("Age"), QStringLiteral("Age"), age, reports::ColumnKind::Number);
    reports::ReportBand& summary =
        addSummary(QStringLiteral("Report Totals:"),
                   {QStringLiteral("InvoiceAmount"), QStringLiteral("Owing")});
    // Totals of nothing are not printed.
    summary.beforePrint = [this](reports::ReportBand&) {
        return data().rowCount() > 0;
    };
}

void TrptARInvoices::addInvoice(const ARInvoiceListRow& row, const QDate& today)
{
    const ARInvoice& invoice = row.invoice;
    // A missing amount or owing becomes zero Money, so it adds nothing to the totals. Period reads
    // as "<glPeriod>/<glYear>", so period 3 gives "3/<year>". Age is the number of days from the
    // invoice date to today. An invoice dated 10 days back gives 10, one dated after today gives a
    // negative number, and an invalid date gives 0.
    data().appendRow({row.customerNo, row.customerName, invoice.invoiceNo,
                      invoice.invoiceAmount.value_or(core::Money()), invoice.invoiceDate,
                      invoice.owing.value_or(core::Money()), yesNo(invoice.printed),
                      QString::number(invoice.glPeriod) + u'/' + QString::number(invoice.glYear),
                      yesNo(invoice.posted),
                      invoice.invoiceDate.isValid() ? invoice.invoiceDate.daysTo(today) : 0});
}

std::unique_ptr<TrptARInvoices> buildARInvoicesReport(store::Database& db,
                                                      const ARInvoicesReportOptions& options)
{
    // The outstanding flag here only picks the title. The rows themselves come from the same
    // query.outstanding passed to listARInvoices.
    auto report = std::make_unique<TrptARInvoices>(options.pageSetup, options.query.outstanding);
    report->locale = options.locale;
    // Every row counts its age to the same options.today, so one run never mixes days.
    for (const ARInvoiceListRow& row : listARInvoices(db, options.query))
        report->addInvoice(row, options.today);
    return report;
}

std::optional<ARInvoiceListQuery> arInvoiceListQueryFromOptions(const QString& sort,
                                                                const QStringList& filters,
                                                                bool outstanding, QString* error)
{
    // The map is built once and looked up exactly, so keys are case-sensitive: "Amount" is
    // rejected.
    static const std::map<QString, ARInvoiceOrder> orders = {
        {QStringLiteral("date-descending"), ARInvoiceOrder::DateDescending},
        {QStringLiteral("date-ascending"), ARInvoiceOrder::DateAscending},
        {QStringLiteral("customer-no"), ARInvoiceOrder::CustomerNo},
        {QStringLiteral("name"), ARInvoiceOrder::CustomerName},
        {QStringLiteral("invoice-no"), ARInvoiceOrder::InvoiceNo},
        {QStringLiteral("amount"), ARInvoiceOrder::Amount},
        {QStringLiteral("owing"), ARInvoiceOrder::Owing},
    };
    ARInvoiceListQuery query;
    query.outstanding = outstanding;
    // An empty sort keeps the order the query starts with.
    if (!sort.isEmpty()) {
        const auto found = orders.find(sort);
        if (found == orders.end()) {
            setError(error, u"Unknown sort '" + sort +
                                u"' (date-descending, date-ascending, customer-no, name, "
                                u"invoice-no, amount, owing)");
            return std::nullopt;
        }
        query.order = found->second;
    }
    // Filters are applied in turn, so a repeated field keeps its last value: "Customer=5" followed
    // by "Customer=7" gives customerID 7.
    for (const QString& filter : filters) {
        // error is handed on, so a filter that cannot be read reports readListFilter's own reason.
        const std::optional<reports::ListFilter> part = reports::readListFilter(filter, error);
        if (!part)
            return std::nullopt;
        const QString& field = part->field;
        // The value is lowercased before matching, so "Posted=YES" works. The id is parsed from
        // the same text: "42" gives 42, while "0" or "-3" parse but fail the id > 0 tests below.
        const QString value = part->value.toLower();
        bool isNumber = false;
        const qint64 id = value.toLongLong(&isNumber);
        // Field names match in any case; "posted=no" is accepted.
        if (field.compare(u"Posted", Qt::CaseInsensitive) == 0) {
            if (value == u"yes" || value == u"true")
                query.posted = ARPostedFilter::Yes;
            else if (value == u"no" || value == u"false")
                query.posted = ARPostedFilter::No;
            else if (value == u"all")
                query.posted = ARPostedFilter::All;
            else {
                // The message quotes the lowercased value, not what the user typed.
                setError(error, u"Posted must be yes, no or all, not '" + value + u'\'');
                return std::nullopt;
            }
        } else if (field.compare(u"Currency", Qt::CaseInsensitive) == 0 && isNumber && id > 0) {
            query.currencyID = static_cast<int>(id);
        } else if (field.compare(u"Customer", Qt::CaseInsensitive) == 0 && isNumber && id > 0) {
            query.customerID = id;
        } else {
            // This also catches Currency or Customer values that are not positive whole numbers,
            // and it quotes the filter as given.
            setError(error, u"Filter '" + filter +
                                u"' is not Currency=<CurrencyID>, Customer=<CustomerID> or "
                                u"Posted=yes|no|all");
            return std::nullopt;
        }
    }
    return query;
}

} // namespace ar
