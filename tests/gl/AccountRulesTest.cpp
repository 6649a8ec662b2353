/*
 * Tests the general-ledger account rules. saveAccount checks fields in a fixed order, gives new
 * accounts the highest identifier plus one, and refuses an edit whose stored row no longer matches
 * the original. deleteAccount refuses while any other table refers to the account, and
 * listAccounts sorts, filters and supports prefix search. GLBooks supplies a database that already
 * holds four accounts, among them account 1 numbered 1000 and named Bank, while TestBooks starts
 * with no accounts. Each refusal case uses its own GLBooks, so nothing written by one case reaches
 * the next.
 */
#include "AccountRules.h"
#include "GLBooks.h"
#include "GLMessages.h"
#include "StoreError.h"

#include <gtest/gtest.h>

using namespace gltest;
using gl::GLAccountRow;

namespace {

// Fills only the number, name and type, so every other field of the row keeps its default.
GLAccountRow account(const QString& number, const QString& name, int type)
{
    GLAccountRow row;
    row.glAccount = number;
    row.accountName = name;
    row.accountType = type;
    return row;
}

} // namespace

// Each case fills every field checked before the one it leaves out, so only that next check can
// fail. A type of 0 counts as missing, and "1000" clashes with the seeded account. The Problem
// carries both the message and the field key.
TEST(AccountSave, ChecksInTheirOrder)
{
    struct Case {
        GLAccountRow row;
        QString message;
        QString field;
    };
    const Case cases[] = {
        {account({}, {}, 0), QStringLiteral("Field 'Account no.' must have a value"),
         QStringLiteral("GLAccount")},
        {account("6000", {}, 0), QStringLiteral("Field 'Account Name' must have a value"),
         QStringLiteral("AccountName")},
        {account("6000", "Travel", 0), QStringLiteral("Field 'Account Type' must have a value"),
         QStringLiteral("AccountType")},
        {account("1000", "Travel", 4), QStringLiteral("Account no. already exists"),
         QStringLiteral("GLAccount")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        GLBooks books;
        const gl::AccountSave result = gl::saveAccount(books.db(), c.row, std::nullopt);
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(*result.problem, (core::Problem{c.message, c.field}));
        // The row count stays at the seeded four, so a refused save writes nothing.
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM GLAccnt")), 4);
    }
}

// Identifiers come from the current maximum, not from a counter, so deleting the highest account
// frees its number for reuse.
TEST(AccountSave, NewAccountsTakeTheHighestIdentifierPlusOne)
{
    testsupport::TestBooks books;
    EXPECT_EQ(gl::saveAccount(books.db(), account("1000", "Bank", 1), std::nullopt).glAccountID, 1);
    const int second =
        gl::saveAccount(books.db(), account("2000", "Payables", 2), std::nullopt).glAccountID;
    EXPECT_EQ(second, 2);
    GLAccountRow saved = *gl::accountById(books.db(), second);
    // deleteAccount returns no problem on success.
    EXPECT_FALSE(gl::deleteAccount(books.db(), saved));
    EXPECT_EQ(gl::saveAccount(books.db(), account("3000", "Sales", 3), std::nullopt).glAccountID, 2)
        << "the highest id was deleted, so it is given again";

    // An edit of an account changed meanwhile by another user is refused.
    GLAccountRow original = *gl::accountById(books.db(), 1);
    GLAccountRow edited = original;
    edited.accountName = QStringLiteral("Bank account");
    edited.suspended = true;
    books.db().execute(
        QStringLiteral("UPDATE GLAccnt SET AccountName = 'Cash' WHERE GLAccountID = 1"));
    // Passing the original makes the save compare it with the stored row. Here the stored name is
    // now Cash, so the save throws StoreError rather than returning a Problem.
    EXPECT_THROW(gl::saveAccount(books.db(), edited, original), store::StoreError);
    original.accountName = QStringLiteral("Cash");
    // Once the original matches what is stored, the save goes through and stores every edited
    // field, including suspended.
    EXPECT_FALSE(gl::saveAccount(books.db(), edited, original).problem);
    EXPECT_EQ(*gl::accountById(books.db(), 1), edited);
}

// Each case adds one reference to account 1 in a fresh database, then checks the refusal text and
// that the account is still there. The refusal starts with "Unable to delete '<number>:
// <name>'..." and a carriage return, followed by the reason for that table.
TEST(AccountDelete, EachReferenceRefusesInItsOrder)
{
    struct Case {
        const char* sql; // refers to account 1 ("1000: Bank")
        QString reason;
    };
    const Case cases[] = {
        {"INSERT INTO Item (ItemID, SalesGLAccountID) VALUES (1, 1)", gl::messages::ItemsExist},
        {"INSERT INTO Item (ItemID, COGSGLAccountID) VALUES (1, 1)", gl::messages::ItemsExist},
        {"INSERT INTO Item (ItemID, InventoryGLAccountID) VALUES (1, 1)", gl::messages::ItemsExist},
        {"INSERT INTO TaskType (TaskTypeID, SalesGLAccountID) VALUES (1, 1)",
         gl::messages::TaskTypesExist},
        {"INSERT INTO Tax (TaxID, TaxGLAccountID) VALUES (1, 1)", gl::messages::TaxesExist},
        {"INSERT INTO Currency (CurrencyID, DfltWriteOffGLAccountID) VALUES (1, 1)",
         gl::messages::CurrenciesExist},
        {"INSERT INTO Currency (CurrencyID, APGLAccountID) VALUES (1, 1)",
         gl::messages::CurrenciesExist},
        {"INSERT INTO Currency (CurrencyID, GainLossExchangeGLAccntID) VALUES (1, 1)",
         gl::messages::CurrenciesExist},
        {"INSERT INTO Currency (CurrencyID, APDiscGLAccountID) VALUES (1, 1)",
         gl::messages::CurrenciesExist},
        {"INSERT INTO Currency (CurrencyID, ARGLAccountID) VALUES (1, 1)",
         gl::messages::CurrenciesExist},
        {"INSERT INTO Currency (CurrencyID, ARDiscGLAccountID) VALUES (1, 1)",
         gl::messages::CurrenciesExist},
        {"INSERT INTO Bank (BankID, BankGLAccountID) VALUES (1, 1)", gl::messages::BanksExist},
        {"UPDATE Company SET DfltSalesGLAccountID = 1", gl::messages::CompanyDefaultSales},
        {"UPDATE Company SET DfltCOGSGLAccountID = 1", gl::messages::CompanyDefaultCOGS},
        {"UPDATE Company SET DfltInventoryGLAccountID = 1", gl::messages::CompanyDefaultInventory},
        {"INSERT INTO GLActual (GLAccountID, GLYear) VALUES (1, 2026)",
         gl::messages::GLTotalsExist},
        {"INSERT INTO GLBudget (GLAccountID, GLYear) VALUES (1, 2026)", gl::messages::BudgetExists},
        {"INSERT INTO GLHist (GLAccountID, GLYear) VALUES (1, 2026)",
         gl::messages::GLHistoryExists},
        {"INSERT INTO JVDet (JVID, Seq, GLAccountID) VALUES (1, 1, 1)", gl::messages::JVsExist},
        {"INSERT INTO APInvDet (APInvoiceID, Seq, GLAccountID) VALUES (1, 1, 1)",
         gl::messages::APInvoicesExist},
        {"INSERT INTO ARInvPmt (PaymentID, Seq, WriteOffGLAccountID) VALUES (1, 1, 1)",
         gl::messages::ARPaymentsExist},
        // Two references at once: the earlier check speaks.
        {"INSERT INTO Bank (BankID, BankGLAccountID) VALUES (1, 1); "
         "INSERT INTO Tax (TaxID, TaxGLAccountID) VALUES (1, 1)",
         gl::messages::TaxesExist},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        GLBooks books;
        books.db().execute(QString::fromLatin1(c.sql));
        const GLAccountRow bank = *gl::accountById(books.db(), 1);

        const std::optional<core::Problem> refusal = gl::deleteAccount(books.db(), bank);

        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, u"Unable to delete '1000: Bank'...\r" + c.reason);
        EXPECT_TRUE(gl::accountById(books.db(), 1));
    }

    // References to other accounts do not count.
    GLBooks books;
    books.db().execute(QStringLiteral("INSERT INTO Bank (BankID, BankGLAccountID) VALUES (1, 2)"));
    EXPECT_FALSE(gl::deleteAccount(books.db(), *gl::accountById(books.db(), 1)));
    EXPECT_FALSE(gl::accountById(books.db(), 1));
}

