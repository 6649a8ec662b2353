/*
 * Tests the currency rules, each on a GLBooks database with a small chart of accounts. complete()
 * builds a currency that passes every check, and each save case breaks fields to see which check
 * reports first. The tests also cover how identifiers and unique names are assigned, how an edit
 * is refused with StoreError when the stored row changed after it was read, the order in which
 * uses of a currency block its deletion, and how the list is sorted.
 */
#include "CurrencyRules.h"
#include "GLBooks.h"
#include "ReferenceMessages.h"
#include "StoreError.h"

#include <gtest/gtest.h>

using reference::CurrencyRow;
namespace messages = reference::messages;

namespace {

// Accounts of the small chart: 1 Bank, 2 Payables, 3 Sales.
CurrencyRow complete(const char* name, std::optional<double> rate = std::nullopt)
{
    // The gain/loss account is set only when a rate is given. Saving complete("Dollar") with no
    // rate and no gain/loss account succeeds, so an unset rate needs none.
    CurrencyRow row;
    row.currencyName = QString::fromLatin1(name);
    row.exchangeRate = rate;
    row.apGLAccountID = 2;
    row.apDiscGLAccountID = 3;
    row.arGLAccountID = 1;
    row.arDiscGLAccountID = 3;
    row.gainLossExchangeGLAccntID = rate ? std::optional<int>(3) : std::nullopt;
    return row;
}

} // namespace

TEST(CurrencyRules, SaveChecksInTheirOrder)
{
    struct Case {
        const char* what;
        void (*change)(CurrencyRow&);
        QString message;
        QString field;
    };
    // Each case's message is the first failing check. "no AP account, negative rate" reports the
    // AP account, so that check comes before the rate. "rate 1 without gain/loss account" also
    // lacks an AR account, yet reports gain/loss, which comes first. Account 99 is not in the
    // chart.
    const Case cases[] = {
        {"no name, no accounts", [](CurrencyRow& c) { c = CurrencyRow(); },
         messages::CurrencyNameRequired, "CurrencyName"},
        {"no AP account, negative rate",
         [](CurrencyRow& c) {
             c.apGLAccountID.reset();
             c.exchangeRate = -1;
         },
         messages::APAccountRequired, "APGLAccountID"},
        {"negative rate", [](CurrencyRow& c) { c.exchangeRate = -0.5; },
         messages::NegativeExchangeRate, "ExchangeRate"},
        {"rate 1 without gain/loss account",
         [](CurrencyRow& c) {
             c.exchangeRate = 1;
             c.gainLossExchangeGLAccntID.reset();
             c.arGLAccountID.reset();
         },
         messages::GainLossAccountRequired, "GainLossExchangeGLAccntID"},
        {"no AR account", [](CurrencyRow& c) { c.arGLAccountID.reset(); },
         messages::ARAccountRequired, "ARGLAccountID"},
        {"no AP discount account", [](CurrencyRow& c) { c.apDiscGLAccountID.reset(); },
         messages::APDiscountAccountRequired, "APDiscGLAccountID"},
        {"no AR discount account", [](CurrencyRow& c) { c.arDiscGLAccountID.reset(); },
         messages::ARDiscountAccountRequired, "ARDiscGLAccountID"},
        {"AP discount account gone", [](CurrencyRow& c) { c.apDiscGLAccountID = 99; },
         messages::AccountNoLongerExists, "APDiscGLAccountID"},
        {"write-off account gone", [](CurrencyRow& c) { c.dfltWriteOffGLAccountID = 99; },
         messages::AccountNoLongerExists, "DfltWriteOffGLAccountID"},
        {"gain/loss account gone", [](CurrencyRow& c) { c.gainLossExchangeGLAccntID = 99; },
         messages::AccountNoLongerExists, "GainLossExchangeGLAccntID"},
    };
    // One database serves every case because none of them saves; the count at the end confirms it.
    gltest::GLBooks books;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrencyRow row = complete("Euro");
        c.change(row);
        const reference::CurrencySave save = reference::saveCurrency(books.db(), row, {});
        ASSERT_TRUE(save.problem);
        EXPECT_EQ(save.problem->message, c.message);
        EXPECT_EQ(save.problem->field, c.field);
    }
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Currency")), 0);
}

TEST(CurrencyRules, ARateOfZeroNeedsNoGainLossAccount)
{
    gltest::GLBooks books;
    // A rate of 0 is accepted without a gain/loss account, while a rate of 1 without one is
    // refused.
    EXPECT_FALSE(reference::saveCurrency(books.db(), complete("Dollar", 0.0), {}).problem);
}

