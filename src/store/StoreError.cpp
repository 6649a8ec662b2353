/*
 * Turns a failed SQLite call into a StoreError with a kind, a text for the user and, where it can
 * be found, the table, field or unique index involved. storeErrorFromSqlite first matches whole
 * extended codes (the constraint kinds and a moved file) and then falls back to the primary code
 * in the low byte. Duplicate-key messages are split into a table and its columns, which are
 * compared with the schema's primary key and unique indexes. Refused CHECKs are read from the
 * constraint's name. The with... setters return the error itself, so they can be chained onto a
 * new error.
 */
#include "StoreError.h"

#include "Schema.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace store {

// The text is kept twice: once as the std::string that what() returns, and once as the QString
// that message() returns.
StoreError::StoreError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_message(message)
{}

StoreError StoreError::rowDeleted()
{
    return StoreError(Kind::RowDeleted, QStringLiteral("Record deleted by another user."));
}

StoreError StoreError::rowChanged()
{
    return StoreError(Kind::RowChanged, QStringLiteral("Record changed by another user."));
}

int StoreError::code() const
{
    // Only these four kinds carry a code; Busy, TextTooLong, InvalidValue and the others give 0.
    switch (m_kind) {
    case Kind::KeyViolation:
        return CodeDuplicateKey;
    case Kind::MasterMissing:
        return CodeMasterMissing;
    case Kind::RowDeleted:
        return CodeRowDeleted;
    case Kind::RowChanged:
        return CodeRowChanged;
    default:
        return 0;
    }
}

StoreError& StoreError::withClash(Clash clash, const QString& table, const QString& indexName)
{
    // withField also sets m_table, so whichever setter runs last decides table().
    m_clash = clash;
    m_table = table;
    m_index = indexName;
    return *this;
}

StoreError& StoreError::withField(const QString& table, const QString& field)
{
    m_table = table;
    m_field = field;
    return *this;
}

StoreError& StoreError::asStoreFailure()
{
    m_storeFailure = true;
    return *this;
}

namespace {

// "UNIQUE constraint failed: APInv.VendorID, APInv.InvoiceNo" -> table and field list.
bool parseConstraintColumns(const QString& message, QString& table, QStringList& fields)
{
    // Reads the text after the first colon and splits it on commas. "X: T.A, T.B" gives table T
    // and fields [A, B]. Any part without a dot, or nothing after the colon, returns false.
    const int colon = message.indexOf(u':');
    if (colon < 0)
        return false;
    const QStringList parts = message.mid(colon + 1).split(u',', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString qualified = part.trimmed();
        const int dot = qualified.indexOf(u'.');
        if (dot < 0)
            return false;
        table = qualified.left(dot);
        fields << qualified.mid(dot + 1);
    }
    return !fields.isEmpty();
}

bool sameFields(const std::vector<const char*>& defined, const QStringList& fields)
{
    if (defined.size() != static_cast<size_t>(fields.size()))
        return false;
    for (size_t i = 0; i < defined.size(); ++i) {
        QString name = QString::fromLatin1(defined[i]);
        // Only the text before the first space is compared, so a defined "Name DESC" matches
        // "Name". Order and case must match exactly.
        name = name.section(u' ', 0, 0); // drop " DESC"
        if (name != fields[static_cast<qsizetype>(i)])
            return false;
    }
    return true;
}

StoreError duplicateKey(const QString& sqliteMessage, bool primaryKey)
{
    QString tableName;
    QStringList fields;
    StoreError error(StoreError::Kind::KeyViolation, QStringLiteral("Key violation."));
    // An unparseable message still gets a clash, taken from the result code alone, but with no
    // table or index.
    if (!parseConstraintColumns(sqliteMessage, tableName, fields)) {
        error.withClash(primaryKey ? StoreError::Clash::PrimaryKey : StoreError::Clash::UniqueIndex,
                        QString(), QString());
        return error;
    }
    const TableDef* table = findTable(tableName);
    // A UNIQUE failure on exactly the primary key's columns, in the same order, is also reported
    // as a PrimaryKey clash.
    if (primaryKey || (table && sameFields(table->primaryKey, fields))) {
        error.withClash(StoreError::Clash::PrimaryKey, tableName, QString());
        return error;
    }
    QString indexName;
    // The first unique index with the same columns wins. An unknown table, or no matching index,
    // leaves the index name empty.
    if (table) {
        for (const IndexDef& index : table->indexes) {
            if (index.unique && sameFields(index.fields, fields)) {
                indexName = QString::fromLatin1(index.name);
                break;
            }
        }
    }
    error.withClash(StoreError::Clash::UniqueIndex, tableName, indexName);
    return error;
}

// Named CHECK constraints read "len:Table.Field:40", "date:Table.Field", "bool:Table.Field",
// "range:Table.Field", "money:Table.Field".
StoreError checkFailed(const QString& sqliteMessage)
{
    // The pattern is not anchored, so it finds the name inside a longer message such as "CHECK
    // constraint failed: len:T.F:40". Names with characters other than letters and digits do not
    // match.
    static const QRegularExpression pattern(
        QStringLiteral("(len|date|bool|range|money):([A-Za-z0-9]+)\\.([A-Za-z0-9]+)(?::(\\d+))?"));
    const QRegularExpressionMatch match = pattern.match(sqliteMessage);
    // Without a recognised name, the SQLite message is kept as it is and no field is set.
    if (!match.hasMatch())
        return StoreError(StoreError::Kind::InvalidValue, sqliteMessage);
    const QString kind = match.captured(1);
    const QString table = match.captured(2);
    const QString field = match.captured(3);
    if (kind == u"len") {
        // For "len:T.F:40" this gives "The text for T.F is longer than 40 characters."; with no
        // ":40" part the number is left empty.
        StoreError error(StoreError::Kind::TextTooLong,
                         QStringLiteral("The text for %1.%2 is longer than %3 characters.")
                             .arg(table, field, match.captured(4)));
        error.withField(table, field);
        return error;
    }
    // The pattern admits only five kinds, so the last branch is reached only by "range".
    const QString what = kind == u"date"    ? QStringLiteral("a date")
                         : kind == u"bool"  ? QStringLiteral("true or false")
                         : kind == u"money" ? QStringLiteral("an amount")
                                            : QStringLiteral("a number in its range");
    StoreError error(StoreError::Kind::InvalidValue,
                     QStringLiteral("The value for %1.%2 must be %3.").arg(table, field, what));
    error.withField(table, field);
    return error;
}

} // namespace

