/*
 * Drives the vendor list window from TestVendors through its commands and checks what it opens,
 * asks and shows. Each test gets a fresh scratch book and context, and openList shows a list over
 * them. Record windows opened from the list are found among the application's top-level widgets,
 * because they delete themselves on close and the list keeps only the last one. Message boxes are
 * answered by the context's responder, so the expected buttons must be queued before the command
 * that asks. TearDown deletes any record window still visible, so none leaks into the next test.
 */
#include "TestVendors.h"

#include "LookupComboBox.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace uitest {
namespace {

using ui::ListCommand;
using ui::MessageButton;

class ListWindowTest : public testing::Test {
protected:
    TestBooks books;
    TestContext context{books};

    // The caller owns the list; showing it here lets key clicks and visibility checks reach it.
    std::unique_ptr<TestVendorList> openList()
    {
        auto list = std::make_unique<TestVendorList>(context.context);
        list->show();
        return list;
    }

    // Record windows delete themselves on close; the list only remembers the last one.
    static QList<TestVendorWindow*> openRecordWindows()
    {
        // A closed window stays a top-level widget until its deletion is processed, so only
        // visible windows are counted.
        QList<TestVendorWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<TestVendorWindow*>(widget);
                window && window->isVisible())
                windows.append(window);
        }
        return windows;
    }

    // Runs after the test body, so the test's own list is already gone; only its record windows
    // remain to delete.
    void TearDown() override
    {
        for (TestVendorWindow* window : openRecordWindows())
            delete window;
    }
};

// Both the Edit action and Return in the grid are tried; with no current row each opens a
// new-record window, and closing it untouched saves nothing and asks nothing.
TEST_F(ListWindowTest, EditOnAnEmptyListOpensANewRecordWindow)
{
    auto list = openList();
    ASSERT_EQ(list->rowCount(), 0);
    for (const auto& trigger :
         {std::function<void()>([&] { list->action(ListCommand::Edit)->trigger(); }),
          std::function<void()>([&] { QTest::keyClick(list->grid(), Qt::Key_Return); })}) {
        trigger();
        const QList<TestVendorWindow*> windows = openRecordWindows();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_TRUE(windows.first()->isNew());
        EXPECT_EQ(windows.first()->windowTitle(), QStringLiteral("New Vendor"));
        windows.first()->close();
        // Lets the closed window's deletion run, so the next trigger's count sees only its own
        // window.
        QApplication::processEvents();
    }
    EXPECT_EQ(books.vendorCount(), 0);
    EXPECT_TRUE(context.responder.shown().isEmpty());
}

TEST_F(ListWindowTest, EditOpensTheCurrentRowAndSavingPositionsTheListOnIt)
{
    books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"));
    const qint64 beta = books.addVendor(QStringLiteral("1002"), QStringLiteral("Beta"));
    auto list = openList();
    // positionOn returns false when the key has no row in the list.
    ASSERT_TRUE(list->positionOn(beta));
    list->action(ListCommand::Edit)->trigger();
    TestVendorWindow* window = list->lastWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->key(), beta);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Beta"));

    // Renamed to sort first: the list rereads and stays on the saved row.
    window->name->setText(QStringLiteral("Aardvark"));
    // runOk saves and closes; under the default name sort the list rereads and "Aardvark" moves to
    // row 0 while the current key stays on the saved vendor.
    ASSERT_TRUE(window->runOk());
    EXPECT_EQ(list->currentKey(), beta);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(books.vendor(beta)->vendorName, QStringLiteral("Aardvark"));
}

TEST_F(ListWindowTest, EditingARowWhoseWindowIsOpenShowsThatWindowAgain)
{
    const qint64 alpha = books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"));
    const qint64 beta = books.addVendor(QStringLiteral("1002"), QStringLiteral("Beta"));
    auto list = openList();
    ASSERT_TRUE(list->positionOn(alpha));
    list->action(ListCommand::Edit)->trigger();
    // Held through a QPointer because the window deletes itself on close and the pointer then
    // reads null.
    QPointer<TestVendorWindow> first = list->lastWindow();
    first->name->setText(QStringLiteral("Alpha Ltd")); // typed, not saved
    // Return in the grid and then Edit both reach the row whose window is open; each shows that
    // window again instead of opening a second one, so the typed name survives.
    QTest::keyClick(list->grid(), Qt::Key_Return);
    list->action(ListCommand::Edit)->trigger();
    ASSERT_EQ(openRecordWindows().size(), 1) << "one window per row, its typing kept";
    EXPECT_EQ(first->name->text(), QStringLiteral("Alpha Ltd"));

    // Another row opens its own window; once the first is closed its row opens anew.
    ASSERT_TRUE(list->positionOn(beta));
    list->action(ListCommand::Edit)->trigger();
    EXPECT_EQ(openRecordWindows().size(), 2);
    // The unsaved typing makes the close ask the save question; No discards it.
    context.responder.expect({MessageButton::No});
    first->close();
    QApplication::processEvents();
    ASSERT_TRUE(first.isNull());
    ASSERT_TRUE(list->positionOn(alpha));
    list->action(ListCommand::Edit)->trigger();
    // The new window loads the name from the store, since the typed "Alpha Ltd" was discarded.
    EXPECT_EQ(list->lastWindow()->name->text(), QStringLiteral("Alpha"));
    // Two windows: Beta's and the newly opened one for Alpha.
    EXPECT_EQ(openRecordWindows().size(), 2);
}

