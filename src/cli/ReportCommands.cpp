// tamsel-cli report: any list report of the windows, as PDF (laid out exactly as the preview
// shows it) or as CSV (its rows).

#include "Books.h"
#include "CsvExport.h"
#include "DataLocation.h"
#include "PdfExport.h"
#include "ReportRequests.h"
#include "WriterClaim.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// Returns the word after the option at `at` and removes both from the list, so the parse loop can
// keep reading from the front. An option that stands last with nothing after it is a usage error.
QString takeValue(QStringList& arguments, qsizetype at)
{
    if (at + 1 >= arguments.size())
        throw UsageError(arguments.at(at) + u" needs a value.");
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

// Works on its own copy of the arguments: the first word is the report name, then each option
// removes itself and any value until nothing is left. For example, "aged --filter Code=A --out
// x.csv" gives the name "aged", the filter ("Code", "A") and the output "x.csv". commandReport
// checks that the list is not empty before calling.
ReportRequest parseRequest(QStringList arguments, QString& output)
{
    ReportRequest request;
    request.name = arguments.takeFirst();
    QStringList given;
    while (!arguments.isEmpty()) {
        const QString option = arguments.first();
        // Only --filter may stand more than once; a second value of any other would silently
        // take the place of the first.
        if (option != u"--filter" && given.contains(option))
            refuseTwice(option);
        // The option is recorded here, so a repeat is caught on the next pass of the loop.
        given << option;
        if (option == u"--sort") {
            request.sort = takeValue(arguments, 0);
        } else if (option == u"--filter") {
            const QString filter = takeValue(arguments, 0);
            // A result of zero or less covers both a missing '=' (-1) and an empty field name
            // ("=A" gives 0). "A=" still passes, with an empty value.
            const qsizetype equals = filter.indexOf(u'=');
            if (equals <= 0)
                throw UsageError(u"--filter needs FIELD=VALUE, not " + filter);
            request.filters.append({filter.left(equals), filter.mid(equals + 1)});
        } else if (option == u"--outstanding") {
            request.outstanding = true;
            arguments.removeFirst();
        } else if (option == u"--period") {
            request.period = periodOfOption(takeValue(arguments, 0));
        } else if (option == u"--statement") {
            request.statement = takeValue(arguments, 0);
        } else if (option == u"--mode") {
            request.mode = takeValue(arguments, 0);
        } else if (option == u"--chart") {
            request.chart = true;
            arguments.removeFirst();
        } else if (option == u"--as-of") {
            const QString text = takeValue(arguments, 0);
            // Text that is not in ISO form gives an invalid date, which is refused below rather
            // than kept.
            request.asOf = QDate::fromString(text, Qt::ISODate);
            if (!request.asOf->isValid())
                throw UsageError(u"--as-of needs a date as YYYY-MM-DD, not " + text + u'.');
        } else if (option == u"--by") {
            request.by = takeValue(arguments, 0);
            // due-date is the only grouping accepted.
            if (request.by != u"due-date")
                throw UsageError(u"--by takes due-date, not " + request.by + u'.');
        } else if (option == u"--posted-only") {
            request.postedOnly = true;
            arguments.removeFirst();
        } else if (option == u"--history") {
            request.history = true;
            arguments.removeFirst();
        } else if (option == u"--min-owing") {
            request.minOwing = takeValue(arguments, 0);
        } else if (option == u"--min-days") {
            request.minDays = takeValue(arguments, 0);
        } else if (option == u"--currency") {
            request.currency = takeValue(arguments, 0);
        } else if (option == u"--customer") {
            request.customer = takeValue(arguments, 0);
        } else if (option == u"--from" || option == u"--to") {
            // Time sheets and the time reports
            const QString text = takeValue(arguments, 0);
            const QDate date = QDate::fromString(text, Qt::ISODate);
            if (!date.isValid())
                throw UsageError(option + u" needs a date as YYYY-MM-DD, not " + text + u'.');
            (option == u"--from" ? request.from : request.to) = date;
        } else if (option == u"--employee") {
            request.employee = takeValue(arguments, 0);
        } else if (option == u"--bank") {
            request.bank = takeValue(arguments, 0);
        } else if (option == u"--out") {
            output = takeValue(arguments, 0);
        } else {
            // Anything not matched above ends the parse, including a stray word with no option in
            // front of it.
            throw UsageError(u"Unknown option " + option);
        }
    }
    return request;
}

} // namespace

// Every usage check runs before the books are opened: the name, the options, the report's
// existence, the options it takes, and the output suffix.
int commandReport(Context& context)
{
    if (context.arguments.isEmpty())
        throw UsageError(u"report needs a report name: " + reportNames().join(u", ") + u'.');
    QString output;
    ReportRequest request = parseRequest(context.arguments, output);
    request.formattedNotes = store::programSwitch(context.programDirectory, "PrintRichText", false);
    const ReportDefinition* definition = findReport(request.name);
    if (definition == nullptr)
        throw UsageError(u"There is no report called " + request.name + u"; the reports are " +
                         reportNames().join(u", ") + u'.');
    // This check needs the definition, so it can only run after the lookup.
    requireOptionsTaken(*definition, request);
    // The suffix is compared in lower case, so "X.PDF" counts as PDF. A missing --out, or one with
    // another suffix, is refused.
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (output.isEmpty() || (suffix != u"pdf" && suffix != u"csv"))
        throw UsageError(QStringLiteral("report needs --out FILE.pdf or --out FILE.csv."));

    store::Database::OpenOptions options;
    options.readOnly = true; // a report changes nothing
    OpenBooks books = openBooks(context, options);
    // Written once to the file: a report that can read its rows as it goes holds only a few.
    const ReportBuilder& build = definition->streamed ? definition->streamed : definition->build;
    std::unique_ptr<reports::Report> report = build(*books.db, request);

    // A relative --out is resolved against the current working directory and then normalized.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(output));
    QString error;
    QStringList leftovers;
    const bool written = suffix == u"pdf" ? reports::exportPdf(*report, path, &error, &leftovers)
                                          : reports::writeCsv(*report, path, &error, &leftovers);
    // Leftovers are reported even when the write failed, so this message comes before any error.
    if (!leftovers.isEmpty())
        context.out << core::leftoversRemovedText(leftovers, QStringLiteral("a report")) << '\n';
    // The exporter's own message explains the failure, and the exit code is Failure.
    if (!written) {
        context.err << error << '\n';
        return Failure;
    }
    context.out << "Wrote " << QDir::toNativeSeparators(path) << ".\n";
    return Success;
}

} // namespace cli