StoreError storeErrorFromCheck(const QString& constraintName)
{
    return checkFailed(constraintName);
}

StoreError storeErrorFromSqlite(int extendedCode, const QString& sqliteMessage)
{
    // Whole extended codes are tested first. Their low bytes are SQLITE_CONSTRAINT or
    // SQLITE_READONLY, so a moved file is caught here before the generic read-only case below.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return duplicateKey(sqliteMessage, true);
    case SQLITE_CONSTRAINT_UNIQUE:
        return duplicateKey(sqliteMessage, false);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return StoreError(StoreError::Kind::MasterMissing,
                          QStringLiteral("Master record missing, or still referred to."));
    case SQLITE_CONSTRAINT_CHECK:
        return checkFailed(sqliteMessage);
    case SQLITE_CONSTRAINT_NOTNULL:
        // A NOT NULL failure keeps SQLite's own text and names no field.
        return StoreError(StoreError::Kind::InvalidValue, sqliteMessage);
    case SQLITE_READONLY_DBMOVED:
        // Not a question of permissions: the file this connection opened is no longer the books.
        return StoreError(StoreError::Kind::Other,
                          QStringLiteral("The books were replaced by another job (a pack or an "
                                         "import) after this one opened them; run it again."))
            .asStoreFailure();
    default:
        break;
    }
    // Only the primary code is left to match, so extended codes such as SQLITE_IOERR_WRITE or
    // SQLITE_BUSY_SNAPSHOT fall into their family.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreError(
            StoreError::Kind::Busy,
            QStringLiteral("The data is locked by another user: %1").arg(sqliteMessage));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
        // NotADatabase needs no asStoreFailure: isStoreFailure() already counts this kind.
        return StoreError(StoreError::Kind::NotADatabase, sqliteMessage);
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
        // These keep kind Other, but the flag makes isStoreFailure() true.
        return StoreError(StoreError::Kind::Other, sqliteMessage).asStoreFailure();
    default:
        // Constraint codes not matched above end here as a plain Other.
        return StoreError(StoreError::Kind::Other, sqliteMessage);
    }
}

} // namespace store
