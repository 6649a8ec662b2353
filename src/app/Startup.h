#pragma once

// The start-up facts that need no window: where the books and the scratch space are, and
// whether security is on.

#include "ProgramState.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace app {

// dataArgument, privateArgument: command-line arguments 1 and 2; empty ones count as absent.
// The data directory comes from the argument, else Tamsel.ini's "Database", else "Data" beside
// the program; the private directory from the argument, else "Priv" beside the program (an
// installed program's places: store::programPlaces).
ProgramState initialProgramState(const QString& programDirectory, const QString& dataArgument,
                                 const QString& privateArgument);

// What the command line asks for: the program, or its usage or version printed and no window.
enum class StartRequest { Run, Help, Version, WrongUsage };
StartRequest startRequestOf(const QStringList& arguments);
// The answer to --help, and to a wrong command line (on standard error, exit code 2).
QString programUsageText();

// The login name of the person running the program, proposed in the login dialog: at most 30
// characters, empty when the environment does not tell it.
QString proposedUserName(const QProcessEnvironment& environment);

} // namespace app
