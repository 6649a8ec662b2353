// The rules vendors and customers share, run over both parties: their numbering from the control
// row, the duplicate number and currency change refusals, the delete, the list and its find, and
// their contacts.

#include "ARBooks.h"
#include "Customers.h"
#include "PartyContacts.h"
#include "TableLocks.h"
#include "Vendors.h"

#include <gtest/gtest.h>

#include <functional>

using artest::ARBooks;
using namespace std::chrono_literals;

namespace {

// A party the rules refuse to delete: its name and number, what keeps it, and the refusal.
struct RefusedDelete {
    // Number and name of a party saved before keep runs.
    const char* name;
    const char* number;
    // Inserts the rows that should stop the party with the given identifier from being deleted.
    std::function<void(ARBooks&, qint64 id)> keep;
    // The exact refusal text expected, with \r between its two parts.
    const char* message;
};

// Adapts the shared rules to the vendor side. Type aliases, member pointers and table and column
// names let PartyRules build, read and query a vendor without naming vendor types, and the static
// functions forward to the ap functions. CustomerSide below has the same shape, so both sides can
// run through one typed fixture.
struct VendorSide {
    using Party = ap::Vendor;
    using Row = ap::VendorListRow;
    using Query = ap::VendorListQuery;
    // A member pointer used by names() to reach the vendor inside a list row.
    static constexpr auto PartyOf = &ap::VendorListRow::vendor;
    static constexpr auto ByName = ap::VendorOrder::ByName;
    static constexpr auto ByNumber = ap::VendorOrder::ByNumber;
    static constexpr const char* BalanceTable = "VBalance";
    static constexpr const char* ContactTable = "VContact";
    // Names number 77, the unknown number the list test searches for.
    static constexpr const char* NotFound = "Vendor no. '77' not found";
    // Member pointers through which the generic tests read and write number, identifier and name.
    static constexpr auto No = &ap::Vendor::vendorNo;
    static constexpr auto ID = &ap::Vendor::vendorID;
    static constexpr auto Name = &ap::Vendor::vendorName;
    static constexpr const char* Table = "Vendor";
    static constexpr const char* ControlTable = "VendCtl";
    static constexpr const char* NextNo = "NextVendorNo";
    static constexpr const char* NextID = "NextVendorID";
    static constexpr const char* NoField = "VendorNo";
    // The question expected when the control table cannot be locked; compared with the handler's
    // recorded messages.
    static constexpr const char* BusyText = "Unable to open Vendor Control table exclusively.";
    static constexpr const char* NoExists = "Vendor no. already exists";

