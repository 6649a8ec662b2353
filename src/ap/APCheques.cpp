/*
 * Stores, checks, lists and finds AP cheques, each being an APCheq header with APInvChq
 * application lines. saveAPCheque numbers new lines and works out the amount, then passes the
 * cheque to store::writeDocument through chequeTables. It runs its header, period and line checks
 * inside that write, on the database the write hands it. The payable-invoice queries add what
 * other unposted, non-void cheques already apply to each invoice, and amountDue and paymentProblem
 * use that sum to limit a payment. newAPCheque takes a cheque's ID from a control counter before
 * the cheque is ever saved.
 */
#include "APCheques.h"

#include "APMessages.h"
#include "BankRules.h"
#include "Company.h"
#include "Database.h"
#include "DocumentStore.h"
#include "DocumentVouchers.h"
#include "GLPeriodRule.h"
#include "Identifiers.h"
#include "Query.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"
#include "Vendors.h"

#include <algorithm>
#include <set>

namespace ap {

namespace {

// Its eleven columns fill indices 0–10 in headerFromRow; listAPCheques reads the vendor columns
// from index 11.
const QString HeaderColumns =
    QStringLiteral("C.ChequeID, C.ChequeNo, C.VendorID, C.BankID, C.ChequeDate, C.GLYear, "
                   "C.GLPeriod, C.ChequeAmount, C.Void, C.Posted, C.Reconciled");

APCheque headerFromRow(const store::Query& read)
{
    APCheque cheque;
    cheque.chequeID = read.integer(0);
    // A null ChequeNo leaves chequeNo empty: the cheque has not been numbered.
    if (!read.isNull(1))
        cheque.chequeNo = read.integer(1);
    cheque.vendorID = read.optionalInteger(2);
    cheque.bankID = read.optionalInt(3);
    cheque.chequeDate = read.date(4);
    cheque.glYear = read.toInt(5);
    cheque.glPeriod = read.toInt(6);
    cheque.chequeAmount = read.optionalMoney(7);
    cheque.isVoid = read.boolean(8);
    cheque.posted = read.boolean(9);
    cheque.reconciled = read.boolean(10);
    return cheque;
}

std::vector<APChequeLine> readLines(store::Database& db, qint64 chequeID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT Seq, APInvoiceID, PaymentAmount FROM APInvChq WHERE ChequeID = ? ORDER BY Seq"));
    read.bindInteger(1, chequeID);
    std::vector<APChequeLine> lines;
    while (read.next())
        lines.push_back(APChequeLine{read.toInt(0), read.optionalInteger(1), read.money(2)});
    return lines;
}

// INSERT and UPDATE both list the same ten columns and put ChequeID last at 11, so this one binder
// serves both.
void bindHeader(store::Query& write, const APCheque& cheque)
{
    if (cheque.chequeNo)
        write.bindInteger(1, *cheque.chequeNo);
    else
        write.bindNull(1);
    write.bindInteger(2, cheque.vendorID)
        .bindInteger(3, cheque.bankID)
        .bindDate(4, cheque.chequeDate);
    // A zero year or period is stored as NULL.
    if (cheque.glYear != 0)
        write.bindInteger(5, cheque.glYear);
    else
        write.bindNull(5);
    if (cheque.glPeriod != 0)
        write.bindInteger(6, cheque.glPeriod);
    else
        write.bindNull(6);
    write.bindMoney(7, cheque.chequeAmount)
        .bindBool(8, cheque.isVoid)
        .bindBool(9, cheque.posted)
        .bindBool(10, cheque.reconciled)
        .bindInteger(11, cheque.chequeID);
}

void insertHeader(store::Database& db, const APCheque& cheque)
{
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO APCheq (ChequeNo, VendorID, BankID, ChequeDate, GLYear, GLPeriod, "
        "ChequeAmount, Void, Posted, Reconciled, ChequeID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    bindHeader(insert, cheque);
    insert.exec();
}

void updateHeader(store::Database& db, const APCheque& cheque)
{
    store::Query update = db.query(QStringLiteral(
        "UPDATE APCheq SET ChequeNo = ?, VendorID = ?, BankID = ?, ChequeDate = ?, GLYear = ?, "
        "GLPeriod = ?, ChequeAmount = ?, Void = ?, Posted = ?, Reconciled = ? WHERE ChequeID = ?"));
    bindHeader(update, cheque);
    update.exec();
}

void replaceLines(store::Database& db, const APCheque& cheque)
{
    // Lines are replaced wholesale: all are deleted and the edited set is inserted again with
    // their Seq values.
    store::Query remove = db.query(QStringLiteral("DELETE FROM APInvChq WHERE ChequeID = ?"));
    remove.bindInteger(1, cheque.chequeID);
    remove.exec();
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, PaymentAmount) VALUES (?, ?, ?, ?)"));
    for (const APChequeLine& line : cheque.lines) {
        insert.bindInteger(1, cheque.chequeID)
            .bindInteger(2, line.seq)
            .bindInteger(3, line.apInvoiceID)
            .bindMoney(4, line.paymentAmount);
        insert.exec();
        // Reset so the statement can be bound for the next line.
        insert.reset();
    }
}

const store::DocumentTables<APCheque>& chequeTables()
{
    // Built once. The entries are read, numbered insert, header update, line replacement and
    // delete, the last removing lines before the header.
    static const store::DocumentTables<APCheque> tables{
        [](store::Database& db, qint64 chequeID) { return readAPCheque(db, chequeID); },
        store::numberedInsert(store::counters::APChequeID, &APCheque::chequeID, insertHeader),
        updateHeader,
        replaceLines,
        [](store::Database& db, qint64 chequeID) {
            for (const char* sql : {"DELETE FROM APInvChq WHERE ChequeID = ?",
                                    "DELETE FROM APCheq WHERE ChequeID = ?"}) {
                store::Query remove = db.query(QString::fromLatin1(sql));
                remove.bindInteger(1, chequeID);
                remove.exec();
            }
        },
    };
    return tables;
}

// The first placeholder is the cheque being edited; its own applications are left out of the
// unposted-cheque sum. Callers bind it at 1 and their own values after it. With no cheque, IS
// DISTINCT FROM counts every unposted, non-void cheque. Example: 300 on cheque 5 and 200 on cheque
// 7, both unposted, while editing cheque 5, gives 200.
const QString PayableColumns = QStringLiteral(
    "SELECT I.APInvoiceID, I.VendorID, I.InvoiceNo, I.InvoiceDate, I.DueDate, I.DiscountDate, "
    "I.InvoiceAmount, I.Owing, I.DiscountAmount, coalesce(I.DiscountTaken, 0), "
    "coalesce(I.Posted, 0), "
    "(SELECT coalesce(sum(A.PaymentAmount), 0) FROM APInvChq A "
    " INNER JOIN APCheq C ON C.ChequeID = A.ChequeID "
    " WHERE A.APInvoiceID = I.APInvoiceID AND coalesce(C.Posted, 0) = 0 "
    " AND coalesce(C.Void, 0) = 0 AND C.ChequeID IS DISTINCT FROM ?) FROM APInv I ");

PayableInvoice payableFromRow(const store::Query& read)
{
    PayableInvoice invoice;
    invoice.apInvoiceID = read.integer(0);
    invoice.vendorID = read.optionalInteger(1);
    invoice.invoiceNo = read.text(2);
    invoice.invoiceDate = read.date(3);
    invoice.dueDate = read.date(4);
    invoice.discountDate = read.date(5);
    invoice.invoiceAmount = read.money(6);
    invoice.owing = read.money(7);
    invoice.discountAmount = read.money(8);
    invoice.discountTaken = read.boolean(9);
    invoice.posted = read.boolean(10);
    invoice.onOtherCheques = read.money(11);
    return invoice;
}

core::Problem problem(const QString& message, const char* field)
{
    // The field names the column the window points at.
    return core::Problem{message, QString::fromLatin1(field)};
}

// A void cheque must be a bare number: no lines, vendor, date or period, and a number other than
// zero.
std::optional<core::Problem> voidChequeProblem(const APCheque& cheque)
{
    if (!cheque.lines.empty())
        return problem(messages::VoidWithInvoices, "Lines");
    if (cheque.vendorID)
        return problem(messages::VoidWithVendor, "VendorNo");
    if (!cheque.chequeNo || *cheque.chequeNo == 0)
        return problem(messages::VoidWithoutNumber, "ChequeNo");
    if (cheque.chequeDate.isValid())
        return problem(messages::VoidWithDate, "ChequeDate");
    if (cheque.glYear != 0 || cheque.glPeriod != 0)
        return problem(messages::VoidWithPeriod, "GLPeriod");
    return std::nullopt;
}

// The applications as they stand in the books now: the same invoice twice, an invoice gone, not
// posted, of another vendor, or a payment beyond what is still due.
std::optional<core::Problem> linesProblem(store::Database& db, const APCheque& cheque, int& line)
{
    std::set<qint64> seen;
    for (size_t at = 0; at < cheque.lines.size(); ++at) {
        // line always holds the index being checked, and −1 once every line passes, so the caller
        // can point at the failing row.
        line = static_cast<int>(at);
        const APChequeLine& application = cheque.lines[at];
        if (!application.apInvoiceID)
            return problem(messages::InvoiceDoesNotExist, "Lines");
        if (!seen.insert(*application.apInvoiceID).second)
            return problem(messages::InvoiceTwiceOnCheque, "Lines");
        const std::optional<PayableInvoice> invoice =
            payableInvoice(db, *application.apInvoiceID, cheque.chequeID);
        if (!invoice || invoice->vendorID != cheque.vendorID)
            return problem(messages::InvoiceDoesNotExist, "Lines");
        if (!invoice->posted)
            return problem(messages::invoiceNotPosted(invoice->invoiceNo), "Lines");
        if (auto refused = paymentProblem(*invoice, cheque.chequeDate, application.paymentAmount))
            return refused;
    }
    line = -1;
    return std::nullopt;
}

std::optional<core::Problem> headerProblem(store::Database& db, const APCheque& cheque)
{
    if (!cheque.vendorID)
        return problem(messages::VendorRequired, "VendorNo");
    // Expects bankID to be set; saveAPCheque refuses a cheque without one before this runs.
    const std::optional<reference::BankRow> bank = reference::readBank(db, *cheque.bankID);
    if (!bank)
        return problem(messages::BankNoLongerExists, "BankID");
    const std::optional<Vendor> vendor = vendorById(db, *cheque.vendorID);
    if (!vendor)
        return problem(messages::VendorNoLongerExists, "VendorNo");
    if (bank->currencyID != vendor->currencyID)
        return problem(messages::BankNotVendorCurrency, "BankID");
    if (!cheque.chequeDate.isValid())
        return problem(messages::ChequeDateRequired, "ChequeDate");
    return std::nullopt;
}

// New lines (seq 0) are numbered after the highest seq in either the edited or the original lines.
// Example: original 1, 2, 3; edited keeps 1 and adds two new lines, which become 4 and 5, so a
// removed number is not reused.
void numberLines(std::vector<APChequeLine>& lines, const std::optional<APCheque>& original)
{
    int next = 0;
    if (original) {
        for (const APChequeLine& line : original->lines)
            next = std::max(next, line.seq);
    }
    for (const APChequeLine& line : lines)
        next = std::max(next, line.seq);
    for (APChequeLine& line : lines) {
        if (line.seq == 0)
            line.seq = ++next;
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const APChequeLine& a, const APChequeLine& b) { return a.seq < b.seq; });
}

} // namespace

