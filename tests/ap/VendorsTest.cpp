#include "Vendors.h"
#include "APBooks.h"
#include "APMessages.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "VendorContacts.h"
#include "WebPage.h"

#include <QLocale>

#include <gtest/gtest.h>

using ap::Vendor;
using aptest::APBooks;
namespace messages = ap::messages;
using namespace std::chrono_literals;

namespace {

Vendor vendorNamed(const char* name, const char* number, int currencyID = 1)
{
    Vendor vendor;
    vendor.vendorID = 0;
    vendor.vendorNo = QString::fromLatin1(number);
    vendor.vendorName = QString::fromLatin1(name);
    vendor.currencyID = currencyID;
    return vendor;
}

// Saves a new vendor with an identifier from VendCtl, as the vendor window does.
Vendor saveNew(APBooks& books, Vendor vendor)
{
    gltest::ScriptedBusy busy;
    vendor.vendorID = ap::takeVendorNumbers(books.db(), busy, 0ms)->partyID;
    const ap::VendorSave saved = ap::saveVendor(books.db(), vendor, {});
    EXPECT_FALSE(saved.problem) << saved.problem->message.toStdString();
    return saved.saved;
}

} // namespace

TEST(Vendors, SaveChecksInTheirOrder)
{
    struct Case {
        void (*change)(Vendor&);
        QString message;
        QString field;
    };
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
        vendor.vendorID = 10000;
        c.change(vendor);
        const ap::VendorSave saved = ap::saveVendor(books.db(), vendor, {});
        ASSERT_TRUE(saved.problem);
        EXPECT_EQ(saved.problem->message, c.message);
        EXPECT_EQ(saved.problem->field, c.field);
    }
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
        EXPECT_EQ(entry.problem.has_value(), c.refused);
    }
}

TEST(Vendors, DeleteIsRefusedWithInvoicesAndTakesBalanceAndContactsAlong)
{
    APBooks books;
    const Vendor acme = saveNew(books, vendorNamed("Acme", "1001"));
    const Vendor bolt = saveNew(books, vendorNamed("Bolt", "1002"));
    books.addInvoice(1, acme.vendorID, QStringLiteral("A1"), 100, {aptest::line(1, 5, 100)});
    ap::VendorContact contact;
    contact.partyID = bolt.vendorID;
    contact.firstName = QStringLiteral("Ann");
    ASSERT_FALSE(ap::vendorContacts().save(books.db(), contact, {}).problem);
    books.db().execute(QStringLiteral("INSERT INTO VBalance (VendorID, Balance) VALUES (%1, -5)")
                           .arg(bolt.vendorID));

    const auto refused = ap::deleteVendor(books.db(), acme);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message,
              QStringLiteral("Unable to delete '1001: Acme'...\rInvoice(s) exist for this vendor"));

    EXPECT_FALSE(ap::deleteVendor(books.db(), bolt));
    EXPECT_FALSE(ap::vendorById(books.db(), bolt.vendorID));
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM VBalance")), 0);
    EXPECT_EQ(books.count(QStringLiteral("SELECT count(*) FROM VContact")), 0);
}

TEST(Vendors, TheListSortsFiltersAndFinds)
{
    APBooks books;
    Vendor zed = vendorNamed("zed", "1001");
    Vendor acme = vendorNamed("Acme", "1003", 2);
    acme.suspended = true;
    Vendor bolt = vendorNamed("Bolt", "1002");
    zed = saveNew(books, zed);
    acme = saveNew(books, acme);
    bolt = saveNew(books, bolt);
    books.db().execute(QStringLiteral("INSERT INTO VBalance (VendorID, Balance) VALUES (%1, 12500)")
                           .arg(bolt.vendorID));
    const auto names = [](const std::vector<ap::VendorListRow>& rows) {
        QStringList list;
        for (const ap::VendorListRow& row : rows)
            list << row.vendor.vendorName;
        return list;
    };

    const std::vector<ap::VendorListRow> byName = ap::listVendors(books.db());
    EXPECT_EQ(names(byName), QStringList({"Acme", "Bolt", "zed"}));
    EXPECT_FALSE(byName[0].balance);
    EXPECT_EQ(byName[1].balance, core::Money::fromTenThousandths(12500));
    ap::VendorListQuery query;
    query.order = ap::VendorOrder::ByNumber;
    EXPECT_EQ(names(ap::listVendors(books.db(), query)), QStringList({"zed", "Bolt", "Acme"}));
    query.suspended = ap::SuspendedFilter::No;
    EXPECT_EQ(names(ap::listVendors(books.db(), query)), QStringList({"zed", "Bolt"}));
    query.suspended = ap::SuspendedFilter::All;
    query.currencyID = 2;
    const std::vector<ap::VendorListRow> euro = ap::listVendors(books.db(), query);
    EXPECT_EQ(names(euro), QStringList({"Acme"}));

    EXPECT_EQ(ap::findVendor(books.db(), byName, QStringLiteral("1002"), {}).row, 1u);
    EXPECT_EQ(ap::findVendor(books.db(), byName, {}, zed.vendorID).row, 2u);
    EXPECT_EQ(ap::findVendor(books.db(), byName, QStringLiteral("77"), {}).problem->message,
              QStringLiteral("Vendor no. '77' not found"));
    EXPECT_EQ(ap::findVendor(books.db(), euro, QStringLiteral("1002"), {}).problem->message,
              QStringLiteral("'Bolt' not found"));
}

TEST(Vendors, TermsText)
{
    Vendor vendor;
    EXPECT_EQ(ap::vendorTerms(vendor, QLocale::c()), QStringLiteral("Terms: Net 0   Delay 0"));
    vendor.discPC = 2;
    vendor.discDays = 10;
    vendor.netDays = 30;
    vendor.delayDays = 25;
    EXPECT_EQ(ap::vendorTerms(vendor, QLocale::c()),
              QStringLiteral("Terms: 2% 10   Net 30   Delay 25"));
}
