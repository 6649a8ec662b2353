/*
 * Exercises the journal voucher list window (TfrmJVs) and its posting dialog (TfrmJVsPost), each
 * test or case on a fresh WindowBooks. Message box answers are queued with books.responder.expect
 * before the action, and responder.texts() afterwards lists the questions in the order they were
 * shown. books.access.granted scripts the right check, and books.access.asked records each check
 * as "right/displayName". Where posting would run modally, the test installs a runner lambda that
 * records what the dialog showed and calls runPosting directly. The database is then counted to
 * see what was written.
 */
#include "GLWindowBooks.h"

#include "GLMessages.h"
#include "JournalVouchers.h"
#include "Report.h"
#include "TfrmJV.h"
#include "TfrmJVs.h"
#include "TfrmJVsFilter.h"
#include "TfrmJVsFind.h"
#include "TfrmJVsPost.h"
#include "TfrmPreview.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using gltest::money;
using gltest::WindowBooks;

namespace {

// Two lines that net to zero, so every voucher built from them is balanced and the vouchers differ
// only by id, period and number.
const std::vector<gl::JVLine> Balanced = {{1, 1, money(1000)}, {2, 2, money(-1000)}};

// Vouchers 1001 (2026/1), 1002 (2026/2) unposted and 1003 (2026/2) posted.
void addThreeVouchers(WindowBooks& books)
{
    books.addVoucher(1, 2026, 1, 1001, Balanced);
    books.addVoucher(2, 2026, 2, 1002, Balanced);
    books.addVoucher(3, 2026, 2, 1003, Balanced);
    // Voucher 3 is marked posted straight in SQL rather than through posting, so the book starts
    // with one posted voucher.
    books.db().execute(u"UPDATE JV SET Posted = 1 WHERE JVID = 3"_s);
}

// Numbers in model row order, which is the order the list shows, so sorting and filtering can be
// compared as plain lists.
QList<qint64> numbersOf(const gl::TfrmJVs& list)
{
    QList<qint64> numbers;
    for (const gl::JVHeader& row : list.model()->rows())
        numbers << row.jvNumber;
    return numbers;
}

TEST(TfrmJVs, ClosingWithUnpostedVouchersOffersToPostThem)
{
    // With two unposted vouchers (1001 and 1002) Exit offers to post them; with an empty book
    // nothing is offered and the unposted count is still 0.
    for (int unposted : {2, 0}) {
        SCOPED_TRACE(unposted);
        WindowBooks books;
        if (unposted > 0)
            addThreeVouchers(books);
        gl::TfrmJVs list(books.context);
        list.show();
        QStringList offered;
        // The runner stands in for the dialog's own modal run: it keeps the count label's text,
        // posts, and reports whether the dialog accepted.
        list.setPostRunner([&](gl::TfrmJVsPost& dialog) {
            offered << dialog.countLabel()->text();
            dialog.runPosting();
            return dialog.result() == QDialog::Accepted;
        });

        list.action(ui::ListCommand::Exit)->trigger();

        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(offered, unposted > 0 ? QStringList{u"2 JV(s) to be posted"_s} : QStringList());
        // coalesce counts a NULL Posted as unposted, so 0 here means Exit posted everything that
        // was waiting.
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV WHERE coalesce(Posted, 0) = 0"_s), 0);
    }
}

TEST(TfrmJVs, PostAsksForTheJVsRightFirst)
{
    // Refused, the right is still asked once but the dialog never runs and voucher 1 stays
    // unposted; granted, the dialog runs once and posts it.
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        WindowBooks books;
        addThreeVouchers(books);
        books.access.granted = granted;
        gl::TfrmJVs list(books.context);
        list.show();
        int shown = 0;
        list.setPostRunner([&](gl::TfrmJVsPost& dialog) {
            ++shown;
            dialog.runPosting();
            return dialog.result() == QDialog::Accepted;
        });

        list.postAction()->trigger();

        EXPECT_EQ(books.access.asked, QStringList{u"JVs/JVs"_s});
        EXPECT_EQ(shown, granted ? 1 : 0);
        // The list shows what the run did.
        EXPECT_EQ(list.model()->rowAt(list.model()->rowOfKey(1)).posted, granted);
        // shown is destroyed before list, so the capturing runner is replaced by one that touches
        // nothing and declines.
        list.setPostRunner([](gl::TfrmJVsPost&) { return false; });
    }
}

