// "New Invoice(s) Selection": its checks in their order, each keeping the dialog open, the run
// and its count, Manual without a run, Cancel putting back what the dialog showed, the job list
// narrowed to the chosen customer, and the invoice list's New.

#include "DateEdit.h"
#include "GLWindowBooks.h"
#include "LookupComboBox.h"
#include "OpenWindows.h"
#include "TfrmARInvoiceNew.h"
#include "TfrmARInvoices.h"
#include "TimeBooks.h"
#include "VendorWindowBooks.h"
#include "YearEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// TimeBooks together with the context a window needs, built in the same way as the party books;
// period 3 of 2026 is set both in the company object handed to the dialog and in the Company row.
struct TimeWindowBooks : artest::TimeBooks {
    TimeWindowBooks()
        : messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.access = &access;
        context.documents = &documents;
        company.defaultPeriodPP = 3;
        company.defaultPeriodYYYY = 2026;
        // The Company row gets the same period as the object passed to the dialog.
        db().execute(u"UPDATE Company SET DefaultPeriodPP = 3, DefaultPeriodYYYY = 2026"_s);
    }
    // Deletes any window a test left open.
    ~TimeWindowBooks() { testsupport::deleteOpenWindows(); }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    aptest::RecordedUrls urls;
    gltest::ScriptedAccess access;
    ui::DocumentWindows documents;
    ui::WindowContext context;
};

// Fixed "today" for the dialogs, the last day of period 3 of 2026.
const QDate Today(2026, 3, 31);

// Lists every entry of the combo in order, the empty first entry included.
QStringList jobNames(const QComboBox& jobs)
{
    QStringList names;
    for (int i = 0; i < jobs.count(); ++i)
        names << jobs.itemText(i);
    return names;
}

} // namespace

TEST(TfrmARInvoiceNew, OpensOnAutoCreateWithTodayAndTheCompanysPeriod)
{
    TimeWindowBooks books;
    ar::TfrmARInvoiceNew dialog(books.context, books.company, Today);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"New Invoice(s) Selection"_s);
    EXPECT_TRUE(dialog.autoCreateButton()->isChecked());
    EXPECT_TRUE(dialog.selection()->isEnabled());
    EXPECT_EQ(dialog.cutOffDate()->date(), Today);
    EXPECT_EQ(dialog.invoiceDate()->date(), Today);
    EXPECT_EQ(dialog.period()->text(), u"3"_s);
    EXPECT_EQ(dialog.year()->year(), 2026);
    dialog.manualButton()->setChecked(true);
    EXPECT_FALSE(dialog.selection()->isEnabled());
}

// Each case has one unbilled sheet, so a check that let the run go ahead would leave an ARInv row.
TEST(TfrmARInvoiceNew, EachCheckKeepsTheDialogOpenInItsOrder)
{
    struct Case {
        const char* name;
        QString period;
        bool timeSheetWindowOpen;
        QString message;
    };
    // The time-sheet case uses a valid period, so the window check only runs once the period
    // checks pass.
    const Case cases[] = {
        {"period 13", u"13"_s, false, u"Period must be between 1 and 12"_s},
        {"period not a number", u"x"_s, false, u"Period must be between 1 and 12"_s},
        {"no period", QString(), false, u"Field 'Period' must have a value"_s},
        {"a time sheet window", u"3"_s, true,
         u"A conflicting program is running...\rPlease close 'Time Sheet' form"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeWindowBooks books;
        books.addSheet(11, QDate(2026, 3, 2), 2.0);
        ar::TfrmARInvoiceNew dialog(books.context, books.company, Today);
        // The callback reports whether a time-sheet window is open; this case list drives it.
        dialog.setTimeSheetWindowOpen([&] { return c.timeSheetWindowOpen; });
        dialog.show();
        dialog.period()->setText(c.period);
        books.responder.expect({ui::MessageButton::OK});

        // accept() stands for OK; every case must show one message and keep the dialog open.
        dialog.accept();

        EXPECT_EQ(books.responder.texts(), QStringList{c.message});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.invoicesCreated());
        EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv"_s), 0);
    }
}

