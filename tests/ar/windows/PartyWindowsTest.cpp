// What the vendor and the customer windows share, run over both parties: the contacts page with
// its contact window, the address buttons, and the list's delete, filter and invoice and payment
// commands.

#include "APMessages.h"
#include "ARMessages.h"
#include "CustomerWindowBooks.h"
#include "LookupChoice.h"
#include "LookupComboBox.h"
#include "TfrmCContact.h"
#include "TfrmCustomer.h"
#include "TfrmCustomers.h"
#include "TfrmCustomersFilter.h"
#include "TfrmVContact.h"
#include "TfrmVendor.h"
#include "TfrmVendors.h"
#include "TfrmVendorsFilter.h"
#include "VendorWindowBooks.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using testsupport::choose;

namespace {

// A save the party's rules refuse: the message, the field that gets the focus and its page.
template <typename Window> struct RefusedSave {
    // Applied to a new window whose name is already "Baker", so that each case breaks only the
    // rule it names.
    std::function<void(Window&)> edit;
    QString message;
    // Compared with focusWidget()->objectName() once the save has been refused.
    const char* focused;
    // Index into the window's pages() that must be current after the refusal; the test starts
    // every case on NotesPage, so a case only passes if the window switches pages.
    int page;
};

// A choice of the list's filter: the side's own parts (`own`), the currency and Suspended; the
// numbers the list then shows, the filter's expression where it is checked, and the caption.
template <typename Filter> struct FilterCase {
    // Filter controls that only one side has: the vendor cases pass a no-op, the customer cases
    // choose a salesman.
    std::function<void(Filter&)> own;
    // std::nullopt leaves the currency unchosen, which adds no currency condition.
    std::optional<qint64> currency;
    ui::YesNoAll suspended;
    // Party numbers the list shows after OK, in the model's row order.
    QStringList numbers;
    // std::nullopt skips the expression check; an empty QString instead requires the filter to
    // produce no expression at all.
    std::optional<QString> expression;
    QString caption;
};

// Trait type for the vendor instance of PartyWindows: the typed tests reach every vendor class,
// table name, message text and helper through Side::.
struct VendorSide {
    using Books = aptest::VendorWindowBooks;
    using Window = ap::TfrmVendor;
    using ContactWindow = ap::TfrmVContact;
    using List = ap::TfrmVendors;
    // Also forms the number column in queries: "<Table>No" becomes VendorNo.
    static constexpr const char* Table = "Vendor";
    static constexpr const char* Key = "VendorID";
    static constexpr const char* ContactTable = "VContact";
    static constexpr const char* BalanceTable = "VBalance";
    // Message expected when a contact is added to a vendor that has not been saved yet.
    static constexpr const char* SaveFirst =
        "New vendor must be saved before entering contacts...\rSave now?";
    // Expected in books.access.asked, in this order, when the invoices and then the payments
    // commands run.
    static constexpr const char* InvoicesAccess = "APInvoices/AP Invoices";
    static constexpr const char* PaymentsAccess = "APCheques/AP Cheques";

    static QLineEdit* name(Window& window) { return window.vendorName(); }
    static QString storedName(Books& books, qint64 id)
    {
        // Dereferences the lookup result, so it is called only with an id known to exist, 12 after
        // the new vendor's save.
        return ap::vendorById(books.db(), id)->vendorName;
    }
    // The vendor list calls its payments command cheques; this adapter and paymentsAction let one
    // test drive both lists.
    static void setPaymentsOpener(List& list, ui::PartyListWindow::PartyListOpener opener)
    {
        list.setChequesOpener(std::move(opener));
    }
    static QAction* paymentsAction(List& list) { return list.chequesAction(); }
    // Read by the filter test to list the numbers a filtered list shows.
    static QString numberOf(const List::Row& row) { return row.vendor.vendorNo; }

