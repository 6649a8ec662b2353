#pragma once

// Readable failure messages for the values of core, instead of GoogleTest's byte dumps.

#include "GLPeriod.h"
#include "Money.h"
#include "QtPrinters.h"

#include <QDate>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate& date, std::ostream* out)
{
    *out << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "invalid date");
}
QT_END_NAMESPACE

namespace core {

inline void PrintTo(const Money& money, std::ostream* out)
{
    *out << money.tenThousandths() << "e-4";
}

inline void PrintTo(const GLPeriod& period, std::ostream* out)
{
    *out << period.year << '/' << period.period;
}

} // namespace core
