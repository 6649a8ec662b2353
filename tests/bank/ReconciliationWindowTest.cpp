// The reconciliation window on the March books: the statement imported from the window, lines
// matched and unmatched by keys and mouse, a fee made a voucher with its rule, Finish held back
// until the difference is 0.00, and the bank's lock against a second window.

#include "BankFixtures.h"

#include "AccessChecker.h"
#include "BankBooks.h"
#include "BankMessages.h"
#include "BankStatements.h"
#include "CsvExport.h"
#include "CsvLayoutText.h"
#include "DocumentWindows.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "OpenWindows.h"
#include "PostingDialog.h"
#include "QtPrinters.h"
#include "Reconciliation.h"
#include "ScriptedResponder.h"
#include "TfrmBankCsvLayout.h"
#include "TfrmBankReconciliation.h"
#include "TfrmJVsPost.h"
#include "TfrmPreview.h"
#include "TrptBankReconciliation.h"
#include "UrlOpener.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ui::MessageButton;

namespace {

class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

class GrantAll : public ui::AccessChecker {
public:
    bool CheckAccess(const QString&, const QString&) override { return true; }
};

// The March books with what a window receives.
struct WindowBooks : banktest::BankBooks {
    WindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.access = &access;
        context.documents = &documents;
    }
    ~WindowBooks() { testsupport::deleteOpenWindows(); }

    bank::TfrmBankReconciliation* openWindow(int bankID = 1)
    {
        auto* window = new bank::TfrmBankReconciliation(
            context, {company, u"Clerk"_s, QDate(2026, 4, 2), false});
        window->setPostRunner([](gl::TfrmJVsPost& dialog) {
            dialog.runPosting();
            return dialog.result() == QDialog::Accepted;
        });
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        window->setBank(bankID);
        return window;
    }

    // The March statement imported through the window's Import, its balances typed as asked.
    void importMarch(bank::TfrmBankReconciliation& window)
    {
        bank::saveCsvLayout(db(), 1, layout());
        const QString path = files.filePath(u"march.csv"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csvOf(banktest::marchLines()));
        file.close();
        window.setFileChooser([path](QWidget*) { return path; });
        QStringList asked;
        window.setAmountAsker([&asked](QWidget*, const QString& prompt) {
            asked << prompt;
            return prompt.contains(u"opening") ? banktest::money("5000.00")
                                               : banktest::money("5118.51");
        });
        responder.expect({MessageButton::OK});
        window.findChild<QPushButton*>(u"btnImport"_s)->click();
        EXPECT_EQ(asked, (QStringList{bank::messages::typeBalance(u"opening"_s),
                                      bank::messages::typeBalance(u"closing"_s)}));
        EXPECT_EQ(responder.texts(), QStringList{bank::messages::statementImported(22, 0)});
        responder.clear();
    }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    NoUrls urls;
    GrantAll access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
    QTemporaryDir files;
};

// The row of the line whose text holds `text`.
int rowOfLine(const bank::TfrmBankReconciliation& window, const QString& text)
{
    QTableWidget* lines = window.lines();
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (lines->item(row, bank::TfrmBankReconciliation::LineText)->text().contains(text))
            return row;
    }
    return -1;
}

int rowOfEntry(const bank::TfrmBankReconciliation& window, const QString& entry)
{
    QTableWidget* entries = window.entries();
    for (int row = 0; row < entries->rowCount(); ++row) {
        if (entries->item(row, bank::TfrmBankReconciliation::EntryNumber)->text() == entry)
            return row;
    }
    return -1;
}

QString matchedTo(const bank::TfrmBankReconciliation& window, const QString& lineText)
{
    const int row = rowOfLine(window, lineText);
    return row < 0 ? u"(no line)"_s
                   : window.lines()->item(row, bank::TfrmBankReconciliation::LineMatched)->text();
}

void chooseLine(bank::TfrmBankReconciliation& window, const QString& text)
{
    const int row = rowOfLine(window, text);
    ASSERT_GE(row, 0) << text.toStdString();
    window.lines()->setFocus();
    window.lines()->setCurrentCell(row, 0);
}

} // namespace