    // What keeps Acme (10) from being deleted, and what may go along with Zenith (11): a cheque
    // alone does not keep a vendor.
    static void blockDelete(Books& books)
    {
        // One invoice on Acme (10) is enough to refuse its delete.
        books.addInvoice(1, 10, u"A-1"_s, 1000, {aptest::line(1, 5, 1000)});
    }
    // Inserted for Zenith before its delete; the test expects Zenith to be deleted all the same.
    static constexpr const char* NotBlocking =
        "INSERT INTO APCheq (ChequeID, VendorID, ChequeNo) VALUES (1, 11, 501)";
    static constexpr const char* Refusal =
        "Unable to delete '1001: Acme'...\rInvoice(s) exist for this vendor";
    // Checked equal to Refusal, so the literal text and the ap::messages builder must agree.
    static QString refusalFromMessages()
    {
        return ap::messages::unableToDeleteVendor(u"1001"_s, u"Acme"_s,
                                                  ap::messages::InvoicesExistForVendor);
    }

    static std::vector<FilterCase<ap::TfrmVendorsFilter>> filterCases()
    {
        // The vendor filter has no controls beyond currency and Suspended.
        const auto none = [](ap::TfrmVendorsFilter&) {
        };
        // Only the last case, with no currency and Suspended All, leaves the list unfiltered and
        // its caption plain; with currency 2, Suspended No shows nothing while All shows 1002.
        return {
            {none,
             std::nullopt,
             ui::YesNoAll::No,
             {u"1001"_s},
             std::nullopt,
             u"Vendors (Filtered)"_s},
            {none,
             std::nullopt,
             ui::YesNoAll::Yes,
             {u"1002"_s},
             std::nullopt,
             u"Vendors (Filtered)"_s},
            {none, 2, ui::YesNoAll::All, {u"1002"_s}, std::nullopt, u"Vendors (Filtered)"_s},
            {none, 2, ui::YesNoAll::No, {}, std::nullopt, u"Vendors (Filtered)"_s},
            {none,
             std::nullopt,
             ui::YesNoAll::All,
             {u"1001"_s, u"1002"_s},
             std::nullopt,
             u"Vendors"_s},
        };
    }

    // Each case runs in fresh books, so a case never sees what an earlier one did.
    static std::vector<RefusedSave<Window>> refusedSaves()
    {
        // Beyond missing or duplicate values, "-" is refused as not a number, "2.5" as not a whole
        // number and a 31-character web page as too long.
        return {
            {[](ap::TfrmVendor& w) { w.vendorNo()->clear(); }, ap::messages::VendorNoRequired,
             "edtVendorNo", ap::TfrmVendor::AddressPage},
            {[](ap::TfrmVendor& w) { w.vendorName()->clear(); }, ap::messages::VendorNameRequired,
             "edtVendorName", ap::TfrmVendor::AddressPage},
            {[](ap::TfrmVendor& w) { choose(w.currency(), std::nullopt); },
             ap::messages::CurrencyRequired, "cboCurrency", ap::TfrmVendor::TermsPage},
            // Acme holds "1001" already.
            {[](ap::TfrmVendor& w) { w.vendorNo()->setText(u"1001"_s); },
             ap::messages::VendorNoExists, "edtVendorNo", ap::TfrmVendor::AddressPage},
            {[](ap::TfrmVendor& w) { w.discDays()->setText(u"-"_s); },
             u"'-' is not a number...\rField 'Discount days' must be a number"_s, "edtDiscDays",
             ap::TfrmVendor::TermsPage},
            {[](ap::TfrmVendor& w) { w.netDays()->setText(u"2.5"_s); },
             u"'2.5' is not a whole number...\rField 'Net days' must be a whole number"_s,
             "edtNetDays", ap::TfrmVendor::TermsPage},
            {[](ap::TfrmVendor& w) { w.webPage()->setText(QString(31, u'w')); },
             ap::messages::WebPageTooLong, "edtWebPage", ap::TfrmVendor::AddressPage},
        };
    }
};

// Trait type for the customer instance of PartyWindows, built the same way as VendorSide.
struct CustomerSide {
    using Books = artest::CustomerWindowBooks;
    using Window = ar::TfrmCustomer;
    using ContactWindow = ar::TfrmCContact;
    using List = ar::TfrmCustomers;
    static constexpr const char* Table = "Customer";
    static constexpr const char* Key = "CustomerID";
    static constexpr const char* ContactTable = "CContact";
    static constexpr const char* BalanceTable = "CBalance";
    static constexpr const char* SaveFirst =
        "New customer must be saved before entering contacts...\rSave now?";
    // Strings expected in books.access.asked, invoices first and payments second.
    static constexpr const char* InvoicesAccess = "ARInvoices/AR Invoices";
    static constexpr const char* PaymentsAccess = "ARPayments/AR Payments";