    static std::optional<Party> newParty(ARBooks& books, store::BusyHandler& busy,
                                         std::chrono::milliseconds retryFor)
    {
        // The company is passed along so a new vendor takes its default currency; the numbering
        // test sets that default to 2 and expects it.
        return ap::newVendor(books.db(), books.company, busy, retryFor);
    }
    static qint64 takeID(ARBooks& books, store::BusyHandler& busy)
    {
        // Takes only the identifier from the control row, with no retry time, for saveNew.
        return ap::takeVendorNumbers(books.db(), busy, 0ms)->partyID;
    }
    static std::optional<core::Problem> save(ARBooks& books, const Party& party,
                                             const std::optional<Party>& original, Party* saved)
    {
        // saved is optional so tests that care only about the problem can pass nullptr.
        const ap::VendorSave result = ap::saveVendor(books.db(), party, original);
        if (saved)
            *saved = result.saved;
        return result.problem;
    }
    static std::optional<Party> byId(ARBooks& books, qint64 id)
    {
        return ap::vendorById(books.db(), id);
    }
    static void addRow(ARBooks& books, qint64 id, const QString& no, const QString& name)
    {
        books.addVendor(id, no, 1, name);
    }
    static void addInvoice(ARBooks& books, qint64 id)
    {
        // Invoice 1 with one line through the books helper; a second call in the same books would
        // reuse that invoice identifier.
        books.addInvoice(1, id, QStringLiteral("A1"), 100, {aptest::line(1, 5, 100)});
    }
    static void addPayment(ARBooks& books, qint64 id)
    {
        // Cheque identifier 1 is fixed, so each test adds at most one vendor payment.
        books.db().execute(QStringLiteral("INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, "
                                          "ChequeAmount) VALUES (1, 1, %1, 1)")
                               .arg(id));
    }
    // A new vendor is only expected to be unsuspended; customers have more defaults to check.
    static void expectNewDefaults(const Party& vendor) { EXPECT_FALSE(vendor.suspended); }
    static std::vector<RefusedDelete> refusedDeletes()
    {
        // Vendors have one refusal, an existing invoice.
        return {{"Acme", "1001", &addInvoice,
                 "Unable to delete '1001: Acme'...\rInvoice(s) exist for this vendor"}};
    }
    static std::optional<core::Problem> remove(ARBooks& books, const Party& party)
    {
        return ap::deleteVendor(books.db(), party);
    }
    static std::vector<Row> list(ARBooks& books, const Query& query = {})
    {
        return ap::listVendors(books.db(), query);
    }
    static reference::PartyFind find(ARBooks& books, const std::vector<Row>& rows,
                                     const QString& number, std::optional<qint64> chosenID)
    {
        return ap::findVendor(books.db(), rows, number, chosenID);
    }
    static const reference::PartyContacts& contacts() { return ap::vendorContacts(); }
};

// The customer counterpart of VendorSide, with the same members forwarding to the ar functions and
// using the customer tables.
struct CustomerSide {
    using Party = ar::Customer;
    using Row = ar::CustomerListRow;
    using Query = ar::CustomerListQuery;
    static constexpr auto PartyOf = &ar::CustomerListRow::customer;
    static constexpr auto ByName = ar::CustomerOrder::ByName;
    static constexpr auto ByNumber = ar::CustomerOrder::ByNumber;
    static constexpr const char* BalanceTable = "CBalance";
    static constexpr const char* ContactTable = "CContact";
    static constexpr const char* NotFound = "Customer no. '77' not found";
    static constexpr auto No = &ar::Customer::customerNo;
    static constexpr auto ID = &ar::Customer::customerID;
    static constexpr auto Name = &ar::Customer::customerName;
    static constexpr const char* Table = "Customer";
    static constexpr const char* ControlTable = "CustCtl";
    static constexpr const char* NextNo = "NextCustomerNo";
    static constexpr const char* NextID = "NextCustomerID";
    static constexpr const char* NoField = "CustomerNo";
    static constexpr const char* BusyText = "Unable to open Customer Control table exclusively.";
    static constexpr const char* NoExists = "Customer no. already exists";

