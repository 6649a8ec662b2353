// tamsel-cli year-end: the company window's Year-End button without the window. With --close
// the year is then closed for good, as a Yes to the window's question does: the fiscal year,
// default period and period ranges move into the next year.

#include "Books.h"
#include "CompanyRecord.h"
#include "YearEnd.h"

namespace cli {

namespace {

// The Yes to "Permanently close": saved at once, from the row as it is stored.
int closeYear(Context& context, store::Database& db, int fiscalYear)
{
    const std::optional<company::Company> original = company::readCompany(db);
    if (!original || original->fiscalYear != fiscalYear) {
        context.err << "The fiscal year changed meanwhile; " << fiscalYear << " was not closed.\n";
        return Failure;
    }
    company::Company closed = *original;
    company::applyYearEnd(closed);
    if (const auto problem =
            company::saveCompany(db, closed, original, company::FiscalYearChange::ByYearEnd)) {
        context.err << QString(problem->message).replace(u'\r', u'\n') << '\n';
        return Failure;
    }
    context.out << "Closed " << fiscalYear << "; the fiscal year is now " << closed.fiscalYear
                << ".\n";
    return Success;
}

} // namespace

int commandYearEnd(Context& context)
{
    QStringList arguments = context.arguments;
    const bool close = takeFlag(arguments, "--close");
    if (!arguments.isEmpty())
        throw UsageError(u"year-end takes only --close, not " + arguments.join(u' ') + u'.');
    OpenBooks books = openBooks(context, {});
    WaitingBusyHandler busy(context);
    const gl::YearEndResult result = gl::runYearEnd(*books.db, busy);
    switch (result.outcome) {
    case gl::YearEndResult::Outcome::Cancelled:
        throw LockBusyError(busy.lastMessage());
    case gl::YearEndResult::Outcome::Failed:
        context.err << result.error->message() << '\n';
        return Failure;
    case gl::YearEndResult::Outcome::Refused:
        context.err << QString(result.problem->message).replace(u'\r', u'\n') << '\n';
        return Failure;
    case gl::YearEndResult::Outcome::Done:
        break;
    }
    context.out << "Carried the balances of " << result.fiscalYear << " into "
                << result.fiscalYear + 1 << ".\n";
    return close ? closeYear(context, *books.db, result.fiscalYear) : Success;
}

} // namespace cli
