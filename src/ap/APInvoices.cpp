/*
 * Keeps AP invoices. A new invoice takes its id from the APInvCtl counter, and the edit helpers
 * keep vendor terms, dates, discount and Owing in step. A save checks the invoice and writes the
 * header and GL distribution lines through store::writeDocument. The read, insert, update,
 * line-replace and delete callbacks are gathered once in invoiceTables and shared by save and
 * delete. headerFromRow reads the 17 header columns both for a single invoice and for the list,
 * whose vendor columns follow them. A save hands a posted invoice back unwritten, and
 * deleteRefusal refuses a posted one.
 */
#include "APInvoices.h"

#include "JournalVouchers.h"

#include "APMessages.h"
#include "AccountRules.h"
#include "Company.h"
#include "Database.h"
#include "DocumentStore.h"
#include "GLPeriodRule.h"
#include "Identifiers.h"
#include "Query.h"
#include "RoundHalfAway.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"
#include "Vendors.h"

#include <QLocale>

#include <algorithm>

namespace ap {

namespace {

// The field that the save's line problems point to.
const QString LinesField = QStringLiteral("GLAmount");

const QString HeaderColumns = QStringLiteral(
    "I.APInvoiceID, I.VendorID, I.InvoiceNo, I.Description, I.PurchaseOrderNo, I.InvoiceDate, "
    "I.DueDate, I.DiscountDate, I.InvoiceAmount, I.DiscPC, I.DiscountAmount, I.DiscountTaken, "
    "I.PaidAmount, I.Owing, I.GLYear, I.GLPeriod, I.Posted");
// Offset at which listAPInvoices finds the vendor columns appended after HeaderColumns; it has to
// change whenever that column list does.
constexpr int HeaderColumnCount = 17;

// Column indexes follow HeaderColumns. A null DiscPC leaves discPC empty rather than zero, and
// null amounts stay empty.
APInvoice headerFromRow(const store::Query& read)
{
    APInvoice invoice;
    invoice.apInvoiceID = read.integer(0);
    invoice.vendorID = read.optionalInteger(1);
    invoice.invoiceNo = read.text(2);
    invoice.description = read.text(3);
    invoice.purchaseOrderNo = read.text(4);
    invoice.invoiceDate = read.date(5);
    invoice.dueDate = read.date(6);
    invoice.discountDate = read.date(7);
    invoice.invoiceAmount = read.optionalMoney(8);
    if (!read.isNull(9))
        invoice.discPC = read.real(9);
    invoice.discountAmount = read.optionalMoney(10);
    invoice.discountTaken = read.boolean(11);
    invoice.paidAmount = read.optionalMoney(12);
    invoice.owing = read.optionalMoney(13);
    invoice.glYear = read.toInt(14);
    invoice.glPeriod = read.toInt(15);
    invoice.posted = read.boolean(16);
    return invoice;
}

const gl::DistributionTable APInvDetTable{QStringLiteral("APInvDet"),
                                          QStringLiteral("APInvoiceID")};

// The parameter order matches both statements below. APInvoiceID is bound last, as the final
// inserted column and as the update's WHERE key, so one binder serves both.
void bindHeader(store::Query& write, const APInvoice& invoice)
{
    write.bindInteger(1, invoice.vendorID)
        .bindText(2, invoice.invoiceNo)
        .bindText(3, invoice.description)
        .bindText(4, invoice.purchaseOrderNo)
        .bindDate(5, invoice.invoiceDate)
        .bindDate(6, invoice.dueDate)
        .bindDate(7, invoice.discountDate)
        .bindMoney(8, invoice.invoiceAmount);
    // An empty percentage is stored as null, which headerFromRow reads back as empty.
    if (invoice.discPC)
        write.bindReal(9, *invoice.discPC);
    else
        write.bindNull(9);
    write.bindMoney(10, invoice.discountAmount)
        .bindBool(11, invoice.discountTaken)
        .bindMoney(12, invoice.paidAmount)
        .bindMoney(13, invoice.owing)
        .bindInteger(14, invoice.glYear)
        .bindInteger(15, invoice.glPeriod)
        .bindBool(16, invoice.posted)
        .bindInteger(17, invoice.apInvoiceID);
}

void insertHeader(store::Database& db, const APInvoice& invoice)
{
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO APInv (VendorID, InvoiceNo, Description, PurchaseOrderNo, InvoiceDate, "
        "DueDate, DiscountDate, InvoiceAmount, DiscPC, DiscountAmount, DiscountTaken, PaidAmount, "
        "Owing, GLYear, GLPeriod, Posted, APInvoiceID) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bindHeader(insert, invoice);
    insert.exec();
}

void updateHeader(store::Database& db, const APInvoice& invoice)
{
    store::Query update = db.query(QStringLiteral(
        "UPDATE APInv SET VendorID = ?, InvoiceNo = ?, Description = ?, PurchaseOrderNo = ?, "
        "InvoiceDate = ?, DueDate = ?, DiscountDate = ?, InvoiceAmount = ?, DiscPC = ?, "
        "DiscountAmount = ?, DiscountTaken = ?, PaidAmount = ?, Owing = ?, GLYear = ?, "
        "GLPeriod = ?, Posted = ? WHERE APInvoiceID = ?"));
    bindHeader(update, invoice);
    update.exec();
}

const store::DocumentTables<APInvoice>& invoiceTables()
{
    // Built once on first use and shared by saveAPInvoice and deleteAPInvoice.
    static const store::DocumentTables<APInvoice> tables{
        [](store::Database& db, qint64 apInvoiceID) { return readAPInvoice(db, apInvoiceID); },
        store::numberedInsert(store::counters::APInvoiceID, &APInvoice::apInvoiceID, insertHeader),
        updateHeader,
        [](store::Database& db, const APInvoice& invoice) {
            // On every save the lines are replaced as a whole from the invoice's current list.
            gl::replaceDistribution(db, APInvDetTable, invoice.apInvoiceID, invoice.lines);
        },
        [](store::Database& db, qint64 apInvoiceID) {
            // The distribution rows are removed before the header row they belong to.
            gl::deleteDistribution(db, APInvDetTable, apInvoiceID);
            store::Query remove =
                db.query(QStringLiteral("DELETE FROM APInv WHERE APInvoiceID = ?"));
            remove.bindInteger(1, apInvoiceID);
            remove.exec();
        },
    };
    return tables;
}

std::optional<core::Problem> deleteRefusal(const APInvoice& invoice)
{
    // Only a posted invoice is refused; the message names its number and points at no field.
    if (invoice.posted)
        return core::Problem{messages::invoiceAlreadyPosted(invoice.invoiceNo), QString()};
    return std::nullopt;
}

// New lines are numbered after the highest Seq the invoice ever had (gaps stay); the lines are
// kept in Seq order.
void numberLines(std::vector<APInvoiceLine>& lines, const std::optional<APInvoice>& original)
{
    static const std::vector<APInvoiceLine> none;
    // A new invoice is numbered against an empty list, an edited one against the lines it was read
    // with.
    gl::numberLines(lines, original ? original->lines : none);
    // The sort is stable, so lines that share a Seq keep their entered order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const APInvoiceLine& a, const APInvoiceLine& b) { return a.seq < b.seq; });
}

QString plainAmount(core::Money amount, const QLocale& locale)
{
    // "#,###,##0.00#": a minus sign rather than the parentheses of the list format.
    const QString magnitude = (amount < core::Money() ? -amount : amount).toDisplayText(locale);
    // A negative amount shows as its magnitude's display text with a leading minus, e.g. -20.50
    // becomes "-" followed by the text of 20.50.
    return amount < core::Money() ? u"-" + magnitude : magnitude;
}

void discountFollowsAmount(APInvoice& invoice)
{
    const core::Money amount = invoice.invoiceAmount.value_or(core::Money());
    // Without a positive percentage nothing changes, so a typed discount amount stays. With one, a
    // zero or empty amount clears the discount, and any other amount gets the percentage rounded
    // to cents, e.g. 2 percent of 150.00 gives 3.00.
    if (!invoice.discPC || *invoice.discPC <= 0)
        return;
    if (amount.isZero())
        invoice.discountAmount.reset();
    else
        invoice.discountAmount = core::Money::fromDouble(
            core::percentOfRoundedToCents(*invoice.discPC, amount.toDouble()));
}

QString orderBy(APInvoiceOrder order)
{
    // Every order ends with further keys so that ties come out in a fixed order; vendor names
    // compare without regard to case.
    switch (order) {
    case APInvoiceOrder::DateAscending:
        return QStringLiteral("ORDER BY I.InvoiceDate, V.VendorName COLLATE UNICODE_NOCASE, "
                              "I.InvoiceNo");
    case APInvoiceOrder::DateDescending:
        return QStringLiteral("ORDER BY I.InvoiceDate DESC, V.VendorName COLLATE "
                              "UNICODE_NOCASE, I.InvoiceNo");
    case APInvoiceOrder::VendorNo:
        return QStringLiteral("ORDER BY V.VendorNo, I.InvoiceDate, I.InvoiceNo");
    case APInvoiceOrder::VendorName:
        return QStringLiteral("ORDER BY V.VendorName COLLATE UNICODE_NOCASE, V.VendorNo, "
                              "I.InvoiceDate, I.InvoiceNo");
    case APInvoiceOrder::InvoiceNo:
        return QStringLiteral("ORDER BY I.InvoiceNo, V.VendorName COLLATE UNICODE_NOCASE");
    case APInvoiceOrder::Amount:
        return QStringLiteral("ORDER BY I.InvoiceAmount DESC, I.InvoiceDate");
    case APInvoiceOrder::Owing:
        return QStringLiteral("ORDER BY I.Owing DESC, I.InvoiceDate");
    case APInvoiceOrder::DueDateAscending:
        return QStringLiteral("ORDER BY I.DueDate, V.VendorName COLLATE UNICODE_NOCASE, "
                              "I.InvoiceNo");
    case APInvoiceOrder::DueDateDescending:
        return QStringLiteral("ORDER BY I.DueDate DESC, V.VendorName COLLATE UNICODE_NOCASE, "
                              "I.InvoiceNo");
    }
    // Reached only for a value outside the enum, and it adds no ORDER BY.
    return {};
}

} // namespace

APInvoice newAPInvoice(store::Database& db, const company::Company& company, const QDate& today)
{
    APInvoice invoice;
    {
        // The exclusive open of APInvCtl lets only one workstation take the counter at a time. The
        // lock is let go when this block ends, before the date and period are set.
        store::TableLocks locks(db);
        if (!locks.tryOpenExclusive(QStringLiteral("APInvCtl")))
            throw store::StoreError(store::StoreError::Kind::TableLocked,
                                    messages::InvoiceControlBusy);
        store::Transaction transaction(db);
        // The number is taken and committed in its own transaction, so it stays used even if this
        // invoice is never saved.
        invoice.apInvoiceID = store::takeControlNumber(db, store::counters::APInvoiceID);
        transaction.commit();
    }
    invoice.invoiceDate = today;
    invoice.posted = false;
    // Year and period come from the company's default for today.
    const core::GLPeriod period = company::defaultPeriod(company, today);
    invoice.glYear = period.year;
    invoice.glPeriod = period.period;
    return invoice;
}

std::optional<core::Problem> vendorChoiceProblem(const Vendor& vendor)
{
    // A suspended vendor cannot be chosen, and the problem points at VendorNo.
    if (vendor.suspended)
        return core::Problem{messages::vendorSuspended(vendor.vendorNo, vendor.vendorName),
                             QStringLiteral("VendorNo")};
    return std::nullopt;
}

void setVendor(APInvoice& invoice, const std::optional<Vendor>& vendor)
{
    // Clearing the vendor also clears everything that was taken from its terms.
    if (!vendor) {
        invoice.vendorID.reset();
        invoice.description.clear();
        invoice.discPC.reset();
        invoice.discountAmount.reset();
        invoice.dueDate = QDate();
        invoice.discountDate = QDate();
        return;
    }
    invoice.vendorID = vendor->vendorID;
    invoice.description = vendor->defaultInvDescription;
    // The due date is the invoice date plus the vendor's delay, e.g. a delay of 30 days puts it 30
    // days later; with no delay it is the invoice date itself.
    invoice.dueDate = invoice.invoiceDate.addDays(vendor->delayDays.value_or(0));
    // A discount date is set only for a positive discount period; otherwise it is left empty.
    invoice.discountDate =
        vendor->discDays.value_or(0) > 0 ? invoice.invoiceDate.addDays(*vendor->discDays) : QDate();
    // A missing, zero or negative vendor percentage reaches setDiscPC as empty, which clears the
    // discount amount.
    setDiscPC(invoice, vendor->discPC.value_or(0) > 0 ? vendor->discPC : std::nullopt);
}

void setInvoiceDate(APInvoice& invoice, const QDate& invoiceDate,
                    const std::optional<Vendor>& vendor)
{
    invoice.invoiceDate = invoiceDate;
    // Without a vendor, the dates derived from its terms are left as they were.
    if (!vendor)
        return;
    invoice.dueDate = invoiceDate.addDays(vendor->delayDays.value_or(0));
    // With no discount period the earlier discount date is kept, not cleared.
    if (vendor->discDays.value_or(0) > 0)
        invoice.discountDate = invoiceDate.addDays(*vendor->discDays);
}

void setInvoiceAmount(APInvoice& invoice, std::optional<core::Money> amount)
{
    invoice.invoiceAmount = amount;
    // Owing is recomputed from the new amount before the discount follows it.
    invoice.owing = owingOf(invoice);
    discountFollowsAmount(invoice);
}

void setDiscPC(APInvoice& invoice, std::optional<double> discPC)
{
    invoice.discPC = discPC;
    // A percentage of 0, or any percentage with an empty or zero amount, leaves no discount
    // amount.
    const bool computes =
        discPC && *discPC > 0 && !invoice.invoiceAmount.value_or(core::Money()).isZero();
    if (computes)
        discountFollowsAmount(invoice);
    else
        invoice.discountAmount.reset();
}

bool discPCEnabled(const APInvoice& invoice, const std::optional<Vendor>& vendor)
{
    // Disabled only when a vendor is given, the invoice has no percentage and the vendor has no
    // discount period; with no vendor it stays enabled.
    return !(vendor && !invoice.discPC && !vendor->discDays);
}

core::Money owingOf(const APInvoice& invoice)
{
    // Empty amounts count as zero. An amount of 100.00 with 30.00 paid and a taken discount of
    // 2.00 owes 68.00; an untaken discount is not subtracted.
    core::Money owing =
        invoice.invoiceAmount.value_or(core::Money()) - invoice.paidAmount.value_or(core::Money());
    if (invoice.discountTaken)
        owing -= invoice.discountAmount.value_or(core::Money());
    return owing;
}

core::Money linesTotal(const std::vector<APInvoiceLine>& lines)
{
    core::Money total;
    for (const APInvoiceLine& line : lines)
        total += line.glAmount;
    return total;
}

APInvoiceSave saveAPInvoice(store::Database& db, const company::Company& company,
                            const APInvoice& edited, const std::optional<APInvoice>& original,
                            const QLocale& locale, const core::AcceptedWarnings& accepted)
{
    APInvoiceSave result;
    // A posted invoice is handed back as it was, with no problem and nothing written.
    if ((original && original->posted) || edited.posted) {
        result.saved = original ? *original : edited;
        return result;
    }
    if (!edited.vendorID) {
        result.problem = core::Problem{messages::VendorRequired, QStringLiteral("VendorNo")};
        return result;
    }
    // The period check can give a problem, or a warning that the caller may accept before saving
    // again; either one stops this save.
    const company::PeriodCheck period = company::checkGLPeriod(
        company, edited.glYear, edited.glPeriod, company::PeriodEntry::Document, accepted);
    if (!period.passed()) {
        result.problem = period.problem;
        result.warning = period.warning;
        return result;
    }
    if (edited.lines.empty()) {
        result.problem = core::Problem{messages::GLAmountsNotEntered, LinesField};
        return result;
    }
    const std::vector<APInvoiceLine> none;
    // The edited lines are checked against the lines as read, and the index of the offending line
    // goes back with the problem.
    if (auto lineProblem = gl::checkJVLines(db, edited.lines, original ? original->lines : none)) {
        result.problem = lineProblem->problem;
        result.line = lineProblem->line;
        return result;
    }
    const core::Money total = linesTotal(edited.lines);
    const core::Money amount = edited.invoiceAmount.value_or(core::Money());
    // Lines of 80.00 on an amount of 100.00 are refused, naming the 80.00 total and the 20.00
    // still to allocate.
    if (total != amount) {
        result.problem =
            core::Problem{messages::glTotalNotAllocated(plainAmount(total, locale),
                                                        plainAmount(amount - total, locale)),
                          LinesField};
        return result;
    }
    // Numbering and the recomputed Owing are applied to a copy, which becomes result.saved once
    // written.
    APInvoice invoice = edited;
    numberLines(invoice.lines, original);
    invoice.owing = owingOf(invoice);
    // writeDocument calls this with the database it is writing through, so a vendor deleted after
    // the invoice was edited gives a problem and nothing is written.
    const auto vendorStillThere = [&invoice](store::Database& inside) {
        return vendorById(inside, *invoice.vendorID)
                   ? std::nullopt
                   : std::optional<core::Problem>(
                         core::Problem{messages::VendorNoLongerExists, QStringLiteral("VendorNo")});
    };
    try {
        result.problem = store::writeDocument(db, invoiceTables(), invoice.apInvoiceID, invoice,
                                              original, vendorStillThere);
        if (result.problem)
            return result;
    } catch (const store::StoreError& error) {
        // The unique index on vendor and invoice number turns a duplicate number for the same
        // vendor into a problem on InvoiceNo; any other store error is rethrown.
        if (error.kind() == store::StoreError::Kind::KeyViolation &&
            error.indexName() == u"VendorIDInvoiceNo") {
            result.problem = core::Problem{messages::InvoiceNoExists, QStringLiteral("InvoiceNo")};
            return result;
        }
        throw;
    }
    result.saved = invoice;
    return result;
}

std::optional<APInvoice> readAPInvoice(store::Database& db, qint64 apInvoiceID)
{
    store::Query read =
        db.query(u"SELECT " + HeaderColumns + u" FROM APInv I WHERE I.APInvoiceID = ?");
    read.bindInteger(1, apInvoiceID);
    if (!read.next())
        return std::nullopt;
    APInvoice invoice = headerFromRow(read);
    // The header and its distribution are read separately; with no header row, nothing is returned
    // and no lines are read.
    invoice.lines = gl::readDistribution(db, APInvDetTable, apInvoiceID);
    return invoice;
}

std::optional<core::Problem> deleteAPInvoice(store::Database& db, qint64 apInvoiceID)
{
    return store::deleteDocument<APInvoice>(db, invoiceTables(), apInvoiceID, deleteRefusal);
}

int countUnpostedAPInvoices(store::Database& db)
{
    // The inner join leaves out invoices whose vendor row is gone, and a null Posted counts as
    // unposted.
    store::Query read = db.query(QStringLiteral(
        "SELECT count(*) FROM APInv I INNER JOIN Vendor V ON I.VendorID = V.VendorID "
        "WHERE coalesce(I.Posted, 0) = 0"));
    return read.next() ? read.toInt(0) : 0;
}

std::vector<APInvoiceListRow> listAPInvoices(store::Database& db, const APInvoiceListQuery& query)
{
    // WHERE 1 = 1 lets every optional condition below be appended with AND.
    QString sql = u"SELECT " + HeaderColumns + u", " +
                  gl::listedPartyColumns(QStringLiteral("V"), QStringLiteral("Vendor")) +
                  u" FROM APInv I INNER JOIN Vendor V ON I.VendorID = V.VendorID WHERE 1 = 1";
    if (query.outstanding)
        sql += u" AND coalesce(I.Owing, 0) <> 0";
    sql += gl::postedAndCurrencyConditions(query, QStringLiteral("I"), QStringLiteral("V"));
    if (query.vendorID)
        sql += u" AND I.VendorID = :vendor";
    sql += u' ' + orderBy(query.order);
    store::Query read = db.query(sql);
    // Bound only when the vendor condition was added to the text.
    if (query.vendorID)
        read.bind(":vendor", *query.vendorID);
    std::vector<APInvoiceListRow> rows;
    while (read.next()) {
        APInvoiceListRow row;
        row.invoice = headerFromRow(read);
        // The vendor columns start right after the 17 header columns.
        gl::readListedParty(read, HeaderColumnCount, row.vendorNo, row.vendorName, row);
        rows.push_back(row);
    }
    return rows;
}

APInvoiceFind findAPInvoice(const std::vector<APInvoiceListRow>& rows,
                            std::optional<qint64> vendorID, const QString& vendorName,
                            const QString& invoiceNo)
{
    // Built once; the two field names are what the find's problems point to.
    static const core::DocumentFindTexts texts{
        &messages::invoiceNotFoundForVendor, &messages::invoiceNotFound,
        &messages::noInvoicesForVendor, QStringLiteral("InvoiceNo"), QStringLiteral("VendorNo")};
    return core::findDocument(
        rows, vendorID, vendorName, invoiceNo,
        [](const APInvoiceListRow& row) { return row.invoice.vendorID; },
        [](const APInvoiceListRow& row, const QString& number) {
            // Invoice numbers must match exactly, case included, since QString equality compares
            // them as they are.
            return row.invoice.invoiceNo == number;
        },
        texts);
}

} // namespace ap
