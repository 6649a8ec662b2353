// The program: start-up in its order, the main window, and the event loop.

#include "Messages.h"
#include "Program.h"
#include "ProgramIcon.h"
#include "TfrmTamsel.h"

#include <QApplication>
#include <QTimer>

#include <csignal>

int main(int argc, char* argv[])
{
    // Past a file-size limit (ulimit -f) a write fails with EFBIG and is reported as a full
    // disk is, instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(ui::ApplicationTitle);
    QApplication::setWindowIcon(app::programIcon());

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
