/*
 * Tests the single voucher window TfrmJV: balance checks, account choice on lines, read-only
 * posted and generated vouchers, unposting, the save question on close, year entry and the period
 * range question. Windows are created with new and shown, and the WindowBooks destructor deletes
 * whatever is still open. Lines are entered through setData on the lines model, as the grid's
 * editors would. runOk drives the OK path and returns whether the voucher was saved, and any
 * message it shows must have an answer queued first on books.responder.
 */
#include "GLWindowBooks.h"

#include "GLMessages.h"
#include "GLWindowTexts.h"
#include "JVLinesModel.h"
#include "JVPosting.h"
#include "JournalVouchers.h"
#include "TfrmJV.h"
#include "YearEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::money;
using gltest::WindowBooks;

namespace {

// A new voucher in period 1/2026 of the test company, as the list starts it.
gl::TfrmJV* newVoucherWindow(WindowBooks& books)
{
    // The date alone does not decide the period here; year and period are set explicitly to
    // 1/2026.
    gl::JournalVoucher voucher =
        gl::newJournalVoucher(books.db(), books.company, QDate(2026, 1, 20));
    voucher.header.glYear = 2026;
    voucher.header.glPeriod = 1;
    // The final true, against openVoucher's false, is the only difference between a new voucher's
    // window and one opened on a stored voucher.
    auto* window = new gl::TfrmJV(books.context, books.company, voucher, true);
    window->show();
    // Filled so the saved header has a description to compare.
    window->description()->setText(u"Accrual"_s);
    return window;
}

gl::TfrmJV* openVoucher(WindowBooks& books, qint64 jvid)
{
    const std::optional<gl::JournalVoucher> voucher = gl::readJournalVoucher(books.db(), jvid);
    EXPECT_TRUE(voucher.has_value());
    auto* window = new gl::TfrmJV(books.context, books.company, *voucher, false);
    window->show();
    return window;
}

// Types a line as the grid's editors would: amount, then account number.
void typeLine(gl::TfrmJV& window, int row, const QString& amount, const QString& account)
{
    // Appends blank lines until the row exists, so any row can be typed into.
    while (window.lines()->rowCount() <= row)
        window.grid()->appendLine();
    gl::JVLinesModel* lines = window.lines();
    // The amount goes in first and the account second, the same order as the grid's editors.
    lines->setData(lines->index(row, gl::JVLinesModel::Amount), amount, Qt::EditRole);
    lines->setData(lines->index(row, gl::JVLinesModel::GLAccount), account, Qt::EditRole);
}

// Debits 100.00 against credits of 60.00 leave the voucher 40.00 out of balance. OK refuses it,
// the window stays open with both lines, and nothing reaches the JV table.
TEST(TfrmJV, AnUnbalancedVoucherIsRefusedAndKeepsEveryLine)
{
    WindowBooks books;
    gl::TfrmJV* window = newVoucherWindow(books);
    typeLine(*window, 0, u"100.00"_s, u"1000"_s);
    typeLine(*window, 1, u"-60.00"_s, u"2000"_s);
    EXPECT_EQ(window->totalsLabel()->text(), u"Debits: 100.00   Credits: (60.00)"_s);
    books.responder.expect({ui::MessageButton::OK});

    EXPECT_FALSE(window->runOk());

    EXPECT_EQ(books.responder.texts(),
              QStringList{u"Debits and Credits are out of balance by 40.00"_s});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lines()->rowCount(), 2);
    // The typed -60.00 is kept as money(-6000): money counts hundredths.
    EXPECT_EQ(window->lines()->lines()[1].glAmount, money(-6000));
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV"_s), 0);
}

