#pragma once

// The aged lists' CSV with their chart: the chart's figures after the rows against the report's
// totals line, and the rows before them.

#include <QString>
#include <QStringList>

namespace testsupport {

struct AgedChartCsv {
    QString rows;        // the CSV up to the chart's figures, as it is without a chart
    QStringList charted; // "Category,Series,Value" rows after the header row
    QStringList totals;  // the same rows read from the report's totals line
};

// Splits an aged list's CSV. The totals line's age columns are found by their captions; with no
// rows (no totals line) every column is expected at 0.00.
inline AgedChartCsv splitAgedChartCsv(const QString& csv)
{
    AgedChartCsv split;
    const QString header = QStringLiteral("\nCategory,Series,Value\n");
    const qsizetype chartAt = csv.indexOf(header);
    split.rows = chartAt < 0 ? csv : csv.left(chartAt);
    if (chartAt >= 0)
        split.charted = csv.mid(chartAt + header.size()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList lines = split.rows.split(u'\n', Qt::SkipEmptyParts);
    const QStringList captions = lines.value(0).split(u',');
    QStringList totalsLine{QStringLiteral("Report Totals:")};
    for (const QString& line : lines) {
        if (line.startsWith(u"Report Totals"))
            totalsLine = line.split(u',');
    }
    QString series = totalsLine.value(0);
    series.chop(1); // its colon
    for (const char* column : {"Not yet due", "Current", "Over 30", "Over 60", "Over 90"}) {
        const qsizetype at = captions.indexOf(QString::fromLatin1(column));
        if (at >= 0)
            split.totals << QString::fromLatin1(column) + u',' + series + u',' +
                                totalsLine.value(at, QStringLiteral("0.00"));
    }
    return split;
}

} // namespace testsupport