    static QLineEdit* name(Window& window) { return window.customerName(); }
    static QString storedName(Books& books, qint64 id)
    {
        // Dereferences the lookup result, so it must be given an existing id.
        return ar::customerById(books.db(), id)->customerName;
    }
    static void setPaymentsOpener(List& list, ui::PartyListWindow::PartyListOpener opener)
    {
        // The customer list names its command payments, so this adapter only forwards.
        list.setPaymentsOpener(std::move(opener));
    }
    static QAction* paymentsAction(List& list) { return list.paymentsAction(); }
    // Used by the filter test to read the numbers shown.
    static QString numberOf(const List::Row& row) { return row.customer.customerNo; }

    // Jobs are looked for before invoices; a customer with neither may go.
    static void blockDelete(Books& books)
    {
        // Acme gets both a job and an invoice, yet the expected refusal names only the jobs.
        books.db().execute(
            u"INSERT INTO Job (JobID, CustomerID) VALUES (1, 10);"
            "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo) VALUES (1, 10, '1001')"_s);
    }
    // nullptr tells the delete test to insert nothing extra for the customer side.
    static constexpr const char* NotBlocking = nullptr;
    static constexpr const char* Refusal = "Unable to delete '1001: Acme'...\rJob(s) exist";
    static QString refusalFromMessages()
    {
        // Must produce the same text as Refusal; the delete test checks them against each other.
        return ar::messages::unableToDeleteCustomer(u"1001"_s, u"Acme"_s, ar::messages::JobsExist);
    }

    static std::vector<FilterCase<ar::TfrmCustomersFilter>> filterCases()
    {
        // Builds the own-part step for a case: it chooses the given salesman, or none for
        // std::nullopt.
        const auto salesman = [](std::optional<qint64> id) {
            return [id](ar::TfrmCustomersFilter& filter) {
                choose(filter.salesman(), id);
            };
        };
        // Conditions are joined with AND in the order salesman, currency, Suspended, and Suspended
        // All adds none; for example salesman 1, currency 2 and Yes match only Zenith (salesman 1,
        // Euro, suspended), while currency 1 with salesman 1 matches nobody.
        return {
            {salesman(std::nullopt),
             std::nullopt,
             ui::YesNoAll::No,
             {u"1001"_s},
             u"(Suspended = false)"_s,
             u"Customers (Filtered)"_s},
            {salesman(1),
             2,
             ui::YesNoAll::Yes,
             {u"1002"_s},
             u"(SalesmanID = 1) AND (CurrencyID = 2) AND (Suspended = true)"_s,
             u"Customers (Filtered)"_s},
            {salesman(1),
             1,
             ui::YesNoAll::All,
             {},
             u"(SalesmanID = 1) AND (CurrencyID = 1)"_s,
             u"Customers (Filtered)"_s},
            {salesman(std::nullopt),
             std::nullopt,
             ui::YesNoAll::All,
             {u"1001"_s, u"1002"_s},
             QString(),
             u"Customers"_s},
        };
    }

