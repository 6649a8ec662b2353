#include "Vendors.h"

#include "APMessages.h"
#include "Company.h"
#include "Database.h"
#include "DisplayTexts.h"
#include "Identifiers.h"
#include "Query.h"
#include "Rows.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"
#include "WebPage.h"

namespace ap {

namespace {

const QString VendorTable = QStringLiteral("Vendor");

const QString VendorColumns = QStringLiteral(
    "VendorID, VendorNo, VendorName, AddressLine1, AddressLine2, City, StateProv, ZipCode, "
    "Country, Contact, Phone, Fax, EMail, WebPage, Notes, TaxNo, DefaultInvDescription, DiscPC, "
    "DiscDays, NetDays, DelayDays, CurrencyID, Suspended");

template <typename T> QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant(*value) : QVariant();
}

store::FieldValues vendorFields(const Vendor& v)
{
    return {
        {QStringLiteral("VendorNo"), v.vendorNo},
        {QStringLiteral("VendorName"), v.vendorName},
        {QStringLiteral("AddressLine1"), v.addressLine1},
        {QStringLiteral("AddressLine2"), v.addressLine2},
        {QStringLiteral("City"), v.city},
        {QStringLiteral("StateProv"), v.stateProv},
        {QStringLiteral("ZipCode"), v.zipCode},
        {QStringLiteral("Country"), v.country},
        {QStringLiteral("Contact"), v.contact},
        {QStringLiteral("Phone"), v.phone},
        {QStringLiteral("Fax"), v.fax},
        {QStringLiteral("EMail"), v.eMail},
        {QStringLiteral("WebPage"), v.webPage},
        {QStringLiteral("Notes"), v.notes},
        {QStringLiteral("TaxNo"), v.taxNo},
        {QStringLiteral("DefaultInvDescription"), v.defaultInvDescription},
        {QStringLiteral("DiscPC"), optionalValue(v.discPC)},
        {QStringLiteral("DiscDays"), optionalValue(v.discDays)},
        {QStringLiteral("NetDays"), optionalValue(v.netDays)},
        {QStringLiteral("DelayDays"), optionalValue(v.delayDays)},
        {QStringLiteral("CurrencyID"), store::optionalId(v.currencyID)},
        {QStringLiteral("Suspended"), v.suspended},
    };
}

std::optional<int> optionalInt(const store::Query& read, int column)
{
    return read.isNull(column) ? std::nullopt : std::optional<int>(read.toInt(column));
}

Vendor vendorFromRow(const store::Query& read)
{
    Vendor v;
    v.vendorID = read.integer(0);
    v.vendorNo = read.text(1);
    v.vendorName = read.text(2);
    v.addressLine1 = read.text(3);
    v.addressLine2 = read.text(4);
    v.city = read.text(5);
    v.stateProv = read.text(6);
    v.zipCode = read.text(7);
    v.country = read.text(8);
    v.contact = read.text(9);
    v.phone = read.text(10);
    v.fax = read.text(11);
    v.eMail = read.text(12);
    v.webPage = read.text(13);
    v.notes = read.text(14);
    v.taxNo = read.text(15);
    v.defaultInvDescription = read.text(16);
    if (!read.isNull(17))
        v.discPC = read.real(17);
    v.discDays = optionalInt(read, 18);
    v.netDays = optionalInt(read, 19);
    v.delayDays = optionalInt(read, 20);
    v.currencyID = read.optionalInt(21);
    v.suspended = read.boolean(22);
    return v;
}

std::optional<Vendor> readOneVendor(store::Database& db, const QString& where,
                                    const QVariant& value)
{
    store::Query read =
        db.query(u"SELECT " + VendorColumns + u" FROM Vendor WHERE " + where + u" = ?");
    read.bind(1, value);
    if (!read.next())
        return std::nullopt;
    return vendorFromRow(read);
}

qint64 count(store::Database& db, const char* sql, qint64 id)
{
    store::Query read = db.query(QString::fromLatin1(sql));
    read.bindInteger(1, id);
    return read.next() ? read.integer(0) : 0;
}

} // namespace

