#pragma once
// Where the previous version's tables come from: its Tamsel.sqlite in the source directory, or,
// without one, a <Table>.csv per table (UTF-8, a header row of field names). Either way a table
// is its field names and its rows' values; CSV values are texts, converted by the import.

#include "OldBooks.h"

#include <QString>

#include <memory>
#include <optional>

namespace maintenance {

class ImportSource {
public:
    // Nothing when the directory holds neither Tamsel.sqlite nor a CSV file. Throws
    // store::StoreError when Tamsel.sqlite is there but cannot be read.
    static std::unique_ptr<ImportSource> open(const QString& directory);

    QString directory() const { return m_directory; }
    bool isCsv() const { return m_books == nullptr; }
    // The table's place in the source ("Vendor.csv", or "Vendor" of Tamsel.sqlite); empty when
    // the source has no such table.
    QString locate(const QString& table) const;
    // Throws ImportSourceError when the table is there but cannot be read whole.
    store::OldTable read(const QString& table) const;

private:
    QString m_directory;
    std::unique_ptr<store::OldBooks> m_books;
};

struct ImportSourceError {
    QString message;
};

// One CSV text: rows of fields, quoted fields with doubled quotes, line breaks and commas inside
// quotes, CRLF or LF. An unquoted empty field is NULL. Nothing when a quote is left open.
std::optional<std::vector<std::vector<QVariant>>> parseCsv(const QString& text);

} // namespace maintenance
