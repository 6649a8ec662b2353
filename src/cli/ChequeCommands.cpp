// tamsel-cli cheque-run and print ap-cheques: the cheque run of the cheque list's New command and
// the printing of cheques, without windows. Warnings (the period rule's, numbers already used)
// count as refusals, as nobody is there to answer them.

#include "APMessages.h"
#include "BankRules.h"
#include "Books.h"
#include "ChequePrinting.h"
#include "ChequeRun.h"
#include "CompanyRecord.h"
#include "CurrencyRules.h"
#include "ReportRequests.h"
#include "StoreError.h"
#include "TrptAPCheque.h"
#include "Vendors.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// The command name that the option readers put into "<command> needs <name>." when a required
// option is missing.
const char* const ChequeRun = "cheque-run";

// The command defaults to cheque-run, so the cheque-run options need not name it; commandPrint
// passes "print ap-cheques" instead.
QString optionValue(QStringList& arguments, const char* name, bool required,
                    const char* command = ChequeRun)
{
    return takeOption(arguments, name, required, command);
}

QDate dateOption(QStringList& arguments, const char* name)
{
    return takeDateOption(arguments, name, ChequeRun);
}

} // namespace

// Every option is read before the books are opened, so wrong usage is reported without touching
// the data. The options then fill an ap::ChequeRunRequest for ap::runChequeRun.
int commandChequeRun(Context& context)
{
    QStringList arguments = context.arguments;
    const QString currencyName = optionValue(arguments, "--currency", true);
    const QString vendorNo = optionValue(arguments, "--vendor", false);
    // takeDateOption always makes its option required, so both --due and --date must be given.
    const QDate due = dateOption(arguments, "--due");
    const QDate date = dateOption(arguments, "--date");
    const core::GLPeriod period = periodOfOption(optionValue(arguments, "--period", true));
    // Whatever is left once the known options are taken out is an unknown option or a stray value.
    if (!arguments.isEmpty())
        throw UsageError(u"Unknown option " + arguments.first());

    OpenBooks books = openBooks(context, {});
    ap::ChequeRunRequest request;
    // The currency is matched by name, ignoring case, and the last match wins. When no name
    // matches, request.currencyID stays as ChequeRunRequest sets it.
    for (const reference::CurrencyRow& currency : reference::listCurrencies(*books.db)) {
        if (currency.currencyName.compare(currencyName, Qt::CaseInsensitive) == 0)
            request.currencyID = currency.currencyID;
    }
    // Without --vendor, request.vendorID is left as the request sets it.
    if (!vendorNo.isEmpty()) {
        const std::optional<ap::Vendor> vendor = ap::vendorByNumber(*books.db, vendorNo);
        if (!vendor) {
            context.err << "Vendor no. '" << vendorNo << "' not found\n";
            return Failure;
        }
        request.vendorID = vendor->vendorID;
    }
    request.dueDate = due;
    request.chequeDate = date;
    request.glYear = period.year;
    request.glPeriod = period.period;
    // When the company row is missing, a default Company is used instead of stopping the command.
    const company::Company company = company::readCompany(*books.db).value_or(company::Company{});
    WaitingBusyHandler busy(context);
    const ap::ChequeRunResult result = ap::runChequeRun(*books.db, busy, company, request);
    // cancelled means the busy handler gave up once the wait budget ran out, so the command exits
    // with code 3 and the last busy message.
    if (result.cancelled)
        throw LockBusyError(busy.lastMessage());
    // A warning is refused in the same way as a problem, because nobody is there to answer it.
    // When both are present, the problem's message is the one shown.
    if (result.problem || result.warning) {
        const QString message = result.problem ? result.problem->message : result.warning->message;
        context.err << QString(message).replace(u'\r', u'\n') << '\n';
        return Failure;
    }
    context.out << result.message << '\n';
    return Success;
}

