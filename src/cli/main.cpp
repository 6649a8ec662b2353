#include "Commands.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Reports are laid out with fonts and rendered to PDF, which needs a GUI application; the
    // offscreen platform gives one without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tamsel-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const int code = cli::runCli(QCoreApplication::applicationDirPath(), arguments, out, err);
    out.flush();
    err.flush();
    return code;
}
