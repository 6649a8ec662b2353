/*
 * Checks a vendor list's filter dialog and find dialog, and the AllSpinBox. The fixture adds three
 * vendors whose suspended flag and currency id differ, so each filter setting leaves a known
 * number of rows: Alpha is suspended with currency 2, Beta has currency 1 and Gamma currency 2.
 * SetUp shows the list. whenShown queues actions to run inside a modal dialog's exec() loop, then
 * rejects the dialog if it is still open so the triggering action returns. context.responder is
 * primed with the button that answers the next message and later reports the texts shown.
 */
#include "TestVendors.h"

#include "AllSpinBox.h"
#include "LookupComboBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace uitest {
namespace {

using ui::ListCommand;
using ui::MessageButton;
using ui::YesNoAll;

// Runs `act` once the modal dialog is up, then lets exec() return.
void whenShown(QDialog* dialog, std::function<void()> act)
{
    // The zero-delay timer fires once exec() runs the dialog's loop, so act sees the shown dialog;
    // the reject lets exec() return if act left it open.
    QTimer::singleShot(0, dialog, [dialog, act = std::move(act)] {
        act();
        if (dialog->isVisible())
            dialog->reject();
    });
}

class FilterFindTest : public testing::Test {
protected:
    TestBooks books;
    TestContext context{books};
    // Declaration order builds books and context before these vendors are added and before the
    // list is made from the context.
    qint64 alpha = books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"), true, 2);
    qint64 beta = books.addVendor(QStringLiteral("1002"), QStringLiteral("Beta"), false, 1);
    qint64 gamma = books.addVendor(QStringLiteral("1003"), QStringLiteral("Gamma"), false, 2);
    std::unique_ptr<TestVendorList> list = std::make_unique<TestVendorList>(context.context);

