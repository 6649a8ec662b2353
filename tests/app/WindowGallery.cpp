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
#include "TfrmAPCheques.h"
#include "TfrmAPChequesFilter.h"
#include "TfrmDialerSetup.h"
#include "TfrmFinancialStmt.h"
#include "TfrmFinancialStmtLine.h"
#include "TfrmGettingStarted.h"
#include "TfrmPreview.h"
#include "TfrmTamsel.h"
#include "TfrmWelcome.h"
#include "UserRecords.h"
#include "WindowRegistry.h"
// GL totals and budgets
#include "BusyRetry.h"
#include "JVPosting.h"
#include "LedgerYearsList.h"
#include "TfrmGLBalances.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <iostream>

namespace {

class Gallery {
public:
    explicit Gallery(QString outputDirectory)
        : m_output(std::move(outputDirectory))
    {}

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
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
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
    if (argc != 2) {
        std::cerr << "usage: tamsel_window_gallery OUTPUT_DIRECTORY\n";
        return 2;
    }
    Gallery gallery(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));

    QTemporaryDir program;
    const QString data = QDir(program.path()).filePath(QStringLiteral("Data"));
    QDir().mkpath(data);
    {
        auto db = store::Database::create(store::databasePathIn(data));
        maintenance::createSampleCompany(*db, QDate::currentDate());
        for (const char* name : {"anna", "bookkeeper", "pat"})
            security::saveUser(*db, {QString::fromLatin1(name), {}, {}}, QString(), std::nullopt);
    }
    app::StartOptions options;
    options.programDirectory = program.path();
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

    for (const char* id :
         {"frmUsers", "frmCompany", "frmJVs", "frmGLAccounts", "frmCurrencies", "frmVendors",
          "frmAPInvoices", "frmCustomers", "frmItems", "frmARInvoices"})
        gallery.save(tamsel->registry().open(QString::fromLatin1(id)),
                     QString::fromLatin1(id).mid(3).toLower());

    // A record window of each kind of document list: Edit on its first row.
    for (const char* id :
         {"frmJVs", "frmVendors", "frmAPInvoices", "frmCustomers", "frmItems", "frmARInvoices"}) {
        auto* list =
            qobject_cast<ui::ListWindow*>(tamsel->registry().open(QString::fromLatin1(id)));
        if (list == nullptr)
            continue;
        // The invoices the sample made from time are not edited: the first typed one is shown.
        if (qstrcmp(id, "frmARInvoices") == 0) {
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
        gallery.save(cheques->chequesFilter(), QStringLiteral("apcheques-filter"));
        cheques->chequesFilter()->hide();
    }

    // The invoice list's New: invoices from unbilled time or one typed by hand.
    if (auto* invoices =
            qobject_cast<ui::ListWindow*>(tamsel->registry().open(QStringLiteral("frmARInvoices"))))
        pictureModal(QStringLiteral("arinvoice-new"),
                     [&] { invoices->action(ui::ListCommand::New)->trigger(); });

    // The sample's balance sheet layout and the properties of its first detail line.
    if (const auto sheet =
            gl::findStatementByTitle(tamsel->database(), QStringLiteral("Balance Sheet"))) {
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
        class NobodyWaits : public store::BusyHandler {
        public:
            store::BusyAnswer onBusy(const QString&) override { return store::BusyAnswer::Cancel; }
        } busy;
        gl::postJournalVouchers(tamsel->database(), busy, nullptr, false);
        auto* totals = qobject_cast<gl::TfrmGLBalances*>(
            tamsel->registry().open(QStringLiteral("frmGLBalances")));
        const std::pair<gl::TotalsMode, const char*> modes[] = {
            {gl::TotalsMode::Auto, "gl-totals-auto"},
            {gl::TotalsMode::Balance, "gl-totals-balance"},
            {gl::TotalsMode::NetChange, "gl-totals-net-change"}};
        for (const auto& [mode, name] : modes) {
            if (totals == nullptr)
                break;
            totals->setMode(mode);
            Gallery::settle();
            gallery.save(totals, QString::fromLatin1(name));
        }
        gallery.save(tamsel->registry().open(QStringLiteral("frmGLBudget")),
                     QStringLiteral("gl-budget"));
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
    return gallery.missing() == 0 ? 0 : 1;
}
