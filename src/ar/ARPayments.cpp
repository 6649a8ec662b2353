/*
 * Keeps customer payments (ARPmt heads with ARInvPmt allocation lines) and works out the invoice
 * figures a payment may draw on. Saving goes through saveARPayment, which numbers new lines and
 * hands store::writeDocument the paymentTables callbacks plus a check closure validating the
 * header, GL period, cheque total and every allocation. Receivable figures subtract what other
 * unposted payments already allocate, so owingOffered is what this payment may still take. The
 * pay*, writeOffOwing and setWriteOff helpers fill a line from an invoice, while checkLine and
 * invoiceChoiceProblem judge a line as entered. Listing, finding, reconciling, counting and
 * deleting wrap shared store, gl and core helpers.
 */
#include "ARPayments.h"

#include "ARMessages.h"
#include "ARPaymentMessages.h"
#include "BankRules.h"
#include "Company.h"
#include "Customers.h"
#include "Database.h"
#include "DocumentStore.h"
#include "DocumentVouchers.h"
#include "GLAccounts.h"
#include "GLPeriodRule.h"
#include "Identifiers.h"
#include "Query.h"
#include "RoundHalfAway.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <algorithm>
#include <set>

namespace ar {

namespace {

// The column order fixes the indexes headerFromRow reads; coalesce turns a NULL Posted or
// Reconciled into 0. listARPayments appends party columns from index 10 on.
const QString HeaderColumns =
    QStringLiteral("P.PaymentID, P.ChequeNo, P.CustomerID, P.BankID, P.PaymentDate, P.GLYear, "
                   "P.GLPeriod, P.ChequeAmount, coalesce(P.Posted, 0), coalesce(P.Reconciled, 0)");

// Indexes 0 to 9 follow HeaderColumns exactly.
ARPayment headerFromRow(const store::Query& read)
{
    ARPayment payment;
    payment.paymentID = read.integer(0);
    payment.chequeNo = read.text(1);
    payment.customerID = read.optionalInteger(2);
    payment.bankID = read.optionalInt(3);
    payment.paymentDate = read.date(4);
    payment.glYear = read.toInt(5);
    payment.glPeriod = read.toInt(6);
    payment.chequeAmount = read.optionalMoney(7);
    payment.posted = read.boolean(8);
    payment.reconciled = read.boolean(9);
    return payment;
}

// Discount and write-off stay optional here, so an empty cell remains distinct from an entered
// zero.
std::vector<ARPaymentLine> readLines(store::Database& db, qint64 paymentID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, WriteOffAmount, "
                       "WriteOffGLAccountID FROM ARInvPmt WHERE PaymentID = ? ORDER BY Seq"));
    read.bindInteger(1, paymentID);
    std::vector<ARPaymentLine> lines;
    while (read.next())
        lines.push_back(ARPaymentLine{read.toInt(0), read.optionalInteger(1), read.money(2),
                                      read.optionalMoney(3), read.optionalMoney(4),
                                      read.optionalInt(5)});
    return lines;
}

// A year or period of 0 is not set.
void bindOptionalInteger(store::Query& write, int at, int value)
{
    // Zero stands for "not set" and is stored as NULL.
    if (value != 0)
        write.bindInteger(at, value);
    else
        write.bindNull(at);
}

void bindHeader(store::Query& write, const ARPayment& payment)
{
    // An empty cheque number is stored as NULL.
    if (payment.chequeNo.isEmpty())
        write.bindNull(1);
    else
        write.bindText(1, payment.chequeNo);
    // Positions 1 to 10 serve both INSERT and UPDATE, which list their columns in the same order
    // with PaymentID last.
    write.bindInteger(2, payment.customerID)
        .bindInteger(3, payment.bankID)
        .bindDate(4, payment.paymentDate);
    bindOptionalInteger(write, 5, payment.glYear);
    bindOptionalInteger(write, 6, payment.glPeriod);
    write.bindMoney(7, payment.chequeAmount)
        .bindBool(8, payment.posted)
        .bindBool(9, payment.reconciled)
        .bindInteger(10, payment.paymentID);
}