std::optional<VendorNumbers> takeVendorNumbers(store::Database& db, store::BusyHandler& busy,
                                               std::chrono::milliseconds retryFor)
{
    return reference::takePartyNumbers(
        db, {store::counters::VendorNo, store::counters::VendorID, messages::VendorControlBusy},
        busy, retryFor);
}

std::optional<Vendor> newVendor(store::Database& db, const company::Company& company,
                                store::BusyHandler& busy, std::chrono::milliseconds retryFor)
{
    const std::optional<VendorNumbers> numbers = takeVendorNumbers(db, busy, retryFor);
    if (!numbers)
        return std::nullopt;
    Vendor vendor;
    vendor.vendorNo = numbers->partyNo;
    vendor.vendorID = numbers->partyID;
    vendor.currencyID = company.defaultCurrencyID;
    vendor.suspended = false;
    return vendor;
}

std::optional<core::Problem> currencyChangeRefusal(store::Database& db, const Vendor& original,
                                                   std::optional<int> newCurrencyID)
{
    if (newCurrencyID == original.currencyID)
        return std::nullopt;
    if (count(db, "SELECT count(*) FROM APInv WHERE VendorID = ?", original.vendorID) > 0)
        return core::Problem{messages::CurrencyCannotChange, QStringLiteral("CurrencyID")};
    return std::nullopt;
}

std::optional<core::Problem> validateVendor(store::Database& db, const Vendor& vendor,
                                            const std::optional<Vendor>& original)
{
    if (vendor.vendorNo.trimmed().isEmpty())
        return core::Problem{messages::VendorNoRequired, QStringLiteral("VendorNo")};
    if (vendor.vendorName.trimmed().isEmpty())
        return core::Problem{messages::VendorNameRequired, QStringLiteral("VendorName")};
    if (!vendor.currencyID)
        return core::Problem{messages::CurrencyRequired, QStringLiteral("CurrencyID")};
    if (count(db, "SELECT count(*) FROM Currency WHERE CurrencyID = ?", *vendor.currencyID) == 0)
        return core::Problem{messages::CurrencyNoLongerExists, QStringLiteral("CurrencyID")};
    if (std::optional<core::Problem> problem = reference::webPageRefusal(vendor.webPage))
        return problem;
    if (original)
        return currencyChangeRefusal(db, *original, vendor.currencyID);
    return std::nullopt;
}

VendorSave saveVendor(store::Database& db, const Vendor& edited,
                      const std::optional<Vendor>& original)
{
    VendorSave result;
    result.saved = edited;
    if (original)
        result.saved.vendorID = original->vendorID;
    try {
        // Checked inside the transaction, so no invoice can arrive between check and write.
        store::Transaction transaction(db);
        if ((result.problem = validateVendor(db, result.saved, original)))
            return result;
        if (original) {
            store::updateRow(db, VendorTable, {{QStringLiteral("VendorID"), result.saved.vendorID}},
                             vendorFields(*original), vendorFields(result.saved));
        } else {
            result.saved.vendorID = store::insertNumbered(
                db, store::counters::VendorID, result.saved.vendorID, [&](qint64 vendorID) {
                    store::FieldValues fields = vendorFields(result.saved);
                    fields.insert(fields.begin(), {QStringLiteral("VendorID"), vendorID});
                    store::insertRow(db, VendorTable, fields);
                });
        }
        transaction.commit();
    } catch (const store::StoreError& error) {
        if (error.kind() != store::StoreError::Kind::KeyViolation ||
            error.clash() != store::StoreError::Clash::UniqueIndex)
            throw;
        result.problem = core::Problem{messages::VendorNoExists, QStringLiteral("VendorNo")};
    }
    return result;
}

std::optional<core::Problem> vendorDeleteRefusal(store::Database& db, const Vendor& vendor)
{
    if (count(db, "SELECT count(*) FROM APInv WHERE VendorID = ?", vendor.vendorID) > 0)
        return core::Problem{messages::unableToDeleteVendor(vendor.vendorNo, vendor.vendorName,
                                                            messages::InvoicesExistForVendor),
                             QString()};
    return std::nullopt;
}

