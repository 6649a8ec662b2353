/*
 * Works out what the program needs before any window opens. It finds where the books and the
 * scratch files are and whether security is on. It sorts the command line into run, help, version
 * or wrong usage. It supplies the usage text and a login name proposed from the environment.
 */
#include "Startup.h"

#include "DataLocation.h"
#include "UsersIni.h"

#include <QDir>

namespace app {

ProgramState initialProgramState(const QString& programDirectory, const QString& dataArgument,
                                 const QString& privateArgument)
{
    ProgramState state;
    // Resolved first, because the security setting below is read from this directory.
    state.dataDirectory = store::resolveDataDirectory(programDirectory, dataArgument);
    // A relative argument is taken from the current working directory and cleaned. Run in /home/x
    // with "tmp/../scratch", it gives /home/x/scratch.
    state.privateDirectory =
        privateArgument.isEmpty()
            ? store::programPlaces(programDirectory).privateDirectory
            : QDir::cleanPath(QDir::current().absoluteFilePath(privateArgument));
    const security::SecuritySetting security = security::readSecuritySetting(state.dataDirectory);
    state.securityOn = security.on;
    state.securityProblem = security.problem;
    return state;
}

StartRequest startRequestOf(const QStringList& arguments)
{
    // Help wins over everything: "--help --version" and "--help --bogus" both ask for Help.
    // Version is tested next, before the scan for unknown options.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return StartRequest::Help;
    if (arguments.contains(QStringLiteral("--version")))
        return StartRequest::Version;
    // An option the program does not know is no directory ("--data" would be taken for one);
    // Qt's own single-dash options (-platform, -style) are the toolkit's.
    for (const QString& argument : arguments)
        if (argument.startsWith(u"--"))
            return StartRequest::WrongUsage;
    // Only arguments without a leading "--" remain, such as directories and single-dash toolkit
    // options.
    return StartRequest::Run;
}

QString programUsageText()
{
    return QStringLiteral(
        "Usage: tamsel [DATA_DIRECTORY [PRIVATE_DIRECTORY]]\n"
        "       tamsel --help | --version\n"
        "\n"
        "Starts Tamsel Professional on the company's books in DATA_DIRECTORY, else in the\n"
        "\"Database\" directory of Tamsel.ini beside the program, else in \"Data\" beside the\n"
        "program. PRIVATE_DIRECTORY holds the program's scratch files, else \"Priv\" beside\n"
        "the program. Installed, the program reads ~/.config/Tamsel/Tamsel.ini, keeps its\n"
        "books in ~/.local/share/Tamsel/Data (made on the first start, which opens the\n"
        "getting-started wizard) and its scratch files in ~/.cache/Tamsel/Priv.\n"
        "\n"
        "Exit codes: 0 closed, 1 the books could not be opened or the login was cancelled,\n"
        "2 wrong usage.\n");
}

// Tries USER, then LOGNAME, then USERNAME. It takes the first that is non-empty after trimming and
// cuts it to 30 characters.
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
