/*
 * Tests bank rules and the bank book on a fresh GLBooks database per test or per case. BankBooks
 * adds two currencies to that database. saveBank takes the edited row and the row as read (nullopt
 * for a new bank), and either returns a problem with its field or a bank identifier. deleteBank
 * returns a problem when refused. defaultBankBookBank picks the bank the bank book opens on, and
 * bankBookRows lists an account's GL history with cheque numbers, names and a running balance.
 */
#include "BankRules.h"
#include "BankBook.h"
#include "GLBooks.h"
#include "StoreError.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reference::BankRow;

namespace {

// Currencies 1 "Dollars" and 2 "Euros"; accounts of the small chart: 1 Bank, 2 Payables.
class BankBooks : public gltest::GLBooks {
public:
    // Both currencies name account 2 as their AP account, so they are complete enough for banks to
    // refer to.
    BankBooks()
    {
        db().execute(u"INSERT INTO Currency (CurrencyID, CurrencyName, APGLAccountID) VALUES "
                     "(1, 'Dollars', 2), (2, 'Euros', 2)"_s);
    }
};

// Identifier 0 makes a new bank. Currency 1 and account 1 exist in BankBooks; passing nullopt
// leaves that field empty.
BankRow bank(const QString& name, std::optional<int> currencyID = 1,
             std::optional<int> accountID = 1)
{
    return BankRow{0, name, currencyID, accountID};
}

} // namespace

