/*
 * Builds the bank book from the history rows of a bank's GL account. bankBookRows and
 * bankBookBalance both find the account through readBank, and each returns nothing or zero when
 * there is none. The rows walk the whole history in date order, accumulating the balance while
 * keeping only the last `shown` rows. defaultBankBookBank picks its bank through
 * firstBankOfCurrency.
 */
#include "BankBook.h"

#include "BankRules.h"
#include "Database.h"
#include "Query.h"

#include <deque>

namespace reference {

namespace {

QString nameAndNumber(const store::Query& read, int name, int number)
{
    // When neither a vendor nor a customer row was joined, both columns are null and the text is
    // empty.
    if (read.isNull(name) && read.isNull(number))
        return QString();
    return read.text(name) + u" (" + read.text(number) + u')';
}

} // namespace

QString chequeNoOfDescription(const QString& description)
{
    // Counted from zero, so index 10 is the eleventh character; text of 10 characters or fewer
    // gives an empty number.
    constexpr qsizetype Start = 10;
    constexpr qsizetype Length = 10;
    if (description.size() <= Start)
        return QString();
    return description.mid(Start, Length);
}

std::vector<BankBookRow> bankBookRows(store::Database& db, int bankID, int shown)
{
    const std::optional<BankRow> bank = readBank(db, bankID);
    if (!bank || !bank->bankGLAccountID)
        return {};
    // Names are joined here rather than looked up per row: the book may be long, and a
    // vendor or customer that is gone leaves the description empty.
    store::Query read = db.query(QStringLiteral(
        "SELECT H.TransDate, H.Source, H.Amount, H.TransDescription, V.VendorName, V.VendorNo, "
        "C.CustomerName, C.CustomerNo FROM GLHist H "
        "LEFT JOIN Vendor V ON V.VendorID = H.VendorID "
        "LEFT JOIN Customer C ON C.CustomerID = H.CustomerID "
        "WHERE H.GLAccountID = ? ORDER BY H.TransDate, H.GLHistID"));
    read.bindInteger(1, *bank->bankGLAccountID);
    std::deque<BankBookRow> rows;
    core::Money balance;
    while (read.next()) {
        // The balance grows over every row before any are dropped, so the kept rows carry the full
        // running balance.
        balance += read.money(2);
        BankBookRow row;
        row.transDate = read.date(0);
        row.amount = read.money(2);
        row.balance = balance;
        const QString source = read.text(1);
        // The source picks the columns: AP takes the cheque number and the vendor, AR shows
        // "Deposit" and the customer, and any other source shows the history's own description.
        if (source == u"AP") {
            row.chequeNo = chequeNoOfDescription(read.text(3));
            row.description = nameAndNumber(read, 4, 5);
        } else if (source == u"AR") {
            row.chequeNo = QStringLiteral("Deposit");
            row.description = nameAndNumber(read, 6, 7);
        } else {
            row.description = read.text(3);
        }
        rows.push_back(std::move(row));
        // The oldest row drops off the front: with 1000 rows and shown 300, rows 701 to 1000
        // remain, and shown 0 leaves none.
        if (static_cast<int>(rows.size()) > shown)
            rows.pop_front();
    }
    return {rows.begin(), rows.end()};
}

core::Money bankBookBalance(store::Database& db, int bankID)
{
    const std::optional<BankRow> bank = readBank(db, bankID);
    if (!bank || !bank->bankGLAccountID)
        return core::Money();
    store::Query read =
        db.query(QStringLiteral("SELECT sum(Amount) FROM GLHist WHERE GLAccountID = ?"));
    read.bindInteger(1, *bank->bankGLAccountID);
    return read.next() ? read.money(0) : core::Money();
}

std::optional<int> defaultBankBookBank(store::Database& db)
{
    // Only the first Company row is read.
    store::Query company = db.query(QStringLiteral("SELECT DefaultCurrencyID FROM Company"));
    if (!company.next())
        return std::nullopt;
    // A null default currency yields no bank.
    const std::optional<BankRow> bank = firstBankOfCurrency(db, company.optionalInt(0));
    return bank ? std::optional<int>(bank->bankID) : std::nullopt;
}

} // namespace reference
