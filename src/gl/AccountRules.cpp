/*
 * Applies the chart of accounts' rules to the GLAccnt table through the store layer. A save
 * validates first, then writes in a transaction; a duplicate account number becomes a user
 * problem, and an identifier clash on a new row is retried. A delete checks every referencing
 * table in the same transaction as the delete itself. Updates and deletes carry the fields as
 * read, which the store compares with the stored row.
 */
#include "AccountRules.h"

#include "Database.h"
#include "GLMessages.h"
#include "Identifiers.h"
#include "Query.h"
#include "Rows.h"
#include "Schema.h"
#include "StoreError.h"
#include "Transaction.h"

namespace gl {

namespace {

// These names double as the fields a Problem focuses, and AccountField is also the name under
// which the account number's unique index is reported.
const QString AccountField = QStringLiteral("GLAccount");
const QString NameField = QStringLiteral("AccountName");
const QString TypeField = QStringLiteral("AccountType");

const QString SelectAccounts = QStringLiteral(
    "SELECT GLAccountID, GLAccount, AccountName, Notes, AccountType, Suspended FROM GLAccnt");

// Column positions follow SelectAccounts: identifier, number, name, notes, type, suspended.
GLAccountRow readRow(const store::Query& read)
{
    return GLAccountRow{read.toInt(0), read.text(1),  read.text(2),
                        read.text(3),  read.toInt(4), read.boolean(5)};
}

std::vector<GLAccountRow> readRows(store::Query& read)
{
    std::vector<GLAccountRow> rows;
    while (read.next())
        rows.push_back(readRow(read));
    return rows;
}

// A query that finds any row naming the account, and the text that explains the refusal.
struct Reference {
    const char* sql; // every parameter is the account's identifier
    const QString* reason;
};

// In the order the refusals are told to the user; the first match wins. Items refer to accounts
// through three fields and each of them keeps the account in use.
const Reference References[] = {
    {"SELECT 1 FROM Item WHERE SalesGLAccountID = ? OR COGSGLAccountID = ? "
     "OR InventoryGLAccountID = ? LIMIT 1",
     &messages::ItemsExist},
    {"SELECT 1 FROM TaskType WHERE SalesGLAccountID = ? LIMIT 1", &messages::TaskTypesExist},
    {"SELECT 1 FROM Tax WHERE TaxGLAccountID = ? LIMIT 1", &messages::TaxesExist},
    {"SELECT 1 FROM Currency WHERE DfltWriteOffGLAccountID = ? OR APGLAccountID = ? "
     "OR GainLossExchangeGLAccntID = ? OR APDiscGLAccountID = ? OR ARGLAccountID = ? "
     "OR ARDiscGLAccountID = ? LIMIT 1",
     &messages::CurrenciesExist},
    {"SELECT 1 FROM Bank WHERE BankGLAccountID = ? LIMIT 1", &messages::BanksExist},
    {"SELECT 1 FROM Company WHERE DfltSalesGLAccountID = ? LIMIT 1",
     &messages::CompanyDefaultSales},
    {"SELECT 1 FROM Company WHERE DfltCOGSGLAccountID = ? LIMIT 1", &messages::CompanyDefaultCOGS},
    {"SELECT 1 FROM Company WHERE DfltInventoryGLAccountID = ? LIMIT 1",
     &messages::CompanyDefaultInventory},
    {"SELECT 1 FROM GLActual WHERE GLAccountID = ? LIMIT 1", &messages::GLTotalsExist},
    {"SELECT 1 FROM GLBudget WHERE GLAccountID = ? LIMIT 1", &messages::BudgetExists},
    {"SELECT 1 FROM GLHist WHERE GLAccountID = ? LIMIT 1", &messages::GLHistoryExists},
    {"SELECT 1 FROM JVDet WHERE GLAccountID = ? LIMIT 1", &messages::JVsExist},
    {"SELECT 1 FROM APInvDet WHERE GLAccountID = ? LIMIT 1", &messages::APInvoicesExist},
    {"SELECT 1 FROM ARInvPmt WHERE WriteOffGLAccountID = ? LIMIT 1", &messages::ARPaymentsExist},
};

// Passed as the expected values to updateRow and deleteRow, so the write goes through only while
// the row still holds them.
store::FieldValues comparedFields(const GLAccountRow& row)
{
    // Suspended is left out: rows written by other tools may hold NULL for false.
    return {{AccountField, row.glAccount},
            {NameField, row.accountName},
            {TypeField, row.accountType},
            {QStringLiteral("Notes"), row.notes}};
}

// The compared fields plus Suspended; insertNewAccount then puts the identifier in front.
store::FieldValues writtenFields(const GLAccountRow& row)
{
    store::FieldValues fields = comparedFields(row);
    fields.emplace_back(QStringLiteral("Suspended"), row.suspended);
    return fields;
}

// Only a clash on the account number's index counts; other key violations go on to the identifier
// check or are rethrown.
bool isAccountNumberClash(const store::StoreError& error)
{
    return error.kind() == store::StoreError::Kind::KeyViolation &&
           error.clash() == store::StoreError::Clash::UniqueIndex &&
           error.indexName() == AccountField;
}

bool isIdentifierClash(const store::StoreError& error)
{
    return error.kind() == store::StoreError::Kind::KeyViolation &&
           error.clash() == store::StoreError::Clash::PrimaryKey;
}

// Must run inside saveAccount's transaction, so that reading the next identifier and inserting the
// row form one step; a primary-key clash comes back as a StoreError to retry.
int insertNewAccount(store::Database& db, const GLAccountRow& account)
{
    const int id = static_cast<int>(
        store::nextIdentifier(db, QStringLiteral("GLAccnt"), QStringLiteral("GLAccountID")));
    store::FieldValues fields = writtenFields(account);
    fields.insert(fields.begin(), {QStringLiteral("GLAccountID"), id});
    store::insertRow(db, QStringLiteral("GLAccnt"), fields);
    return id;
}

} // namespace

QString accountTypeName(int accountType)
{
    switch (accountType) {
    case Asset:
        return QStringLiteral("Asset");
    case Liability:
        return QStringLiteral("Liability");
    case Revenue:
        return QStringLiteral("Revenue");
    case Expense:
        return QStringLiteral("Expense");
    case RetainedEarnings:
        return QStringLiteral("Ret. Earnings");
    default:
        return {};
    }
}

// Checks number, then name, then type, and reports only the first failure with its field; a type
// code of 0 counts as missing.
std::optional<core::Problem> validateAccount(const GLAccountRow& account)
{
    if (account.glAccount.isEmpty())
        return core::Problem{messages::AccountNoRequired, AccountField};
    if (account.accountName.isEmpty())
        return core::Problem{messages::AccountNameRequired, NameField};
    if (account.accountType == 0)
        return core::Problem{messages::AccountTypeRequired, TypeField};
    return std::nullopt;
}

AccountSave saveAccount(store::Database& db, const GLAccountRow& edited,
                        const std::optional<GLAccountRow>& original)
{
    // Invalid input returns before any transaction opens, with identifier 0.
    if (auto problem = validateAccount(edited))
        return {problem, 0};
    // BEGIN IMMEDIATE makes max + 1 safe between workstations; a second try covers a row that
    // another program wrote without the same care.
    for (int attempt = 0;; ++attempt) {
        // Each attempt opens a fresh transaction; a throw leaves it uncommitted, and the next
        // attempt reads a new identifier.
        try {
            store::Transaction transaction(db);
            int id = 0;
            // An edit keeps its identifier, while the account number itself may change, with the
            // unique index refusing a duplicate.
            if (original) {
                id = original->glAccountID;
                store::updateRow(db, QStringLiteral("GLAccnt"),
                                 {{QStringLiteral("GLAccountID"), id}}, comparedFields(*original),
                                 writtenFields(edited));
            } else {
                id = insertNewAccount(db, edited);
            }
            transaction.commit();
            return {std::nullopt, id};
        } catch (const store::StoreError& error) {
            // A duplicate account number is the user's to fix, so it becomes a problem on the
            // number field instead of an error.
            if (isAccountNumberClash(error))
                return {core::Problem{messages::AccountNoExists, AccountField}, 0};
            // Only new rows retry: attempts 0 to 2 continue and attempt 3 rethrows, four tries in
            // all; an edit rethrows at once.
            if (!original && isIdentifierClash(error) && attempt < 3)
                continue;
            throw;
        }
    }
}

std::optional<core::Problem> accountDeleteRefusal(store::Database& db, const GLAccountRow& account)
{
    for (const Reference& reference : References) {
        // The account identifier is bound to every '?' the query holds, six for the Currency
        // check.
        const QString sql = QString::fromLatin1(reference.sql);
        store::Query read = db.query(sql);
        for (int parameter = 1; parameter <= sql.count(u'?'); ++parameter)
            read.bindInteger(parameter, account.glAccountID);
        // Any row at all means the account is in use; the problem names no field to focus.
        if (read.next())
            return core::Problem{messages::unableToDeleteAccount(
                                     account.glAccount, account.accountName, *reference.reason),
                                 QString()};
    }
    return std::nullopt;
}

std::optional<core::Problem> deleteAccount(store::Database& db, const GLAccountRow& account)
{
    // The checks run inside the transaction so that no reference can appear between the check
    // and the delete.
    store::Transaction transaction(db);
    // A refusal returns before commit, so the transaction ends without a change.
    if (auto refusal = accountDeleteRefusal(db, account))
        return refusal;
    // The delete also carries the fields as read, so a row changed elsewhere since it was read is
    // not removed.
    store::deleteRow(db, QStringLiteral("GLAccnt"),
                     {{QStringLiteral("GLAccountID"), account.glAccountID}},
                     comparedFields(account));
    transaction.commit();
    return std::nullopt;
}

std::vector<GLAccountRow> listAccounts(store::Database& db, const AccountListQuery& query)
{
    // 'WHERE 1 = 1' lets each filter append itself with ' AND ', whichever filters are set.
    QString sql = SelectAccounts + u" WHERE 1 = 1";
    if (query.accountType)
        sql += u" AND AccountType = " + QString::number(*query.accountType);
    if (query.suspended == SuspendedFilter::Yes)
        sql += u" AND Suspended = 1";
    else if (query.suspended == SuspendedFilter::No)
        sql += u" AND coalesce(Suspended, 0) = 0";
    // Name order breaks ties by account number; number order uses the column's default collation.
    if (query.order == AccountOrder::ByName)
        sql += u" ORDER BY AccountName COLLATE " + QString::fromLatin1(store::NoCaseCollation) +
               u", GLAccount";
    else
        sql += u" ORDER BY GLAccount";
    store::Query read = db.query(sql);
    return readRows(read);
}

std::optional<GLAccountRow> accountById(store::Database& db, int glAccountID)
{
    store::Query read = db.query(SelectAccounts + u" WHERE GLAccountID = ?");
    read.bindInteger(1, glAccountID);
    if (!read.next())
        return std::nullopt;
    return readRow(read);
}

std::optional<GLAccountRow> accountByNumber(store::Database& db, const QString& glAccount)
{
    store::Query read = db.query(SelectAccounts + u" WHERE GLAccount = ?");
    read.bindText(1, glAccount);
    if (!read.next())
        return std::nullopt;
    return readRow(read);
}

// Returns an index into the given vector, whose order decides which match comes first, so it must
// be the list as the picker shows it.
std::optional<size_t> findAccountByNumberPrefix(const std::vector<GLAccountRow>& byNumber,
                                                const QString& prefix)
{
    for (size_t i = 0; i < byNumber.size(); ++i) {
        if (byNumber[i].glAccount.startsWith(prefix, Qt::CaseSensitive))
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> findAccountByNamePrefix(const std::vector<GLAccountRow>& byName,
                                              const QString& prefix)
{
    // The same scan as by number, ignoring case, over the list sorted by name.
    for (size_t i = 0; i < byName.size(); ++i) {
        if (byName[i].accountName.startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return std::nullopt;
}

} // namespace gl
