/*
 * Builds the receivables reports: the aged trial balance, AR history and statements. The aged
 * trial balance is taken from documents when the selection needs a past day, a period end or
 * due-date aging, and from today's invoices otherwise; both routes end in buildAgedPartiesReport
 * plus title lines for the selection. Statements use TrptARStatements, a list report in which each
 * customer is one group starting on its own page. Its letterhead sits in the column header with
 * page numbers counted per customer. Each row carries the statement number and the customer's
 * fields after the six column values.
 */
#include "TrptReceivables.h"

#include "CompanyRecord.h"
#include "Currencies.h"
#include "Customers.h"
#include "DataSet.h"
#include "Database.h"
#include "DisplayFormats.h"
#include "PartyReports.h"
#include "ReceivablesAsOf.h"
#include "ReportBand.h"
#include "TrptAgedParties.h"

#include <array>

namespace ar {

namespace {

using reports::optionalDate;
using reports::ReportValue;

void addSelectionLines(reports::ListReport& report, store::Database& db,
                       const ReceivablesSelection& selection)
{
    // An ID that matches no record passes nullopt, the same as giving no ID at all.
    const auto currency =
        selection.currencyID ? reference::readCurrency(db, *selection.currencyID) : std::nullopt;
    const auto customer =
        selection.customerID ? customerById(db, *selection.customerID) : std::nullopt;
    reports::addSelectionLines(report,
                               currency ? std::optional(currency->currencyName) : std::nullopt,
                               QStringLiteral("Customer"),
                               customer ? std::optional(customer->customerName) : std::nullopt);
}

void addMinimumLines(reports::ListReport& report, const ReceivablesSelection& selection,
                     const QLocale& locale)
{
    // A zero minimum owing and a minimum age of zero or below add no line.
    if (!selection.minOwing.isZero())
        report.addTitleLine(u"     Min Owing: " + selection.minOwing.toDisplayText(locale));
    if (selection.minDaysOld > 0)
        report.addTitleLine(u"     Min Days Old: " + QString::number(selection.minDaysOld));
}

// A statement is a letter to the customer: each page opens with the company, "Statement" and
// the date, the customer and its address, and only then the column captions, so a statement
// that runs over a page repeats them all with "Page <n>" counted within that customer.
class TrptARStatements : public reports::ListReport {
public:
    // This caps the address lines both kept in each row and printed in the header; further
    // non-empty lines are dropped.
    static constexpr int AddressLines = 4;

    // history: the documents with a running balance ("No.", "Balance") in place of the open
    // invoices' columns.
    TrptARStatements(const reports::PageSetup& pageSetup, const company::Company& company,
                     const QString& asOfText, bool history = false)
        : reports::ListReport(QStringLiteral("AR Statements"), pageSetup)
    {
        constexpr qreal number = 60, date = 52, money = 70;
        // These five widths match both column sets, open invoices and history (number, date,
        // money, money, date). Description takes the rest of the width.
        const qreal description = widthBeside({number, date, money, money, date});
        addColumn(QStringLiteral("Description"), QStringLiteral("Description"), description);
        if (history)
            addHistoryColumns(number, date, money);
        else
            reports::addOpenInvoiceColumns(*this, number, date, money);
        // These fields are not columns. Their order must match what addRow appends after the six
        // column values: Statement, CustomerNo, CustomerName, Customer, then Address1 to Address4.
        addField(QStringLiteral("Statement"));
        addField(QStringLiteral("CustomerNo"));
        addField(QStringLiteral("CustomerName"));
        addField(QStringLiteral("Customer"));
        for (int line = 1; line <= AddressLines; ++line)
            addField(addressField(line));
        addLetterhead(company, asOfText);

        // Each customer's statement starts on a page of its own.
        reports::ReportBand& header = addGroup(QStringLiteral("Statement"), {}, QString(), {});
        // The band has zero height, so it prints nothing; it exists only to start each statement
        // on a new page.
        header.height = 0;
        header.beforePrint = [this](reports::ReportBand& band) {
            // Row 0 belongs to the first statement, which stays on the first page. Each later
            // group header forces a new page first.
            if (band.currentRow() > 0)
                newPage();
            return true;
        };
        // Only a run without statements shows the report's title, on its one page.
        band(reports::BandKind::Title)->beforePrint = [](reports::ReportBand& band) {
            // A negative current row means there are no rows, so the title prints only for an
            // empty run.
            return band.currentRow() < 0;
        };
        // The page count of the run means nothing to a customer: "Page <n>" is the header's.
        for (const auto& element : band(reports::BandKind::PageFooter)->elements()) {
            // Only the page-number system fields in the page footer are hidden; the footer's other
            // elements still print.
            if (element->kind() == reports::ElementKind::SystemData &&
                element->system == reports::SystemField::PageNumber)
                element->visible = false;
        }
        beforePrint = [this](reports::Report&) {
            // Without this reset, printing a run of one statement twice would start the second
            // print at "Page 2", because the statement number would not change.
            m_headerStatement = -1;
            m_statementPage = 0;
        };
        // A file has no page header: each row names its customer.
        std::vector<reports::CsvColumn> csv = {
            {QStringLiteral("Customer no."), QStringLiteral("CustomerNo")},
            {QStringLiteral("Customer"), QStringLiteral("CustomerName")}};
        for (const reports::CsvColumn& column : csvColumns())
            csv.push_back(column);
        setCsvColumns(std::move(csv));
    }

