/*
 * Tests saving a vendor, the web-page entry and the terms text. The save test breaks a savable
 * vendor in one way per case and expects a named message and field, with no row written. It then
 * saves a vendor whose identifier is 0. The web-page cases pin how a leading scheme is stripped
 * and that a long address is refused rather than shortened.
 */
#include "Vendors.h"
#include "APBooks.h"
#include "APMessages.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "WebPage.h"

#include <QLocale>

#include <gtest/gtest.h>

using ap::Vendor;
using aptest::APBooks;
namespace messages = ap::messages;

namespace {

// Sets only number, name and currency, which is enough for a save to succeed, as the end of the
// save test shows.
Vendor vendorNamed(const char* name, const char* number, int currencyID = 1)
{
    Vendor vendor;
    vendor.vendorID = 0;
    vendor.vendorNo = QString::fromLatin1(number);
    vendor.vendorName = QString::fromLatin1(name);
    vendor.currencyID = currencyID;
    return vendor;
}

} // namespace

TEST(Vendors, SaveChecksInTheirOrder)
{
    struct Case {
        void (*change)(Vendor&);
        QString message;
        QString field;
    };
    // The second case clears both name and currency yet expects only VendorNameRequired, so the
    // name is checked before the currency.
    const Case cases[] = {
        {[](Vendor& v) { v = Vendor(); }, messages::VendorNoRequired, "VendorNo"},
        {[](Vendor& v) {
             v.vendorName.clear();
             v.currencyID.reset();
         },
         messages::VendorNameRequired, "VendorName"},
        {[](Vendor& v) { v.currencyID.reset(); }, messages::CurrencyRequired, "CurrencyID"},
        {[](Vendor& v) { v.currencyID = 9; }, messages::CurrencyNoLongerExists, "CurrencyID"},
        {[](Vendor& v) { v.webPage = QString(31, u'w'); }, messages::WebPageTooLong, "WebPage"},
    };
    APBooks books;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Vendor vendor = vendorNamed("Acme", "1001");
        // The first case replaces the whole vendor, so it reaches the save with a default
        // identifier instead of this one.
        vendor.vendorID = 10000;
        c.change(vendor);
        const ap::VendorSave saved = ap::saveVendor(books.db(), vendor, {});
        ASSERT_TRUE(saved.problem);
        EXPECT_EQ(saved.problem->message, c.message);
        EXPECT_EQ(saved.problem->field, c.field);
    }
    // No refused save may leave a row behind.
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Vendor")), 0);

    // Identifier 0 is a vendor's like any other (books brought from elsewhere hold one).
    Vendor first = vendorNamed("Acme", "1001");
    first.vendorID = 0;
    EXPECT_FALSE(ap::saveVendor(books.db(), first, {}).problem);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM Vendor WHERE VendorID = 0")), 1);
}

TEST(Vendors, TheWebPageLosesALeadingSchemeAndIsNeverCut)
{
    struct Case {
        const char* typed;
        const char* stored;
        bool refused;
    };
    const Case cases[] = {
        {"", "", false},
        {"http://www.example.com", "www.example.com", false},
        {"HTTP://www.example.com", "www.example.com", false},
        {"www.example.com/http://x", "www.example.com/http://x", false},
        {"http://www.exactly-thirty-chars-xy.com", "", true}, // 31 after the scheme
        {"http://www.exactly-thirty-chars-x.com", "www.exactly-thirty-chars-x.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const reference::WebPageEntry entry = reference::webPageEntry(QString::fromLatin1(c.typed));
        EXPECT_EQ(entry.stored, QString::fromLatin1(c.stored));
        // A refusal shows as a problem being present, never as a shortened stored value.
        EXPECT_EQ(entry.problem.has_value(), c.refused);
    }
}

TEST(Vendors, TermsText)
{
    Vendor vendor;
    // Default terms have no discount part, while Net and Delay still print as 0.
    EXPECT_EQ(ap::vendorTerms(vendor, QLocale::c()), QStringLiteral("Terms: Net 0   Delay 0"));
    vendor.discPC = 2;
    vendor.discDays = 10;
    vendor.netDays = 30;
    vendor.delayDays = 25;
    EXPECT_EQ(ap::vendorTerms(vendor, QLocale::c()),
              QStringLiteral("Terms: 2% 10   Net 30   Delay 25"));
}
