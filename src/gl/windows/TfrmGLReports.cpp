/*
 * Runs a three-step wizard in one stacked widget: a report list, a statement list used only for
 * financial statements, and a period and year page whose Next button becomes Preview. Next and
 * Back pick the following page from the chosen report row, skipping the statement page unless
 * Financial Statements is chosen. The period and year live in m_period. The edits show that value
 * when they gain focus, and when they lose focus they check the typed text and write it back.
 * Preview builds the chosen report from m_period and the chart box and hands it to m_sink; restart
 * runs again on every showing.
 */
#include "TfrmGLReports.h"

#include "BusyCursor.h"
#include "CompanyMessages.h"
#include "CompanyRecord.h"
#include "FocusAndSelect.h"
#include "GLWindowTexts.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "StoreError.h"
#include "TfrmPreview.h"
#include "TrptFinancialStmt.h"
#include "TrptGeneralLedger.h"
#include "TrptTrialBalance.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace gl {

namespace {

// Each statement item stores its stmtID under this role, so chosenStatement can reread the record
// by key instead of going by its title.
constexpr int StmtIDRole = Qt::UserRole;

QPushButton* button(const QString& text, const QString& name)
{
    auto* made = new QPushButton(text);
    made->setObjectName(name);
    return made;
}

} // namespace

TfrmGLReports::TfrmGLReports(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_printerIsA4(printerIsA4)
{
    setObjectName(QStringLiteral("frmGLReports"));
    setWindowTitle(QStringLiteral("GL Reports"));
    // The pages must be added in the order of the Page enum, because page() and showPage cast
    // directly between that enum and the stack index.
    m_pages = new QStackedWidget;
    m_pages->addWidget(makeReportPage());
    m_pages->addWidget(makeStatementPage());
    m_pages->addWidget(makeOptionsPage());
    m_back = button(QStringLiteral("< &Back"), QStringLiteral("btnBack"));
    m_next = button(QStringLiteral("&Next >"), QStringLiteral("btnNext"));
    m_cancel = button(QStringLiteral("Cancel"), QStringLiteral("btnCancel"));
    // As the default button, Next takes Enter, so Enter advances the wizard or, on the options
    // page, previews.
    m_next->setDefault(true);
    connect(m_back, &QPushButton::clicked, this, &TfrmGLReports::back);
    connect(m_next, &QPushButton::clicked, this, &TfrmGLReports::next);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // By default a finished report opens in the preview window; setReportSink replaces this, and
    // the replacement takes ownership of the report.
    m_sink = [this](std::unique_ptr<reports::Report> report) {
        reports::TfrmPreview::preview(std::move(report), m_context.messages);
    };
    // restart seeds the period and year, selects the first report, loads the statements and shows
    // the report page.
    restart();
}

QWidget* TfrmGLReports::makeReportPage()
{
    auto* page = new QWidget;
    m_reports = new QListWidget;
    m_reports->setObjectName(QStringLiteral("lstReports"));
    // The row order must match ReportChoice (0 General Ledger, 1 Trial Balance, 2 Financial
    // Statements), because currentRow() is compared with those values throughout.
    m_reports->addItems({QStringLiteral("General Ledger"), QStringLiteral("Trial Balance"),
                         QStringLiteral("Financial Statements")});
    connect(m_reports, &QListWidget::itemDoubleClicked, this, &TfrmGLReports::next);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Choose a report.")));
    layout->addWidget(m_reports);
    return page;
}

QWidget* TfrmGLReports::makeStatementPage()
{
    auto* page = new QWidget;
    m_statements = new QListWidget;
    m_statements->setObjectName(QStringLiteral("lstStatements"));
    connect(m_statements, &QListWidget::itemDoubleClicked, this, &TfrmGLReports::next);
    QPushButton* add = button(QStringLiteral("Ne&w"), QStringLiteral("btnNew"));
    QPushButton* edit = button(QStringLiteral("&Edit"), QStringLiteral("btnEdit"));
    QPushButton* remove = button(QStringLiteral("&Delete"), QStringLiteral("btnDelete"));
    // Without an opener, New does nothing; neither New nor Edit rereads the list, and
    // readStatements is the public way to reload it and select a statement by ID.
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_openStatement)
            m_openStatement(std::nullopt);
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        if (!m_openStatement)
            return;
        const std::optional<Statement> chosen = chosenStatement();
        // Edit with no statement chosen acts as New.
        m_openStatement(chosen ? std::optional<qint64>(chosen->stmtID) : std::nullopt);
    });
    connect(remove, &QPushButton::clicked, this, &TfrmGLReports::deleteStatement);
    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(edit);
    side->addWidget(remove);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_statements);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Choose a financial statement.")));
    layout->addLayout(row);
    return page;
}

