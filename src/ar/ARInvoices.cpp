/*
 * Stores AR invoices: a header row in ARInv with its lines in ARInvDet, read, saved, deleted and
 * listed here, along with the taking of new invoice IDs and numbers. saveARInvoice validates the
 * edit, trims the number, numbers new lines and recomputes the amounts. It then hands the invoice
 * to store::writeDocument through the callbacks in invoiceTables, and checkInside rechecks the
 * customer, items and number inside that write. New numbers come from the ARInvCtl control row,
 * opened exclusively and retried until it is free or the busy handler cancels. headerFromRow reads
 * columns by position, so it and listARInvoices depend on the order of HeaderColumns.
 */
#include "ARInvoices.h"

#include "ARMessages.h"
#include "Company.h"
#include "Customers.h"
#include "Database.h"
#include "DocumentFind.h"
#include "DocumentStore.h"
#include "GLPeriodRule.h"
#include "Identifiers.h"
#include "Items.h"
#include "Query.h"
#include "Rows.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Taxes.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>

#include <thread>

namespace ar {

namespace {

// The wait between attempts to open ARInvCtl exclusively.
constexpr auto RetryPause = std::chrono::milliseconds(50);
const QString LinesField = QStringLiteral("Lines");

// The order here is the one headerFromRow reads by index, from ARInvoiceID at 0 to ExchangeRate at
// 33. listARInvoices adds "I." by replacing each ", ", and reads the customer columns from 34 on.
const QString HeaderColumns = QStringLiteral(
    "ARInvoiceID, CustomerID, InvoiceNo, OriginalInvNo, Description, InvoiceDate, InvoiceAmount, "
    "PaidAmount, DiscTakenAmount, WriteOffAmount, Owing, DiscPC, DiscDays, NetDays, COD, "
    "PurchaseOrderNo, GLPeriod, GLYear, Printed, Posted, Tax1ID, Tax2ID, Tax1Code, Tax2Code, "
    "Tax1Rate, Tax2Rate, TaxableAmount1, TaxableAmount2, TaxableAmount3, TaxableAmtCode1, "
    "TaxableAmtCode2, TaxableAmtCode3, TimeInvoice, ExchangeRate");

// An empty optional becomes a null QVariant, which is stored as NULL.
template <typename T> QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// ARInvoiceID is left out: insertHeader prepends it and updateHeader uses it in its WHERE. A tax
// with no ID has its rate stored as NULL. All taxable amounts are written first and then all
// codes, named by 1-based slot, so slot 0 becomes TaxableAmount1 and TaxableAmtCode1.
store::FieldValues headerFields(const ARInvoice& i)
{
    store::FieldValues fields = {
        {QStringLiteral("CustomerID"), store::optionalId(i.customerID)},
        {QStringLiteral("InvoiceNo"), i.invoiceNo},
        {QStringLiteral("OriginalInvNo"), i.originalInvNo},
        {QStringLiteral("Description"), i.description},
        {QStringLiteral("InvoiceDate"), i.invoiceDate},
        {QStringLiteral("InvoiceAmount"), optionalValue(i.invoiceAmount)},
        {QStringLiteral("PaidAmount"), optionalValue(i.paidAmount)},
        {QStringLiteral("DiscTakenAmount"), optionalValue(i.discTakenAmount)},
        {QStringLiteral("WriteOffAmount"), optionalValue(i.writeOffAmount)},
        {QStringLiteral("Owing"), optionalValue(i.owing)},
        {QStringLiteral("DiscPC"), optionalValue(i.discPC)},
        {QStringLiteral("DiscDays"), optionalValue(i.discDays)},
        {QStringLiteral("NetDays"), optionalValue(i.netDays)},
        {QStringLiteral("COD"), i.cod},
        {QStringLiteral("PurchaseOrderNo"), i.purchaseOrderNo},
        {QStringLiteral("GLPeriod"), i.glPeriod},
        {QStringLiteral("GLYear"), i.glYear},
        {QStringLiteral("Printed"), i.printed},
        {QStringLiteral("Posted"), i.posted},
        {QStringLiteral("Tax1ID"), optionalValue(i.tax1.taxID)},
        {QStringLiteral("Tax2ID"), optionalValue(i.tax2.taxID)},
        {QStringLiteral("Tax1Code"), i.tax1.code},
        {QStringLiteral("Tax2Code"), i.tax2.code},
        {QStringLiteral("Tax1Rate"), i.tax1.taxID ? QVariant(i.tax1.rate) : QVariant()},
        {QStringLiteral("Tax2Rate"), i.tax2.taxID ? QVariant(i.tax2.rate) : QVariant()},
    };
    for (size_t slot = 0; slot < i.taxable.size(); ++slot)
        fields.push_back(
            {u"TaxableAmount" + QString::number(slot + 1), optionalValue(i.taxable[slot].amount)});
    for (size_t slot = 0; slot < i.taxable.size(); ++slot)
        fields.push_back({u"TaxableAmtCode" + QString::number(slot + 1), i.taxable[slot].code});
    fields.push_back({QStringLiteral("TimeInvoice"), i.timeInvoice});
    fields.push_back({QStringLiteral("ExchangeRate"), optionalValue(i.exchangeRate)});
    return fields;
}

std::optional<int> optionalInt(const store::Query& read, int column)
{
    return read.isNull(column) ? std::nullopt : std::optional<int>(read.toInt(column));
}

std::optional<double> optionalReal(const store::Query& read, int column)
{
    return read.isNull(column) ? std::nullopt : std::optional<double>(read.real(column));
}

// Indexes follow HeaderColumns. A NULL tax rate reads as 0. Slot s takes its amount from column
// 26+s and its code from 29+s, so slot 0 reads TaxableAmount1 at 26 and TaxableAmtCode1 at 29.
ARInvoice headerFromRow(const store::Query& read)
{
    ARInvoice i;
    i.arInvoiceID = read.integer(0);
    i.customerID = read.optionalInteger(1);
    i.invoiceNo = read.text(2);
    i.originalInvNo = read.text(3);
    i.description = read.text(4);
    i.invoiceDate = read.date(5);
    i.invoiceAmount = read.optionalMoney(6);
    i.paidAmount = read.optionalMoney(7);
    i.discTakenAmount = read.optionalMoney(8);
    i.writeOffAmount = read.optionalMoney(9);
    i.owing = read.optionalMoney(10);
    i.discPC = optionalReal(read, 11);
    i.discDays = optionalInt(read, 12);
    i.netDays = optionalInt(read, 13);
    i.cod = read.boolean(14);
    i.purchaseOrderNo = read.text(15);
    i.glPeriod = read.toInt(16);
    i.glYear = read.toInt(17);
    i.printed = read.boolean(18);
    i.posted = read.boolean(19);
    i.tax1 = reference::InvoiceTax{optionalInt(read, 20), read.text(22),
                                   read.isNull(24) ? 0 : read.real(24)};
    i.tax2 = reference::InvoiceTax{optionalInt(read, 21), read.text(23),
                                   read.isNull(25) ? 0 : read.real(25)};
    for (int slot = 0; slot < 3; ++slot)
        i.taxable[static_cast<size_t>(slot)] =
            reference::TaxableSlot{read.text(29 + slot), read.optionalMoney(26 + slot)};
    i.timeInvoice = read.boolean(32);
    i.exchangeRate = optionalReal(read, 33);
    return i;
}

// Lines come back in Seq order, which is the order saved and printed.
std::vector<ARInvoiceLine> readLines(store::Database& db, qint64 arInvoiceID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT Seq, Quantity, ItemID, UnitPrice, TaxCodes, ItemOvDesc, JobID, TaskID FROM "
        "ARInvDet WHERE ARInvoiceID = ? ORDER BY Seq"));
    read.bindInteger(1, arInvoiceID);
    std::vector<ARInvoiceLine> lines;
    while (read.next()) {
        ARInvoiceLine line;
        line.seq = read.toInt(0);
        line.quantity = optionalReal(read, 1);
        line.itemID = read.optionalInteger(2);
        line.unitPrice = read.optionalMoney(3);
        line.taxCodes = read.text(4);
        line.itemOvDesc = read.text(5);
        line.jobID = read.optionalInteger(6);
        line.taskID = read.optionalInteger(7);
        lines.push_back(line);
    }
    return lines;
}