    void SetUp() override { list->show(); }
};

TEST_F(FilterFindTest, FilterOkSetsCaptionTickAndRows)
{
    TestVendorsFilter* filter = list->filter();
    whenShown(filter, [&] {
        filter->suspended->button(YesNoAll::No)->click();
        filter->okButton()->click();
    });
    list->action(ListCommand::Filter)->trigger();
    // Only the suspended choice is set, so the expression has one bracketed part. Beta and Gamma
    // remain, and the first row becomes current.
    EXPECT_EQ(filter->expression(), QStringLiteral("(Suspended = false)"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Vendors (Filtered)"));
    EXPECT_TRUE(list->action(ListCommand::Filter)->isChecked());
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->currentRow(), 0);

    // Reset and OK: nothing set, the filter goes off and the caption loses " (Filtered)".
    whenShown(filter, [&] {
        filter->resetButton()->click();
        filter->okButton()->click();
    });
    list->action(ListCommand::Filter)->trigger();
    EXPECT_EQ(filter->expression(), QString());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Vendors"));
    EXPECT_FALSE(list->action(ListCommand::Filter)->isChecked());
    EXPECT_EQ(list->rowCount(), 3);
}

TEST_F(FilterFindTest, ExpressionJoinsTheSetPartsInDialogOrder)
{
    TestVendorsFilter* filter = list->filter();
    struct Case {
        std::optional<qint64> currency;
        YesNoAll suspended;
        const char* expected;
    };
    for (const Case& c : {Case{std::nullopt, YesNoAll::All, ""},
                          Case{std::nullopt, YesNoAll::Yes, "(Suspended = true)"},
                          Case{2, YesNoAll::All, "(CurrencyID = 2)"},
                          Case{2, YesNoAll::No, "(CurrencyID = 2) AND (Suspended = false)"}}) {
        // Unset parts are left out, and set parts are joined with AND in dialog order, currency
        // before suspended. An empty expression is what isEmpty() reports.
        filter->currency->setCurrentId(c.currency);
        filter->suspended->setChoice(c.suspended);
        EXPECT_EQ(filter->expression(), QString::fromUtf8(c.expected));
        EXPECT_EQ(filter->isEmpty(), !*c.expected);
    }
}

TEST_F(FilterFindTest, CancelRestoresTheDialogAndLeavesTheListsFilter)
{
    TestVendorsFilter* filter = list->filter();
    whenShown(filter, [&] {
        filter->currency->setCurrentId(2);
        filter->okButton()->click();
    });
    list->action(ListCommand::Filter)->trigger();
    ASSERT_EQ(list->windowTitle(), QStringLiteral("Vendors (Filtered)"));
    ASSERT_EQ(list->rowCount(), 2);

    // Cancel must put back the choices saved at the last OK (currency 2, suspended All) and leave
    // the list's caption, check mark and rows as they were.
    whenShown(filter, [&] {
        filter->resetButton()->click();
        filter->suspended->button(YesNoAll::Yes)->click();
        filter->cancelButton()->click();
    });
    list->action(ListCommand::Filter)->trigger();
    EXPECT_EQ(filter->currency->currentId(), 2);
    EXPECT_EQ(filter->suspended->choice(), YesNoAll::All);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Vendors (Filtered)"));
    EXPECT_TRUE(list->action(ListCommand::Filter)->isChecked());
    EXPECT_EQ(list->rowCount(), 2);
}

TEST_F(FilterFindTest, DeleteKeyClearsALookup)
{
    TestVendorsFilter* filter = list->filter();
    filter->currency->setCurrentId(1);
    // Delete on a lookup clears both its id and the combo's index.
    QTest::keyClick(filter->currency, Qt::Key_Delete);
    EXPECT_EQ(filter->currency->currentId(), std::nullopt);
    EXPECT_EQ(filter->currency->currentIndex(), -1);
}

TEST_F(FilterFindTest, ResetOfTheListTurnsTheFilterOff)
{
    // Suspended Yes leaves only Alpha. resetFilter clears the dialog's choices and turns the
    // filter off, so all three rows return.
    list->filter()->suspended->setChoice(YesNoAll::Yes);
    list->setFilterOn(true);
    ASSERT_EQ(list->rowCount(), 1);
    list->resetFilter();
    EXPECT_EQ(list->filter()->suspended->choice(), YesNoAll::All);
    EXPECT_FALSE(list->filterOn());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Vendors"));
    EXPECT_EQ(list->rowCount(), 3);
}

TEST(AllSpinBoxTest, AllBoxAndArrows)
{
    // With these arguments the box starts at <All>, unticking shows the default 5, and stepping
    // down stops at 1.
    ui::AllSpinBox limit(1, 9, 5);
    EXPECT_TRUE(limit.isAll());
    EXPECT_EQ(limit.spinBox()->text(), QStringLiteral("<All>"));
    EXPECT_EQ(limit.value(), std::nullopt);

    // Unticking shows the default number.
    limit.allBox()->click();
    EXPECT_EQ(limit.value(), 5);
    EXPECT_EQ(limit.spinBox()->text(), QStringLiteral("5"));

    // Ticking again shows "<All>"; an arrow from "<All>" jumps to the default and unticks.
    limit.allBox()->click();
    EXPECT_EQ(limit.spinBox()->text(), QStringLiteral("<All>"));
    // A step from <All> lands on the default itself, not one below it.
    limit.spinBox()->stepDown();
    EXPECT_FALSE(limit.isAll());
    EXPECT_EQ(limit.value(), 5);
    limit.spinBox()->stepUp();
    EXPECT_EQ(limit.value(), 6);

    // Stepping down never lands on "<All>".
    limit.setValue(1);
    limit.spinBox()->stepDown();
    EXPECT_EQ(limit.value(), 1);
}

TEST_F(FilterFindTest, FindTypingLooksUpTheNumberAndNamePutsItsNumber)
{
    ui::FindDialog* find = list->findDialog();
    // The number is looked up on each key: 1002 picks Beta, and Backspace leaves 100, which
    // matches no vendor and clears the name.
    QTest::keyClicks(find->numberEdit(), QStringLiteral("1002"));
    EXPECT_EQ(find->nameLookup()->currentId(), beta);
    QTest::keyClick(find->numberEdit(), Qt::Key_Backspace);
    EXPECT_EQ(find->nameLookup()->currentId(), std::nullopt);

    const int gammaIndex = find->nameLookup()->lookupRows().indexOfId(gamma);
    find->nameLookup()->setCurrentIndex(gammaIndex);
    // QComboBox raises activated only for user choices, not for setCurrentIndex, so it is emitted
    // by hand to run the name-to-number path.
    emit find->nameLookup()->activated(gammaIndex);
    EXPECT_EQ(find->numberEdit()->text(), QStringLiteral("1003"));

    QTest::keyClick(find->nameLookup(), Qt::Key_Delete);
    EXPECT_EQ(find->numberEdit()->text(), QString());
    EXPECT_EQ(find->nameLookup()->currentId(), std::nullopt);
}

TEST_F(FilterFindTest, FindUnknownNumberIsReportedAndOkPositionsTheList)
{
    ui::FindDialog* find = list->findDialog();
    // With an unknown number, OK shows a message and keeps the dialog open with the number
    // selected. A known number then closes it and moves the list to Gamma.
    whenShown(find, [&] {
        QTest::keyClicks(find->numberEdit(), QStringLiteral("77"));
        context.responder.expect({MessageButton::OK});
        find->okButton()->click();
        EXPECT_TRUE(find->isVisible());
        EXPECT_EQ(find->numberEdit()->selectedText(), QStringLiteral("77"));
        find->numberEdit()->clear();
        QTest::keyClicks(find->numberEdit(), QStringLiteral("1003"));
        find->okButton()->click();
    });
    list->action(ListCommand::Find)->trigger();
    EXPECT_EQ(context.responder.texts(), QStringList{QStringLiteral("Vendor no. '77' not found")});
    EXPECT_EQ(list->currentKey(), gamma);
    // Closing cleared both controls.
    EXPECT_EQ(find->numberEdit()->text(), QString());
    EXPECT_EQ(find->nameLookup()->currentId(), std::nullopt);
}

TEST_F(FilterFindTest, LeavingTheNumberEditWithAnUnknownNumber)
{
    ui::FindDialog* find = list->findDialog();
    QWidget* focusAfterMessage = nullptr;
    whenShown(find, [&] {
        // The dialog must be the active window so focus leaving the number edit is delivered.
        find->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(find));
        find->numberEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(find->numberEdit(), QStringLiteral("1002"));
        ASSERT_EQ(find->nameLookup()->currentId(), beta);
        QTest::keyClicks(find->numberEdit(), QStringLiteral("9"));
        context.responder.expect({MessageButton::OK});
        // Moving focus to the lookup commits 10029, which is refused. Processing events lets focus
        // return to the number edit before it is read.
        find->nameLookup()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        focusAfterMessage = QApplication::focusWidget();
        EXPECT_EQ(find->numberEdit()->selectedText(), QStringLiteral("10029"));
        EXPECT_EQ(find->nameLookup()->currentId(), std::nullopt);
    });
    list->action(ListCommand::Find)->trigger();
    EXPECT_EQ(context.responder.texts(),
              QStringList{QStringLiteral("Vendor no. '10029' not found")});
    EXPECT_EQ(focusAfterMessage, find->numberEdit());
}

TEST_F(FilterFindTest, FindOfAFilteredOutRowNamesIt)
{
    // With suspended set to No, Alpha is filtered out. Find names it by its vendor name in the
    // message, and the list does not move to it.
    list->filter()->suspended->setChoice(YesNoAll::No);
    list->setFilterOn(true);
    ui::FindDialog* find = list->findDialog();
    whenShown(find, [&] {
        QTest::keyClicks(find->numberEdit(), QStringLiteral("1001"));
        context.responder.expect({MessageButton::OK});
        find->okButton()->click();
        EXPECT_TRUE(find->isVisible());
    });
    list->action(ListCommand::Find)->trigger();
    EXPECT_EQ(context.responder.texts(), QStringList{QStringLiteral("'Alpha' not found")});
    EXPECT_NE(list->currentKey(), alpha);
}

} // namespace
} // namespace uitest