QWidget* TfrmGLReports::makeOptionsPage()
{
    auto* page = new QWidget;
    m_chosen = new QLabel;
    m_chosen->setObjectName(QStringLiteral("lblReport"));
    m_periodEdit = new QLineEdit;
    m_periodEdit->setObjectName(QStringLiteral("edtPeriod"));
    // At most two characters here; leavePeriod then accepts only 1 to 12.
    m_periodEdit->setMaxLength(2);
    m_yearEdit = new QLineEdit;
    m_yearEdit->setObjectName(QStringLiteral("edtYear"));
    // Four characters fit a shown four-digit year, but leaveYear accepts only 0 to 99 and expands
    // it; on focus the edit shows just two digits.
    m_yearEdit->setMaxLength(4);
    // The dialog filters these edits' focus events, and eventFilter uses them to show the held
    // value and to check the text on leaving.
    m_periodEdit->installEventFilter(this);
    m_yearEdit->installEventFilter(this);
    // Alt+P is the Preview button of this step.
    auto* periodLabel = new QLabel(QStringLiteral("P&eriod:"));
    periodLabel->setBuddy(m_periodEdit);
    auto* row = new QHBoxLayout;
    row->addWidget(periodLabel);
    row->addWidget(m_periodEdit);
    row->addWidget(m_yearEdit);
    row->addStretch();
    m_chart = new QCheckBox(windowtexts::StatementChart);
    m_chart->setObjectName(QStringLiteral("chkChart"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_chosen);
    layout->addLayout(row);
    layout->addWidget(m_chart);
    layout->addStretch();
    return page;
}

void TfrmGLReports::restart()
{
    // A positive company default wins; otherwise today's date is used, e.g. with defaultPeriodPP 0
    // and the current month 3, the period becomes 3. A missing company record also falls back to
    // today.
    const std::optional<company::Company> company = company::readCompany(m_context.db);
    const QDate today = QDate::currentDate();
    m_period.period =
        company && company->defaultPeriodPP > 0 ? company->defaultPeriodPP : today.month();
    m_period.year =
        company && company->defaultPeriodYYYY > 0 ? company->defaultPeriodYYYY : today.year();
    m_periodEdit->setText(QString::number(m_period.period));
    m_yearEdit->setText(QString::number(m_period.year));
    m_reports->setCurrentRow(0);
    m_chart->setChecked(false);
    // Called with no position, so the first statement, if any, is selected.
    readStatements();
    showPage(ReportPage);
}

void TfrmGLReports::showEvent(QShowEvent* event)
{
    restart();
    QDialog::showEvent(event);
}

void TfrmGLReports::readStatements(std::optional<qint64> positionOn)
{
    m_statements->clear();
    for (const Statement& statement : listStatements(m_context.db)) {
        auto* item = new QListWidgetItem(statement.stmtTitle, m_statements);
        item->setData(StmtIDRole, statement.stmtID);
        // When several statements share nothing but a title, the key still picks the right one,
        // since the match is on stmtID.
        if (positionOn && *positionOn == statement.stmtID)
            m_statements->setCurrentItem(item);
    }
    // Falling back to the first row means Edit and Next have a statement whenever the list is not
    // empty, including after the selected one was deleted.
    if (!m_statements->currentItem() && m_statements->count() > 0)
        m_statements->setCurrentRow(0);
}

std::optional<Statement> TfrmGLReports::chosenStatement() const
{
    const QListWidgetItem* item = m_statements->currentItem();
    if (item == nullptr)
        return std::nullopt;
    // The record is read from the store on each call, so this gives nullopt if the statement has
    // since been deleted; callers treat that like no choice.
    return readStatement(m_context.db, item->data(StmtIDRole).toLongLong());
}

TfrmGLReports::Page TfrmGLReports::page() const
{
    // This relies on the pages being added in enum order in the constructor.
    return static_cast<Page>(m_pages->currentIndex());
}

void TfrmGLReports::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
    m_back->setEnabled(page != ReportPage);
    m_next->setText(page == OptionsPage ? QStringLiteral("&Preview") : QStringLiteral("&Next >"));
    if (page == OptionsPage) {
        const std::optional<Statement> statement = chosenStatement();
        // The statement's title is shown only for Financial Statements; every other report shows
        // its list text.
        m_chosen->setText(m_reports->currentRow() == StatementsReport && statement
                              ? statement->stmtTitle
                              : m_reports->currentItem()->text());
        // Only a statement has totals to chart.
        m_chart->setVisible(m_reports->currentRow() == StatementsReport);
        // Giving focus to the period edit makes eventFilter rewrite its text from m_period.
        m_periodEdit->setFocus();
    }
}

