/*
 * Imports a whole set of books from a source directory into new books built beside the live ones,
 * then backs up the live data and puts the new books in place. importBooks drives one ImportRun
 * through planTables (headers read, each field's source decided), importInto (rows written to a
 * scratch database), backUp, and replaceTheBooks. Tables go in importOrder because conversions use
 * what earlier tables produced: account identifiers from GLAccnt, item identifiers from Item, and
 * the default currency from Company. Conversion rules, chosen by table and by the source's fields,
 * adapt older layouts; every other table is copied field by field, by name.
 */
#include "Import.h"

#include "Backup.h"
#include "CompanyExclusive.h"
#include "Database.h"
#include "ImportSource.h"
#include "InterruptedImport.h"
#include "KillPoints.h"
#include "LockFile.h"
#include "MaintenanceMessages.h"
#include "Passwords.h"
#include "Query.h"
#include "Rebuild.h"
#include "Schema.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"
#include "UsersIni.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <map>

namespace maintenance {

namespace {

// Account numbers of the source that become the identifiers of the imported chart.
struct AccountTranslation {
    // `target` is the field of the new books and `source` the old layout's field holding an
    // account number. That number becomes the identifier GLAccnt gave it.
    const char* target;
    const char* source;
};

// The conversion of one table, applied when the source's fields show the older layout. The
// first rule of a table whose test holds is used; a table without one is copied by name.
struct ConversionRule {
    const char* table;
    // A rule applies when `whenHas` is set and the source has that field, or when `whenLacks` is
    // set and the source lacks that field; either test is enough.
    const char* whenHas = nullptr;   // the source has this field
    const char* whenLacks = nullptr; // the source lacks this field
    std::vector<AccountTranslation> accounts = {};
    // Fields of the new books left NULL. A source field of the same name is counted as used, so it
    // raises no warning.
    std::vector<const char*> nulled = {};
    const char* numbered = nullptr; // 1, 2, 3 ... in the source's order
    std::vector<std::pair<const char*, const char*>> renamed = {}; // target, source
    std::vector<const char*> leftBehind = {}; // source fields the rule does not carry over
    bool itemByNumber = false;                // ItemID from the imported item of ItemNo
};

// The five account links every Currency rule translates. currencyAccountsWith adds the
// gain-or-loss link, whose old field differs between the two older layouts.
const std::vector<AccountTranslation> CurrencyAccounts = {
    {"APGLAccountID", "APGLAccount"},
    {"APDiscGLAccountID", "APDiscGLAccount"},
    {"ARGLAccountID", "ARGLAccount"},
    {"ARDiscGLAccountID", "ARDiscGLAccount"},
    {"DfltWriteOffGLAccountID", "DfltWriteOffGLAccount"},
};

std::vector<AccountTranslation> currencyAccountsWith(AccountTranslation gainLoss)
{
    std::vector<AccountTranslation> accounts = CurrencyAccounts;
    accounts.push_back(gainLoss);
    return accounts;
}

// Rules are tried in this order, and for each table the first that applies wins. A Currency source
// with APExchangeGLAccount takes its gain-or-loss account from that field; one without
// APGLAccountID takes it from GainLossExchangeGLAccount. A Currency table that has APGLAccountID
// and lacks APExchangeGLAccount matches neither rule and is copied by name. In ARInv, the new
// CustomerID takes the BillToID value, and the source's own CustomerID is dropped without a
// warning.
const std::vector<ConversionRule>& conversionRules()
{
    static const std::vector<ConversionRule> rules = {
        {"APInvDet", nullptr, "GLAccountID", {{"GLAccountID", "GLAccount"}}},
        // An invoice belongs to its bill-to customer.
        {"ARInv",
         "BillToID",
         nullptr,
         {},
         {},
         nullptr,
         {{"CustomerID", "BillToID"}},
         {"CustomerID"}},
        {"ARInvDet", nullptr, "ItemID", {}, {}, nullptr, {}, {"ItemNo"}, true},
        {"ARInvPmt",
         nullptr,
         "WriteOffGLAccountID",
         {{"WriteOffGLAccountID", "WriteOffGLAccount"}}},
        {"Bank", nullptr, "BankGLAccountID", {{"BankGLAccountID", "BankGLAccount"}}},
        {"Company",
         nullptr,
         "DfltSalesGLAccountID",
         {{"DfltSalesGLAccountID", "DfltSalesGLAccount"}},
         {"DfltCOGSGLAccountID", "DfltInventoryGLAccountID"}},
        {"Currency", "APExchangeGLAccount", nullptr,
         currencyAccountsWith({"GainLossExchangeGLAccntID", "APExchangeGLAccount"})},
        {"Currency", nullptr, "APGLAccountID",
         currencyAccountsWith({"GainLossExchangeGLAccntID", "GainLossExchangeGLAccount"})},
        {"Customer", "BillToNo", nullptr, {}, {}, nullptr, {}, {"BillToNo", "BillToOnly"}},
        {"GLAccnt", nullptr, "GLAccountID", {}, {}, "GLAccountID"},
        {"GLActual", nullptr, "GLAccountID", {{"GLAccountID", "GLAccount"}}},
        {"GLBudget", nullptr, "GLAccountID", {{"GLAccountID", "GLAccount"}}},
        {"GLHist", nullptr, "GLAccountID", {{"GLAccountID", "GLAccount"}}},
        {"JVDet", nullptr, "GLAccountID", {{"GLAccountID", "GLAccount"}}},
        {"Item",
         nullptr,
         "SalesGLAccountID",
         {{"SalesGLAccountID", "SalesGLAccount"}},
         {"COGSGLAccountID", "InventoryGLAccountID", "WgtAvgCost", "StandardCost"},
         "ItemID"},
        {"TaskType", nullptr, "SalesGLAccountID", {{"SalesGLAccountID", "SalesGLAccount"}}},
        {"Tax", nullptr, "TaxGLAccountID", {{"TaxGLAccountID", "TaxGLAccount"}}},
    };
    return rules;
}

// Case-insensitive, so a header of "glaccount" matches GLAccount. The first match wins, and -1
// means the source has no such field.
int columnOf(const QStringList& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The table name must match exactly, while the tested fields match without regard to case. A null
// result means every field is copied by name.
const ConversionRule* ruleFor(const QString& table, const QStringList& sourceFields)
{
    for (const ConversionRule& rule : conversionRules()) {
        if (table != QLatin1String(rule.table))
            continue;
        const bool applies =
            (rule.whenHas && columnOf(sourceFields, QString::fromLatin1(rule.whenHas)) >= 0) ||
            (rule.whenLacks && columnOf(sourceFields, QString::fromLatin1(rule.whenLacks)) < 0);
        if (applies)
            return &rule;
    }
    return nullptr;
}

// Where a field of the new books takes its value from.
struct FieldPlan {
    // Copy converts the source column to the field's type. Null writes NULL. Numbered writes the
    // row's position. Account and ItemByNumber look the source value up in maps built from earlier
    // tables. Fixed writes the same value on every row.
    enum class Kind { Copy, Null, Numbered, Account, ItemByNumber, Fixed };
    Kind kind = Kind::Null;
    int column = -1;  // the source's column: Copy, Account, ItemByNumber
    qint64 fixed = 0; // Fixed: the value every row takes
};

// A field that older layouts lack, and the value every row of such a source takes.
struct MissingFieldValue {
    const char* table;
    const char* field;
    qint64 value;
};

const MissingFieldValue MissingFieldValues[] = {
    // Payments of a version without reconciliation count as reconciled.
    {"ARPmt", "Reconciled", 1},
    // Statement lines of a version without sign reversal print their ledger sign.
    {"FStmtLin", "ReverseSign", 0},
};

// Consulted only for a field that no rule decided and that the source lacks. A listed field that
// the source has is copied as usual.
std::optional<qint64> missingFieldValue(const QString& table, const QString& field)
{
    for (const MissingFieldValue& missing : MissingFieldValues) {
        if (table == QLatin1String(missing.table) && field == QLatin1String(missing.field))
            return missing.value;
    }
    return std::nullopt;
}

struct TablePlan {
    QString table;
    const store::TableDef* def = nullptr;
    QString located;               // where the source has the table; empty when it has none
    // Lines up index by index with def->fields; fieldValue reads both at the same index.
    std::vector<FieldPlan> fields; // one per field of def
    bool present() const { return !located.isEmpty(); }
};

// Case-insensitive, like columnOf.
bool contains(const std::vector<const char*>& names, const QString& name)
{
    for (const char* candidate : names) {
        if (name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The field plan of a table and the warnings for the source's fields it leaves unused.
std::vector<FieldPlan> planFields(const TablePlan& plan, const QStringList& sourceFields,
                                  QStringList& unknownFields)
{
    const ConversionRule* rule = ruleFor(plan.table, sourceFields);
    std::vector<bool> used(static_cast<size_t>(sourceFields.size()), false);
    const auto use = [&](const QString& name) {
        const int column = columnOf(sourceFields, name);
        if (column >= 0)
            used[static_cast<size_t>(column)] = true;
        return column;
    };
    std::vector<FieldPlan> fields;
    // For each field of the new layout the precedence is: the rule's numbered field, its nulled
    // fields, ItemID for an item-by-number rule, its account translations, then its renames. A
    // field none of these decides is copied from the same-named source column. If that column is
    // absent, the field takes its MissingFieldValues value, or else NULL. Every source column
    // touched along the way is marked used.
    for (const store::FieldDef& field : plan.def->fields) {
        const QString name = QString::fromLatin1(field.name);
        FieldPlan planned;
        bool decided = false;
        if (rule) {
            if (rule->numbered && name == QLatin1String(rule->numbered)) {
                use(name); // an old number of its own gives way to the new one
                planned.kind = FieldPlan::Kind::Numbered;
                decided = true;
            } else if (contains(rule->nulled, name)) {
                use(name);
                planned.kind = FieldPlan::Kind::Null;
                decided = true;
            } else if (rule->itemByNumber && name == u"ItemID") {
                planned.kind = FieldPlan::Kind::ItemByNumber;
                planned.column = use(QStringLiteral("ItemNo"));
                decided = true;
            }
            // The `!decided` test keeps the first matching translation and stops a later account
            // or rename from overriding an earlier decision.
            for (const AccountTranslation& account : rule->accounts) {
                if (!decided && name == QLatin1String(account.target)) {
                    planned.kind = FieldPlan::Kind::Account;
                    // When the source lacks the old account field the column stays -1, and every
                    // row then gets NULL without counting as untranslated.
                    planned.column = use(QString::fromLatin1(account.source));
                    decided = true;
                }
            }
            for (const auto& [target, source] : rule->renamed) {
                if (!decided && name == QLatin1String(target)) {
                    planned.kind = FieldPlan::Kind::Copy;
                    planned.column = use(QString::fromLatin1(source));
                    decided = true;
                }
            }
        }
        if (!decided) {
            planned.column = use(name);
            planned.kind = planned.column >= 0 ? FieldPlan::Kind::Copy : FieldPlan::Kind::Null;
            const std::optional<qint64> missing = missingFieldValue(plan.table, name);
            if (planned.column < 0 && missing) {
                planned.kind = FieldPlan::Kind::Fixed;
                planned.fixed = *missing;
            }
        }
        fields.push_back(planned);
    }
    // A source column that no plan used, and that the rule does not list as left behind, becomes a
    // warning. For example, an ARInv source with BillToID gives no warning for its own CustomerID.
    for (int column = 0; column < sourceFields.size(); ++column) {
        const bool leftBehind = rule && contains(rule->leftBehind, sourceFields.at(column));
        if (!used[static_cast<size_t>(column)] && !leftBehind)
            unknownFields << sourceFields.at(column);
    }
    return fields;
}

struct Converted {
    QVariant value;
    // A null value with no refusal is a valid NULL. A refusal names what the value should have
    // been, for the error message.
    const char* refusal = nullptr; // what the value is not
};

// A whole double such as 3.0 becomes 3, while 3.5 is refused. Text is trimmed first, so " 42 "
// becomes 42; any text toLongLong rejects is refused.
Converted convertInteger(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong)
        return {value};
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == static_cast<double>(static_cast<qint64>(number)))
            return {QVariant(static_cast<qint64>(number))};
        return {{}, "a whole number"};
    }
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? Converted{QVariant(number)} : Converted{{}, "a whole number"};
}

// Text is read in the C locale whatever the user's locale, so "1.5" is accepted and "1,5" is
// refused.
Converted convertReal(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        return {QVariant(value.toDouble())};
    bool ok = false;
    const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    return ok ? Converted{QVariant(number)} : Converted{{}, "a number"};
}

// A database of this program's kind keeps amounts as ten-thousandths; a text (every value of a
// CSV file) is an amount with a decimal point.
Converted convertMoney(const QVariant& value)
{
    // A stored integer is already taken as ten-thousandths, and a double is refused rather than
    // scaled. Text is parsed in the C locale, so "12.34" becomes 123400.
    if (value.typeId() == QMetaType::LongLong)
        return {value};
    if (value.typeId() == QMetaType::Double)
        return {{}, "an amount in ten-thousandths"};
    const std::optional<core::Money> amount = core::Money::fromText(value.toString(), QLocale::c());
    return amount ? Converted{QVariant(amount->tenThousandths())} : Converted{{}, "an amount"};
}

// Numbers are true when nonzero. Text is trimmed and lowercased, so " Yes " is true and "N" is
// false; any other word is refused.
Converted convertBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        return {QVariant(qint64(value.toDouble() != 0 ? 1 : 0))};
    const QString text = value.toString().trimmed().toLower();
    static const QStringList truths = {"1", "true", "t", "yes", "y"};
    static const QStringList falsehoods = {"0", "false", "f", "no", "n"};
    if (truths.contains(text))
        return {QVariant(qint64(1))};
    if (falsehoods.contains(text))
        return {QVariant(qint64(0))};
    return {{}, "true or false"};
}

Converted convertDate(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    // A time of day after the date is what some tools write for a date alone.
    const QString day =
        text.size() > 10 && (text.at(10) == u'T' || text.at(10) == u' ') ? text.left(10) : text;
    const QDate date = QDate::fromString(day, Qt::ISODate);
    // The ISO parse plus the length test accepts only ten-character dates. The text itself is
    // stored, not a reformatted date, so a value with a time after it keeps just its first ten
    // characters.
    return date.isValid() && day.size() == 10 ? Converted{QVariant(day)}
                                              : Converted{{}, "a date (YYYY-MM-DD)"};
}

// Null and empty text become NULL for every type before any conversion, so an empty CSV cell never
// fails. A type the switch does not list also yields NULL.
Converted convertValue(const QVariant& value, store::FieldType type)
{
    if (value.isNull())
        return {};
    const bool text = value.typeId() == QMetaType::QString;
    if (text && value.toString().isEmpty())
        return {};
    switch (type) {
    case store::FieldType::AutoInc:
    case store::FieldType::Int:
    case store::FieldType::Small:
        return convertInteger(value);
    case store::FieldType::Float:
        return convertReal(value);
    case store::FieldType::Money:
        return convertMoney(value);
    case store::FieldType::Bool:
        return convertBool(value);
    case store::FieldType::Date:
        return convertDate(value);
    case store::FieldType::Text:
    case store::FieldType::Memo:
        return {QVariant(value.toString())};
    }
    return {};
}

// Holds references to the request, observer and summary, which must outlive it. planTables must
// run first: it fills m_plans, which importInto walks, and sets m_sourceSecurity. The lookup maps
// fill during importInto, table by table, and later tables' conversions read them.
class ImportRun {
public:
    ImportRun(store::Database& db, const ImportRequest& request, const ImportObserver& observer,
              ImportSummary& summary)
        : m_db(db)
        , m_request(request)
        , m_observer(observer)
        , m_summary(summary)
    {}

