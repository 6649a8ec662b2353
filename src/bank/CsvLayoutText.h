#pragma once

// A bank's CSV column layout as settings a person types and reads, "key=value": one key per field
// of `CsvLayout` ("date-column=1", "decimal-point=,", "amounts=debit-credit"). tamsel-cli sets a
// bank's layout by them and prints it back with them.

#include "CsvLayout.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace bank {

// Every setting of the layout, in the order of the keys.
QStringList layoutSettings(const CsvLayout& layout);
// The keys, in that order.
QStringList layoutKeys();
// Applies one "key=value"; the refusal's text when the key or the value is not one the layout
// takes. An empty value clears a column that may be left out.
std::optional<QString> applyLayoutSetting(CsvLayout& layout, const QString& setting);

} // namespace bank