// The ID is taken under an exclusive APChqCtl lock in its own committed transaction, so it stays
// used even if the cheque is never saved. Throws TableLocked when another user holds the control
// table.
APCheque newAPCheque(store::Database& db, const company::Company& company, const QDate& today)
{
    APCheque cheque;
    {
        store::TableLocks locks(db);
        if (!locks.tryOpenExclusive(QStringLiteral("APChqCtl")))
            throw store::StoreError(store::StoreError::Kind::TableLocked,
                                    messages::ChequeControlBusy);
        store::Transaction transaction(db);
        cheque.chequeID = store::takeControlNumber(db, store::counters::APChequeID);
        transaction.commit();
    }
    cheque.chequeDate = today;
    // The period is the company's default for today; the user may change it before saving.
    const core::GLPeriod period = company::defaultPeriod(company, today);
    cheque.glYear = period.year;
    cheque.glPeriod = period.period;
    return cheque;
}

std::optional<APCheque> readAPCheque(store::Database& db, qint64 chequeID)
{
    store::Query read =
        db.query(u"SELECT " + HeaderColumns + u" FROM APCheq C WHERE C.ChequeID = ?");
    read.bindInteger(1, chequeID);
    if (!read.next())
        return std::nullopt;
    APCheque cheque = headerFromRow(read);
    cheque.lines = readLines(db, chequeID);
    return cheque;
}

