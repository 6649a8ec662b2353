/*
 * Builds the printable form of AR invoices and runs a print job that marks them printed.
 * invoicesToPrint first selects the invoices joined to their customer, taking names, addresses and
 * currency. It then reads each invoice in full with readARInvoice to fill in amounts, taxes, terms
 * and lines. Names and descriptions are looked up through prepared queries that are bound and
 * reset on every use. printARInvoices takes the ARInvoice write lock, selects the invoices again
 * and calls the caller's print step, then asks printedOk. Only after that does it mark the
 * unprinted invoices through markPrinted, all in one transaction.
 */
#include "ARInvoicePrinting.h"

#include "ARInvoices.h"
#include "ARMessages.h"
#include "Database.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

namespace ar {

// With city "Springfield", stateProv "IL" and zip "62701", the city line is "Springfield, IL
// 62701". When line2 is empty the result is {line1, city line, country, ""}, so the blank line
// always falls last.
std::array<QString, 4> invoiceAddressLines(const QString& line1, const QString& line2,
                                           const QString& city, const QString& stateProv,
                                           const QString& zipCode, const QString& country)
{
    QString cityLine = city;
    if (!stateProv.isEmpty())
        cityLine += u", " + stateProv;
    if (!zipCode.isEmpty())
        cityLine += u"     " + zipCode;
    if (!line2.isEmpty())
        return {line1, line2, cityLine, country};
    return {line1, cityLine, country, QString()};
}

// C.O.D. wins over every other term. With discPC 2, discDays 10 and netDays 30 the result is
// "Terms: 2% 10   Net 30". A discount that is absent or 0 is left out. A netDays that is absent or
// 0 gives "Payable on Receipt", so the dereference on the last line only ever reads a set value.
QString invoiceTerms(bool cod, std::optional<double> discPC, std::optional<int> discDays,
                     std::optional<int> netDays)
{
    QString terms = QStringLiteral("Terms: ");
    if (cod)
        return terms + u"C.O.D.";
    if (discPC.value_or(0) > 0)
        terms += QString::number(*discPC) + u"% " + QString::number(discDays.value_or(0)) + u"   ";
    if (netDays.value_or(0) == 0)
        return terms + u"Payable on Receipt";
    return terms + u"Net " + QString::number(*netDays);
}

// An amount of exactly zero counts as an invoice, not a credit note.
QString invoiceTitle(core::Money invoiceAmount)
{
    return invoiceAmount < core::Money() ? messages::CreditNoteTitle : messages::InvoiceTitle;
}

QString taxDescriptionRate(const QString& description, double rate)
{
    if (rate > 0)
        return description + u" @ " + QString::number(rate) + u'%';
    return description;
}

// Only the first character of each tax code is compared, and an empty code never matches. With
// codes "ABC", tax1Code "A" and tax2Code "C", the result is "AC".
QString applicableTaxCodes(const QString& codes, const QString& tax1Code, const QString& tax2Code)
{
    QString applicable;
    for (const QChar letter : codes) {
        if ((!tax1Code.isEmpty() && letter == tax1Code.front()) ||
            (!tax2Code.isEmpty() && letter == tax2Code.front()))
            applicable += letter;
    }
    return applicable;
}

namespace {

const QString InvoiceTable = QStringLiteral("ARInv");

// The one-invoice form ignores Printed, so an invoice that is already printed can be reprinted.
// Its single placeholder must be bound by the caller.
QString selection(std::optional<qint64> onlyInvoiceID)
{
    return onlyInvoiceID ? QStringLiteral("I.ARInvoiceID = ?")
                         : QStringLiteral("coalesce(I.Printed, 0) = 0");
}

// Resets the shared query after each lookup so the next bind starts fresh. A missing tax row or no
// tax ID gives an empty description.
QString taxDescription(store::Query& read, std::optional<int> taxID)
{
    if (!taxID)
        return {};
    read.bindInteger(1, *taxID);
    const QString description = read.next() ? read.text(0) : QString();
    read.reset();
    return description;
}

} // namespace

std::vector<InvoiceToPrint> invoicesToPrint(store::Database& db,
                                            std::optional<qint64> onlyInvoiceID)
{
    // The inner join leaves out an invoice whose customer row is missing. countInvoicesToPrint
    // uses the same join and selection, so the two agree. The InvoiceNo order is tie-broken by ID.
    store::Query read = db.query(
        u"SELECT I.ARInvoiceID, C.CustomerNo, C.CustomerName, C.AddressLine1, C.AddressLine2, "
        "C.City, C.StateProv, C.ZipCode, C.Country, C.CustomerMessage, C.ShipToName, "
        "C.ShipToAddressLine1, C.ShipToAddressLine2, C.ShipToCity, C.ShipToStateProv, "
        "C.ShipToZipCode, C.ShipToCountry, Cu.CurrencyName FROM ARInv I "
        "INNER JOIN Customer C ON I.CustomerID = C.CustomerID "
        "LEFT JOIN Currency Cu ON Cu.CurrencyID = C.CurrencyID WHERE " +
        selection(onlyInvoiceID) + u" ORDER BY I.InvoiceNo, I.ARInvoiceID");
    if (onlyInvoiceID)
        read.bindInteger(1, *onlyInvoiceID);
    std::vector<InvoiceToPrint> invoices;
    while (read.next()) {
        InvoiceToPrint invoice;
        invoice.arInvoiceID = read.integer(0);
        invoice.customerNo = read.text(1);
        invoice.customerName = read.text(2);
        invoice.soldTo = invoiceAddressLines(read.text(3), read.text(4), read.text(5), read.text(6),
                                             read.text(7), read.text(8));
        invoice.customerMessage = read.text(9);
        invoice.shipToName = read.text(10);
        // When the customer has neither a ship-to name nor a first ship-to line, shipTo stays four
        // empty strings.
        if (invoice.shipToName.isEmpty() && read.text(11).isEmpty())
            invoice.shipToName = QStringLiteral("Same");
        else
            invoice.shipTo = invoiceAddressLines(read.text(11), read.text(12), read.text(13),
                                                 read.text(14), read.text(15), read.text(16));
        invoice.currencyName = read.text(17);
        invoices.push_back(std::move(invoice));
    }

    store::Query tax = db.query(QStringLiteral("SELECT TaxDescription FROM Tax WHERE TaxID = ?"));
    store::Query item =
        db.query(QStringLiteral("SELECT ItemNo, ItemDescription FROM Item WHERE ItemID = ?"));
    store::Query task = db.query(QStringLiteral("SELECT TaskName FROM Task WHERE TaskID = ?"));
    store::Query job = db.query(QStringLiteral("SELECT JobName FROM Job WHERE JobID = ?"));
    // The column argument lets the one item query give the item number (column 0) or its
    // description (column 1).
    const auto textOf = [](store::Query& query, std::optional<qint64> id, int column = 0) {
        if (!id)
            return QString();
        query.bindInteger(1, *id);
        const QString text = query.next() ? query.text(column) : QString();
        query.reset();
        return text;
    };
    // An invoice deleted between the two reads stays in the list with only its customer fields
    // filled.
    for (InvoiceToPrint& printed : invoices) {
        const std::optional<ARInvoice> invoice = readARInvoice(db, printed.arInvoiceID);
        if (!invoice)
            continue;
        printed.printed = invoice->printed;
        printed.invoiceNo = invoice->invoiceNo;
        printed.invoiceDate = invoice->invoiceDate;
        printed.originalInvNo = invoice->originalInvNo;
        printed.purchaseOrderNo = invoice->purchaseOrderNo;
        printed.description = invoice->description;
        printed.timeInvoice = invoice->timeInvoice;
        const reference::InvoiceTaxes taxes = invoice->taxes();
        printed.tax1Amount = taxes.tax1Amount();
        printed.tax2Amount = taxes.tax2Amount();
        printed.tax1DescriptionRate =
            taxDescriptionRate(taxDescription(tax, invoice->tax1.taxID), invoice->tax1.rate);
        printed.tax2DescriptionRate =
            taxDescriptionRate(taxDescription(tax, invoice->tax2.taxID), invoice->tax2.rate);
        printed.invoiceAmount = invoice->invoiceAmount.value_or(core::Money());
        // For example, an amount of 113.00 with tax1 5.00 and tax2 8.00 gives a subtotal of
        // 100.00.
        printed.subtotal = printed.invoiceAmount - printed.tax1Amount - printed.tax2Amount;
        printed.title = invoiceTitle(printed.invoiceAmount);
        if (printed.invoiceAmount >= core::Money())
            printed.terms =
                invoiceTerms(invoice->cod, invoice->discPC, invoice->discDays, invoice->netDays);
        for (const ARInvoiceLine& line : invoice->lines) {
            PrintedInvoiceLine out;
            out.quantity = line.quantity;
            out.unitPrice = line.unitPrice;
            out.extAmount = extAmount(line).value_or(core::Money());
            out.taxCodes =
                applicableTaxCodes(line.taxCodes, invoice->tax1.code, invoice->tax2.code);
            // A line with a job prints the job name, and the task name as its description, with no
            // item number.
            if (line.jobID) {
                out.jobID = line.jobID;
                out.jobName = textOf(job, line.jobID);
                out.description = textOf(task, line.taskID);
            } else {
                out.itemNo = textOf(item, line.itemID, 0);
                out.description =
                    line.itemOvDesc.isEmpty() ? textOf(item, line.itemID, 1) : line.itemOvDesc;
            }
            printed.lines.push_back(std::move(out));
        }
    }
    return invoices;
}

int countInvoicesToPrint(store::Database& db, std::optional<qint64> onlyInvoiceID)
{
    store::Query read = db.query(u"SELECT count(*) FROM ARInv I INNER JOIN Customer C ON "
                                 "I.CustomerID = C.CustomerID WHERE " +
                                 selection(onlyInvoiceID));
    if (onlyInvoiceID)
        read.bindInteger(1, *onlyInvoiceID);
    return read.next() ? read.toInt(0) : 0;
}

namespace {

// The invoices that were unprinted when selected, unless posted or printed meanwhile.
int markPrinted(store::Database& db, const std::vector<InvoiceToPrint>& invoices,
                const std::function<void()>& marked)
{
    // Every mark happens in one transaction committed at the end. The WHERE clause checks Printed
    // and Posted again, so an invoice marked or posted elsewhere is left unchanged. The count sums
    // what exec returns for each update.
    store::Transaction transaction(db);
    store::Query mark =
        db.query(QStringLiteral("UPDATE ARInv SET Printed = 1 WHERE ARInvoiceID = ? AND "
                                "coalesce(Printed, 0) = 0 AND coalesce(Posted, 0) = 0"));
    int count = 0;
    for (const InvoiceToPrint& invoice : invoices) {
        // Invoices already printed when selected are skipped without telling `marked`.
        if (invoice.printed)
            continue;
        mark.bindInteger(1, invoice.arInvoiceID);
        count += mark.exec();
        mark.reset();
        // Progress is reported after each update, whether or not the row changed.
        if (marked)
            marked();
    }
    transaction.commit();
    return count;
}

} // namespace

ARInvoicePrintResult printARInvoices(store::Database& db, store::BusyHandler& busy,
                                     bool invoiceWindowOpen, std::optional<qint64> onlyInvoiceID,
                                     const ARInvoicePrintSteps& steps)
{
    ARInvoicePrintResult result;
    // The refusal comes before any lock is taken.
    if (invoiceWindowOpen) {
        result.outcome = ARInvoicePrintResult::Outcome::Refused;
        result.message = messages::InvoiceWindowOpen;
        return result;
    }
    // The lock is taken before selecting, so the invoices printed are the ones marked afterwards.
    store::TableLocks locks(db);
    if (!locks.writeLock(InvoiceTable, messages::InvoicesBusy, busy)) {
        result.outcome = ARInvoicePrintResult::Outcome::Cancelled;
        return result;
    }
    // Selected again under the lock: what was printed elsewhere meanwhile is no longer here.
    const std::vector<InvoiceToPrint> invoices = invoicesToPrint(db, onlyInvoiceID);
    // The outcome stays NothingToPrint.
    if (invoices.empty())
        return result;
    bool printed = false;
    // A missing print step, or one that throws, counts as not printed, and nothing is marked.
    try {
        printed = steps.print && steps.print(invoices);
    } catch (...) {
        printed = false;
    }
    if (!printed) {
        result.outcome = ARInvoicePrintResult::Outcome::NotPrinted;
        return result;
    }
    result.pages = static_cast<int>(invoices.size());
    // It is a reprint only when every selected invoice was already printed, as when onlyInvoiceID
    // names a printed invoice. A reprint asks nothing and marks nothing.
    const bool reprint = std::all_of(invoices.begin(), invoices.end(),
                                     [](const InvoiceToPrint& invoice) { return invoice.printed; });
    if (!reprint && steps.printedOk && !steps.printedOk()) {
        result.outcome = ARInvoicePrintResult::Outcome::NotPrinted;
        return result;
    }
    if (!reprint)
        result.marked = markPrinted(db, invoices, steps.marked);
    result.outcome = ARInvoicePrintResult::Outcome::Printed;
    return result;
}

} // namespace ar