void insertHeader(store::Database& db, const ARInvoice& invoice)
{
    store::FieldValues fields = headerFields(invoice);
    fields.insert(fields.begin(), {QStringLiteral("ARInvoiceID"), invoice.arInvoiceID});
    store::insertRow(db, QStringLiteral("ARInv"), fields);
}

// Builds one "Column = ?" per field in headerFields order and binds in that same order. The
// invoice ID goes last, at index fields.size() + 1.
void updateHeader(store::Database& db, const ARInvoice& invoice)
{
    const store::FieldValues fields = headerFields(invoice);
    QStringList assignments;
    for (const auto& field : fields)
        assignments << field.first + u" = ?";
    store::Query update =
        db.query(u"UPDATE ARInv SET " + assignments.join(u", ") + u" WHERE ARInvoiceID = ?");
    int index = 1;
    for (const auto& field : fields)
        update.bind(index++, field.second);
    update.bindInteger(index, invoice.arInvoiceID);
    update.exec();
}

void deleteLines(store::Database& db, qint64 arInvoiceID)
{
    store::Query remove = db.query(QStringLiteral("DELETE FROM ARInvDet WHERE ARInvoiceID = ?"));
    remove.bindInteger(1, arInvoiceID);
    remove.exec();
}

// Replaces the lines wholesale: every stored line is deleted, then each current line is inserted.
// The prepared insert is reset between rows.
void replaceLines(store::Database& db, const ARInvoice& invoice)
{
    deleteLines(db, invoice.arInvoiceID);
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO ARInvDet (ARInvoiceID, Seq, Quantity, ItemID, UnitPrice, TaxCodes, "
        "ItemOvDesc, JobID, TaskID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const ARInvoiceLine& line : invoice.lines) {
        insert.bindInteger(1, invoice.arInvoiceID).bindInteger(2, line.seq);
        insert.bind(3, optionalValue(line.quantity));
        insert.bindInteger(4, line.itemID);
        insert.bindMoney(5, line.unitPrice);
        insert.bindText(6, line.taxCodes).bindText(7, line.itemOvDesc);
        insert.bindInteger(8, line.jobID);
        insert.bindInteger(9, line.taskID);
        insert.exec();
        insert.reset();
    }
}