std::optional<PayableInvoice> payableInvoice(store::Database& db, qint64 apInvoiceID,
                                             std::optional<qint64> chequeID)
{
    store::Query read = db.query(PayableColumns + u"WHERE I.APInvoiceID = ?");
    // Placeholder 1 is the cheque excluded from the sum, 2 the invoice.
    read.bindInteger(1, chequeID).bindInteger(2, apInvoiceID);
    if (!read.next())
        return std::nullopt;
    return payableFromRow(read);
}

std::vector<PayableInvoice> payableInvoices(store::Database& db, qint64 vendorID,
                                            std::optional<qint64> chequeID)
{
    // Only posted invoices with nonzero owing are listed, credits with negative owing included, by
    // number and then ID.
    store::Query read =
        db.query(PayableColumns + u"WHERE I.VendorID = ? AND coalesce(I.Posted, 0) = 1 AND "
                                  u"coalesce(I.Owing, 0) <> 0 ORDER BY I.InvoiceNo, I.APInvoiceID");
    read.bindInteger(1, chequeID).bindInteger(2, vendorID);
    std::vector<PayableInvoice> invoices;
    while (read.next())
        invoices.push_back(payableFromRow(read));
    return invoices;
}

std::optional<PayableInvoice> payableInvoiceByNumber(store::Database& db, qint64 vendorID,
                                                     const QString& invoiceNo,
                                                     std::optional<qint64> chequeID)
{
    store::Query read = db.query(PayableColumns + u"WHERE I.VendorID = ? AND I.InvoiceNo = ?");
    read.bindInteger(1, chequeID).bindInteger(2, vendorID).bindText(3, invoiceNo);
    if (!read.next())
        return std::nullopt;
    return payableFromRow(read);
}