    static std::vector<RefusedSave<Window>> refusedSaves()
    {
        // Every case expects exactly one message, the focused field and its page.
        return {
            {[](ar::TfrmCustomer& w) { w.customerNo()->clear(); },
             u"Field 'Customer no.' must have a value"_s, "edtCustomerNo",
             ar::TfrmCustomer::AddressPage},
            {[](ar::TfrmCustomer& w) { w.customerName()->clear(); },
             u"Field 'Customer Name' must have a value"_s, "edtCustomerName",
             ar::TfrmCustomer::AddressPage},
            {[](ar::TfrmCustomer& w) { choose(w.currency(), std::nullopt); },
             u"Field 'Currency' must have a value"_s, "cboCurrency", ar::TfrmCustomer::TermsPage},
            {[](ar::TfrmCustomer& w) {
                 // The same tax id in both fields is refused, and focus goes to cboTax2 on the
                 // Sales page.
                 choose(w.tax1(), 2);
                 choose(w.tax2(), 2);
             },
             u"Tax 2 cannot be the same as Tax 1"_s, "cboTax2", ar::TfrmCustomer::SalesPage},
            // Acme holds "1001" already.
            {[](ar::TfrmCustomer& w) { w.customerNo()->setText(u"1001"_s); },
             u"Customer no. already exists"_s, "edtCustomerNo", ar::TfrmCustomer::AddressPage},
            {[](ar::TfrmCustomer& w) { w.creditLimit()->setText(u"lots"_s); },
             u"'lots' is not a number...\rField 'Credit Limit' must be a number"_s,
             "edtCreditLimit", ar::TfrmCustomer::TermsPage},
        };
    }
};

// Typed fixture that gives each test fresh side books and placeholder-based SQL, so one test body
// covers both vendors and customers.
template <typename Side> class PartyWindows : public ::testing::Test {
protected:
    // Fills the placeholders from the side's names; for customers "SELECT COUNT(*) FROM <Contacts>
    // WHERE <Key> = 10" becomes "SELECT COUNT(*) FROM CContact WHERE CustomerID = 10".
    QString sql(const char* text) const
    {
        return QString::fromLatin1(text)
            .replace(u"<Table>"_s, QLatin1String(Side::Table))
            .replace(u"<Key>"_s, QLatin1String(Side::Key))
            .replace(u"<Contacts>"_s, QLatin1String(Side::ContactTable));
    }
    // Expands the placeholders, then counts through the side's books.
    qint64 count(const char* text) { return sideBooks.count(sql(text)); }

    // Built anew with each test's fixture; tests that loop over cases make their own books
    // instead.
    typename Side::Books sideBooks;
};

using Sides = ::testing::Types<VendorSide, CustomerSide>;
// Given to TYPED_TEST_SUITE so the two instances are named Vendor and Customer rather than by
// their index.
class SideNames {
public:
    template <typename Side> static std::string GetName(int)
    {
        return std::is_same_v<Side, VendorSide> ? "Vendor" : "Customer";
    }
};
TYPED_TEST_SUITE(PartyWindows, Sides, SideNames);

// Scans the top-level widgets for a contact window and returns the last one found, or nullptr; the
// tests use this to tell whether a contact window opened.
template <typename ContactWindow> ContactWindow* openContactWindow()
{
    ContactWindow* contact = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ContactWindow*>(widget))
            contact = found;
    }
    return contact;
}

// Each case gets its own books and window, so a refused save is checked starting from only the two
// seeded parties.
TYPED_TEST(PartyWindows, RefusedSavesShowTheFieldsPageFocusItAndKeepTheWindow)
{
    using Side = TypeParam;
    for (const RefusedSave<typename Side::Window>& c : Side::refusedSaves()) {
        SCOPED_TRACE(c.message.toStdString());
        typename Side::Books books;
        typename Side::Window* window = Side::Window::createNew(books.context);
        ASSERT_NE(window, nullptr);
        window->show();
        Side::name(*window)->setText(u"Baker"_s);
        c.edit(*window);
        window->markChanged();
        // Starting on Notes means the check on pages()->currentIndex() only passes if the refusal
        // moves the page.
        window->pages()->setCurrentIndex(Side::Window::NotesPage);
        books.responder.expect({ui::MessageButton::OK});

        EXPECT_FALSE(window->runOk());

        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pages()->currentIndex(), c.page);
        ASSERT_NE(window->focusWidget(), nullptr);
        EXPECT_EQ(window->focusWidget()->objectName(), QLatin1String(c.focused));
        // Nothing was written: only the two seeded parties remain.
        EXPECT_EQ(books.count(this->sql("SELECT COUNT(*) FROM <Table>")), 2);
    }
}

