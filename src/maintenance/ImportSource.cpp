/*
 * Reads the previous version's tables either from Tamsel.sqlite or from one CSV file per table,
 * behind the single SourceTable interface. ImportSource::open picks the kind: the database file,
 * when present, wins over any CSV files. read then builds a DatabaseTable over
 * store::OldTableRows, or a CsvTable. CsvTable feeds CsvRecords with UTF-8 text decoded a mebibyte
 * of bytes at a time through readPiece, and CsvRecords parses records one character at a time with
 * peek and get. parseCsv runs the same parser over a whole text handed over as one piece.
 */
#include "ImportSource.h"

#include "OldBooks.h"
#include "StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace maintenance {

namespace {

const QString SourceBooks = QStringLiteral("Tamsel.sqlite");

// Matches the table name plus ".csv" against every *.csv entry of the directory, ignoring case,
// and returns the first match's full path; empty when nothing matches.
QString csvPathIn(const QString& directory, const QString& table)
{
    // Field names are matched ignoring case, and so is the file's name.
    const QStringList files = QDir(directory).entryList(
        {QStringLiteral("*.csv")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& file : files) {
        if (file.compare(table + u".csv", Qt::CaseInsensitive) == 0)
            return QDir(directory).filePath(file);
    }
    return QString();
}

class DatabaseTable : public SourceTable {
public:
    DatabaseTable(store::OldBooks& books, const QString& table, const QString& booksPath)
    {
        // The place is set before anything is opened, so the message for a failed open can already
        // name it.
        m_place = u"the " + table + u" table of " + QDir::toNativeSeparators(booksPath);
        try {
            m_rows = std::make_unique<store::OldTableRows>(books, books.tableNamed(table));
        } catch (const store::StoreError& error) {
            throw unreadable(error);
        }
        m_fields = m_rows->fields();
    }

    bool next(std::vector<QVariant>& row) override
    {
        try {
            // Store errors in the middle of a table surface as ImportSourceError with the same
            // place, so callers catch only one kind.
            return m_rows->next(row);
        } catch (const store::StoreError& error) {
            throw unreadable(error);
        }
    }

private:
    ImportSourceError unreadable(const store::StoreError& error) const
    {
        return {u"Unable to read " + m_place + u": " + error.message()};
    }

    std::unique_ptr<store::OldTableRows> m_rows;
};

// A <Table>.csv read a piece at a time: decoded as it comes, its records parsed as they are
// needed.
class CsvTable : public SourceTable {
public:
    explicit CsvTable(const QString& path)
        : m_file(path)
        , m_records([this](QString& piece) { return readPiece(piece); })
    {
        m_place = QDir::toNativeSeparators(path);
        // A table with no CSV file reaches here with an empty path, whose open fails, so the
        // failure is this ImportSourceError.
        if (!m_file.open(QIODevice::ReadOnly))
            throw ImportSourceError{u"Unable to read " + m_place + u": " + m_file.errorString()};
        std::vector<QVariant> header;
        // The header is read as the table opens, so an empty file fails here. Its names are
        // trimmed, so "Name , Code" gives "Name" and "Code".
        if (!nextRecord(header))
            throw ImportSourceError{m_place +
                                    u" is empty: its first line must name the fields of its rows."};
        for (const QVariant& name : header)
            m_fields << name.toString().trimmed();
    }

    bool next(std::vector<QVariant>& row) override
    {
        for (;;) {
            if (!nextRecord(row))
                return false;
            // A blank line parses as a single unquoted empty field, which is NULL, so it is
            // skipped rather than checked against the header.
            if (row.size() == 1 && row.front().isNull())
                continue; // a blank line
            // With a header of a,b,c, a line "1,2" gives 2 fields against 3, and the message names
            // the line that record began on.
            if (row.size() != static_cast<size_t>(m_fields.size()))
                throw ImportSourceError{
                    QStringLiteral("Line %1 of %2 has %3 fields; its header names %4.")
                        .arg(m_records.line())
                        .arg(m_place)
                        .arg(row.size())
                        .arg(m_fields.size())};
            return true;
        }
    }

private:
    static constexpr qint64 PieceBytes = 1 << 20;

    bool nextRecord(std::vector<QVariant>& record)
    {
        const std::optional<bool> read = m_records.next(record);
        // An empty result from CsvRecords means the text ended with a quote still open.
        if (!read)
            throw ImportSourceError{m_place + u" ends inside a quoted field: a quote is missing."};
        return *read;
    }

    // Decoded in pieces that end with a whole character: a character cut by the piece's end
    // waits for the next one.
    bool readPiece(QString& piece)
    {
        // Bytes of an unfinished character carried over from the last piece go in front of the new
        // ones.
        QByteArray bytes = m_carried + m_file.read(PieceBytes);
        if (m_file.error() != QFileDevice::NoError)
            throw ImportSourceError{u"Unable to read " + m_place + u": " + m_file.errorString()};
        // Nothing new was read, so this is the end of the file. Bytes still carried mean the file
        // ends partway through a character.
        if (bytes.size() == m_carried.size()) {
            if (!m_carried.isEmpty())
                throw ImportSourceError{m_place + u" is not UTF-8 text."};
            return false;
        }
        const qsizetype whole = wholeCharacters(bytes);
        m_carried = bytes.sliced(whole);
        bytes.truncate(whole);
        // A fresh stateless decoder per piece works only because every piece ends on a whole
        // character.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        piece = utf8.decode(bytes);
        if (utf8.hasError())
            throw ImportSourceError{m_place + u" is not UTF-8 text."};
        return true;
    }

    // The length of `bytes` without a UTF-8 character that is begun at its end but not ended.
    static qsizetype wholeCharacters(const QByteArray& bytes)
    {
        const qsizetype size = bytes.size();
        // Looks back at most four bytes for a lead byte. For ...41 E2 82, the 82 is a
        // continuation, E2 begins 3 bytes, and only 2 are present, so the result is size-2 and E2
        // 82 are carried.
        for (qsizetype start = size - 1; start >= 0 && start >= size - 4; --start) {
            const auto byte = static_cast<unsigned char>(bytes.at(start));
            if ((byte & 0xC0) == 0x80)
                continue; // a continuation byte
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            // If every byte looked at is a continuation byte, the whole size is returned and the
            // decoder reports the error.
            return size - start < length ? start : size;
        }
        return size;
    }

    QFile m_file;
    QByteArray m_carried;
    CsvRecords m_records;
};

} // namespace

ImportSource::~ImportSource() = default;

std::unique_ptr<ImportSource> ImportSource::open(const QString& directory)
{
    // The constructor is private, so std::make_unique cannot be used here.
    auto source = std::unique_ptr<ImportSource>(new ImportSource);
    source->m_directory = directory;
    const QString books = QDir(directory).filePath(SourceBooks);
    if (QFileInfo::exists(books)) {
        source->m_books = store::OldBooks::open(books);
        return source;
    }
    // Nothing is returned only when there is neither the database file nor any CSV entry.
    if (QDir(directory).entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Dirs).isEmpty())
        return nullptr;
    return source;
}