TEST(TfrmBankReconciliation, LinesAreMatchedAndUnmatchedByKeysAndMouse)
{
    WindowBooks books;
    bank::TfrmBankReconciliation* window = books.openWindow();
    books.importMarch(*window);
    ASSERT_EQ(window->lines()->rowCount(), 22);
    EXPECT_EQ(window->difference()->text(), u"118.51"_s);

    // A cheque line: the entry of its amount is chosen beside it, Enter matches the pair and moves
    // on to the next line waiting for a match.
    chooseLine(*window, u"CHEQUE 1001"_s);
    QTest::keyClick(window->lines(), Qt::Key_Return);
    EXPECT_TRUE(window->entries()->hasFocus());
    QTest::keyClick(window->entries(), Qt::Key_Return);
    EXPECT_EQ(matchedTo(*window, u"CHEQUE 1001"_s), u"cheque 1001"_s);
    EXPECT_EQ(rowOfEntry(*window, u"cheque 1001"_s), -1) << "a matched entry leaves the list";
    EXPECT_EQ(window->lines()->currentRow(), rowOfLine(*window, u"Riverside"_s) + 2)
        << "on to the deposit of two payments";
    EXPECT_EQ(window->difference()->text(), u"304.91"_s);

    // One deposit of two payments: both chosen with the keys, one Enter.
    chooseLine(*window, u"DEPOSIT 2 ITEMS"_s);
    window->entries()->setFocus();
    window->entries()->setCurrentCell(rowOfEntry(*window, u"payment 1187"_s), 0);
    QTest::keyClick(window->entries(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(window->entries()->item(window->entries()->currentRow(), 1)->text(),
              u"payment 5521"_s);
    QTest::keyClick(window->entries(), Qt::Key_Enter);
    EXPECT_EQ(matchedTo(*window, u"DEPOSIT 2 ITEMS"_s), u"payment 1187, payment 5521"_s);

    // Delete in the lines takes a match off again.
    chooseLine(*window, u"CHEQUE 1001"_s);
    QTest::keyClick(window->lines(), Qt::Key_Delete);
    EXPECT_EQ(matchedTo(*window, u"CHEQUE 1001"_s), QString());
    EXPECT_GE(rowOfEntry(*window, u"cheque 1001"_s), 0);

    // With the mouse: a double click on an entry matches it to the current line, one on a
    // matched line takes its match off.
    chooseLine(*window, u"CHEQUE 1002"_s);
    QTableWidget* entries = window->entries();
    const int entry = rowOfEntry(*window, u"cheque 1002"_s);
    const QPoint at = entries->visualRect(entries->model()->index(entry, 1)).center();
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(entries->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(matchedTo(*window, u"CHEQUE 1002"_s), u"cheque 1002"_s);
    QTableWidget* lines = window->lines();
    const QPoint line =
        lines->visualRect(lines->model()->index(rowOfLine(*window, u"CHEQUE 1002"_s), 2)).center();
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, line);
    EXPECT_EQ(matchedTo(*window, u"CHEQUE 1002"_s), QString());

    // What the window shows is what the books hold.
    EXPECT_EQ(bank::statementMatches(books.db(), *window->statementID()).size(), 2u);
    EXPECT_TRUE(books.responder.texts().isEmpty())
        << books.responder.texts().join(u" | ").toStdString();
}

TEST(TfrmBankReconciliation, AFeeBecomesAVoucherAndFinishWaitsForADifferenceOfNothing)
{
    WindowBooks books;
    bank::TfrmBankReconciliation* window = books.openWindow();
    books.importMarch(*window);
    window->findChild<QPushButton*>(u"btnAutoMatch"_s)->click();
    EXPECT_EQ(window->difference()->text(), u"82.50"_s) << "the tie and the fee are left";
    EXPECT_FALSE(window->finishButton()->isEnabled());
    // Asked all the same (a key, a script), the rules refuse it.
    books.responder.expect({MessageButton::OK});
    window->finish();
    EXPECT_EQ(books.responder.texts(),
              QStringList{bank::messages::differenceNotZero(banktest::money("82.50"))});
    books.responder.clear();

    // The tie, by hand.
    const int deposit = [&] {
        for (int row = 0; row < window->lines()->rowCount(); ++row) {
            if (window->lines()->item(row, 3)->text() == u"95.00"_s)
                return row;
        }
        return -1;
    }();
    ASSERT_GE(deposit, 0);
    window->lines()->setCurrentCell(deposit, 0);
    window->entries()->setFocus();
    window->entries()->setCurrentCell(rowOfEntry(*window, u"payment 3011"_s), 0);
    QTest::keyClick(window->entries(), Qt::Key_Return);
    EXPECT_FALSE(window->finishButton()->isEnabled());

    // The fee: no rule and no account yet, then the account chosen and kept as a rule.
    chooseLine(*window, u"MONTHLY SERVICE FEE"_s);
    EXPECT_EQ(window->account()->currentId(), std::nullopt);
    EXPECT_EQ(window->ruleText()->text(), u"MONTHLY SERVICE FEE"_s);
    const int feeSeq =
        window->lines()->item(window->lines()->currentRow(), 0)->data(Qt::UserRole).toInt();
    books.responder.expect({MessageButton::OK});
    window->findChild<QPushButton*>(u"btnVoucher"_s)->click();
    EXPECT_EQ(books.responder.texts(), QStringList{bank::messages::noAccountForLine(feeSeq)});
    books.responder.clear();

    window->account()->setCurrentId(4);
    window->ruleText()->setText(u"service fee"_s);
    window->saveRule()->setChecked(true);
    books.responder.expect({MessageButton::OK});
    window->findChild<QPushButton*>(u"btnVoucher"_s)->click();
    ASSERT_EQ(books.responder.texts().size(), 1);
    EXPECT_TRUE(books.responder.texts().front().startsWith(u"Line %1 is now"_s.arg(feeSeq)));
    books.responder.clear();
    EXPECT_EQ(books.count(u"SELECT count(*) FROM JV WHERE Posted = 1 AND JVAmount = 125000"_s), 1)
        << "posted through the offer that followed";
    EXPECT_EQ(books.count(u"SELECT GLAccountID FROM BankRule WHERE TextContains = 'service fee' "
                          "AND BankID = 1"_s),
              4);
    EXPECT_EQ(matchedTo(*window, u"MONTHLY SERVICE FEE"_s).left(3), u"JV "_s);

    // Now 0.00: Finish sets the marks, and Reopen clears them after asking.
    EXPECT_EQ(window->difference()->text(), u"0.00"_s);
    ASSERT_TRUE(window->finishButton()->isEnabled());
    window->finishButton()->click();
    EXPECT_TRUE(books.responder.texts().isEmpty())
        << books.responder.texts().join(u" | ").toStdString();
    EXPECT_TRUE(bank::readStatement(books.db(), *window->statementID())->finished);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE Reconciled = 1"_s), 11);
    EXPECT_FALSE(window->finishButton()->isEnabled());
    EXPECT_FALSE(window->findChild<QPushButton*>(u"btnMatch"_s)->isEnabled());

    books.responder.expect({MessageButton::Yes});
    window->findChild<QPushButton*>(u"btnReopen"_s)->click();
    EXPECT_FALSE(bank::readStatement(books.db(), *window->statementID())->finished);
    EXPECT_EQ(books.count(u"SELECT count(*) FROM APCheq WHERE Reconciled = 1"_s), 0);
    EXPECT_TRUE(window->finishButton()->isEnabled());
}

TEST(TfrmBankReconciliation, ASecondWindowOnTheSameBankIsToldAndOnlyShows)
{
    WindowBooks books;
    bank::TfrmBankReconciliation* first = books.openWindow();
    ASSERT_TRUE(first->holdsLock());

    books.responder.expect({MessageButton::Cancel});
    bank::TfrmBankReconciliation* second = books.openWindow();
    ASSERT_EQ(books.responder.shown().size(), 1);
    const ui::MessageBox& box = books.responder.shown().front();
    EXPECT_EQ(box.text, bank::messages::bankBusy(u"Main Bank"_s));
    EXPECT_EQ(box.buttons, (QList<MessageButton>{MessageButton::Retry, MessageButton::Cancel}));
    EXPECT_FALSE(second->holdsLock());
    EXPECT_TRUE(second->findChild<QLabel*>(u"lblStatement"_s)
                    ->text()
                    .contains(bank::messages::ReadOnlyWithoutLock));
    for (const char* name : {"btnImport", "btnAutoMatch", "btnFinish", "btnReopen"})
        EXPECT_FALSE(second->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled())
            << name;
    books.responder.clear();

    // Another bank is free meanwhile; once the first window closes, the bank is free too.
    second->setBank(2);
    EXPECT_TRUE(second->holdsLock());
    EXPECT_TRUE(books.responder.shown().isEmpty());
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    second->setBank(1);
    EXPECT_TRUE(second->holdsLock());
    EXPECT_TRUE(books.responder.shown().isEmpty());
}

// Print: the statement shown, as far as it is reconciled, in the program's report preview (not
// modal; Print, PDF and CSV there), its rows those of the report tamsel-cli writes. A window
// without the bank's lock reprints it too; without a statement there is nothing to print.
TEST(TfrmBankReconciliation, PrintShowsTheStatementsReconciliationReportInThePreview)
{
    WindowBooks books;
    bank::TfrmBankReconciliation* window = books.openWindow();
    EXPECT_FALSE(window->printButton()->isEnabled()) << "no statement yet";
    books.importMarch(*window);
    window->findChild<QPushButton*>(u"btnAutoMatch"_s)->click();
    const auto previews = [] {
        QList<reports::TfrmPreview*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<reports::TfrmPreview*>(widget))
                found << preview;
        }
        return found;
    };
    ASSERT_TRUE(window->printButton()->isEnabled());
    window->printButton()->click();
    ASSERT_EQ(previews().size(), 1);
    reports::TfrmPreview* preview = previews().front();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(preview->report().title(), u"Bank Reconciliation"_s);
    preview->completeLayout();
    EXPECT_EQ(preview->pageCount(), 1) << "a statement of 22 lines fits on a page";

    bank::BankReconciliationOptions options;
    options.bankID = 1;
    options.bankStmtID = window->statementID();
    options.locale = books.locale;
    const QString csv = reports::csvText(preview->report());
    EXPECT_EQ(csv, reports::csvText(*bank::buildBankReconciliationReport(books.db(), options)));
    EXPECT_TRUE(csv.contains(u"payment 1187, payment 5521"_s)) << csv.toStdString();
    EXPECT_TRUE(csv.contains(u"Not in the books,"_s)) << "the fee is left" << csv.toStdString();
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same statement from a window that only shows the bank.
    books.responder.expect({MessageButton::Cancel});
    bank::TfrmBankReconciliation* second = books.openWindow();
    books.responder.clear();
    ASSERT_FALSE(second->holdsLock());
    ASSERT_TRUE(second->printButton()->isEnabled());
    second->findChild<QAction*>(u"mnuPrint"_s)->trigger();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(reports::csvText(previews().front()->report()), csv);
    EXPECT_TRUE(books.responder.texts().isEmpty())
        << books.responder.texts().join(u" | ").toStdString();
}

