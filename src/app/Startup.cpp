#include "Startup.h"

#include "DataLocation.h"
#include "UsersIni.h"

#include <QDir>

namespace app {

ProgramState initialProgramState(const QString& programDirectory, const QString& dataArgument,
                                 const QString& privateArgument)
{
    ProgramState state;
    state.dataDirectory = store::resolveDataDirectory(programDirectory, dataArgument);
    state.privateDirectory =
        privateArgument.isEmpty()
            ? QDir(programDirectory).filePath(QStringLiteral("Priv"))
            : QDir::cleanPath(QDir::current().absoluteFilePath(privateArgument));
    const security::SecuritySetting security = security::readSecuritySetting(state.dataDirectory);
    state.securityOn = security.on;
    state.securityProblem = security.problem;
    return state;
}

QString proposedUserName(const QProcessEnvironment& environment)
{
    constexpr int LongestUserName = 30;
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = environment.value(QString::fromLatin1(variable)).trimmed();
        if (!name.isEmpty())
            return name.left(LongestUserName);
    }
    return QString();
}

} // namespace app
