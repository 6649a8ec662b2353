#pragma once

// The bank book: everything journal-voucher posting carried into the history of a bank's GL
// account, with the running balance over every row and only the latest rows listed.

#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace reference {

struct BankBookRow {
    QDate transDate;
    QString chequeNo;    // the cheque's number for AP rows, "Deposit" for AR rows
    QString description; // "<name> (<number>)" for AP and AR rows, else the voucher's own text
    core::Money amount;
    core::Money balance; // after this row, counting every earlier row, listed or not
};

inline constexpr int BankBookRowsShown = 300;

// The last `shown` rows of the bank's account history in date and history order. A bank without
// an account (or none at all) has none.
std::vector<BankBookRow> bankBookRows(store::Database& db, int bankID,
                                      int shown = BankBookRowsShown);

// The balance the bank book's last row carries: every row of the bank's account history
// counted, read as one sum rather than row by row. 0 for a bank without an account.
core::Money bankBookBalance(store::Database& db, int bankID);

// The cheque number inside "AP Cheque <number>": the ten characters from the eleventh, as much of
// them as the text holds.
QString chequeNoOfDescription(const QString& description);

// The bank the bank book opens on: the first by name in the company's default currency.
std::optional<int> defaultBankBookBank(store::Database& db);

} // namespace reference
