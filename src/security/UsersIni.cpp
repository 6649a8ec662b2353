#include "UsersIni.h"

#include "AccessControl.h"

#include <QDir>
#include <QFile>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

namespace security {

namespace {

const char* const Section = "General";
const char* const Key = "Security";

// Loads the file if it is there; an absent file starts empty.
bool load(CSimpleIniA& ini, const QString& path)
{
    ini.SetUnicode(true);
    ini.SetSpaces(false);
    if (!QFile::exists(path))
        return true;
    return ini.LoadFile(QFile::encodeName(path).constData()) >= 0;
}

} // namespace

QString usersIniPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("Users.ini"));
}

bool readSecurityOn(const QString& dataDirectory)
{
    CSimpleIniA ini;
    if (!load(ini, usersIniPath(dataDirectory)))
        return false;
    return ini.GetBoolValue(Section, Key, false);
}

bool writeSecurityOn(const QString& dataDirectory, bool on)
{
    const QString path = usersIniPath(dataDirectory);
    CSimpleIniA ini;
    if (!load(ini, path))
        return false;
    ini.SetLongValue(Section, Key, on ? 1 : 0);
    return ini.SaveFile(QFile::encodeName(path).constData(), false) >= 0;
}

bool switchSecurity(const QString& dataDirectory, AccessControl& access, bool on)
{
    if (!writeSecurityOn(dataDirectory, on))
        return false;
    access.setSecurityOn(on);
    return true;
}

} // namespace security
