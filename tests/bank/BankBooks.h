#pragma once

// Books with two banks and a month (March 2026) of what was posted to the first: cheques (two of
// the same amount, one void, one unposted), payments (some deposited together, two of the same
// amount on one day, one not yet on the statement), a voucher that moved money in and two direct
// debits of the same amount on the same day. Beside it,
// the statement the bank sent for that month as CSV rows, each with the book entry it stands
// for, so a test can tell a right match from a wrong one.

#include "BankLock.h"
#include "BookEntries.h"
#include "Company.h"
#include "CompanyRecord.h"
#include "Query.h"
#include "TableLocks.h"
#include "TestBooks.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace banktest {

// Answers every busy lock with Cancel, remembering the message.
class CancelBusy : public store::BusyHandler {
public:
    store::BusyAnswer onBusy(const QString& message) override
    {
        messages << message;
        return store::BusyAnswer::Cancel;
    }
    QStringList messages;
};

struct MonthLine {
    const char* row; // date,reference,counterparty,text,amount
    // What the line stands for: "C<ChequeID>", "P<PaymentID>", "J<JVID>.<Seq>", several joined
    // by '+'; empty where the books hold nothing for it yet (a fee).
    const char* entries;
    // Two entries are equally good for it: auto-match must leave it to the person.
    bool leftForPerson = false;
};

// The bank's lines for March, in the bank's order.
inline const std::vector<MonthLine>& marchLines()
{
    static const std::vector<MonthLine> lines = {
        {"2026-03-03,,Riverside Dental Clinic,DEPOSIT,450.00", "P0"},
        {"2026-03-04,1001,,CHEQUE 1001,-186.40", "C0"},
        {"2026-03-06,,,DEPOSIT 2 ITEMS,430.50", "P1+P2"},
        {"2026-03-07,1002,,CHEQUE 1002,-213.90", "C1"},
        {"2026-03-12,1003,,CHEQUE 1003,-500.00", "C2"},
        {"2026-03-13,,ATLAS FITNESS,DEPOSIT,275.00", "P3"},
        {"2026-03-13,1004,,CHEQUE 1004,-500.00", "C3"},
        {"2026-03-16,,,TRANSFER FROM SAVINGS,2000.00", "J0.1"},
        {"2026-03-18,,,DIRECT DEBIT ALARM SERVICE,-75.00", "J2.2"},
        {"2026-03-18,,,DIRECT DEBIT INSURANCE,-75.00", "J1.2"},
        {"2026-03-19,,MAPLE STREET BAKERY,DEPOSIT,275.00", "P4"},
        {"2026-03-20,1005,,CHEQUE 1005,-98.75", "C4"},
        {"2026-03-22,0001007,,CHQ 0001007,-1250.00", "C6"},
        {"2026-03-23,1009,,CHEQUE 1009,-64.10", "C8"},
        {"2026-03-24,1010,,CHEQUE 1010,-310.00", "C9"},
        {"2026-03-25,,,DEPOSIT 3 ITEMS,1175.25", "P5+P6+P7"},
        {"2026-03-26,,Northwind Traders,DEPOSIT,640.00", "P8"},
        {"2026-03-27,1011,,CHEQUE 1011,-42.00", "C10"},
        {"2026-03-27,1012,,CHEQUE 1012,-1875.60", "C11"},
        {"2026-03-30,,,DEPOSIT,95.00", "P9", true},
        {"2026-03-30,1013,,CHEQUE 1013,-18.99", "C12"},
        {"2026-03-31,,,MONTHLY SERVICE FEE,-12.50", ""},
    };
    return lines;
}

inline constexpr const char* MarchOpening = "5000.00";

