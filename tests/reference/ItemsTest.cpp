/*
 * Tests the item rules against an in-memory set of books. newItem takes the next number from the
 * item control table under an exclusive lock and copies in the company's default accounts.
 * saveItem runs its checks in a fixed order and stops at the first Problem. It can also return a
 * warning question that must be passed back as accepted before the item is written. The tests also
 * cover tax-code normalising, deleting items and item types while they are in use, and the item
 * list's filters and prefix search.
 */
#include "Items.h"
#include "GLBooks.h"
#include "ItemTypes.h"
#include "TableLocks.h"

#include <gtest/gtest.h>

using reference::Item;
using namespace std::chrono_literals;

namespace {

// The chart's accounts plus 5 "1300" Inventory and 6 "5100" Cost of sales.
struct ItemBooks : gltest::GLBooks {
    ItemBooks()
    {
        // Account IDs 97 to 99 are never inserted, and the save tests use them as accounts that no
        // longer exist.
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (5, '1300', 'Inventory', 1, 0), (6, '5100', 'Cost of sales', 4, 0)"));
    }
};

// The number is derived from the ID: 10000 gives "1001" and 10001 gives "1002". Sales account 3
// comes from the base chart and is accepted on save.
Item itemNamed(const char* description, qint64 itemID = 10000)
{
    Item item;
    item.itemID = itemID;
    item.itemNo = QString::number(itemID - 8999);
    item.itemDescription = QString::fromLatin1(description);
    item.salesGLAccountID = 3;
    return item;
}

} // namespace

TEST(ItemNumbering, NumbersAsCustomersAndTheCompanysDefaultAccounts)
{
    struct Case {
        qint64 nextNo;
        const char* itemNo;
        qint64 itemID;
    };
    // A next number of 0, 999 or 10,000,001 all give "1001", while 1500 is used as it is. With
    // NextItemID at 0 the new item's ID is 10000.
    const Case cases[] = {{0, "1001", 10000},
                          {999, "1001", 10000},
                          {10'000'001, "1001", 10000},
                          {1500, "1500", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextNo);
        ItemBooks books;
        store::Query set =
            books.db().query(QStringLiteral("INSERT INTO ItemCtl (NextItemNo, NextItemID) "
                                            "VALUES (?, 0)"));
        set.bindInteger(1, c.nextNo);
        set.exec();
        // The new item takes the company's default sales and cost-of-sales accounts, and leaves
        // the inventory account empty.
        books.company.dfltSalesGLAccountID = 3;
        books.company.dfltCOGSGLAccountID = 6;
        gltest::ScriptedBusy busy;
        const std::optional<Item> item = reference::newItem(books.db(), books.company, busy, 0ms);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->itemNo, QString::fromLatin1(c.itemNo));
        EXPECT_EQ(item->itemID, c.itemID);
        EXPECT_EQ(item->salesGLAccountID, 3);
        EXPECT_EQ(item->cogsGLAccountID, 6);
        EXPECT_EQ(item->inventoryGLAccountID, std::nullopt);
    }

    ItemBooks books;
    // A second lock holds ItemCtl exclusively, so newItem waits its 50 ms and gives up. It returns
    // no item and reports the failure once through the busy object.
    store::TableLocks other(books.db());
    ASSERT_TRUE(other.tryOpenExclusive(QStringLiteral("ItemCtl")));
    gltest::ScriptedBusy cancel;
    EXPECT_FALSE(reference::newItem(books.db(), books.company, cancel, 50ms));
    EXPECT_EQ(cancel.messages,
              QStringList({QStringLiteral("Unable to open Item Control table exclusively.")}));
}

