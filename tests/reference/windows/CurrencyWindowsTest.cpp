/*
 * Drives the currency record window and the currency list against books with one unused currency,
 * 'US Dollars', and accounts numbered 1000, 2000 and 4000. fill types a name, a rate and six
 * account numbers, committing each entry in page order, and then marks the window changed. runOk
 * then either saves or shows one message, which the test answers with OK. A refused save must keep
 * the input, switch to the page holding the bad field and focus that field. List tests position on
 * the currency, answer the delete prompts, and check that a currency in use survives with its
 * refusal reason.
 */
#include "GLWindowBooks.h"

#include "AccountEntry.h"
#include "CurrencyRules.h"
#include "ReferenceMessages.h"
#include "TfrmCurrencies.h"
#include "TfrmCurrency.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::WindowBooks;
using reference::TfrmCurrency;

namespace {

namespace msg = reference::messages;

// The account numbers typed into the six entries, in the page's order; empty leaves one empty.
using AccountNumbers = std::array<QString, TfrmCurrency::AccountCount>;

// One window's worth of typed text; an empty string leaves its field or entry blank.
struct CurrencyInput {
    QString name;
    QString rate;
    AccountNumbers accounts;
};

// Payables for both control accounts and discounts, Sales for write-offs and gains/losses.
const AccountNumbers AllAccounts = {u"2000"_s, u"2000"_s, u"1000"_s,
                                    u"1000"_s, u"4000"_s, u"4000"_s};

// Copies AllAccounts with the entry at position which emptied, giving input that fails only on
// that one account.
AccountNumbers without(int which)
{
    AccountNumbers numbers = AllAccounts;
    // which is a TfrmCurrency::Account value used as an index, so the enum's order must match the
    // array's order.
    numbers[static_cast<size_t>(which)].clear();
    return numbers;
}

void fill(TfrmCurrency& window, const CurrencyInput& input)
{
    window.currencyName()->setText(input.name);
    window.exchangeRate()->setText(input.rate);
    // Each number typed and left, as the user moves on to the next entry.
    for (int which = 0; which < TfrmCurrency::AccountCount; ++which) {
        // Account(which) relies on the enum running from 0 to AccountCount - 1 in the same order
        // as AccountNumbers.
        ui::AccountEntry* entry = window.account(TfrmCurrency::Account(which));
        entry->numberEdit()->setText(input.accounts[static_cast<size_t>(which)]);
        EXPECT_TRUE(entry->commitPendingEdit());
    }
    // Marking the window changed makes runOk treat the input as an edit to save.
    window.markChanged();
}

// An account entry's number edit is known by the entry that holds it.
QString focusedName(const QWidget& window)
{
    QWidget* focused = window.focusWidget();
    if (!focused)
        return QString();
    if (auto* entry = qobject_cast<ui::AccountEntry*>(focused->parentWidget()))
        return entry->objectName();
    return focused->objectName();
}

// Account 1 is numbered 1000, account 2 is 2000 and account 3 is 4000, as the IDs saved in the
// save test bear out.
class CurrencyBooks : public WindowBooks {
public:
    // "US Dollars" (1) at 1.25 is used by nothing; accounts as AllAccounts names them.
    CurrencyBooks()
    {
        // Account 3 is used here only as the gain/loss account, which lets the refused-save case
        // delete it without touching any other seeded link.
        db().execute(
            u"INSERT INTO Currency (CurrencyID, CurrencyName, ExchangeRate, APGLAccountID, "
            "APDiscGLAccountID, ARGLAccountID, ARDiscGLAccountID, GainLossExchangeGLAccntID) "
            "VALUES (1, 'US Dollars', 1.25, 2, 2, 1, 1, 3)"_s);
    }
};

TEST(TfrmCurrency, RefusedSavesTellTheUserShowThePageAndKeepTheInput)
{
    struct Case {
        CurrencyInput input;
        QString message;
        const char* focused;
        int page;
        // Run between filling the window and OK: the world changing under an open window.
        const char* meanwhile = nullptr;
    };
    // Each case breaks one rule: an empty name, a missing account, a negative or unreadable rate,
    // a duplicate name, or an account deleted after filling. Page 0 holds the name and rate, and
    // page 1 holds the accounts. The gain/loss case gives rate 1, since the save test shows that
    // an empty rate needs no gain/loss account.
    const Case cases[] = {
        {{QString(), u"0"_s, AllAccounts}, msg::CurrencyNameRequired, "edtCurrencyName", 0},
        {{u"Euros"_s, u"0"_s, without(TfrmCurrency::APAccount)},
         msg::APAccountRequired,
         "accAPGLAccount",
         1},
        {{u"Euros"_s, u"-1.5"_s, AllAccounts}, msg::NegativeExchangeRate, "edtExchangeRate", 0},
        {{u"Euros"_s, u"1"_s, without(TfrmCurrency::GainLoss)},
         msg::GainLossAccountRequired,
         "accGainLossExchangeGLAccnt",
         1},
        {{u"Euros"_s, u"0"_s, without(TfrmCurrency::ARAccount)},
         msg::ARAccountRequired,
         "accARGLAccount",
         1},
        {{u"Euros"_s, u"0"_s, without(TfrmCurrency::APDiscounts)},
         msg::APDiscountAccountRequired,
         "accAPDiscGLAccount",
         1},
        {{u"Euros"_s, u"0"_s, without(TfrmCurrency::ARDiscounts)},
         msg::ARDiscountAccountRequired,
         "accARDiscGLAccount",
         1},
        {{u"Euros"_s, u"1,5x"_s, AllAccounts},
         u"'1,5x' is not a number...\rField 'Exchange Rate' must be a number"_s,
         "edtExchangeRate",
         0},
        {{u"US Dollars"_s, u"1.3"_s, AllAccounts}, msg::CurrencyExists, "edtCurrencyName", 0},
        // Sales is the write-off account; another workstation deletes it before OK.
        {{u"Euros"_s, u"1.3"_s, AllAccounts},
         msg::AccountNoLongerExists,
         "accDfltWriteOffGLAccount",
         1,
         "DELETE FROM GLAccnt WHERE GLAccountID = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        CurrencyBooks books;
        auto* window = new TfrmCurrency(books.context, std::nullopt);
        window->show();
        fill(*window, c.input);
        // The deletion runs after fill, so the account was found when typed and goes missing only
        // at save.
        if (c.meanwhile)
            books.db().execute(QString::fromLatin1(c.meanwhile));
        books.responder.expect({ui::MessageButton::OK});

        EXPECT_FALSE(window->runOk());

        // The responder records each message shown; exactly one, the expected text, must appear.
        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pages()->currentIndex(), c.page);
        EXPECT_EQ(focusedName(*window), QLatin1String(c.focused));
        EXPECT_EQ(window->currencyName()->text(), c.input.name);
        EXPECT_EQ(window->exchangeRate()->text(), c.input.rate);
        // The title follows the typed name even though nothing was saved, and stays 'New Currency'
        // while the name is empty.
        EXPECT_EQ(window->windowTitle(), c.input.name.isEmpty() ? u"New Currency"_s : c.input.name);
        // The seeded currency is still the only row, so no refused save wrote one.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM Currency"_s), 1);
    }
}

TEST(TfrmCurrency, SavesANewCurrencyWithItsAccountsAndAnEditKeepsItsIdentifier)
{
    CurrencyBooks books;
    auto* created = new TfrmCurrency(books.context, std::nullopt);
    created->show();
    // No rate: booked without conversion, so no gain/loss account is needed.
    fill(*created, {u"Canadian Dollars"_s, QString(), without(TfrmCurrency::GainLoss)});
    ASSERT_TRUE(created->runOk());
    EXPECT_TRUE(books.responder.texts().isEmpty());
    // The new currency takes ID 2. The number 2000 is saved as account 2, 1000 as account 1 and
    // 4000 as account 3, and the blank gain/loss entry is saved as no account.
    const std::optional<reference::CurrencyRow> canadian = reference::readCurrency(books.db(), 2);
    ASSERT_TRUE(canadian);
    EXPECT_EQ(canadian->currencyName, u"Canadian Dollars"_s);
    // An empty rate is saved as no rate, not as zero.
    EXPECT_FALSE(canadian->exchangeRate.has_value());
    EXPECT_EQ(canadian->apGLAccountID, 2);
    EXPECT_EQ(canadian->arDiscGLAccountID, 1);
    EXPECT_EQ(canadian->dfltWriteOffGLAccountID, 3);
    EXPECT_EQ(canadian->gainLossExchangeGLAccntID, std::nullopt);

    // Opening ID 1 loads its stored values: rate 1.25 shows as '1.25', and gain/loss account 3
    // shows as number 4000.
    auto* edited = new TfrmCurrency(books.context, 1);
    edited->show();
    EXPECT_EQ(edited->windowTitle(), u"US Dollars"_s);
    EXPECT_EQ(edited->exchangeRate()->text(), u"1.25"_s);
    EXPECT_EQ(edited->account(TfrmCurrency::GainLoss)->numberEdit()->text(), u"4000"_s);
    edited->exchangeRate()->setText(u"1.375"_s);
    edited->markChanged();
    ASSERT_TRUE(edited->runOk());
    const std::optional<reference::CurrencyRow> us = reference::readCurrency(books.db(), 1);
    ASSERT_TRUE(us);
    EXPECT_EQ(us->exchangeRate, 1.375);
    // The count of two shows that the edit updated row 1 in place rather than adding a row.
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM Currency"_s), 2);
}

TEST(TfrmCurrency, ChoosingOnlyAnAccountCountsAsAChangeThatClosingOffersToSave)
{
    CurrencyBooks books;
    auto* window = new TfrmCurrency(books.context, 1);
    window->show();
    // markChanged is not called, so assigning an account must by itself mark the window as
    // changed.
    ASSERT_TRUE(window->account(TfrmCurrency::WriteOffs)->assignAccountId(3));
    // Answering Yes to the save prompt on close makes the window save before it closes.
    books.responder.expect({ui::MessageButton::Yes});

    window->close();

    EXPECT_EQ(books.responder.texts(), QStringList{u"Do you want to save changes?"_s});
    const std::optional<reference::CurrencyRow> us = reference::readCurrency(books.db(), 1);
    ASSERT_TRUE(us);
    EXPECT_EQ(us->dfltWriteOffGLAccountID, 3);
}

TEST(TfrmCurrencies, ARefusedDeleteNamesTheFirstUserOfTheCurrencyAndKeepsIt)
{
    struct Case {
        const char* users;
        QString reason;
    };
    // Each case adds users of currency 1, and the reason shown is for the first kind of user
    // found; the first case shows that banks are checked before vendors.
    const Case cases[] = {
        // Banks are asked about first, even when a vendor uses the currency too.
        {"INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) "
         "VALUES (1, '1001', 'Acme', 1);"
         "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) "
         "VALUES (1, 'First Bank', 1, 1)",
         msg::BanksExistForCurrency},
        {"INSERT INTO Vendor (VendorID, VendorNo, VendorName, CurrencyID) "
         "VALUES (1, '1001', 'Acme', 1)",
         msg::VendorsExistForCurrency},
        {"INSERT INTO Customer (CustomerID, CustomerNo, CustomerName, CurrencyID) "
         "VALUES (1, '1001', 'Bloggs', 1)",
         msg::CustomersExistForCurrency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        CurrencyBooks books;
        books.db().execute(QString::fromLatin1(c.users));
        reference::TfrmCurrencies list(books.context);
        list.show();
        ASSERT_TRUE(list.positionOn(1));
        // Two OKs are queued: one confirms the delete prompt and one dismisses the refusal.
        books.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});

        list.deleteRecord();

        EXPECT_EQ(books.responder.texts(),
                  (QStringList{u"Delete 'US Dollars'?"_s,
                               u"Unable to delete 'US Dollars'...\r"_s + c.reason}));
        // The refusal leaves the row in both the database and the list.
        EXPECT_TRUE(reference::readCurrency(books.db(), 1).has_value());
        EXPECT_EQ(list.rowCount(), 1);
    }
}

TEST(TfrmCurrencies, ACurrencyNobodyUsesIsDeletedAfterOK)
{
    CurrencyBooks books;
    reference::TfrmCurrencies list(books.context);
    list.show();
    ASSERT_EQ(list.windowTitle(), u"Currencies"_s);
    ASSERT_TRUE(list.positionOn(1));
    // A single OK answers the confirmation; no refusal follows.
    books.responder.expect({ui::MessageButton::OK});

    list.deleteRecord();

    EXPECT_EQ(books.responder.texts(), QStringList{u"Delete 'US Dollars'?"_s});
    EXPECT_FALSE(reference::readCurrency(books.db(), 1).has_value());
    // The list drops the deleted row without a separate refresh.
    EXPECT_EQ(list.rowCount(), 0);
}

} // namespace
