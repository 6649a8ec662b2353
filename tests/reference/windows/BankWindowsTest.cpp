/*
 * Drives the bank windows against books holding two currencies and one bank that already has a
 * cheque. The single-bank window is filled through its widgets, its account entry is committed and
 * the window is marked changed before runOk. Refusals are answered through the responder and
 * checked for their message, the focused field and an unchanged database. A saved window's signal
 * refreshes the bank list, and the bank book grid is checked for its running balance and its
 * selected row.
 */
#include "GLWindowBooks.h"

#include "AccountEntry.h"
#include "BankRules.h"
#include "LookupComboBox.h"
#include "TfrmBank.h"
#include "TfrmBankBook.h"
#include "TfrmBanks.h"

#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::WindowBooks;

namespace {

// Each case builds its own books, so no case sees another case's saves.
class BankBooks : public WindowBooks {
public:
    // "Dollars" (1) and "Euros" (2); "Main" (1) in dollars on account 1000, with a cheque drawn.
    BankBooks()
    {
        db().execute(u"INSERT INTO Currency (CurrencyID, CurrencyName, APGLAccountID) VALUES "
                     "(1, 'Dollars', 2), (2, 'Euros', 2);"
                     "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES (1, "
                     "'Main', 1, 1);"
                     "INSERT INTO APCheq (ChequeID, BankID) VALUES (1, 1)"_s);
    }
};

QString focusedName(const QWidget& window)
{
    // When the inner edit of an account entry has focus, this reports the entry's name instead, so
    // cases can name the account field as the user sees it.
    QWidget* focused = window.focusWidget();
    if (!focused)
        return QString();
    if (auto* entry = qobject_cast<ui::AccountEntry*>(focused->parentWidget()))
        return entry->objectName();
    return focused->objectName();
}

} // namespace

TEST(TfrmBank, RefusedSavesFocusTheFieldAndKeepTheWindowOpen)
{
    struct Case {
        const char* what;
        std::optional<int> bankID;
        QString name;
        std::optional<qint64> currency;
        QString account;
        QString message;
        const char* focused;
    };
    const Case cases[] = {
        {"no name", std::nullopt, QString(), 1, u"1000"_s, u"Field 'Bank Name' must have a value"_s,
         "edtBankName"},
        {"no currency", std::nullopt, u"Savings"_s, std::nullopt, u"1000"_s,
         u"Field 'Currency' must have a value"_s, "cboCurrency"},
        {"no account", std::nullopt, u"Savings"_s, 1, QString(),
         u"Field 'Bank GL Account' must have a value"_s, "accBankGLAccount"},
        {"same name", std::nullopt, u"Main"_s, 1, u"1000"_s, u"Bank already exists"_s,
         "edtBankName"},
        {"currency of a bank with cheques", 1, u"Main"_s, 2, u"1000"_s,
         u"Currency cannot be changed... \rAP cheque(s) already exist"_s, "cboCurrency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BankBooks books;
        auto* window = new reference::TfrmBank(books.context, c.bankID);
        window->show();
        window->bankName()->setText(c.name);
        window->currency()->setCurrentId(c.currency);
        window->account()->numberEdit()->setText(c.account);
        // Commits the typed number as leaving the field would; it must succeed even when the
        // number is empty.
        EXPECT_TRUE(window->account()->commitPendingEdit());
        // Marks the window changed so that runOk treats the input as an edit to save.
        window->markChanged();
        // Queues one OK to answer the single refusal message.
        books.responder.expect({ui::MessageButton::OK});

        EXPECT_FALSE(window->runOk());

        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(focusedName(*window), QLatin1String(c.focused));
        // Bank 1 keeps currency 1 in every case, so the refused switch to Euros on a bank with a
        // cheque wrote nothing.
        EXPECT_EQ(reference::readBank(books.db(), 1)->currencyID, 1);
        EXPECT_EQ(books.count(u"SELECT count(*) FROM Bank"_s), 1);
    }
}

TEST(TfrmBank, SavesANewBankThatTheListThenShows)
{
    BankBooks books;
    auto* list = new reference::TfrmBanks(books.context);
    list->show();
    auto* window = new reference::TfrmBank(books.context, std::nullopt);
    // The list refreshes only when the record window emits saved, so this connection is what makes
    // the new bank appear.
    QObject::connect(window, &ui::RecordWindow::saved, list, &ui::ListWindow::refresh);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"New Bank"_s);
    window->bankName()->setText(u"Euro Account"_s);
    window->currency()->setCurrentId(2);
    window->account()->numberEdit()->setText(u"1000"_s);
    EXPECT_TRUE(window->account()->commitPendingEdit());
    window->markChanged();

    ASSERT_TRUE(window->runOk());

    // The new bank takes ID 2, currency 2 and GL account 1, the account numbered 1000.
    EXPECT_EQ(reference::readBank(books.db(), 2), (reference::BankRow{2, u"Euro Account"_s, 2, 1}));
    ASSERT_EQ(list->rowCount(), 2);
    // 'Euro Account' sorts ahead of 'Main', so it is row 0.
    EXPECT_EQ(list->model()->rowAt(0).bank.bankName, u"Euro Account"_s);
    EXPECT_EQ(list->model()->rowAt(0).currencyName, u"Euros"_s);
}

TEST(TfrmBankBook, ShowsTheLatestRowLastAndSelected)
{
    BankBooks books;
    // Amounts are stored in ten-thousandths: 50000000 is 5,000.00, and -9800000 is 980.00, which
    // the grid shows in parentheses as a negative.
    books.db().execute(
        u"INSERT INTO GLHist (GLAccountID, GLYear, GLPeriod, Source, TransDate, Amount, "
        "TransDescription) VALUES (1, 2026, 1, 'GL', '2026-01-05', 50000000, 'Opening'), "
        "(1, 2026, 1, 'GL', '2026-01-07', -9800000, 'Rent')"_s);
    reference::TfrmBankBook book(books.context);
    book.setBank(1);
    book.show();

    ASSERT_EQ(book.grid()->rowCount(), 2);
    EXPECT_EQ(book.grid()->item(1, reference::TfrmBankBook::Description)->text(), u"Rent"_s);
    EXPECT_EQ(book.grid()->item(1, reference::TfrmBankBook::Amount)->text(), u"(980.00)"_s);
    // The balance runs down the rows: 5,000.00 - 980.00 = 4,020.00.
    EXPECT_EQ(book.grid()->item(1, reference::TfrmBankBook::Balance)->text(), u"4,020.00"_s);
    EXPECT_EQ(book.grid()->item(0, reference::TfrmBankBook::Date)->text(), u"05 Jan 26"_s);
    // The newest row is last and current, so the grid opens on the latest entry.
    EXPECT_EQ(book.grid()->currentRow(), 1);
}
