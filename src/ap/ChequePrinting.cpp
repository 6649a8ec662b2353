/*
 * Prints a bank's waiting cheques and then numbers them. chequesToPrint reads each unnumbered,
 * unposted, non-void cheque with its vendor's address and its stub of paid invoices.
 * layChequePages turns these into pages, one cheque number per page, and numbersInUse finds
 * numbers already taken in that range. printAPCheques runs these steps in order under a write lock
 * on APCheq. It then calls the caller's steps to confirm, print and check the print, and only
 * after that writes the numbers in one transaction.
 */
#include "ChequePrinting.h"

#include "APMessages.h"
#include "Database.h"
#include "Query.h"
#include "StoreError.h"
#include "TableLocks.h"
#include "Transaction.h"

namespace ap {

// Joins the city line with a comma before the state and five spaces before the code, skipping any
// empty part. ("Town", "ST", "12345") gives "Town, ST     12345"; ("Town", "", "12345") gives
// "Town     12345".
QString cityStateZip(const QString& city, const QString& stateProv, const QString& zipCode)
{
    QString text = city;
    if (!stateProv.isEmpty())
        text += u", " + stateProv;
    if (!zipCode.isEmpty())
        text += u"     " + zipCode;
    return text;
}

std::vector<ChequeToPrint> chequesToPrint(store::Database& db, int bankID)
{
    // The inner join leaves out a cheque whose vendor row is missing, while the left join keeps
    // one whose currency is gone. Ordering by name without case, then vendor number and ID, fixes
    // the order in which numbers are later handed out.
    store::Query read = db.query(QStringLiteral(
        "SELECT C.ChequeID, V.VendorNo, V.VendorName, V.AddressLine1, V.AddressLine2, V.City, "
        "V.StateProv, V.ZipCode, V.Country, Cu.CurrencyName, C.ChequeDate, C.ChequeAmount "
        "FROM APCheq C INNER JOIN Vendor V ON C.VendorID = V.VendorID "
        "LEFT JOIN Currency Cu ON Cu.CurrencyID = V.CurrencyID "
        "WHERE C.ChequeNo IS NULL AND C.BankID = ? AND coalesce(C.Posted, 0) = 0 "
        "AND coalesce(C.Void, 0) = 0 "
        "ORDER BY V.VendorName COLLATE UNICODE_NOCASE, V.VendorNo, C.ChequeID"));
    read.bindInteger(1, bankID);
    std::vector<ChequeToPrint> cheques;
    while (read.next()) {
        ChequeToPrint cheque;
        cheque.chequeID = read.integer(0);
        cheque.vendorNo = read.text(1);
        cheque.vendorName = read.text(2);
        cheque.addressLine1 = read.text(3);
        cheque.addressLine2 = read.text(4);
        cheque.cityStateZip = cityStateZip(read.text(5), read.text(6), read.text(7));
        cheque.country = read.text(8);
        cheque.currencyName = read.text(9);
        cheque.chequeDate = read.date(10);
        cheque.amount = read.money(11);
        cheques.push_back(std::move(cheque));
    }
    // The left join lets a payment whose invoice no longer exists still print, with no invoice
    // values. Seq keeps each stub in entry order.
    store::Query stub = db.query(QStringLiteral(
        "SELECT I.InvoiceNo, I.InvoiceDate, A.PaymentAmount FROM APInvChq A "
        "LEFT JOIN APInv I ON I.APInvoiceID = A.APInvoiceID WHERE A.ChequeID = ? ORDER BY A.Seq"));
    for (ChequeToPrint& cheque : cheques) {
        stub.bindInteger(1, cheque.chequeID);
        while (stub.next())
            cheque.stub.push_back(ChequeStubLine{stub.text(0), stub.date(1), stub.money(2)});
        // Reset lets the one prepared statement be bound again for the next cheque.
        stub.reset();
    }
    return cheques;
}

std::vector<ChequePage> layChequePages(const std::vector<ChequeToPrint>& cheques,
                                       qint64 firstNumber, int stubLinesPerPage)
{
    std::vector<ChequePage> pages;
    qint64 number = firstNumber;
    for (int at = 0; at < static_cast<int>(cheques.size()); ++at) {
        const int lines = static_cast<int>(cheques[static_cast<size_t>(at)].stub.size());
        int first = 0;
        do {
            const int onPage = std::min(stubLinesPerPage, lines - first);
            // The third value is true for every page after a cheque's first.
            pages.push_back(ChequePage{at, number++, first > 0, first, onPage});
            first += onPage;
        } while (first < lines);
    }
    return pages;
}

std::vector<qint64> numbersInUse(store::Database& db, int bankID, qint64 first, qint64 last)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT DISTINCT ChequeNo FROM APCheq WHERE BankID = ? AND ChequeNo BETWEEN ? AND ? "
        "ORDER BY ChequeNo"));
    // Any cheque of the bank counts, posted or void included, and each number appears once.
    read.bindInteger(1, bankID).bindInteger(2, first).bindInteger(3, last);
    std::vector<qint64> numbers;
    while (read.next())
        numbers.push_back(read.integer(0));
    return numbers;
}

