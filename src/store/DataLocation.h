#pragma once
// Where a company's books are: the data directory named on the command line (relative to the
// working directory), else the
// "Database" key of Tamsel.ini beside the program, else "Data" beside the program.

#include <QString>

namespace store {

QString resolveDataDirectory(const QString& programDirectory, const QString& argument);
QString databasePathIn(const QString& dataDirectory);

} // namespace store