TEST(TfrmARInvoiceNew, OkBillsTheTimeAndTellsTheCount)
{
    TimeWindowBooks books;
    // Two unbilled sheets lead to two invoices.
    books.addSheet(11, QDate(2026, 3, 2), 2.0);
    books.addSheet(31, QDate(2026, 3, 2), 1.0);
    ar::TfrmARInvoiceNew dialog(books.context, books.company, Today);
    dialog.show();
    books.responder.expect({ui::MessageButton::OK});

    dialog.accept();

    EXPECT_EQ(books.responder.texts(), QStringList{u"2 invoice(s) were created."_s});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.invoicesCreated());
    EXPECT_FALSE(dialog.manualInvoice());
    // Each invoice is marked as a time invoice, dated Today and posted to the company's period 3
    // of 2026.
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv WHERE TimeInvoice = 1 AND GLPeriod = 3 "
                          "AND GLYear = 2026 AND InvoiceDate = '2026-03-31'"_s),
              2);
}

TEST(TfrmARInvoiceNew, NoUnbilledTimeEndsWithCancelAfterTheCountOfNone)
{
    TimeWindowBooks books;
    ar::TfrmARInvoiceNew dialog(books.context, books.company, Today);
    dialog.show();
    books.responder.expect({ui::MessageButton::OK});

    // With no unbilled time the run still reports its count.
    dialog.accept();

    EXPECT_EQ(books.responder.texts(), QStringList{u"0 invoice(s) were created."_s});
    // A run that creates nothing ends the dialog with Rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.invoicesCreated());
}

TEST(TfrmARInvoiceNew, ManualClosesWithoutARunAndCancelPutsBackWhatWasShown)
{
    TimeWindowBooks books;
    books.addSheet(11, QDate(2026, 3, 2), 2.0);
    ar::TfrmARInvoiceNew dialog(books.context, books.company, Today);
    dialog.show();
    dialog.period()->setText(u"5"_s);
    // The customer and period are set only to show that they survive the next Cancel.
    dialog.customer()->setCurrentId(10001);
    dialog.manualButton()->setChecked(true);
    // Manual accepts at once: no message and no invoice.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(books.responder.texts().isEmpty());
    EXPECT_EQ(books.count(u"SELECT count(*) FROM ARInv"_s), 0);

    // Opened again it keeps those choices; what is changed and then cancelled is put back.
    dialog.show();
    EXPECT_TRUE(dialog.manualButton()->isChecked());
    EXPECT_EQ(dialog.period()->text(), u"5"_s);
    dialog.autoCreateButton()->setChecked(true);
    dialog.period()->setText(u"7"_s);
    dialog.customer()->setCurrentId(std::nullopt);
    // Cancel puts back Manual, period 5 and customer 10001 as they were shown.
    dialog.reject();
    EXPECT_TRUE(dialog.manualButton()->isChecked());
    EXPECT_FALSE(dialog.selection()->isEnabled());
    EXPECT_EQ(dialog.period()->text(), u"5"_s);
    EXPECT_EQ(dialog.customer()->currentId(), 10001);
}

TEST(TfrmARInvoiceNew, AChosenCustomerNarrowsTheJobsAndClearsTheJob)
{
    TimeWindowBooks books;
    ar::TfrmARInvoiceNew dialog(books.context, books.company, Today);
    dialog.show();
    // Every job is listed, after an empty entry.
    EXPECT_EQ(jobNames(*dialog.job()), (QStringList{QString(), u"Deck"_s, u"Roof"_s, u"Shed"_s}));
    // Selects Shed, which the chosen customer does not have.
    dialog.job()->setCurrentIndex(3);

    dialog.customer()->setCurrentId(10000);
    // The narrowing runs from the idChosen signal, emitted here directly after setCurrentId.
    emit dialog.customer()->idChosen(10000);

    EXPECT_EQ(jobNames(*dialog.job()), (QStringList{QString(), u"Deck"_s, u"Roof"_s}));
    // The job falls back to the empty first entry.
    EXPECT_EQ(dialog.job()->currentIndex(), 0);
}

TEST(TfrmARInvoices, NewAutoCreatesFromTimeAndReadsTheListAgain)
{
    TimeWindowBooks books;
    books.addSheet(11, QDate(2026, 3, 2), 2.0);
    ar::TfrmARInvoices list(books.context);
    // Gives the list a fixed today in place of the current date.
    list.setToday([] { return Today; });
    list.show();
    int shown = 0;
    // Runs the dialog without a modal loop and returns whether it was accepted.
    list.setNewRunner([&](ar::TfrmARInvoiceNew& dialog) {
        ++shown;
        dialog.show();
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    books.responder.expect({ui::MessageButton::OK});

    list.action(ui::ListCommand::New)->trigger();

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(books.responder.texts(), QStringList{u"1 invoice(s) were created."_s});
    // The list is read again and shows the new invoice.
    EXPECT_EQ(list.model()->rowCount(), 1);
    // No document window was opened by the run.
    EXPECT_TRUE(books.documents.windows().empty());
}
