// A second workstation posting AR payments, for the tests of two runs at once and of killed runs:
//   tamsel_ar_posting_process DATABASE [--group N]
// posts AR payments, N to a group (default: the run's own limits); waits while the other run
// holds its locks (answering Retry for up to a minute), posts, and prints "posted <n>"; exit code
// 1 when the run did not finish.

#include "ARPaymentPosting.h"
#include "Database.h"
#include "PatientBusy.h"
#include "TableLocks.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::cerr << "usage: tamsel_ar_posting_process DATABASE [--group N]" << std::endl;
        return 2;
    }
    store::GroupLimits limits;
    const qsizetype group = arguments.indexOf(QStringLiteral("--group"));
    if (group > 0 && group + 1 < arguments.size())
        limits.documents = arguments[group + 1].toInt();
    auto db = store::Database::open(arguments[1]);
    testsupport::PatientBusy busy;
    const gl::PostingResult result = ar::postARPayments(*db, busy, nullptr, false, limits);
    const bool finished = result.outcome == gl::PostingResult::Outcome::Done ||
                          result.outcome == gl::PostingResult::Outcome::NothingToPost;
    std::cout << "posted " << result.posted << std::endl;
    if (!finished || !result.message.isEmpty())
        std::cerr << result.message.toStdString() << std::endl;
    return finished ? 0 : 1;
}
