#include "CsvExport.h"

#include "AsideFile.h"

#include <functional>

namespace reports {

namespace {

// One pass over the text: exports run this for every field of every row.
bool needsQuotes(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (text.front() == u' ' || text.back() == u' ')
        return true;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u',' || unit == u'"' || unit == u'\n' || unit == u'\r')
            return true;
    }
    return false;
}

// The rows straight from the report's data, without laying out pages: `sink` receives the text
// a few hundred lines at a time.
void writeCsvText(const Report& report, const std::function<bool(const QString&)>& sink)
{
    const std::vector<CsvColumn>& columns = report.csvColumns();
    const DataSet& data = report.data();
    QString text;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            text += u',';
        text += csvField(columns[i].caption);
    }
    text += u'\n';

    std::vector<int> fields;
    for (const CsvColumn& column : columns)
        fields.push_back(data.fieldIndex(column.field));
    constexpr qsizetype kChunk = 1 << 18;
    for (const int row : report.printedRows()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += u',';
            text += csvField(plainValue(data.value(row, fields[i])));
        }
        text += u'\n';
        if (text.size() >= kChunk) {
            if (!sink(text))
                return;
            text.clear();
        }
    }
    sink(text);
}

} // namespace

QString csvField(const QString& text)
{
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvText(const Report& report)
{
    QString all;
    writeCsvText(report, [&](const QString& text) {
        all += text;
        return true;
    });
    return all;
}

bool writeCsv(const Report& report, const QString& path, QString* error,
              QStringList* removedLeftovers)
{
    core::AsideFile file(path);
    bool written = file.open();
    if (removedLeftovers)
        *removedLeftovers = file.removedLeftovers();
    if (written) {
        writeCsvText(report,
                     [&](const QString& text) { return written = file.write(text.toUtf8()); });
        written = written && file.commit();
    }
    if (!written && error)
        *error = file.errorText();
    return written;
}

} // namespace reports
