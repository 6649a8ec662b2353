#pragma once

// Users.ini in the data directory: [General] Security, the switch that turns access control on.
// A missing file or key reads false; other keys and comments in the file are kept on writing.

#include <QString>

namespace security {

class AccessControl;

QString usersIniPath(const QString& dataDirectory);
bool readSecurityOn(const QString& dataDirectory);
// Writes "1" or "0"; false when the file could not be written.
bool writeSecurityOn(const QString& dataDirectory, bool on);

// The users window's "Security Active:" box: written at once and in effect for the checks of
// this run; false when the file could not be written (the switch is then left as it was).
bool switchSecurity(const QString& dataDirectory, AccessControl& access, bool on);

} // namespace security