TEST(TfrmJVsPost, RefusesWhileAVoucherWindowIsOpen)
{
    WindowBooks books;
    addThreeVouchers(books);
    const std::optional<gl::JournalVoucher> voucher = gl::readJournalVoucher(books.db(), 1);
    // Left open on purpose, with no owner; the WindowBooks destructor deletes it.
    auto* window = new gl::TfrmJV(books.context, books.company, *voucher, false);
    window->show();
    gl::TfrmJVsPost dialog(books.context);
    books.responder.expect({ui::MessageButton::OK});

    dialog.runPosting();

    EXPECT_EQ(books.responder.texts(), QStringList{gl::messages::VoucherWindowOpen});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The one posted voucher is 1003 from addThreeVouchers, so the refusal posted nothing.
    EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV WHERE Posted = 1"_s), 1);
}

TEST(TfrmJVsPost, ABusyLockIsAskedAsRetryOrCancelWithTheLocksText)
{
    struct Case {
        QString table;
        QString text;
    };
    const Case cases[] = {{u"JV"_s, gl::messages::JVsBusy},
                          {u"GLActual"_s, gl::messages::GLActualBusy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        WindowBooks books;
        addThreeVouchers(books);
        gl::TfrmJVsPost dialog(books.context);
        // The holder keeps a write lock on c.table for as long as it lives; ready() confirms the
        // lock was taken before posting starts.
        gltest::LockHolder holder(books.databasePath(), u"write"_s, c.table);
        ASSERT_TRUE(holder.ready());
        // Retry tries again against the same lock, which is still held, so a second box follows;
        // Cancel ends the run.
        books.responder.expect({ui::MessageButton::Retry, ui::MessageButton::Cancel});

        dialog.runPosting();

        // Exactly two boxes, one per scripted answer, both with the lock's own text and the same
        // two buttons.
        ASSERT_EQ(books.responder.shown().size(), 2);
        for (const ui::MessageBox& box : books.responder.shown()) {
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.buttons, (QList<ui::MessageButton>{ui::MessageButton::Retry,
                                                             ui::MessageButton::Cancel}));
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(books.count(u"SELECT COUNT(*) FROM JV WHERE Posted = 1"_s), 1);
    }
}

TEST(TfrmJVs, DeleteAsksAboutTheVoucherAndRefusesPostedAndGeneratedOnes)
{
    struct Case {
        qint64 jvid;
        QString refusal; // empty: deleted
    };
    WindowBooks books;
    addThreeVouchers(books);
    // A voucher whose source is AR, which the refusal below names as not GL.
    books.addVoucher(4, 2026, 2, 1004, Balanced, false, u"AR"_s);
    // Posted voucher 3 and generated voucher 4 are refused after the question; voucher 2 is
    // deleted. The order leaves the deletion last, so the positions of the other two are not
    // disturbed.
    const Case cases[] = {
        {3, u"Unable to delete JV '1003'...\rIt has already been posted.\r(Posted JVs can be "
            "unposted from the \"Edit\" screen)."_s},
        {4, u"Unable to delete JV '1004'...\rIts source is not GL"_s},
        {2, QString()},
    };
    gl::TfrmJVs list(books.context);
    list.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jvid);
        books.responder.clear();
        ASSERT_TRUE(list.positionOn(c.jvid));
        // The question quotes the JV number of the current row, not its id.
        const qint64 number = list.model()->rowAt(list.currentRow()).jvNumber;
        // Deletion takes one OK for the question; a refusal needs a second OK for the refusal
        // message.
        if (c.refusal.isEmpty())
            books.responder.expect({ui::MessageButton::OK});
        else
            books.responder.expect({ui::MessageButton::OK, ui::MessageButton::OK});

        list.action(ui::ListCommand::Delete)->trigger();

        QStringList expected{u"Delete JV '%1'?"_s.arg(number)};
        if (!c.refusal.isEmpty())
            expected << c.refusal;
        EXPECT_EQ(books.responder.texts(), expected);
        // A refused voucher's header is still there and the deleted one's is gone.
        EXPECT_EQ(gl::readJVHeader(books.db(), c.jvid).has_value(), !c.refusal.isEmpty());
    }
    // Four vouchers less the one deleted.
    EXPECT_EQ(list.rowCount(), 3);
}

