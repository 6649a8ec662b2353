#pragma once

// Books for the payment tests: the receivables books with a receivable, a write-off and a bank
// account, a bank per currency, customers, posted invoices (as their posting leaves them: owing
// their amount, the customer's balance raised) and payments with their allocations as plain rows.

#include "ARBooks.h"
#include "Transaction.h"

#include <QDate>

#include <optional>
#include <vector>

namespace artest {

struct Allocation {
    qint64 arInvoiceID;
    qint64 paymentCents;
    qint64 discountCents = 0;
    qint64 writeOffCents = 0;
    int writeOffAccount = 0;
};

// Accounts added: 11 "1200" Receivables, 12 "6900" Bad debts. Every currency keeps its receivables
// on 11, discounts on 3 and write-offs on 12. Banks: 1 "Main" in dollars, 2 "Euro Account" in
// euros, both on account 1. Customers 20000 "C1" in dollars and 20001 "C2" in euros (rate 1.5).
class PaymentBooks : public ARBooks {
public:
    PaymentBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (11, '1200', 'Receivables', 1, 0), (12, '6900', 'Bad debts', 4, 0);"
            "UPDATE Currency SET ARGLAccountID = 11, DfltWriteOffGLAccountID = 12;"
            "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
            "(1, 'Main', 1, 1), (2, 'Euro Account', 2, 1);"));
        addCustomer(20000, QStringLiteral("C1"), 1, QStringLiteral("Adams"));
        addCustomer(20001, QStringLiteral("C2"), 2, QStringLiteral("Baker"));
    }

    // A posted invoice dated `date` owing its whole amount, with its terms.
    void addPostedInvoice(qint64 id, qint64 customerID, const QString& invoiceNo, qint64 cents,
                          QDate date = QDate(2026, 3, 1), double discPC = 0, int discDays = 0,
                          int netDays = 30, bool posted = true)
    {
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, Description, InvoiceDate, "
            "InvoiceAmount, Owing, DiscPC, DiscDays, NetDays, GLYear, GLPeriod, Printed, Posted) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"));
        insert.bindInteger(1, id)
            .bindInteger(2, customerID)
            .bindText(3, invoiceNo)
            .bindText(4, u"Work " + invoiceNo)
            .bindDate(5, date)
            .bindMoney(6, money(cents))
            .bindMoney(7, money(cents))
            .bindReal(8, discPC)
            .bindInteger(9, discDays)
            .bindInteger(10, netDays)
            .bindInteger(11, date.year())
            .bindInteger(12, date.month())
            .bindBool(13, posted);
        insert.exec();
        if (!posted)
            return;
        // The voucher its posting wrote (its lines do not matter here).
        store::Query voucher = db().query(QStringLiteral(
            "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, CustomerID, ARInvoiceID) "
            "VALUES (?, ?, ?, ?, 'AR', ?, ?)"));
        voucher.bindInteger(1, 900000 + id)
            .bindInteger(2, date.year())
            .bindInteger(3, date.month())
            .bindInteger(4, 900000 + id)
            .bindInteger(5, customerID)
            .bindInteger(6, id);
        voucher.exec();
        store::Query balance = db().query(QStringLiteral(
            "INSERT INTO CBalance (CustomerID, Balance) VALUES (?, ?) ON CONFLICT (CustomerID) "
            "DO UPDATE SET Balance = Balance + excluded.Balance"));
        balance.bindInteger(1, customerID).bindMoney(2, money(cents));
        balance.exec();
    }

    // An unposted payment; `chequeCents` defaults to the allocations' payments.
    void addPayment(qint64 id, const QString& chequeNo, qint64 customerID, int bankID, QDate date,
                    const std::vector<Allocation>& allocations,
                    std::optional<qint64> chequeCents = std::nullopt)
    {
        qint64 total = 0;
        for (const Allocation& a : allocations)
            total += a.paymentCents;
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, BankID, PaymentDate, GLYear, "
            "GLPeriod, ChequeAmount, Posted, Reconciled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
        insert.bindInteger(1, id)
            .bindText(2, chequeNo)
            .bindInteger(3, customerID)
            .bindInteger(4, bankID)
            .bindDate(5, date)
            .bindInteger(6, date.year())
            .bindInteger(7, date.month())
            .bindMoney(8, money(chequeCents.value_or(total)));
        insert.exec();
        store::Query line = db().query(QStringLiteral(
            "INSERT INTO ARInvPmt (PaymentID, Seq, ARInvoiceID, PaymentAmount, DiscTakenAmount, "
            "WriteOffAmount, WriteOffGLAccountID) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        int seq = 0;
        for (const Allocation& a : allocations) {
            line.bindInteger(1, id).bindInteger(2, ++seq).bindInteger(3, a.arInvoiceID);
            line.bindMoney(4, money(a.paymentCents));
            line.bindMoney(5,
                           a.discountCents ? std::optional(money(a.discountCents)) : std::nullopt);
            line.bindMoney(6,
                           a.writeOffCents ? std::optional(money(a.writeOffCents)) : std::nullopt);
            if (a.writeOffAccount)
                line.bindInteger(7, a.writeOffAccount);
            else
                line.bindNull(7);
            line.exec();
            line.reset();
        }
    }

    struct InvoiceState {
        qint64 paidCents;
        qint64 discountCents;
        qint64 writeOffCents;
        qint64 owingCents;
        bool operator==(const InvoiceState&) const = default;
    };
    InvoiceState invoiceState(qint64 arInvoiceID)
    {
        store::Query read = db().query(QStringLiteral(
            "SELECT PaidAmount, DiscTakenAmount, WriteOffAmount, Owing FROM ARInv WHERE "
            "ARInvoiceID = ?"));
        read.bindInteger(1, arInvoiceID);
        if (!read.next())
            return {-1, -1, -1, -1};
        return {read.money(0).tenThousandths() / 100, read.money(1).tenThousandths() / 100,
                read.money(2).tenThousandths() / 100, read.money(3).tenThousandths() / 100};
    }

    std::optional<qint64> customerBalanceCents(qint64 customerID)
    {
        store::Query read =
            db().query(QStringLiteral("SELECT Balance FROM CBalance WHERE CustomerID = ?"));
        read.bindInteger(1, customerID);
        if (!read.next())
            return std::nullopt;
        return read.money(0).tenThousandths() / 100;
    }
};

inline void PrintTo(const PaymentBooks::InvoiceState& s, std::ostream* out)
{
    *out << "paid " << s.paidCents << " discount " << s.discountCents << " write-off "
         << s.writeOffCents << " owing " << s.owingCents;
}

// `invoices` posted invoices of three customers in two currencies, each paid by three payments
// of a third; the third one takes a discount of 3 cents on every fifth invoice. A payment posted
// twice would carry its invoice past zero.
inline void payInThirds(PaymentBooks& books, int invoices)
{
    store::Transaction transaction(books.db());
    books.addCustomer(20002, QStringLiteral("C3"), 1);
    qint64 paymentID = 0;
    for (int i = 1; i <= invoices; ++i) {
        const qint64 customerID = 20000 + i % 3;
        const int bankID = customerID == 20001 ? 2 : 1;
        const qint64 third = 100 + i;
        const bool discount = i % 5 == 0;
        books.addPostedInvoice(i, customerID, QStringLiteral("INV-%1").arg(i),
                               3 * third + (discount ? 3 : 0));
        for (int part = 0; part < 3; ++part) {
            ++paymentID;
            books.addPayment(paymentID, QString::number(5000 + paymentID), customerID, bankID,
                             QDate(2026, 3, 8), {{i, third, part == 2 && discount ? 3 : 0}});
        }
    }
    transaction.commit();
}

} // namespace artest
