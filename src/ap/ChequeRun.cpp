/*
 * Creates the cheque run's unnumbered cheques. runChequeRun checks the GL period and finds the
 * currency's bank. Then, holding APChqCtl exclusively and inside one transaction, it reads the due
 * invoices and feeds them in order to a ChequeWriter. The writer gathers consecutive invoices of
 * one vendor into a pending cheque and inserts it with its APInvChq lines when the vendor changes,
 * so finishCurrent must follow the last add.
 */
#include "ChequeRun.h"

#include "APCheques.h"
#include "APMessages.h"
#include "BankRules.h"
#include "Company.h"
#include "Database.h"
#include "GLPeriodRule.h"
#include "Identifiers.h"
#include "Query.h"
#include "TableLocks.h"
#include "Transaction.h"

#include <vector>

namespace ap {

namespace {

struct DueInvoice {
    qint64 vendorID = 0;
    PayableInvoice invoice;
};

// Posted invoices with something owing, due by the date, of the currency's vendors (or the one
// vendor), in vendor name, vendor number and invoice number order; with what unposted cheques
// already apply to each.
std::vector<PayableInvoice> dueInvoices(store::Database& db, const ChequeRunRequest& request)
{
    // The due date and currency take placeholders 1 and 2; the vendor filter, when given, adds
    // placeholder 3, which is why the same condition guards its binding below.
    QString sql = QStringLiteral(
        "SELECT I.APInvoiceID FROM APInv I INNER JOIN Vendor V ON I.VendorID = V.VendorID "
        "WHERE coalesce(I.Owing, 0) <> 0 AND I.Posted = 1 AND I.DueDate <= ? "
        "AND V.CurrencyID = ?");
    if (request.vendorID)
        sql += QStringLiteral(" AND V.VendorID = ?");
    // Vendor number, invoice number and ID break ties, so the order is the same on every run and
    // each vendor's invoices stay together for the writer.
    sql += QStringLiteral(
        " ORDER BY V.VendorName COLLATE UNICODE_NOCASE, V.VendorNo, I.InvoiceNo, I.APInvoiceID");
    store::Query read = db.query(sql);
    read.bindDate(1, request.dueDate).bindInteger(2, request.currencyID);
    if (request.vendorID)
        read.bindInteger(3, *request.vendorID);
    // All IDs are read before any invoice is loaded, so payableInvoice runs its own reads only
    // after this select is exhausted.
    std::vector<qint64> ids;
    while (read.next())
        ids.push_back(read.integer(0));
    std::vector<PayableInvoice> invoices;
    for (const qint64 id : ids) {
        // No cheque is being edited: every unposted cheque counts.
        std::optional<PayableInvoice> invoice = payableInvoice(db, id, std::nullopt);
        // Nothing left to pay once the unposted cheques are counted (what is left may be the
        // discount the cheque already on it takes): already being paid.
        if (invoice && !amountDue(*invoice, request.chequeDate).isZero())
            invoices.push_back(*invoice);
    }
    return invoices;
}

class ChequeWriter {
public:
    ChequeWriter(store::Database& db, const ChequeRunRequest& request, int bankID)
        : m_db(db)
        , m_request(request)
        , m_bankID(bankID)
        , m_insertCheque(db.query(QStringLiteral(
              "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, BankID, ChequeDate, GLYear, "
              "GLPeriod, ChequeAmount, Reconciled, Posted, Void) "
              "VALUES (?, NULL, ?, ?, ?, ?, ?, ?, 0, 0, 0)")))
        , m_insertLine(db.query(QStringLiteral("INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, "
                                               "PaymentAmount) VALUES (?, ?, ?, ?)")))
    {}

    // Starts a new cheque, with a fresh APChequeID, when none is pending or the vendor differs,
    // finishing the previous one first. Example: invoices A1, A2, B1 give one cheque for A with
    // lines of Seq 1 and 2, written when B1 arrives, then a cheque for B. Each line pays amountDue
    // at the cheque date.
    void add(const PayableInvoice& invoice)
    {
        if (!m_current || m_current->vendorID != invoice.vendorID) {
            finishCurrent();
            m_current = Cheque{
                store::takeControlNumber(m_db, store::counters::APChequeID), invoice.vendorID, {}};
        }
        m_current->applications.push_back(
            APChequeLine{static_cast<int>(m_current->applications.size()) + 1, invoice.apInvoiceID,
                         amountDue(invoice, m_request.chequeDate)});
    }