// A file of several accounts: Import asks which is the bank's and keeps that one's lines;
// cancelled, it keeps nothing and says nothing more.
TEST(TfrmBankReconciliation, ImportAsksWhichAccountOfAFileOfSeveralIsTheBanks)
{
    WindowBooks books;
    bank::TfrmBankReconciliation* window = books.openWindow();
    window->setFileChooser(
        [](QWidget*) { return QStringLiteral(BANK_FIXTURES "/mt940-kesselbank.sta"); });
    QList<QStringList> offered;
    std::optional<QString> answer;
    window->setAccountChooser([&](QWidget*, const QStringList& accounts) {
        offered << accounts;
        return answer;
    });
    window->importFile();
    EXPECT_EQ(offered, (QList<QStringList>{{u"12345678/5407324931"_s, u"12345678/5407324999"_s}}));
    EXPECT_EQ(books.count(u"SELECT count(*) FROM BankStmtLine"_s), 0);
    EXPECT_TRUE(books.responder.texts().isEmpty())
        << books.responder.texts().join(u" | ").toStdString();

    answer = u"12345678/5407324999"_s;
    books.responder.expect({MessageButton::OK});
    window->importFile();
    EXPECT_EQ(books.responder.texts(), QStringList{bank::messages::statementImported(2, 0)});
    EXPECT_EQ(window->lines()->rowCount(), 2);
    EXPECT_EQ(window->difference()->text(), u"250.00"_s)
        << "from -250.00 to 0.00, no line matched yet";
}

