/*
 * Reads and writes the program's settings file with SimpleIni. The path is fixed at construction
 * from the program directory's settings folder. read starts from the defaults in
 * ProgramSettingsValues and replaces each one whose key is in the [General] section; when the file
 * cannot be loaded it returns the defaults untouched, and an absent file counts as loaded and
 * empty. Each write method turns its value into text and hands that single key to
 * core::writeIniValue, which reads the file again first.
 */
#include "ProgramSettings.h"

#include "DataLocation.h"
#include "IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

namespace app {

namespace {

const char* const Section = "General";

// An absent file starts empty; false when a file that is there cannot be read.
bool load(CSimpleIniA& ini, const QString& path)
{
    // The file is taken as UTF-8, which matches textValue's fromUtf8 and writeText's toUtf8.
    ini.SetUnicode(true);
    ini.SetSpaces(false);
    if (!QFile::exists(path))
        return true;
    // encodeName gives the path in the file system's own byte form; LoadFile reports failure with
    // a negative error code.
    return ini.LoadFile(QFile::encodeName(path).constData()) >= 0;
}

QString textValue(const CSimpleIniA& ini, const char* key, const QString& fallback)
{
    // A null default tells a missing key from an empty one: "Database=" reads as empty, not as the
    // fallback.
    const char* value = ini.GetValue(Section, key, nullptr);
    return value ? QString::fromUtf8(value) : fallback;
}

} // namespace

ProgramSettings::ProgramSettings(const QString& programDirectory)
    : m_path(QDir(store::programPlaces(programDirectory).settingsDirectory)
                 .filePath(QStringLiteral("Tamsel.ini")))
{}

ProgramSettingsValues ProgramSettings::read() const
{
    ProgramSettingsValues values;
    CSimpleIniA ini;
    if (!load(ini, m_path))
        return values;
    // Passing the current default as the fallback keeps it when the key is missing; the "1"/"0"
    // that writeBool stores reads back as true/false.
    values.viewToolbar = ini.GetBoolValue(Section, "ViewToolbar", values.viewToolbar);
    values.viewCompanyName = ini.GetBoolValue(Section, "ViewCompanyName", values.viewCompanyName);
    values.viewConfirmExit = ini.GetBoolValue(Section, "ViewConfirmExit", values.viewConfirmExit);
    values.viewSummaryAtStart =
        ini.GetBoolValue(Section, "ViewSummaryAtStart", values.viewSummaryAtStart);
    values.system = textValue(ini, "System", values.system);
    values.database = textValue(ini, "Database", values.database);
    values.dialerPort = textValue(ini, "DialerPort", values.dialerPort);
    values.dialerDevice = textValue(ini, "DialerDevice", values.dialerDevice);
    values.printRichText = ini.GetBoolValue(Section, "PrintRichText", values.printRichText);
    return values;
}

bool ProgramSettings::writeViewToolbar(bool shown)
{
    return writeBool("ViewToolbar", shown);
}

bool ProgramSettings::writeViewCompanyName(bool shown)
{
    return writeBool("ViewCompanyName", shown);
}

bool ProgramSettings::writeViewConfirmExit(bool confirm)
{
    return writeBool("ViewConfirmExit", confirm);
}

bool ProgramSettings::writeViewSummaryAtStart(bool shown)
{
    return writeBool("ViewSummaryAtStart", shown);
}

bool ProgramSettings::writeSystem(const QString& system)
{
    return writeText("System", system);
}

bool ProgramSettings::writeDialerPort(const QString& port)
{
    return writeText("DialerPort", port);
}

bool ProgramSettings::writeBool(const char* key, bool value)
{
    return writeText(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// The file is read again before each write, so that what was changed by hand since start-up
// is kept; only the key's own line changes.
bool ProgramSettings::writeText(const char* key, const QString& value)
{
    // An installed program's configuration folder may not be there yet.
    QDir().mkpath(QFileInfo(m_path).path());
    // The result is writeIniValue's alone; a folder that mkpath could not create shows up here as
    // a failed write.
    return core::writeIniValue(m_path, Section, key, value.toUtf8());
}

} // namespace app