    static std::optional<Party> newParty(ARBooks& books, store::BusyHandler& busy,
                                         std::chrono::milliseconds retryFor)
    {
        return ar::newCustomer(books.db(), books.company, busy, retryFor);
    }
    static qint64 takeID(ARBooks& books, store::BusyHandler& busy)
    {
        return ar::takeCustomerNumbers(books.db(), busy, 0ms)->partyID;
    }
    static std::optional<core::Problem> save(ARBooks& books, const Party& party,
                                             const std::optional<Party>& original, Party* saved)
    {
        const ar::CustomerSave result = ar::saveCustomer(books.db(), party, original);
        if (saved)
            *saved = result.saved;
        return result.problem;
    }
    static std::optional<Party> byId(ARBooks& books, qint64 id)
    {
        return ar::customerById(books.db(), id);
    }
    static void addRow(ARBooks& books, qint64 id, const QString& no, const QString& name)
    {
        books.addCustomer(id, no, 1, name);
    }
    static void addInvoice(ARBooks& books, qint64 id)
    {
        // Invoice identifier 1 is fixed; the job refusal uses 2 so both can exist in one test.
        books.db().execute(
            QStringLiteral(
                "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo) VALUES (1, %1, 1)")
                .arg(id));
    }
    static void addPayment(ARBooks& books, qint64 id)
    {
        books.db().execute(
            QStringLiteral("INSERT INTO ARPmt (PaymentID, CustomerID) VALUES (1, %1)").arg(id));
    }
    static void expectNewDefaults(const Party& customer)
    {
        // A new customer is unsuspended, not COD, prints statements and refuses backorders.
        EXPECT_FALSE(customer.suspended);
        EXPECT_FALSE(customer.cod);
        EXPECT_TRUE(customer.printStatement);
        EXPECT_FALSE(customer.allowBackorders);
    }
    // Jobs are looked for before invoices.
    static std::vector<RefusedDelete> refusedDeletes()
    {
        // Inserts a job and an invoice together, so the expected job message shows the job check
        // comes before the invoice check.
        const auto job = [](ARBooks& books, qint64 id) {
            books.db().execute(
                QStringLiteral("INSERT INTO Job (JobID, CustomerID) VALUES (1, %1)").arg(id));
            books.db().execute(
                QStringLiteral(
                    "INSERT INTO ARInv (ARInvoiceID, CustomerID, InvoiceNo) VALUES (2, %1, 2)")
                    .arg(id));
        };
        // Both the job party and the invoiced party are saved in one test, so their numbers
        // differ.
        return {{"Both", "1001", job, "Unable to delete '1001: Both'...\rJob(s) exist"},
                {"Invoiced", "1002", &addInvoice,
                 "Unable to delete '1002: Invoiced'...\rInvoice(s) exist for this customer"}};
    }
    static std::optional<core::Problem> remove(ARBooks& books, const Party& party)
    {
        return ar::deleteCustomer(books.db(), party);
    }
    static std::vector<Row> list(ARBooks& books, const Query& query = {})
    {
        return ar::listCustomers(books.db(), query);
    }
    static reference::PartyFind find(ARBooks& books, const std::vector<Row>& rows,
                                     const QString& number, std::optional<qint64> chosenID)
    {
        return ar::findCustomer(books.db(), rows, number, chosenID);
    }
    static const reference::PartyContacts& contacts() { return ar::customerContacts(); }
};

// Typed fixture running every rule test once per side. Each test gets fresh ARBooks, and the
// helpers reach the side's fields and tables through Side's member pointers and names.
template <typename Side> class PartyRules : public ::testing::Test {
protected:
    using Party = typename Side::Party;

    // currencyID defaults to 1; the identifier is left for saveNew or the test to set.
    static Party named(const char* name, const char* number, int currencyID = 1)
    {
        Party party;
        party.*Side::No = QString::fromLatin1(number);
        party.*Side::Name = QString::fromLatin1(name);
        party.currencyID = currencyID;
        return party;
    }

    // Reads each row's party, then its name, through the two member pointers.
    static QStringList names(const std::vector<typename Side::Row>& rows)
    {
        QStringList list;
        for (const auto& row : rows)
            list << (row.*Side::PartyOf).*Side::Name;
        return list;
    }

    // Fills the placeholders with the side's table names. For example, for customers, "<Table>ID"
    // becomes "CustomerID" and "<Balance>" becomes "CBalance". Count queries with no <Key> pass 0.
    QString sideSql(const char* text, qint64 id) const
    {
        return QString::fromLatin1(text)
            .replace(QStringLiteral("<Balance>"), QLatin1String(Side::BalanceTable))
            .replace(QStringLiteral("<Contacts>"), QLatin1String(Side::ContactTable))
            .replace(QStringLiteral("<Table>"), QLatin1String(Side::Table))
            .replace(QStringLiteral("<Key>"), QString::number(id));
    }

    // Saves a new party with an identifier from its control row, as the party's window does.
    Party saveNew(Party party)
    {
        gltest::ScriptedBusy busy;
        party.*Side::ID = Side::takeID(books, busy);
        Party saved;
        const std::optional<core::Problem> problem = Side::save(books, party, {}, &saved);
        // The streamed message is evaluated only on failure, when problem holds a value.
        EXPECT_FALSE(problem) << problem->message.toStdString();
        return saved;
    }

    qint64 count(const QString& sql) { return books.count(sql); }

    // Each test instance owns its books, so rows never leak from one test into another.
    ARBooks books;
};

using Sides = ::testing::Types<VendorSide, CustomerSide>;
// Gives the typed tests readable suffixes instead of type indexes.
class SideNames {
public:
    template <typename Side> static std::string GetName(int)
    {
        return std::is_same_v<Side, VendorSide> ? "Vendor" : "Customer";
    }
};
TYPED_TEST_SUITE(PartyRules, Sides, SideNames);

// Answers the busy question by letting go of the lock that caused it, then Retry.
class ReleasingBusy : public store::BusyHandler {
public:
    ReleasingBusy(store::TableLocks& holder, const char* table)
        : m_holder(holder)
        , m_table(QString::fromLatin1(table))
    {}
    // Records the question, releases the other holder's lock on the table, and answers Retry, so
    // the next attempt can lock the table.
    store::BusyAnswer onBusy(const QString& message) override
    {
        messages << message;
        m_holder.close(m_table);
        return store::BusyAnswer::Retry;
    }
    // Lets a test check which questions were asked and how many times.
    QStringList messages;

private:
    // Held by reference, so the TableLocks must outlive this handler.
    store::TableLocks& m_holder;
    QString m_table;
};

} // namespace