core::Money amountDue(const PayableInvoice& invoice, const QDate& chequeDate)
{
    // What is left is the owing less what other unposted cheques already apply.
    const core::Money left = openInvoice(invoice).owing;
    // Nothing left returns zero, so an unused discount cannot turn it negative.
    if (left.isZero())
        return left;
    // Example: left 1000, a 20 discount not yet taken, and a cheque dated on or before the
    // discount date gives 980; a later cheque, or one without a date, gives 1000.
    const bool discountAllowed = !invoice.discountTaken && invoice.discountDate.isValid() &&
                                 chequeDate.isValid() && invoice.discountDate >= chequeDate;
    return discountAllowed ? left - invoice.discountAmount : left;
}

gl::OpenInvoice openInvoice(const PayableInvoice& invoice)
{
    return {invoice.apInvoiceID, invoice.invoiceNo, invoice.invoiceDate,
            invoice.owing - invoice.onOtherCheques};
}

std::optional<core::Problem> paymentProblem(const PayableInvoice& invoice, const QDate& chequeDate,
                                            core::Money payment)
{
    const core::Money due = amountDue(invoice, chequeDate);
    // For a credit the due is negative and the limit flips: with due −50, −60 is refused and −40
    // allowed.
    const bool exceeds = due >= core::Money() ? payment > due : payment < due;
    if (exceeds)
        return problem(messages::PaymentExceedsDue, "PaymentAmount");
    return std::nullopt;
}

