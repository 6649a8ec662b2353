#pragma once

// What the program settles once at start-up and hands to what it creates: where the books are,
// who logged in, and the screen and printer facts. Passed around, never global.

#include <QString>

namespace app {

struct ProgramState {
    QString dataDirectory;    // every table and Users.ini
    QString privateDirectory; // this workstation's scratch space
    QString currentUserName;  // empty when nobody logged in: every access check passes
    bool securityOn = false;  // Users.ini [General] Security at start-up
    QString securityProblem;  // why Users.ini cannot be used; the program then does not start
    double screenScale = 1.0; // pixels per inch / 96; sizes the main window only
    bool printerIsA4 = false; // every report then sets its page to A4
};

} // namespace app