TEST(BankRules, SaveChecksInTheirOrder)
{
    struct Case {
        const char* what;
        BankRow row;
        const char* meanwhile;
        QString message;
        QString field;
    };
    // Each row fails at the first check it reaches, so the cases show the order of the checks.
    // "currency deleted meanwhile" also has a missing account 99 but reports the currency, so
    // currency existence is checked before account existence.
    const Case cases[] = {
        {"nothing entered", BankRow{}, nullptr, u"Field 'Bank Name' must have a value"_s,
         u"BankName"_s},
        {"no currency", bank(u"Main"_s, std::nullopt, std::nullopt), nullptr,
         u"Field 'Currency' must have a value"_s, u"CurrencyID"_s},
        {"no account", bank(u"Main"_s, 1, std::nullopt), nullptr,
         u"Field 'Bank GL Account' must have a value"_s, u"BankGLAccountID"_s},
        {"currency deleted meanwhile", bank(u"Main"_s, 1, 99),
         "DELETE FROM Currency WHERE CurrencyID = 1", u"Currency no longer exists"_s,
         u"CurrencyID"_s},
        {"account deleted meanwhile", bank(u"Main"_s, 1, 1),
         "DELETE FROM GLAccnt WHERE GLAccountID = 1", u"GL Account no longer exists"_s,
         u"BankGLAccountID"_s},
        {"a name that exists", bank(u"main"_s),
         "INSERT INTO Bank (BankID, BankName) VALUES (7, 'main')", u"Bank already exists"_s,
         u"BankName"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BankBooks books;
        // The SQL stands for a change made by someone else between entering the row and saving it.
        if (c.meanwhile)
            books.db().execute(QString::fromLatin1(c.meanwhile));
        // The count taken before saving lets the case check that a refused save writes no row.
        const qint64 before = books.count(u"SELECT count(*) FROM Bank"_s);
        const reference::BankSave save = reference::saveBank(books.db(), c.row, std::nullopt);
        ASSERT_TRUE(save.problem);
        EXPECT_EQ(save.problem->message, c.message);
        EXPECT_EQ(save.problem->field, c.field);
        EXPECT_EQ(books.count(u"SELECT count(*) FROM Bank"_s), before);
    }
}

TEST(BankRules, TheFirstBankIsOneAndLaterOnesFollowTheLargest)
{
    BankBooks books;
    // An empty table gives 1. After BankID 5 is inserted, the next bank gets 5 + 1 = 6, not 2.
    EXPECT_EQ(reference::saveBank(books.db(), bank(u"Main"_s), std::nullopt).bankID, 1);
    books.db().execute(u"INSERT INTO Bank (BankID, BankName, CurrencyID) VALUES (5, 'Old', 1)"_s);
    EXPECT_EQ(reference::saveBank(books.db(), bank(u"Euro Account"_s, 2), std::nullopt).bankID, 6);
}

TEST(BankRules, TheCurrencyIsFixedOnceChequesOrPaymentsAreDrawnOnTheBank)
{
    struct Case {
        const char* what;
        const char* rows;
        QString message; // empty: the change is saved
    };
    // "both" reports cheques, so cheques are checked before payments. A cheque drawn on bank 2
    // does not fix bank 1's currency.
    const Case cases[] = {
        {"nothing drawn", "", QString()},
        {"a cheque", "INSERT INTO APCheq (ChequeID, BankID) VALUES (1, 1)",
         u"Currency cannot be changed... \rAP cheque(s) already exist"_s},
        {"a payment", "INSERT INTO ARPmt (PaymentID, BankID) VALUES (1, 1)",
         u"Currency cannot be changed... \rAR payment(s) already exist"_s},
        {"both",
         "INSERT INTO APCheq (ChequeID, BankID) VALUES (1, 1);"
         "INSERT INTO ARPmt (PaymentID, BankID) VALUES (1, 1)",
         u"Currency cannot be changed... \rAP cheque(s) already exist"_s},
        {"a cheque on another bank", "INSERT INTO APCheq (ChequeID, BankID) VALUES (1, 2)",
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BankBooks books;
        reference::saveBank(books.db(), bank(u"Main"_s), std::nullopt);
        if (*c.rows)
            books.db().execute(QString::fromLatin1(c.rows));
        // The row as read is passed as the previous row, which makes the save an edit of bank 1.
        const BankRow read = *reference::readBank(books.db(), 1);
        BankRow edited = read;
        edited.currencyID = 2;

        const reference::BankSave save = reference::saveBank(books.db(), edited, read);

        EXPECT_EQ(save.problem ? save.problem->message : QString(), c.message);
        // A refused change leaves currency 1 stored; an accepted one stores 2.
        EXPECT_EQ(reference::readBank(books.db(), 1)->currencyID, c.message.isEmpty() ? 2 : 1);
        // The name may still change.
        BankRow renamed = *reference::readBank(books.db(), 1);
        const BankRow before = renamed;
        renamed.bankName = u"Main Account"_s;
        EXPECT_FALSE(reference::saveBank(books.db(), renamed, before).problem);
    }
}

TEST(BankRules, DeleteIsRefusedWhileChequesOrPaymentsUseTheBank)
{
    struct Case {
        const char* what;
        const char* rows;
        QString message; // empty: deleted
    };
    // With both cheques and payments present, the cheque message is the one given.
    const Case cases[] = {
        {"unused", "", QString()},
        {"payments only", "INSERT INTO ARPmt (PaymentID, BankID) VALUES (1, 1)",
         u"Unable to delete 'Main'...\rAR payment(s) exist for this bank"_s},
        {"cheques and payments",
         "INSERT INTO APCheq (ChequeID, BankID) VALUES (1, 1);"
         "INSERT INTO ARPmt (PaymentID, BankID) VALUES (1, 1)",
         u"Unable to delete 'Main'...\rAP cheque(s) exist for this bank"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BankBooks books;
        reference::saveBank(books.db(), bank(u"Main"_s), std::nullopt);
        if (*c.rows)
            books.db().execute(QString::fromLatin1(c.rows));
        const std::optional<core::Problem> refused =
            reference::deleteBank(books.db(), *reference::readBank(books.db(), 1));
        EXPECT_EQ(refused ? refused->message : QString(), c.message);
        // The bank is still there only when the delete was refused.
        EXPECT_EQ(reference::readBank(books.db(), 1).has_value(), !c.message.isEmpty());
    }
}

TEST(BankRules, TheBankBookOpensOnTheFirstBankByNameInTheDefaultCurrency)
{
    BankBooks books;
    books.db().execute(u"INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
                       "(1, 'Zeta', 1, 1), (2, 'beta', 1, 1), (3, 'Alpha', 2, 1)"_s);
    // With no default currency on Company, there is no bank to open on.
    EXPECT_EQ(reference::defaultBankBookBank(books.db()), std::nullopt); // no default currency
    books.db().execute(u"UPDATE Company SET DefaultCurrencyID = 1"_s);
    // Currency 1 has Zeta and beta. beta is chosen although "Z" sorts before "b" in byte order, so
    // names are compared ignoring case.
    EXPECT_EQ(reference::defaultBankBookBank(books.db()), 2);
    books.db().execute(u"UPDATE Company SET DefaultCurrencyID = 2"_s);
    EXPECT_EQ(reference::defaultBankBookBank(books.db()), 3);
}

namespace {

// Adds one GLHist row in 2026 period 1. A vendor or customer of 0 is stored as NULL.
void addHistory(gltest::GLBooks& books, int account, const char* date, const char* source,
                qint64 cents, const QString& description, int vendorID = 0, int customerID = 0)
{
    store::Query insert = books.db().query(
        u"INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransDate, Amount, "
        "TransDescription, VendorID, CustomerID) VALUES (?, 2026, 1, ?, ?, ?, ?, ?, ?)"_s);
    insert.bindInteger(1, account)
        .bindText(2, QString::fromLatin1(source))
        .bindText(3, QString::fromLatin1(date))
        .bindMoney(4, gltest::money(cents))
        .bindText(5, description)
        .bind(6, vendorID ? QVariant(vendorID) : QVariant())
        .bind(7, customerID ? QVariant(customerID) : QVariant());
    insert.exec();
}

} // namespace

TEST(BankBook, ShowsChequesDepositsAndVouchersWithTheRunningBalance)
{
    BankBooks books;
    books.db().execute(u"INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
                       u"(1, 'Main', 1, 1);"
                       "INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) VALUES (4, "
                       "'1002', 'Adams', 1);"
                       "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID) "
                       "VALUES (8, '2001', 'Baker', 1)"_s);
    // Entered out of date order; a row of another account never shows; a cheque whose vendor is
    // gone and whose description is shorter than a number leaves both empty.
    addHistory(books, 1, "2026-01-20", "AR", 25000, u"AR Payment 77"_s, 0, 8);
    addHistory(books, 1, "2026-01-05", "GL", 500000, u"Opening balance"_s);
    addHistory(books, 2, "2026-01-06", "AP", 98000, u"AP Cheque 1001"_s, 4);
    addHistory(books, 1, "2026-01-10", "AP", -98000, u"AP Cheque 1001"_s, 4);
    addHistory(books, 1, "2026-01-20", "AP", -100, u"AP Chq"_s, 99);

    // The row on account 2 is not on the bank's account and must not appear.
    const std::vector<reference::BankBookRow> rows = reference::bankBookRows(books.db(), 1);

    ASSERT_EQ(rows.size(), 4u);
    // Rows come in date order, and the two rows of the 20th keep the order they were entered. AR
    // rows show "Deposit" with the customer's name and number, and AP rows show the cheque number
    // with the vendor's. The balance runs 500000, then −98000 gives 402000, +25000 gives 427000,
    // and −100 gives 426900.
    const struct {
        QString chequeNo;
        QString description;
        qint64 amount;
        qint64 balance;
    } expected[] = {
        {QString(), u"Opening balance"_s, 500000, 500000},
        {u"1001"_s, u"Adams (1002)"_s, -98000, 402000},
        {u"Deposit"_s, u"Baker (2001)"_s, 25000, 427000},
        {QString(), QString(), -100, 426900},
    };
    for (size_t at = 0; at < rows.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(rows[at].chequeNo, expected[at].chequeNo);
        EXPECT_EQ(rows[at].description, expected[at].description);
        EXPECT_EQ(rows[at].amount, gltest::money(expected[at].amount));
        EXPECT_EQ(rows[at].balance, gltest::money(expected[at].balance));
    }
    // The date shown is the GL row's TransDate, not the date of the earlier row on account 2.
    EXPECT_EQ(rows[1].transDate, QDate(2026, 1, 10));
}

TEST(BankBook, ListsTheLatestRowsButCountsEveryRowInTheBalance)
{
    BankBooks books;
    books.db().execute(u"INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) "
                       "VALUES (1, 'Main', 1, 1), (2, 'No account', 1, NULL)"_s);
    // The 350 inserts run in one transaction.
    books.db().execute(u"BEGIN"_s);
    for (int row = 1; row <= 350; ++row)
        addHistory(books, 1, "2026-02-01", "GL", row * 100, u"Row %1"_s.arg(row));
    books.db().execute(u"COMMIT"_s);

    const std::vector<reference::BankBookRow> rows = reference::bankBookRows(books.db(), 1);

    // Only the latest 300 rows are listed, that is rows 51 to 350, yet the balance counts the 50
    // hidden rows. The first shown is 1+…+51 = 1326 dollars, and the last is 350·351/2 = 61425
    // dollars.
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows.front().description, u"Row 51"_s);
    // 1 + 2 + ... + 51 dollars by the first row shown.
    EXPECT_EQ(rows.front().balance, gltest::money(51 * 52 / 2 * 100));
    EXPECT_EQ(rows.back().description, u"Row 350"_s);
    EXPECT_EQ(rows.back().balance, gltest::money(350 * 351 / 2 * 100));
    // A bank without a GL account, and bank identifier 0, both give an empty book.
    EXPECT_TRUE(reference::bankBookRows(books.db(), 2).empty());
    EXPECT_TRUE(reference::bankBookRows(books.db(), 0).empty());
}

TEST(BankBook, TheChequeNumberIsReadWithoutGoingPastTheDescription)
{
    // The number after "AP Cheque " is cut to 10 digits. A description that ends at the prefix, or
    // is shorter than it, gives an empty number.
    const struct {
        QString description;
        QString chequeNo;
    } cases[] = {
        {u"AP Cheque 1001"_s, u"1001"_s}, {u"AP Cheque 12345678901234"_s, u"1234567890"_s},
        {u"AP Cheque "_s, QString()},     {u"AP"_s, QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        EXPECT_EQ(reference::chequeNoOfDescription(c.description), c.chequeNo);
    }
}
