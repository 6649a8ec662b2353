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
    search.start(2);
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(2));

    // Numbers keep their case: "a" finds nothing and is dropped.
    QTest::keyClicks(search.numberBox(), u"a"_s);
    EXPECT_EQ(search.numberBox()->text(), QString());
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(2));
    QTest::keyClicks(search.numberBox(), u"C"_s);
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(3));

    // Descriptions do not: "AN" finds "anvil"; typing there empties the number box.
    QTest::keyClicks(search.descriptionBox(), u"AN"_s);
    EXPECT_EQ(search.numberBox()->text(), QString());
    EXPECT_EQ(search.currentItemID(), std::optional<qint64>(1));
    QTest::keyClicks(search.descriptionBox(), u"x"_s);
    EXPECT_EQ(search.descriptionBox()->text(), u"AN"_s);
}

TEST(TfrmItem, TheAverageCostIsTypedOnlyOnceReadOnlyIsCleared)
{
    ItemWindowBooks books;
    auto* window = new reference::TfrmItem(books.context, qint64{1});
    window->show();
    EXPECT_TRUE(window->readOnly()->isChecked());
    EXPECT_TRUE(window->wgtAvgCost()->isReadOnly());
    EXPECT_EQ(window->wgtAvgCost()->text(), u"1.25"_s);

    window->readOnly()->setChecked(false);
    EXPECT_FALSE(window->wgtAvgCost()->isReadOnly());
    window->wgtAvgCost()->setText(u"1.40"_s);
    window->taxCodes()->setText(u"gpg"_s);
    window->markChanged();
    ASSERT_TRUE(window->runOk());
    const std::optional<reference::Item> saved = reference::itemById(books.db(), 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->wgtAvgCost, core::Money::fromTenThousandths(14000));
    EXPECT_EQ(saved->taxCodes, u"GP"_s);
}

} // namespace