// Built once and shared. The insert gives a new header its ID through the ARInvoiceID counter. The
// delete removes the lines before the header.
const store::DocumentTables<ARInvoice>& invoiceTables()
{
    static const store::DocumentTables<ARInvoice> tables{
        [](store::Database& db, qint64 arInvoiceID) { return readARInvoice(db, arInvoiceID); },
        store::numberedInsert(store::counters::ARInvoiceID, &ARInvoice::arInvoiceID, insertHeader),
        updateHeader,
        replaceLines,
        [](store::Database& db, qint64 arInvoiceID) {
            deleteLines(db, arInvoiceID);
            store::Query remove =
                db.query(QStringLiteral("DELETE FROM ARInv WHERE ARInvoiceID = ?"));
            remove.bindInteger(1, arInvoiceID);
            remove.exec();
        },
    };
    return tables;
}

// Returns nullopt when ARInvCtl cannot be opened exclusively or the store reports busy; any other
// store error propagates. The stored next number passes through invoiceNumberRule before it is
// taken, so an out-of-range value restarts the sequence. The number is returned as its decimal
// text.
std::optional<ARInvoiceNumbers> tryTakeNumbers(store::Database& db)
{
    store::TableLocks locks(db);
    if (!locks.tryOpenExclusive(QStringLiteral("ARInvCtl")))
        return std::nullopt;
    try {
        store::Transaction transaction(db);
        store::ControlRow control(db, "ARInvCtl");
        const qint64 id = control.take(store::counters::ARInvoiceID);
        control.setValue(store::counters::ARInvoiceNo.field,
                         invoiceNumberRule(control.value(store::counters::ARInvoiceNo.field)));
        const qint64 number = control.take(store::counters::ARInvoiceNo);
        control.save();
        transaction.commit();
        return ARInvoiceNumbers{QString::number(number), id};
    } catch (const store::StoreError& error) {
        if (!error.isBusy())
            throw;
        return std::nullopt;
    }
}

// True when the query yields at least one row.
bool exists(store::Database& db, const char* sql, const QVariant& value)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bind(1, value);
    return read.next();
}

