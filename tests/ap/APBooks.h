/*
 * Extends the general ledger test books for payables tests with expense and exchange accounts,
 * three currencies and direct-SQL helpers. addVendor and addInvoice insert unposted rows without
 * going through the program's save rules. balanceCents reads a vendor's VBalance row back in
 * cents. The free function line builds an invoice line from cents.
 */
#pragma once

// Books for the payables tests: the general ledger's small chart plus expense and exchange
// accounts, three currencies and helpers that write vendors and invoices as plain rows.

#include "APInvoices.h"
#include "GLBooks.h"

#include <QDate>

namespace aptest {

using gltest::money;

// Accounts added to the chart: 5 "6000" Supplies, 6 "6100" Travel, 7 "7900" Exchange.
// Currencies: 1 Dollar (rate 0), 2 Euro (rate 1.5), 3 Franc (rate 0.5); AP control 2 for all.
class APBooks : public gltest::GLBooks {
public:
    APBooks()
    {
        // Dollar's gain/loss account is NULL, so only Euro and Franc can produce an exchange line.
        // Account 3 serves as the discount account on both the payables and receivables sides.
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (5, '6000', 'Supplies', 4, 0), (6, '6100', 'Travel', 4, 0), "
            "(7, '7900', 'Exchange', 4, 0);"
            "INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccountID, "
            "APDiscGLAccountID, ARGLAccountID, ARDiscGLAccountID, GainLossExchangeGLAccntID) "
            "VALUES (1, 'Dollar', 0, 2, 3, 1, 3, NULL), (2, 'Euro', 1.5, 2, 3, 1, 3, 7), "
            "(3, 'Franc', 0.5, 2, 3, 1, 3, 7);"));
    }

    void addVendor(qint64 vendorID, const QString& vendorNo, int currencyID,
                   const QString& name = QString())
    {
        // With no name given, vendor "1001" is stored as "Vendor 1001".
        store::Query insert = db().query(
            QStringLiteral("INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID, "
                           "Suspended) VALUES (?, ?, ?, ?, 0)"));
        insert.bindInteger(1, vendorID)
            .bindText(2, vendorNo)
            .bindText(3, name.isEmpty() ? u"Vendor " + vendorNo : name)
            .bindInteger(4, currencyID);
        insert.exec();
    }

    // An unposted invoice written as plain rows; lines are (Seq, account, cents).
    void addInvoice(qint64 id, qint64 vendorID, const QString& invoiceNo, qint64 amountCents,
                    const std::vector<ap::APInvoiceLine>& lines, int year = 2026, int period = 3)
    {
        // Owing starts equal to InvoiceAmount. The period is used as the month, so year 2026 and
        // period 3 give an invoice date of 2026-03-01 and a due date of 2026-03-28; the period
        // must therefore be 1 to 12.
        store::Query insert = db().query(QStringLiteral(
            "INSERT INTO APInv (APInvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, "
            "InvoiceAmount, Owing, GLYear, GLPeriod, Posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "0)"));
        insert.bindInteger(1, id)
            .bindInteger(2, vendorID)
            .bindText(3, invoiceNo)
            .bindDate(4, QDate(year, period, 1))
            .bindDate(5, QDate(year, period, 28))
            .bindMoney(6, money(amountCents))
            .bindMoney(7, money(amountCents))
            .bindInteger(8, year)
            .bindInteger(9, period);
        insert.exec();
        // One prepared statement serves every line. reset after each exec lets the next line bind
        // its values afresh.
        store::Query line = db().query(QStringLiteral(
            "INSERT INTO APInvDet (APInvoiceID, Seq, GLAccountID, GLAmount) VALUES (?, ?, ?, ?)"));
        for (const ap::APInvoiceLine& l : lines) {
            line.bindInteger(1, id).bindInteger(2, l.seq).bindInteger(3, l.glAccountID);
            line.bindMoney(4, l.glAmount);
            line.exec();
            line.reset();
        }
    }

    // Returns nullopt when the vendor has no VBalance row, as for a vendor with nothing posted.
    std::optional<qint64> balanceCents(qint64 vendorID)
    {
        store::Query read =
            db().query(QStringLiteral("SELECT Balance FROM VBalance WHERE VendorID = ?"));
        read.bindInteger(1, vendorID);
        if (!read.next())
            return std::nullopt;
        // Money is held in ten-thousandths, so a stored 2000000 becomes 20000 cents (200.00).
        // Integer division truncates toward zero.
        return read.money(0).tenThousandths() / 100;
    }
};

inline ap::APInvoiceLine line(int seq, int account, qint64 cents)
{
    return ap::APInvoiceLine{seq, account, money(cents)};
}

} // namespace aptest
