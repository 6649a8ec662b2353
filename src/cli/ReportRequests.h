#pragma once
// The list reports tamsel-cli can write, by name (the report's title in lower case with
// hyphens), and how a command line's options become each report's own selection.

#include "Report.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace store {
class Database;
}

namespace cli {

struct ReportRequest {
    QString name;
    QString sort;                           // --sort KEY; empty: the window's default order
    QList<QPair<QString, QString>> filters; // --filter FIELD=VALUE, in the order given
    bool outstanding = false;               // --outstanding
    QString period;                         // --period YYYY-PP
};

// Throws UsageError for a sort key or filter the report does not know.
using ReportBuilder =
    std::function<std::unique_ptr<reports::Report>(store::Database&, const ReportRequest&)>;

const ReportBuilder* findReportBuilder(const QString& name);
QStringList reportNames();

} // namespace cli
