/*
 * Drives the item search window and the item record window against books with three items, all
 * sold to account 3, where item 1 carries a weighted average cost. The search test types into the
 * number and description boxes and follows which item becomes current. The item tests change
 * fields, call runOk and read the row back, with the responder answering the missing-cost warning.
 */
#include "GLWindowBooks.h"

#include "Items.h"
#include "TfrmItem.h"
#include "TfrmItemSearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::WindowBooks;

namespace {

// Items "A-100" anvil, "B-200" Bolt and "C-300" Advice, all sold to account 3.
struct ItemWindowBooks : WindowBooks {
    // Item 1's WgtAvgCost of 12500 is in ten-thousandths and shows as 1.25; items 2 and 3 have no
    // cost.
    ItemWindowBooks()
    {
        db().execute(u"INSERT INTO Item (ItemID, ItemNo, ItemDescription, Suspended, "
                     "SalesGLAccountID, WgtAvgCost) VALUES (1, 'A-100', 'anvil', 0, 3, 12500), "
                     "(2, 'B-200', 'Bolt', 0, 3, NULL), (3, 'C-300', 'Advice', 0, 3, NULL)"_s);
    }
};

TEST(TfrmItemSearch, APrefixThatMatchesNothingIsRefusedAndDescriptionsIgnoreCase)
{
    ItemWindowBooks books;
    reference::TfrmItemSearch search(books.context);
    search.show();
    // start positions the search on item 2 before any typing.
    search.start(2);
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(2));

    // Numbers keep their case: "a" finds nothing and is dropped.
    QTest::keyClicks(search.numberBox(), u"a"_s);
    // A key that would match nothing is taken back, so the box stays empty and item 2 stays
    // current.
    EXPECT_EQ(search.numberBox()->text(), QString());
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(2));
    QTest::keyClicks(search.numberBox(), u"C"_s);
    // 'C' matches 'C-300', which is item 3.
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(3));

    // Descriptions do not: "AN" finds "anvil"; typing there empties the number box.
    QTest::keyClicks(search.descriptionBox(), u"AN"_s);
    EXPECT_EQ(search.numberBox()->text(), QString());
    // 'AN' matches 'anvil' without regard to case, which makes item 1 current.
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(1));
    QTest::keyClicks(search.descriptionBox(), u"x"_s);
    // 'ANx' matches no description, so the x is dropped just as in the number box.
    EXPECT_EQ(search.descriptionBox()->text(), u"AN"_s);
}

TEST(TfrmItem, TheAverageCostIsTypedOnlyOnceReadOnlyIsCleared)
{
    ItemWindowBooks books;
    auto* window = new reference::TfrmItem(books.context, qint64{1});
    window->show();
    // An item that already has a cost opens read-only, so the cost can't be typed until the box is
    // cleared.
    EXPECT_TRUE(window->readOnly()->isChecked());
    EXPECT_TRUE(window->wgtAvgCost()->isReadOnly());
    EXPECT_EQ(window->wgtAvgCost()->text(), u"1.25"_s);

    window->readOnly()->setChecked(false);
    EXPECT_FALSE(window->wgtAvgCost()->isReadOnly());
    window->wgtAvgCost()->setText(u"1.40"_s);
    // 'gpg' is saved as 'GP': upper-cased, with the repeated g dropped.
    window->taxCodes()->setText(u"gpg"_s);
    window->markChanged();
    ASSERT_TRUE(window->runOk());
    const std::optional<reference::Item> saved = reference::itemById(books.db(), 1);
    ASSERT_TRUE(saved);
    // The typed 1.40 is saved as 14000 ten-thousandths.
    EXPECT_EQ(saved->wgtAvgCost, core::Money::fromTenThousandths(14000));
    EXPECT_EQ(saved->taxCodes, u"GP"_s);
}

TEST(TfrmItem, AStockedItemWithoutItsCostAsksAndCancelOpensTheCostForTyping)
{
    ItemWindowBooks books;
    // "B-200" becomes a stocked item at the weighted average with its cost accounts, but no cost.
    books.db().execute(
        u"INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
        "VALUES (5, '1300', 'Inventory', 1, 0), (6, '5100', 'Cost of sales', 4, 0);"
        "INSERT INTO ItemType (ItemTypeID, TypeName, Inventory, CostingMethod) "
        "VALUES (1, 'Goods', 1, 1);"
        "UPDATE Item SET ItemTypeID = 1, COGSGLAccountID = 6, InventoryGLAccountID = 5 "
        "WHERE ItemID = 2"_s);
    const QString question =
        u"This inventory item is costed by \"Weighted Average\", but has no Wgt Avg Cost: its "
        "sales will post no cost of goods sold.\r(Clear \"Read Only\" to type the cost.)\r\rSave "
        "it all the same?"_s;
    // Reads item 2 again at each call, so it sees what the last runOk wrote.
    const auto savedCost = [&] {
        return reference::itemById(books.db(), 2)->wgtAvgCost;
    };

    auto* window = new reference::TfrmItem(books.context, qint64{2});
    window->show();
    window->unitPrice()->setText(u"3.00"_s);
    window->markChanged();
    // Cancel on the warning refuses the save, unchecks Read Only and puts the focus in the cost
    // field.
    books.responder.expect({ui::MessageButton::Cancel});
    EXPECT_FALSE(window->runOk());
    ASSERT_EQ(books.responder.shown().size(), 1);
    const ui::MessageBox& asked = books.responder.shown().first();
    EXPECT_EQ(asked.text, question);
    EXPECT_EQ(asked.icon, ui::MessageIcon::Warning);
    // The warning offers OK and Cancel with Cancel as the default, so the default answer saves
    // nothing.
    EXPECT_EQ(asked.buttons, (QList{ui::MessageButton::OK, ui::MessageButton::Cancel}));
    EXPECT_EQ(asked.defaultButton, ui::MessageButton::Cancel);
    EXPECT_EQ(reference::itemById(books.db(), 2)->unitPrice, std::nullopt) << "nothing saved";
    EXPECT_FALSE(window->readOnly()->isChecked());
    EXPECT_FALSE(window->wgtAvgCost()->isReadOnly());
    EXPECT_EQ(window->focusWidget(), window->wgtAvgCost());

    // With the cost typed, nothing is asked.
    window->wgtAvgCost()->setText(u"1.10"_s);
    // Clears the earlier message so that the count below sees only this run.
    books.responder.clear();
    // The same window is still open after the refusal, and now it saves because the cost is typed.
    ASSERT_TRUE(window->runOk());
    EXPECT_EQ(books.responder.shown().size(), 0);
    EXPECT_EQ(savedCost(), gltest::money(110));

    // OK saves it without one.
    books.db().execute(u"UPDATE Item SET WgtAvgCost = NULL WHERE ItemID = 2"_s);
    // A fresh window reads the cleared cost, so the warning is asked again and OK saves the item
    // without a cost.
    window = new reference::TfrmItem(books.context, qint64{2});
    window->show();
    window->unitPrice()->setText(u"3.50"_s);
    window->markChanged();
    books.responder.expect({ui::MessageButton::OK});
    ASSERT_TRUE(window->runOk());
    EXPECT_EQ(books.responder.texts(), QStringList{question});
    EXPECT_EQ(savedCost(), std::nullopt);
    // The save that OK allowed writes the 3.50 price and leaves the cost empty.
    EXPECT_EQ(reference::itemById(books.db(), 2)->unitPrice, gltest::money(350));
}

} // namespace