TYPED_TEST(PartyWindows, AContactOfANewPartySavesThePartyFirstAndShowsInItsGrid)
{
    using Side = TypeParam;
    // Uses the fixture's books, seeded with parties 10 and 11 and the next numbers 1003 and 12.
    auto& books = this->sideBooks;
    typename Side::Window* party = Side::Window::createNew(books.context);
    ASSERT_NE(party, nullptr);
    party->show();
    Side::name(*party)->setText(u"Baker"_s);
    party->markChanged();

    // No: nothing is saved and no contact window opens.
    books.responder.expect({ui::MessageButton::No});
    // A contact for an unsaved party first asks whether to save the party.
    party->contactsTab()->newContact();
    EXPECT_EQ(books.responder.texts(), QStringList{QString::fromLatin1(Side::SaveFirst)});
    // Answering No writes no row.
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Table>"), 2);
    EXPECT_EQ(openContactWindow<typename Side::ContactWindow>(), nullptr);

    books.responder.expect({ui::MessageButton::Yes});
    // Yes saves the party before the contact window opens.
    party->contactsTab()->newContact();
    // The party gets id 12 and number 1003 from the next-number counters.
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Table> WHERE <Key> = 12 AND <Table>No = '1003'"),
              1);
    auto* contact = openContactWindow<typename Side::ContactWindow>();
    ASSERT_NE(contact, nullptr);
    // The title uses the party's name.
    EXPECT_EQ(contact->windowTitle(), u"New Contact at Baker"_s);

    // A contact needs a name.
    contact->jobTitle()->setText(u"Buyer"_s);
    contact->markChanged();
    // One OK is queued for the required-field message.
    books.responder.expect({ui::MessageButton::OK});
    // A job title alone does not satisfy the name rule.
    EXPECT_FALSE(contact->runOk());
    EXPECT_EQ(books.responder.texts().last(), u"Field 'Contact Name' must have a value"_s);
    ASSERT_NE(contact->focusWidget(), nullptr);
    EXPECT_EQ(contact->focusWidget()->objectName(), u"edtFirstName"_s);

    contact->firstName()->setText(u"Ann"_s);
    contact->lastName()->setText(u"Lee"_s);
    contact->eMail()->setText(u"ann@baker.example"_s);
    // No further answer is queued, so this save is expected to show no message.
    EXPECT_TRUE(contact->runOk());

    ui::PartyContactsTab* contacts = party->contactsTab();
    // After the contact's save the grid holds the new contact.
    ASSERT_EQ(contacts->contacts()->rowCount(), 1);
    EXPECT_EQ(contacts->contacts()->rowAt(0).firstName, u"Ann"_s);
    EXPECT_EQ(contacts->contactGrid()->currentIndex().row(), 0);
    // The e-mail command is enabled because the current row has an address.
    EXPECT_TRUE(contacts->contactEMailAction()->isEnabled());

    // The party is saved once more on OK, as an update of the row written for the contact.
    Side::name(*party)->setText(u"Baker Ltd"_s);
    // This is the party's second save; a count of 3 shows it updated row 12 rather than inserting
    // another.
    ASSERT_TRUE(party->runOk());
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Table>"), 3);
    EXPECT_EQ(Side::storedName(books, 12), u"Baker Ltd"_s);
}

TYPED_TEST(PartyWindows, ContactsAreReadWithTheirPageEditedAndDeleted)
{
    using Side = TypeParam;
    auto& books = this->sideBooks;
    books.db().execute(this->sql("INSERT INTO <Contacts> (ContactID, <Key>, FirstName, LastName) "
                                 "VALUES (1, 10, 'Ann', 'Lee'), (2, 10, 'Bob', NULL), "
                                 "(3, 11, 'Cy', 'Other')"));
    // Opened for Acme (10); record windows delete themselves, and the books delete any left open.
    auto* window = new typename Side::Window(books.context, qint64{10});
    window->show();
    ui::PartyContactsTab* contacts = window->contactsTab();
    // Contacts are read only once their page is shown.
    EXPECT_EQ(contacts->contacts()->rowCount(), 0);
    window->pages()->setCurrentIndex(Side::Window::ContactsPage);
    // Only Acme's two contacts are read; Cy belongs to Zenith.
    ASSERT_EQ(contacts->contacts()->rowCount(), 2);
    // In last-name order: Bob has none.
    EXPECT_EQ(contacts->contacts()->rowAt(0).firstName, u"Bob"_s);
    EXPECT_EQ(contacts->contactGrid()->currentIndex().row(), 0);

    // Bob went meanwhile: Edit rereads the grid instead of opening a window.
    books.db().execute(this->sql("DELETE FROM <Contacts> WHERE ContactID = 2"));
    // The current row is Bob, just deleted from the table.
    contacts->editContact();
    ASSERT_EQ(contacts->contacts()->rowCount(), 1);
    EXPECT_EQ(openContactWindow<typename Side::ContactWindow>(), nullptr);

    // Ann is there: Enter on the grid opens her (not the next field), and her saved edit shows
    // in the grid.
    contacts->contactGrid()->setFocus();
    // Return is sent to the grid after focus is set on it, with Ann now the only row.
    QTest::keyClick(contacts->contactGrid(), Qt::Key_Return);
    auto* ann = openContactWindow<typename Side::ContactWindow>();
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->firstName()->text(), u"Ann"_s);
    ann->jobTitle()->setText(u"Buyer"_s);
    ann->markChanged();
    ASSERT_TRUE(ann->runOk());
    // The grid is read again after her save, so it shows the new job title.
    EXPECT_EQ(contacts->contacts()->rowAt(0).jobTitle, u"Buyer"_s);

    // Two answers are queued: Cancel for the first delete and OK for the second.
    books.responder.expect({ui::MessageButton::Cancel, ui::MessageButton::OK});
    contacts->deleteContact();
    // The cancelled delete leaves Ann and Cy.
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Contacts>"), 2);
    contacts->deleteContact();
    EXPECT_EQ(books.responder.texts(),
              (QStringList{u"Delete 'Ann Lee'?"_s, u"Delete 'Ann Lee'?"_s}));
    // Only Cy, who belongs to the other party, remains.
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Contacts>"), 1);
    EXPECT_EQ(contacts->contacts()->rowCount(), 0);
}