// The invoice's own ID is excluded, so saving it again with its own number is not a clash.
bool invoiceNoTaken(store::Database& db, const QString& invoiceNo, qint64 arInvoiceID)
{
    store::Query read =
        db.query(QStringLiteral("SELECT 1 FROM ARInv WHERE InvoiceNo = ? AND ARInvoiceID <> ?"));
    read.bindText(1, invoiceNo).bindInteger(2, arInvoiceID);
    return read.next();
}

// The checks that need the books as they are inside the saving transaction: another workstation
// may have deleted the customer or an item, or taken the invoice number, meanwhile.
std::optional<core::Problem> checkInside(store::Database& db, const ARInvoice& invoice, int& line)
{
    // This relies on saveARInvoice having already checked that the customer and every line item
    // are set. `line` gets the index of the first line whose item is gone.
    if (!exists(db, "SELECT 1 FROM Customer WHERE CustomerID = ?", *invoice.customerID))
        return core::Problem{messages::CustomerNoLongerExists, QStringLiteral("CustomerID")};
    for (size_t i = 0; i < invoice.lines.size(); ++i) {
        if (!exists(db, "SELECT 1 FROM Item WHERE ItemID = ?", *invoice.lines[i].itemID)) {
            line = static_cast<int>(i);
            return core::Problem{messages::LineItemNotFound, LinesField};
        }
    }
    if (invoiceNoTaken(db, invoice.invoiceNo, invoice.arInvoiceID))
        return core::Problem{messages::InvoiceNoExists, QStringLiteral("InvoiceNo")};
    return std::nullopt;
}

// Keeps existing Seq values and numbers new lines (Seq 0) after the highest one. For example, seqs
// {3, 0, 1, 0} become {3, 4, 1, 5}.
void numberLines(std::vector<ARInvoiceLine>& lines)
{
    int highest = 0;
    for (const ARInvoiceLine& line : lines)
        highest = std::max(highest, line.seq);
    for (ARInvoiceLine& line : lines) {
        if (line.seq == 0)
            line.seq = ++highest;
    }
}

// What the customer was sent: the lines and every amount the invoice prints.
bool billChanged(const ARInvoice& before, const ARInvoice& after)
{
    // The description, dates, purchase order and terms are not compared, so changing only those
    // keeps the printed mark.
    return before.lines != after.lines || before.invoiceAmount != after.invoiceAmount ||
           before.taxable != after.taxable || before.tax1 != after.tax1 ||
           before.tax2 != after.tax2;
}

} // namespace

qint64 invoiceNumberRule(qint64 storedNext)
{
    // Both bounds are inclusive. For example, 500 gives 10001, 20000 stays 20000, and 10,000,001
    // gives 10001.
    return storedNext < 1001 || storedNext > 10'000'000 ? 10001 : storedNext;
}

// Each round tries every 50 ms until retryFor has passed, then asks the busy handler. Any answer
// other than Cancel starts another round, so nullopt comes back only on Cancel.
std::optional<ARInvoiceNumbers> takeARInvoiceNumbers(store::Database& db, store::BusyHandler& busy,
                                                     std::chrono::milliseconds retryFor)
{
    for (;;) {
        QElapsedTimer timer;
        timer.start();
        do {
            if (auto numbers = tryTakeNumbers(db))
                return numbers;
            std::this_thread::sleep_for(RetryPause);
        } while (timer.elapsed() < retryFor.count());
        if (busy.onBusy(messages::InvoiceControlBusy) == store::BusyAnswer::Cancel)
            return std::nullopt;
    }
}

// Only the ID, number, date and default GL period are set; the customer, taxes and terms come
// later through setCustomer. Taking the numbers commits them to ARInvCtl before the invoice is
// ever saved.
std::optional<ARInvoice> newARInvoice(store::Database& db, const company::Company& company,
                                      const QDate& today, store::BusyHandler& busy,
                                      std::chrono::milliseconds retryFor)
{
    const std::optional<ARInvoiceNumbers> numbers = takeARInvoiceNumbers(db, busy, retryFor);
    if (!numbers)
        return std::nullopt;
    ARInvoice invoice;
    invoice.arInvoiceID = numbers->arInvoiceID;
    invoice.invoiceNo = numbers->invoiceNo;
    invoice.invoiceDate = today;
    const core::GLPeriod period = company::defaultPeriod(company, today);
    invoice.glYear = period.year;
    invoice.glPeriod = period.period;
    return invoice;
}

