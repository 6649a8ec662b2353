#include "ReportRequests.h"

#include "CliCommand.h"

#include <map>

namespace cli {

namespace {

const std::map<QString, ReportBuilder>& builders()
{
    static const std::map<QString, ReportBuilder> table = {};
    return table;
}

} // namespace

const ReportBuilder* findReportBuilder(const QString& name)
{
    const auto found = builders().find(name);
    return found == builders().end() ? nullptr : &found->second;
}

QStringList reportNames()
{
    QStringList names;
    for (const auto& entry : builders())
        names << entry.first;
    return names;
}

} // namespace cli
