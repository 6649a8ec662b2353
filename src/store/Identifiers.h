#pragma once
// The three ways a new row gets its identifier: the next number of a one-row control table,
// the largest existing value plus one, or the store's own AUTOINCREMENT. Each is read inside
// the transaction that inserts the row, so two workstations never take the same number.

#include <QList>
#include <QString>
#include <QStringList>

namespace store {

class Database;

enum class NumberRule {
    AsStored,     // the stored next value as it is (NULL counts as 0)
    ShownNumber,  // numbers people see: 1001 to 10,000,000, else 1001
    StartAt10000, // identifiers of customers, vendors and items: 0 becomes 10000
    StartAt1,     // job and task identifiers: 0 becomes 1
};

qint64 applyNumberRule(qint64 stored, NumberRule rule);

struct ControlCounter {
    const char* table;
    const char* field;
    NumberRule rule;
};

namespace counters {
inline constexpr ControlCounter APInvoiceID{"APInvCtl", "NextInvoiceID", NumberRule::AsStored};
inline constexpr ControlCounter APChequeID{"APChqCtl", "NextChequeID", NumberRule::AsStored};
inline constexpr ControlCounter ARInvoiceID{"ARInvCtl", "NextInvoiceID", NumberRule::AsStored};
inline constexpr ControlCounter ARInvoiceNo{"ARInvCtl", "NextInvoiceNo", NumberRule::ShownNumber};
inline constexpr ControlCounter ARPaymentID{"ARPmtCtl", "NextPaymentID", NumberRule::AsStored};
inline constexpr ControlCounter CustomerNo{"CustCtl", "NextCustomerNo", NumberRule::ShownNumber};
inline constexpr ControlCounter CustomerID{"CustCtl", "NextCustomerID", NumberRule::StartAt10000};
inline constexpr ControlCounter VendorNo{"VendCtl", "NextVendorNo", NumberRule::ShownNumber};
inline constexpr ControlCounter VendorID{"VendCtl", "NextVendorID", NumberRule::StartAt10000};
inline constexpr ControlCounter ItemNo{"ItemCtl", "NextItemNo", NumberRule::ShownNumber};
inline constexpr ControlCounter ItemID{"ItemCtl", "NextItemID", NumberRule::StartAt10000};
inline constexpr ControlCounter JobID{"JobCtl", "NextJobID", NumberRule::StartAt1};
inline constexpr ControlCounter TaskID{"JobCtl", "NextTaskID", NumberRule::StartAt1};
inline constexpr ControlCounter JVID{"JVCtl", "NextJVID", NumberRule::AsStored};
inline constexpr ControlCounter JVNumber{"JVCtl", "NextJVNumber", NumberRule::ShownNumber};
inline constexpr ControlCounter StmtID{"FStmtCtl", "NextStmtID", NumberRule::AsStored};
} // namespace counters

// The one row of a control table, read inside the caller's transaction and created when the
// table is empty. Callers that need several counters at once (a voucher's JVID and JVNumber)
// read and set them here and save once.
class ControlRow {
public:
    ControlRow(Database& db, const char* table);

    qint64 value(const char* field) const; // NULL reads 0
    void setValue(const char* field, qint64 value);
    // The counter's number by its rule; the stored next value becomes that number + 1.
    qint64 take(const ControlCounter& counter);
    void save();

private:
    Database& m_db;
    QString m_table;
    qint64 m_rowId = 0;
    QStringList m_fields;
    QList<qint64> m_values;
};

// Takes one number from its control table inside the caller's transaction.
qint64 takeControlNumber(Database& db, const ControlCounter& counter);

// Largest existing value + 1, or 1 for an empty table; inside the caller's transaction.
qint64 nextIdentifier(Database& db, const QString& table, const QString& field);
// The same within one document: max(field) of the rows whose parentField = parentValue.
qint64 nextLineNumber(Database& db, const QString& table, const QString& field,
                      const QString& parentField, qint64 parentValue);

} // namespace store
