#pragma once
// The three ways a new row gets its identifier: the next number of a one-row control table,
// the largest existing value plus one, or the store's own AUTOINCREMENT. Each is read inside
// the transaction that inserts the row, so two workstations never take the same number.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
    // The records it numbers: a control row behind them (reset, restored, or passed by rows
    // another tool wrote) never hands out a number in use; it continues after the largest.
    // A text field counts the values that are whole numbers.
    const char* numberedTable = nullptr;
    const char* numberedField = nullptr;
};

namespace counters {
inline constexpr ControlCounter APInvoiceID{"APInvCtl", "NextInvoiceID", NumberRule::AsStored,
                                            "APInv", "APInvoiceID"};
inline constexpr ControlCounter APChequeID{"APChqCtl", "NextChequeID", NumberRule::AsStored,
                                           "APCheq", "ChequeID"};
inline constexpr ControlCounter ARInvoiceID{"ARInvCtl", "NextInvoiceID", NumberRule::AsStored,
                                            "ARInv", "ARInvoiceID"};
inline constexpr ControlCounter ARInvoiceNo{"ARInvCtl", "NextInvoiceNo", NumberRule::ShownNumber,
                                            "ARInv", "InvoiceNo"};
inline constexpr ControlCounter ARPaymentID{"ARPmtCtl", "NextPaymentID", NumberRule::AsStored,
                                            "ARPmt", "PaymentID"};
inline constexpr ControlCounter CustomerNo{"CustCtl", "NextCustomerNo", NumberRule::ShownNumber,
                                           "Customer", "CustomerNo"};
inline constexpr ControlCounter CustomerID{"CustCtl", "NextCustomerID", NumberRule::StartAt10000,
                                           "Customer", "CustomerID"};
inline constexpr ControlCounter VendorNo{"VendCtl", "NextVendorNo", NumberRule::ShownNumber,
                                         "Vendor", "VendorNo"};
inline constexpr ControlCounter VendorID{"VendCtl", "NextVendorID", NumberRule::StartAt10000,
                                         "Vendor", "VendorID"};
inline constexpr ControlCounter ItemNo{"ItemCtl", "NextItemNo", NumberRule::ShownNumber, "Item",
                                       "ItemNo"};
inline constexpr ControlCounter ItemID{"ItemCtl", "NextItemID", NumberRule::StartAt10000, "Item",
                                       "ItemID"};
inline constexpr ControlCounter JobID{"JobCtl", "NextJobID", NumberRule::StartAt1, "Job", "JobID"};
inline constexpr ControlCounter TaskID{"JobCtl", "NextTaskID", NumberRule::StartAt1, "Task",
                                       "TaskID"};
inline constexpr ControlCounter JVID{"JVCtl", "NextJVID", NumberRule::AsStored, "JV", "JVID"};
// Unique within a period only: AllocateJV passes over the numbers used in the voucher's period.
inline constexpr ControlCounter JVNumber{"JVCtl", "NextJVNumber", NumberRule::ShownNumber};
inline constexpr ControlCounter StmtID{"FStmtCtl", "NextStmtID", NumberRule::AsStored, "FStmt",
                                       "StmtID"};
} // namespace counters

// The one row of a control table, read inside the caller's transaction and created when the
// table is empty. Callers that need several counters at once (a voucher's JVID and JVNumber)
// read and set them here and save once.
class ControlRow {
public:
    ControlRow(Database& db, const char* table);

    qint64 value(const char* field) const; // NULL reads 0
    void setValue(const char* field, qint64 value);
    // The counter's number by its rule, past every number in use by the records it numbers;
    // the stored next value becomes that number + 1.
    qint64 take(const ControlCounter& counter);
    void save();

private:
    Database& m_db;
    QString m_save; // the statement that writes the row back
    qint64 m_rowId = 0;
    QStringList m_fields;
    QList<qint64> m_values;
};

// Takes one number from its control table inside the caller's transaction.
qint64 takeControlNumber(Database& db, const ControlCounter& counter);

// Inserts a new record under the number its counter gave when the record was started, inside
// the caller's transaction. When that number is found in use by then (a primary-key clash: a
// control row set back while the record was being entered, or a row another program wrote), the
// record takes the counter's next free number instead and is inserted again. Returns the number
// the record got.
qint64 insertNumbered(Database& db, const ControlCounter& counter, qint64 number,
                      const std::function<void(qint64)>& insert);

// Largest existing value + 1, or 1 for an empty table; inside the caller's transaction.
qint64 nextIdentifier(Database& db, const QString& table, const QString& field);
// The same within one document: max(field) of the rows whose parentField = parentValue.
qint64 nextLineNumber(Database& db, const QString& table, const QString& field,
                      const QString& parentField, qint64 parentValue);

// A number that stands for a row of a table keyed by text (Users: its name) where a list needs
// a numeric key: the store's own row number, which no other table refers to.
std::optional<qint64> rowNumberOf(Database& db, const QString& table, const QString& keyField,
                                  const QString& key);
std::optional<QString> keyAtRowNumber(Database& db, const QString& table, const QString& keyField,
                                      qint64 rowNumber);

} // namespace store