TYPED_TEST(PartyWindows, AddressButtonsFollowTheirFieldsAndOpenOnlyWellFormedAddresses)
{
    using Side = TypeParam;
    auto& books = this->sideBooks;
    auto* window = new typename Side::Window(books.context, qint64{10});
    window->show();
    // Both buttons start disabled for Acme in the seeded books.
    EXPECT_FALSE(window->eMailButton()->isEnabled());
    EXPECT_FALSE(window->webPageButton()->isEnabled());

    window->eMail()->setText(u"orders@acme.example"_s);
    window->webPage()->setText(u"www.acme.example/shop"_s);
    // Typing into the fields enables the buttons without any save.
    ASSERT_TRUE(window->eMailButton()->isEnabled());
    ASSERT_TRUE(window->webPageButton()->isEnabled());
    // Clicks are recorded in books.urls rather than sent to the desktop.
    window->eMailButton()->click();
    window->webPageButton()->click();
    ASSERT_EQ(books.urls.opened.size(), 2);
    EXPECT_EQ(books.urls.opened[0].scheme(), u"mailto"_s);
    EXPECT_EQ(books.urls.opened[0].path(), u"orders@acme.example"_s);
    EXPECT_EQ(books.urls.opened[1].toString(), u"http://www.acme.example/shop"_s);

    // A second scheme smuggled into the address never reaches the desktop.
    window->eMail()->setText(u"a@b.example?cc=x mailto:c@d.example"_s);
    // One OK is queued for the message that rejects the address.
    books.responder.expect({ui::MessageButton::OK});
    window->eMailButton()->click();
    EXPECT_EQ(books.urls.opened.size(), 2);
    // The rejected address shows one message and opens nothing.
    EXPECT_EQ(books.responder.texts().size(), 1);
}

TYPED_TEST(PartyWindows, InvoicesAndPaymentsOpenTheirListOnThePartyAfterTheAccessCheck)
{
    using Side = TypeParam;
    auto& books = this->sideBooks;
    // A list built on the stack; the fixture's books outlive it.
    typename Side::List list(books.context);
    list.show();
    // Both commands start disabled; the payments command becomes enabled once its opener is set.
    EXPECT_FALSE(list.invoicesAction()->isEnabled());
    EXPECT_FALSE(Side::paymentsAction(list)->isEnabled());
    std::vector<qint64> opened;
    list.setInvoicesOpener([&](qint64 partyID) { opened.push_back(partyID); });
    // Payments record the id negated, so the two openers cannot be confused in opened.
    Side::setPaymentsOpener(list, [&](qint64 partyID) { opened.push_back(-partyID); });
    EXPECT_TRUE(Side::paymentsAction(list)->isEnabled());
    ASSERT_TRUE(list.positionOn(11));

    list.invoicesAction()->trigger();
    // Access is refused only for the payments command that follows.
    books.access.granted = false;
    Side::paymentsAction(list)->trigger();

    // Only the invoices opener ran, with Zenith's id; the refused payments would have added -11.
    EXPECT_EQ(opened, std::vector<qint64>{11});
    // Both commands asked for access, the refused one too.
    EXPECT_EQ(books.access.asked, (QStringList{QString::fromLatin1(Side::InvoicesAccess),
                                               QString::fromLatin1(Side::PaymentsAccess)}));
}

