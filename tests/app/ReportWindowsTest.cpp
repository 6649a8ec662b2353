// The report dialogs and the preview in a running program on the sample company, its vouchers
// posted: each dialog stays open after Preview, and the preview saves its report as the same CSV
// file tamsel-cli writes and as a PDF of the pages it shows.

#include "Program.h"

#include "DataLocation.h"
#include "Database.h"
#include "DateEdit.h"
#include "ListWindow.h"
#include "Report.h"
#include "SampleCompany.h"
#include "ScriptedResponder.h"
#include "TfrmGLReports.h"
#include "TfrmPreview.h"
#include "TfrmTimeReports.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2026, 3, 15);

// tamsel-cli on the books; its standard error when it fails.
QString cli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TAMSEL_CLI_PATH), arguments);
    if (!process.waitForFinished(120000))
        return u"tamsel-cli did not finish"_s;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return u"tamsel-cli "_s + arguments.join(u' ') + u": "_s +
               QString::fromUtf8(process.readAllStandardError());
    return {};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF file: its page objects, not the page tree ("/Type /Pages").
qsizetype pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(u"/Type\\s*/Page(?![a-zA-Z])"_s);
    return QString::fromLatin1(pdf).count(page);
}

// The sample company with its vouchers and AP invoices posted, and the program running on it.
struct PostedSample {
    PostedSample()
    {
        data = QDir(dir.path()).filePath(u"Data"_s);
        QDir().mkpath(data);
        {
            auto db = store::Database::create(store::databasePathIn(data));
            EXPECT_FALSE(maintenance::createSampleCompany(*db, Today));
            // The GL reports dialog opens on the company's period, not on the machine's month.
            db->execute(u"UPDATE Company SET DefaultPeriodPP = 3, DefaultPeriodYYYY = 2026"_s);
        }
        for (const char* documents : {"ap-invoices", "jvs"})
            EXPECT_EQ(cli({u"--data"_s, data, u"post"_s, QLatin1String(documents)}), QString());
        app::StartOptions options;
        options.programDirectory = dir.path();
        options.responder = &responder;
        options.showSplash = false;
        options.screenScale = 1.0;
        options.today = Today;
        program = app::Program::start(options);
    }

    QWidget* open(const char* window) { return program->registry().open(QLatin1String(window)); }

    QTemporaryDir dir;
    QString data;
    testsupport::ScriptedResponder responder;
    std::unique_ptr<app::Program> program;
};

std::vector<reports::TfrmPreview*> openPreviews()
{
    std::vector<reports::TfrmPreview*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<reports::TfrmPreview*>(widget);
            preview && preview->isVisible())
            found.push_back(preview);
    }
    return found;
}

// A report asked for the way a user asks: the window it is started from, the steps to its
// preview, and the tamsel-cli command that writes the same report.
struct Case {
    const char* report;
    const char* window;
    std::function<void(QWidget&)> preview;
    QStringList options;
    bool dialog; // a report dialog, which stays open for the next report
};

void clickPreview(QWidget& window)
{
    window.findChild<QAbstractButton*>(u"btnPreview"_s)->click();
}

TEST(ReportWindows, APreviewSavesTheCsvOfTamselCliAndAPdfOfItsPagesAndTheDialogStaysOpen)
{
    PostedSample books;
    ASSERT_NE(books.program, nullptr);
    const QString period = u"2026-03"_s;
    const Case cases[] = {
        {"trial-balance",
         "frmGLReports",
         [](QWidget& window) {
             auto& dialog = static_cast<gl::TfrmGLReports&>(window);
             dialog.reportList()->setCurrentRow(gl::TfrmGLReports::TrialBalanceReport);
             dialog.next();
             dialog.next(); // Preview
         },
         {u"--period"_s, period},
         true},
        {"general-ledger",
         "frmGLReports",
         [](QWidget& window) {
             auto& dialog = static_cast<gl::TfrmGLReports&>(window);
             dialog.reportList()->setCurrentRow(gl::TfrmGLReports::GeneralLedgerReport);
             dialog.next();
             dialog.next();
         },
         {u"--period"_s, period},
         true},
        {"aged-trial-balance",
         "frmARReports",
         [](QWidget& window) {
             window.findChild<ui::DateEdit*>(u"dtAsOf"_s)->setDate(QDate(2026, 4, 30));
             clickPreview(window);
         },
         {u"--as-of"_s, u"2026-04-30"_s},
         true},
        {"open-payables", "frmAPReports", clickPreview, {}, true},
        // The aged lists with their chart of the totals by age.
        {"aged-trial-balance",
         "frmARReports",
         [](QWidget& window) {
             window.findChild<ui::DateEdit*>(u"dtAsOf"_s)->setDate(QDate(2026, 4, 30));
             window.findChild<QCheckBox*>(u"chkChart"_s)->setChecked(true);
             clickPreview(window);
         },
         {u"--as-of"_s, u"2026-04-30"_s, u"--chart"_s},
         true},
        {"aged-payables",
         "frmAPReports",
         [](QWidget& window) {
             window.findChild<QListWidget*>()->setCurrentRow(2); // Aged Payables
             window.findChild<ui::DateEdit*>(u"dtAsOf"_s)->setDate(QDate(2026, 4, 30));
             window.findChild<QCheckBox*>(u"chkChart"_s)->setChecked(true);
             clickPreview(window);
         },
         {u"--as-of"_s, u"2026-04-30"_s, u"--chart"_s},
         true},
        {"job-status-report",
         "frmTimeReports",
         [](QWidget& window) {
             auto& dialog = static_cast<timebilling::TfrmTimeReports&>(window);
             dialog.next();
             dialog.next();
         },
         {},
         true},
        {"gl-accounts",
         "frmGLAccounts",
         [](QWidget& window) { static_cast<ui::ListWindow&>(window).printList(); },
         {},
         false},
    };
    QTemporaryDir out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const QString name = QLatin1String(c.report);
        QWidget* window = books.open(c.window);
        ASSERT_NE(window, nullptr);
        const size_t before = openPreviews().size();
        c.preview(*window);
        const std::vector<reports::TfrmPreview*> previews = openPreviews();
        ASSERT_EQ(previews.size(), before + 1);
        QPointer<reports::TfrmPreview> preview = previews.back();
        if (c.dialog) {
            EXPECT_TRUE(window->isVisible()) << "the dialog stays open for the next report";
        }

        const QString fromPreview = out.filePath(name + u"-preview.csv"_s);
        const QString fromCli = out.filePath(name + u"-cli.csv"_s);
        ASSERT_TRUE(preview->saveCsvTo(fromPreview));
        ASSERT_EQ(cli(QStringList{u"--data"_s, books.data, u"report"_s, name} + c.options +
                      QStringList{u"--out"_s, fromCli}),
                  QString());
        const QByteArray csv = contents(fromPreview);
        EXPECT_GT(csv.count('\n'), 2) << "rows, not only the captions";
        EXPECT_EQ(csv.toStdString(), contents(fromCli).toStdString());

        const QString pdf = out.filePath(name + u".pdf"_s);
        ASSERT_TRUE(preview->savePdfTo(pdf));
        EXPECT_TRUE(preview->isLayoutComplete());
        EXPECT_GE(preview->pageCount(), 1);
        EXPECT_EQ(pdfPageCount(contents(pdf)), preview->pageCount());
        EXPECT_TRUE(books.responder.texts().isEmpty());
        preview->close();
        window->close(); // the next case opens it afresh
    }
}

} // namespace
