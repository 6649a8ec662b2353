/*
 * Describes the vendor to the shared party rules. It maps a Vendor to stored field values and back
 * from a row read in VendorColumns order, and names the tables, counters and messages the rules
 * use. It refuses a delete while invoices exist and builds the vendor list query with its balance.
 * vendorKind gathers these functions, and the explicit instantiation at the end builds PartyRules
 * from it, so VendorRules in the header takes its behaviour from this file.
 */
#include "Vendors.h"

#include "APMessages.h"
#include "Database.h"
#include "DisplayTexts.h"
#include "Identifiers.h"
#include "PartyRecords.h"
#include "Query.h"

namespace ap {

namespace {

using reference::countFor;
using reference::optionalInt;
using reference::optionalValue;

// vendorFromRow's indexes depend on this order: 0 VendorID, 1 VendorNo, 2 VendorName, 3 to 13 the
// eleven address columns from AddressLine1 to WebPage, 14 Notes and so on up to 22 Suspended.
// vendorListRows prefixes each name with "V." by replacing ", ", so the names must stay separated
// by exactly a comma and one space.
const QString VendorColumns = QStringLiteral(
    "VendorID, VendorNo, VendorName, AddressLine1, AddressLine2, City, StateProv, ZipCode, "
    "Country, Contact, Phone, Fax, EMail, WebPage, Notes, TaxNo, DefaultInvDescription, DiscPC, "
    "DiscDays, NetDays, DelayDays, CurrencyID, Suspended");

// Builds the values a save writes. VendorID is not among them, so the key comes from elsewhere,
// and the columns appear in the same order as in VendorColumns.
store::FieldValues vendorFields(const Vendor& v)
{
    store::FieldValues fields{
        {QStringLiteral("VendorNo"), v.vendorNo},
        {QStringLiteral("VendorName"), v.vendorName},
    };
    // The address block goes after number and name, matching where readAddress finds it in a row.
    reference::addAddressFields(fields, v);
    fields.insert(fields.end(),
                  {
                      {QStringLiteral("Notes"), v.notes},
                      {QStringLiteral("TaxNo"), v.taxNo},
                      {QStringLiteral("DefaultInvDescription"), v.defaultInvDescription},
                      {QStringLiteral("DiscPC"), optionalValue(v.discPC)},
                      {QStringLiteral("DiscDays"), optionalValue(v.discDays)},
                      {QStringLiteral("NetDays"), optionalValue(v.netDays)},
                      {QStringLiteral("DelayDays"), optionalValue(v.delayDays)},
                      {QStringLiteral("CurrencyID"), store::optionalId(v.currencyID)},
                      {QStringLiteral("Suspended"), v.suspended},
                  });
    return fields;
}

// Reads a row selected with VendorColumns in its order. vendorListRows adds the balance after
// column 22, so these indexes still hold there.
Vendor vendorFromRow(const store::Query& read)
{
    Vendor v;
    v.vendorID = read.integer(0);
    v.vendorNo = read.text(1);
    v.vendorName = read.text(2);
    reference::readAddress(read, 3, v);
    v.notes = read.text(14);
    v.taxNo = read.text(15);
    v.defaultInvDescription = read.text(16);
    // DiscPC is a real, so it is read directly with a null check. A null leaves discPC empty
    // rather than 0.
    if (!read.isNull(17))
        v.discPC = read.real(17);
    v.discDays = optionalInt(read, 18);
    v.netDays = optionalInt(read, 19);
    v.delayDays = optionalInt(read, 20);
    v.currencyID = read.optionalInt(21);
    v.suspended = read.boolean(22);
    return v;
}

// Built once, on the first call. The party rules read the table, key, number and name fields, the
// balance table VBalance, the contact table VContact, the counters and the messages from it.
const reference::PartyTable& vendorTable()
{
    static const reference::PartyTable vendors{
        .table = QStringLiteral("Vendor"),
        .keyField = QStringLiteral("VendorID"),
        .numberField = QStringLiteral("VendorNo"),
        .nameField = QStringLiteral("VendorName"),
        .columns = VendorColumns,
        .balanceTable = QStringLiteral("VBalance"),
        .contactTable = QStringLiteral("VContact"),
        .numberExists = messages::VendorNoExists,
        .idCounter = store::counters::VendorID,
        .numberCounter = store::counters::VendorNo,
        .controlBusy = messages::VendorControlBusy,
        .invoiceCount = "SELECT count(*) FROM APInv WHERE VendorID = ?",
        .currencyCannotChange = messages::CurrencyCannotChange,
        .numberRequired = messages::VendorNoRequired,
        .nameRequired = messages::VendorNameRequired,
        .currencyRequired = messages::CurrencyRequired,
        .currencyGone = messages::CurrencyNoLongerExists};
    return vendors;
}

// Only APInv rows are counted, so a vendor with cheques but no invoices can still be deleted. The
// Problem's second text is left empty.
std::optional<core::Problem> vendorDeleteRefusal(store::Database& db, const Vendor& vendor)
{
    if (countFor(db, "SELECT count(*) FROM APInv WHERE VendorID = ?", vendor.vendorID) > 0)
        return core::Problem{messages::unableToDeleteVendor(vendor.vendorNo, vendor.vendorName,
                                                            messages::InvoicesExistForVendor),
                             QString()};
    return std::nullopt;
}

std::vector<VendorListRow> vendorListRows(store::Database& db, const VendorListQuery& query)
{
    // The replace turns "VendorID, VendorNo, ..." into "VendorID, V.VendorNo, ...", and the
    // leading "V." covers the first name. The LEFT JOIN keeps vendors without a VBalance row,
    // whose balance comes back null. "WHERE 1 = 1" lets every filter be appended with " AND".
    QString sql = u"SELECT V." +
                  QString(VendorColumns).replace(QStringLiteral(", "), QStringLiteral(", V.")) +
                  u", B.Balance FROM Vendor V LEFT JOIN VBalance B ON B.VendorID = V.VendorID "
                  u"WHERE 1 = 1";
    // For No, coalesce also counts a null Suspended as not suspended. All adds no condition.
    if (query.suspended == SuspendedFilter::Yes)
        sql += u" AND V.Suspended = 1";
    else if (query.suspended == SuspendedFilter::No)
        sql += u" AND coalesce(V.Suspended, 0) = 0";
    if (query.currencyID)
        sql += u" AND V.CurrencyID = ?";
    // VendorID breaks ties, so vendors with equal names or numbers keep a fixed order.
    sql += query.order == VendorOrder::ByName
               ? QStringLiteral(" ORDER BY V.VendorName COLLATE UNICODE_NOCASE, V.VendorID")
               : QStringLiteral(" ORDER BY V.VendorNo COLLATE UNICODE_NOCASE, V.VendorID");
    store::Query read = db.query(sql);
    // The currency placeholder is the only one the statement can hold, so it is always bound at
    // position 1.
    if (query.currencyID)
        read.bindInteger(1, *query.currencyID);
    std::vector<VendorListRow> rows;
    // The balance is the column after the 23 vendor columns. Reading it through optionalMoney
    // keeps "no VBalance row" apart from a zero balance.
    const int balanceColumn = read.columnCount() - 1;
    while (read.next())
        rows.push_back(VendorListRow{vendorFromRow(read), read.optionalMoney(balanceColumn)});
    return rows;
}

} // namespace

// Wires the functions above into the shared party rules. No lookup or own refusal is given.
const reference::PartyKind<Vendor, VendorListRow, VendorListQuery> vendorKind{
    .table = &vendorTable,
    .id = &Vendor::vendorID,
    .number = &Vendor::vendorNo,
    .name = &Vendor::vendorName,
    .partyOf = &VendorListRow::vendor,
    .fields = &vendorFields,
    .fromRow = &vendorFromRow,
    .lookupRefusal = nullptr,
    .ownRefusal = nullptr,
    .deleteRefusal = &vendorDeleteRefusal,
    .notFound = &messages::vendorNotFound,
    .nameNotFound = &messages::nameNotFound,
    .list = &vendorListRows};

// Formats the discount and due terms from the four optional term fields.
QString vendorTerms(const Vendor& vendor, const QLocale& locale)
{
    return core::Terms(
        core::VendorTerms{vendor.discPC, vendor.discDays, vendor.netDays, vendor.delayDays},
        locale);
}

// Formats the six address lines as one address text.
QString vendorAddress(const Vendor& vendor)
{
    return core::Address(core::AddressLines{vendor.addressLine1, vendor.addressLine2, vendor.city,
                                            vendor.stateProv, vendor.zipCode, vendor.country});
}

} // namespace ap

// Instantiates the party rules for vendors here, where vendorKind is defined, so the VendorRules
// members used through the header have their definitions.
template struct reference::PartyRules<ap::Vendor, ap::VendorListRow, ap::VendorListQuery,
                                      ap::vendorKind>;
