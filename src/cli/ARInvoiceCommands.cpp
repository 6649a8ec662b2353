// tamsel-cli print ar-invoices: the invoice printing of the invoice list, without windows. The
// pages go into a PDF file; once it is written whole the unprinted invoices of the run count as
// printed (nobody is there to be asked), so they can be posted. An invoice printed before is a
// reprint and marks nothing.

#include "ARInvoicePrinting.h"
#include "ARMessages.h"
#include "Books.h"
#include "CompanyRecord.h"
#include "Query.h"
#include "ReportRequests.h"
#include "TrptARInvoice.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

std::optional<qint64> invoiceWithNumber(store::Database& db, const QString& invoiceNo)
{
    store::Query read =
        db.query(QStringLiteral("SELECT ARInvoiceID FROM ARInv WHERE InvoiceNo = ?"));
    read.bindText(1, invoiceNo);
    if (!read.next())
        return std::nullopt;
    return read.integer(0);
}

} // namespace

int commandPrintARInvoices(Context& context)
{
    QStringList arguments = context.arguments;
    arguments.removeFirst(); // ar-invoices
    const QString invoiceNo = takeOption(arguments, "--invoice", false, "print ar-invoices");
    const QString output = takeOption(arguments, "--out", true, "print ar-invoices");
    if (!arguments.isEmpty())
        throw UsageError(u"Unknown option " + arguments.first());
    if (QFileInfo(output).suffix().toLower() != u"pdf")
        throw UsageError(QStringLiteral("print ar-invoices needs --out FILE.pdf."));

    OpenBooks books = openBooks(context, {});
    std::optional<qint64> only;
    if (!invoiceNo.isEmpty()) {
        only = invoiceWithNumber(*books.db, invoiceNo);
        if (!only) {
            context.err << "Invoice '" << invoiceNo << "' not found\n";
            return Failure;
        }
    }
    const company::Company company = company::readCompany(*books.db).value_or(company::Company{});
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(output));
    QString writeError;
    ar::ARInvoicePrintSteps steps;
    steps.print = [&](const std::vector<ar::InvoiceToPrint>& invoices) {
        return ar::writeARInvoicesPdf(path, invoices, company, ReportRequest().pageSetup,
                                      QLocale::system(), &writeError);
    };
    WaitingBusyHandler busy(context);
    const ar::ARInvoicePrintResult result =
        ar::printARInvoices(*books.db, busy, false, only, steps);
    switch (result.outcome) {
    case ar::ARInvoicePrintResult::Outcome::NothingToPrint:
        context.out << ar::messages::invoicesToBePrinted(0) << '\n';
        return Success;
    case ar::ARInvoicePrintResult::Outcome::Cancelled:
        throw LockBusyError(busy.lastMessage());
    case ar::ARInvoicePrintResult::Outcome::Refused:
        context.err << QString(result.message).replace(u'\r', u'\n') << '\n';
        return Failure;
    case ar::ARInvoicePrintResult::Outcome::NotPrinted:
        context.err << writeError << "\nNo invoice was marked printed.\n";
        return Failure;
    case ar::ARInvoicePrintResult::Outcome::Printed:
        break;
    }
    context.out << "Printed " << result.pages << " invoice(s); " << result.marked
                << " marked printed.\n";
    return Success;
}

} // namespace cli
