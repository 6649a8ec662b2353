#pragma once

// Readable failure output for the values these tests compare.

#include "Problem.h"

#include <QString>

#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace core {
inline void PrintTo(const Problem& problem, std::ostream* out)
{
    *out << "Problem{\"" << problem.message.toStdString() << "\", " << problem.field.toStdString()
         << '}';
}
} // namespace core
