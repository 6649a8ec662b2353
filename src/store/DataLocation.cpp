#include "DataLocation.h"

#include "Database.h"

#include <QDir>
#include <QFile>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

namespace store {

namespace {

QString databaseKey(const QString& programDirectory)
{
    const QString iniPath = QDir(programDirectory).filePath(QStringLiteral("Tamsel.ini"));
    if (!QFile::exists(iniPath))
        return QString();
    CSimpleIniA ini;
    ini.SetUnicode(true);
    if (ini.LoadFile(QFile::encodeName(iniPath).constData()) < 0)
        return QString();
    return QString::fromUtf8(ini.GetValue("General", "Database", "")).trimmed();
}

} // namespace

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