    static QString addressField(int line) { return u"Address" + QString::number(line); }

    void addRow(int statement, const CustomerStatement& customer, reports::DataSet::Row row)
    {
        // Padding or cutting to six values puts the extra fields at fixed positions. A message row
        // with one value becomes the message followed by five empty values.
        row.resize(6);
        // The number is stored as qint64 because the column header checks for exactly that type;
        // any other type is read as -1.
        row.push_back(qint64{statement});
        row.push_back(customer.customerNo);
        row.push_back(customer.customerName);
        row.push_back(customer.customerNo + u"  " + customer.customerName);
        int line = 0;
        // Empty lines are skipped so the address prints without gaps. A customer with fewer than
        // four filled lines gives a shorter row with no values for the last Address fields.
        for (const QString& text : customer.address) {
            if (!text.isEmpty() && line < AddressLines) {
                row.push_back(text);
                ++line;
            }
        }
        data().appendRow(std::move(row));
    }

private:
    void addHistoryColumns(qreal number, qreal date, qreal money)
    {
        addColumn(QStringLiteral("No."), QStringLiteral("DocumentNo"), number);
        addColumn(QStringLiteral("Date"), QStringLiteral("Date"), date, reports::ColumnKind::Date);
        addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Balance"), QStringLiteral("Balance"), money,
                  reports::ColumnKind::Money);
        addColumn(QStringLiteral("Due"), QStringLiteral("DueDate"), date,
                  reports::ColumnKind::Date);
    }

