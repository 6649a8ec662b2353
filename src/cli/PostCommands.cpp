// tamsel-cli post: the posting runs of the list windows, without windows. A busy lock, at the
// start or part-way, is retried for --wait seconds and then ends the run with exit code 3; a run
// that skipped a document still posts the others and exits 1 with the run's closing message. A
// run's notice (documents posted that deserve a look) goes to standard error and changes no exit
// code.

#include "APChequePosting.h"
#include "APInvoicePosting.h"
#include "ARInvoicePosting.h"
#include "ARPaymentPosting.h"
#include "Books.h"
#include "JVPosting.h"

#include <QDate>

#include <functional>
#include <map>

namespace cli {

namespace {

// What was posted but deserves a look is told; it is not a refusal.
void tellNotice(Context& context, const gl::PostingResult& result)
{
    if (!result.notice.isEmpty())
        context.err << QString(result.notice).replace(u'\r', u'\n') << '\n';
}

// Every run reports the same outcomes; `documents` names what it posts ("journal voucher(s)").
int reportRun(Context& context, const gl::PostingResult& result, const WaitingBusyHandler& busy,
              const char* documents)
{
    using Outcome = gl::PostingResult::Outcome;
    switch (result.outcome) {
    case Outcome::NothingToPost:
        context.out << "No " << documents << " to post.\n";
        return Success;
    case Outcome::Cancelled:
        if (result.posted == 0)
            throw LockBusyError(busy.lastMessage());
        // Part-way: what was committed stays posted, and the count says so.
        context.err << "Posted " << result.posted << ' ' << documents
                    << " before the run stopped: " << busy.lastMessage() << '\n';
        tellNotice(context, result);
        return LockBusy;
    case Outcome::Failed:
        context.err << "Posted " << result.posted << ' ' << documents << " before the run stopped: "
                    << (result.error ? result.error->message() : result.message) << '\n';
        return Failure;
    case Outcome::Refused:
        context.err << result.message << '\n';
        return Failure;
    case Outcome::Done:
        break;
    }
    context.out << "Posted " << result.posted << ' ' << documents << ".\n";
    tellNotice(context, result);
    if (!result.message.isEmpty()) {
        context.err << QString(result.message).replace(u'\r', u'\n') << '\n';
        return Failure;
    }
    return Success;
}

int postJVs(Context& context, OpenBooks& books)
{
    WaitingBusyHandler busy(context);
    return reportRun(context,
                     gl::postJournalVouchers(*books.db, busy, nullptr,
                                             /*voucherWindowOpen=*/false),
                     busy, "journal voucher(s)");
}

int postAPInvoices(Context& context, OpenBooks& books)
{
    WaitingBusyHandler busy(context);
    return reportRun(context,
                     ap::postAPInvoices(*books.db, busy, nullptr, /*invoiceWindowOpen=*/false,
                                        QDate::currentDate()),
                     busy, "AP invoice(s)");
}

int postAPCheques(Context& context, OpenBooks& books)
{
    WaitingBusyHandler busy(context);
    return reportRun(context,
                     ap::postAPCheques(*books.db, busy, nullptr, /*chequeWindowOpen=*/false), busy,
                     "AP cheque(s)");
}

int postARInvoices(Context& context, OpenBooks& books)
{
    WaitingBusyHandler busy(context);
    return reportRun(context,
                     ar::postARInvoices(*books.db, busy, nullptr, /*invoiceWindowOpen=*/false,
                                        QDate::currentDate()),
                     busy, "AR invoice(s)");
}

int postARPayments(Context& context, OpenBooks& books)
{
    WaitingBusyHandler busy(context);
    return reportRun(context,
                     ar::postARPayments(*books.db, busy, nullptr, /*paymentWindowOpen=*/false),
                     busy, "AR payment(s)");
}

} // namespace

int commandPost(Context& context)
{
    using Run = std::function<int(Context&, OpenBooks&)>;
    static const std::map<QString, Run> runs = {
        {QStringLiteral("jvs"), postJVs},
        {QStringLiteral("ap-invoices"), postAPInvoices},
        {QStringLiteral("ap-cheques"), postAPCheques},
        {QStringLiteral("ar-invoices"), postARInvoices},
        {QStringLiteral("ar-payments"), postARPayments},
    };
    if (context.arguments.size() != 1)
        throw UsageError(QStringLiteral("post needs what to post: jvs, ap-invoices, ap-cheques, "
                                        "ar-invoices or ar-payments."));
    const auto run = runs.find(context.arguments.first());
    if (run == runs.end())
        throw UsageError(u"Nothing called " + context.arguments.first() + u" can be posted.");
    OpenBooks books = openBooks(context, {});
    return run->second(context, books);
}

} // namespace cli
