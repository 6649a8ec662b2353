/*
 * Reads a lookup table: every stored column in the table's name order, plus texts computed from
 * each row (a salesman's full name, addresses, a vendor's terms, a short account name). kSources
 * gives each LookupTable its table, key, name, number and order. readLookupTable selects the
 * stored columns, appends the computed ones to each row, and then takes the key, name and number
 * from the values. A row's values follow the fields list, with stored fields first and computed
 * ones after, and LookupRows::value searches that list by name.
 */
#include "LookupSql.h"

#include "Database.h"
#include "DisplayTexts.h"
#include "Query.h"
#include "TableColumns.h"

#include <QLocale>

namespace ui {

namespace {

struct LookupSource {
    LookupTable table;
    const char* name;
    const char* idField;
    const char* nameField;   // the field shown in lookups
    const char* numberField; // "" when the table has no number typed by users
    const char* orderBy;     // as the table's name index
};

// The ORDER BY clauses name the collation so that SQLite walks the name index.
constexpr LookupSource kSources[] = {
    {LookupTable::Tax, "Tax", "TaxID", "TaxName", "", "TaxName COLLATE UNICODE_NOCASE"},
    {LookupTable::Salesman, "Salesman", "SalesmanID", "FullName", "",
     "LastName COLLATE UNICODE_NOCASE, FirstName COLLATE UNICODE_NOCASE"},
    {LookupTable::CusType, "CusType", "CustomerTypeID", "TypeName", "",
     "TypeName COLLATE UNICODE_NOCASE"},
    {LookupTable::Currency, "Currency", "CurrencyID", "CurrencyName", "",
     "CurrencyName COLLATE UNICODE_NOCASE"},
    {LookupTable::Item, "Item", "ItemID", "ItemDescription", "ItemNo",
     "ItemDescription COLLATE UNICODE_NOCASE"},
    {LookupTable::Customer, "Customer", "CustomerID", "CustomerName", "CustomerNo",
     "CustomerName COLLATE UNICODE_NOCASE"},
    {LookupTable::GLAccnt, "GLAccnt", "GLAccountID", "AccountName30", "GLAccount",
     "AccountName COLLATE UNICODE_NOCASE"},
    {LookupTable::Vendor, "Vendor", "VendorID", "VendorName", "VendorNo",
     "VendorName COLLATE UNICODE_NOCASE"},
    {LookupTable::Bank, "Bank", "BankID", "BankName", "", "BankName COLLATE UNICODE_NOCASE"},
    {LookupTable::Employee, "Employee", "EmployeeID", "EmployeeName", "",
     "EmployeeName COLLATE UNICODE_NOCASE"},
    {LookupTable::TaskType, "TaskType", "TaskTypeID", "TypeName", "",
     "TypeName COLLATE UNICODE_NOCASE"},
    {LookupTable::ItemType, "ItemType", "ItemTypeID", "TypeName", "",
     "TypeName COLLATE UNICODE_NOCASE"},
    {LookupTable::Job, "Job", "JobID", "JobName", "", "JobID"},
    {LookupTable::Task, "Task", "TaskID", "TaskName", "", "JobID, LineNo"},
};

// Indexes kSources by the enum's value, so the entries must stand in LookupTable's order with none
// missing.
const LookupSource& sourceOf(LookupTable table)
{
    return kSources[static_cast<int>(table)];
}

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

std::optional<int> intOf(const QVariant& value)
{
    // intOf and doubleOf keep null apart as nullopt, so the terms text can tell an empty field
    // from a zero.
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

std::optional<double> doubleOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Fields computed from the row, appended after the stored ones.
QStringList computedFields(LookupTable table)
{
    // These names must match what appendComputed appends, in the same order, because values and
    // fields are paired by position.
    switch (table) {
    case LookupTable::Salesman:
        return {QStringLiteral("FullName")};
    case LookupTable::Customer:
        return {QStringLiteral("Address"), QStringLiteral("ShipToAddress")};
    case LookupTable::Vendor:
        return {QStringLiteral("Address"), QStringLiteral("Terms")};
    case LookupTable::GLAccnt:
        return {QStringLiteral("AccountName30")};
    default:
        return {};
    }
}

// Where the fields that the computed texts read stand in a row: found once per table, not per
// row.
struct ComputedSources {
    explicit ComputedSources(const QStringList& fields)
    {
        // indexOf gives -1 for a field the table lacks. values.value(-1) then yields a null
        // QVariant and textOf an empty text, so a missing column reads as empty.
        auto at = [&fields](const QString& name) {
            return static_cast<int>(fields.indexOf(name));
        };
        // The empty prefix fills the main address columns, and ShipTo fills the ShipToAddressLine1
        // to ShipToCountry ones.
        for (const QString& prefix : {QString(), QStringLiteral("ShipTo")}) {
            AddressColumns& columns = prefix.isEmpty() ? address : shipTo;
            columns = {at(prefix + u"AddressLine1"), at(prefix + u"AddressLine2"),
                       at(prefix + u"City"),         at(prefix + u"StateProv"),
                       at(prefix + u"ZipCode"),      at(prefix + u"Country")};
        }
        firstName = at(QStringLiteral("FirstName"));
        lastName = at(QStringLiteral("LastName"));
        discPC = at(QStringLiteral("DiscPC"));
        discDays = at(QStringLiteral("DiscDays"));
        netDays = at(QStringLiteral("NetDays"));
        delayDays = at(QStringLiteral("DelayDays"));
        accountName = at(QStringLiteral("AccountName"));
    }

    struct AddressColumns {
        int line1 = -1, line2 = -1, city = -1, stateProv = -1, zipCode = -1, country = -1;
    };
    AddressColumns address;
    AddressColumns shipTo;
    int firstName, lastName, discPC, discDays, netDays, delayDays, accountName;
};

core::AddressLines addressLines(const ComputedSources::AddressColumns& columns,
                                const QVariantList& values)
{
    return {textOf(values.value(columns.line1)),   textOf(values.value(columns.line2)),
            textOf(values.value(columns.city)),    textOf(values.value(columns.stateProv)),
            textOf(values.value(columns.zipCode)), textOf(values.value(columns.country))};
}

void appendComputed(LookupTable table, const ComputedSources& at, QVariantList& values,
                    const QLocale& locale)
{
    // Reads only stored positions from ComputedSources, so the values it appends do not shift what
    // a later address reads. For example, a Customer row with 20 stored values gets its address at
    // index 20 and its ship-to address at 21.
    switch (table) {
    case LookupTable::Salesman:
        values.append(
            core::FullName(textOf(values.value(at.firstName)), textOf(values.value(at.lastName))));
        break;
    case LookupTable::Customer:
        values.append(core::Address(addressLines(at.address, values)));
        values.append(core::Address(addressLines(at.shipTo, values)));
        break;
    case LookupTable::Vendor:
        values.append(core::Address(addressLines(at.address, values)));
        // Each terms part stays nullopt when its column is null or absent.
        values.append(
            core::Terms({doubleOf(values.value(at.discPC)), intOf(values.value(at.discDays)),
                         intOf(values.value(at.netDays)), intOf(values.value(at.delayDays))},
                        locale));
        break;
    case LookupTable::GLAccnt:
        values.append(core::AccountName30(textOf(values.value(at.accountName))));
        break;
    default:
        break;
    }
}

} // namespace

QString lookupTableName(LookupTable table)
{
    return QLatin1String(sourceOf(table).name);
}

LookupRows readLookupTable(store::Database& db, LookupTable table, const QLocale& locale)
{
    const LookupSource& source = sourceOf(table);
    const QString tableName = QLatin1String(source.name);
    const QStringList storedFields = store::tableColumns(db, tableName);
    // The computed names are appended, so a computed field can serve as the name, as FullName does
    // for Salesman and AccountName30 for GLAccnt.
    const QStringList fields = storedFields + computedFields(table);
    // The key is looked up among the stored columns only, because query.integer reads by position
    // in the SELECT.
    const int idColumn = static_cast<int>(storedFields.indexOf(QLatin1String(source.idField)));
    const qsizetype nameColumn = fields.indexOf(QLatin1String(source.nameField));
    const qsizetype numberColumn =
        *source.numberField ? fields.indexOf(QLatin1String(source.numberField)) : -1;

    // Columns are selected in storedFields order, so query.value(c) lines up with field c.
    store::Query query = db.query(u"SELECT " + storedFields.join(u", ") + u" FROM " + tableName +
                                  u" ORDER BY " + QLatin1String(source.orderBy));
    // Built from the stored names only, so its positions hold before anything is appended.
    const ComputedSources computedSources(storedFields);
    std::vector<LookupRow> rows;
    while (query.next()) {
        LookupRow row;
        row.values.reserve(fields.size());
        for (int c = 0; c < storedFields.size(); ++c)
            row.values.append(query.value(c));
        // Computed values must be in place before the name is taken, because the name may be a
        // computed field.
        appendComputed(table, computedSources, row.values, locale);
        row.id = query.integer(idColumn);
        row.name = textOf(row.values.value(nameColumn));
        if (numberColumn >= 0)
            row.number = textOf(row.values.value(numberColumn));
        rows.push_back(std::move(row));
    }
    return LookupRows(fields, std::move(rows));
}

} // namespace ui
