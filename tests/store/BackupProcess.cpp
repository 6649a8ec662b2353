// A workstation that dies in the middle of a backup, for the backup tests:
//   tamsel_backup_process DATA_DIRECTORY TARGET_DIRECTORY
// backs the books up into TARGET_DIRECTORY and kills itself with SIGKILL once the database's copy
// is written aside, before it is checked and put in place.

#include "Backup.h"
#include "DataLocation.h"
#include "Database.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: tamsel_backup_process DATA_DIRECTORY TARGET_DIRECTORY" << std::endl;
        return 2;
    }
    auto db = store::Database::open(store::databasePathIn(arguments[1]));
    store::backupDataDirectory(*db, arguments[1], arguments[2], [] { std::raise(SIGKILL); });
    return 0;
}