// ar-invoices is checked before the first word is taken out, so commandPrintARInvoices receives
// the full argument list, including "ar-invoices".
int commandPrint(Context& context)
{
    QStringList arguments = context.arguments;
    if (!arguments.isEmpty() && arguments.first() == u"ar-invoices")
        return commandPrintARInvoices(context);
    // takeFirst removes "ap-cheques", so only options remain to be read.
    if (arguments.isEmpty() || arguments.takeFirst() != u"ap-cheques")
        throw UsageError(QStringLiteral("print needs what to print: ap-cheques or ar-invoices."));
    const char* command = "print ap-cheques";
    const QString bankName = optionValue(arguments, "--bank", true, command);
    const QString firstText = optionValue(arguments, "--first-number", true, command);
    const QString output = optionValue(arguments, "--out", true, command);
    if (!arguments.isEmpty())
        throw UsageError(u"Unknown option " + arguments.first());
    bool isNumber = false;
    // The whole text must be a number: "1001" gives 1001, while "1001a" fails and is reported as
    // wrong usage.
    const qint64 first = firstText.toLongLong(&isNumber);
    if (!isNumber)
        throw UsageError(u"--first-number needs a whole number, not " + firstText + u'.');
    // The suffix is compared in lower case, so "run.PDF" is accepted, but a file name with no
    // suffix is refused.
    if (QFileInfo(output).suffix().toLower() != u"pdf")
        throw UsageError(QStringLiteral("print ap-cheques needs --out FILE.pdf."));

    OpenBooks books = openBooks(context, {});
    std::optional<int> bankID;
    // The bank is matched by name, ignoring case, and the last match wins.
    for (const reference::BankListRow& row : reference::listBanks(*books.db)) {
        if (row.bank.bankName.compare(bankName, Qt::CaseInsensitive) == 0)
            bankID = row.bank.bankID;
    }
    if (!bankID) {
        context.err << "Bank '" << bankName << "' not found\n";
        return Failure;
    }
    // A relative --out is resolved against the current directory before the print step captures
    // it.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(output));
    QString writeError;
    QString inUseMessage;
    ap::ChequePrintSteps steps;
    // When any of the cheque numbers is already used, the message is kept and false is returned.
    // Printing is then refused instead of asking for confirmation.
    steps.confirmNumbersInUse = [&](const std::vector<qint64>& numbers) {
        QStringList texts;
        for (const qint64 number : numbers)
            texts << QString::number(number);
        inUseMessage = ap::messages::chequeNumbersInUse(texts.join(u", "));
        return false;
    };
    // writeError receives the reason when writeChequesPdf fails, and NotPrinted reports it below.
    steps.print = [&](const std::vector<ap::ChequeToPrint>& cheques,
                      const std::vector<ap::ChequePage>& pages) {
        return ap::writeChequesPdf(path, cheques, pages, QLocale::system(), &writeError);
    };
    WaitingBusyHandler busy(context);
    const ap::ChequePrintResult result =
        ap::printAPCheques(*books.db, busy, *bankID, first, false, steps);
    switch (result.outcome) {
    case ap::ChequePrintResult::Outcome::NothingToPrint:
        context.out << ap::messages::chequesToBePrinted(0) << '\n';
        return Success;
    case ap::ChequePrintResult::Outcome::Cancelled:
        throw LockBusyError(busy.lastMessage());
    case ap::ChequePrintResult::Outcome::Refused:
        context.err << result.message << '\n';
        return Failure;
    // The numbers-in-use message takes precedence; without it, the PDF write error is shown.
    case ap::ChequePrintResult::Outcome::NotPrinted:
        context.err
            << QString(inUseMessage.isEmpty() ? writeError : inUseMessage).replace(u'\r', u'\n')
            << "\nNo cheque was numbered.\n";
        return Failure;
    case ap::ChequePrintResult::Outcome::Printed:
        break;
    }
    // Only the Printed outcome reaches this point; every other outcome has already returned or
    // thrown.
    context.out << "Printed " << result.printed << " cheque(s); the next number is "
                << result.nextNumber << ".\n";
    return Success;
}

} // namespace cli