namespace {

// Each cheque gets the number of its face; a cheque numbered meanwhile keeps its own.
int keepNumbers(store::Database& db, const std::vector<ChequeToPrint>& cheques,
                const std::vector<ChequePage>& pages)
{
    store::Transaction transaction(db);
    store::Query number = db.query(
        QStringLiteral("UPDATE APCheq SET ChequeNo = ? WHERE ChequeID = ? AND ChequeNo IS NULL"));
    int numbered = 0;
    for (const ChequePage& page : pages) {
        // Voided pages get no number written. Of the rest, only the first to reach a cheque can
        // update it, because the WHERE needs ChequeNo still null.
        if (page.voided)
            continue;
        number.bindInteger(1, page.number)
            .bindInteger(2, cheques[static_cast<size_t>(page.cheque)].chequeID);
        // Adds what exec returns, so a cheque that another workstation numbered first adds nothing
        // to the count.
        numbered += number.exec();
        number.reset();
    }
    transaction.commit();
    return numbered;
}

} // namespace

ChequePrintResult printAPCheques(store::Database& db, store::BusyHandler& busy, int bankID,
                                 qint64 firstNumber, bool chequeWindowOpen,
                                 const ChequePrintSteps& steps)
{
    ChequePrintResult result;
    // Setting this first means every early return reports firstNumber as still next.
    result.nextNumber = firstNumber;
    if (chequeWindowOpen) {
        result.outcome = ChequePrintResult::Outcome::Refused;
        result.message = messages::ChequeWindowOpen;
        return result;
    }
    // Zero is accepted; only a negative number is refused, with that number as the text.
    if (firstNumber < 0) {
        result.outcome = ChequePrintResult::Outcome::Refused;
        result.message = messages::invalidChequeNo(QString::number(firstNumber));
        return result;
    }
    store::TableLocks locks(db);
    // Without the lock the run ends as Cancelled, and no message is set here.
    if (!locks.writeLock(QStringLiteral("APCheq"), messages::ChequesBusy, busy)) {
        result.outcome = ChequePrintResult::Outcome::Cancelled;
        return result;
    }
    // Selected again under the lock: what another workstation numbered is no longer here.
    const std::vector<ChequeToPrint> cheques = chequesToPrint(db, bankID);
    // With nothing to print, the run returns with the outcome as initialised.
    if (cheques.empty())
        return result;
    const std::vector<ChequePage> pages = layChequePages(cheques, firstNumber);
    // pages.back() exists here because cheques is non-empty and every cheque has at least one
    // page. The range runs to the last face, voided pages included.
    const std::vector<qint64> inUse = numbersInUse(db, bankID, firstNumber, pages.back().number);
    // When no confirmNumbersInUse step is set, numbers already in use do not stop the run.
    if (!inUse.empty() && steps.confirmNumbersInUse && !steps.confirmNumbersInUse(inUse)) {
        result.outcome = ChequePrintResult::Outcome::NotPrinted;
        return result;
    }
    bool printed = false;
    try {
        // An unset print step counts as not printed. Any exception from it is caught and treated
        // the same way, so nothing gets numbered.
        printed = steps.print && steps.print(cheques, pages);
    } catch (...) {
        printed = false;
    }
    if (!printed || (steps.printedOk && !steps.printedOk())) {
        result.outcome = ChequePrintResult::Outcome::NotPrinted;
        return result;
    }
    result.printed = keepNumbers(db, cheques, pages);
    // The next number follows the last page laid out, so the extra faces of long stubs are used up
    // too; in the layChequePages example it becomes 104.
    result.nextNumber = pages.back().number + 1;
    result.outcome = ChequePrintResult::Outcome::Printed;
    return result;
}

} // namespace ap
