// The integrity checks of both ledgers' documents, run over payables and receivables alike: a
// posted invoice without its voucher and an invoice paid beyond what it owed are named with their
// party, or the party's key once its row is gone, in invoice order; a posted payment (a cheque)
// that moved money without a voucher is named with its key; sound documents are left out.

#include "ARBooks.h"
#include "CustomerBalanceCheck.h"
#include "VendorBalanceCheck.h"

#include <gtest/gtest.h>

using artest::ARBooks;

namespace {

struct Ledger {
    const char* name;
    const char* invoiceTable;
    const char* invoiceKey;
    const char* partyKey;
    void (*addParty)(ARBooks& books, qint64 id, const QString& number);
    QStringList (*withoutVoucher)(store::Database& db);
    QStringList (*owingPastZero)(store::Database& db);
    const char* party; // as a fault names it
    const char* paymentTable;
    const char* paymentKey;
    QStringList (*paymentsWithoutVoucher)(store::Database& db);
    const char* payment; // "AP cheque 501 (cheque ID 3)"
};

const Ledger Ledgers[] = {
    {"AP", "APInv", "APInvoiceID", "VendorID",
     [](ARBooks& books, qint64 id, const QString& number) { books.addVendor(id, number, 1); },
     &ap::postedInvoicesWithoutVoucher, &ap::invoicesOwingPastZero, "Vendor", "APCheq", "ChequeID",
     &ap::postedChequesWithoutVoucher, "AP cheque 501 (cheque ID 3)"},
    {"AR", "ARInv", "ARInvoiceID", "CustomerID",
     [](ARBooks& books, qint64 id, const QString& number) { books.addCustomer(id, number, 1); },
     &ar::postedARInvoicesWithoutVoucher, &ar::arInvoicesOwingPastZero, "Customer", "ARPmt",
     "PaymentID", &ar::postedPaymentsWithoutVoucher, "AR payment 501 (payment ID 3)"},
};

// Invoice 1 of party 1 is posted with its voucher and settled; invoice 2, of party 9 whose row is
// gone, is posted without a voucher and owes 0.01 on nothing; invoice 3 is not posted and owes
// what it is for; invoice 4 of party 1 was credited (-50.00) and now owes 0.02 the other way.
void addInvoices(ARBooks& books, const Ledger& ledger)
{
    ledger.addParty(books, 1, QStringLiteral("1001"));
    const QString insert = u"INSERT INTO " + QString::fromLatin1(ledger.invoiceTable) + u" (" +
                           QString::fromLatin1(ledger.invoiceKey) + u", " +
                           QString::fromLatin1(ledger.partyKey) +
                           u", InvoiceNo, InvoiceAmount, Owing, Posted) VALUES "
                           u"(1, 1, 'A-1', 1000000, 0, 1), (2, 9, 'B-2', 0, 100, 1), "
                           u"(3, 1, 'C-3', 500000, 500000, 0), (4, 1, 'D-4', -500000, 200, 1);"
                           u"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, " +
                           QString::fromLatin1(ledger.invoiceKey) +
                           u") VALUES (1, 2026, 4, 1001, 1), (2, 2026, 4, 1002, 4)";
    books.db().execute(insert);
}

// Payment 3 of 1.00 is posted without a voucher; payment 4, posted, moved nothing and has none;
// payment 5 is posted with its voucher.
void addPayments(ARBooks& books, const Ledger& ledger)
{
    const QString key = QString::fromLatin1(ledger.paymentKey);
    books.db().execute(u"INSERT INTO " + QString::fromLatin1(ledger.paymentTable) + u" (" + key +
                       u", ChequeNo, " + QString::fromLatin1(ledger.partyKey) +
                       u", ChequeAmount, Posted) VALUES (3, '501', 1, 10000, 1), "
                       u"(4, '502', 1, 0, 1), (5, '503', 1, 20000, 1);"
                       u"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, " +
                       key + u") VALUES (3, 2026, 4, 1003, 5)");
}

} // namespace

TEST(PartyDocumentChecks, NameThePostedDocumentsWithoutVoucherAndTheInvoicesPaidPastZero)
{
    for (const Ledger& ledger : Ledgers) {
        SCOPED_TRACE(ledger.name);
        ARBooks books;
        addInvoices(books, ledger);
        addPayments(books, ledger);
        const QString prefix = QString::fromLatin1(ledger.name) + u" invoice ";
        const QString gone = QString::fromLatin1(ledger.party) + u" ID 9";
        const QString listed = QString::fromLatin1(ledger.party) + u" 1001";
        EXPECT_EQ(
            ledger.withoutVoucher(books.db()),
            (QStringList{prefix + u"B-2 (" + gone + u") is posted, but has no journal voucher."}));
        EXPECT_EQ(ledger.owingPastZero(books.db()),
                  (QStringList{prefix + u"B-2 (" + gone +
                                   u") owes 0.01 on an amount of 0.00: paid beyond what it owed.",
                               prefix + u"D-4 (" + listed +
                                   u") owes 0.02 on an amount of -50.00: paid beyond what it "
                                   u"owed."}));
        EXPECT_EQ(ledger.paymentsWithoutVoucher(books.db()),
                  (QStringList{QString::fromLatin1(ledger.payment) +
                               u" is posted, but has no journal voucher."}));
    }
}
