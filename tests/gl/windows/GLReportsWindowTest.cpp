/*
 * Walks the general ledger reports wizard through its report, statement and options steps. It
 * checks page order, period entry, the chart option, Alt-key uniqueness and statement deletion.
 * The Wizard fixture sets the company's default period and inserts two statements before opening
 * the dialog. It routes every report into made instead of previewing, so a test can inspect what a
 * Preview produced. The type helper focuses an edit and lets events run before setting its text,
 * so the field that had the focus is handled as left.
 */
#include "GLWindowBooks.h"

#include "MnemonicClashes.h"
#include "Report.h"
#include "TfrmGLReports.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ui::MessageButton;

namespace {

// The wizard on books with a default period of 3/2026 and two statements; the reports it makes
// are kept instead of previewed.
struct Wizard : gltest::WindowBooks {
    Wizard()
    {
        // Statements 1 and 2 are inserted directly in the FStmt table, with the titles and formats
        // the tests expect.
        db().execute(u"UPDATE Company SET DefaultPeriodPP = 3, DefaultPeriodYYYY = 2026;"
                     "INSERT INTO FStmt (StmtID, StmtTitle, ColumnFormat) VALUES "
                     "(1, 'Income Statement', 'Net Change: Simple'), "
                     "(2, 'Balance Sheet', 'Balance: Simple')"_s);
        dialog = std::make_unique<gl::TfrmGLReports>(context, false);
        dialog->setReportSink(
            [this](std::unique_ptr<reports::Report> report) { made = std::move(report); });
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // A failure here is only recorded, because a constructor cannot use a fatal assertion.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    std::unique_ptr<gl::TfrmGLReports> dialog;
    std::unique_ptr<reports::Report> made;
};

void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // The event turn lets the previously focused edit react to losing focus before the new text is
    // set.
    QApplication::processEvents();
    edit->setText(text);
}

} // namespace

TEST(TfrmGLReports, WalksItsPagesAndPreviewsTheChosenStatementForThePeriod)
{
    Wizard wizard;
    gl::TfrmGLReports& dialog = *wizard.dialog;
    EXPECT_EQ(dialog.page(), gl::TfrmGLReports::ReportPage);
    EXPECT_FALSE(dialog.backButton()->isEnabled());
    EXPECT_EQ(dialog.reportList()->currentRow(), 0);
    EXPECT_EQ(dialog.period().period, 3);
    EXPECT_EQ(dialog.period().year, 2026);
    // Ordered by title, the first chosen.
    ASSERT_EQ(dialog.statementList()->count(), 2);
    // Statements are listed by title, so Balance Sheet comes first and Income Statement is row 1.
    EXPECT_EQ(dialog.statementList()->currentItem()->text(), u"Balance Sheet"_s);

    dialog.reportList()->setCurrentRow(gl::TfrmGLReports::StatementsReport);
    dialog.next();
    EXPECT_EQ(dialog.page(), gl::TfrmGLReports::StatementPage);
    dialog.statementList()->setCurrentRow(1);
    dialog.next();
    EXPECT_EQ(dialog.page(), gl::TfrmGLReports::OptionsPage);
    EXPECT_EQ(dialog.chosenLabel()->text(), u"Income Statement"_s);
    // On the last step the Next button becomes Preview.
    EXPECT_EQ(dialog.nextButton()->text(), u"&Preview"_s);
    dialog.back();
    EXPECT_EQ(dialog.page(), gl::TfrmGLReports::StatementPage);
    dialog.next();

    type(dialog.yearEdit(), u"98"_s);
    type(dialog.periodEdit(), u"7"_s);
    // Focusing the period edit leaves the year edit, so "98" is taken as 1998. Later, "05" gives
    // 2005.
    EXPECT_EQ(dialog.period().year, 1998) << "the year is taken when it is left";
    dialog.next(); // Preview: the period being typed counts as left
    ASSERT_NE(wizard.made, nullptr);
    EXPECT_EQ(wizard.made->title(), u"Income Statement"_s);
    EXPECT_EQ(dialog.period().period, 7);
    EXPECT_TRUE(wizard.responder.texts().isEmpty());

    // The dialog stays open on its options: another period is one Preview away.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.page(), gl::TfrmGLReports::OptionsPage);
    // Clearing the last report shows that the second Preview really made a new one.
    wizard.made.reset();
    type(dialog.periodEdit(), u"8"_s);
    dialog.next();
    ASSERT_NE(wizard.made, nullptr);
    EXPECT_EQ(wizard.made->title(), u"Income Statement"_s);
    EXPECT_EQ(dialog.period().period, 8);
    EXPECT_TRUE(dialog.isVisible());
}

// A statement may print its totals by period as a chart above it; the choice is off at each
// showing and offered for statements only.
TEST(TfrmGLReports, AStatementPrintsWithAChartOnlyWhenAskedTo)
{
    Wizard wizard;
    gl::TfrmGLReports& dialog = *wizard.dialog;
    // True when any element in any band of the report is a chart.
    const auto hasChart = [](const reports::Report& report) {
        for (const auto& band : report.bands()) {
            for (const auto& element : band->elements()) {
                if (element->kind() == reports::ElementKind::Chart)
                    return true;
            }
        }
        return false;
    };
    dialog.reportList()->setCurrentRow(gl::TfrmGLReports::TrialBalanceReport);
    dialog.next();
    // The trial balance has no statement step, so one Next reaches its options, where no chart
    // choice is shown.
    EXPECT_FALSE(dialog.chartBox()->isVisible());
    dialog.back();
    dialog.reportList()->setCurrentRow(gl::TfrmGLReports::StatementsReport);
    dialog.next();
    // The first Next goes to the statement step, the second to the options.
    dialog.next();
    ASSERT_EQ(dialog.page(), gl::TfrmGLReports::OptionsPage);
    EXPECT_TRUE(dialog.chartBox()->isVisible());
    EXPECT_FALSE(dialog.chartBox()->isChecked());
    dialog.next();
    ASSERT_NE(wizard.made, nullptr);
    EXPECT_FALSE(hasChart(*wizard.made));

    dialog.chartBox()->setChecked(true);
    dialog.next();
    ASSERT_NE(wizard.made, nullptr);
    EXPECT_TRUE(hasChart(*wizard.made));

    dialog.hide();
    // Hiding and showing the dialog resets the chart choice to off.
    dialog.show();
    EXPECT_FALSE(dialog.chartBox()->isChecked());
}

