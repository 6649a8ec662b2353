// Shows the program's windows on the sample company and saves a picture of each, so that their
// look can be checked by eye on a real display (scripts/screenshot runs it under Xvfb).
//   tamsel_window_gallery OUTPUT_DIRECTORY

#include "DataLocation.h"
#include "Database.h"
#include "FinancialStatements.h"
#include "ListWindow.h"
#include "Messages.h"
#include "PhoneDialer.h"
#include "Program.h"
#include "Query.h"
#include "SampleCompany.h"
#include "TaskLinesEditor.h"
#include "TfrmAPCheques.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmDialerSetup.h"
#include "TfrmFinancialStmt.h"
#include "TfrmFinancialStmtLine.h"
#include "TfrmGettingStarted.h"
#include "TfrmJob.h"
#include "TfrmPreview.h"
#include "TfrmSummary.h"
#include "TfrmTamsel.h"
#include "TfrmWelcome.h"
#include "UserRecords.h"
#include "WindowRegistry.h"
#include "dmLookUps.h"
// GL totals and budgets
#include "BankLock.h"
#include "BusyRetry.h"
#include "JVPosting.h"
#include "LedgerYearsList.h"
#include "Reconciliation.h"
#include "SampleBankStatement.h"
#include "TfrmGLBalances.h"
#include "TfrmGLReports.h"
// Time sheets and the time reports
#include "Query.h"
#include "TfrmTimeCalculator.h"
#include "TfrmTimeSheet.h"
#include "TfrmTimeSheets.h"
#include "dmLookUps.h"
#include <QLineEdit>
// AR payments and GL history
#include "DocumentLinesEditor.h"
#include "FrozenColumns.h"
#include "TfrmAPCheque.h"
#include "TfrmARPayment.h"
#include "TfrmGLHistory.h"

#include <QComboBox>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <iostream>

namespace {

// Writes each picture as <name>.png in the output directory and counts the windows that could not
// be pictured. main exits with 1 when that count is not zero.
class Gallery {
public:
    explicit Gallery(QString outputDirectory)
        : m_output(std::move(outputDirectory))
    {}

    // A null window, for example one the registry did not open, counts as missing. The window is
    // shown, raised and settled before grab so it has been painted. grab renders the widget itself
    // and not the screen, so popups over it are left out.
    void save(QWidget* window, const QString& name)
    {
        if (window == nullptr) {
            std::cerr << "no window for " << name.toStdString() << '\n';
            ++m_missing;
            return;
        }
        window->show();
        window->raise();
        settle();
        const QString path = QDir(m_output).filePath(name + u".png");
        if (!window->grab().save(path)) {
            std::cerr << "could not write " << path.toStdString() << '\n';
            ++m_missing;
            return;
        }
        std::cout << path.toStdString() << '\n';
    }

    // Lets the window system map and paint what was shown.
    static void settle()
    {
        // Ten rounds of event processing, 20 ms apart: about 200 ms in all.
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
    }

    // A payment document window with the invoice drop-down of its first line open: a popup, so
    // the picture is of the screen.
    void saveInvoiceDropDown(ui::PaymentDocumentWindow* window, ui::DocumentLinesEditor* grid,
                             const QModelIndex& invoiceCell, const QString& name)
    {
        // The picture is cut from the whole screen (window id 0) starting at its top-left corner,
        // so the window is moved there first and the frame's size taken. This also catches the
        // popup, which grab would miss.
        window->move(0, 0);
        // The cell is made current and put in edit mode so its cboLineChoice editor exists and its
        // popup can be opened.
        grid->goTo(invoiceCell.row(), invoiceCell.column());
        grid->edit(invoiceCell);
        if (auto* box = grid->findChild<QComboBox*>(QStringLiteral("cboLineChoice")))
            box->showPopup();
        settle();
        const QString path = QDir(m_output).filePath(name + u".png");
        QGuiApplication::primaryScreen()
            ->grabWindow(0, 0, 0, window->frameGeometry().width(), window->frameGeometry().height())
            .save(path);
        std::cout << path.toStdString() << '\n';
    }

    int missing() const { return m_missing; }

private:
    QString m_output;
    int m_missing = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The argument count is checked after QApplication is built, because QApplication removes the
    // Qt options it recognises from argc and argv.
    if (argc != 2) {
        std::cerr << "usage: tamsel_window_gallery OUTPUT_DIRECTORY\n";
        return 2;
    }
    Gallery gallery(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));

