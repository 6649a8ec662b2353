/*
 * Drives the GL account windows through their public widgets: the single-account editor, the
 * account list with its filter dialog, and the search picker. Each case builds fresh books, sets
 * inputs, and triggers a save, delete or filter through calls a user's clicks would reach. It then
 * checks both what the window shows and what the database holds. Message boxes are answered by a
 * scripted responder primed with expect before the action, and its texts record each message
 * shown.
 */
#include "GLWindowBooks.h"

#include "FilterListChoice.h"
#include "GLMessages.h"
#include "TfrmGLAccount.h"
#include "TfrmGLAccountSearch.h"
#include "TfrmGLAccounts.h"
#include "TfrmGLAccountsFilter.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::WindowBooks;

namespace {

// The type is the id of that account type's button in the window's button group.
struct AccountInput {
    QString number;
    QString name;
    int type; // 0: no type chosen
};

// The type button is looked up by id in the group, so a non-zero type must be one of the group's
// ids. markChanged runs last, after every input is set.
void fill(gl::TfrmGLAccount& window, const AccountInput& input)
{
    window.accountNo()->setText(input.number);
    window.accountName()->setText(input.name);
    if (input.type != 0)
        window.typeGroup()->button(input.type)->setChecked(true);
    window.markChanged();
}

TEST(TfrmGLAccount, RefusedSavesTellTheUserAndKeepTheWindowWithItsInput)
{
    struct Case {
        AccountInput input;
        QString message;
        const char* focused;
    };
    // The first three cases each leave out one required input; the fourth repeats an existing
    // number. The focus names are widget object names: the number edit, the name edit, and the
    // Asset radio button when no type is chosen.
    const Case cases[] = {
        {{QString(), u"Petty cash"_s, gl::Asset}, gl::messages::AccountNoRequired, "edtGLAccount"},
        {{u"1010"_s, QString(), gl::Asset}, gl::messages::AccountNameRequired, "edtAccountName"},
        {{u"1010"_s, u"Petty cash"_s, 0}, gl::messages::AccountTypeRequired, "rbAsset"},
        // "1000" is the bank's number already.
        {{u"1000"_s, u"Petty cash"_s, gl::Asset}, gl::messages::AccountNoExists, "edtGLAccount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        WindowBooks books;
        // With no id, the window opens on a new account.
        auto* window = new gl::TfrmGLAccount(books.context, std::nullopt);
        window->show();
        fill(*window, c.input);
        // A single OK answers the one message box expected; texts then holds exactly that message.
        books.responder.expect({ui::MessageButton::OK});

        EXPECT_FALSE(window->runOk());

        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->accountNo()->text(), c.input.number);
        EXPECT_EQ(window->accountName()->text(), c.input.name);
        ASSERT_NE(window->focusWidget(), nullptr);
        EXPECT_EQ(window->focusWidget()->objectName(), QLatin1String(c.focused));
        // The books start with four accounts, so a count of 4 shows nothing was written.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM GLAccnt"_s), 4);
    }
}

TEST(TfrmGLAccount, ANewAccountTakesTheNextIdentifierAndAnEditKeepsItsOwn)
{
    WindowBooks books;
    auto* created = new gl::TfrmGLAccount(books.context, std::nullopt);
    created->show();
    fill(*created, {u"1010"_s, u"Petty cash"_s, gl::Asset});
    ASSERT_TRUE(created->runOk());
    const std::optional<gl::GLAccountRow> petty = gl::accountByNumber(books.db(), u"1010"_s);
    ASSERT_TRUE(petty);
    // The books' accounts use ids 1 to 4, so the new account takes 5.
    EXPECT_EQ(petty->glAccountID, 5);

    // Id 4 opens Rent, which starts suspended; the window title is the account's name.
    auto* edited = new gl::TfrmGLAccount(books.context, 4);
    edited->show();
    EXPECT_EQ(edited->windowTitle(), u"Rent"_s);
    EXPECT_TRUE(edited->suspended()->isChecked());
    edited->suspended()->setChecked(false);
    edited->typeGroup()->button(gl::Liability)->setChecked(true);
    edited->markChanged();
    ASSERT_TRUE(edited->runOk());
    const std::optional<gl::GLAccountRow> rent = gl::accountById(books.db(), 4);
    ASSERT_TRUE(rent);
    EXPECT_FALSE(rent->suspended);
    EXPECT_EQ(rent->accountType, gl::Liability);
    // Neither save raised a message box.
    EXPECT_TRUE(books.responder.texts().isEmpty());
}

TEST(TfrmGLAccounts, ARefusedDeleteNamesTheAccountAndItsReasonAndKeepsIt)
{
    struct Case {
        const char* references;
        QString reason;
    };
    const Case cases[] = {
        {"INSERT INTO GLActual (GLAccountID, GLYear, ActualBudget, Amount1) "
         "VALUES (1, 2026, 'A', 10000)",
         gl::messages::GLTotalsExist},
        {"INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType) "
         "VALUES (1, 2026, 1, 1001, 'GL', 'JV');"
         "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES (1, 1, 1, 10000)",
         gl::messages::JVsExist},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        WindowBooks books;
        // Each case gives account 1 one kind of reference, a GL totals row or a journal-voucher
        // line, and either one blocks the delete.
        books.db().execute(QString::fromLatin1(c.references));
        gl::TfrmGLAccounts list(books.context);
        list.show();
        ASSERT_TRUE(list.positionOn(1));
        // The first OK answers the confirmation question, and the second closes the refusal
        // message, which joins the account's label and the reason with "\r".
        books.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});

        list.deleteRecord();