TEST(TfrmJV, OkRecomputesTheTotalsFromTheLinesAndSavesHeaderAndLinesTogether)
{
    WindowBooks books;
    gl::TfrmJV* window = newVoucherWindow(books);
    typeLine(*window, 0, u"100.00"_s, u"1000"_s);
    typeLine(*window, 1, u"-60.00"_s, u"2000"_s);
    // A third line balances it; an appended line left empty is no line.
    typeLine(*window, 2, u"-40.00"_s, u"4000"_s);
    // This trailing blank line is left out of the save, so three lines are stored.
    window->grid()->appendLine();
    // The id exists before saving, which lets the test read the voucher back.
    const qint64 jvid = window->voucher().header.jvid;

    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();

    const std::optional<gl::JournalVoucher> saved = gl::readJournalVoucher(books.db(), jvid);
    ASSERT_TRUE(saved);
    // jvAmount is the debit total of 100.00, money(10000), not the lines' net, which is zero.
    EXPECT_EQ(saved->header.jvAmount, money(10000));
    EXPECT_EQ(saved->header.transDescription, u"Accrual"_s);
    ASSERT_EQ(saved->lines.size(), 3u);
    // Account number 4000 resolves to account id 3, and the third line gets seq 3.
    EXPECT_EQ(saved->lines[2].glAccountID, 3);
    EXPECT_EQ(saved->lines[2].seq, 3);
}

TEST(TfrmJV, ASuspendedAccountIsRefusedOnANewLineHoweverItIsChosen)
{
    enum class Way { Typed, Picked, DroppedDown };
    for (Way way : {Way::Typed, Way::Picked, Way::DroppedDown}) {
        SCOPED_TRACE(static_cast<int>(way));
        WindowBooks books;
        gl::TfrmJV* window = newVoucherWindow(books);
        typeLine(*window, 0, u"100.00"_s, u"1000"_s);
        // Row 0's amount is changed to 50, so the test can check that the refusal leaves the
        // earlier edits untouched.
        window->lines()->setData(window->lines()->index(0, gl::JVLinesModel::Amount), u"50"_s,
                                 Qt::EditRole);
        window->grid()->appendLine();
        books.responder.expect({ui::MessageButton::OK});

        bool taken = false;
        gl::JVLinesModel* lines = window->lines();
        switch (way) {
        case Way::Typed:
            taken = lines->setData(lines->index(1, gl::JVLinesModel::GLAccount), u"5000"_s,
                                   Qt::EditRole);
            break;
        case Way::Picked:
            window->grid()->setAccountPicker(
                [](std::optional<int>) { return std::optional<int>(4); });
            taken = window->grid()->pickAccountForLine(1);
            break;
        case Way::DroppedDown:
            // The drop-down sets the account through AccountIdRole on the name column rather than
            // through the number.
            taken = lines->setData(lines->index(1, gl::JVLinesModel::AccountName), qint64{4},
                                   gl::JVLinesModel::AccountIdRole);
            break;
        }

        EXPECT_FALSE(taken);
        EXPECT_EQ(books.responder.texts(), QStringList{gl::messages::AccountSuspended});
        EXPECT_EQ(lines->accountIdAt(1), std::nullopt);
        // The rest of the input stays.
        EXPECT_EQ(lines->accountIdAt(0), std::optional<int>(1));
        EXPECT_EQ(lines->lines()[0].glAmount, money(5000));
    }
}

TEST(TfrmJV, ALineThatAlreadyHadASuspendedAccountKeepsIt)
{
    WindowBooks books;
    // 25.00 to account 4 and 25.00 back to account 1.
    books.addVoucher(1, 2026, 2, 1001, {{1, 4, money(2500)}, {2, 1, money(-2500)}});
    gl::TfrmJV* window = openVoucher(books, 1);
    gl::JVLinesModel* lines = window->lines();
    EXPECT_EQ(window->totalsLabel()->text(), u"Debits: 25.00   Credits: (25.00)"_s);

    // Another amount on the rent line, and an unknown number typed over the bank's.
    typeLine(*window, 0, u"30.00"_s, u"5000"_s);
    // Both lines now carry 30.00, so the voucher still balances.
    typeLine(*window, 1, u"-30.00"_s, u"1000"_s);
    books.responder.expect({ui::MessageButton::OK});
    EXPECT_FALSE(
        lines->setData(lines->index(1, gl::JVLinesModel::GLAccount), u"9999"_s, Qt::EditRole));
    EXPECT_EQ(books.responder.texts(), QStringList{gl::windowtexts::CellAccountNotFound});
    // Cleared so the failure text printed from runOk shows only messages from the save.
    books.responder.clear();

    ASSERT_TRUE(window->runOk()) << books.responder.texts().join(u'|').toStdString();
    const std::optional<gl::JournalVoucher> saved = gl::readJournalVoucher(books.db(), 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->lines[0].glAccountID, 4);
    EXPECT_EQ(saved->lines[0].glAmount, money(3000));
}