    // A cheque whose credit notes outweigh its invoices is not written; one of exactly zero is.
    void finishCurrent()
    {
        if (!m_current)
            return;
        // The total comes from the lines: an invoice of 100 and a credit note of -30 give 70 and
        // the cheque is written, while 20 and -30 give -10 and neither the cheque nor its lines
        // are inserted.
        const core::Money total = chequeLinesTotal(m_current->applications);
        if (total >= core::Money()) {
            m_insertCheque.bindInteger(1, m_current->chequeID)
                .bindInteger(2, m_current->vendorID)
                .bindInteger(3, m_bankID)
                .bindDate(4, m_request.chequeDate)
                .bindInteger(5, *m_request.glYear)
                .bindInteger(6, *m_request.glPeriod)
                .bindMoney(7, total);
            m_insertCheque.exec();
            // Resetting after each exec lets the same prepared statement be bound again for the
            // next cheque or line.
            m_insertCheque.reset();
            for (const APChequeLine& line : m_current->applications) {
                m_insertLine.bindInteger(1, m_current->chequeID)
                    .bindInteger(2, line.seq)
                    .bindInteger(3, line.apInvoiceID)
                    .bindMoney(4, line.paymentAmount);
                m_insertLine.exec();
                m_insertLine.reset();
            }
            ++m_created;
        }
        // Cleared whether written or not, so a second call does nothing.
        m_current.reset();
    }

    int created() const { return m_created; }

private:
    struct Cheque {
        qint64 chequeID;
        std::optional<qint64> vendorID;
        std::vector<APChequeLine> applications;
    };

    store::Database& m_db;
    const ChequeRunRequest& m_request;
    int m_bankID;
    store::Query m_insertCheque;
    store::Query m_insertLine;
    std::optional<Cheque> m_current;
    int m_created = 0;
};

} // namespace

ChequeRunResult runChequeRun(store::Database& db, store::BusyHandler& busy,
                             const company::Company& company, const ChequeRunRequest& request,
                             const core::AcceptedWarnings& accepted)
{
    ChequeRunResult result;
    // A typed period is a month of the year: 13 would post into no period of the ledger.
    if (request.glPeriod && (*request.glPeriod < 1 || *request.glPeriod > 12)) {
        result.problem = core::Problem{messages::PeriodBetween1And12, QStringLiteral("GLPeriod")};
        return result;
    }
    // Runs only after the range check; a problem or an unaccepted warning stops the run before the
    // lock is taken.
    const company::PeriodCheck period = company::checkGLPeriod(
        company, request.glYear, request.glPeriod, company::PeriodEntry::Batch, accepted);
    if (!period.passed()) {
        result.problem = period.problem;
        result.warning = period.warning;
        return result;
    }
    const std::optional<reference::BankRow> bank =
        reference::firstBankOfCurrency(db, request.currencyID);
    if (!bank) {
        result.problem = core::Problem{messages::NoBankForCurrency, QStringLiteral("CurrencyID")};
        return result;
    }
    // The lock is taken only after every check has passed; if the user gives up waiting, nothing
    // is read or written.
    store::TableLocks locks(db);
    if (!locks.openExclusive(QStringLiteral("APChqCtl"), messages::ChequeControlBusy, busy)) {
        result.cancelled = true;
        return result;
    }
    store::Transaction transaction(db);
    // Invoices are read under the lock and inside the transaction, so the unposted cheques of a
    // run that finished meanwhile are counted and their invoices are not paid twice.
    const std::vector<PayableInvoice> invoices = dueInvoices(db, request);
    result.invoicesFound = static_cast<int>(invoices.size());
    ChequeWriter writer(db, request, bank->bankID);
    for (const PayableInvoice& invoice : invoices)
        writer.add(invoice);
    // Writes the last vendor's cheque, which add never finishes.
    writer.finishCurrent();
    transaction.commit();
    result.created = writer.created();
    result.message = messages::chequesCreated(result.created);
    return result;
}

} // namespace ap