// CSV Column Layout from the window: the bank's layout, a field per setting; a value the layout
// cannot take keeps the dialog open with its message, a good layout is saved for the bank.
TEST(TfrmBankReconciliation, TheCsvLayoutDialogSavesTheBanksColumns)
{
    WindowBooks books;
    bank::TfrmBankReconciliation* window = books.openWindow(2);
    ASSERT_TRUE(window->holdsLock());
    const bank::CsvLayout wanted = banktest::debitCreditLayout();
    QStringList refusals;
    window->setLayoutRunner([&](bank::TfrmBankCsvLayout& dialog) {
        EXPECT_EQ(dialog.field(u"delimiter"_s)->text(), u","_s) << "the usual layout, at first";
        dialog.field(u"amount-column"_s)->setText(u"x"_s);
        books.responder.expect({MessageButton::OK});
        EXPECT_FALSE(dialog.save());
        refusals = books.responder.texts();
        books.responder.clear();
        for (const QString& setting : bank::layoutSettings(wanted))
            dialog.field(setting.section(u'=', 0, 0))->setText(setting.section(u'=', 1));
        return dialog.save();
    });
    window->findChild<QAction*>(u"mnuCsvLayout"_s)->trigger();
    EXPECT_EQ(refusals, QStringList{u"amount-column needs a column number from 1, not 'x'."_s});
    EXPECT_EQ(bank::readCsvLayout(books.db(), 2), std::optional<bank::CsvLayout>(wanted));
    EXPECT_TRUE(books.responder.texts().isEmpty())
        << books.responder.texts().join(u" | ").toStdString();
}