void insertHeader(store::Database& db, const ARPayment& payment)
{
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO ARPmt (ChequeNo, CustomerID, BankID, PaymentDate, GLYear, GLPeriod, "
        "ChequeAmount, Posted, Reconciled, PaymentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bindHeader(insert, payment);
    insert.exec();
}

void updateHeader(store::Database& db, const ARPayment& payment)
{
    store::Query update = db.query(QStringLiteral(
        "UPDATE ARPmt SET ChequeNo = ?, CustomerID = ?, BankID = ?, PaymentDate = ?, GLYear = ?, "
        "GLPeriod = ?, ChequeAmount = ?, Posted = ?, Reconciled = ? WHERE PaymentID = ?"));
    bindHeader(update, payment);
    update.exec();
}

void replaceLines(store::Database& db, const ARPayment& payment)
{
    // Lines are replaced wholesale: every existing row goes first, then the edited lines are
    // inserted with their current Seq.
    store::Query remove = db.query(QStringLiteral("DELETE FROM ARInvPmt WHERE PaymentID = ?"));
    remove.bindInteger(1, payment.paymentID);
    remove.exec();
    store::Query insert = db.query(QStringLiteral(
        "INSERT INTO ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, "
        "WriteOffAmount, WriteOffGLAccountID) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const ARPaymentLine& line : payment.lines) {
        insert.bindInteger(1, payment.paymentID)
            .bindInteger(2, line.seq)
            .bindInteger(3, line.arInvoiceID)
            .bindMoney(4, line.paymentAmount)
            .bindMoney(5, line.discTakenAmount)
            .bindMoney(6, line.writeOffAmount)
            .bindInteger(7, line.writeOffGLAccountID);
        insert.exec();
        // Reset so the statement can be re-bound for the next line.
        insert.reset();
    }
}

const store::DocumentTables<ARPayment>& paymentTables()
{
    // Built once; read, numbered insert (taking a fresh ARPaymentID counter value into paymentID),
    // update, line replacement and delete callbacks for the shared document writer.
    static const store::DocumentTables<ARPayment> tables{
        [](store::Database& db, qint64 paymentID) { return readARPayment(db, paymentID); },
        store::numberedInsert(store::counters::ARPaymentID, &ARPayment::paymentID, insertHeader),
        updateHeader,
        replaceLines,
        [](store::Database& db, qint64 paymentID) {
            // Lines go before the head they belong to.
            for (const char* sql : {"DELETE FROM ARInvPmt WHERE PaymentID = ?",
                                    "DELETE FROM ARPmt WHERE PaymentID = ?"}) {
                store::Query remove = db.query(QString::fromLatin1(sql));
                remove.bindInteger(1, paymentID);
                remove.exec();
            }
        },
    };
    return tables;
}

// Column 10 sums payment, discount and write-off on other unposted payments for the invoice; the
// subquery's placeholder comes before any WHERE appended, so callers bind the current PaymentID at
// position 1.
const QString ReceivableColumns = QStringLiteral(
    "SELECT I.ARInvoiceID, I.CustomerID, I.InvoiceNo, I.InvoiceDate, I.InvoiceAmount, I.Owing, "
    "I.DiscPC, I.DiscDays, I.NetDays, coalesce(I.Posted, 0), "
    "(SELECT coalesce(sum(coalesce(A.PaymentAmount, 0) + coalesce(A.DiscTakenAmount, 0) + "
    " coalesce(A.WriteOffAmount, 0)), 0) FROM ARInvPmt A "
    " INNER JOIN ARPmt P ON P.PaymentID = A.PaymentID "
    " WHERE A.ARInvoiceID = I.ARInvoiceID AND coalesce(P.Posted, 0) = 0 "
    " AND P.PaymentID <> ?) FROM ARInv I ");

ReceivableInvoice receivableFromRow(const store::Query& read)
{
    ReceivableInvoice invoice;
    invoice.arInvoiceID = read.integer(0);
    invoice.customerID = read.optionalInteger(1);
    invoice.invoiceNo = read.text(2);
    invoice.invoiceDate = read.date(3);
    invoice.invoiceAmount = read.money(4);
    invoice.owing = read.money(5);
    // A NULL percent leaves discPC empty, which discountAmount and discountDate treat as no
    // discount.
    if (!read.isNull(6))
        invoice.discPC = read.real(6);
    invoice.discDays = read.toInt(7);
    invoice.netDays = read.toInt(8);
    invoice.posted = read.boolean(9);
    invoice.onOtherPayments = read.money(10);
    return invoice;
}

core::Problem problem(const QString& message, const char* field)
{
    return core::Problem{message, QString::fromLatin1(field)};
}

core::Money orZero(const std::optional<core::Money>& amount)
{
    return amount.value_or(core::Money());
}

// Beyond the offered owing: above an owing of 0 or more, below a negative one (a credit note).
bool exceedsOffered(const ReceivableInvoice& invoice, core::Money applied)
{
    // Examples: offered 100 and applied 120 exceeds; offered -50 (a credit note) and applied -60
    // also exceeds.
    const core::Money offered = owingOffered(invoice);
    return offered >= core::Money() ? applied > offered : applied < offered;
}

// The allocations as they stand in the books now: the same invoice twice, an invoice gone, not
// posted, of another customer, a line that fails its own checks, or more than the invoice still
// offers once the other unposted payments are counted.
std::optional<core::Problem> linesProblem(store::Database& db, const ARPayment& payment,
                                          const QLocale& locale, int& line)
{
    // The line out-parameter names the failing index while checking and is set to -1 once all
    // lines pass.
    std::set<qint64> seen;
    for (size_t at = 0; at < payment.lines.size(); ++at) {
        line = static_cast<int>(at);
        const ARPaymentLine& allocation = payment.lines[at];
        if (!allocation.arInvoiceID)
            return problem(messages::InvoiceDoesNotExist, "Lines");
        // Checked before the invoice is read, so a duplicate is reported even if the invoice has
        // since gone.
        if (!seen.insert(*allocation.arInvoiceID).second)
            return problem(messages::InvoiceTwiceOnPayment, "Lines");
        const std::optional<ReceivableInvoice> invoice =
            receivableInvoice(db, *allocation.arInvoiceID, payment.paymentID);
        // An invoice of another customer is reported as not existing.
        if (!invoice || invoice->customerID != payment.customerID)
            return problem(messages::InvoiceDoesNotExist, "Lines");
        if (!invoice->posted)
            return problem(messages::paymentInvoiceNotPosted(invoice->invoiceNo), "Lines");
        const LineCheck check = checkLine(db, allocation, *invoice, locale);
        if (check.problem)
            return check.problem;
        if (exceedsOffered(*invoice, allocation.applied()))
            return problem(messages::AllocationExceedsOwing, "PaymentAmount");
    }
    line = -1;
    return std::nullopt;
}

std::optional<core::Problem> headerProblem(store::Database& db, const ARPayment& payment)
{
    if (!payment.customerID)
        return problem(messages::CustomerRequired, "CustomerNo");
    // Dereferences bankID without a check; saveARPayment refuses an empty bank before building its
    // check.
    const std::optional<reference::BankRow> bank = reference::readBank(db, *payment.bankID);
    if (!bank)
        return problem(messages::BankNoLongerExists, "BankID");
    const std::optional<Customer> customer = customerById(db, *payment.customerID);
    if (!customer)
        return problem(messages::CustomerNoLongerExists, "CustomerNo");
    // Bank and customer must share a currency.
    if (bank->currencyID != customer->currencyID)
        return problem(messages::BankNotCustomerCurrency, "BankID");
    if (!payment.paymentDate.isValid())
        return problem(messages::ChequeDateRequired, "PaymentDate");
    return std::nullopt;
}

void numberLines(std::vector<ARPaymentLine>& lines, const std::optional<ARPayment>& original)
{
    // New lines (Seq 0) are numbered above every Seq in both the stored and edited payment, so a
    // deleted line's number is not reused: stored 1,2,3, edited keeping 1 and adding two lines
    // gives 4 and 5.
    int next = 0;
    if (original) {
        for (const ARPaymentLine& line : original->lines)
            next = std::max(next, line.seq);
    }
    for (const ARPaymentLine& line : lines)
        next = std::max(next, line.seq);
    for (ARPaymentLine& line : lines) {
        if (line.seq == 0)
            line.seq = ++next;
    }
    // Stable, so lines with equal Seq keep their entered order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ARPaymentLine& a, const ARPaymentLine& b) { return a.seq < b.seq; });
}

} // namespace

core::Money ARPaymentLine::applied() const
{
    // An empty discount or write-off counts as zero.
    return paymentAmount + orZero(discTakenAmount) + orZero(writeOffAmount);
}

ARPayment newARPayment(store::Database& db, const company::Company& company, const QDate& today)
{
    ARPayment payment;
    {
        // The exclusive ARPmtCtl lock is held only while the control number is taken and
        // committed; it is released at the end of this block.
        store::TableLocks locks(db);
        if (!locks.tryOpenExclusive(QStringLiteral("ARPmtCtl")))
            throw store::StoreError(store::StoreError::Kind::TableLocked,
                                    messages::PaymentControlBusy);
        store::Transaction transaction(db);
        payment.paymentID = store::takeControlNumber(db, store::counters::ARPaymentID);
        transaction.commit();
    }
    payment.paymentDate = today;
    // Year and period come from the company's default period for today.
    const core::GLPeriod period = company::defaultPeriod(company, today);
    payment.glYear = period.year;
    payment.glPeriod = period.period;
    return payment;
}

std::optional<ARPayment> readARPayment(store::Database& db, qint64 paymentID)
{
    store::Query read =
        db.query(u"SELECT " + HeaderColumns + u" FROM ARPmt P WHERE P.PaymentID = ?");
    read.bindInteger(1, paymentID);
    if (!read.next())
        return std::nullopt;
    ARPayment payment = headerFromRow(read);
    payment.lines = readLines(db, paymentID);
    return payment;
}

std::optional<ReceivableInvoice> receivableInvoice(store::Database& db, qint64 arInvoiceID,
                                                   qint64 paymentID)
{
    // PaymentID at 1 for the other-payments subquery, the invoice ID at 2.
    store::Query read = db.query(ReceivableColumns + u"WHERE I.ARInvoiceID = ?");
    read.bindInteger(1, paymentID).bindInteger(2, arInvoiceID);
    if (!read.next())
        return std::nullopt;
    return receivableFromRow(read);
}

std::vector<ReceivableInvoice> receivableInvoices(store::Database& db, qint64 customerID,
                                                  qint64 paymentID)
{
    store::Query read =
        db.query(ReceivableColumns + u"WHERE I.CustomerID = ? AND coalesce(I.Owing, 0) <> 0 "
                                     u"ORDER BY I.InvoiceNo, I.ARInvoiceID");
    read.bindInteger(1, paymentID).bindInteger(2, customerID);
    std::vector<ReceivableInvoice> invoices;
    while (read.next())
        invoices.push_back(receivableFromRow(read));
    return invoices;
}

std::optional<ReceivableInvoice> receivableInvoiceByNumber(store::Database& db, qint64 customerID,
                                                           const QString& invoiceNo,
                                                           qint64 paymentID)
{
    store::Query read = db.query(ReceivableColumns + u"WHERE I.CustomerID = ? AND I.InvoiceNo = ?");
    read.bindInteger(1, paymentID).bindInteger(2, customerID).bindText(3, invoiceNo);
    if (!read.next())
        return std::nullopt;
    return receivableFromRow(read);
}

core::Money owingOffered(const ReceivableInvoice& invoice)
{
    // Example: owing 100 with 30 already on other unposted payments offers 70.
    return invoice.owing - invoice.onOtherPayments;
}

gl::OpenInvoice openInvoice(const ReceivableInvoice& invoice)
{
    return {invoice.arInvoiceID, invoice.invoiceNo, invoice.invoiceDate, owingOffered(invoice)};
}

core::Money discountAmount(const ReceivableInvoice& invoice)
{
    // No percent or a zero percent gives no discount.
    if (!invoice.discPC || *invoice.discPC == 0)
        return core::Money();
    // The percent applies to the full invoice amount, not to what is still owing, rounded to
    // cents.
    return core::Money::fromDouble(
        core::percentOfRoundedToCents(*invoice.discPC, invoice.invoiceAmount.toDouble()));
}

QDate discountDate(const ReceivableInvoice& invoice)
{
    // An invalid date means no discount window: no percent, a zero percent or no invoice date.
    if (!invoice.discPC || *invoice.discPC == 0 || !invoice.invoiceDate.isValid())
        return QDate();
    return invoice.invoiceDate.addDays(invoice.discDays);
}

QDate dueDate(const QDate& invoiceDate, int netDays)
{
    // An invalid invoice date gives an invalid due date rather than an offset from nothing.
    return invoiceDate.isValid() ? invoiceDate.addDays(netDays) : QDate();
}

void payNoDiscount(ARPaymentLine& line, const ReceivableInvoice& invoice)
{
    // Pays the whole offered owing and clears discount, write-off and its account.
    line.paymentAmount = owingOffered(invoice);
    line.discTakenAmount.reset();
    line.writeOffAmount.reset();
    line.writeOffGLAccountID.reset();
}

void payTakeDiscount(ARPaymentLine& line, const ReceivableInvoice& invoice)
{
    const core::Money discount = discountAmount(invoice);
    // Example: 100 offered with a 2 discount pays 98 and records 2; a zero discount is stored as
    // empty.
    line.paymentAmount = owingOffered(invoice) - discount;
    line.discTakenAmount = discount.isZero() ? std::nullopt : std::optional<core::Money>(discount);
    line.writeOffAmount.reset();
    line.writeOffGLAccountID.reset();
}

void payDiscountIfEligible(ARPaymentLine& line, const ReceivableInvoice& invoice,
                           const QDate& paymentDate)
{
    const QDate lastDay = discountDate(invoice);
    // The discount is taken when the payment falls on or before the last discount day; any invalid
    // date means no discount.
    if (lastDay.isValid() && paymentDate.isValid() && lastDay >= paymentDate)
        payTakeDiscount(line, invoice);
    else
        payNoDiscount(line, invoice);
}

void writeOffOwing(ARPaymentLine& line, const ReceivableInvoice& invoice,
                   std::optional<int> defaultAccount)
{
    // Nothing is paid; the whole offered owing becomes the write-off, with the default account
    // unless one is already set.
    line.paymentAmount = core::Money();
    line.discTakenAmount.reset();
    setWriteOff(line, owingOffered(invoice), defaultAccount);
}

void setWriteOff(ARPaymentLine& line, std::optional<core::Money> amount,
                 std::optional<int> defaultAccount)
{
    line.writeOffAmount = amount;
    // A zero or empty write-off drops the account; a chosen account is kept, and the default fills
    // only an empty one.
    if (!amount || amount->isZero())
        line.writeOffGLAccountID.reset();
    else if (!line.writeOffGLAccountID)
        line.writeOffGLAccountID = defaultAccount;
}

std::optional<int> defaultWriteOffAccount(store::Database& db, qint64 customerID)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT Cu.DfltWriteOffGLAccountID FROM Customer C INNER JOIN Currency Cu ON "
        "Cu.CurrencyID = C.CurrencyID WHERE C.CustomerID = ?"));
    read.bindInteger(1, customerID);
    // Empty when the customer or its currency row is missing, or the currency has no default.
    return read.next() ? read.optionalInt(0) : std::nullopt;
}