std::optional<core::Problem> invoiceChoiceProblem(const PayableInvoice& invoice,
                                                  const std::vector<APChequeLine>& lines, int row)
{
    if (!invoice.posted)
        return problem(messages::invoiceNotPosted(invoice.invoiceNo), "APInvoiceID");
    // The row being edited is skipped, so choosing its own invoice again is not called a
    // duplicate.
    for (int at = 0; at < static_cast<int>(lines.size()); ++at) {
        if (at != row && lines[static_cast<size_t>(at)].apInvoiceID == invoice.apInvoiceID)
            return problem(messages::invoiceAlreadyOnCheque(invoice.invoiceNo), "APInvoiceID");
    }
    return std::nullopt;
}

core::Money chequeLinesTotal(const std::vector<APChequeLine>& lines)
{
    core::Money total;
    for (const APChequeLine& line : lines)
        total += line.paymentAmount;
    return total;
}

APChequeSave saveAPCheque(store::Database& db, const company::Company& company,
                          const APCheque& edited, const std::optional<APCheque>& original,
                          const core::AcceptedWarnings& accepted)
{
    APChequeSave result;
    // A posted cheque is returned as it stands, nothing written and no problem set.
    if ((original && original->posted) || edited.posted) {
        result.saved = original ? *original : edited;
        return result;
    }
    APCheque cheque = edited;
    // The amount is always the sum of the lines; with no lines it is null, as a void cheque needs.
    cheque.chequeAmount = cheque.lines.empty()
                              ? std::nullopt
                              : std::optional<core::Money>(chequeLinesTotal(cheque.lines));
    if (!cheque.bankID) {
        result.problem = problem(messages::BankRequired, "BankID");
        return result;
    }
    // Runs inside writeDocument on the database it hands over. Checks go in order: void rules,
    // header, period, lines present, each line, amount not negative.
    const auto check = [&](store::Database& inside) -> std::optional<core::Problem> {
        if (cheque.isVoid)
            return voidChequeProblem(cheque);
        if (auto refused = headerProblem(inside, cheque))
            return refused;
        // As a batch checks it: a missing year or period is named by the rule itself.
        const company::PeriodCheck period = company::checkGLPeriod(
            company, cheque.glYear ? std::optional<int>(cheque.glYear) : std::nullopt,
            cheque.glPeriod ? std::optional<int>(cheque.glPeriod) : std::nullopt,
            company::PeriodEntry::Batch, accepted);
        if (!period.passed()) {
            // A period warning is kept and also returned as the problem, so the write stops;
            // below, the problem is cleared, so the caller sees only the warning.
            result.warning = period.warning;
            return period.problem ? period.problem
                                  : std::optional<core::Problem>(core::Problem{
                                        period.warning->message, period.warning->field});
        }
        if (cheque.lines.empty())
            return problem(messages::InvoicesNotEntered, "Lines");
        if (auto refused = linesProblem(inside, cheque, result.line))
            return refused;
        // The sum goes negative when credit applications outweigh payments.
        if (*cheque.chequeAmount < core::Money())
            return problem(messages::ChequeAmountNegative, "ChequeAmount");
        return std::nullopt;
    };
    // Numbered before the write so the stored Seq values are final.
    numberLines(cheque.lines, original);
    result.problem =
        store::writeDocument(db, chequeTables(), cheque.chequeID, cheque, original, check);
    if (result.warning)
        result.problem.reset();
    // saved is set only when the cheque was written with no problem or warning.
    if (!result.problem && !result.warning)
        result.saved = cheque;
    return result;
}