TEST(Items, SaveChecksInTheirOrder)
{
    struct Case {
        void (*change)(Item&);
        const char* message;
        const char* field;
    };
    // Each change breaks one rule and also some that are checked later, so the expected message
    // proves the order. Number comes first, then description (before the cleared sales account),
    // then sales account, then the COGS and Inventory pairing. Last is whether each account
    // exists, in the order sales, COGS, inventory.
    const Case cases[] = {
        {[](Item& i) { i.itemNo.clear(); }, "Field 'Item no.' must have a value", "ItemNo"},
        {[](Item& i) {
             i.itemDescription.clear();
             i.salesGLAccountID.reset();
         },
         "Field 'Description' must have a value", "ItemDescription"},
        {[](Item& i) {
             i.salesGLAccountID.reset();
             i.inventoryGLAccountID = 5;
         },
         "Field 'Sales GL Account' must have a value", "SalesGLAccountID"},
        {[](Item& i) { i.inventoryGLAccountID = 5; },
         "Field 'Cost of Goods Sold GL Account' must have a value if 'Inventory GL Account' "
         "entered",
         "COGSGLAccountID"},
        {[](Item& i) { i.cogsGLAccountID = 6; },
         "Field 'Inventory GL Account' must have a value if 'Cost of Goods Sold GL Account' "
         "entered",
         "InventoryGLAccountID"},
        {[](Item& i) {
             i.salesGLAccountID = 99;
             i.cogsGLAccountID = 98;
             i.inventoryGLAccountID = 97;
         },
         "GL Account no longer exists", "SalesGLAccountID"},
        {[](Item& i) {
             i.cogsGLAccountID = 98;
             i.inventoryGLAccountID = 97;
         },
         "GL Account no longer exists", "COGSGLAccountID"},
        {[](Item& i) {
             i.cogsGLAccountID = 6;
             i.inventoryGLAccountID = 97;
         },
         "GL Account no longer exists", "InventoryGLAccountID"},
    };
    ItemBooks books;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Item item = itemNamed("Widget");
        c.change(item);
        const reference::ItemSave saved = reference::saveItem(books.db(), item, {});
        ASSERT_TRUE(saved.problem);
        EXPECT_EQ(saved.problem->message, QString::fromLatin1(c.message));
        EXPECT_EQ(saved.problem->field, QString::fromLatin1(c.field));
    }
    // No failed save wrote a row.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Item")), 0);

    // With both costing accounts, or neither, it is saved; a number in use is refused.
    Item stocked = itemNamed("Widget");
    stocked.cogsGLAccountID = 6;
    stocked.inventoryGLAccountID = 5;
    EXPECT_FALSE(reference::saveItem(books.db(), stocked, {}).problem);
    Item service = itemNamed("Service", 10001);
    EXPECT_FALSE(reference::saveItem(books.db(), service, {}).problem);
    Item clash = itemNamed("Clash", 10002);
    // The clashing item has its own ID but reuses an existing number.
    clash.itemNo = stocked.itemNo;
    const reference::ItemSave refused = reference::saveItem(books.db(), clash, {});
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->message, QStringLiteral("Item no. already exists"));
}

