#pragma once
// Where a company's books are: the data directory named on the command line (relative to the
// working directory), else the
// "Database" key of Tamsel.ini beside the program, else "Data" beside the program.

#include <QString>

namespace store {

QString resolveDataDirectory(const QString& programDirectory, const QString& argument);
QString databasePathIn(const QString& dataDirectory);

// A switch of Tamsel.ini's [General] section beside the program ("PrintRichText"), read as the
// program reads it; `fallback` when the file or the key is missing.
bool programSwitch(const QString& programDirectory, const char* key, bool fallback);

} // namespace store
