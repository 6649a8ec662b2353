#pragma once
// Writing whole rows by field name, as record windows do. An update or delete names the values
// it read; when the row no longer holds them the write is refused (8709 changed, 8708 deleted),
// so nothing another user wrote is overwritten silently.

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace store {

class Database;

using FieldValues = std::vector<std::pair<QString, QVariant>>;

// A reference that may name no row: NULL for none; 0 is an identifier like any other.
template <typename Id> QVariant optionalId(const std::optional<Id>& id)
{
    return id ? QVariant(static_cast<qint64>(*id)) : QVariant();
}

void insertRow(Database& db, const QString& table, const FieldValues& values);

// key: the key fields and their values as read; original: the other fields as read;
// changed: the fields to write with their new values.
void updateRow(Database& db, const QString& table, const FieldValues& key,
               const FieldValues& original, const FieldValues& changed);
void deleteRow(Database& db, const QString& table, const FieldValues& key,
               const FieldValues& original);

} // namespace store