TEST_F(ListWindowTest, NewRecordSavedAppearsInTheListAsCurrentRow)
{
    books.addVendor(QStringLiteral("1001"), QStringLiteral("Mango"));
    auto list = openList();
    list->action(ListCommand::New)->trigger();
    TestVendorWindow* window = list->lastWindow();
    QTest::keyClicks(window->number, QStringLiteral("1002"));
    QTest::keyClicks(window->name, QStringLiteral("Zebra"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zebra"));
    ASSERT_TRUE(window->runOk());
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->model()->rowAt(list->currentRow()).vendorName, QStringLiteral("Zebra"));
}

TEST_F(ListWindowTest, DeleteAsksThenRunsTheOwnersChecks)
{
    const qint64 alpha = books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"));
    const qint64 beta = books.addVendor(QStringLiteral("1002"), QStringLiteral("Beta"));
    books.addInvoice(alpha);
    auto list = openList();

    // Cancel: nothing else is asked or deleted.
    list->positionOn(beta);
    // Cancel answers the delete question, so no dependency check runs and no row goes.
    context.responder.expect({MessageButton::Cancel});
    list->action(ListCommand::Delete)->trigger();
    EXPECT_EQ(context.responder.texts(), QStringList{QStringLiteral("Delete '1002: Beta'?")});
    EXPECT_EQ(context.responder.shown().first().buttons,
              (QList<MessageButton>{MessageButton::OK, MessageButton::Cancel}));
    EXPECT_EQ(books.vendorCount(), 2);

    // A refusing dependency check leaves every row.
    context.responder.clear();
    list->positionOn(alpha);
    // The first OK confirms the delete; the second acknowledges deleteRow's refusal, because Alpha
    // has an invoice.
    context.responder.expect({MessageButton::OK, MessageButton::OK});
    list->action(ListCommand::Delete)->trigger();
    EXPECT_EQ(context.responder.texts(),
              (QStringList{QStringLiteral("Delete '1001: Alpha'?"),
                           QStringLiteral("Unable to delete '1001: Alpha'...\rInvoice(s) exist "
                                          "for this vendor")}));
    EXPECT_EQ(books.vendorCount(), 2);
    EXPECT_EQ(list->rowCount(), 2);

    // OK on a vendor without invoices deletes it and the list follows.
    context.responder.clear();
    list->positionOn(beta);
    context.responder.expect({MessageButton::OK});
    list->action(ListCommand::Delete)->trigger();
    EXPECT_EQ(books.vendorCount(), 1);
    EXPECT_EQ(list->rowCount(), 1);
    // With Beta gone only Alpha remains, so it becomes the current row.
    EXPECT_EQ(list->currentKey(), alpha);
}

TEST_F(ListWindowTest, SortByTicksTheItemAndGoesToTheFirstRow)
{
    books.addVendor(QStringLiteral("1003"), QStringLiteral("Alpha"));
    const qint64 zulu = books.addVendor(QStringLiteral("1001"), QStringLiteral("Zulu"));
    auto list = openList();
    // The setup's default sort is 1, the Name option, so that item is ticked when the list opens.
    EXPECT_TRUE(list->sortAction(1)->isChecked());
    EXPECT_EQ(list->model()->rowAt(0).vendorName, QStringLiteral("Alpha"));

    // Sorting by vendor no. puts 1001 Zulu first, and the list moves to row 0.
    list->sortAction(0)->trigger();
    EXPECT_TRUE(list->sortAction(0)->isChecked());
    EXPECT_FALSE(list->sortAction(1)->isChecked());
    EXPECT_EQ(list->sortIndex(), 0);
    EXPECT_EQ(list->currentKey(), zulu);
}

TEST_F(ListWindowTest, CaptionsFollowFilterAndOutstandingState)
{
    struct Case {
        bool outstanding;
        bool filtered;
        const char* expected;
    };
    for (const Case& c :
         {Case{false, false, "AP Invoices"}, Case{false, true, "AP Invoices (Filtered)"},
          Case{true, false, "AP Invoices (Outstanding)"},
          Case{true, true, "AP Invoices (Outstanding, Filtered)"}}) {
        // The expected captions show Outstanding before Filtered inside one pair of parentheses,
        // each part only when its flag is set.
        EXPECT_EQ(ui::ListWindow::composeCaption(QStringLiteral("AP Invoices"), c.outstanding,
                                                 c.filtered),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(ListWindowTest, ScreenScaleSizesColumnsAndClientWidth)
{
    // At scale 1.25 the design widths 100, 100, 50 and 50 become 125, 125, 62 and 62 (62.5 comes
    // out as 62), and the design client height of 240 becomes 300.
    TestContext scaled(books, 1.25);
    TestVendorList list(scaled.context);
    QList<int> widths;
    for (int c = 0; c < TestVendorList::ColumnCount; ++c)
        widths.append(list.grid()->columnWidth(c));
    EXPECT_EQ(widths, (QList<int>{125, 125, 62, 62}));
    EXPECT_EQ(list.designClientSize(), QSize(402, 300));
    EXPECT_EQ(list.width(), 402);

    // A double click on the tool panel restores the remembered size.
    list.show();
    list.resize(700, 500);
    // The double click lands near the tool bar's right end, past its buttons.
    QTest::mouseDClick(list.toolBar(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(list.toolBar()->width() - 4, list.toolBar()->height() / 2));
    EXPECT_EQ(list.size(), QSize(402, 300));
}

TEST_F(ListWindowTest, EmailItemFollowsTheCurrentRowAndOpensAMailtoUrl)
{
    const qint64 withMail = books.addVendor(QStringLiteral("1001"), QStringLiteral("Alpha"), false,
                                            1, QStringLiteral("ap@alpha.example"));
    const qint64 without = books.addVendor(QStringLiteral("1002"), QStringLiteral("Beta"));
    auto list = openList();
    EXPECT_FALSE(list->action(ListCommand::Phone)->isEnabled());

    // EMail is enabled only while the current row has an address.
    list->positionOn(without);
    EXPECT_FALSE(list->action(ListCommand::EMail)->isEnabled());
    list->positionOn(withMail);
    ASSERT_TRUE(list->action(ListCommand::EMail)->isEnabled());
    list->action(ListCommand::EMail)->trigger();
    // context.urls collects the URLs the list asks to open, so the mailto URL is read back from
    // there.
    ASSERT_EQ(context.urls.opened.size(), 1);
    EXPECT_EQ(context.urls.opened.first().toString(), QStringLiteral("mailto:ap@alpha.example"));
}

TEST_F(ListWindowTest, CommandsWithoutTheirServicesAreDisabledAndExitHides)
{
    auto list = openList();
    // Help is disabled here, yet it still carries the caption built from the list caption
    // "Vendors".
    EXPECT_FALSE(list->action(ListCommand::Help)->isEnabled());
    EXPECT_EQ(list->action(ListCommand::Help)->text(), QStringLiteral("Vendors Help"));
    EXPECT_EQ(list->action(ListCommand::Find)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    // printed counts how often the list's print hook ran.
    list->action(ListCommand::Print)->trigger();
    EXPECT_EQ(list->printed, 1);
    // Exit hides the list without deleting it; the unique_ptr deletes it at the end of the test.
    list->action(ListCommand::Exit)->trigger();
    EXPECT_FALSE(list->isVisible());
}

// A list of 100,000 rows opens with every row and without a widget per row: the rows are plain
// values read to the end of the query. How long it takes is bench_list_window's to tell.
TEST_F(ListWindowTest, HundredThousandRowsOpenWithoutAWidgetPerRow)
{
    // The recursive query counts 1 to 100000 and inserts vendors numbered 100001 to 200000, named
    // "Vendor 1" onward.
    books.db().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO Vendor (VendorNo, VendorName, Suspended, CurrencyID) "
        "SELECT 100000 + i, 'Vendor ' || i, 0, 1 FROM n"));
    auto list = openList();
    // Lets queued work from opening run before the rows and child widgets are counted.
    QApplication::processEvents();
    EXPECT_EQ(list->rowCount(), 100000);
    // Fewer than 1000 child widgets for 100,000 rows shows the rows are not widgets.
    EXPECT_LT(list->findChildren<QWidget*>().size(), 1000);
}

} // namespace
} // namespace uitest
