/*
 * Drives the single-customer window against the two customers seeded by CustomerWindowBooks: one
 * test fills every page of a new customer and reads the saved row back, the other shows that an
 * invoice locks a customer's currency. Each test builds its own books, so the counters and ids
 * start from the same seeded state every time. Message boxes are answered by books.responder,
 * whose recorded texts the tests check afterwards.
 */
#include "CustomerWindowBooks.h"
#include "LookupChoice.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "TfrmCustomer.h"
#include "TfrmCustomers.h"
#include "TfrmCustomersFilter.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using artest::CustomerWindowBooks;
using testsupport::choose;

namespace {

TEST(TfrmCustomer, ANewCustomerTakesTheNextNumbersAndSavesEveryPage)
{
    CustomerWindowBooks books;
    ar::TfrmCustomer* window = ar::TfrmCustomer::createNew(books.context);
    ASSERT_NE(window, nullptr);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"New Customer"_s);
    // CustCtl is seeded with NextCustomerNo 1003, so a new window offers "1003"; the currency
    // comes from Company.DefaultCurrencyID 1.
    EXPECT_EQ(window->customerNo()->text(), u"1003"_s);
    EXPECT_EQ(window->currency()->currentId(), std::optional<qint64>(1));
    EXPECT_TRUE(window->printStatement()->isChecked());
    EXPECT_FALSE(window->cod()->isChecked());

    window->customerName()->setText(u"Baker"_s);
    window->zipCode()->setText(u"k1a 0b1"_s);
    window->webPage()->setText(u"http://www.baker.example"_s);
    window->shipToName()->setText(u"Baker Depot"_s);
    window->creditLimit()->setText(u"2500.50"_s);
    window->discPC()->setText(u"2.5"_s);
    window->netDays()->setText(u"30"_s);
    choose(window->tax1(), 1);
    window->tax2ExemptionNo()->setText(u"EX-9"_s);
    choose(window->salesman(), 1);
    choose(window->customerType(), 1);
    // The window is flagged as edited, and runOk stands for pressing OK; true means the customer
    // was written.
    window->markChanged();
    ASSERT_TRUE(window->runOk());

    const std::optional<ar::Customer> saved = ar::customerByNumber(books.db(), u"1003"_s);
    ASSERT_TRUE(saved);
    // The id comes from CustCtl.NextCustomerID, which the books seed to 12.
    EXPECT_EQ(saved->customerID, 12);
    EXPECT_EQ(saved->customerName, u"Baker"_s);
    // The zip code is stored upper-cased: "k1a 0b1" becomes "K1A 0B1".
    EXPECT_EQ(saved->zipCode, u"K1A 0B1"_s);
    EXPECT_EQ(saved->webPage, u"www.baker.example"_s);
    EXPECT_EQ(saved->shipToName, u"Baker Depot"_s);
    // Money is kept in ten-thousandths, so "2500.50" becomes 2500.50 × 10000 = 25,005,000.
    EXPECT_EQ(saved->creditLimit, core::Money::fromTenThousandths(25'005'000));
    EXPECT_EQ(saved->discPC, std::optional<double>(2.5));
    EXPECT_EQ(saved->netDays, std::optional<int>(30));
    EXPECT_EQ(saved->tax1ID, 1);
    // Only Tax 1 was chosen, so Tax 2 stays null even though its exemption number is saved.
    EXPECT_EQ(saved->tax2ID, std::nullopt);
    EXPECT_EQ(saved->tax2ExemptionNo, u"EX-9"_s);
    EXPECT_EQ(saved->salesmanID, 1);
    EXPECT_EQ(saved->customerTypeID, 1);
    EXPECT_TRUE(saved->printStatement);
    // The save went through without showing any message.
    EXPECT_TRUE(books.responder.texts().isEmpty());
}

TEST(TfrmCustomer, TheCurrencyOfACustomerWithInvoicesCannotChange)
{
    CustomerWindowBooks books;
    // This invoice for Acme (10) is what makes its currency fixed.
    books.db().execute(
        u"INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo) VALUES (1, 10, '1001')"_s);
    auto* window = new ar::TfrmCustomer(books.context, qint64{10});
    window->show();
    books.responder.expect({ui::MessageButton::OK});
    // Choosing Euro (2) shows one message, answered OK, and the combo goes back to Dollar (1).
    choose(window->currency(), 2);
    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Currency cannot be changed... \rInvoice(s) already exist"_s});
    EXPECT_EQ(window->currency()->currentId(), std::optional<qint64>(1));

    auto* other = new ar::TfrmCustomer(books.context, qint64{11});
    other->show();
    // Zenith (11) has no invoice, so the change to Dollar is kept and no second message appears.
    choose(other->currency(), 1);
    EXPECT_EQ(books.responder.texts().size(), 1);
    EXPECT_EQ(other->currency()->currentId(), std::optional<qint64>(1));
}

} // namespace
