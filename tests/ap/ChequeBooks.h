#pragma once

// Books for the cheque tests: the payables books with a bank per currency, posted invoices with
// their discounts, and cheques with their applications written as plain rows.

#include "APBooks.h"
#include "APInvoicePosting.h"
#include "Transaction.h"

#include <QDate>

#include <optional>
#include <vector>

namespace aptest {

struct Application {
    qint64 apInvoiceID;
    qint64 cents;
};

// Banks: 1 "Main" in dollars and 2 "Euro Account" in euros, both on account 1 "1000".
// Vendors 10000 "1001" in dollars and 10001 "1002" in euros.
class ChequeBooks : public APBooks {
public:
    ChequeBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
            "(1, 'Main', 1, 1), (2, 'Euro Account', 2, 1)"));
        addVendor(10000, QStringLiteral("1001"), 1, QStringLiteral("Adams"));
        addVendor(10001, QStringLiteral("1002"), 2, QStringLiteral("Baker"));
    }

    // A posted invoice owing its whole amount; the vendor's balance raised by it as posting does.
    void addPostedInvoice(qint64 id, qint64 vendorID, const QString& invoiceNo, qint64 cents,
                          qint64 discountCents = 0, QDate discountDate = QDate(),
                          QDate dueDate = QDate(2026, 3, 28))
    {
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, "
            "DiscountDate, InvoiceAmount, DiscountAmount, DiscountTaken, Owing, GLYear, "
            "GLPeriod, Posted) VALUES (?, ?, ?, '2026-03-01', ?, ?, ?, ?, 0, ?, 2026, 3, 1)"));
        insert.bindInteger(1, id)
            .bindInteger(2, vendorID)
            .bindText(3, invoiceNo)
            .bindDate(4, dueDate)
            .bindDate(5, discountDate)
            .bindMoney(6, money(cents))
            .bindMoney(7, discountCents ? std::optional(money(discountCents)) : std::nullopt)
            .bindMoney(8, money(cents));
        insert.exec();
        store::Query balance = db().query(QStringLiteral(
            "INSERT INTO VBalance (VendorID, Balance) VALUES (?, ?) ON CONFLICT (VendorID) "
            "DO UPDATE SET Balance = Balance + excluded.Balance"));
        balance.bindInteger(1, vendorID).bindMoney(2, money(cents));
        balance.exec();
    }

    // A cheque of the applications' total; chequeNo empty: not printed yet.
    void addCheque(qint64 id, std::optional<qint64> chequeNo, qint64 vendorID, int bankID,
                   QDate date, const std::vector<Application>& applications, bool isVoid = false)
    {
        qint64 total = 0;
        for (const Application& a : applications)
            total += a.cents;
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, BankID, ChequeDate, GLYear, "
            "GLPeriod, ChequeAmount, Void, Posted, Reconciled) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
        insert.bindInteger(1, id);
        if (chequeNo)
            insert.bindInteger(2, *chequeNo);
        else
            insert.bindNull(2);
        if (vendorID)
            insert.bindInteger(3, vendorID);
        else
            insert.bindNull(3);
        insert.bindInteger(4, bankID).bindDate(5, date);
        if (isVoid) {
            insert.bindNull(6).bindNull(7).bindNull(8);
        } else {
            insert.bindInteger(6, 2026).bindInteger(7, 3).bindMoney(8, money(total));
        }
        insert.bindBool(9, isVoid);
        insert.exec();
        store::Query line =
            db().query(QStringLiteral("INSERT INTO APInvChq (ChequeID, Seq, APInvoiceID, "
                                      "PaymentAmount) VALUES (?, ?, ?, ?)"));
        int seq = 0;
        for (const Application& a : applications) {
            line.bindInteger(1, id).bindInteger(2, ++seq).bindInteger(3, a.apInvoiceID);
            line.bindMoney(4, money(a.cents));
            line.exec();
            line.reset();
        }
    }

    struct InvoiceState {
        qint64 paidCents;
        bool discountTaken;
        qint64 owingCents;
        bool operator==(const InvoiceState&) const = default;
    };
    InvoiceState invoiceState(qint64 apInvoiceID)
    {
        store::Query read = db().query(QStringLiteral(
            "SELECT PaidAmount, DiscountTaken, Owing FROM APInv WHERE APInvoiceID = ?"));
        read.bindInteger(1, apInvoiceID);
        if (!read.next())
            return {-1, false, -1};
        return {read.money(0).tenThousandths() / 100, read.boolean(1),
                read.money(2).tenThousandths() / 100};
    }
};

// `invoices` invoices of four vendors in three currencies, posted by the invoice posting run (so
// that the books check), each paid by three numbered cheques of a third each; the third completes
// it within its discount date and takes the discount of 3 cents. A cheque posted twice would carry
// its invoice past zero.
inline void payInThirds(ChequeBooks& books, int invoices)
{
    {
        store::Transaction transaction(books.db());
        books.db().execute(QStringLiteral(
            "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
            "(3, 'Franc Account', 3, 1)"));
        books.addVendor(10002, QStringLiteral("1003"), 3);
        books.addVendor(10003, QStringLiteral("1004"), 1);
        for (int i = 1; i <= invoices; ++i) {
            const qint64 third = 100 + i;
            books.addInvoice(i, 10000 + i % 4, QStringLiteral("INV-%1").arg(i), 3 * third + 3,
                             {line(1, 5, 3 * third + 3)}, 2026, 3);
        }
        books.db().execute(
            QStringLiteral("UPDATE APInv SET DiscountAmount = 300, DiscountDate = '2026-03-31'"));
        transaction.commit();
    }
    gltest::ScriptedBusy busy;
    ap::postAPInvoices(books.db(), busy, nullptr, false, QDate(2026, 3, 1));
    store::Transaction transaction(books.db());
    const QDate date(2026, 3, 8);
    qint64 chequeID = 0;
    for (int i = 1; i <= invoices; ++i) {
        const qint64 vendorID = 10000 + i % 4;
        const int bankID = 1 + static_cast<int>((vendorID == 10003 ? 0 : vendorID - 10000));
        for (int part = 0; part < 3; ++part) {
            ++chequeID;
            books.addCheque(chequeID, 5000 + chequeID, vendorID, bankID, date, {{i, 100 + i}});
        }
    }
    transaction.commit();
}

inline void PrintTo(const ChequeBooks::InvoiceState& s, std::ostream* out)
{
    *out << "paid " << s.paidCents << (s.discountTaken ? " taken" : " not taken") << " owing "
         << s.owingCents;
}

} // namespace aptest
