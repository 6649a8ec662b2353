#pragma once

// The general ledger of one period: every account with an actual row for the year, its balance
// at the start of the period, the period's history rows and its balance at the end.

#include "GLPeriod.h"
#include "Money.h"

#include <QDate>
#include <QString>

#include <vector>

namespace store {
class Database;
}

namespace gl {

struct GeneralLedgerEntry {
    QString source;
    QString transType;
    qint64 jvNumber = 0;
    QDate transDate;
    // TransDescription, with " for <name> (<number>)" of the vendor (source AP) or customer
    // (source AR) when that party is found.
    QString description;
    core::Money amount; // debit positive
};

struct GeneralLedgerAccount {
    QString glAccount;
    QString accountName;
    int accountType = 0;
    core::Money periodOpeningBal;
    core::Money periodClosingBal;
    std::vector<GeneralLedgerEntry> entries;
};

// In account-number order; the entries of each in the order Source, TransType, JVNumber.
std::vector<GeneralLedgerAccount> generalLedger(store::Database& db, core::GLPeriod period);

} // namespace gl
