#pragma once
// Books with a small chart of accounts, a company in fiscal year 2026 and vouchers written as
// plain rows, for the general ledger's tests.

#include "Company.h"
#include "JVRecords.h"
#include "Query.h"
#include "TableLocks.h"
#include "TestBooks.h"

#include <QProcess>

#include <optional>
#include <vector>

namespace gltest {

inline core::Money money(qint64 cents)
{
    return core::Money::fromTenThousandths(cents * 100);
}

class GLBooks : public testsupport::TestBooks {
public:
    // Accounts 1 "1000" Bank, 2 "2000" Payables, 3 "4000" Sales, 4 "5000" Rent (suspended).
    GLBooks()
    {
        db().execute(QStringLiteral(
            "INSERT INTO GLAccnt (GLAccountID, GLAccount, AccountName, AccountType, Suspended) "
            "VALUES (1, '1000', 'Bank', 1, 0), (2, '2000', 'Payables', 2, 0), "
            "(3, '4000', 'Sales', 3, 0), (4, '5000', 'Rent', 4, 1);"
            "INSERT INTO Company (CompanyNo, CompanyName, FiscalYear) VALUES (1, 'Test', 2026);"));
        company.companyName = QStringLiteral("Test");
        company.fiscalYear = 2026;
    }

    void addVoucher(qint64 jvid, int year, int period, qint64 number,
                    const std::vector<gl::JVLine>& lines, bool autoReverse = false,
                    const QString& source = QStringLiteral("GL"))
    {
        gl::JVHeader header;
        header.jvid = jvid;
        header.glYear = year;
        header.glPeriod = period;
        header.jvNumber = number;
        header.source = source;
        header.transType = source == u"GL" ? QStringLiteral("JV") : QStringLiteral("Inv");
        header.transDate = QDate(year, 1, 15);
        header.transDescription = QStringLiteral("Voucher %1").arg(number);
        header.autoReverse = autoReverse;
        header.jvAmount = gl::totalsOf(lines).debits;
        if (source == u"AP") {
            header.vendorID = 10000;
            header.apInvoiceID = 7;
        }
        gl::insertJVHeader(db(), header);
        gl::insertJVLines(db(), jvid, lines);
    }

    // The amount of one GLActual column; nullopt when the row or the value is NULL.
    std::optional<qint64> actual(int account, int year, int period)
    {
        store::Query read = db().query(QStringLiteral("SELECT Amount%1 FROM GLActual WHERE "
                                                      "GLAccountID = ? AND GLYear = ?")
                                           .arg(period));
        read.bindInteger(1, account).bindInteger(2, year);
        if (!read.next() || read.isNull(0))
            return std::nullopt;
        return read.money(0).tenThousandths() / 100;
    }

    qint64 count(const QString& sql)
    {
        store::Query read = db().query(sql);
        return read.next() ? read.integer(0) : -1;
    }

    company::Company company;
};

// Answers Retry a given number of times, then Cancel; keeps every question.
class ScriptedBusy : public store::BusyHandler {
public:
    explicit ScriptedBusy(int retries = 0)
        : m_retries(retries)
    {}
    store::BusyAnswer onBusy(const QString& message) override
    {
        messages << message;
        return messages.size() > m_retries ? store::BusyAnswer::Cancel : store::BusyAnswer::Retry;
    }
    QStringList messages;

private:
    int m_retries;
};

// A second workstation holding a lock; it lets go when its standard input closes.
class LockHolder {
public:
    LockHolder(const QString& database, const QString& kind, const QString& table)
    {
        m_process.start(QStringLiteral(LOCK_HOLDER_PATH), {database, kind, table});
        m_process.waitForReadyRead(10000);
        m_ready = m_process.readLine().trimmed() == "ready";
    }
    ~LockHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace gltest
