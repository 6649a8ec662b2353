/*
 * Drives an account entry widget through focus changes and key presses, then checks the account id
 * it holds, the number and name it shows and the messages it raises. The fixture puts the entry
 * and a second line edit in one window, so moving focus to that second edit makes the entry commit
 * its typed number. context.responder is primed with the button that answers the next message and
 * afterwards reports the texts shown. RecordingNavigation serves as both access checker and list
 * navigator and logs each call, so the list button tests can see which right was checked and which
 * list and row were asked for.
 */
#include "TestVendors.h"

#include "AccessChecker.h"
#include "AccountEntry.h"
#include "ListNavigator.h"
#include "LookupButton.h"
#include "LookupComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace uitest {
namespace {

using ui::MessageButton;

// Answers every access check with allow and logs the right and display name joined by '|'. Each
// list opening appends the list name to opened and overwrites openedKey, so openedKey holds only
// the latest row asked for.
class RecordingNavigation : public ui::AccessChecker, public ui::ListNavigator {
public:
    bool CheckAccess(const QString& right, const QString& displayName) override
    {
        checks << right + u'|' + displayName;
        return allow;
    }
    void openListOnRow(const QString& listName, std::optional<qint64> key) override
    {
        opened << listName;
        openedKey = key;
    }
    // Set to false to make the next check refuse; the button test then expects nothing to open.
    bool allow = true;
    QStringList checks;
    QStringList opened;
    std::optional<qint64> openedKey;
};

class AccountEntryTest : public testing::Test {
protected:
    TestBooks books;
    // Members initialise in declaration order, so books exists before these ids are taken and
    // before context is built from it.
    qint64 cash = books.addAccount(QStringLiteral("1000"), QStringLiteral("Cash"));
    qint64 sales = books.addAccount(QStringLiteral("4000"), QStringLiteral("Sales"));
    TestContext context{books};
    QWidget window;
    ui::AccountEntry* entry = nullptr;
    QLineEdit* other = nullptr;

