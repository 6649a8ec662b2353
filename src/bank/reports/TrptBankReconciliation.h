#pragma once

// "Bank Reconciliation": one statement of a bank as it was reconciled: its lines with the book
// entries matched to each, what is outstanding on either side (lines not matched; entries of the
// bank up to the statement's date that no statement up to it holds) and, above them, the
// statement's balances against the cleared balance. Reprintable for any statement, finished or
// not.

#include "ListReport.h"

#include <QLocale>

#include <memory>
#include <optional>

namespace store {
class Database;
}

namespace bank {

struct BankReconciliationOptions {
    int bankID = 0;
    std::optional<qint64> bankStmtID; // none: the bank's latest statement
    reports::PageSetup pageSetup;
    QLocale locale = QLocale::system();
};

class TrptBankReconciliation : public reports::ListReport {
public:
    explicit TrptBankReconciliation(const reports::PageSetup& pageSetup);

    void addRow(const QString& section, const QDate& date, const QString& description,
                const QString& reference, const QString& matchedTo, core::Money amount);
};

std::unique_ptr<TrptBankReconciliation>
buildBankReconciliationReport(store::Database& db, const BankReconciliationOptions& options);

} // namespace bank