TEST(TfrmJV, PostedAndGeneratedVouchersAreReadOnly)
{
    struct Case {
        const char* source;
        bool posted;
        int year;
        bool unpostVisible;
        bool unpostEnabled;
    };
    // Every case is read-only. The Unpost button shows only on posted vouchers, and it is enabled
    // only for a GL voucher in an open year. A posted AP voucher and one in the closed year 2025
    // show it disabled.
    const Case cases[] = {
        {"GL", true, 2026, true, true},
        {"GL", true, 2025, true, false}, // a closed year
        {"AP", true, 2026, true, false},
        {"AP", false, 2026, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.posted ? " posted " : " unposted ") +
                     std::to_string(c.year));
        WindowBooks books;
        books.addVoucher(1, c.year, 3, 1001, {{1, 1, money(1000)}, {2, 2, money(-1000)}}, false,
                         QString::fromLatin1(c.source));
        // No WHERE clause is needed: this book holds just the one voucher.
        if (c.posted)
            books.db().execute(u"UPDATE JV SET Posted = 1"_s);
        gl::TfrmJV* window = openVoucher(books, 1);
        gl::JVLinesModel* lines = window->lines();

        EXPECT_TRUE(window->isReadOnly());
        EXPECT_EQ(window->postedLabel()->isVisible(), c.posted);
        EXPECT_EQ(window->unpostButton()->isVisible(), c.unpostVisible);
        EXPECT_EQ(window->unpostButton()->isEnabled(), c.unpostEnabled);
        EXPECT_TRUE(window->jvNumber()->isReadOnly());
        // Neither the cell's flags nor setData allow an edit.
        EXPECT_FALSE(lines->flags(lines->index(0, gl::JVLinesModel::Amount)) & Qt::ItemIsEditable);
        EXPECT_FALSE(
            lines->setData(lines->index(0, gl::JVLinesModel::Amount), u"5"_s, Qt::EditRole));
        // appendLine adds nothing to a read-only voucher, so two lines remain.
        window->grid()->appendLine();
        EXPECT_EQ(lines->rowCount(), 2);

        // OK changes nothing and closes.
        const std::optional<gl::JournalVoucher> before = gl::readJournalVoucher(books.db(), 1);
        window->okButton()->click();
        // OK on a read-only voucher leaves the stored voucher unchanged and shows no message.
        EXPECT_EQ(gl::readJournalVoucher(books.db(), 1), before);
        EXPECT_TRUE(books.responder.texts().isEmpty());
    }
}

TEST(TfrmJV, AnAPVoucherShowsItsVendor)
{
    WindowBooks books;
    books.db().execute(
        u"INSERT INTO Vendor (VendorID, VendorNo, VendorName) VALUES (10000, 1001, 'Acme')"_s);
    books.addVoucher(1, 2026, 3, 1001, {{1, 1, money(1000)}, {2, 2, money(-1000)}}, false, u"AP"_s);
    gl::TfrmJV* window = openVoucher(books, 1);
    EXPECT_EQ(window->description()->text(), u"Voucher 1001 for Acme (1001)"_s);
}