TYPED_TEST(PartyRules, NumbersStayWithinTheShownRangeAndANewPartyHasItsDefaults)
{
    using Side = TypeParam;
    struct Case {
        qint64 nextNo;
        qint64 nextID;
        const char* partyNo;
        qint64 leftNo;
        qint64 partyID;
    };
    // Fields are: the stored next number and next identifier, then the expected party number, the
    // next number left behind and the expected identifier. Stored numbers 0, 999 and 1000 all give
    // 1001. 10,000,000 is used as it is, and 10,000,001 goes back to 1001. An identifier of 0
    // gives 10000, while 10005, 1 and 20000 are used as stored.
    const Case cases[] = {
        {0, 0, "1001", 1002, 10000},
        {999, 0, "1001", 1002, 10000},
        {1000, 10005, "1001", 1002, 10005},
        {10'000'001, 1, "1001", 1002, 1},
        {10'000'000, 20000, "10000000", 10'000'001, 20000},
    };
    const QString control = QString::fromLatin1(Side::ControlTable);
    const QString nextNo = QString::fromLatin1(Side::NextNo);
    const QString nextID = QString::fromLatin1(Side::NextID);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextNo);
        ARBooks fresh;
        // Fresh books get a control row written here, so each case starts from its own stored
        // values.
        store::Query set = fresh.db().query(u"INSERT INTO " + control + u" (" + nextNo + u", " +
                                            nextID + u") VALUES (?, ?)");
        set.bindInteger(1, c.nextNo).bindInteger(2, c.nextID);
        set.exec();
        gltest::ScriptedBusy busy;
        // Set to 2, away from the currency used elsewhere, to show the new party takes the company
        // default.
        fresh.company.defaultCurrencyID = 2;

        const auto party = Side::newParty(fresh, busy, 0ms);

        ASSERT_TRUE(party);
        EXPECT_EQ((*party).*Side::No, QString::fromLatin1(c.partyNo));
        EXPECT_EQ((*party).*Side::ID, c.partyID);
        EXPECT_EQ(party->currencyID, 2);
        Side::expectNewDefaults(*party);
        EXPECT_EQ(fresh.count(u"SELECT " + nextNo + u" FROM " + control), c.leftNo);
        // The next identifier left behind is always one past the one handed out.
        EXPECT_EQ(fresh.count(u"SELECT " + nextID + u" FROM " + control), c.partyID + 1);
    }
}

TYPED_TEST(PartyRules, ABusyControlTableIsRetriedThenAskedAndCancelGivesNoParty)
{
    using Side = TypeParam;
    const QString control = QString::fromLatin1(Side::ControlTable);
    // A second lock holder on the same database keeps the control table exclusively, as another
    // workstation would.
    store::TableLocks other(this->books.db());
    ASSERT_TRUE(other.tryOpenExclusive(control));
    gltest::ScriptedBusy cancel;

    // After retrying for 100ms the handler is asked, and its answer here gives no party.
    EXPECT_FALSE(Side::newParty(this->books, cancel, 100ms));
    EXPECT_EQ(cancel.messages, QStringList({QString::fromLatin1(Side::BusyText)}));
    // A cancelled numbering writes no control row.
    EXPECT_EQ(this->count(u"SELECT count(*) FROM " + control), 0);

    ReleasingBusy retry(other, Side::ControlTable);
    // The first question releases the lock, the retry succeeds, and numbering starts at 1001.
    const auto party = Side::newParty(this->books, retry, 100ms);
    ASSERT_TRUE(party);
    EXPECT_EQ((*party).*Side::No, QStringLiteral("1001"));
    EXPECT_EQ(retry.messages, QStringList({QString::fromLatin1(Side::BusyText)}));
}

