#pragma once

// Readable failure output for the values these tests compare.

#include "Problem.h"
#include "QtPrinters.h"

#include <QString>

#include <optional>
#include <ostream>

namespace core {
inline void PrintTo(const Problem& problem, std::ostream* out)
{
    *out << "Problem{\"" << problem.message.toStdString() << "\", " << problem.field.toStdString()
         << '}';
}
} // namespace core