    // The window is shown and made active before any typing, because these tests commit the entry
    // by moving focus to other.
    void build()
    {
        entry = new ui::AccountEntry(context.context, &window);
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(entry);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Selecting all first makes the typed keys replace the current number instead of being added
    // to it.
    void typeNumber(const QString& text)
    {
        entry->numberEdit()->setFocus(Qt::TabFocusReason);
        entry->numberEdit()->selectAll();
        QTest::keyClicks(entry->numberEdit(), text);
    }
};

TEST_F(AccountEntryTest, LeavingTheEditTakesTheNumberOrRefusesIt)
{
    build();
    entry->loadAccountId(cash);
    EXPECT_EQ(entry->numberEdit()->text(), QStringLiteral("1000"));
    EXPECT_EQ(entry->nameLookup()->currentText(), QStringLiteral("Cash"));
    // The spy is made after loadAccountId, so only the typed change from 1000 to 4000 is counted,
    // and the test expects exactly one emission.
    QSignalSpy edited(entry, &ui::AccountEntry::valueEdited);

    typeNumber(QStringLiteral("4000"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entry->accountId(), sales);
    EXPECT_EQ(entry->nameLookup()->currentId(), sales);
    EXPECT_EQ(edited.count(), 1);

    typeNumber(QStringLiteral("4999"));
    // Leaving with an unknown number raises one message, which the responder answers with OK.
    context.responder.expect({MessageButton::OK});
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(context.responder.texts(),
              QStringList{QStringLiteral("GL Account '4999' not found")});
    // Queued events run first, so the checks below see where focus ended up: back on the number
    // edit with the refused text selected, while the stored account stays sales.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), entry->numberEdit());
    EXPECT_EQ(entry->numberEdit()->selectedText(), QStringLiteral("4999"));
    EXPECT_EQ(entry->accountId(), sales);

    // Escape puts the stored number back.
    QTest::keyClick(entry->numberEdit(), Qt::Key_Escape);
    EXPECT_EQ(entry->numberEdit()->text(), QStringLiteral("4000"));

    // An empty text is no account.
    entry->numberEdit()->clear();
    // No reply is primed here, so leaving with an empty number gives no account without raising a
    // message.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entry->accountId(), std::nullopt);
}

TEST_F(AccountEntryTest, DeleteInTheLookupClearsTheAccount)
{
    build();
    entry->loadAccountId(sales);
    // Delete on the name lookup clears both the id and the number text.
    QTest::keyClick(entry->nameLookup(), Qt::Key_Delete);
    EXPECT_EQ(entry->accountId(), std::nullopt);
    EXPECT_EQ(entry->numberEdit()->text(), QString());
}

TEST_F(AccountEntryTest, AssigningAnIdThatIsNoAccountIsRefused)
{
    build();
    entry->loadAccountId(cash);
    context.responder.expect({MessageButton::OK});
    // 999 was not added to books, so the assignment returns false and keeps cash. Unlike the typed
    // case, the message carries no number.
    EXPECT_FALSE(entry->assignAccountId(999));
    EXPECT_EQ(context.responder.texts(), QStringList{QStringLiteral("GL Account not found")});
    EXPECT_EQ(entry->accountId(), cash);
    EXPECT_TRUE(entry->assignAccountId(sales));
    EXPECT_EQ(entry->numberEdit()->text(), QStringLiteral("4000"));
}

TEST_F(AccountEntryTest, ButtonNeedsTheAccessCheckAndTheNavigator)
{
    build();
    // The default context here has no access checker and no navigator, and the button stays
    // disabled.
    EXPECT_FALSE(entry->listButton()->isEnabled());

    RecordingNavigation navigation;
    context.context.access = &navigation;
    context.context.navigator = &navigation;
    // A new entry is built so it is made from a context that already has the checker and
    // navigator.
    auto* guarded = new ui::AccountEntry(context.context, &window);
    ASSERT_TRUE(guarded->listButton()->isEnabled());
    guarded->loadAccountId(sales);
    guarded->listButton()->click();
    // A click first checks the right GLAccounts under the name GL Accounts, then opens that list
    // on the entry's account.
    EXPECT_EQ(navigation.checks, QStringList{QStringLiteral("GLAccounts|GL Accounts")});
    EXPECT_EQ(navigation.opened, QStringList{QStringLiteral("GLAccounts")});
    EXPECT_EQ(navigation.openedKey, sales);

    // With access refused, the click still runs the check but must open nothing.
    navigation.allow = false;
    navigation.opened.clear();
    guarded->listButton()->click();
    EXPECT_TRUE(navigation.opened.isEmpty());
}

TEST_F(AccountEntryTest, LookupButtonOpensItsListOnTheChosenRow)
{
    // The lookup button works from any LookupComboBox and opens its named list on the combo's
    // current id.
    ui::LookupComboBox currency(context.lookups, ui::LookupTable::Currency);
    // Built before the context gets a checker and a navigator, so it is expected to be disabled.
    ui::LookupButton unwired(context.context, &currency, QStringLiteral("Currencies"),
                             QStringLiteral("Currencies"), QStringLiteral("Currencies"));
    EXPECT_FALSE(unwired.isEnabled());

    RecordingNavigation navigation;
    context.context.access = &navigation;
    context.context.navigator = &navigation;
    ui::LookupButton button(context.context, &currency, QStringLiteral("Currencies"),
                            QStringLiteral("Currencies"), QStringLiteral("Currencies"));
    button.click();
    EXPECT_EQ(navigation.openedKey, std::nullopt); // none chosen: the list's first row
    currency.setCurrentId(2);
    button.click();
    // Two clicks make two access checks, one each.
    EXPECT_EQ(navigation.checks.size(), 2);
    EXPECT_EQ(navigation.opened.last(), QStringLiteral("Currencies"));
    EXPECT_EQ(navigation.openedKey, 2);
}

} // namespace
} // namespace uitest