        EXPECT_EQ(books.responder.texts(),
                  (QStringList{u"Delete '1000: Bank'?"_s,
                               u"Unable to delete '1000: Bank'...\r"_s + c.reason}));
        EXPECT_TRUE(gl::accountById(books.db(), 1).has_value());
        EXPECT_EQ(list.rowCount(), 4);
    }
}

TEST(TfrmGLAccounts, TheFilterKeepsTheChosenTypeAndSuspension)
{
    struct Case {
        QString type; // as the combo lists it; empty for none
        ui::YesNoAll suspended;
        QStringList numbers;
        QString caption;
    };
    // A chosen type or Suspended=No adds "(Filtered)" to the caption even when nothing matches.
    // Rent is the only expense account and is suspended, so Expense with No lists none.
    const Case cases[] = {
        {u"Revenue"_s, ui::YesNoAll::All, {u"4000"_s}, u"GL Accounts (Filtered)"_s},
        {u"Expense"_s, ui::YesNoAll::All, {u"5000"_s}, u"GL Accounts (Filtered)"_s},
        {QString(),
         ui::YesNoAll::No,
         {u"1000"_s, u"2000"_s, u"4000"_s},
         u"GL Accounts (Filtered)"_s},
        {u"Expense"_s, ui::YesNoAll::No, {}, u"GL Accounts (Filtered)"_s},
        {QString(),
         ui::YesNoAll::All,
         {u"1000"_s, u"2000"_s, u"4000"_s, u"5000"_s},
         u"GL Accounts"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        WindowBooks books;
        gl::TfrmGLAccounts list(books.context);
        list.show();
        gl::TfrmGLAccountsFilter* filter = list.accountsFilter();
        QComboBox* type = filter->type()->comboBox();
        type->setCurrentIndex(type->findText(c.type));
        filter->suspended()->setChoice(c.suspended);
        // Clicking OK applies the dialog's choices to the list's rows and caption.
        filter->okButton()->click();

        QStringList shown;
        for (const gl::GLAccountRow& row : list.model()->rows())
            shown << row.glAccount;
        EXPECT_EQ(shown, c.numbers);
        EXPECT_EQ(list.windowTitle(), c.caption);
    }
}

TEST(TfrmGLAccounts, ResetClearsTheTypeAndCancelPutsItBack)
{
    WindowBooks books;
    gl::TfrmGLAccounts list(books.context);
    list.show();
    gl::TfrmGLAccountsFilter* filter = list.accountsFilter();
    QComboBox* type = filter->type()->comboBox();
    type->setCurrentIndex(type->findText(u"Liability"_s));
    filter->okButton()->click();
    ASSERT_TRUE(list.filterOn());

    // Reset clears the type in the dialog only. Cancel then restores the type the list is filtered
    // on, Liability.
    filter->show();
    filter->resetButton()->click();
    EXPECT_EQ(type->currentIndex(), -1);
    EXPECT_EQ(filter->type()->code(), std::nullopt);
    filter->cancelButton()->click();
    EXPECT_EQ(type->currentText(), u"Liability"_s);
    EXPECT_EQ(filter->type()->code(), std::optional<int>(gl::Liability));

    // resetFilter clears the dialog's type as well as the list's filter, bringing back all four
    // accounts.
    list.resetFilter();
    EXPECT_EQ(type->currentIndex(), -1);
    EXPECT_FALSE(list.filterOn());
    EXPECT_EQ(list.rowCount(), 4);
}

TEST(TfrmGLAccountSearch, TypingMovesToTheFirstNumberBeginningWithTheTextOrBeeps)
{
    // Three accounts whose ids do not follow number order, so the search has to go by number. The
    // window context is assembled by hand around these books.
    testsupport::TestBooks plain;
    plain.db().execute(
        u"INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType) VALUES "
        "(1, '2000', 'Payables', 2), (2, '1000', 'Bank', 1), (3, '100', 'Cash', 1)"_s);
    testsupport::ScriptedResponder responder;
    ui::Messages messages(&responder);
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    dmLookUps lookups(plain.db(), locale);
    gltest::NoUrls urls;
    ui::WindowContext context{plain.db(), messages, lookups, urls, locale};

    gl::TfrmGLAccountSearch picker(context);
    picker.show();
    picker.positionOnId(1);
    // "10" moves to "100", which sorts before "1000". A further "9" matches no number, so the key
    // is refused: the edit stays "10" and the current account does not move.
    QTest::keyClicks(picker.numberEdit(), u"10"_s);
    EXPECT_EQ(picker.currentAccount()->glAccount, u"100"_s);
    QTest::keyClick(picker.numberEdit(), Qt::Key_9);
    EXPECT_EQ(picker.numberEdit()->text(), u"10"_s);
    EXPECT_EQ(picker.currentAccount()->glAccount, u"100"_s);
    // Typing "00" makes "1000", which now matches exactly.
    QTest::keyClicks(picker.numberEdit(), u"00"_s);
    EXPECT_EQ(picker.currentAccount()->glAccount, u"1000"_s);

    // The name edit searches by name, ignoring case, and clears the number edit.
    QFocusEvent enterName(QEvent::FocusIn);
    QApplication::sendEvent(picker.nameEdit(), &enterName);
    EXPECT_TRUE(picker.numberEdit()->text().isEmpty());
    QTest::keyClicks(picker.nameEdit(), u"pa"_s);
    EXPECT_EQ(picker.currentAccount()->accountName, u"Payables"_s);

    // Restricting the picker to assets leaves Bank and Cash.
    picker.setTypeRestriction(gl::Asset);
    EXPECT_EQ(picker.grid()->model()->rowCount(), 2);
}

} // namespace
