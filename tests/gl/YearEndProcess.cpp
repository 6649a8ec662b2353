// A workstation that dies in the middle of a year end, for the killed year-end test:
//   tamsel_year_end_process DATABASE STOP_AFTER
// runs the year end and kills itself with SIGKILL once STOP_AFTER balances are written (0: runs
// to the end and prints "carried <n>").

#include "Database.h"
#include "TableLocks.h"
#include "YearEnd.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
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
    if (arguments.size() != 3) {
        std::cerr << "usage: tamsel_year_end_process DATABASE STOP_AFTER" << std::endl;
        return 2;
    }
    const int stopAfter = arguments[2].toInt();
    auto db = store::Database::open(arguments[1]);
    NoWait busy;
    const gl::YearEndResult result = gl::runYearEnd(*db, busy, nullptr, [stopAfter](int written) {
        if (written == stopAfter)
            std::raise(SIGKILL);
    });
    if (result.outcome != gl::YearEndResult::Outcome::Done)
        return 1;
    std::cout << "carried " << result.balancesWritten << std::endl;
    return 0;
}