class BankBooks : public testsupport::TestBooks {
public:
    BankBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (1, '1000', 'Bank', 1, 0), (2, '2000', 'Payables', 2, 0), "
            "(3, '1200', 'Receivables', 1, 0), (4, '6100', 'Bank charges', 4, 0), "
            "(5, '3000', 'Savings', 1, 0), (6, '1010', 'Second bank', 1, 0);"
            "INSERT INTO Company (CompanyNo, CompanyName, FiscalYear) VALUES (1, 'Test', 2026);"
            "INSERT INTO JVCtl (NextJVID, NextJVNumber) VALUES (4, 5);"
            "INSERT INTO Bank (BankID, BankName, CurrencyID, BankGLAccountID) VALUES "
            "  (1, 'Main Bank', NULL, 1), (2, 'Second Bank', NULL, 6);"
            "INSERT INTO Vendor (VendorID, VendorNo, VendorName) VALUES "
            "  (10000, '1001', 'Office Supply Depot'), (10001, '1002', 'City Power and Light'),"
            "  (10002, '1003', 'Harbor Freight Lines'), (10003, '1004', 'Green Leaf Landscaping');"
            "INSERT INTO Customer (CustomerID, CustomerNo, CustomerName) VALUES "
            "  (20000, '2001', 'Riverside Dental Clinic'), (20001, '2002', 'Maple Street Bakery'),"
            "  (20002, '2003', 'Northwind Traders'), (20003, '2004', 'Atlas Fitness');"
            // Cheques: 5 is void, 7 not posted; 2 and 3 of the same amount.
            "INSERT INTO APCheq (ChequeID, ChequeNo, VendorID, BankID, GLYear, GLPeriod, "
            "ChequeDate, ChequeAmount, Reconciled, Posted, Void) VALUES "
            "  (0, 1001, 10000, 1, 2026, 3, '2026-03-02', 1864000, 0, 1, 0),"
            "  (1, 1002, 10001, 1, 2026, 3, '2026-03-04', 2139000, 0, 1, 0),"
            "  (2, 1003, 10002, 1, 2026, 3, '2026-03-09', 5000000, 0, 1, 0),"
            "  (3, 1004, 10003, 1, 2026, 3, '2026-03-10', 5000000, 0, 1, 0),"
            "  (4, 1005, 10000, 1, 2026, 3, '2026-03-16', 987500, 0, 1, 0),"
            "  (5, 1006, 10001, 1, 2026, 3, '2026-03-17', 4400000, 0, 1, 1),"
            "  (6, 1007, 10002, 1, 2026, 3, '2026-03-18', 12500000, 0, 1, 0),"
            "  (7, 1008, 10003, 1, 2026, 3, '2026-03-19', 777700, 0, 0, 0),"
            "  (8, 1009, 10003, 1, 2026, 3, '2026-03-19', 641000, 0, 1, 0),"
            "  (9, 1010, 10001, 1, 2026, 3, '2026-03-20', 3100000, 0, 1, 0),"
            "  (10, 1011, 10000, 1, 2026, 3, '2026-03-23', 420000, 0, 1, 0),"
            "  (11, 1012, 10002, 1, 2026, 3, '2026-03-24', 18756000, 0, 1, 0),"
            "  (12, 1013, 10003, 1, 2026, 3, '2026-03-26', 189900, 0, 1, 0),"
            "  (13, 1014, 10000, 2, 2026, 3, '2026-03-26', 189900, 0, 1, 0);"
            // Payments: 1+2 and 5+6+7 are deposited together; 3 and 4 of the same amount, 9 and
            // 10 too (10 not on the statement yet); 11 is not posted.
            "INSERT INTO ARPmt (PaymentID, ChequeNo, CustomerID, BankID, GLYear, GLPeriod, "
            "PaymentDate, ChequeAmount, Posted, Reconciled) VALUES "
            "  (0, '4410', 20000, 1, 2026, 3, '2026-03-02', 4500000, 1, 0),"
            "  (1, '1187', 20001, 1, 2026, 3, '2026-03-05', 1200000, 1, 0),"
            "  (2, '5521', 20002, 1, 2026, 3, '2026-03-05', 3105000, 1, 0),"
            "  (3, '778', 20003, 1, 2026, 3, '2026-03-12', 2750000, 1, 0),"
            "  (4, '8812', 20001, 1, 2026, 3, '2026-03-18', 2750000, 1, 0),"
            "  (5, '3001', 20000, 1, 2026, 3, '2026-03-23', 800000, 1, 0),"
            "  (6, '3002', 20003, 1, 2026, 3, '2026-03-23', 952500, 1, 0),"
            "  (7, '3003', 20002, 1, 2026, 3, '2026-03-24', 10000000, 1, 0),"
            "  (8, '3010', 20002, 1, 2026, 3, '2026-03-25', 6400000, 1, 0),"
            "  (9, '3011', 20000, 1, 2026, 3, '2026-03-29', 950000, 1, 0),"
            "  (10, '3012', 20003, 1, 2026, 3, '2026-03-28', 950000, 1, 0),"
            "  (11, '3013', 20001, 1, 2026, 3, '2026-03-29', 130000, 0, 0);"
            // Vouchers: 0 moved savings into the bank; 1 and 2 are two direct debits of the
            // same amount on the same day; 3 is a cheque's own voucher, which the cheque stands
            // for.
            "INSERT INTO JV (JVID, GLYear, GLPeriod, JVNumber, Source, TransType, TransDate, "
            "TransDescription, JVAmount, Posted, AutoReverse, ChequeID, PaymentID) VALUES "
            "  (0, 2026, 3, 1, 'GL', 'JV', '2026-03-15', 'Transfer from savings', 20000000, 1, 0,"
            "   NULL, NULL),"
            "  (1, 2026, 3, 2, 'GL', 'JV', '2026-03-17', 'Insurance', 750000, 1, 0, NULL, NULL),"
            "  (2, 2026, 3, 3, 'GL', 'JV', '2026-03-17', 'Alarm service', 750000, 1, 0, NULL,"
            "   NULL),"
            "  (3, 2026, 3, 4, 'AP', 'Chq', '2026-03-02', 'AP Cheque 1001', 1864000, 1, 0, 0,"
            "   NULL);"
            "INSERT INTO JVDet (JVID, Seq, GLAccountID, GLAmount) VALUES "
            "  (0, 1, 1, 20000000), (0, 2, 5, -20000000),"
            "  (1, 1, 4, 750000), (1, 2, 1, -750000),"
            "  (2, 1, 4, 750000), (2, 2, 1, -750000),"
            "  (3, 1, 2, 1864000), (3, 2, 1, -1864000);"));
        company = *company::readCompany(db());
    }

    // The statement as a CSV file: a heading row and the lines in the order given.
    static QByteArray csvOf(const std::vector<MonthLine>& lines)
    {
        QByteArray text = "Date,Reference,Counterparty,Text,Amount\n";
        for (const MonthLine& line : lines)
            text += QByteArray(line.row) + '\n';
        return text;
    }

    static bank::CsvLayout layout()
    {
        bank::CsvLayout layout;
        layout.referenceColumn = 2;
        layout.counterpartyColumn = 3;
        layout.textColumn = 4;
        layout.amountColumn = 5;
        layout.currency = QStringLiteral("USD");
        return layout;
    }

    static std::vector<MonthLine> shuffled(unsigned seed)
    {
        std::vector<MonthLine> lines = marchLines();
        std::mt19937 random(seed);
        std::shuffle(lines.begin(), lines.end(), random);
        return lines;
    }

    std::unique_ptr<bank::BankLock> lock(int bankID = 1)
    {
        CancelBusy busy;
        std::unique_ptr<bank::BankLock> held = bank::BankLock::take(
            db(), bankID, bankID == 1 ? QStringLiteral("Main Bank") : QStringLiteral("Second"),
            busy);
        if (!held)
            throw std::runtime_error("the bank is locked");
        return held;
    }

    qint64 count(const QString& sql)
    {
        store::Query read = db().query(sql);
        return read.next() ? read.integer(0) : -1;
    }

    company::Company company;
};

// "C3", "P1+P2", "J0.1" as entry keys.
inline std::vector<bank::EntryRef> entriesNamed(const QString& text)
{
    std::vector<bank::EntryRef> refs;
    for (const QString& part : text.split(u'+', Qt::SkipEmptyParts)) {
        const QChar kind = part.front();
        const QStringList keys = part.mid(1).split(u'.');
        bank::EntryRef ref;
        ref.kind = kind == u'C'   ? bank::EntryKind::Cheque
                   : kind == u'P' ? bank::EntryKind::Payment
                                  : bank::EntryKind::VoucherLine;
        ref.id = keys.value(0).toLongLong();
        ref.seq = keys.value(1).toInt();
        refs.push_back(ref);
    }
    std::sort(refs.begin(), refs.end());
    return refs;
}

} // namespace banktest