LineCheck checkLine(store::Database& db, const ARPaymentLine& line,
                    const ReceivableInvoice& invoice, const QLocale& locale)
{
    LineCheck check;
    const core::Money owing = owingOffered(invoice);
    // Example: 100 offered, paying 90 with no discount leaves beforeWriteOff 10; writing off 10
    // leaves remaining 0.
    const core::Money beforeWriteOff = owing - line.paymentAmount - orZero(line.discTakenAmount);
    const core::Money remaining = beforeWriteOff - orZero(line.writeOffAmount);
    const bool writesOff = !orZero(line.writeOffAmount).isZero();
    // The first matching rule wins, so only one problem or question is reported per line.
    if (writesOff && !line.writeOffGLAccountID)
        check.problem = problem(messages::WriteOffAccountRequired, "WriteOffGLAccountID");
    else if (line.writeOffGLAccountID && !gl::readAccount(db, *line.writeOffGLAccountID))
        check.problem = problem(messages::WriteOffAccountNotFound, "WriteOffGLAccountID");
    else if (!orZero(line.discTakenAmount).isZero() && !remaining.isZero())
        check.problem = problem(messages::DiscountOnlyWhenPaid, "DiscTakenAmount");
    else if (line.writeOffGLAccountID && !line.writeOffAmount && !beforeWriteOff.isZero())
        check.writeOffQuestion = beforeWriteOff;
    else if (writesOff && !remaining.isZero())
        check.problem =
            problem(messages::writeOffMustEqualBalance(beforeWriteOff, locale), "WriteOffAmount");
    return check;
}

