#pragma once

// Users.ini in the data directory: [General] Security, the switch that turns access control on.
// A missing file or key reads false; comments in the file are kept on writing. A file that is
// there but cannot be read, or that holds another key or section (a misspelt "Securty=1"), is
// never taken for "off": security would fall away with a damaged file.

#include <QString>

namespace security {

class AccessControl;

struct SecuritySetting {
    bool on = false;
    // Empty, or why the file cannot be trusted, naming it: the program then refuses to start.
    QString problem;
};

QString usersIniPath(const QString& dataDirectory);
SecuritySetting readSecuritySetting(const QString& dataDirectory);
// The setting's switch; on when the file cannot be read.
bool readSecurityOn(const QString& dataDirectory);
// Writes "1" or "0"; false when the file could not be written.
bool writeSecurityOn(const QString& dataDirectory, bool on);

// The users window's "Security Active:" box: written at once and in effect for the checks of
// this run; false when the file could not be written (the switch is then left as it was).
bool switchSecurity(const QString& dataDirectory, AccessControl& access, bool on);

} // namespace security