TYPED_TEST(PartyWindows, ARefusedDeleteNamesThePartyAndADeleteTakesItsBalanceAndContactsAlong)
{
    using Side = TypeParam;
    auto& books = this->sideBooks;
    // Makes Acme undeletable, using the side's own rule.
    Side::blockDelete(books);
    books.db().execute(this->sql("INSERT INTO <Contacts> (<Key>, FirstName) VALUES (10, 'Ann');"
                                 "INSERT INTO <Contacts> (<Key>, FirstName) VALUES (11, 'Bob')"));
    // Only Zenith gets a balance row, so its delete can be shown to remove it.
    books.db().execute(QStringLiteral("INSERT INTO %1 (%2, Balance) VALUES (11, 0)")
                           .arg(QLatin1String(Side::BalanceTable), QLatin1String(Side::Key)));
    // Only the vendor side has an extra row that must not block the delete.
    if (Side::NotBlocking)
        books.db().execute(QString::fromLatin1(Side::NotBlocking));
    typename Side::List list(books.context);
    list.show();

    ASSERT_TRUE(list.positionOn(10));
    // Two OKs: one confirms the delete, the other dismisses the refusal.
    books.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});
    list.deleteRecord();
    EXPECT_EQ(books.responder.texts(),
              (QStringList{u"Delete '1001: Acme'?"_s, QString::fromLatin1(Side::Refusal)}));
    EXPECT_EQ(Side::refusalFromMessages(), QString::fromLatin1(Side::Refusal));
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Table>"), 2);
    // The list still shows both parties after the refusal.
    EXPECT_EQ(list.rowCount(), 2);

    ASSERT_TRUE(list.positionOn(11));
    // Only the confirmation is expected this time.
    books.responder.expect({ui::MessageButton::OK});
    list.deleteRecord();
    EXPECT_EQ(books.responder.texts().last(), u"Delete '1002: Zenith'?"_s);
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Table> WHERE <Key> = 11"), 0);
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Table>"), 1);
    // Zenith's balance row goes with it.
    EXPECT_EQ(books.count(
                  QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(Side::BalanceTable))),
              0);
    // Only the deleted party's contacts go.
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Contacts>"), 1);
    // Acme's contact stays, so the delete touched only Zenith's.
    EXPECT_EQ(this->count("SELECT COUNT(*) FROM <Contacts> WHERE <Key> = 10"), 1);
    // The list drops the deleted row.
    EXPECT_EQ(list.rowCount(), 1);
}

// Each case uses new books and a new list, so choices from one case never carry into the next.
TYPED_TEST(PartyWindows, TheFilterKeepsItsChoicesAndCaptionsTheList)
{
    using Side = TypeParam;
    for (const auto& c : Side::filterCases()) {
        // The caption and numbers label the failing case in the output.
        SCOPED_TRACE(c.caption.toStdString() + " " + c.numbers.join(u',').toStdString());
        typename Side::Books books;
        typename Side::List list(books.context);
        list.show();
        auto* filter = list.filter();
        // Side-specific choices go first, then the currency and Suspended choices all filters
        // share.
        c.own(*filter);
        choose(filter->currency(), c.currency);
        filter->suspended()->setChoice(c.suspended);
        if (c.expression) {
            // The expression is checked before OK, while the choices are still in the filter
            // window.
            EXPECT_EQ(filter->expression(), *c.expression);
        }
        // OK applies the filter to the list and sets its caption.
        filter->okButton()->click();

        QStringList shown;
        // The rows the list model now holds, in order.
        for (const auto& row : list.model()->rows())
            shown << Side::numberOf(row);
        EXPECT_EQ(shown, c.numbers);
        EXPECT_EQ(list.windowTitle(), c.caption);
    }
}

} // namespace
