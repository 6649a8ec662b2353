/*
 * Works out where the program's settings, books, scratch space and help live, from the program's
 * folder, Tamsel.ini and the command line. programPlaces chooses between keeping everything beside
 * the program and using the user's standard folders, and loadSettings finds Tamsel.ini through
 * that choice. The ini is read again on every call that needs it, and nothing is cached.
 */
#include "DataLocation.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

namespace store {

namespace {

// The user's folder of `kind` for this program: "<folder>/Tamsel".
QString userFolder(QStandardPaths::StandardLocation kind)
{
    // For example, a configuration root of ~/.config gives ~/.config/Tamsel.
    return QDir(QStandardPaths::writableLocation(kind)).filePath(QStringLiteral("Tamsel"));
}

// Tamsel.ini; false when there is none or it cannot be read.
bool loadSettings(const QString& programDirectory, CSimpleIniA& ini)
{
    // Where the ini is looked for depends on programPlaces: beside the program for a portable
    // copy, or in the user's configuration folder for an installed one.
    const QString iniPath = QDir(programPlaces(programDirectory).settingsDirectory)
                                .filePath(QStringLiteral("Tamsel.ini"));
    if (!QFile::exists(iniPath))
        return false;
    ini.SetUnicode(true);
    // LoadFile returns a negative error code on failure, so any result of zero or more means the
    // file was read.
    return ini.LoadFile(QFile::encodeName(iniPath).constData()) >= 0;
}

// Gives the trimmed [General] Database value, or an empty string when the ini is missing or
// unreadable, or when the key is absent or blank.
QString databaseKey(const QString& programDirectory)
{
    CSimpleIniA ini;
    if (!loadSettings(programDirectory, ini))
        return QString();
    return QString::fromUtf8(ini.GetValue("General", "Database", "")).trimmed();
}

} // namespace

ProgramPlaces programPlaces(const QString& programDirectory)
{
    const QDir program(programDirectory);
    const QString shared = QDir::cleanPath(program.filePath(QStringLiteral("../share/tamsel")));
    ProgramPlaces places;
    // A folder that cannot be written counts as installed even without ../share/tamsel; its help
    // then falls back to the program's own help folder.
    places.installed = QFileInfo(shared).isDir() || !QFileInfo(programDirectory).isWritable();
    if (!places.installed) {
        places.settingsDirectory = programDirectory;
        places.defaultDataDirectory = program.filePath(QStringLiteral("Data"));
        places.privateDirectory = program.filePath(QStringLiteral("Priv"));
        places.helpDirectory = program.filePath(QStringLiteral("help"));
        return places;
    }
    places.settingsDirectory = userFolder(QStandardPaths::GenericConfigLocation);
    places.defaultDataDirectory =
        QDir(userFolder(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Data"));
    places.privateDirectory =
        QDir(userFolder(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("Priv"));
    places.helpDirectory = QFileInfo(shared).isDir() ? QDir(shared).filePath(QStringLiteral("help"))
                                                     : program.filePath(QStringLiteral("help"));
    return places;
}

bool programSwitch(const QString& programDirectory, const char* key, bool fallback)
{
    CSimpleIniA ini;
    if (!loadSettings(programDirectory, ini))
        return fallback;
    return ini.GetBoolValue("General", key, fallback);
}

QString resolveDataDirectory(const QString& programDirectory, const QString& argument)
{
    // A command-line path is taken relative to the working directory: "books" run from /srv gives
    // /srv/books.
    if (!argument.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(argument));
    const ProgramPlaces places = programPlaces(programDirectory);
    QString configured = databaseKey(programDirectory);
    if (!configured.isEmpty()) {
        // Hand-written paths may use backslashes.
        configured.replace(u'\\', u'/');
        // A configured path is relative to the ini's folder: "..\Books" with settings in /opt/t
        // becomes "../Books" and then /opt/Books.
        return QDir::cleanPath(QDir(places.settingsDirectory).absoluteFilePath(configured));
    }
    return places.defaultDataDirectory;
}

bool dataDirectoryIsDefault(const QString& programDirectory, const QString& argument)
{
    // A Database key holding only spaces counts as unset, because databaseKey trims it.
    return argument.isEmpty() && databaseKey(programDirectory).isEmpty();
}

QString importSourceDirectory(const QString& programDirectory, const QString& dataDirectory)
{
    if (!programPlaces(programDirectory).installed)
        return QDir(programDirectory).filePath(QStringLiteral("DataOld"));
    // For an installed copy this is a sibling of the data directory: ~/.local/share/Tamsel/Data
    // gives ~/.local/share/Tamsel/DataOld.
    return QDir::cleanPath(QDir(dataDirectory).filePath(QStringLiteral("../DataOld")));
}

QString databasePathIn(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QString::fromLatin1(DatabaseFileName));
}

} // namespace store