TEST(CurrencyRules, NewIdentifiersFollowTheLargestAndNamesAreUnique)
{
    gltest::GLBooks books;
    EXPECT_EQ(reference::saveCurrency(books.db(), complete("Dollar"), {}).currencyID, 1);
    books.db().execute(QStringLiteral(
        "INSERT INTO Currency (CurrencyID, CurrencyName) VALUES (2, 'Pound'), (5, 'Yen')"));

    // Stored identifiers 1, 2 and 5 lead to 5 + 1 = 6.
    EXPECT_EQ(reference::saveCurrency(books.db(), complete("Euro", 1.5), {}).currencyID, 6);

    // "Euro" was saved just above, so only the rate differs. The save is refused and the count
    // stays at 4: Dollar, Pound, Yen and Euro.
    const reference::CurrencySave duplicate =
        reference::saveCurrency(books.db(), complete("Euro", 1.2), {});
    ASSERT_TRUE(duplicate.problem);
    EXPECT_EQ(duplicate.problem->message, messages::CurrencyExists);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Currency")), 4);
}

TEST(CurrencyRules, AnEditOverAnotherUsersChangeIsRefused)
{
    gltest::GLBooks books;
    const int id = reference::saveCurrency(books.db(), complete("Euro", 1.5), {}).currencyID;
    const CurrencyRow read = *reference::readCurrency(books.db(), id);
    // The direct update stands for another user changing the row after it was read.
    books.db().execute(QStringLiteral("UPDATE Currency SET ExchangeRate = 1.6"));

    CurrencyRow edited = read;
    edited.currencyName = QStringLiteral("Euros");
    // The stored rate no longer matches the row as read, so the save throws CodeRowChanged instead
    // of returning a problem, and the other user's 1.6 stays.
    try {
        reference::saveCurrency(books.db(), edited, read);
        FAIL() << "saved over another user's change";
    } catch (const store::StoreError& error) {
        EXPECT_EQ(error.code(), store::CodeRowChanged);
    }
    EXPECT_EQ(reference::readCurrency(books.db(), id)->exchangeRate, 1.6);
}

TEST(CurrencyRules, DeleteIsRefusedWhileBanksVendorsOrCustomersUseIt)
{
    struct Case {
        const char* rows;
        QString reason;
    };
    // When several kinds of row use the currency, the first present in the order banks, vendors,
    // customers is the reason given.
    const Case cases[] = {
        {"INSERT INTO Bank (BankID, BankName, CurrencyID) VALUES (1, 'B', 1);"
         "INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) VALUES (1, '1', 'V', 1)",
         messages::BanksExistForCurrency},
        {"INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) VALUES (1, '1', 'V', 1);"
         "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID) "
         "VALUES (1, '1', 'C', 1)",
         messages::VendorsExistForCurrency},
        {"INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID) "
         "VALUES (1, '1', 'C', 1)",
         messages::CustomersExistForCurrency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        gltest::GLBooks books;
        reference::saveCurrency(books.db(), complete("Euro"), {});
        books.db().execute(QString::fromLatin1(c.rows));
        const CurrencyRow euro = *reference::readCurrency(books.db(), 1);

        const std::optional<core::Problem> refused = reference::deleteCurrency(books.db(), euro);

        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, messages::unableToDeleteCurrency("Euro", c.reason));
        // The refused currency is still stored.
        EXPECT_TRUE(reference::readCurrency(books.db(), 1));
    }
    // With nothing using it, the currency is deleted and the list is left empty.
    gltest::GLBooks books;
    reference::saveCurrency(books.db(), complete("Euro"), {});
    EXPECT_FALSE(reference::deleteCurrency(books.db(), *reference::readCurrency(books.db(), 1)));
    EXPECT_TRUE(reference::listCurrencies(books.db()).empty());
}

TEST(CurrencyRules, TheListIsOrderedByNameIgnoringCase)
{
    gltest::GLBooks books;
    for (const char* name : {"euro", "Dollar", "Pound"})
        reference::saveCurrency(books.db(), complete(name), {});
    QStringList names;
    for (const CurrencyRow& row : reference::listCurrencies(books.db()))
        names << row.currencyName;
    // The lower-case "euro" sorts between Dollar and Pound, so the names are compared ignoring
    // case.
    EXPECT_EQ(names, QStringList({"Dollar", "euro", "Pound"}));
}