    // The letterhead and the customer above the column captions, in the column header band that
    // every page prints with the statement it shows.
    void addLetterhead(const company::Company& company, const QString& asOfText)
    {
        reports::ReportBand& header = *band(reports::BandKind::ColumnHeader);
        const qreal width = pageSetup().printableRect().width();
        const qreal line = lineHeight();
        constexpr qreal NameHeight = 16, CustomerTop = 64, CaptionsGap = 10, Indent = 62;
        // The letterhead block is the customer's top, one line for the customer plus four for the
        // address, and a gap. With a 12-point line that is 64 + 5 × 12 + 10 = 134. The existing
        // captions move down by this amount.
        const qreal height = CustomerTop + (AddressLines + 1) * line + CaptionsGap;
        for (const auto& element : header.elements())
            element->rect.translate(0, height);
        header.height += height;

        // The company's name and address fill the left half; "Statement", the date text and the
        // page number fill the right half.
        const qreal right = width / 2;
        auto& name = header.addLabel(QRectF(0, 0, right, NameHeight), company.companyName);
        name.font.pointSize = 12;
        name.font.bold = true;
        qreal top = NameHeight;
        // Empty company address lines are skipped, so the lines that are present stack without
        // gaps.
        for (const QString& text :
             {company.addressLine1, company.addressLine2, company.addressLine3}) {
            if (text.isEmpty())
                continue;
            header.addLabel(QRectF(0, top, right, line), text);
            top += line;
        }
        auto& title = header.addLabel(QRectF(right, 0, width - right, NameHeight),
                                      QStringLiteral("Statement"), Qt::AlignRight);
        title.font.pointSize = 12;
        title.font.bold = true;
        header.addLabel(QRectF(right, NameHeight, width - right, line), asOfText, Qt::AlignRight);
        // The caption is left empty here and filled in for each page by the header's beforePrint.
        reports::ReportElement& page = header.addLabel(
            QRectF(right, NameHeight + line, width - right, line), QString(), Qt::AlignRight);

        header.addLabel(QRectF(0, CustomerTop, Indent, line), QStringLiteral("Customer:"))
            .font.bold = true;
        header
            .addDataText(QRectF(Indent, CustomerTop, width - Indent, line),
                         QStringLiteral("Customer"))
            .font.bold = true;
        for (int at = 1; at <= AddressLines; ++at)
            header.addDataText(QRectF(Indent, CustomerTop + at * line, width - Indent, line),
                               addressField(at));

        // The page counter is reset whenever the Statement value differs from the last header's.
        // The first page of each customer counts 1 and shows no caption, its second shows "Page
        // 2", and so on.
        header.beforePrint = [this, &page](reports::ReportBand& band) {
            const ReportValue& value = band.value(QStringLiteral("Statement"));
            const qint64 statement =
                std::holds_alternative<qint64>(value) ? std::get<qint64>(value) : -1;
            if (statement != m_headerStatement) {
                m_headerStatement = statement;
                m_statementPage = 0;
            }
            ++m_statementPage;
            page.caption =
                m_statementPage > 1 ? u"Page " + QString::number(m_statementPage) : QString();
            return true;
        };
    }

    qint64 m_headerStatement = -1;
    int m_statementPage = 0;
};

// The same layout serves both aging routes; only byDueDate changes.
reference::AgedPartiesLayout agedLayout(bool byDueDate)
{
    return {QStringLiteral("Aged Trial Balance"), QStringLiteral("Customer"),
            QStringLiteral("Customer Totals"), QStringLiteral("Unapplied credit"), byDueDate};
}

// How the home totals were converted, when any amount is in another currency.
std::optional<QString> domesticRateLine(const std::vector<reference::AgedDocument>& rows)
{
    // A line is added only when some row has a positive rate other than 1, such as 1.35. Rows with
    // no rate or a rate of exactly 1 add nothing.
    for (const reference::AgedDocument& row : rows) {
        if (row.exchangeRate && *row.exchangeRate > 0 && *row.exchangeRate != 1)
            return QStringLiteral("Domestic totals at each invoice's own exchange rate where it "
                                  "has one, else at today's rate");
    }
    return std::nullopt;
}

// The aged trial balance from the documents: as of a past day, a period end, or posted only.
std::unique_ptr<reports::ListReport> agedFromDocuments(store::Database& db,
                                                       const ReceivablesReportOptions& options)
{
    const ReceivablesSelection& selection = options.selection;
    // The count is computed once and used for both the rows and the count lines, so the figures
    // and the title describe the same day.
    const reference::AsOfCount count = asOfCount(selection);
    const std::vector<reference::AgedDocument> rows = agedReceivables(db, selection, count);
    auto report = reference::buildAgedPartiesReport(agedLayout(selection.byDueDate), rows,
                                                    options.pageSetup, options.locale, {});
    addSelectionLines(*report, db, selection);
    addMinimumLines(*report, selection, options.locale);
    for (const QString& line :
         reference::agedCountLines(count, selection.byDueDate, options.locale))
        report->addTitleLine(line);
    if (const auto rates = domesticRateLine(rows))
        report->addTitleLine(*rates);
    if (options.chart)
        reference::addAgedTotalsChart(*report, rows, selection.byDueDate);
    return report;
}

} // namespace