void TfrmGLReports::next()
{
    switch (page()) {
    case ReportPage:
        // Only Financial Statements goes through the statement page; the other two reports go
        // straight to the options.
        showPage(m_reports->currentRow() == StatementsReport ? StatementPage : OptionsPage);
        return;
    case StatementPage:
        // With no statement (an empty list, or a record gone from the store), Next stays on this
        // page.
        if (chosenStatement())
            showPage(OptionsPage);
        return;
    case OptionsPage:
        preview();
        return;
    }
}

void TfrmGLReports::back()
{
    // Back undoes the same skip that next() makes, so the General Ledger and Trial Balance return
    // straight to the report page.
    if (page() == OptionsPage)
        showPage(m_reports->currentRow() == StatementsReport ? StatementPage : ReportPage);
    else if (page() == StatementPage)
        showPage(ReportPage);
}

void TfrmGLReports::deleteStatement()
{
    const std::optional<Statement> statement = chosenStatement();
    if (!statement)
        return;
    // Cancelling the question leaves the store and the list as they were.
    if (!m_context.messages.confirmOkCancel(u"Delete statement '" + statement->stmtTitle + u"'?",
                                            this))
        return;
    // A store error is shown to the user, but the list is still reread below so it matches what
    // the store now holds.
    try {
        gl::deleteStatement(m_context.db, statement->stmtID);
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
    }
    readStatements();
}

// Text that is not a number counts as 0, which is refused.
bool TfrmGLReports::leavePeriod()
{
    const int period = m_periodEdit->text().trimmed().toInt();
    if (period < 1 || period > 12) {
        m_context.messages.error(windowtexts::PeriodBetween1And12, this);
        ui::focusAndSelect(m_periodEdit);
        return false;
    }
    m_period.period = period;
    // Writing the number back normalises the text, e.g. " 03" is shown as "3".
    m_periodEdit->setText(QString::number(period));
    return true;
}

bool TfrmGLReports::leaveYear()
{
    // Empty or non-numeric text counts as 0 here, which is in range and becomes
    // twoDigitYearToFour(0).
    const int typed = m_yearEdit->text().trimmed().toInt();
    if (typed < 0 || typed > 99) {
        m_context.messages.error(company::messages::DocumentPeriodTwoDigits, this);
        ui::focusAndSelect(m_yearEdit);
        return false;
    }
    // The two typed digits are expanded and then shown as four, so the edit holds the full year
    // once focus has left it.
    m_period.year = core::twoDigitYearToFour(typed);
    m_yearEdit->setText(QString::number(m_period.year));
    return true;
}

bool TfrmGLReports::eventFilter(QObject* watched, QEvent* event)
{
    // On entry the period is shown as a plain number and the year as its last two digits padded
    // with zeros, e.g. 2005 becomes "05", matching what leaveYear accepts.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_periodEdit)
            m_periodEdit->setText(QString::number(m_period.period));
        else if (watched == m_yearEdit)
            m_yearEdit->setText(
                QStringLiteral("%1").arg(m_period.year % 100, 2, 10, QLatin1Char('0')));
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == m_periodEdit)
            leavePeriod();
        else if (watched == m_yearEdit)
            leaveYear();
    }
    // The event is always passed on, so the edits still handle their own focus changes.
    return QDialog::eventFilter(watched, event);
}

void TfrmGLReports::preview()
{
    // The edit being typed in counts as left.
    if ((m_periodEdit->hasFocus() && !leavePeriod()) || (m_yearEdit->hasFocus() && !leaveYear()))
        return;
    // Preview is only reached on the options page, so the report row still holds the choice made
    // on the first page.
    const int choice = m_reports->currentRow();
    const std::optional<Statement> statement = chosenStatement();
    // A statement deleted since it was chosen makes Preview do nothing.
    if (choice == StatementsReport && !statement)
        return;
    // The dialog stays open on its options, ready for the next report or period.
    PeriodReportOptions options;
    options.period = m_period;
    // Reports are always laid out portrait, on A4 or the other size as the flag from the
    // constructor says.
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = m_context.locale;
    // A checked box counts only for a statement; it may still be ticked from an earlier statement
    // preview.
    options.chart = choice == StatementsReport && m_chart->isChecked();
    std::unique_ptr<reports::Report> report;
    {
        // The busy cursor covers only building the report and is gone before the sink opens the
        // preview.
        ui::BusyCursor busy;
        if (choice == GeneralLedgerReport)
            report = buildGeneralLedgerReport(m_context.db, options);
        else if (choice == TrialBalanceReport)
            report = buildTrialBalanceReport(m_context.db, options);
        else
            report = buildFinancialStmtReport(m_context.db, *statement, options);
    }
    // With an empty sink the built report is simply destroyed.
    if (m_sink)
        m_sink(std::move(report));
}

} // namespace gl
