#pragma once

// A report's rows as CSV: UTF-8, comma-separated, a header row of the column captions, one line
// per row that passes the report's row filter; money "-1234.56", dates "YYYY-MM-DD". A report
// with charts adds, for each chart, a blank line and its figures as rows of category, series and
// value under a header of their own.

#include "Report.h"

namespace reports {

QString csvText(const Report& report);
// A report that streams its rows reads them through as it writes them; any other, as above.
QString csvText(Report& report);
// A field quoted when it holds a comma, a quote, a line break or leading or trailing spaces.
QString csvField(const QString& text);
// False with the reason in `error` when the file cannot be written. `removedLeftovers`: the
// files that killed writes of the same file left aside, removed on the way.
bool writeCsv(const Report& report, const QString& path, QString* error = nullptr,
              QStringList* removedLeftovers = nullptr);
bool writeCsv(Report& report, const QString& path, QString* error = nullptr,
              QStringList* removedLeftovers = nullptr);

} // namespace reports