std::unique_ptr<reports::ListReport>
buildAgedTrialBalanceReport(store::Database& db, const ReceivablesReportOptions& options)
{
    const ReceivablesSelection& selection = options.selection;
    // Due-date aging always goes the document route, so the rest of this function ages by invoice
    // date only.
    if (readsDocuments(selection) || selection.byDueDate)
        return agedFromDocuments(db, options);
    // As of today: what the invoices owe now.
    std::vector<reference::AgedDocument> rows;
    for (const AgedInvoice& invoice : agedInvoices(db, selection)) {
        reference::AgedDocument row;
        row.partyID = invoice.customerID;
        row.partyNo = invoice.customerNo;
        row.partyName = invoice.customerName;
        row.documentNo = invoice.invoiceNo;
        row.date = invoice.invoiceDate;
        row.amount = invoice.invoiceAmount;
        row.owing = invoice.owing;
        row.posted = invoice.posted;
        row.days = invoice.age;
        // false means the age is counted from the invoice date, which matches agedLayout(false)
        // below.
        row.column = reference::agingColumn(invoice.age, false);
        row.exchangeRate = invoice.exchangeRate;
        row.domestic = invoice.domestic;
        rows.push_back(std::move(row));
    }
    auto report = reference::buildAgedPartiesReport(agedLayout(false), rows, options.pageSetup,
                                                    options.locale, {});
    addSelectionLines(*report, db, selection);
    addMinimumLines(*report, selection, options.locale);
    // This route shows a single "Aged as of" line in place of the count lines the document route
    // adds.
    report->addTitleLine(u"Aged as of: " + core::formatDate(selection.asOf, options.locale));
    if (options.chart)
        reference::addAgedTotalsChart(*report, rows, false);
    return report;
}

std::unique_ptr<reports::ListReport> buildARHistoryReport(store::Database& db,
                                                          const ReceivablesReportOptions& options)
{
    auto report = std::make_unique<reports::PartyHistoryReport>(
        QStringLiteral("AR History"),
        reports::PartyHistoryReport::Columns{QStringLiteral("Customer"), QStringLiteral("Customer"),
                                             true, true},
        options.pageSetup);
    report->locale = options.locale;
    addSelectionLines(*report, db, options.selection);
    // The same period goes both to the report and to arHistory, so the heading and the rows agree.
    report->addHistory(options.period, arHistory(db, options.selection, options.period));
    return report;
}

