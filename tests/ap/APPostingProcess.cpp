// A second workstation posting, for the tests of two runs at once and of killed runs:
//   tamsel_ap_posting_process DATABASE [--jvs | --cheques] [--group N]
// posts AP invoices (or with --jvs journal vouchers, with --cheques AP cheques), N documents to a
// group (default: the runs' own limits); waits while the other run holds its locks (answering Retry
// for up to a minute), posts, and prints "posted <n>"; exit code 1 when the run did not finish.

#include "APChequePosting.h"
#include "APInvoicePosting.h"
#include "Database.h"
#include "JVPosting.h"
#include "PatientBusy.h"
#include "TableLocks.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::cerr << "usage: tamsel_ap_posting_process DATABASE [--jvs | --cheques] [--group N]"
                  << std::endl;
        return 2;
    }
    store::GroupLimits limits;
    const qsizetype group = arguments.indexOf(QStringLiteral("--group"));
    if (group > 0 && group + 1 < arguments.size())
        limits.documents = arguments[group + 1].toInt();
    auto db = store::Database::open(arguments[1]);
    testsupport::PatientBusy busy;
    int posted = 0;
    bool finished = false;
    QString message;
    if (arguments.contains(QStringLiteral("--jvs"))) {
        const gl::PostingResult result = gl::postJournalVouchers(*db, busy, nullptr, false, limits);
        posted = result.posted;
        finished = result.outcome == gl::PostingResult::Outcome::Done ||
                   result.outcome == gl::PostingResult::Outcome::NothingToPost;
        message = result.message;
    } else if (arguments.contains(QStringLiteral("--cheques"))) {
        const gl::PostingResult result = ap::postAPCheques(*db, busy, nullptr, false, limits);
        posted = result.posted;
        finished = result.outcome == gl::PostingResult::Outcome::Done ||
                   result.outcome == gl::PostingResult::Outcome::NothingToPost;
        message = result.message;
    } else {
        const gl::PostingResult result =
            ap::postAPInvoices(*db, busy, nullptr, false, QDate::currentDate(), limits);
        posted = result.posted;
        finished = result.outcome == gl::PostingResult::Outcome::Done ||
                   result.outcome == gl::PostingResult::Outcome::NothingToPost;
        message = result.message;
    }
    std::cout << "posted " << posted << std::endl;
    if (!finished)
        std::cerr << message.toStdString() << std::endl;
    return finished ? 0 : 1;
}