    // The sample books are made in a data folder inside a temporary program directory, so nothing
    // outside it is touched.
    QTemporaryDir program;
    const QString data = QDir(program.path()).filePath(QStringLiteral("Data"));
    QDir().mkpath(data);
    {
        // The block ends the database handle before Program opens the same file.
        auto db = store::Database::create(store::databasePathIn(data));
        maintenance::createSampleCompany(*db, QDate::currentDate());
        for (const char* name : {"anna", "bookkeeper", "pat"})
            security::saveUser(*db, {QString::fromLatin1(name), {}, {}}, QString(), std::nullopt);
    }
    app::StartOptions options;
    options.programDirectory = program.path();
    // As the Startup tests show, the first argument sets the data directory.
    options.arguments = {data};
    options.showSplash = false;
    std::unique_ptr<app::Program> tamsel = app::Program::start(options);
    if (!tamsel)
        return 1;

    tamsel->mainWindow().show();
    gallery.save(&tamsel->mainWindow(), QStringLiteral("main-window"));

    // The modal windows are pictured from inside their own event loop.
    const auto pictureModal = [&](const QString& name, const std::function<void()>& open) {
        QTimer::singleShot(300, [&gallery, name] {
            QWidget* modal = QApplication::activeModalWidget();
            gallery.save(modal, name);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        open();
    };
    pictureModal(QStringLiteral("welcome"), [] { app::TfrmWelcome(true).exec(); });
    ui::Messages messages;
    pictureModal(QStringLiteral("getting-started"), [&] {
        app::TfrmGettingStarted(tamsel->database(), messages, QDate::currentDate()).exec();
    });
    pictureModal(QStringLiteral("about"), [&] { tamsel->registry().open("frmAbout"); });
    // The maintenance dialogs
    pictureModal(QStringLiteral("import"), [&] { tamsel->registry().open("frmImport"); });
    pictureModal(QStringLiteral("dialer"), [&] {
        tamsel->windowContext().dialer->dial(
            {QStringLiteral("Acme Supplies"), QStringLiteral("555 123-4567")},
            &tamsel->mainWindow());
    });
    pictureModal(QStringLiteral("dialer-setup"),
                 [] { app::TfrmDialerSetup(QStringLiteral("com2")).exec(); });

    // Each picture is named by the kind without its "frm" prefix, in lower case: frmGLAccounts
    // gives glaccounts.
    for (const char* id :
         {"frmUsers", "frmCompany", "frmJVs", "frmGLAccounts", "frmCurrencies", "frmVendors",
          "frmAPInvoices", "frmCustomers", "frmItems", "frmARInvoices"})
        gallery.save(tamsel->registry().open(QString::fromLatin1(id)),
                     QString::fromLatin1(id).mid(3).toLower());

    // A record window of each kind of document list: Edit on its first row.
    for (const char* id :
         {"frmJVs", "frmVendors", "frmAPInvoices", "frmCustomers", "frmItems", "frmARInvoices"}) {
        // Opening a kind again returns its existing window. New record windows are found by
        // comparing the top-level widgets before and after Edit, and each visible one is saved as
        // <kind>-record.
        auto* list =
            qobject_cast<ui::ListWindow*>(tamsel->registry().open(QString::fromLatin1(id)));
        if (list == nullptr)
            continue;
        // The invoices the sample made from time are not edited: the first typed one is shown.
        if (qstrcmp(id, "frmARInvoices") == 0) {
            // The lowest invoice number whose TimeInvoice is 0 is made current before Edit, so the
            // picture is of a typed invoice.
            store::Query typed = tamsel->database().query(
                QStringLiteral("SELECT min(ARInvoiceID) FROM ARInv WHERE TimeInvoice = 0"));
            if (typed.next())
                list->positionOn(typed.integer(0));
        }
        const QWidgetList before = QApplication::topLevelWidgets();
        list->editRecord();
        Gallery::settle();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                gallery.save(widget, QString::fromLatin1(id).mid(3).toLower() + u"-record");
    }

    // The cheque list and its filter.
    if (auto* cheques = qobject_cast<ap::TfrmAPCheques*>(
            tamsel->registry().open(QStringLiteral("frmAPCheques")))) {
        gallery.save(cheques, QStringLiteral("apcheques"));
        gallery.save(cheques->filter(), QStringLiteral("apcheques-filter"));
        // The filter is hidden after its picture so it does not appear in later ones.
        cheques->filter()->hide();
        // The current cheque, and its lines' drop-down of the vendor's open invoices.
        const QWidgetList before = QApplication::topLevelWidgets();
        cheques->editRecord();
        Gallery::settle();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Only new windows of the cheque type are pictured, with their record and the invoice
            // drop-down of the first line.
            auto* cheque = qobject_cast<ap::TfrmAPCheque*>(widget);
            if (before.contains(widget) || cheque == nullptr)
                continue;
            gallery.save(cheque, QStringLiteral("apcheque-record"));
            gallery.saveInvoiceDropDown(cheque, cheque->grid(),
                                        cheque->lines()->index(0, ap::TfrmAPCheque::InvoiceNo),
                                        QStringLiteral("apcheque-dropdown"));
            cheque->hide();
        }
        cheques->hide();
    }

    // The invoice list's New: invoices from unbilled time or one typed by hand.
    if (auto* invoices =
            qobject_cast<ui::ListWindow*>(tamsel->registry().open(QStringLiteral("frmARInvoices"))))
        pictureModal(QStringLiteral("arinvoice-new"),
                     [&] { invoices->action(ui::ListCommand::New)->trigger(); });

    // The sample's balance sheet layout and the properties of its first detail line.
    if (const auto sheet =
            gl::findStatementByTitle(tamsel->database(), QStringLiteral("Balance Sheet"))) {
        // The statement window is built directly and not through the registry. Row 1's heading
        // cell is made current before the properties are opened, and the line dialog is found as a
        // child of the statement.
        auto* statement = new gl::TfrmFinancialStmt(tamsel->windowContext(), sheet->stmtID);
        gallery.save(statement, QStringLiteral("financial-statement"));
        statement->lineGrid()->setCurrentCell(1, gl::TfrmFinancialStmt::HeadingColumn);
        statement->openProperties();
        gallery.save(statement->findChild<gl::TfrmFinancialStmtLine*>(),
                     QStringLiteral("financial-statement-line"));
    }

    // GL totals in each of its modes on the sample's posted vouchers, the budget list and one
    // budget with its sliders.
    {
        // Answers Cancel to every busy report, so posting never waits on a locked database.
        class NobodyWaits : public store::BusyHandler {
        public:
            store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
        } busy;
        // The sample's journal vouchers are posted first so the totals have figures to show.
        gl::postJournalVouchers(tamsel->database(), busy, nullptr, false);
        auto* totals = qobject_cast<gl::TfrmGLBalances*>(
            tamsel->registry().open(QStringLiteral("frmGLBalances")));
        const std::pair<gl::TotalsMode, const char*> modes[] = {
            {gl::TotalsMode::Auto, "gl-totals-auto"},
            {gl::TotalsMode::Balance, "gl-totals-balance"},
            {gl::TotalsMode::NetChange, "gl-totals-net-change"}};
        for (const auto& [mode, name] : modes) {
            // If the totals window did not open, no mode is pictured.
            if (totals == nullptr)
                break;
            totals->setMode(mode);
            Gallery::settle();
            gallery.save(totals, QString::fromLatin1(name));
        }
        gallery.save(tamsel->registry().open(QStringLiteral("frmGLBudget")),
                     QStringLiteral("gl-budget"));
        // instance returns the budget window opened just above without opening it again. The first
        // row with a non-zero glYear is opened as the record.
        auto* budgets =
            qobject_cast<gl::LedgerYearsList*>(tamsel->registry().instance("frmGLBudget"));
        const QWidgetList before = QApplication::topLevelWidgets();
        if (budgets != nullptr) {
            for (const gl::LedgerYearRow& row : budgets->model()->rows()) {
                if (row.glYear) {
                    budgets->openRecord(gl::ledgerYearKey(row.glAccountID, row.glYear));
                    break;
                }
            }
        }
        Gallery::settle();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                gallery.save(widget, QStringLiteral("gl-budget-record"));
    }

    // The sample bank's February statement imported and auto-matched, in the reconciliation
    // window: the service charge is left for a voucher.
    {
        class NobodyWaits : public store::BusyHandler {
        public:
            store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
        } busy;
        store::Database& db = tamsel->database();
        // The lock is taken on the sample statement's bank and held for the import and the
        // auto-match until the block ends. Only the first imported statement is matched.
        const maintenance::SampleBankStatement file =
            maintenance::sampleBankStatement(db, QDate::currentDate().year());
        if (const std::optional<bank::BankAccount> account = bank::bankNamed(db, file.bankName)) {
            const auto lock = bank::BankLock::take(db, account->bankID, account->bankName, busy);
            bank::ImportRequest request;
            request.bytes = file.ofx;
            request.fileName = file.fileName;
            request.openingBal = file.openingBal;
            request.today = QDate::currentDate();
            request.user = QStringLiteral("gallery");
            const bank::ImportResult imported = bank::importStatementFile(db, *lock, request);
            if (!imported.statementIDs.empty())
                bank::autoMatchStatement(db, *lock, imported.statementIDs.front());
        }
        QWidget* window = tamsel->registry().open(QStringLiteral("frmBankReconciliation"));
        Gallery::settle();
        gallery.save(window, QStringLiteral("bank-reconciliation"));
        // The reconciliation window is closed after its picture.
        if (window != nullptr)
            window->close();
    }

    // A job with its task grid, and the jobs list.
    {
        // The inserts use IDs 901 and 902 as fixed numbers that later pictures refer to. The job
        // goes to the lowest CustomerID.
        tamsel->database().execute(QStringLiteral(
            "INSERT INTO Employee (EmployeeID, EmployeeName) VALUES (901, 'Ann Baker'), "
            "(902, 'Bob Cole');"
            "INSERT INTO TaskType (TaskTypeID, TypeName, Rate, TaxCodes, SalesGLAccountID) "
            "VALUES (901, 'Gallery design', 850000, 'G', NULL), (902, 'Gallery support', "
            "550000, 'GP', NULL);"
            "INSERT INTO Job (JobID, JobName, CustomerID, RequestedBy, RequestedOn, DueDate, "
            "DueDateEntered, Priority, Authorized, Completed, ProjectLeaderID, EstimatedPrice) "
            "SELECT 901, 'Website redesign', MIN(CustomerID), 'Jo Ames', '2026-03-02', "
            "'2026-04-15', 'A', 2, 1, 0, 901, 45000000 FROM Customer;"
            "INSERT INTO Task (JobID, TaskID, LineNo, TaskName, TaskTypeID, DueDate, Completed, "
            "EmployeeID, EstimatedHours, RateOverride) VALUES "
            "(901, 901, 1, 'Layout and style guide', 901, '2026-03-20', 1, 901, 12.5, NULL), "
            "(901, 902, 2, 'Page templates', 901, '2026-03-31', 0, 902, 20, 900000), "
            "(901, 903, 3, 'Launch support', 902, '2026-04-15', 0, 902, 6, NULL);"));
        // The rows were written with plain SQL, so the cached lookups are cleared to pick up the
        // new employees and task types.
        tamsel->windowContext().lookups.invalidateAll();
        gallery.save(tamsel->registry().open(QStringLiteral("frmJobs")), QStringLiteral("jobs"));
        if (const auto job = timebilling::readJob(tamsel->database(), 901)) {
            auto* window = new timebilling::TfrmJob(tamsel->windowContext(), *job, false);
            window->show();
            // The second task's Task cell is made current for the picture. The job is then
            // cancelled and deleted.
            window->grid()->setCurrentIndex(
                window->grid()->model()->index(1, timebilling::TfrmJob::TaskColumn));
            Gallery::settle();
            gallery.save(window, QStringLiteral("job"));
            window->cancel();
            delete window;
        }
    }
    // AR payments: the list, and the unposted payment with its invoice drop-down open (a popup,
    // so the picture is of the screen); GL history scrolled sideways under its frozen columns.
    if (auto* payments = qobject_cast<ui::ListWindow*>(
            tamsel->registry().open(QStringLiteral("frmARPayments")))) {
        gallery.save(payments, QStringLiteral("arpayments"));
        const QWidgetList before = QApplication::topLevelWidgets();
        payments->editRecord();
        Gallery::settle();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // As with the cheques, only new payment windows are pictured, with the first line's
            // invoice drop-down.
            auto* payment = qobject_cast<ar::TfrmARPayment*>(widget);
            if (before.contains(widget) || payment == nullptr)
                continue;
            gallery.save(payment, QStringLiteral("arpayment-record"));
            gallery.saveInvoiceDropDown(payment, payment->grid(),
                                        payment->lines()->index(0, ar::TfrmARPayment::InvoiceNo),
                                        QStringLiteral("arpayment-dropdown"));
            payment->hide();
        }
        payments->hide();
    }
    if (auto* history = qobject_cast<gl::TfrmGLHistory*>(
            tamsel->registry().open(QStringLiteral("frmGLHistory")))) {
        // The window is narrowed to 520 pixels so its grid must scroll. It is settled before the
        // scroll bar's maximum is read, since that maximum comes from the new layout.
        history->resize(520, history->height());
        Gallery::settle();
        history->grid()->horizontalScrollBar()->setValue(
            history->grid()->horizontalScrollBar()->maximum());
        gallery.save(history, QStringLiteral("gl-history-scrolled"));
    }

