#pragma once

// The book side of a bank's reconciliation: what was posted to the bank and is not yet matched
// to a statement line nor marked reconciled by hand. Posted AP cheques that are not void, posted
// AR payments, and the bank-account lines of posted vouchers that no cheque or payment made (those
// runs post bank lines of their own, which the cheque or payment itself stands for). Amounts are
// signed as the bank sees them: money into the account is positive.

#include "Money.h"

#include <QDate>
#include <QString>

#include <compare>
#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace bank {

enum class EntryKind { Cheque, Payment, VoucherLine };

// A book entry by its keys: a cheque's ChequeID, a payment's PaymentID, a voucher line's JVID and
// Seq.
struct EntryRef {
    EntryKind kind = EntryKind::Cheque;
    qint64 id = 0;
    int seq = 0; // voucher lines only

    auto operator<=>(const EntryRef&) const = default;
};

struct BookEntry {
    EntryRef ref;
    QDate date;
    core::Money amount;
    QString number; // the cheque number (of a cheque, or the customer's on a payment)
    QString party;  // the vendor's or customer's name; a voucher's description
    std::optional<qint64> jvNumber; // a voucher line's voucher, as the voucher list numbers it

    bool operator==(const BookEntry&) const = default;
};

struct BankAccount {
    int bankID = 0;
    QString bankName;
    std::optional<int> glAccountID;
};

std::optional<BankAccount> bankNamed(store::Database& db, const QString& bankName);
std::optional<BankAccount> bankById(store::Database& db, int bankID);
// The first bank in name order; none when there is no bank.
std::optional<BankAccount> firstBank(store::Database& db);

// The bank's entries that no statement line holds and that are not marked reconciled, by date.
std::vector<BookEntry> unmatchedBookEntries(store::Database& db, const BankAccount& bank);
// Every entry of the bank, matched or not, but for those reconciled by hand without a match.
std::vector<BookEntry> everyBookEntry(store::Database& db, const BankAccount& bank);

// How a person reads the entry, by the numbers the lists show: "cheque 1001", "payment 4410",
// "JV 12 line 2"; a payment without a cheque number by its customer.
QString entryText(const BookEntry& entry);
// The entry by its keys alone, for entries the numbers do not tell apart: "cheque (ID 3)",
// "payment (ID 7)", "JV (ID 12) line 2".
QString entryKeyText(const EntryRef& ref);
// The same for an entry known only by its keys, read from the books; an entry that is not there
// any more is named by its keys.
QString entryText(store::Database& db, const EntryRef& ref);

} // namespace bank
