// A second workstation posting AP invoices, for the test of two runs at once:
//   tamsel_ap_posting_process DATABASE
// waits while the other run holds its locks (answering Retry for up to a minute), posts, and
// prints "posted <n>"; exit code 1 when the run did not finish.

#include "APInvoicePosting.h"
#include "Database.h"
#include "TableLocks.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <iostream>
#include <thread>

namespace {

class PatientBusy : public store::BusyHandler {
public:
    PatientBusy() { m_timer.start(); }
    store::BusyAnswer onBusy(const QString&) override
    {
        if (m_timer.elapsed() > 60000)
            return store::BusyAnswer::Cancel;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return store::BusyAnswer::Retry;
    }

private:
    QElapsedTimer m_timer;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: tamsel_ap_posting_process DATABASE" << std::endl;
        return 2;
    }
    auto db = store::Database::open(QString::fromLocal8Bit(argv[1]));
    PatientBusy busy;
    const ap::APPostingResult result = ap::postAPInvoices(*db, busy, nullptr, false);
    std::cout << "posted " << result.posted << std::endl;
    const bool finished = result.outcome == ap::APPostingResult::Outcome::Done ||
                          result.outcome == ap::APPostingResult::Outcome::NothingToPost;
    if (!finished)
        std::cerr << result.message.toStdString() << std::endl;
    return finished ? 0 : 1;
}