TEST(AccountList, SortsFiltersAndFindsByPrefix)
{
    GLBooks books;
    // Numbers 100 and 200 are added so that text order shows: 100, 1000, 200, 2000. Number 5000 is
    // the one suspended account, as the filter checks below show.
    books.db().execute(QStringLiteral(
        "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
        "(5, '100', 'cash float', 1), (6, '200', 'Admin', 4)"));
    // Joins the account numbers of a listing with single spaces so a whole order can be compared
    // as one string.
    auto numbers = [&](const gl::AccountListQuery& query) {
        QStringList result;
        for (const GLAccountRow& row : gl::listAccounts(books.db(), query))
            result << row.glAccount;
        return result.join(u' ');
    };
    // The default query sorts by number and leaves out no type and no suspended account.
    EXPECT_EQ(numbers({}), u"100 1000 200 2000 4000 5000") << "numbers compare as text";
    EXPECT_EQ(numbers({gl::AccountOrder::ByName, {}, gl::SuspendedFilter::All}),
              u"200 1000 100 2000 5000 4000")
        << "names ignore case";
    EXPECT_EQ(numbers({gl::AccountOrder::ByNumber, gl::Expense, gl::SuspendedFilter::All}),
              u"200 5000");
    EXPECT_EQ(numbers({gl::AccountOrder::ByNumber, gl::Revenue, gl::SuspendedFilter::All}),
              u"4000");
    EXPECT_EQ(numbers({gl::AccountOrder::ByNumber, {}, gl::SuspendedFilter::Yes}), u"5000");
    EXPECT_EQ(numbers({gl::AccountOrder::ByNumber, gl::Expense, gl::SuspendedFilter::No}), u"200");

    const std::vector<GLAccountRow> byNumber = gl::listAccounts(books.db());
    // Prefix search returns the index of the first row in the given list whose number starts with
    // the prefix, or nothing when none does.
    EXPECT_EQ(gl::findAccountByNumberPrefix(byNumber, QStringLiteral("10")), 0u);
    EXPECT_EQ(gl::findAccountByNumberPrefix(byNumber, QStringLiteral("109")), std::nullopt);
    const std::vector<GLAccountRow> byName =
        gl::listAccounts(books.db(), {gl::AccountOrder::ByName, {}, gl::SuspendedFilter::All});
    // The name search ignores case: "CA" finds "cash float" at index 2 of the listing sorted by
    // name.
    EXPECT_EQ(gl::findAccountByNamePrefix(byName, QStringLiteral("CA")), 2u);
    EXPECT_EQ(gl::accountTypeName(gl::RetainedEarnings), u"Ret. Earnings");
    // A type with no label gives an empty string.
    EXPECT_EQ(gl::accountTypeName(9), QString());
}