// Each tax comes from the customer's tax ID and exemption number through customerTax, and its tax
// row is read only when that gives an ID. With no customer, the customer ID, taxes, discount and
// net days are cleared and COD turns off. The amounts are then recomputed so they follow the new
// taxes.
void setCustomer(store::Database& db, ARInvoice& invoice, const std::optional<Customer>& customer)
{
    reference::InvoiceTaxes taxes = invoice.taxes();
    const auto taxOf = [&db](std::optional<int> taxID, const QString& exemptionNo) {
        const std::optional<int> id = reference::InvoiceTaxes::customerTax(taxID, exemptionNo);
        return std::pair{id, id ? reference::readTax(db, *id) : std::nullopt};
    };
    const auto [tax1, row1] =
        customer ? taxOf(customer->tax1ID, customer->tax1ExemptionNo)
                 : std::pair<std::optional<int>, std::optional<reference::TaxRow>>{};
    const auto [tax2, row2] =
        customer ? taxOf(customer->tax2ID, customer->tax2ExemptionNo)
                 : std::pair<std::optional<int>, std::optional<reference::TaxRow>>{};
    taxes.setTax1(tax1, row1);
    taxes.setTax2(tax2, row2);
    invoice.customerID = customer ? std::optional<qint64>(customer->customerID) : std::nullopt;
    invoice.tax1 = taxes.tax1();
    invoice.tax2 = taxes.tax2();
    invoice.discPC = customer ? customer->discPC : std::nullopt;
    invoice.discDays = customer ? customer->discDays : std::nullopt;
    invoice.netDays = customer ? customer->netDays : std::nullopt;
    invoice.cod = customer && customer->cod;
    recomputeAmounts(invoice);
}

// The price and tax codes are taken from the item; the line's quantity and description override
// are kept.
void setItem(ARInvoiceLine& line, const reference::Item& item)
{
    line.itemID = item.itemID;
    line.unitPrice = item.unitPrice;
    line.taxCodes = item.taxCodes;
}

std::optional<core::Money> extAmount(const ARInvoiceLine& line)
{
    return reference::InvoiceTaxes::lineAmount(line.quantity, line.unitPrice);
}

// Each line is added as a change from nothing: empty codes and a zero amount. The first problem
// stops the pass and leaves the invoice's taxable slots and amounts as they were. A line with no
// amount counts as zero in the taxable slots but is passed as empty to invoiceAmount.
std::optional<core::Problem> recomputeAmounts(ARInvoice& invoice)
{
    // From empty slots: the stored slots are what an earlier save left, not a base to add to.
    reference::InvoiceTaxes taxes(reference::InvoiceTaxes::Slots{}, invoice.tax1, invoice.tax2);
    std::vector<std::optional<core::Money>> amounts;
    for (const ARInvoiceLine& line : invoice.lines) {
        const std::optional<core::Money> amount = extAmount(line);
        amounts.push_back(amount);
        if (auto problem = taxes.changeLine(QString(), core::Money(), line.taxCodes,
                                            amount.value_or(core::Money())))
            return problem;
    }
    invoice.taxable = taxes.taxableSlots();
    invoice.invoiceAmount = taxes.invoiceAmount(amounts);
    invoice.owing = owingOf(invoice);
    return std::nullopt;
}

// Each missing amount counts as zero. For example, 100.00 invoiced, 20.00 paid, 2.00 discount
// taken and no write-off leave 78.00 owing.
core::Money owingOf(const ARInvoice& invoice)
{
    const core::Money none;
    return invoice.invoiceAmount.value_or(none) - invoice.paidAmount.value_or(none) -
           invoice.discTakenAmount.value_or(none) - invoice.writeOffAmount.value_or(none);
}

bool isReadOnly(const ARInvoice& invoice)
{
    return invoice.posted || invoice.timeInvoice;
}

bool isTimeLine(const ARInvoiceLine& line)
{
    return line.taskID.has_value();
}