// Each step answers each Alt key with one control: on the period step Alt+P previews.
TEST(TfrmGLReports, EveryStepHasItsOwnAltKeysAndAltPPreviews)
{
    Wizard wizard;
    gl::TfrmGLReports& dialog = *wizard.dialog;
    dialog.reportList()->setCurrentRow(gl::TfrmGLReports::StatementsReport);
    // Each of the three steps is checked for Alt-key clashes. Next is pressed only after the first
    // two, so the loop ends on the options step.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        QStringList clashes;
        for (const testsupport::MnemonicClash& clash : testsupport::mnemonicClashes(&dialog))
            clashes << testsupport::describe(clash);
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
        if (step < 2)
            dialog.next();
    }
    ASSERT_EQ(dialog.page(), gl::TfrmGLReports::OptionsPage);
    dialog.periodEdit()->setFocus();
    QTest::keyClick(dialog.periodEdit(), Qt::Key_P, Qt::AltModifier);
    // A button's Alt key presses it at once and lets it go a moment later.
    EXPECT_TRUE(dialog.nextButton()->isDown()) << "Alt+P is the Preview button";
    // The click is completed from the event loop, so the test waits for the report to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&wizard] { return wizard.made != nullptr; }));
    ASSERT_NE(wizard.made, nullptr);
    // No statement was chosen explicitly, so the first by title, Balance Sheet, is previewed.
    EXPECT_EQ(wizard.made->title(), u"Balance Sheet"_s);
}

TEST(TfrmGLReports, RefusesAPeriodOutside1To12AndAYearOfMoreThanTwoDigits)
{
    Wizard wizard;
    gl::TfrmGLReports& dialog = *wizard.dialog;
    dialog.reportList()->setCurrentRow(gl::TfrmGLReports::TrialBalanceReport);
    dialog.next();
    ASSERT_EQ(dialog.page(), gl::TfrmGLReports::OptionsPage);
    struct Case {
        const char* name;
        QLineEdit* edit;
        QString text;
        QString message;
        QString mended; // typed over the refused text before the next case leaves the edit
    };
    const Case cases[] = {
        {"period 13", dialog.periodEdit(), u"13"_s, u"Period must be between 1 and 12"_s, u"3"_s},
        {"period not a number", dialog.periodEdit(), u"x"_s, u"Period must be between 1 and 12"_s,
         u"3"_s},
        {"year of three digits", dialog.yearEdit(), u"199"_s,
         u"Period invalid...\rEnter year as 2 digits"_s, u"26"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The responder is cleared on each case so that only this case's message is compared.
        wizard.responder.clear();
        wizard.responder.expect({MessageButton::OK});
        type(c.edit, c.text);
        dialog.next();
        EXPECT_EQ(wizard.responder.texts(), QStringList{c.message});
        EXPECT_EQ(wizard.made, nullptr);
        EXPECT_TRUE(dialog.isVisible());
        // Setting the mended text directly, without a focus change, leaves the valid value for the
        // next case's focus move to take.
        c.edit->setText(c.mended);
    }
    wizard.responder.clear();
    type(dialog.yearEdit(), u"05"_s);
    type(dialog.periodEdit(), u"12"_s);
    dialog.next();
    ASSERT_NE(wizard.made, nullptr);
    EXPECT_EQ(wizard.made->title(), u"Trial Balance"_s);
    EXPECT_EQ(dialog.period().year, 2005);
    EXPECT_EQ(dialog.period().period, 12);
}

TEST(TfrmGLReports, DeletesAStatementWithItsLinesAfterOk)
{
    Wizard wizard;
    // Statement 2, Balance Sheet, gets a Detail line with one account range, so that deletion must
    // remove child rows too.
    wizard.db().execute(u"INSERT INTO FStmtLin (StmtID, Seq, LineNo, LineType) VALUES "
                        "(2, 1, 1, 'Detail');"
                        "INSERT INTO FStmtLAc (StmtID, Seq, AccountFrom) VALUES (2, 1, '1000')"_s);
    gl::TfrmGLReports& dialog = *wizard.dialog;
    wizard.responder.expect({MessageButton::Cancel});
    // The Cancel answer keeps both statements.
    dialog.deleteStatement();
    EXPECT_EQ(wizard.count(u"SELECT count(*) FROM FStmt"_s), 2);
    wizard.responder.clear();
    wizard.responder.expect({MessageButton::OK});
    // The current statement is Balance Sheet, the first by title.
    dialog.deleteStatement();
    EXPECT_EQ(wizard.responder.texts(), QStringList{u"Delete statement 'Balance Sheet'?"_s});
    EXPECT_EQ(wizard.count(u"SELECT count(*) FROM FStmt"_s), 1);
    // The line's account range is removed along with the statement, and the list drops to one
    // entry.
    EXPECT_EQ(wizard.count(u"SELECT count(*) FROM FStmtLAc"_s), 0);
    EXPECT_EQ(dialog.statementList()->count(), 1);
}
