/*
 * Reads and writes the one Security switch kept in Users.ini in the data directory.
 * readSecuritySetting passes the file through three gates before it reads the value: a raw check
 * of every line, the SimpleIni parse, and a check that nothing but Security in [General] is
 * present. Any failed gate yields a setting that is on and carries a problem text naming the file.
 * A missing file or a missing key yields the default, off with no problem. switchSecurity changes
 * the running AccessControl only after writeSecurityOn has succeeded.
 */
#include "UsersIni.h"

#include "AccessControl.h"
#include "IniText.h"

#include <QDir>
#include <QFile>

#include <optional>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

namespace security {

namespace {

const char* const Section = "General";
const char* const Key = "Security";

// SimpleIni passes over lines it cannot make sense of; a file of the program's own is sections,
// keys with values, comments and blank lines, and anything else is damage.
bool isIniText(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // A NUL byte means binary content, which no hand-edited settings file holds.
    if (text.contains('\0'))
        return false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        // A line opening with '[' must close with ']'; any other line needs '=' after at least one
        // character, so "=1" (index 0) and "Security" (index -1) both fail.
        if (line.startsWith('[') ? !line.endsWith(']') : line.indexOf('=') <= 0)
            return false;
    }
    return true;
}

std::optional<bool> booleanOf(const char* value)
{
    // Trimmed and lower-cased first, so " Yes " reads true; anything outside the two word lists,
    // such as "2", gives nullopt, which the caller turns into a refusal.
    const QString text = QString::fromUtf8(value).trimmed().toLower();
    for (const char* yes : {"1", "true", "yes", "on"}) {
        if (text == QLatin1String(yes))
            return true;
    }
    for (const char* no : {"0", "false", "no", "off"}) {
        if (text == QLatin1String(no))
            return false;
    }
    return std::nullopt;
}

// The file holds one setting. A key misspelt ("Securty=1") or put in another section would
// read as security off: the switch would fall away without a word.
std::optional<QString> unknownSetting(const CSimpleIniA& ini)
{
    static const QString known = QStringLiteral("; it holds only Security in [General]");
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    // Sorted by load order so the stranger reported is the first one in the file.
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    for (const CSimpleIniA::Entry& section : sections) {
        const QString name = QString::fromUtf8(section.pItem);
        // An empty section name means keys that stand before any section header.
        if (name.compare(QLatin1String(Section), Qt::CaseInsensitive) != 0)
            return name.isEmpty() ? QString(u"a setting stands before [General]" + known)
                                  : QString(u"[" + name + u"] is no section of it" + known);
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const CSimpleIniA::Entry& key : keys) {
            const QString keyName = QString::fromUtf8(key.pItem);
            if (keyName.compare(QLatin1String(Key), Qt::CaseInsensitive) != 0)
                return u"'" + keyName + u"' is no setting of it" + known;
        }
    }
    return std::nullopt;
}

SecuritySetting refused(const QString& path, const QString& reason)
{
    // The setting comes back on, so a caller that ignores the problem text still keeps the checks
    // in force.
    return {true, QStringLiteral("The security settings '%1' cannot be used: %2. The program "
                                 "does not start until the file is mended.")
                      .arg(QDir::toNativeSeparators(path), reason)};
}

} // namespace

SecuritySetting readSecuritySetting(const QString& dataDirectory)
{
    const QString path = usersIniPath(dataDirectory);
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, file.errorString());
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refused(path, file.errorString());
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.SetSpaces(false);
    // The line check comes first because SimpleIni would load a damaged file without complaint.
    if (!isIniText(text) || ini.LoadData(text.constData(), static_cast<size_t>(text.size())) < 0)
        return refused(path, QStringLiteral("it is not a settings file"));
    if (const std::optional<QString> stranger = unknownSetting(ini))
        return refused(path, *stranger);
    const char* value = ini.GetValue(Section, Key, nullptr);
    // A file with only comments, or an empty [General], reads as off.
    if (value == nullptr)
        return {};
    const std::optional<bool> on = booleanOf(value);
    if (!on)
        return refused(path, u"Security is '" + QString::fromUtf8(value) + u"', not 1 or 0");
    return {*on, QString()};
}

QString usersIniPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("Users.ini"));
}

bool readSecurityOn(const QString& dataDirectory)
{
    return readSecuritySetting(dataDirectory).on;
}

bool writeSecurityOn(const QString& dataDirectory, bool on)
{
    // Written aside: a half-written Users.ini would stop every workstation at its next start.
    return core::writeIniValue(usersIniPath(dataDirectory), Section, Key, on ? "1" : "0");
}

bool switchSecurity(const QString& dataDirectory, AccessControl& access, bool on)
{
    // The file is written first; a failed write returns before the running switch is touched.
    if (!writeSecurityOn(dataDirectory, on))
        return false;
    access.setSecurityOn(on);
    return true;
}

} // namespace security
