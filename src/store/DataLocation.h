#pragma once
// Where the program keeps its settings, the company's books and its scratch space.
//
// A copy run from its own folder (a build, a folder on a share) keeps everything beside the
// program: Tamsel.ini, Data, Priv, DataOld and help. An installed copy - one whose folder has
// the package's ../share/tamsel beside it, or one whose folder cannot be written - keeps them where
// the desktop's conventions say: Tamsel.ini in the user's configuration folder
// (~/.config/Tamsel), the books in the user's data folder (~/.local/share/Tamsel/Data), Priv in
// the user's cache folder, DataOld beside the data directory, and the help pages in
// ../share/tamsel/help.
//
// The books are in the data directory named on the command line (relative to the working
// directory), else in the "Database" key of Tamsel.ini (relative to the folder of Tamsel.ini),
// else in the default data directory above.

#include <QString>

namespace store {

struct ProgramPlaces {
    bool installed = false;
    QString settingsDirectory; // holds Tamsel.ini
    QString
        defaultDataDirectory; // the books when neither the command line nor Tamsel.ini names any
    QString privateDirectory; // the store's scratch space when the command line names none
    QString helpDirectory;    // the help pages
};

ProgramPlaces programPlaces(const QString& programDirectory);

QString resolveDataDirectory(const QString& programDirectory, const QString& argument);
// True when neither `argument` nor Tamsel.ini names the data directory: it is the default one.
bool dataDirectoryIsDefault(const QString& programDirectory, const QString& argument);
QString databasePathIn(const QString& dataDirectory);
// The previous version's books that an import reads when it is given no folder: DataOld beside
// the program, or beside the data directory for an installed program.
QString importSourceDirectory(const QString& programDirectory, const QString& dataDirectory);

// A switch of Tamsel.ini's [General] section ("PrintRichText"), read as the program reads it;
// `fallback` when the file or the key is missing.
bool programSwitch(const QString& programDirectory, const char* key, bool fallback);

} // namespace store
