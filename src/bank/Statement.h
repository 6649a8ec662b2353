#pragma once

// A bank statement as a file gives it: the account, its currency and date, the balances the bank
// states and the lines in the file's order. Amounts are signed as the account sees them: money
// into the account is positive.

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bank {

struct StatementLine {
    QDate date;
    core::Money amount;
    QString text;
    QString reference; // the cheque number where the bank gives one, else its reference
    QString counterparty;
    std::optional<QString> bankId; // the bank's own identifier of the line
    int fileLine = 1;              // where the line starts in the file, counted from 1

    bool operator==(const StatementLine&) const = default;
};

struct Statement {
    QString accountId; // as the file writes it (an IBAN, a bank and account number, ...)
    QString currency;  // ISO 4217 code; empty when the file does not say
    QString number;    // the statement's own number or identifier, where the file has one
    QDate date;
    std::optional<core::Money> openingBalance;
    std::optional<core::Money> closingBalance;
    std::optional<int> closingBalanceLine; // the file line that states the closing balance
    std::vector<StatementLine> lines;

    core::Money linesTotal() const;
    bool operator==(const Statement&) const = default;
};

// Keys that tell a statement's lines apart and find the same line again in a later import: the
// bank's identifier, else the line's reference, else its date, amount and text with a count of
// the identical lines before it ("#1", "#2"). A bank identifier or reference that repeats within
// the lines gets the count from its second use on, so every key is unique.
QStringList lineKeys(const std::vector<StatementLine>& lines);

} // namespace bank
