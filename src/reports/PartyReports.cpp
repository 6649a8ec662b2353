/*
 * Builds the rows and columns that the AP and AR list reports share. The history report has six
 * columns: party number, name, invoice no., date and amount in either order, and cheque no.
 * addHistory's rows are written by position against that order. m_columns decides the order of
 * date and amount and where the totals' counts go. m_tally collects each document so addTotals can
 * print the counts and sums.
 */
#include "PartyReports.h"

#include "DataSet.h"

namespace reports {

ReportValue optionalDate(const QDate& date)
{
    return date.isValid() ? ReportValue(date) : ReportValue();
}

ReportValue optionalMoney(const std::optional<core::Money>& amount)
{
    return amount ? ReportValue(*amount) : ReportValue();
}

void addOpenInvoiceColumns(ListReport& report, qreal numberWidth, qreal dateWidth, qreal moneyWidth)
{
    report.addColumn(QStringLiteral("Invoice no."), QStringLiteral("InvoiceNo"), numberWidth);
    report.addColumn(QStringLiteral("Date"), QStringLiteral("InvoiceDate"), dateWidth,
                     ColumnKind::Date);
    report.addColumn(QStringLiteral("Amount"), QStringLiteral("InvoiceAmount"), moneyWidth,
                     ColumnKind::Money);
    report.addColumn(QStringLiteral("Owing"), QStringLiteral("Owing"), moneyWidth,
                     ColumnKind::Money);
    report.addColumn(QStringLiteral("Due"), QStringLiteral("DueDate"), dateWidth, ColumnKind::Date);
}

void addSelectionLines(ListReport& report, const std::optional<QString>& currencyName,
                       const QString& partyKind, const std::optional<QString>& partyName)
{
    if (currencyName)
        report.addTitleLine(u"     Currency: " + *currencyName);
    if (partyName)
        report.addTitleLine(u"     " + partyKind + u": " + *partyName);
}

PartyHistoryReport::PartyHistoryReport(const QString& title, const Columns& columns,
                                       const PageSetup& pageSetup)
    : ListReport(title, pageSetup)
    , m_columns(columns)
{
    constexpr qreal number = 60, date = 50, money = 70;
    const qreal name = widthBeside({number, number, date, money, number});
    addColumn(columns.numberCaption, columns.kind + u"No", number);
    addColumn(QStringLiteral("Name"), columns.kind + u"Name", name);
    addColumn(QStringLiteral("Invoice no."), QStringLiteral("InvoiceNo"), number);
    // Both orders add the same date and amount columns, so only columns 3 and 4 trade places.
    const auto addDate = [&] {
        addColumn(QStringLiteral("Date"), QStringLiteral("Date"), date, ColumnKind::Date);
    };
    const auto addAmount = [&] {
        addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), money, ColumnKind::Money);
    };
    if (m_columns.amountBeforeDate) {
        addAmount();
        addDate();
    } else {
        addDate();
        addAmount();
    }
    addColumn(QStringLiteral("Cheque no."), QStringLiteral("ChequeNo"), number);
}

void PartyHistoryReport::addParty(const QString& number, const QString& name)
{
    data().appendRow({number, name});
}

void PartyHistoryReport::addDocument(bool isPayment, const QString& number, const QDate& date,
                                     core::Money amount)
{
    // Swapping the cells follows the column order the constructor chose: with amountBeforeDate the
    // amount lands in column 3 and the date in column 4.
    ReportValue first = optionalDate(date);
    ReportValue second = amount;
    if (m_columns.amountBeforeDate)
        std::swap(first, second);
    // The two leading empty cells leave the party's number and name blank under the party line.
    // The document's number goes to column 2 for an invoice or column 5 for a cheque.
    data().appendRow({QString(), QString(), isPayment ? QString() : number, first, second,
                      isPayment ? number : QString()});
    m_tally.add(isPayment, amount);
}

void PartyHistoryReport::addTotals()
{
    // The count goes in the name column (1) or the invoice no. column (2). The sum goes under
    // whichever of columns 3 and 4 holds the amount.
    const size_t countColumn = m_columns.countsUnderName ? 1 : 2;
    const size_t amountColumn = m_columns.amountBeforeDate ? 3 : 4;
    const auto totalLine = [&](int count, const char* what, core::Money total) {
        DataSet::Row row(6);
        row[countColumn] = QString::number(count) + u' ' + QLatin1String(what);
        // A count of 0 prints as, for example, "0 cheques" with an empty amount cell rather than a
        // zero sum.
        if (count > 0)
            row[amountColumn] = total;
        data().appendRow(std::move(row));
    };
    data().appendRow({QString(), QStringLiteral("Report Totals:")});
    totalLine(m_tally.invoices, "invoices", m_tally.invoiceTotal);
    totalLine(m_tally.payments, "cheques", m_tally.paymentTotal);
}

} // namespace reports
