// Writes the program's icon as PNG files for the desktop's icon theme:
//   tamsel_icons DIR NAME SIZE...   ->   DIR/<SIZE>x<SIZE>/apps/NAME.png
// drawn by the same code as the icon of the program's windows.

#include "ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("Usage: tamsel_icons DIR NAME SIZE...\n", stderr);
        return 2;
    }
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        bool ok = false;
        const int side = arguments.at(i).toInt(&ok);
        if (!ok || side <= 0) {
            std::fprintf(stderr, "Not a size: %s\n", qPrintable(arguments.at(i)));
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(1)).arg(side);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, arguments.at(2));
        if (!QDir().mkpath(folder) || !app::drawProgramIcon(side).save(file, "PNG")) {
            std::fprintf(stderr, "Unable to write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
