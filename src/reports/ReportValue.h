#pragma once

// One value of a report row. Reports build their rows from these; the engine formats them with a
// display mask and the CSV export writes them plain.

#include "Money.h"

#include <QDate>
#include <QString>

#include <variant>

namespace reports {

// Hours are a double like any other number, but they read "0.00#" and total "0.00", so they
// carry their own type through to the formatter.
struct Hours {
    double value = 0.0;
    bool operator==(const Hours&) const = default;
};

// monostate: a value never written, printed empty.
using ReportValue = std::variant<std::monostate, QString, core::Money, QDate, Hours, qint64>;

} // namespace reports
