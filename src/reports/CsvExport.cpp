#include "CsvExport.h"

#include "AsideFile.h"

#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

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

void appendCsvField(QString& text, const QString& field)
{
    if (needsQuotes(field))
        text += csvField(field);
    else
        text += field;
}

// After the rows, each chart of the report as rows of its own under a blank line: category,
// series, value.
void appendCharts(const Report& report, QString& text)
{
    for (const auto& band : report.bands()) {
        for (const auto& element : band->elements()) {
            if (element->kind() != ElementKind::Chart || !element->chart)
                continue;
            const ChartData& chart = *element->chart;
            text += u"\nCategory,Series,Value\n"_s;
            for (int c = 0; c < chart.categories.size(); ++c) {
                for (int s = 0; s < static_cast<int>(chart.series.size()); ++s) {
                    appendCsvField(text, chart.categories[c]);
                    text += u',';
                    appendCsvField(text, chart.series[static_cast<size_t>(s)].name);
                    text += u',';
                    appendPlainValue(text, chart.value(s, c));
                    text += u'\n';
                }
            }
        }
    }
}

using Sink = std::function<bool(const QString&)>;
// The next row of the report's data to write; none after the last.
using NextRow = std::function<std::optional<int>()>;

// The rows straight from the report's data, without laying out pages: `sink` receives the text
// a few hundred lines at a time.
void writeCsvText(const Report& report, const NextRow& nextRow, const Sink& sink)
{
    const std::vector<CsvColumn>& columns = report.csvColumns();
    const DataSet& data = report.data();
    constexpr qsizetype kChunk = 1 << 18;
    // One buffer for every chunk, rather than growing a new one from nothing for each.
    QString text;
    text.reserve(kChunk + 4096);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            text += u',';
        text += csvField(columns[i].caption);
    }
    text += u'\n';

    std::vector<int> fields;
    for (const CsvColumn& column : columns)
        fields.push_back(data.fieldIndex(column.field));
    while (const std::optional<int> row = nextRow()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += u',';
            // A text is written as it is held, without a copy on the way.
            const ReportValue& value = data.value(*row, fields[i]);
            if (const QString* held = std::get_if<QString>(&value))
                appendCsvField(text, *held);
            else // numbers, money and dates never need quotes
                appendPlainValue(text, value);
        }
        text += u'\n';
        if (text.size() >= kChunk) {
            if (!sink(text))
                return;
            text.resize(0);
        }
    }
    appendCharts(report, text);
    sink(text);
}

void writeCsvText(const Report& report, const Sink& sink)
{
    const std::vector<int> rows = report.printedRows();
    auto next = rows.begin();
    writeCsvText(
        report,
        [&]() -> std::optional<int> {
            if (next == rows.end())
                return std::nullopt;
            return *next++;
        },
        sink);
}

void writeCsvText(Report& report, const Sink& sink)
{
    if (!report.streamsRows()) {
        writeCsvText(std::as_const(report), sink);
        return;
    }
    // Each row is given up as soon as it is written.
    writeCsvText(
        report,
        [&]() -> std::optional<int> {
            const std::optional<int> row = report.pullRow();
            if (row)
                report.data().releaseRowsBefore(*row);
            return row;
        },
        sink);
}

template <typename R> QString csvTextOf(R& report)
{
    QString all;
    writeCsvText(report, [&](const QString& text) {
        all += text;
        return true;
    });
    return all;
}

template <typename R>
bool writeCsvFile(R& report, const QString& path, QString* error, QStringList* removedLeftovers)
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
    return csvTextOf(report);
}

QString csvText(Report& report)
{
    return csvTextOf(report);
}

bool writeCsv(const Report& report, const QString& path, QString* error,
              QStringList* removedLeftovers)
{
    return writeCsvFile(report, path, error, removedLeftovers);
}

bool writeCsv(Report& report, const QString& path, QString* error, QStringList* removedLeftovers)
{
    return writeCsvFile(report, path, error, removedLeftovers);
}

} // namespace reports