    // Time sheets and the time reports: a sheet with its timer running, and the calculator, on
    // the job, task and employee the job pictures above wrote.
    tamsel->windowContext().lookups.invalidateAll();
    if (auto* sheets = qobject_cast<timebilling::TfrmTimeSheets*>(
            tamsel->registry().open(QStringLiteral("frmTimeSheets")))) {
        gallery.save(sheets, QStringLiteral("timesheets"));
        // The sheet uses employee, job and task 901 from the inserts above. Its customer is the
        // job's, or 0 if the query finds none.
        timebilling::TimeSheet start;
        start.employeeID = 901;
        start.jobID = 901;
        start.taskID = 901;
        start.workDate = QDate::currentDate();
        start.notes = QStringLiteral("Home page and the contact form");
        store::Query customer = tamsel->database().query(
            QStringLiteral("SELECT CustomerID FROM Job WHERE JobID = 901"));
        start.customerID = customer.next() ? customer.integer(0) : 0;
        auto* sheet = new timebilling::TfrmTimeSheet(tamsel->windowContext(), start, std::nullopt);
        sheet->hours()->setText(QStringLiteral("1.25"));
        sheet->show();
        // The timer runs for twelve settles, about 2.4 s, and tick updates the display before the
        // picture. The timer is stopped afterwards.
        sheet->toggleTimer();
        for (int i = 0; i < 12; ++i)
            Gallery::settle();
        sheet->tick();
        gallery.save(sheet, QStringLiteral("timesheet-running"));
        sheet->toggleTimer();
        timebilling::TfrmTimeCalculator calculator(tamsel->windowContext());
        calculator.setWindowTitle(QStringLiteral("Hours"));
        calculator.setResult(1.25);
        calculator.show();
        const char* const times[][2] = {{"09:00", "12:15"}, {"13:00", "05:30"}, {"22:00", "01:10"}};
        // Each row's start and stop times are typed and then taken in with takeField, as a user's
        // entry would be.
        for (int row = 0; row < 3; ++row) {
            calculator.start(row)->setText(QString::fromLatin1(times[row][0]));
            calculator.takeField(calculator.start(row));
            calculator.stop(row)->setText(QString::fromLatin1(times[row][1]));
            calculator.takeField(calculator.stop(row));
        }
        gallery.save(&calculator, QStringLiteral("time-calculator"));
        calculator.hide();
        sheet->cancel();
    }
    gallery.save(tamsel->registry().open(QStringLiteral("frmTimeReports")),
                 QStringLiteral("time-reports"));

