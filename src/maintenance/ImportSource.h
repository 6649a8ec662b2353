#pragma once
// Where the previous version's tables come from: its Tamsel.sqlite in the source directory, or,
// without one, a <Table>.csv per table (UTF-8, a header row of field names). Either way a table
// is its field names and its rows' values, read a row at a time so that a table of any size
// takes little memory; CSV values are texts, converted by the import.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace store {
class OldBooks;
}

namespace maintenance {

struct ImportSourceError {
    QString message;
};

// One table of the source, its header read, its rows to come.
class SourceTable {
public:
    virtual ~SourceTable() = default;

    const QStringList& fields() const { return m_fields; }
    // The next row, one value per field; false after the last. Throws ImportSourceError.
    virtual bool next(std::vector<QVariant>& row) = 0;
    // Where the table is, for messages: "/old/Vendor.csv", or "the Vendor table of
    // /old/Tamsel.sqlite".
    const QString& place() const { return m_place; }

protected:
    QStringList m_fields;
    QString m_place;
};

class ImportSource {
public:
    // Nothing when the directory holds neither Tamsel.sqlite nor a CSV file. Throws
    // store::StoreError when Tamsel.sqlite is there but cannot be read.
    static std::unique_ptr<ImportSource> open(const QString& directory);
    ~ImportSource();

    QString directory() const { return m_directory; }
    bool isCsv() const { return m_books == nullptr; }
    // The table's place in the source ("Vendor.csv", or "Vendor" of Tamsel.sqlite); empty when
    // the source has no such table.
    QString locate(const QString& table) const;
    // The table opened with its fields read. Throws ImportSourceError when it cannot be read, or
    // when a CSV file is empty: its first row names the fields. Lives no longer than this.
    std::unique_ptr<SourceTable> read(const QString& table) const;

private:
    ImportSource() = default;

    QString m_directory;
    std::unique_ptr<store::OldBooks> m_books;
};

// CSV text read a record at a time from pieces handed over as they are needed: fields of a
// record separated by commas, quoted fields with doubled quotes, line breaks and commas inside
// quotes, CRLF or LF ending a record. An unquoted empty field is NULL.
class CsvRecords {
public:
    // `more` hands over the next piece of the text; false at its end.
    explicit CsvRecords(std::function<bool(QString& piece)> more);

    // The next record; false at the end of the text. Nothing when a quote is left open.
    std::optional<bool> next(std::vector<QVariant>& record);
    // The line the record last read began on, from 1.
    qsizetype line() const { return m_recordLine; }

private:
    bool get(QChar& c);
    bool peek(QChar& c);

    std::function<bool(QString&)> m_more;
    QString m_piece;
    qsizetype m_at = 0;
    bool m_started = false;
    qsizetype m_line = 1;
    qsizetype m_recordLine = 0;
};

// One CSV text: its records. Nothing when a quote is left open.
std::optional<std::vector<std::vector<QVariant>>> parseCsv(const QString& text);

} // namespace maintenance