// A time line reads "Job: Task", or just the task when the job has no name. Any other line uses
// its override, or else the item's description. Each lookup runs a fresh query.
QString lineDescription(store::Database& db, const ARInvoiceLine& line)
{
    const auto textOf = [&db](const QString& sql, std::optional<qint64> id) {
        if (!id)
            return QString();
        store::Query read = db.query(sql);
        read.bindInteger(1, *id);
        return read.next() ? read.text(0) : QString();
    };
    if (isTimeLine(line)) {
        const QString task =
            textOf(QStringLiteral("SELECT TaskName FROM Task WHERE TaskID = ?"), line.taskID);
        const QString job =
            textOf(QStringLiteral("SELECT JobName FROM Job WHERE JobID = ?"), line.jobID);
        return job.isEmpty() ? task : job + u": " + task;
    }
    if (!line.itemOvDesc.isEmpty())
        return line.itemOvDesc;
    return textOf(QStringLiteral("SELECT ItemDescription FROM Item WHERE ItemID = ?"), line.itemID);
}

// The checks run in order, and the first failure returns. The order is: read-only, customer,
// invoice number, GL period, at least one line, an item on each line, the amount recompute, then
// the checks inside the write.
ARInvoiceSave saveARInvoice(store::Database& db, const company::Company& company,
                            const ARInvoice& edited, const std::optional<ARInvoice>& original,
                            const core::AcceptedWarnings& accepted)
{
    ARInvoiceSave result;
    // A posted or time invoice is returned as it was, without a problem and without writing
    // anything.
    if ((original && isReadOnly(*original)) || isReadOnly(edited)) {
        result.saved = original ? *original : edited;
        return result;
    }
    if (!edited.customerID) {
        result.problem = core::Problem{messages::CustomerRequired, QStringLiteral("CustomerID")};
        return result;
    }
    if (edited.invoiceNo.trimmed().isEmpty()) {
        result.problem = core::Problem{messages::InvoiceNoRequired, QStringLiteral("InvoiceNo")};
        return result;
    }
    // A period that needs a warning confirmed fails until `accepted` carries it. The warning is
    // returned so the caller can ask and save again.
    const company::PeriodCheck period = company::checkGLPeriod(
        company, edited.glYear, edited.glPeriod, company::PeriodEntry::Document, accepted);
    if (!period.passed()) {
        result.problem = period.problem;
        result.warning = period.warning;
        return result;
    }
    if (edited.lines.empty()) {
        result.problem = core::Problem{messages::ItemsNotEntered, LinesField};
        return result;
    }
    for (size_t i = 0; i < edited.lines.size(); ++i) {
        if (!edited.lines[i].itemID) {
            result.problem = core::Problem{messages::LineItemRequired, LinesField};
            result.line = static_cast<int>(i);
            return result;
        }
    }
    // The saved copy carries the trimmed number and the newly numbered lines, which is what the
    // caller gets back in `saved`.
    ARInvoice invoice = edited;
    invoice.invoiceNo = invoice.invoiceNo.trimmed();
    numberLines(invoice.lines);
    // A tax problem from recomputing is reported against the lines field.
    if ((result.problem = recomputeAmounts(invoice))) {
        result.problem->field = LinesField;
        return result;
    }
    // What is posted is what the customer was sent: a changed bill must be printed again.
    if (original && original->printed && billChanged(*original, invoice))
        invoice.printed = false;
    // Stays -1 unless checkInside finds a line whose item is gone.
    int problemLine = -1;
    result.problem = store::writeDocument<ARInvoice>(
        db, invoiceTables(), invoice.arInvoiceID, invoice, original,
        [&](store::Database& inside) { return checkInside(inside, invoice, problemLine); });
    result.line = problemLine;
    if (!result.problem)
        result.saved = invoice;
    return result;
}

// nullopt when there is no header row. The lines are read by a second query.
std::optional<ARInvoice> readARInvoice(store::Database& db, qint64 arInvoiceID)
{
    store::Query read = db.query(u"SELECT " + HeaderColumns + u" FROM ARInv WHERE ARInvoiceID = ?");
    read.bindInteger(1, arInvoiceID);
    if (!read.next())
        return std::nullopt;
    ARInvoice invoice = headerFromRow(read);
    invoice.lines = readLines(db, arInvoiceID);
    return invoice;
}