TEST(Items, AStockedItemWithoutTheCostOfItsMethodIsSavedOnlyOnceTheQuestionIsAnswered)
{
    const QString averageQuestion = QStringLiteral(
        "This inventory item is costed by \"Weighted Average\", but has no Wgt Avg Cost: its "
        "sales will post no cost of goods sold.\r(Clear \"Read Only\" to type the cost.)\r\rSave "
        "it all the same?");
    const QString standardQuestion = QStringLiteral(
        "This inventory item is costed by \"Standard\", but has no Standard Cost: its sales will "
        "post no cost of goods sold.\r\rSave it all the same?");
    struct Case {
        const char* what;
        int itemTypeID;
        bool costAccounts;
        std::optional<qint64> wgtAvgCents;
        std::optional<qint64> standardCents;
        const QString* question; // nullptr: saved without one
        const char* field;
    };
    // Types: 1 stocked at the weighted average, 2 stocked at standard, 3 not stocked, 4 stocked
    // with no method stored (posting then takes the standard cost).
    const Case cases[] = {
        {"average, none typed", 1, true, std::nullopt, 500, &averageQuestion, "WgtAvgCost"},
        {"average of zero", 1, true, 0, 500, &averageQuestion, "WgtAvgCost"},
        {"standard, none typed", 2, true, 400, std::nullopt, &standardQuestion, "StandardCost"},
        {"no method, no standard", 4, true, 400, std::nullopt, &standardQuestion, "StandardCost"},
        {"average typed", 1, true, 400, std::nullopt, nullptr, ""},
        {"standard typed", 2, true, std::nullopt, 400, nullptr, ""},
        {"not stocked", 3, true, std::nullopt, std::nullopt, nullptr, ""},
        {"without cost accounts", 1, false, std::nullopt, std::nullopt, nullptr, ""},
        {"without a type", 0, true, std::nullopt, std::nullopt, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemBooks books;
        books.db().execute(QStringLiteral(
            "INSERT INTO ItemType (ItemTypeID, TypeName, Inventory, CostingMethod) VALUES "
            "(1, 'Average', 1, 1), (2, 'Standard', 1, 2), (3, 'Services', 0, 1), "
            "(4, 'Unset', 1, NULL)"));
        Item item = itemNamed("Widget");
        item.itemTypeID = c.itemTypeID;
        if (c.costAccounts) {
            item.cogsGLAccountID = 6;
            item.inventoryGLAccountID = 5;
        }
        const auto cost = [](std::optional<qint64> cents) {
            return cents ? std::optional(gltest::money(*cents)) : std::nullopt;
        };
        item.wgtAvgCost = cost(c.wgtAvgCents);
        item.standardCost = cost(c.standardCents);

        // The first save has no warnings accepted. It either writes the item or returns only a
        // question, never a problem.
        const reference::ItemSave first = reference::saveItem(books.db(), item, {});
        EXPECT_FALSE(first.problem);
        if (!c.question) {
            EXPECT_FALSE(first.warning);
            // Reading the item back by ID must give a row equal to the one saved.
            EXPECT_EQ(reference::itemById(books.db(), 10000), item);
            continue;
        }
        ASSERT_TRUE(first.warning);
        EXPECT_EQ(first.warning->caption, QStringLiteral("Warning"));
        EXPECT_EQ(first.warning->message, *c.question);
        EXPECT_EQ(first.warning->field, QString::fromLatin1(c.field));
        EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Item")), 0)
            << "nothing is written before the answer";

        // Passing the warning's ID as accepted lets the same item through, and this time it is
        // written.
        const reference::ItemSave accepted =
            reference::saveItem(books.db(), item, {}, {first.warning->id});
        EXPECT_FALSE(accepted.problem);
        EXPECT_FALSE(accepted.warning);
        EXPECT_EQ(reference::itemById(books.db(), 10000), item);
    }
}

TEST(Items, TaxCodesKeepEachLetterOnceInUpperCase)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Letters are upper-cased and each letter is kept once, in the order first typed; the '-' is
    // dropped. So "gPg" becomes "GP".
    const Case cases[] = {{"", ""}, {"pg", "PG"}, {"GG", "G"}, {"gPg", "GP"}, {"P-G", "PG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(reference::normalizedTaxCodes(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.kept));
    }
    ItemBooks books;
    Item item = itemNamed("Widget");
    // saveItem stores the normalised codes, so "gg" is read back as "G".
    item.taxCodes = QStringLiteral("gg");
    ASSERT_FALSE(reference::saveItem(books.db(), item, {}).problem);
    EXPECT_EQ(reference::itemById(books.db(), 10000)->taxCodes, QStringLiteral("G"));
}

TEST(Items, AnItemOnAnyInvoiceLineIsNotDeletedAndEveryFieldIsReadBack)
{
    ItemBooks books;
    Item widget = itemNamed("Widget");
    // The amounts carry four decimals (12.50, 8.1234 and 8.00), and these must survive the save
    // and the read back.
    widget.unitPrice = core::Money::fromTenThousandths(125000);
    widget.wgtAvgCost = core::Money::fromTenThousandths(81234);
    widget.standardCost = core::Money::fromTenThousandths(80000);
    widget.suspended = true;
    widget.notes = QStringLiteral("Blue");
    widget.cogsGLAccountID = 6;
    widget.inventoryGLAccountID = 5;
    ASSERT_FALSE(reference::saveItem(books.db(), widget, {}).problem);
    EXPECT_EQ(reference::itemById(books.db(), 10000), widget);
    const Item service = itemNamed("Service", 10001);
    ASSERT_FALSE(reference::saveItem(books.db(), service, {}).problem);
    // A posted invoice line refers to the widget only.
    books.db().execute(QStringLiteral(
        "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo, Posted) VALUES (1, 1, '1', 1);"
        "INSERT INTO ARInvDet (ARInvoiceID, Seq, ItemID) VALUES (1, 1, 10000)"));

    const auto refused = reference::deleteItem(books.db(), widget);
    ASSERT_TRUE(refused);
    // The refusal names the item as "number: description", followed by the reason on a new line.
    EXPECT_EQ(refused->message,
              QStringLiteral("Unable to delete '1001: Widget'...\rInvoice(s) exist for this item"));
    // The service has no invoice lines, so it is deleted and only the widget remains.
    EXPECT_FALSE(reference::deleteItem(books.db(), service));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Item")), 1);
}

TEST(Items, TheListFiltersAndTheSearchFindsPrefixes)
{
    ItemBooks books;
    books.db().execute(QStringLiteral(
        "INSERT INTO ItemType (ItemTypeID, TypeName, Inventory, CostingMethod) VALUES "
        "(1, 'Goods', 1, 1), (2, 'Services', 0, 2);"
        "INSERT INTO Item (ItemID, ItemNo, ItemDescription, ItemTypeID, Suspended, "
        "SalesGLAccountID) VALUES (1, 'A-100', 'anvil', 1, 0, 3), (2, 'B-200', 'Bolt', 1, 1, 3), "
        "(3, 'C-300', 'Advice', 2, 0, 3)"));
    const auto numbers = [&](const reference::ItemListQuery& query) {
        QStringList list;
        for (const reference::ItemListRow& row : reference::listItems(books.db(), query))
            list << row.item.itemNo;
        return list;
    };
    // The default query lists by number and includes suspended items.
    EXPECT_EQ(numbers({}), QStringList({"A-100", "B-200", "C-300"}));
    // Description order ignores case: Advice, anvil, Bolt.
    EXPECT_EQ(numbers({reference::ItemOrder::ByDescription, {}, reference::ItemSuspended::All}),
              QStringList({"C-300", "A-100", "B-200"}));
    // The query fields are order, item type and suspended filter: type 1 and not suspended leaves
    // only A-100.
    EXPECT_EQ(numbers({reference::ItemOrder::ByNumber, 1, reference::ItemSuspended::No}),
              QStringList({"A-100"}));
    EXPECT_EQ(numbers({reference::ItemOrder::ByNumber, {}, reference::ItemSuspended::Yes}),
              QStringList({"B-200"}));
    // Each row carries its type's name from ItemType.
    EXPECT_EQ(reference::listItems(books.db())[2].typeName, QStringLiteral("Services"));

    const std::vector<reference::ItemListRow> byNumber = reference::listItems(books.db());
    const std::vector<reference::ItemListRow> byDescription = reference::listItems(
        books.db(), {reference::ItemOrder::ByDescription, {}, reference::ItemSuspended::All});
    // Numbers match with their case, descriptions without.
    EXPECT_EQ(
        reference::itemStartingWith(byNumber, QStringLiteral("B"), reference::ItemOrder::ByNumber),
        1u);
    EXPECT_FALSE(
        reference::itemStartingWith(byNumber, QStringLiteral("a"), reference::ItemOrder::ByNumber));
    EXPECT_EQ(reference::itemStartingWith(byDescription, QStringLiteral("AN"),
                                          reference::ItemOrder::ByDescription),
              1u);
}

TEST(ItemTypes, NewTypesStartStockedWithTheAverageAndAreKeptWhileItemsUseThem)
{
    ItemBooks books;
    reference::ItemTypeRow goods;
    goods.typeName = QStringLiteral("Goods");
    // A fresh type row defaults to stocked and weighted average.
    EXPECT_TRUE(goods.inventory);
    EXPECT_EQ(goods.costingMethod, reference::CostingMethod::WeightedAverage);
    // New types are numbered 1, then 2.
    EXPECT_EQ(reference::saveItemType(books.db(), goods, {}).itemTypeID, 1);
    reference::ItemTypeRow services{0, QStringLiteral("Services"), false,
                                    reference::CostingMethod::Standard};
    EXPECT_EQ(reference::saveItemType(books.db(), services, {}).itemTypeID, 2);
    services.itemTypeID = 2;
    EXPECT_EQ(reference::readItemType(books.db(), 2), services);

    const reference::ItemTypeSave twice = reference::saveItemType(books.db(), goods, {});
    ASSERT_TRUE(twice.problem);
    EXPECT_EQ(twice.problem->message, QStringLiteral("Item Type already exists"));
    const reference::ItemTypeSave empty =
        reference::saveItemType(books.db(), reference::ItemTypeRow{}, {});
    ASSERT_TRUE(empty.problem);
    EXPECT_EQ(empty.problem->message, QStringLiteral("Field 'Type Name' must have a value"));

    // An item now uses type 1, so Goods cannot be deleted, while the unused Services type can.
    books.db().execute(QStringLiteral("INSERT INTO Item (ItemID, ItemNo, ItemDescription, "
                                      "ItemTypeID) VALUES (1, '1', 'Widget', 1)"));
    goods.itemTypeID = 1;
    const auto refused = reference::deleteItemType(books.db(), goods);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message,
              QStringLiteral("Unable to delete 'Goods'...\rItem(s) exist for this item type"));
    EXPECT_FALSE(reference::deleteItemType(books.db(), services));
}