    std::optional<core::Problem> planTables(const ImportSource& source);
    void importInto(store::Database& scratch, const ImportSource& source);
    void backUp();
    std::optional<bool> securitySwitch() const { return m_sourceSecurity; }
    // Each observer callback is optional; one left unset is skipped.
    void step()
    {
        if (m_observer.step)
            m_observer.step();
    }

private:
    void stage(const QString& heading, int steps)
    {
        if (m_observer.stage)
            m_observer.stage(heading, steps);
    }
    // Every warning goes into the summary even when no observer listens.
    void warn(const QString& text)
    {
        m_summary.warnings << text;
        if (m_observer.warning)
            m_observer.warning(text);
    }
    void importTable(store::Database& scratch, const TablePlan& plan, SourceTable& source);
    QVariant fieldValue(const TablePlan& plan, const std::vector<QVariant>& row,
                        qsizetype rowNumber, size_t fieldIndex, int& untranslated) const;
    void copyLiveRows(store::Database& scratch, const store::TableDef& def);
    void readLookups(store::Database& scratch, const QString& table);
    QVariant translatedAccount(const QVariant& number, int& untranslated) const;

    store::Database& m_db;
    const ImportRequest& m_request;
    const ImportObserver& m_observer;
    ImportSummary& m_summary;
    std::vector<TablePlan> m_plans;
    QHash<QString, qint64> m_accounts; // GLAccount -> GLAccountID of the new books
    QHash<QString, qint64> m_items;    // ItemNo -> ItemID
    // Set once the Company table is imported. Customer rows with no currency, or currency 0, take
    // it.
    std::optional<qint64> m_defaultCurrency;
    // Set only when the source has a Users table. It holds the source's security switch, to be
    // written with the new books.
    std::optional<bool> m_sourceSecurity;
};

// Every table's header read and its fields planned, before anything is written: the warnings
// come first, and a source that cannot be read or has a CSV file without its header row is
// refused at once. The rows are read later, one at a time, as they are imported.
std::optional<core::Problem> ImportRun::planTables(const ImportSource& source)
{
    // One step per table of importOrder, whether or not the source has it.
    stage(messages::CheckingData, static_cast<int>(importOrder().size()));
    for (const QString& table : importOrder()) {
        TablePlan plan;
        plan.table = table;
        plan.def = store::findTable(table);
        plan.located = source.locate(table);
        if (!plan.present()) {
            warn(messages::tableNotImported(table));
        } else {
            QStringList fields;
            QString place;
            try {
                // Only the header is read here. importInto reads the table again from its start.
                const std::unique_ptr<SourceTable> read = source.read(table);
                fields = read->fields();
                place = read->place();
            } catch (const ImportSourceError& error) {
                return core::Problem{error.message, QString()};
            }
            QStringList unknown;
            plan.fields = planFields(plan, fields, unknown);
            // A CSV file whose first line is a row of values would be imported as rows of
            // nothing but empty fields, its first row lost.
            if (source.isCsv() && unknown.size() == fields.size())
                return core::Problem{messages::noHeaderRow(place, table), QString()};
            for (const QString& field : unknown)
                warn(messages::fieldNotImported(plan.located, field));
        }
        m_plans.push_back(std::move(plan));
        step();
    }
    // Users counts as imported only when the source has that table; otherwise the live users are
    // kept and the closing message says so.
    const bool usersImported = std::any_of(m_plans.begin(), m_plans.end(), [](const TablePlan& p) {
        return p.table == u"Users" && p.present();
    });
    m_summary.usersImported = usersImported;
    if (usersImported) {
        const security::SecuritySetting setting =
            security::readSecuritySetting(m_request.sourceDirectory);
        if (!setting.problem.isEmpty())
            return core::Problem{setting.problem, QString()};
        m_sourceSecurity = setting.on;
    }
    return std::nullopt;
}

void ImportRun::backUp()
{
    // The name comes from the request's start time when that is valid, else from the current time.
    m_summary.backupDirectory = importBackupDirectory(
        m_request.dataDirectory,
        m_request.startedAt.isValid() ? m_request.startedAt : QDateTime::currentDateTime());
    store::backupDataDirectory(m_db, m_request.dataDirectory, m_summary.backupDirectory);
    step();
}

void ImportRun::importInto(store::Database& scratch, const ImportSource& source)
{
    // The three extra steps are backUp's one and replaceTheBooks' two, so the progress fills only
    // when the books are in place.
    stage(messages::ImportingData, static_cast<int>(m_plans.size()) + 3);
    // The commit comes only after every table, so an exception from any table skips it.
    store::Transaction transaction(scratch);
    for (const TablePlan& plan : m_plans) {
        if (plan.present())
            importTable(scratch, plan, *source.read(plan.table));
        else if (plan.table == u"Users")
            copyLiveRows(scratch, *plan.def); // no users in the source: ours stay
        // Runs after every table, absent ones included, so each map is filled before the tables
        // that translate against it.
        readLookups(scratch, plan.table);
        step();
    }
    transaction.commit();
}

// For fields A and B of table T this gives INSERT INTO "T" ("A", "B") VALUES (?, ?). Values are
// then bound by position in def's field order.
QString insertStatement(const store::TableDef& def)
{
    QStringList names;
    QStringList marks;
    for (const store::FieldDef& field : def.fields) {
        names << u'"' + QString::fromLatin1(field.name) + u'"';
        marks << QStringLiteral("?");
    }
    return u"INSERT INTO \"" + QString::fromLatin1(def.name) + u"\" (" + names.join(u", ") +
           u") VALUES (" + marks.join(u", ") + u')';
}

// The lookup uses the number's exact text. A null or empty number stays NULL without counting. A
// number GLAccnt did not hold also becomes NULL, but adds one to `untranslated`, which importTable
// reports per table.
QVariant ImportRun::translatedAccount(const QVariant& number, int& untranslated) const
{
    const QString text = number.toString();
    if (number.isNull() || text.isEmpty())
        return {};
    const auto found = m_accounts.constFind(text);
    if (found == m_accounts.constEnd()) {
        ++untranslated;
        return {};
    }
    return QVariant(*found);
}

// Only Copy fields go through convertValue. A refusal there stops the whole import, with the
// table, row number, value and field named.
QVariant ImportRun::fieldValue(const TablePlan& plan, const std::vector<QVariant>& row,
                               qsizetype rowNumber, size_t fieldIndex, int& untranslated) const
{
    const store::FieldDef& field = plan.def->fields[fieldIndex];
    const FieldPlan& planned = plan.fields[fieldIndex];
    const QVariant source =
        planned.column >= 0 ? row[static_cast<size_t>(planned.column)] : QVariant();
    switch (planned.kind) {
    case FieldPlan::Kind::Null:
        return {};
    case FieldPlan::Kind::Fixed:
        return QVariant(planned.fixed);
    case FieldPlan::Kind::Numbered:
        return QVariant(static_cast<qint64>(rowNumber));
    case FieldPlan::Kind::Account:
        return translatedAccount(source, untranslated);
    case FieldPlan::Kind::ItemByNumber: {
        // An item number that is null or not among the imported items gives NULL and, unlike an
        // account, is not counted.
        const auto item = m_items.constFind(source.toString());
        return !source.isNull() && item != m_items.constEnd() ? QVariant(*item) : QVariant();
    }
    case FieldPlan::Kind::Copy:
        break;
    }
    const Converted converted = convertValue(source, field.type);
    if (converted.refusal)
        throw ImportSourceError{messages::valueNotConverted(
            plan.table, rowNumber, source.toString(), QString::fromLatin1(converted.refusal),
            QString::fromLatin1(field.name))};
    return converted.value;
}

// Exact, case-sensitive match on the schema's field name; -1 when the table has no such field.
int indexOfField(const store::TableDef& def, const char* name)
{
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (qstrcmp(def.fields[i].name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The source's rows read, converted and written one at a time: a table of any size takes the
// memory of one row.
void ImportRun::importTable(store::Database& scratch, const TablePlan& plan, SourceTable& source)
{
    const store::TableDef& def = *plan.def;
    const QString sql = insertStatement(def);
    const bool customers = plan.table == u"Customer";
    // The default-currency step applies only to Customer rows and the password step only to Users;
    // an index of -1 turns each off.
    const int currency = customers ? indexOfField(def, "CurrencyID") : -1;
    const int customerName = customers ? indexOfField(def, "CustomerName") : -1;
    const int password = plan.table == u"Users" ? indexOfField(def, "Password") : -1;
    int untranslated = 0;
    std::vector<QVariant> row;
    std::vector<QVariant> values(def.fields.size());
    // Row numbers start at 1. These are the same values Numbered fields receive and the rows that
    // error messages name.
    for (qsizetype rowNumber = 1; source.next(row); ++rowNumber) {
        for (size_t field = 0; field < def.fields.size(); ++field)
            values[field] = fieldValue(plan, row, rowNumber, field, untranslated);
        // A password is stored only as its hash; a hash the source already holds stays.
        if (password >= 0) {
            QVariant& value = values[static_cast<size_t>(password)];
            if (!value.isNull() && !value.toString().startsWith(u"$argon2"))
                value = QVariant(security::hashPassword(value.toString()));
        }
        if (currency >= 0 && m_defaultCurrency) {
            QVariant& value = values[static_cast<size_t>(currency)];
            // Only a NULL or 0 currency is replaced, and only when Company gave a nonzero default.
            // Each customer filled this way is listed by name in the summary.
            if (value.isNull() || value.toLongLong() == 0) {
                value = QVariant(*m_defaultCurrency);
                m_summary.customersGivenDefaultCurrency
                    << values[static_cast<size_t>(customerName)].toString();
            }
        }
        // The store's words ("Key violation.") say what is wrong, not where.
        try {
            // The statement is prepared again for every row.
            store::Query insert = scratch.query(sql);
            for (size_t field = 0; field < values.size(); ++field)
                insert.bind(static_cast<int>(field) + 1, values[field]);
            insert.exec();
        } catch (const store::StoreError& error) {
            // A busy store is rethrown unchanged, so importBooks reports the store's own message.
            // Any other store failure is reworded with the row number and the source's place.
            if (error.isBusy())
                throw;
            throw ImportSourceError{
                messages::rowNotImported(rowNumber, source.place(), error.message())};
        }
    }
    if (untranslated > 0)
        m_summary.untranslatedAccounts.emplace_back(plan.table, untranslated);
}

// Copies every live row into the scratch file. The SELECT and the INSERT use the same field list,
// so values bind by position.
void ImportRun::copyLiveRows(store::Database& scratch, const store::TableDef& def)
{
    QStringList names;
    for (const store::FieldDef& field : def.fields)
        names << u'"' + QString::fromLatin1(field.name) + u'"';
    const QString sql = insertStatement(def);
    store::Query live = m_db.query(u"SELECT " + names.join(u", ") + u" FROM \"" +
                                   QString::fromLatin1(def.name) + u'"');
    while (live.next()) {
        store::Query insert = scratch.query(sql);
        for (int column = 0; column < names.size(); ++column)
            insert.bind(column + 1, live.value(column));
        insert.exec();
    }
}

// Only GLAccnt, Item and Company give lookups, and the maps are keyed by text. For Company, only
// the first row by CompanyNo with a non-null currency is read: if it holds 0, no default is set,
// even when a later company has one.
void ImportRun::readLookups(store::Database& scratch, const QString& table)
{
    if (table == u"GLAccnt") {
        store::Query accounts = scratch.query(QStringLiteral(
            "SELECT GLAccount, GLAccountID FROM GLAccnt WHERE GLAccount IS NOT NULL"));
        while (accounts.next())
            m_accounts.insert(accounts.text(0), accounts.integer(1));
    } else if (table == u"Item") {
        store::Query items = scratch.query(
            QStringLiteral("SELECT ItemNo, ItemID FROM Item WHERE ItemNo IS NOT NULL"));
        while (items.next())
            m_items.insert(items.text(0), items.integer(1));
    } else if (table == u"Company") {
        store::Query company =
            scratch.query(QStringLiteral("SELECT DefaultCurrencyID FROM Company WHERE "
                                         "DefaultCurrencyID IS NOT NULL ORDER BY CompanyNo"));
        if (company.next() && company.integer(0) != 0)
            m_defaultCurrency = company.integer(0);
    }
}

// The new books are made in a file beside the live ones, and removed however the run ends. What
// a run killed while it made them left goes first: its journal would be taken for this file's.
struct ScratchBooks {
    explicit ScratchBooks(const QString& scratchPath)
        : path(scratchPath)
    {
        remove();
    }
    ~ScratchBooks() { remove(); }
    ScratchBooks(const ScratchBooks&) = delete;
    ScratchBooks& operator=(const ScratchBooks&) = delete;

    // Removing a file that is not there changes nothing, so this runs before and after the scratch
    // file's use.
    void remove() const
    {
        QFile::remove(path);
        QFile::remove(path + u"-journal");
        QFile::remove(store::lockFilePathFor(path));
    }

    const QString path;
};

// The books put in place, the switch of the source's Users.ini with them. The note beside them
// tells the next start of either program what became of a run killed in between.
void replaceTheBooks(store::Database& db, ImportRun& run, const ImportRequest& request,
                     const QString& scratchPath, const QString& closingMessage)
{
    // The note is made first, holding the scratch path, the switch and the closing message, before
    // Users.ini or the books change.
    const ImportNote note(request.dataDirectory,
                          {scratchPath, run.securitySwitch(), closingMessage});
    try {
        // The switch is written only when the source had Users. Failing to write it stops the run
        // before the books are replaced.
        if (run.securitySwitch() &&
            !security::writeSecurityOn(request.dataDirectory, *run.securitySwitch()))
            throw ImportSourceError{
                u"Unable to write " +
                QDir::toNativeSeparators(security::usersIniPath(request.dataDirectory)) + u'.'};
        run.step();
        core::killPoint(); // the new books whole beside the old ones, the switch written
        store::replaceBooks(db, scratchPath);
    } catch (...) {
        // Books that were put in place but could not be opened again are the new ones still.
        if (!note.booksReplaced())
            note.putBackUsersIni();
        throw;
    }
    core::killPoint(); // the new books in place, the run not yet told
    run.step();
}

} // namespace

// Currency comes before Company, Company before Customer, GLAccnt before the tables that translate
// accounts, and Item before ARInvDet. readLookups fills each map only after the table that holds
// it.
const QStringList& importOrder()
{
    static const QStringList tables = {
        QStringLiteral("FStmtCtl"), QStringLiteral("FStmt"),    QStringLiteral("FStmtLin"),
        QStringLiteral("FStmtLTo"), QStringLiteral("FStmtLAc"), QStringLiteral("GLAccnt"),
        QStringLiteral("GLHist"),   QStringLiteral("GLBudget"), QStringLiteral("GLActual"),
        QStringLiteral("Tax"),      QStringLiteral("ItemCtl"),  QStringLiteral("ItemType"),
        QStringLiteral("Item"),     QStringLiteral("Currency"), QStringLiteral("Company"),
        QStringLiteral("Bank"),     QStringLiteral("CusType"),  QStringLiteral("Salesman"),
        QStringLiteral("CustCtl"),  QStringLiteral("Customer"), QStringLiteral("CContact"),
        QStringLiteral("CBalance"), QStringLiteral("VendCtl"),  QStringLiteral("Vendor"),
        QStringLiteral("VContact"), QStringLiteral("VBalance"), QStringLiteral("ARPmtCtl"),
        QStringLiteral("ARPmt"),    QStringLiteral("ARInvCtl"), QStringLiteral("ARInv"),
        QStringLiteral("ARInvDet"), QStringLiteral("ARInvPmt"), QStringLiteral("APChqCtl"),
        QStringLiteral("APCheq"),   QStringLiteral("APInvCtl"), QStringLiteral("APInv"),
        QStringLiteral("APInvDet"), QStringLiteral("APInvChq"), QStringLiteral("JVCtl"),
        QStringLiteral("JV"),       QStringLiteral("JVDet"),    QStringLiteral("Employee"),
        QStringLiteral("JobCtl"),   QStringLiteral("Job"),      QStringLiteral("TaskType"),
        QStringLiteral("Task"),     QStringLiteral("TimeSht"),  QStringLiteral("Users"),
    };
    return tables;
}

// Empty, so importClosingMessage adds no line for it.
const QStringList& tablesNotYetImported()
{
    static const QStringList none;
    return none;
}

QString importBackupDirectory(const QString& dataDirectory, const QDateTime& at)
{
    const QString name =
        u"backup-before-import-" + at.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QDir directory(dataDirectory);
    QString path = directory.filePath(name);
    // Appends -2, -3 and so on until an unused path is found. With NAME and NAME-2 both present,
    // the result is NAME-3.
    for (int again = 2; QFileInfo::exists(path); ++again)
        path = directory.filePath(name + u'-' + QString::number(again));
    return path;
}

std::optional<core::Problem> importBooks(store::Database& db, store::TableLocks& ownLocks,
                                         const ImportRequest& request,
                                         const ImportObserver& observer, store::BusyHandler* busy,
                                         ImportSummary* summary)
{
    const QString shownSource = QDir::toNativeSeparators(request.sourceDirectory);
    const core::Problem unreadable{messages::errorReadingSource(shownSource), QString()};
    std::unique_ptr<ImportSource> source;
    try {
        // A StoreError while opening, a null source, or a source without a Company table all give
        // the same unreadable-source problem.
        source = ImportSource::open(request.sourceDirectory);
    } catch (const store::StoreError&) {
        return unreadable;
    }
    if (!source || source->locate(QStringLiteral("Company")).isEmpty())
        return unreadable;

    CompanyExclusive company(ownLocks);
    // Without a busy handler the first refusal ends the run. With one, the handler is asked after
    // each failed try, until the lock is taken or it answers Cancel.
    while (!company.tryTake()) {
        if (!busy || busy->onBusy(messages::PackInUse) == store::BusyAnswer::Cancel)
            return core::Problem{messages::PackInUse, QString()};
    }
    // A run killed earlier is finished first: its note would stand in this one's way.
    ImportSummary result;
    if (const std::optional<QString> earlier = finishInterruptedImport(request.dataDirectory)) {
        result.warnings << *earlier;
        if (observer.warning)
            observer.warning(*earlier);
    }

    // `result` collects the summary and is copied to the caller only on success.
    ImportRun run(db, request, observer, result);
    try {
        if (auto problem = run.planTables(*source))
            return problem;
        // The new books are made whole before anything else is written: a source that cannot
        // be read or converted costs no backup.
        const ScratchBooks scratchFile(importScratchPath(request.dataDirectory));
        {
            // The scratch database lives in this inner block, so it is closed before the backup
            // and the swap.
            std::unique_ptr<store::Database> scratch = store::Database::create(scratchFile.path);
            run.importInto(*scratch, *source);
        }
        // The source is released once its rows are in, before the live data is touched.
        source.reset();
        run.backUp();
        replaceTheBooks(db, run, request, scratchFile.path,
                        importClosingMessage(result, request.sourceDirectory));
    } catch (const ImportSourceError& error) {
        // Errors from the source and from the store become a Problem. ScratchBooks is destroyed on
        // the way out and removes its files.
        return core::Problem{error.message, QString()};
    } catch (const store::StoreError& error) {
        return core::Problem{error.message(), QString()};
    }
    if (summary)
        *summary = result;
    return std::nullopt;
}

// Parts are joined with a carriage return. Untranslated accounts read as "ARInvPmt 3, Bank 1": one
// table and its count per item.
QString importClosingMessage(const ImportSummary& summary, const QString& sourceDirectory)
{
    QString text = messages::importDone(QDir::toNativeSeparators(sourceDirectory),
                                        QDir::toNativeSeparators(summary.backupDirectory));
    if (!summary.usersImported)
        text += u"\r" + messages::UsersKept;
    if (!summary.untranslatedAccounts.empty()) {
        QStringList counts;
        for (const auto& [table, count] : summary.untranslatedAccounts)
            counts << table + u' ' + QString::number(count);
        text += u"\r" + messages::UntranslatedAccounts + u' ' + counts.join(u", ");
    }
    if (!summary.customersGivenDefaultCurrency.isEmpty())
        text += u"\r" + messages::CustomersGivenDefaultCurrency + u' ' +
                summary.customersGivenDefaultCurrency.join(u", ");
    if (!tablesNotYetImported().isEmpty())
        text += u"\r" + messages::TablesNotYetImported + u' ' + tablesNotYetImported().join(u", ");
    return text;
}

} // namespace maintenance