TEST(TfrmJV, UnpostingMakesAPostedVoucherEditableAgain)
{
    WindowBooks books;
    books.addVoucher(1, 2026, 3, 1001, {{1, 1, money(1000)}, {2, 2, money(-1000)}});
    gltest::ScriptedBusy busy;
    // Posted through the real posting routine, so the window opens on a voucher that posting
    // actually wrote.
    ASSERT_EQ(gl::postJournalVouchers(books.db(), busy, nullptr, false).posted, 1);
    gl::TfrmJV* window = openVoucher(books, 1);
    ASSERT_TRUE(window->isReadOnly());
    // Yes answers the unpost question.
    books.responder.expect({ui::MessageButton::Yes});

    window->unpostButton()->click();

    EXPECT_EQ(books.responder.texts(), QStringList{gl::messages::UnpostQuestion});
    EXPECT_FALSE(window->isReadOnly());
    EXPECT_FALSE(window->postedLabel()->isVisible());
    // After unposting, no GLHist rows remain.
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM GLHist"_s), 0);
    // Lines accept edits again.
    EXPECT_TRUE(window->lines()->setData(window->lines()->index(0, gl::JVLinesModel::Amount),
                                         u"5"_s, Qt::EditRole));
}

// Closing with unsaved changes asks whether to save. Yes runs the same checks as OK, the lone
// 10.00 line fails the balance check, and close() returns false with the window still open and
// nothing saved.
TEST(TfrmJV, ClosingANewVoucherWithChangesAsksAndYesSavesThroughTheChecks)
{
    WindowBooks books;
    gl::TfrmJV* window = newVoucherWindow(books);
    typeLine(*window, 0, u"10.00"_s, u"1000"_s);
    books.responder.expect({ui::MessageButton::Yes, ui::MessageButton::OK});

    EXPECT_FALSE(window->close());

    EXPECT_EQ(books.responder.texts(),
              (QStringList{u"Do you want to save changes?"_s,
                           u"Debits and Credits are out of balance by 10.00"_s}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV"_s), 0);
}

TEST(TfrmJV, AYearIsTypedAsTwoDigits)
{
    struct Case {
        QString typed;
        int year; // 0: refused
    };
    // Two digits are expanded: 49 becomes 2049 and 50 becomes 1950. The three-digit "100" is
    // refused and the year stays 2026 from newVoucherWindow.
    const Case cases[] = {{u"49"_s, 2049}, {u"50"_s, 1950}, {u"100"_s, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        WindowBooks books;
        gl::TfrmJV* window = newVoucherWindow(books);
        gl::YearEdit* year = window->year();
        // Selected first so the keys replace the year instead of adding to it.
        year->selectAll();
        QTest::keyClicks(year, c.typed);
        if (c.year == 0)
            books.responder.expect({ui::MessageButton::OK});
        // Returns whether the typed year was accepted.
        const bool taken = year->commitPendingEdit();
        EXPECT_EQ(taken, c.year != 0);
        EXPECT_EQ(year->year(), c.year != 0 ? c.year : 2026);
        if (c.year == 0) {
            EXPECT_EQ(books.responder.texts(),
                      QStringList{u"Period invalid...\rEnter year as 2 digits"_s});
        }
    }
}

} // namespace

namespace {

TEST(TfrmJV, APeriodOutsideTheExpectedRangeIsAskedOnceAndCancelSavesNothing)
{
    WindowBooks books;
    // Periods before 6/2026 are unexpected: the new voucher's 1/2026 is asked about.
    books.company.wPeriodFromYYYY = 2026;
    // Set before the window is created, since the company is passed to its constructor.
    books.company.wPeriodFromPP = 6;
    gl::TfrmJV* window = newVoucherWindow(books);
    typeLine(*window, 0, u"10.00"_s, u"1000"_s);
    typeLine(*window, 1, u"-10.00"_s, u"2000"_s);

    books.responder.expect({ui::MessageButton::Cancel});
    // Cancel on the period question saves nothing and leaves the window open.
    window->okButton()->click();
    ASSERT_EQ(books.responder.shown().size(), 1);
    EXPECT_EQ(books.responder.shown().front().buttons,
              (QList<ui::MessageButton>{ui::MessageButton::OK, ui::MessageButton::Cancel}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV"_s), 0);

    books.responder.clear();
    books.responder.expect({ui::MessageButton::OK});
    // Asked again on the next OK, still in one box, and OK this time saves the voucher in period
    // 1.
    window->okButton()->click();
    EXPECT_EQ(books.responder.shown().size(), 1);
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV WHERE GLPeriod = 1"_s), 1);
}

} // namespace