std::optional<core::Problem> invoiceChoiceProblem(const ReceivableInvoice& invoice,
                                                  const std::vector<ARPaymentLine>& lines, int row)
{
    if (!invoice.posted)
        return problem(messages::paymentInvoiceNotPosted(invoice.invoiceNo), "ARInvoiceID");
    for (int at = 0; at < static_cast<int>(lines.size()); ++at) {
        // The row being edited is skipped, so choosing the invoice it already holds is not a
        // duplicate.
        if (at != row && lines[static_cast<size_t>(at)].arInvoiceID == invoice.arInvoiceID)
            return problem(messages::invoiceAlreadyOnPayment(invoice.invoiceNo), "ARInvoiceID");
    }
    return std::nullopt;
}

// Sums payment amounts only; discounts and write-offs are not part of the cheque.
core::Money allocatedTotal(const std::vector<ARPaymentLine>& lines)
{
    core::Money total;
    for (const ARPaymentLine& line : lines)
        total += line.paymentAmount;
    return total;
}

ARPaymentSave saveARPayment(store::Database& db, const company::Company& company,
                            const ARPayment& edited, const std::optional<ARPayment>& original,
                            const QLocale& locale, const core::AcceptedWarnings& accepted)
{
    ARPaymentSave result;
    // A payment posted before or marked posted now is never written; the stored copy is returned,
    // or the edited one when there is none.
    if ((original && original->posted) || edited.posted) {
        result.saved = original ? *original : edited;
        return result;
    }
    ARPayment payment = edited;
    // Checked before the check closure, whose header check dereferences bankID.
    if (!payment.bankID) {
        result.problem = problem(messages::BankRequired, "BankID");
        return result;
    }
    const auto check = [&](store::Database& inside) -> std::optional<core::Problem> {
        if (auto refused = headerProblem(inside, payment))
            return refused;
        const company::PeriodCheck period = company::checkGLPeriod(
            company, payment.glYear ? std::optional<int>(payment.glYear) : std::nullopt,
            payment.glPeriod ? std::optional<int>(payment.glPeriod) : std::nullopt,
            company::PeriodEntry::Document, accepted);
        // A failed period check refuses the write; an unaccepted warning is turned into a problem
        // so nothing is stored, and result.warning carries it to the caller.
        if (!period.passed()) {
            result.warning = period.warning;
            return period.problem ? period.problem
                                  : std::optional<core::Problem>(core::Problem{
                                        period.warning->message, period.warning->field});
        }
        if (payment.lines.empty())
            return problem(messages::InvoicesNotEntered, "Lines");
        const core::Money allocated = allocatedTotal(payment.lines);
        // With no cheque amount entered, the allocated total is returned as a suggested amount and
        // the write is refused.
        if (!payment.chequeAmount) {
            result.chequeAmountQuestion = allocated;
            return problem(messages::chequeAmountQuestion(allocated, locale), "ChequeAmount");
        }
        if (*payment.chequeAmount != allocated)
            return problem(messages::paymentTotalIs(allocated, *payment.chequeAmount, locale),
                           "ChequeAmount");
        return linesProblem(inside, payment, locale, result.line);
    };
    // Numbered before writing so the stored Seq values, and the saved copy, are final.
    numberLines(payment.lines, original);
    result.problem =
        store::writeDocument(db, paymentTables(), payment.paymentID, payment, original, check);
    // A pending warning or cheque-amount question is reported on its own rather than as a problem,
    // and the payment counts as saved only when none of the three is set.
    if (result.warning || result.chequeAmountQuestion)
        result.problem.reset();
    if (!result.problem && !result.warning && !result.chequeAmountQuestion)
        result.saved = payment;
    return result;
}