TYPED_TEST(PartyRules, AControlRowResetWhilePartiesExistContinuesAfterThem)
{
    using Side = TypeParam;
    this->saveNew(this->named("Acme", "1001"));
    this->saveNew(this->named("Bolt", "1002"));
    // With the control row gone, numbering must continue after the existing parties rather than
    // restart.
    this->books.db().execute(u"DELETE FROM " + QString::fromLatin1(Side::ControlTable));
    gltest::ScriptedBusy busy;

    const auto numbered = Side::newParty(this->books, busy, 0ms);
    ASSERT_TRUE(numbered);
    // The saved parties hold 1001/10000 and 1002/10001, so the next ones are 1003 and 10002.
    EXPECT_EQ((*numbered).*Side::No, QStringLiteral("1003"));
    EXPECT_EQ((*numbered).*Side::ID, 10002);
    auto party = *numbered;
    party.*Side::Name = QStringLiteral("Crane");
    party.currencyID = 1;
    // Saving the numbered party proves the number and identifier do not clash with those already
    // stored.
    const std::optional<core::Problem> problem = Side::save(this->books, party, {}, nullptr);
    EXPECT_FALSE(problem) << problem->message.toStdString();
    EXPECT_EQ(this->count(u"SELECT count(*) FROM " + QString::fromLatin1(Side::Table)), 3);
}

TYPED_TEST(PartyRules, AnIdentifierTakenWhileThePartyWasEnteredIsReplacedOnSave)
{
    using Side = TypeParam;
    gltest::ScriptedBusy busy;
    const auto numbered = Side::newParty(this->books, busy, 0ms);
    ASSERT_TRUE(numbered);
    const qint64 numberedID = (*numbered).*Side::ID;
    // Meanwhile another workstation, or another program, stores a party under that identifier.
    Side::addRow(this->books, numberedID, QStringLiteral("T-1"), QStringLiteral("Typed in"));

    auto party = *numbered;
    party.*Side::Name = QStringLiteral("Acme");
    party.currencyID = 1;
    typename Side::Party saved;
    const std::optional<core::Problem> problem = Side::save(this->books, party, {}, &saved);
    ASSERT_FALSE(problem) << problem->message.toStdString();
    // The save moves the new party to the next free identifier, here one past the taken one.
    EXPECT_EQ(saved.*Side::ID, numberedID + 1);
    EXPECT_EQ((*Side::byId(this->books, saved.*Side::ID)).*Side::Name, QStringLiteral("Acme"));
    // The row stored meanwhile keeps its identifier and name.
    EXPECT_EQ((*Side::byId(this->books, numberedID)).*Side::Name, QStringLiteral("Typed in"));
}

TYPED_TEST(PartyRules, ADuplicateNumberIsRefused)
{
    using Side = TypeParam;
    this->saveNew(this->named("Acme", "1001"));
    auto second = this->named("Bolt", "1001");
    // A distinct identifier, so the number is the only thing duplicated.
    second.*Side::ID = 20000;
    const std::optional<core::Problem> problem = Side::save(this->books, second, {}, nullptr);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, QString::fromLatin1(Side::NoExists));
    EXPECT_EQ(problem->field, QString::fromLatin1(Side::NoField));
}

TYPED_TEST(PartyRules, TheCurrencyCannotChangeOnceThePartyHasInvoices)
{
    using Side = TypeParam;
    const auto acme = this->saveNew(this->named("Acme", "1001"));
    const auto bolt = this->saveNew(this->named("Bolt", "1002"));
    // Only Acme gets an invoice; Bolt gets just a payment.
    Side::addInvoice(this->books, acme.*Side::ID);
    // Payments alone do not fix the currency.
    Side::addPayment(this->books, bolt.*Side::ID);

    auto changed = acme;
    changed.currencyID = 2;
    // Passing the stored party as original lets the save see that the currency changed.
    const std::optional<core::Problem> refused = Side::save(this->books, changed, acme, nullptr);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message,
              QStringLiteral("Currency cannot be changed... \rInvoice(s) already exist"));
    // The refused save leaves the stored currency unchanged.
    EXPECT_EQ(Side::byId(this->books, acme.*Side::ID)->currencyID, 1);

    changed = bolt;
    changed.currencyID = 2;
    // Bolt has only a payment, so its currency change is saved.
    EXPECT_FALSE(Side::save(this->books, changed, bolt, nullptr));
    EXPECT_EQ(Side::byId(this->books, bolt.*Side::ID)->currencyID, 2);
}