std::optional<core::Problem> deleteAPCheque(store::Database& db, qint64 chequeID)
{
    return store::deleteDocument<APCheque>(
        db, chequeTables(), chequeID, [](const APCheque& cheque) -> std::optional<core::Problem> {
            if (cheque.posted)
                return core::Problem{messages::chequeAlreadyPosted(cheque.chequeNo.value_or(0)),
                                     QString()};
            return std::nullopt;
        });
}

std::map<qint64, qint64> chequesReconciledByStatement(store::Database& db)
{
    return gl::reconciledByStatement(db, gl::APChequeVouchers);
}

void toggleReconciled(store::Database& db, qint64 chequeID)
{
    gl::toggleReconciled(db, gl::APChequeVouchers, chequeID);
}

int countChequesToPost(store::Database& db)
{
    // Uses the same conditions as the posting run's selection.
    store::Query read = db.query(QStringLiteral(
        "SELECT count(*) FROM APCheq WHERE coalesce(Posted, 0) = 0 AND ChequeNo IS NOT NULL"));
    return read.next() ? read.toInt(0) : 0;
}

std::vector<APChequeListRow> listAPCheques(store::Database& db, const APChequeListQuery& query)
{
    // Indexed by query.order; each order ends in ChequeID below, so ties keep a fixed order.
    static const char* const Orders[] = {
        "C.ChequeDate, V.VendorName COLLATE UNICODE_NOCASE, C.ChequeNo",
        "C.ChequeDate DESC, V.VendorName COLLATE UNICODE_NOCASE, C.ChequeNo DESC",
        "V.VendorNo, C.ChequeDate, C.ChequeNo",
        "V.VendorName COLLATE UNICODE_NOCASE, V.VendorNo, C.ChequeDate, C.ChequeNo",
        "C.ChequeNo, V.VendorName COLLATE UNICODE_NOCASE",
        "C.ChequeAmount DESC, C.ChequeDate",
    };
    QString sql = u"SELECT " + HeaderColumns + u", " +
                  gl::listedPartyColumns(QStringLiteral("V"), QStringLiteral("Vendor")) +
                  u" FROM APCheq C LEFT OUTER JOIN Vendor V ON C.VendorID = V.VendorID WHERE 1 = 1";
    if (query.outstanding)
        sql += u" AND coalesce(C.Reconciled, 0) = 0";
    sql += gl::postedAndCurrencyConditions(query, QStringLiteral("C"), QStringLiteral("V"));
    if (query.vendorID)
        sql += u" AND C.VendorID = " + QString::number(*query.vendorID);
    sql += u" ORDER BY " + QString::fromLatin1(Orders[static_cast<int>(query.order)]) +
           u", C.ChequeID";
    store::Query read = db.query(sql);
    return gl::readPaymentListRows<APCheque>(read, 11, &headerFromRow);
}

core::DocumentFind findAPCheque(const std::vector<APChequeListRow>& rows,
                                std::optional<qint64> vendorID, const QString& vendorName,
                                const QString& chequeNo)
{
    static const core::DocumentFindTexts texts{
        &messages::chequeNotFoundForVendor, &messages::chequeNotFound,
        &messages::noChequesForVendor, QStringLiteral("ChequeNo"), QStringLiteral("VendorNo")};
    return core::findDocument(
        rows, vendorID, vendorName, chequeNo,
        [](const APChequeListRow& row) { return row.document.vendorID; },
        [](const APChequeListRow& row, const QString& number) {
            // "01001" finds cheque 1001; a cheque not printed yet has no number to find.
            bool isNumber = false;
            // Compared as a number, so leading zeros are ignored and text that is not a number
            // finds nothing.
            const qint64 typed = number.toLongLong(&isNumber);
            return isNumber && row.document.chequeNo == typed;
        },
        texts);
}

} // namespace ap