// Refuses time invoices and posted invoices. The time check comes first, so a posted time invoice
// gets the time-invoice message.
std::optional<core::Problem> deleteARInvoice(store::Database& db, qint64 arInvoiceID)
{
    return store::deleteDocument<ARInvoice>(
        db, invoiceTables(), arInvoiceID,
        [](const ARInvoice& invoice) -> std::optional<core::Problem> {
            if (invoice.timeInvoice)
                return core::Problem{messages::unableToDeleteInvoice(
                                         invoice.invoiceNo, messages::TimeInvoiceNotDeleted),
                                     QString()};
            if (invoice.posted)
                return core::Problem{
                    messages::unableToDeleteInvoice(invoice.invoiceNo, messages::AlreadyPosted),
                    QString()};
            return std::nullopt;
        });
}

// "WHERE 1 = 1" lets each filter be appended as " AND ...". Values are bound in the order their
// placeholders are appended: the customer first, then the invoice ID. Every order ends with
// ARInvoiceID so ties come out the same each time. The customer columns start at 34, right after
// the header columns.
std::vector<ARInvoiceListRow> listARInvoices(store::Database& db, const ARInvoiceListQuery& query)
{
    QString sql = u"SELECT I." +
                  QString(HeaderColumns).replace(QStringLiteral(", "), QStringLiteral(", I.")) +
                  u", " + gl::listedPartyColumns(QStringLiteral("C"), QStringLiteral("Customer")) +
                  u" FROM ARInv I INNER JOIN Customer C ON I.CustomerID = C.CustomerID WHERE 1 = 1";
    QVariantList values;
    if (query.outstanding)
        sql += u" AND COALESCE(I.Owing, 0) <> 0";
    sql += gl::postedAndCurrencyConditions(query, QStringLiteral("I"), QStringLiteral("C"));
    if (query.customerID) {
        sql += u" AND I.CustomerID = ?";
        values << *query.customerID;
    }
    if (query.onlyInvoiceID) {
        sql += u" AND I.ARInvoiceID = ?";
        values << *query.onlyInvoiceID;
    }
    if (query.onlyUnprinted)
        sql += u" AND COALESCE(I.Printed, 0) = 0";
    switch (query.order) {
    case ARInvoiceOrder::DateAscending:
        sql += u" ORDER BY I.InvoiceDate, I.InvoiceNo";
        break;
    case ARInvoiceOrder::DateDescending:
        sql += u" ORDER BY I.InvoiceDate DESC, I.InvoiceNo DESC";
        break;
    case ARInvoiceOrder::CustomerNo:
        sql += u" ORDER BY C.CustomerNo, I.InvoiceDate, I.InvoiceNo";
        break;
    case ARInvoiceOrder::CustomerName:
        sql += u" ORDER BY C.CustomerName COLLATE UNICODE_NOCASE, C.CustomerNo, I.InvoiceDate, "
               u"I.InvoiceNo";
        break;
    case ARInvoiceOrder::InvoiceNo:
        sql += u" ORDER BY I.InvoiceNo, C.CustomerName";
        break;
    case ARInvoiceOrder::Amount:
        sql += u" ORDER BY I.InvoiceAmount DESC, I.InvoiceDate";
        break;
    case ARInvoiceOrder::Owing:
        sql += u" ORDER BY I.Owing DESC, I.InvoiceDate";
        break;
    }
    sql += u", I.ARInvoiceID";
    store::Query read = db.query(sql);
    for (int i = 0; i < values.size(); ++i)
        read.bind(i + 1, values[i]);
    std::vector<ARInvoiceListRow> rows;
    while (read.next()) {
        ARInvoiceListRow row;
        row.invoice = headerFromRow(read);
        gl::readListedParty(read, 34, row.customerNo, row.customerName, row);
        rows.push_back(row);
    }
    return rows;
}

// Matches rows by customer ID and exact invoice number through core::findDocument, which builds
// its not-found messages from the shared texts.
ARInvoiceFind findARInvoice(const std::vector<ARInvoiceListRow>& rows,
                            std::optional<qint64> customerID, const QString& customerName,
                            const QString& invoiceNo)
{
    static const core::DocumentFindTexts texts{
        &messages::invoiceNotFoundForCustomer, &messages::invoiceNotFound,
        &messages::noInvoicesForCustomer, QStringLiteral("InvoiceNo"),
        QStringLiteral("CustomerNo")};
    return core::findDocument(
        rows, customerID, customerName, invoiceNo,
        [](const ARInvoiceListRow& row) { return row.invoice.customerID; },
        [](const ARInvoiceListRow& row, const QString& number) {
            return row.invoice.invoiceNo == number;
        },
        texts);
}

} // namespace ar