namespace {

QString historyText(HistoryLine::Kind kind, core::Money amount)
{
    switch (kind) {
    case HistoryLine::Invoice:
        // Only a negative amount is called a credit note; a zero amount still reads "Invoice".
        return amount < core::Money() ? QStringLiteral("Credit note") : QStringLiteral("Invoice");
    case HistoryLine::Payment:
        return QStringLiteral("Payment");
    case HistoryLine::Discount:
        return QStringLiteral("Discount");
    case HistoryLine::WriteOff:
        return QStringLiteral("Write-off");
    }
    // This is reached only for a kind not listed above, and it gives an empty description.
    return QString();
}

// Each customer's opening balance, its documents with the balance after each, the closing balance
// and what of it is how old.
std::unique_ptr<reports::ListReport> statementsWithHistory(store::Database& db,
                                                           const ReceivablesReportOptions& options,
                                                           const company::Company& company)
{
    const ReceivablesSelection& selection = options.selection;
    const reference::AsOfCount count = asOfCount(selection);
    // This is called only when historyFrom holds a date, as buildARStatementsReport checks first.
    const QDate from = *options.historyFrom;
    // The letterhead's date line becomes the span, written as "<from> to <as-of day>" with the
    // day, the full month name and the year.
    const QString range = options.locale.toString(from, u"dd MMMM yyyy"_qs) + u" to " +
                          options.locale.toString(count.date, u"dd MMMM yyyy"_qs);
    auto report = std::make_unique<TrptARStatements>(options.pageSetup, company, range, true);
    report->locale = options.locale;
    // This array fixes the order of the aging lines under each closing balance.
    static const std::pair<reference::AgingColumn, const char*> Aging[] = {
        {reference::AgingColumn::NotYetDue, "Not yet due"},
        {reference::AgingColumn::Current, "Current"},
        {reference::AgingColumn::Over30, "Over 30"},
        {reference::AgingColumn::Over60, "Over 60"},
        {reference::AgingColumn::Over90, "Over 90"}};
    // Statement numbers start at 1, one per customer. They drive the page breaks and the "Page
    // <n>" count.
    int number = 0;
    for (const CustomerHistoryStatement& statement :
         customerHistories(db, selection, count, from)) {
        ++number;
        const CustomerStatement& head = statement.head;
        // Each row gives the six values in column order: description, number, date, amount,
        // balance and due date. The opening row fills only the description, the date and the
        // balance.
        report->addRow(number, head,
                       {QStringLiteral("Opening balance"), QString(), optionalDate(from),
                        ReportValue(), statement.opening, ReportValue()});
        for (const HistoryLine& line : statement.lines)
            report->addRow(number, head,
                           {historyText(line.kind, line.amount), line.number,
                            optionalDate(line.date), line.amount, line.balance, ReportValue()});
        report->addRow(number, head,
                       {u"Closing balance: " + head.currencyName, QString(),
                        optionalDate(count.date), ReportValue(), statement.closing, ReportValue()});
        for (const auto& [column, caption] : Aging) {
            // The aging array is indexed by the column's enum value.
            const core::Money amount = statement.aging[static_cast<int>(column)];
            // "Not yet due" is shown only when aging by due date.
            if (column == reference::AgingColumn::NotYetDue && !selection.byDueDate)
                continue;
            report->addRow(number, head,
                           {u"     " + QString::fromLatin1(caption), QString(), ReportValue(),
                            ReportValue(), amount, ReportValue()});
        }
        // A message row carries only its description; addRow pads the rest.
        if (!head.customerMessage.isEmpty())
            report->addRow(number, head, {head.customerMessage});
    }
    return report;
}

} // namespace

std::unique_ptr<reports::ListReport>
buildARStatementsReport(store::Database& db, const ReceivablesReportOptions& options)
{
    if (options.historyFrom)
        return statementsWithHistory(db, options,
                                     company::readCompany(db).value_or(company::Company{}));
    const company::Company company = company::readCompany(db).value_or(company::Company{});
    // This day, in long form, is the date line under "Statement" on every page.
    const QString date = options.locale.toString(options.selection.asOf, u"dd MMMM yyyy"_qs);
    auto report = std::make_unique<TrptARStatements>(options.pageSetup, company, date);
    report->locale = options.locale;
    int number = 0;
    // Any day but today: what each invoice owed on that day.
    const std::vector<CustomerStatement> list = readsDocuments(options.selection)
                                                    ? statementsAsOf(db, options.selection)
                                                    : statements(db, options.selection);
    // Customers are numbered in list order, and each one's invoice lines come before its total
    // row.
    for (const CustomerStatement& statement : list) {
        ++number;
        for (const StatementLine& line : statement.lines)
            report->addRow(number, statement,
                           {line.description, line.invoiceNo, optionalDate(line.invoiceDate),
                            reports::optionalMoney(line.invoiceAmount), line.owing,
                            optionalDate(line.dueDate)});
        // The total sits in the owing column, labelled with the customer's currency.
        report->addRow(number, statement,
                       {u"Total: " + statement.currencyName, QString(), ReportValue(),
                        ReportValue(), statement.total, ReportValue()});
        // When the customer has a message, it is printed after the total as a row with only a
        // description.
        if (!statement.customerMessage.isEmpty())
            report->addRow(number, statement, {statement.customerMessage});
    }
    return report;
}

} // namespace ar
