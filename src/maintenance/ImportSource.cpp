#include "ImportSource.h"

#include "StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace maintenance {

namespace {

const QString SourceBooks = QStringLiteral("Tamsel.sqlite");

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

} // namespace

std::unique_ptr<ImportSource> ImportSource::open(const QString& directory)
{
    auto source = std::unique_ptr<ImportSource>(new ImportSource);
    source->m_directory = directory;
    const QString books = QDir(directory).filePath(SourceBooks);
    if (QFileInfo::exists(books)) {
        source->m_books = store::OldBooks::open(books);
        return source;
    }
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
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

store::OldTable ImportSource::read(const QString& table) const
{
    if (m_books) {
        try {
            return m_books->readTable(m_books->tableNamed(table));
        } catch (const store::StoreError& error) {
            throw ImportSourceError{
                u"Unable to read the " + table + u" table of " +
                QDir::toNativeSeparators(QDir(m_directory).filePath(SourceBooks)) + u": " +
                error.message()};
        }
    }
    const QString path = csvPathIn(m_directory, table);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportSourceError{u"Unable to read " + QDir::toNativeSeparators(path) + u": " +
                                file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ImportSourceError{u"Unable to read " + QDir::toNativeSeparators(path) + u": " +
                                file.errorString()};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw ImportSourceError{QDir::toNativeSeparators(path) + u" is not UTF-8 text."};
    std::optional<std::vector<std::vector<QVariant>>> rows = parseCsv(text);
    if (!rows)
        throw ImportSourceError{QDir::toNativeSeparators(path) +
                                u" ends inside a quoted field: a quote is missing."};
    store::OldTable result;
    if (rows->empty())
        return result;
    for (const QVariant& name : rows->front())
        result.fields << name.toString().trimmed();
    for (size_t at = 1; at < rows->size(); ++at) {
        std::vector<QVariant>& row = (*rows)[at];
        if (row.size() == 1 && row.front().isNull())
            continue; // a blank line
        if (row.size() != static_cast<size_t>(result.fields.size()))
            throw ImportSourceError{
                QStringLiteral("Line %1 of %2 has %3 fields; its header names %4.")
                    .arg(at + 1)
                    .arg(QDir::toNativeSeparators(path))
                    .arg(row.size())
                    .arg(result.fields.size())};
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::optional<std::vector<std::vector<QVariant>>> parseCsv(const QString& input)
{
    QStringView text(input);
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    std::vector<std::vector<QVariant>> rows;
    std::vector<QVariant> row;
    QString field;
    bool quoted = false;   // the field began with a quote
    bool inQuotes = false; // inside its quotes now
    bool any = false;      // something of the current row was read
    const auto endField = [&] {
        row.push_back(field.isEmpty() && !quoted ? QVariant() : QVariant(field));
        field.clear();
        quoted = false;
    };
    const auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && field.isEmpty() && !quoted) {
            quoted = true;
            inQuotes = true;
            any = true;
        } else if (c == u',') {
            endField();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endRow();
        } else {
            field += c;
            any = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (any || !field.isEmpty())
        endRow();
    return rows;
}

} // namespace maintenance
