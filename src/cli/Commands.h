#pragma once
// The commands of tamsel-cli, callable in-process so tests run them without a child process.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace cli {

// args: the command line without the program name. Returns the exit code.
int runCli(const QString& programDirectory, const QStringList& args, QTextStream& out,
           QTextStream& err);

QString usageText();

} // namespace cli