std::optional<core::Problem> deleteARPayment(store::Database& db, qint64 paymentID)
{
    return store::deleteDocument<ARPayment>(
        db, paymentTables(), paymentID,
        [](const ARPayment& payment) -> std::optional<core::Problem> {
            // A posted payment cannot be deleted; its cheque number goes into the message.
            if (payment.posted)
                return core::Problem{messages::paymentAlreadyPosted(payment.chequeNo), QString()};
            return std::nullopt;
        });
}

std::map<qint64, qint64> paymentsReconciledByStatement(store::Database& db)
{
    return gl::reconciledByStatement(db, gl::ARPaymentVouchers);
}

void toggleReconciled(store::Database& db, qint64 paymentID)
{
    gl::toggleReconciled(db, gl::ARPaymentVouchers, paymentID);
}

int countPaymentsToPost(store::Database& db)
{
    // Same unposted condition as the posting selection, so the count matches what a run would pick
    // up.
    store::Query read =
        db.query(QStringLiteral("SELECT count(*) FROM ARPmt WHERE coalesce(Posted, 0) = 0"));
    return read.next() ? read.toInt(0) : 0;
}

std::vector<ARPaymentListRow> listARPayments(store::Database& db, const ARPaymentListQuery& query)
{
    // Indexed by query.order; PaymentID is always added last, so payments that tie on every listed
    // column keep a fixed order.
    static const char* const Orders[] = {
        "P.PaymentDate, C.CustomerName COLLATE UNICODE_NOCASE, P.ChequeNo",
        "P.PaymentDate DESC, C.CustomerName COLLATE UNICODE_NOCASE, P.ChequeNo",
        "C.CustomerNo, P.PaymentDate, P.ChequeNo",
        "C.CustomerName COLLATE UNICODE_NOCASE, C.CustomerNo, P.PaymentDate, P.ChequeNo",
        "P.ChequeNo, C.CustomerName COLLATE UNICODE_NOCASE",
        "P.ChequeAmount DESC, P.PaymentDate",
    };
    QString sql = u"SELECT " + HeaderColumns + u", " +
                  gl::listedPartyColumns(QStringLiteral("C"), QStringLiteral("Customer")) +
                  u" FROM ARPmt P INNER JOIN Customer C ON P.CustomerID = C.CustomerID WHERE 1 = 1";
    if (query.outstanding)
        sql += u" AND coalesce(P.Reconciled, 0) = 0";
    sql += gl::postedAndCurrencyConditions(query, QStringLiteral("P"), QStringLiteral("C"));
    if (query.customerID)
        sql += u" AND P.CustomerID = " + QString::number(*query.customerID);
    sql += u" ORDER BY " + QString::fromLatin1(Orders[static_cast<int>(query.order)]) +
           u", P.PaymentID";
    store::Query read = db.query(sql);
    // The party columns begin at index 10, right after HeaderColumns.
    return gl::readPaymentListRows<ARPayment>(read, 10, &headerFromRow);
}