std::optional<core::Problem> deleteVendor(store::Database& db, const Vendor& vendor)
{
    store::Transaction transaction(db);
    if (auto refusal = vendorDeleteRefusal(db, vendor))
        return refusal;
    for (const char* sql :
         {"DELETE FROM VBalance WHERE VendorID = ?", "DELETE FROM VContact WHERE VendorID = ?"}) {
        store::Query remove = db.query(QString::fromLatin1(sql));
        remove.bindInteger(1, vendor.vendorID);
        remove.exec();
    }
    store::deleteRow(db, VendorTable, {{QStringLiteral("VendorID"), vendor.vendorID}},
                     vendorFields(vendor));
    transaction.commit();
    return std::nullopt;
}

std::vector<VendorListRow> listVendors(store::Database& db, const VendorListQuery& query)
{
    QString sql = u"SELECT V." +
                  QString(VendorColumns).replace(QStringLiteral(", "), QStringLiteral(", V.")) +
                  u", B.Balance FROM Vendor V LEFT JOIN VBalance B ON B.VendorID = V.VendorID "
                  u"WHERE 1 = 1";
    if (query.suspended == SuspendedFilter::Yes)
        sql += u" AND V.Suspended = 1";
    else if (query.suspended == SuspendedFilter::No)
        sql += u" AND coalesce(V.Suspended, 0) = 0";
    if (query.currencyID)
        sql += u" AND V.CurrencyID = ?";
    sql += query.order == VendorOrder::ByName
               ? QStringLiteral(" ORDER BY V.VendorName COLLATE UNICODE_NOCASE, V.VendorID")
               : QStringLiteral(" ORDER BY V.VendorNo COLLATE UNICODE_NOCASE, V.VendorID");
    store::Query read = db.query(sql);
    if (query.currencyID)
        read.bindInteger(1, *query.currencyID);
    std::vector<VendorListRow> rows;
    const int balanceColumn = read.columnCount() - 1;
    while (read.next())
        rows.push_back(VendorListRow{vendorFromRow(read), read.optionalMoney(balanceColumn)});
    return rows;
}

std::optional<Vendor> vendorById(store::Database& db, qint64 vendorID)
{
    return readOneVendor(db, QStringLiteral("VendorID"), vendorID);
}

std::optional<Vendor> vendorByNumber(store::Database& db, const QString& vendorNo)
{
    if (vendorNo.isEmpty())
        return std::nullopt;
    return readOneVendor(db, QStringLiteral("VendorNo"), vendorNo);
}

VendorFind findVendor(store::Database& db, const std::vector<VendorListRow>& rows,
                      const QString& vendorNo, std::optional<qint64> chosenVendorID)
{
    const QString number = vendorNo.trimmed();
    std::optional<Vendor> wanted;
    if (!number.isEmpty()) {
        wanted = vendorByNumber(db, number);
        if (!wanted)
            return {std::nullopt,
                    core::Problem{messages::vendorNotFound(number), QStringLiteral("VendorNo")}};
    } else if (chosenVendorID) {
        wanted = vendorById(db, *chosenVendorID);
    }
    if (!wanted)
        return {};
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].vendor.vendorID == wanted->vendorID)
            return {i, std::nullopt};
    }
    return {std::nullopt,
            core::Problem{messages::nameNotFound(wanted->vendorName), QStringLiteral("VendorNo")}};
}

QString vendorTerms(const Vendor& vendor, const QLocale& locale)
{
    return core::Terms(
        core::VendorTerms{vendor.discPC, vendor.discDays, vendor.netDays, vendor.delayDays},
        locale);
}

QString vendorAddress(const Vendor& vendor)
{
    return core::Address(core::AddressLines{vendor.addressLine1, vendor.addressLine2, vendor.city,
                                            vendor.stateProv, vendor.zipCode, vendor.country});
}

} // namespace ap
