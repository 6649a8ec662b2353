#pragma once
// A failure of the store: the system's code where one applies (9729 duplicate key, 9733 master
// row missing, 8708 row deleted by another user, 8709 row changed by another user), otherwise
// the store's own text.

#include <QString>

#include <stdexcept>

namespace store {

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        KeyViolation,  // 9729
        MasterMissing, // 9733
        RowDeleted,    // 8708
        RowChanged,    // 8709
        Busy,          // the database stayed locked by another connection
        TableLocked,   // another job holds a write lock on a table this write needs
        TextTooLong,   // a text longer than its field
        InvalidValue,  // a value the field refuses (a date, a boolean, a number out of range)
        NotADatabase,  // missing, foreign or damaged file
        SchemaTooNew,  // written by a newer program
    };

    // For Kind::KeyViolation: whether the clash is on the table's key or on a unique name.
    enum class Clash { None, PrimaryKey, UniqueIndex };

    StoreError(Kind kind, const QString& message);
    // The row a write was to change is gone, or no longer as it was read: another user was first.
    static StoreError rowDeleted();
    static StoreError rowChanged();

    Kind kind() const { return m_kind; }
    int code() const; // the system's code, 0 when none applies
    // Another connection or workstation holds what this write needs: worth another try.
    bool isBusy() const { return m_kind == Kind::Busy || m_kind == Kind::TableLocked; }
    // The store itself failed (a full disk, an I/O error, no memory, a read-only or damaged
    // file): no further write can succeed, whatever it writes.
    bool isStoreFailure() const { return m_storeFailure || m_kind == Kind::NotADatabase; }
    QString message() const { return m_message; }

    Clash clash() const { return m_clash; }
    QString table() const { return m_table; }
    QString indexName() const { return m_index; } // the system's index name for UniqueIndex
    QString field() const { return m_field; }     // TextTooLong, InvalidValue, MasterMissing

    StoreError& withClash(Clash clash, const QString& table, const QString& indexName);
    StoreError& withField(const QString& table, const QString& field);
    StoreError& asStoreFailure();

private:
    Kind m_kind;
    QString m_message;
    Clash m_clash = Clash::None;
    QString m_table;
    QString m_index;
    QString m_field;
    bool m_storeFailure = false;
};

inline constexpr int CodeDuplicateKey = 9729;
inline constexpr int CodeMasterMissing = 9733;
inline constexpr int CodeRowDeleted = 8708;
inline constexpr int CodeRowChanged = 8709;

// Builds the StoreError for a failed SQLite call: extended result code and SQLite's message.
StoreError storeErrorFromSqlite(int extendedCode, const QString& sqliteMessage);
// Builds the StoreError for a refused CHECK from the constraint's name ("len:Table.Field:40",
// "date:Table.Field", ...) or a message that holds it.
StoreError storeErrorFromCheck(const QString& constraintName);

} // namespace store