core::DocumentFind findARPayment(const std::vector<ARPaymentListRow>& rows,
                                 std::optional<qint64> customerID, const QString& customerName,
                                 const QString& chequeNo)
{
    static const core::DocumentFindTexts texts{
        &messages::paymentNotFoundForCustomer, &messages::paymentNotFound,
        &messages::noPaymentsForCustomer, QStringLiteral("ChequeNo"), QStringLiteral("CustomerNo")};
    return core::findDocument(
        rows, customerID, customerName, chequeNo,
        [](const ARPaymentListRow& row) { return row.document.customerID; },
        [](const ARPaymentListRow& row, const QString& number) {
            // The cheque number must match exactly.
            return row.document.chequeNo == number;
        },
        texts);
}

std::vector<InvoicePaymentRow> paymentsOfInvoice(store::Database& db, qint64 arInvoiceID)
{
    // Lists allocations from both posted and unposted payments, oldest payment date first, then by
    // payment ID.
    store::Query read = db.query(QStringLiteral(
        "SELECT P.PaymentID, P.ChequeNo, P.PaymentDate, A.PaymentAmount, A.DiscTakenAmount, "
        "A.WriteOffAmount, coalesce(P.Posted, 0) FROM ARInvPmt A INNER JOIN ARPmt P ON "
        "P.PaymentID = A.PaymentID WHERE A.ARInvoiceID = ? ORDER BY P.PaymentDate, P.PaymentID"));
    read.bindInteger(1, arInvoiceID);
    std::vector<InvoicePaymentRow> rows;
    while (read.next())
        rows.push_back(InvoicePaymentRow{read.integer(0), read.text(1), read.date(2), read.money(3),
                                         read.money(4), read.money(5), read.boolean(6)});
    return rows;
}

} // namespace ar
