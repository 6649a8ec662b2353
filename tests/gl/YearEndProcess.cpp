// A workstation that dies in the middle of a year end, for the killed year-end test:
//   TAMSEL_KILL_AT_POINT=N tamsel_year_end_process DATABASE
// runs the year end, which kills the process at its Nth kill point (the Nth balance written);
// without the variable it runs to the end and prints "carried <n>".

#include "Database.h"
#include "TableLocks.h"
#include "YearEnd.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>

namespace {

class NoWait : public store::BusyHandler {
public:
    store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::cerr << "usage: tamsel_year_end_process DATABASE" << std::endl;
        return 2;
    }
    auto db = store::Database::open(arguments[1]);
    NoWait busy;
    const gl::YearEndResult result = gl::runYearEnd(*db, busy);
    if (result.outcome != gl::YearEndResult::Outcome::Done)
        return 1;
    std::cout << "carried " << result.balancesWritten << std::endl;
    return 0;
}
