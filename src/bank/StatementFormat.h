#pragma once

// Which reader a statement file needs, told from its first bytes and, where they say nothing,
// from its name; and the reading itself. CSV says nothing of itself: it needs its bank's layout.

#include "CsvLayout.h"
#include "StatementParse.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace bank {

enum class StatementFormat {
    Ofx,     // OFX 1, OFX 2 and QFX
    Camt053, // ISO 20022 CAMT.053
    Mt940,   // SWIFT MT940
    Csv,     // anything else: read through a column layout
};

StatementFormat sniffStatementFormat(const QByteArray& bytes, const QString& fileName);

// The file read by the reader its format needs; a CSV file without a layout is refused with a
// problem asking for one.
StatementParse parseStatementFile(const QByteArray& bytes, const QString& fileName,
                                  const std::optional<CsvLayout>& layout);

} // namespace bank
