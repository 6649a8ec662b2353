/*
 * Tests the single-vendor window on VendorWindowBooks, with fresh books for each test or case. A
 * new window from createNew takes its number and ID from the VendCtl row and the company's
 * currency. If left untouched it closes without a box or a row. Saving goes through runOk and is
 * checked by reading the vendor back from the database. The currency test opens vendor 10 over
 * different documents and expects the change to be refused only when invoices exist, posted or
 * not.
 */
#include "VendorWindowBooks.h"

#include "APMessages.h"
#include "LookupChoice.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "TfrmVendor.h"
#include "TfrmVendors.h"
#include "TfrmVendorsFilter.h"
#include "VendorWindowTexts.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using aptest::VendorWindowBooks;
using testsupport::choose;

namespace {

TEST(TfrmVendor, ANewVendorTakesTheNextNumbersAndTheCompanysCurrency)
{
    VendorWindowBooks books;
    ap::TfrmVendor* window = ap::TfrmVendor::createNew(books.context);
    ASSERT_NE(window, nullptr);
    window->show();
    EXPECT_EQ(window->windowTitle(), u"New Vendor"_s);
    EXPECT_EQ(window->vendorNo()->text(), u"1003"_s);
    EXPECT_EQ(window->currency()->currentId(), std::optional<qint64>(1));
    ASSERT_NE(window->focusWidget(), nullptr);
    // The focus starts in the vendor number field.
    EXPECT_EQ(window->focusWidget()->objectName(), u"edtVendorNo"_s);

    window->vendorName()->setText(u"Baker"_s);
    window->zipCode()->setText(u"k1a 0b1"_s);
    window->webPage()->setText(u"http://www.baker.example"_s);
    window->discPC()->setText(u"2.5"_s);
    window->netDays()->setText(u"30"_s);
    // Marks the window changed after the fields are filled through setText, before OK saves.
    window->markChanged();
    ASSERT_TRUE(window->runOk());

    const std::optional<ap::Vendor> saved = ap::vendorByNumber(books.db(), u"1003"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->vendorID, 12);
    EXPECT_EQ(saved->vendorName, u"Baker"_s);
    EXPECT_EQ(saved->zipCode, u"K1A 0B1"_s);
    EXPECT_EQ(saved->webPage, u"www.baker.example"_s);
    EXPECT_EQ(saved->discPC, std::optional<double>(2.5));
    // Discount days were never filled in, so they stay empty next to the 2.5 percent.
    EXPECT_EQ(saved->discDays, std::nullopt);
    EXPECT_EQ(saved->netDays, std::optional<int>(30));
    EXPECT_EQ(saved->currencyID, 1);
    EXPECT_TRUE(books.responder.texts().isEmpty());
}

TEST(TfrmVendor, ANewVendorLeftUntouchedIsDiscardedWithoutAsking)
{
    VendorWindowBooks books;
    ap::TfrmVendor* window = ap::TfrmVendor::createNew(books.context);
    ASSERT_NE(window, nullptr);
    window->show();
    // Closing succeeds with no box, and the vendor count stays at the 2 seeded rows.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(books.responder.texts().isEmpty());
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM Vendor"_s), 2);
}

TEST(TfrmVendor, TheCurrencyOfAVendorWithInvoicesCannotChange)
{
    struct Case {
        const char* name;
        std::function<void(VendorWindowBooks&)> documents;
        bool allowed;
    };
    // Any invoice, posted or not, blocks the change; a cheque alone does not.
    const Case cases[] = {
        {"no documents", [](VendorWindowBooks&) {}, true},
        {"an unposted invoice",
         [](VendorWindowBooks& b) {
             b.addInvoice(1, 10, u"A-1"_s, 1000, {aptest::line(1, 5, 1000)});
         },
         false},
        {"a posted invoice",
         [](VendorWindowBooks& b) {
             b.addInvoice(1, 10, u"A-1"_s, 1000, {aptest::line(1, 5, 1000)});
             b.db().execute(u"UPDATE APInv SET Posted = 1"_s);
         },
         false},
        {"a cheque only",
         [](VendorWindowBooks& b) {
             b.db().execute(u"INSERT INTO APCheq (ChequeID, VendorID, ChequeNo) "
                            "VALUES (1, 10, 501)"_s);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VendorWindowBooks books;
        c.documents(books);
        auto* window = new ap::TfrmVendor(books.context, qint64{10});
        window->show();
        // Only the refused cases queue an OK, for the single box they expect.
        if (!c.allowed)
            books.responder.expect({ui::MessageButton::OK});

        choose(window->currency(), 2);

        if (c.allowed) {
            EXPECT_TRUE(books.responder.texts().isEmpty());
            EXPECT_EQ(window->currency()->currentId(), std::optional<qint64>(2));
            ASSERT_TRUE(window->runOk());
            EXPECT_EQ(ap::vendorById(books.db(), 10)->currencyID, 2);
        } else {
            EXPECT_EQ(books.responder.texts(), QStringList{ap::messages::CurrencyCannotChange});
            // After the refusal the combo is back on currency 1, and cancelling leaves the stored
            // currency at 1.
            EXPECT_EQ(window->currency()->currentId(), std::optional<qint64>(1));
            window->cancel();
            EXPECT_EQ(ap::vendorById(books.db(), 10)->currencyID, 1);
        }
    }
}

} // namespace
