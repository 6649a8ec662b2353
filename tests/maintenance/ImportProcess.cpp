// A workstation that dies in the middle of an import, for the killed import test:
//   tamsel_import_process DATA_DIRECTORY SOURCE_DIRECTORY STOP_AT
// imports SOURCE_DIRECTORY into the books of DATA_DIRECTORY and kills itself with SIGKILL at the
// STOP_AT-th step of the run (importSteps(): once the new books are in place); 0 runs to the end
// and prints the closing message.

#include "DataLocation.h"
#include "Database.h"
#include "Import.h"
#include "TableLocks.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::cerr << "usage: tamsel_import_process DATA_DIRECTORY SOURCE_DIRECTORY STOP_AT"
                  << std::endl;
        return 2;
    }
    const QString data = arguments[1];
    const int stopAt = arguments[3].toInt();
    auto db = store::Database::open(store::databasePathIn(data));
    store::TableLocks locks(*db);
    if (!locks.tryOpen(QStringLiteral("Company")))
        return 3;
    int steps = 0;
    maintenance::ImportObserver observer;
    observer.step = [&steps, stopAt] {
        if (++steps == stopAt)
            std::raise(SIGKILL);
    };
    maintenance::ImportSummary summary;
    const auto problem =
        maintenance::importBooks(*db, locks, {arguments[2], data}, observer, nullptr, &summary);
    if (problem) {
        std::cerr << problem->message.toStdString() << std::endl;
        return 1;
    }
    std::cout << maintenance::importClosingMessage(summary, arguments[2]).toStdString()
              << std::endl;
    return 0;
}
