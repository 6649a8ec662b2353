// Another workstation's pack or import, held at the moment it has the books alone, for the test
// of a run that waits on it:
//   tamsel_books_swapper DATA_DIRECTORY pack|import [SOURCE]
// takes Company exclusively as both do first and prints "ready"; on a line from standard input
// it runs the pack (or the import from SOURCE), which puts new books in place of the file, and
// prints "done" (or why not); it keeps the books until standard input closes.

#include "DataLocation.h"
#include "Database.h"
#include "Import.h"
#include "Pack.h"
#include "StoreError.h"
#include "TableLocks.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString kind = arguments.value(2);
    if ((kind != u"pack" || arguments.size() != 3) &&
        (kind != u"import" || arguments.size() != 4)) {
        std::cerr << "usage: tamsel_books_swapper DATA_DIRECTORY pack|import [SOURCE]" << std::endl;
        return 2;
    }
    const QString data = arguments[1];
    try {
        auto db = store::Database::open(store::databasePathIn(data));
        store::TableLocks locks(*db);
        if (!locks.tryOpenExclusive(QStringLiteral("Company"))) {
            std::cout << "busy" << std::endl;
            return 3;
        }
        std::cout << "ready" << std::endl;
        std::string line;
        if (!std::getline(std::cin, line))
            return 1;
        const std::optional<core::Problem> problem =
            kind == u"pack" ? maintenance::packBooks(*db, locks)
                            : maintenance::importBooks(*db, locks, {arguments[3], data});
        std::cout << (problem ? problem->message.toStdString() : std::string("done")) << std::endl;
        while (std::getline(std::cin, line)) {
        }
        return problem ? 1 : 0;
    } catch (const store::StoreError& error) {
        std::cout << error.message().toStdString() << std::endl;
        return 1;
    }
}
