#pragma once

// Cheque printing: the unnumbered cheques of one bank in vendor-name order, laid out on
// pre-printed forms (a continuation page with a voided face uses up a number), and the numbers
// kept only once the pages came out right. Numbers already used on the bank are warned about
// before a run uses them.

#include "Money.h"
#include "Problem.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace store {
class BusyHandler;
class Database;
} // namespace store

namespace ap {

struct ChequeStubLine {
    QString invoiceNo;
    QDate invoiceDate;
    core::Money payment;
};

struct ChequeToPrint {
    qint64 chequeID = 0;
    QString vendorNo;
    QString vendorName;
    QString addressLine1;
    QString addressLine2;
    QString cityStateZip;
    QString country;
    QString currencyName;
    QDate chequeDate;
    core::Money amount;
    std::vector<ChequeStubLine> stub;
};

// One printed page: a cheque's face (or, on a continuation page, a voided face) and its stub
// lines from `firstStubLine`.
struct ChequePage {
    int cheque = 0;      // index into the cheques printed
    qint64 number = 0;   // the number this page's form uses up
    bool voided = false; // a continuation page
    int firstStubLine = 0;
    int stubLines = 0;
};

// Stub lines below the face on a Letter page inside its margins.
inline constexpr int StubLinesPerPage = 34;

// "<City>, <StateProv>     <ZipCode>", each part only when given.
QString cityStateZip(const QString& city, const QString& stateProv, const QString& zipCode);

// The unnumbered cheques of the bank that have a vendor, by vendor name and number.
std::vector<ChequeToPrint> chequesToPrint(store::Database& db, int bankID);

// The pages in order; each cheque's number is that of its first page.
std::vector<ChequePage> layChequePages(const std::vector<ChequeToPrint>& cheques,
                                       qint64 firstNumber, int stubLinesPerPage = StubLinesPerPage);

// Numbers from `first` to `last` that cheques of the bank already carry, in order.
std::vector<qint64> numbersInUse(store::Database& db, int bankID, qint64 first, qint64 last);

struct ChequePrintResult {
    enum class Outcome {
        NothingToPrint,
        Refused,    // a cheque window is open, or the first number is not valid: `message`
        Cancelled,  // the lock stayed busy
        NotPrinted, // the pages did not come out (or the user said No): no number kept
        Printed,    // the numbers are kept
    };
    Outcome outcome = Outcome::NothingToPrint;
    int printed = 0;
    qint64 nextNumber = 0;
    QString message;
};

struct ChequePrintSteps {
    // Numbers already used on the bank: true goes on. Absent: goes on.
    std::function<bool(const std::vector<qint64>& numbers)> confirmNumbersInUse;
    // Writes the pages (a printer or a file); false when they did not come out whole.
    std::function<bool(const std::vector<ChequeToPrint>&, const std::vector<ChequePage>&)> print;
    // "Did cheque(s) print OK?": true for Yes. Absent: the pages written whole are taken as OK.
    std::function<bool()> printedOk;
};

// The run under a write lock on APCheq: the cheques selected again under it, the pages written,
// then the numbers saved in one transaction only to cheques still unnumbered, so a cheque
// numbered elsewhere meanwhile keeps its number. Any failure before the answer takes the No path.
ChequePrintResult printAPCheques(store::Database& db, store::BusyHandler& busy, int bankID,
                                 qint64 firstNumber, bool chequeWindowOpen,
                                 const ChequePrintSteps& steps);

} // namespace ap
