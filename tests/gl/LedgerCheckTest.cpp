// The books check of the ledger: history that does not match a voucher's lines and its flag,
// and a voucher amount that is not its debit total, each named; vouchers posted by the run pass.

#include "LedgerCheck.h"
#include "GLBooks.h"
#include "JVPosting.h"

#include <gtest/gtest.h>

using namespace gltest;

// Every case starts from the same books: vouchers 1001 and 1002 posted by postJournalVouchers,
// then voucher 1003 added unposted with no history. One damaging statement is then run, and each
// check must name exactly the vouchers listed, labelled by JV number and period/year.
TEST(LedgerCheck, NamesVouchersWhoseHistoryOrAmountDisagreeWithTheirLines)
{
    struct Case {
        const char* name;
        QString damage;
        QStringList history;
        QStringList amounts;
    };
    // The "a reversal gone" case shows that posting voucher 1001 writes JVR history rows, and that
    // losing one of them counts as a mismatch. Doubling voucher 1002's lines trips both checks:
    // its amount stays 5.00 while its debits become 10.00.
    const Case cases[] = {
        {"none", QString(), {}, {}},
        {"flag reset",
         QStringLiteral("UPDATE JV SET Posted = 0 WHERE JVID = 2"),
         {QStringLiteral("JV 1002 (6/2026) is not posted, but has GL history.")},
         {}},
        {"flag set without history",
         QStringLiteral("UPDATE JV SET Posted = 1 WHERE JVID = 3"),
         {QStringLiteral("JV 1003 (7/2026) is posted, but its GL history does not match its "
                         "lines.")},
         {}},
        {"a history row gone",
         QStringLiteral("DELETE FROM GLHist WHERE JVNumber = 1002 AND GLAccountID = 1"),
         {QStringLiteral("JV 1002 (6/2026) is posted, but its GL history does not match its "
                         "lines.")},
         {}},
        {"a reversal gone",
         QStringLiteral("DELETE FROM GLHist WHERE JVNumber = 1001 AND TransType = 'JVR' AND "
                        "GLAccountID = 3"),
         {QStringLiteral("JV 1001 (12/2026) is posted, but its GL history does not match its "
                         "lines.")},
         {}},
        {"a line changed after posting",
         QStringLiteral("UPDATE JVDet SET GLAmount = GLAmount * 2 WHERE JVID = 2"),
         {QStringLiteral("JV 1002 (6/2026) is posted, but its GL history does not match its "
                         "lines.")},
         {QStringLiteral("JV 1002 (6/2026): its amount 5.00 differs from its debit total "
                         "10.00.")}},
        {"amount not the debit total",
         QStringLiteral("UPDATE JV SET JVAmount = 0 WHERE JVID = 3"),
         {},
         {QStringLiteral("JV 1003 (7/2026): its amount 0.00 differs from its debit total 1.00.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLBooks books;
        // Amounts are cents: money(500) is the 5.00 in the amount message, and money(100) is
        // voucher 1003's 1.00.
        books.addVoucher(1, 2026, 12, 1001, {{1, 1, money(2500)}, {2, 3, money(-2500)}}, true);
        books.addVoucher(2, 2026, 6, 1002, {{1, 1, money(500)}, {2, 3, money(-500)}});
        ScriptedBusy busy;
        // Voucher 1003 is added after posting, so the "none" case shows that an unposted voucher
        // without history passes both checks.
        ASSERT_EQ(gl::postJournalVouchers(books.db(), busy, nullptr, false).posted, 2);
        books.addVoucher(3, 2026, 7, 1003, {{1, 1, money(100)}, {2, 3, money(-100)}});
        // The baseline case has an empty statement and runs nothing.
        if (!c.damage.isEmpty())
            books.db().execute(c.damage);

        EXPECT_EQ(gl::historyDifferingFromVouchers(books.db()), c.history);
        EXPECT_EQ(gl::amountsDifferingFromDebits(books.db()), c.amounts);
    }
}
