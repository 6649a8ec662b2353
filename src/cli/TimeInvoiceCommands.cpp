// tamsel-cli invoice-time: invoices from unbilled time, the AutoCreate of the new-invoice dialog,
// without windows. The period rule's warning counts as a refusal, as nobody is there to answer it.

#include "Books.h"
#include "CompanyRecord.h"
#include "Customers.h"
#include "ReportRequests.h"
#include "TimeInvoicing.h"

#include <QDate>

namespace cli {

namespace {

const char* const Command = "invoice-time";

// Each option taken must leave `arguments`, because whatever is left afterwards is reported as
// unknown; passing Command lets the error name invoice-time.
QString optionValue(QStringList& arguments, const char* name, bool required)
{
    return takeOption(arguments, name, required, Command);
}

QDate dateOption(QStringList& arguments, const char* name)
{
    return takeDateOption(arguments, name, Command);
}

// Stored messages break lines with "\r"; turning each into "\n" makes them print as separate lines
// on a terminal.
QString lines(QString text)
{
    return text.replace(u'\r', u'\n');
}

} // namespace

int commandInvoiceTime(Context& context)
{
    // Options are consumed from a local copy, so context.arguments stays as given.
    QStringList arguments = context.arguments;
    ar::TimeInvoicingRequest request;
    request.cutOffDate = dateOption(arguments, "--cutoff");
    request.invoiceDate = dateOption(arguments, "--date");
    request.period = periodOfOption(optionValue(arguments, "--period", true));
    const QString customerNo = optionValue(arguments, "--customer", false);
    const QString jobNo = optionValue(arguments, "--job", false);
    // This runs after every option is taken, so a misspelt option, e.g. "--jobs 5", is reported
    // before any books are opened.
    if (!arguments.isEmpty())
        throw UsageError(u"Unknown option " + arguments.first());
    if (!jobNo.isEmpty()) {
        bool isNumber = false;
        const qint64 jobID = jobNo.toLongLong(&isNumber);
        // "12" gives job 12, while "-3" or "abc" is a usage error; existence is checked only once
        // the books are open.
        if (!isNumber || jobID < 0)
            throw UsageError(u"--job needs a job number, not " + jobNo + u'.');
        request.jobID = jobID;
    }

    // The books are opened only after the whole command line has proved valid.
    OpenBooks books = openBooks(context, {});
    if (!customerNo.isEmpty()) {
        const std::optional<ar::Customer> customer = ar::customerByNumber(*books.db, customerNo);
        if (!customer) {
            context.err << "Customer no. '" << customerNo << "' not found\n";
            return Failure;
        }
        request.customerID = customer->customerID;
    }
    // An unknown customer is reported before an unknown job.
    if (request.jobID && !ar::timeJobExists(*books.db, *request.jobID)) {
        context.err << "Job no. '" << jobNo << "' not found\n";
        return Failure;
    }
    // Without a company row, a default Company with fiscal year 0 is passed on.
    const company::Company company = company::readCompany(*books.db).value_or(company::Company{});
    WaitingBusyHandler busy(context);
    const ar::TimeInvoicingResult result =
        ar::invoiceUnbilledTime(*books.db, busy, company, request);
    using Outcome = ar::TimeInvoicingResult::Outcome;
    // The run's outcome decides the exit code; Refused prints the problem if there is one,
    // otherwise the warning's message.
    switch (result.outcome) {
    case Outcome::Refused:
        context.err << lines(result.problem ? result.problem->message : result.warning->message)
                    << '\n';
        return Failure;
    case Outcome::Cancelled:
        // Cancelled means the busy handler gave up waiting, and its last message becomes the
        // LockBusyError.
        throw LockBusyError(busy.lastMessage());
    case Outcome::Failed:
        // What was made stays made: its count first, then why the run stopped.
        context.out << lines(result.message) << '\n';
        context.err << (result.error ? result.error->message() : QString()) << '\n';
        return Failure;
    case Outcome::NothingToBill:
    case Outcome::Done:
        break;
    }
    // Even Done or NothingToBill fails when part of the time stayed unbilled; the message then
    // goes to err instead of out.
    if (!result.everythingBilled()) {
        context.err << lines(result.message) << '\n';
        return Failure;
    }
    context.out << lines(result.message) << '\n';
    return Success;
}

} // namespace cli