TEST(TfrmJVs, SortFilterAndFindFollowTheListsChoices)
{
    WindowBooks books;
    addThreeVouchers(books);
    // Number 1000 is the lowest, but its id is 4 and it lies in period 2 with 1002 and 1003.
    books.addVoucher(4, 2026, 2, 1000, Balanced, false, u"AP"_s);
    gl::TfrmJVs list(books.context);
    list.show();
    // In the default order period 2 comes before period 1, and within period 2 the numbers
    // descend.
    EXPECT_EQ(numbersOf(list), (QList<qint64>{1003, 1002, 1000, 1001}));
    list.setSortIndex(static_cast<int>(gl::JVOrder::Number));
    EXPECT_EQ(numbersOf(list), (QList<qint64>{1000, 1001, 1002, 1003}));

    // Showing only unposted vouchers drops 1003 and marks the title as filtered.
    list.jvsFilter()->posted()->setChoice(ui::YesNoAll::No);
    list.jvsFilter()->okButton()->click();
    EXPECT_EQ(numbersOf(list), (QList<qint64>{1000, 1001, 1002}));
    EXPECT_EQ(list.windowTitle(), u"Journal Vouchers (Filtered)"_s);

    gl::TfrmJVsFind* find = list.jvsFind();
    find->show();
    find->numberEdit()->setText(u"1002"_s);
    // Number and period together find 1002, whose key is 2, without any message.
    find->periodEdit()->setText(u"02/2026"_s);
    find->accept();
    EXPECT_EQ(list.currentKey(), std::optional<qint64>(2));
    EXPECT_TRUE(books.responder.texts().isEmpty());

    find->show();
    // The period is still 02/2026 from the first find. 1003 is in that period but the filter hides
    // posted vouchers, so the find says not found and stays open.
    find->numberEdit()->setText(u"1003"_s);
    books.responder.expect({ui::MessageButton::OK});
    find->accept();
    EXPECT_EQ(books.responder.texts(), QStringList{u"JV '1003' not found"_s});
    EXPECT_TRUE(find->isVisible());
    find->reject();
}

TEST(TfrmJVs, PrintShowsThePreviewWithoutWaitingForIt)
{
    WindowBooks books;
    addThreeVouchers(books);
    gl::TfrmJVs list(books.context);
    list.show();

    list.action(ui::ListCommand::Print)->trigger();

    reports::TfrmPreview* preview = nullptr;
    // Every top-level widget is scanned, and the last preview found is kept.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<reports::TfrmPreview*>(widget))
            preview = found;
    }
    // The preview already exists once trigger returns, which shows Print did not wait for it to
    // close; its data holds all three vouchers.
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(preview->report().title(), u"Journal Vouchers"_s);
    EXPECT_EQ(preview->report().data().rowCount(), 3);
}

} // namespace

namespace {

// The static offer always checks the JVs right once, shows the dialog only when the right is
// granted and vouchers wait, and returns true only when posting happened. No right: 0 shown; no
// vouchers: 0 shown; both: 1 shown and posted.
TEST(TfrmJVsPost, TheOfferAfterAnotherRunChecksTheRightAndShowsOnlyWhenVouchersWait)
{
    struct Case {
        bool granted;
        bool vouchers;
        int shown;
    };
    const Case cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.granted) + std::to_string(c.vouchers));
        WindowBooks books;
        if (c.vouchers)
            addThreeVouchers(books);
        books.access.granted = c.granted;
        int shown = 0;
        const bool posted =
            gl::TfrmJVsPost::offer(books.context, nullptr, [&](gl::TfrmJVsPost& dialog) {
                ++shown;
                dialog.runPosting();
                return dialog.result() == QDialog::Accepted;
            });
        EXPECT_EQ(books.access.asked, QStringList{u"JVs/JVs"_s});
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(posted, c.shown == 1);
    }
}

} // namespace

namespace {

TEST(TfrmJVs, ATwoDigitPeriodShowsWhole)
{
    WindowBooks books;
    books.addVoucher(1, 2026, 12, 1001, Balanced);
    gl::TfrmJVs list(books.context);
    list.show();
    QTableView* grid = list.grid();
    // A two-digit period is shown as 12/2026.
    ASSERT_EQ(list.model()->index(0, gl::TfrmJVs::Period).data(), QVariant(u"12/2026"_s));
    // The text and the margins a cell keeps on both sides of it.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    EXPECT_GE(grid->columnWidth(gl::TfrmJVs::Period),
              grid->fontMetrics().horizontalAdvance(u"12/2026"_s) + 2 * margin);
}

} // namespace