    // The summary with every tile worked out.
    auto* summaryWindow =
        qobject_cast<summary::TfrmSummary*>(tamsel->registry().open(QStringLiteral("frmSummary")));
    if (summaryWindow != nullptr) {
        // computeNextTile is called until it returns false, so every tile is worked out before the
        // picture.
        while (summaryWindow->computeNextTile()) {
        }
    }
    gallery.save(summaryWindow, QStringLiteral("summary"));

    // The accounts list's Print: its report in the preview.
    auto* accounts = qobject_cast<ui::ListWindow*>(tamsel->registry().instance("frmGLAccounts"));
    if (accounts != nullptr)
        accounts->printList();
    Gallery::settle();
    reports::TfrmPreview* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<reports::TfrmPreview*>(widget))
            preview = candidate;
    gallery.save(preview, QStringLiteral("preview"));

    // A period report from the GL reports dialog, which stays open beside its preview, and the
    // landscape GL totals: each preview opens with its whole page width in view.
    const auto newPreview = [](const QWidgetList& before) -> QWidget* {
        Gallery::settle();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && qobject_cast<reports::TfrmPreview*>(widget))
                return widget;
        return nullptr;
    };
    if (auto* glReports = qobject_cast<gl::TfrmGLReports*>(
            tamsel->registry().open(QStringLiteral("frmGLReports")))) {
        // The trial balance is chosen and next is called twice. The list is taken between the two
        // calls, so only a preview made by the second call is found.
        glReports->reportList()->setCurrentRow(gl::TfrmGLReports::TrialBalanceReport);
        glReports->next();
        const QWidgetList before = QApplication::topLevelWidgets();
        glReports->next();
        gallery.save(newPreview(before), QStringLiteral("preview-trial-balance"));
        gallery.save(glReports, QStringLiteral("gl-reports-after-preview"));
    }
    if (auto* totals = qobject_cast<ui::ListWindow*>(
            tamsel->registry().open(QStringLiteral("frmGLBalances")))) {
        const QWidgetList before = QApplication::topLevelWidgets();
        totals->printList();
        gallery.save(newPreview(before), QStringLiteral("preview-gl-totals"));
    }
    // Exits with 0 only if every picture was saved.
    return gallery.missing() == 0 ? 0 : 1;
}