QString ImportSource::locate(const QString& table) const
{
    if (m_books) {
        const QString stored = m_books->tableNamed(table);
        return stored.isEmpty() ? QString() : stored;
    }
    const QString path = csvPathIn(m_directory, table);
    // Gives the name as it is on disk, so table Vendor may be found as "vendor.CSV".
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

std::unique_ptr<SourceTable> ImportSource::read(const QString& table) const
{
    if (m_books)
        return std::make_unique<DatabaseTable>(*m_books, table,
                                               QDir(m_directory).filePath(SourceBooks));
    return std::make_unique<CsvTable>(csvPathIn(m_directory, table));
}

CsvRecords::CsvRecords(std::function<bool(QString& piece)> more)
    : m_more(std::move(more))
{}

bool CsvRecords::peek(QChar& c)
{
    // Loops because a piece handed over may be empty. Once `more` reports the end it is dropped,
    // so later calls return false without asking again.
    while (m_at >= m_piece.size()) {
        m_piece.clear();
        m_at = 0;
        if (!m_more || !m_more(m_piece)) {
            m_more = nullptr;
            return false;
        }
        // A byte order mark is skipped only at the start of the first non-empty piece.
        if (!m_started && !m_piece.isEmpty()) {
            m_started = true;
            if (m_piece.startsWith(QChar(0xFEFF)))
                m_at = 1;
        }
    }
    c = m_piece.at(m_at);
    return true;
}

bool CsvRecords::get(QChar& c)
{
    if (!peek(c))
        return false;
    ++m_at;
    return true;
}

std::optional<bool> CsvRecords::next(std::vector<QVariant>& record)
{
    record.clear();
    QChar c;
    if (!peek(c))
        return false;
    // The line count stays on the line the record starts on, even when quoted fields span several
    // lines.
    m_recordLine = m_line;
    QString field;
    bool quoted = false; // the field began with a quote
    const auto endField = [&] {
        // A quoted empty field ("") stays an empty text; only an unquoted empty field is NULL.
        record.push_back(field.isEmpty() && !quoted ? QVariant() : QVariant(field));
        field.clear();
        quoted = false;
    };
    while (get(c)) {
        // A quote opens a quoted field only at the field's start; anywhere else it is an ordinary
        // character.
        if (c == u'"' && field.isEmpty() && !quoted) {
            quoted = true;
            for (;;) {
                if (!get(c))
                    return std::nullopt;
                // A doubled quote adds one quote; a single quote closes the field. Text after the
                // closing quote is appended, so "ab"c gives abc.
                if (c == u'"') {
                    QChar after;
                    if (!peek(after) || after != u'"')
                        break;
                    get(after);
                }
                if (c == u'\n')
                    ++m_line;
                field += c;
            }
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            QChar after;
            // CRLF is consumed as one break; a lone CR or LF also ends the record.
            if (c == u'\r' && peek(after) && after == u'\n')
                get(after);
            ++m_line;
            endField();
            return true;
        } else {
            field += c;
        }
    }
    // Reached only when the text ends without a final line break. Otherwise the next call finds
    // nothing to peek and returns false.
    endField(); // the last record, without a line break after it
    return true;
}

std::optional<std::vector<std::vector<QVariant>>> parseCsv(const QString& text)
{
    bool handedOver = false;
    // Hands the whole text over as a single piece, then reports its end.
    CsvRecords records([&](QString& piece) {
        if (handedOver)
            return false;
        handedOver = true;
        piece = text;
        return true;
    });
    std::vector<std::vector<QVariant>> rows;
    std::vector<QVariant> record;
    for (;;) {
        const std::optional<bool> read = records.next(record);
        if (!read)
            return std::nullopt;
        if (!*read)
            return rows;
        rows.push_back(record);
    }
}

} // namespace maintenance