TYPED_TEST(PartyRules, AContactNeedsANameAndTheGridIsInNameOrder)
{
    using Side = TypeParam;
    // The party row is inserted directly; contacts need only a party identifier.
    Side::addRow(this->books, 10000, QStringLiteral("1001"), QString());
    const reference::PartyContacts& contacts = Side::contacts();
    reference::PartyContact contact;
    contact.partyID = 10000;
    // A contact with neither first nor last name is refused, and the problem points at FirstName.
    const reference::ContactSave refused = contacts.save(this->books.db(), contact, {});
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->message, QStringLiteral("Field 'Contact Name' must have a value"));
    EXPECT_EQ(refused.problem->field, QStringLiteral("FirstName"));

    for (const char* last : {"Young", "adams", "Brown"}) {
        // Each save passes no original, so each adds a new contact.
        contact.lastName = QString::fromLatin1(last);
        contact.firstName = QStringLiteral("Pat");
        ASSERT_FALSE(contacts.save(this->books.db(), contact, {}).problem);
    }
    // A contact with only a last name is accepted, and its full name has no first-name part.
    contact.firstName.clear();
    contact.lastName = QStringLiteral("Lee");
    ASSERT_FALSE(contacts.save(this->books.db(), contact, {}).problem);
    QStringList names;
    for (const reference::PartyContact& c : contacts.list(this->books.db(), 10000))
        names << reference::contactFullName(c);
    // Sorted by last name without regard to case: "adams" comes before "Brown" though a plain byte
    // order would put it after.
    EXPECT_EQ(names, QStringList({"Pat adams", "Pat Brown", "Lee", "Pat Young"}));

    // An edit and a delete reach that contact of that party only.
    Side::addRow(this->books, 10001, QStringLiteral("1002"), QString());
    contact.partyID = 10001;
    contact.lastName = QStringLiteral("Other");
    // Still has no first name, since it was cleared above; this contact belongs to party 10001.
    ASSERT_FALSE(contacts.save(this->books.db(), contact, {}).problem);
    const std::vector<reference::PartyContact> listed = contacts.list(this->books.db(), 10000);
    // Element 0 is "Pat adams"; passing it as original makes this an edit, which keeps its
    // contactID.
    reference::PartyContact edited = listed.at(0);
    edited.firstName = QStringLiteral("Sam");
    const reference::ContactSave saved = contacts.save(this->books.db(), edited, listed.at(0));
    ASSERT_FALSE(saved.problem);
    EXPECT_EQ(saved.saved.contactID, listed.at(0).contactID);
    // Element 2 of the earlier listing is "Lee".
    contacts.remove(this->books.db(), listed.at(2));
    names.clear();
    for (const reference::PartyContact& c : contacts.list(this->books.db(), 10000))
        names << reference::contactFullName(c);
    EXPECT_EQ(names, QStringList({"Sam adams", "Pat Brown", "Pat Young"}));
    // The edit and delete on party 10000 left party 10001's only contact alone.
    ASSERT_EQ(contacts.list(this->books.db(), 10001).size(), 1u);
    EXPECT_EQ(contacts.list(this->books.db(), 10001).at(0).lastName, QStringLiteral("Other"));
}

