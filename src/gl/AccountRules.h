#pragma once

// The chart of accounts' rules: the checks before an account is saved, the references that
// forbid deleting one, and the rows of the account list and picker.

#include "GLAccounts.h"
#include "Problem.h"

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace gl {

// "Asset" ... "Ret. Earnings" as lists and reports show the type; empty for any other code.
QString accountTypeName(int accountType);
// The type combos of the filter dialogs list the codes in this order.
inline constexpr int FilterTypeOrder[] = {Asset, Liability, Expense, Revenue, RetainedEarnings};

// The first failing check of a save, without touching the store.
std::optional<core::Problem> validateAccount(const GLAccountRow& account);

struct AccountSave {
    std::optional<core::Problem> problem;
    int glAccountID = 0; // the saved row's identifier
};

// Saves a new account (original empty: the identifier is the highest + 1) or an edited one that
// still holds `original` (otherwise StoreError 8708/8709), in one transaction.
AccountSave saveAccount(store::Database& db, const GLAccountRow& edited,
                        const std::optional<GLAccountRow>& original);

// The refusal of the first reference that still names the account, or nothing.
std::optional<core::Problem> accountDeleteRefusal(store::Database& db, const GLAccountRow& account);
// Checks the references and deletes the row (as read) in one transaction.
std::optional<core::Problem> deleteAccount(store::Database& db, const GLAccountRow& account);

enum class AccountOrder { ByNumber, ByName };
enum class SuspendedFilter { All, Yes, No };

struct AccountListQuery {
    AccountOrder order = AccountOrder::ByNumber;
    std::optional<int> accountType; // a code 1..5
    SuspendedFilter suspended = SuspendedFilter::All;
};

// The rows of the account list (and of the picker with a type restriction).
std::vector<GLAccountRow> listAccounts(store::Database& db, const AccountListQuery& query = {});
std::optional<GLAccountRow> accountById(store::Database& db, int glAccountID);
std::optional<GLAccountRow> accountByNumber(store::Database& db, const QString& glAccount);

// The picker's search: the first account in the list whose number begins with `prefix`
// (case-sensitive), or whose name begins with it ignoring case; nothing when none does.
std::optional<size_t> findAccountByNumberPrefix(const std::vector<GLAccountRow>& byNumber,
                                                const QString& prefix);
std::optional<size_t> findAccountByNamePrefix(const std::vector<GLAccountRow>& byName,
                                              const QString& prefix);

} // namespace gl
