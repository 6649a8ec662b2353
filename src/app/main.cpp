// The program: start-up in its order, the main window, and the event loop.

#include "Messages.h"
#include "Program.h"
#include "ProgramIcon.h"
#include "Startup.h"
#include "TfrmTamsel.h"
#include "Version.h"

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Past a file-size limit (ulimit -f) a write fails with EFBIG and is reported as a full
    // disk is, instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // --help and --version need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    switch (app::startRequestOf(arguments)) {
    case app::StartRequest::Help:
        std::fputs(app::programUsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case app::StartRequest::Version:
        std::printf("tamsel %s\n", core::programVersion().toLocal8Bit().constData());
        return 0;
    case app::StartRequest::WrongUsage:
        std::fputs(app::programUsageText().toLocal8Bit().constData(), stderr);
        return 2;
    case app::StartRequest::Run:
        break;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(ui::ApplicationTitle);
    QApplication::setWindowIcon(app::programIcon());
    // The desktop entry the windows belong to, for the desktop's task bar and icon.
    QApplication::setDesktopFileName(QStringLiteral("org.tamsel.Tamsel"));

    app::StartOptions options;
    options.programDirectory = QApplication::applicationDirPath();
    options.arguments = QApplication::arguments().mid(1);
    std::unique_ptr<app::Program> program = app::Program::start(std::move(options));
    if (!program)
        return 1;
    // Closing the main window ends the program, also while record windows are still open.
    QObject::connect(&program->mainWindow(), &app::TfrmTamsel::closing, &application,
                     &QApplication::quit, Qt::QueuedConnection);
    program->mainWindow().show();
    // The welcome window and the wizard come once the main window is on the screen.
    QTimer::singleShot(0, &program->mainWindow(),
                       [&program] { program->showWelcomeAndGettingStarted(); });
    const int code = QApplication::exec();
    program.reset();
    return code;
}