TYPED_TEST(PartyRules, ADeleteIsRefusedForWhatKeepsThePartyAndTakesBalanceAndContactsAlong)
{
    using Side = TypeParam;
    const std::vector<RefusedDelete> refusals = Side::refusedDeletes();
    std::vector<typename Side::Party> kept;
    for (const RefusedDelete& refusal : refusals) {
        // Each refused party is saved first, then given what should keep it.
        kept.push_back(this->saveNew(this->named(refusal.name, refusal.number)));
        refusal.keep(this->books, kept.back().*Side::ID);
    }
    const auto paid = this->saveNew(this->named("Paid", "1009"));
    const qint64 paidID = paid.*Side::ID;
    // The paid party gets a payment, a balance row of -5 and a contact, none of which should stop
    // its deletion.
    Side::addPayment(this->books, paidID);
    this->books.db().execute(
        this->sideSql("INSERT INTO <Balance> (<Table>ID, Balance) VALUES (<Key>, -5)", paidID));
    reference::PartyContact contact;
    contact.partyID = paidID;
    contact.firstName = QStringLiteral("Ann");
    ASSERT_FALSE(Side::contacts().save(this->books.db(), contact, {}).problem);

    for (size_t i = 0; i < refusals.size(); ++i) {
        SCOPED_TRACE(refusals[i].name);
        // Deletes are tried in the same order the parties were kept.
        const std::optional<core::Problem> refused = Side::remove(this->books, kept[i]);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, QString::fromLatin1(refusals[i].message));
    }

    // A payment alone does not keep a party.
    EXPECT_FALSE(Side::remove(this->books, paid));
    EXPECT_FALSE(Side::byId(this->books, paidID));
    // Only the paid party had balance and contact rows, so empty tables show they were deleted
    // along with it.
    EXPECT_EQ(this->count(this->sideSql("SELECT count(*) FROM <Balance>", 0)), 0);
    EXPECT_EQ(this->count(this->sideSql("SELECT count(*) FROM <Contacts>", 0)), 0);
    // The refused parties alone remain.
    EXPECT_EQ(this->count(this->sideSql("SELECT count(*) FROM <Table>", 0)),
              qint64(refusals.size()));
}

TYPED_TEST(PartyRules, TheListSortsByNameOrNumberFiltersShowsTheBalanceAndFinds)
{
    using Side = TypeParam;
    auto zed = this->named("zed", "1001");
    auto acme = this->named("Acme", "1003", 2);
    acme.suspended = true;
    auto bolt = this->named("Bolt", "1002");
    zed = this->saveNew(zed);
    acme = this->saveNew(acme);
    bolt = this->saveNew(bolt);
    // Only Bolt gets a balance row: 12,500 ten-thousandths.
    this->books.db().execute(this->sideSql(
        "INSERT INTO <Balance> (<Table>ID, Balance) VALUES (<Key>, 12500)", bolt.*Side::ID));

    const std::vector<typename Side::Row> byName = Side::list(this->books);
    EXPECT_EQ(this->names(byName), QStringList({"Acme", "Bolt", "zed"}));
    // Acme has no balance row, so its balance is empty rather than zero.
    EXPECT_FALSE(byName[0].balance);
    EXPECT_EQ(byName[1].balance, core::Money::fromTenThousandths(12500));

    struct Case {
        const char* name;
        decltype(Side::ByName) order;
        reference::PartySuspended suspended;
        std::optional<int> currencyID;
        QStringList expected;
    };
    using reference::PartySuspended;
    // Numbers are zed 1001, Bolt 1002 and Acme 1003, and Acme is the only suspended party and the
    // only one in currency 2, which explains each expected list.
    const Case cases[] = {
        {"by number", Side::ByNumber, PartySuspended::All, {}, {"zed", "Bolt", "Acme"}},
        {"by number, not suspended", Side::ByNumber, PartySuspended::No, {}, {"zed", "Bolt"}},
        {"not suspended", Side::ByName, PartySuspended::No, {}, {"Bolt", "zed"}},
        {"suspended", Side::ByName, PartySuspended::Yes, {}, {"Acme"}},
        {"currency", Side::ByName, PartySuspended::All, 2, {"Acme"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typename Side::Query query;
        query.order = c.order;
        query.suspended = c.suspended;
        query.currencyID = c.currencyID;
        EXPECT_EQ(this->names(Side::list(this->books, query)), c.expected);
    }

    typename Side::Query euroQuery;
    euroQuery.currencyID = 2;
    const std::vector<typename Side::Row> euro = Side::list(this->books, euroQuery);
    // Finding by number gives the row's position in the given list: Bolt is at index 1 by name.
    EXPECT_EQ(Side::find(this->books, byName, QStringLiteral("1002"), {}).row, 1u);
    // With no number, the chosen identifier finds zed at index 2.
    EXPECT_EQ(Side::find(this->books, byName, {}, zed.*Side::ID).row, 2u);
    EXPECT_EQ(Side::find(this->books, byName, QStringLiteral("77"), {}).problem->message,
              QString::fromLatin1(Side::NotFound));
    // Bolt exists but is not in the currency-2 rows, and the refusal names it, so find looks the
    // number up beyond the given rows.
    EXPECT_EQ(Side::find(this->books, euro, QStringLiteral("1002"), {}).problem->message,
              QStringLiteral("'Bolt' not found"));
}
