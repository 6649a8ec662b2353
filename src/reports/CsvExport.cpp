#include "CsvExport.h"

#include <QSaveFile>

namespace reports {

QString csvField(const QString& text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
                       text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvText(const Report& report)
{
    const std::vector<CsvColumn>& columns = report.csvColumns();
    const DataSet& data = report.data();
    QStringList line;
    for (const CsvColumn& column : columns)
        line << csvField(column.caption);
    QString text = line.join(u',') + u'\n';

    std::vector<int> fields;
    for (const CsvColumn& column : columns)
        fields.push_back(data.fieldIndex(column.field));
    for (const int row : report.printedRows()) {
        line.clear();
        for (const int field : fields)
            line << csvField(plainValue(data.value(row, field)));
        text += line.join(u',') + u'\n';
    }
    return text;
}

bool writeCsv(const Report& report, const QString& path, QString* error)
{
    // Written beside and renamed at the end, so a failed export never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(csvText(report).toUtf8());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace reports
