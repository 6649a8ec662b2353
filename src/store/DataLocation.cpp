#include "DataLocation.h"

#include "Database.h"

#include <QDir>
#include <QFile>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

namespace store {

namespace {

// Tamsel.ini beside the program; false when there is none or it cannot be read.
bool loadSettings(const QString& programDirectory, CSimpleIniA& ini)
{
    const QString iniPath = QDir(programDirectory).filePath(QStringLiteral("Tamsel.ini"));
    if (!QFile::exists(iniPath))
        return false;
    ini.SetUnicode(true);
    return ini.LoadFile(QFile::encodeName(iniPath).constData()) >= 0;
}

QString databaseKey(const QString& programDirectory)
{
    CSimpleIniA ini;
    if (!loadSettings(programDirectory, ini))
        return QString();
    return QString::fromUtf8(ini.GetValue("General", "Database", "")).trimmed();
}

} // namespace

bool programSwitch(const QString& programDirectory, const char* key, bool fallback)
{
    CSimpleIniA ini;
    if (!loadSettings(programDirectory, ini))
        return fallback;
    return ini.GetBoolValue("General", key, fallback);
}

QString resolveDataDirectory(const QString& programDirectory, const QString& argument)
{
    if (!argument.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(argument));
    QString configured = databaseKey(programDirectory);
    if (!configured.isEmpty()) {
        // Hand-written paths may use backslashes.
        configured.replace(u'\\', u'/');
        return QDir::cleanPath(QDir(programDirectory).absoluteFilePath(configured));
    }
    return QDir(programDirectory).filePath(QStringLiteral("Data"));
}

QString databasePathIn(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QString::fromLatin1(DatabaseFileName));
}

} // namespace store
