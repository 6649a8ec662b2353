/*
 * Shows and edits the single company row over four tabs: general, AP options, AR options and
 * notes. Each line edit is registered by field name in m_edits. load fills every widget from a
 * Company and keeps that Company as m_shown. readInto first checks all six year fields and then
 * copies the widgets back into a Company. validate runs readInto on a scratch copy, and save runs
 * it on a copy that is then written against m_original. Leaving the fiscal year field checks
 * whether the year may change. The year-end button works on the stored row, which it reads again,
 * never on the row being edited.
 */
#include "TfrmCompany.h"

#include "AccessChecker.h"
#include "AccountEntry.h"
#include "CompanyMessages.h"
#include "CompanyRecord.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "Messages.h"
#include "StoreError.h"
#include "YearEntry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace company {

namespace {

// Pairs a field name with the kind of refusal for that field. The table holds the six year edits
// of the general page in the order readInto checks them, so the first refused field in this order
// is the one reported.
struct YearFieldOf {
    const char* field;
    YearField kind;
};

// The two-digit year fields, each with its own refusal.
constexpr YearFieldOf YearFields[] = {
    {"FiscalYear", YearField::FiscalYear},       {"DefaultPeriodYYYY", YearField::DefaultPeriod},
    {"WPeriodFromYYYY", YearField::WarnBefore},  {"WPeriodToYYYY", YearField::WarnAfter},
    {"EPeriodFromYYYY", YearField::ErrorBefore}, {"EPeriodToYYYY", YearField::ErrorAfter},
};

// A period of 0 or less shows empty. For example 0 gives "" and 7 gives "7", just as
// twoDigitYearText shows no year for 0.
QString periodText(int period)
{
    return period > 0 ? QString::number(period) : QString();
}

} // namespace

// The record key is the stored companyNo only when a row exists; with none the base window has no
// key for the record.
TfrmCompany::TfrmCompany(const ui::WindowContext& context, std::optional<Company> original,
                         const QDate& today, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Company"),
                       original ? std::optional<qint64>(original->companyNo) : std::nullopt,
                       QSize(470, 330), parent)
    , m_original(std::move(original))
{
    setObjectName(QStringLiteral("frmCompany"));
    setHelpContext(410);
    // The pages are built before load because load writes into widgets the pages create, and
    // field() returns null for a name that has not been added yet.
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    pages()->addTab(makeApOptionsPage(), QStringLiteral("AP Options"));
    pages()->addTab(makeArOptionsPage(), QStringLiteral("AR Options"));
    pages()->addTab(makeNotesPage(), QStringLiteral("Notes"));
    // A company with no row yet starts from newCompany(today).
    load(m_original ? *m_original : newCompany(today));
    // The caption follows the name as it is typed. The fiscal year is checked when its edit
    // finishes (focus leaves it or Return is pressed), not on each key.
    connect(field(QStringLiteral("CompanyName")), &QLineEdit::textEdited, this,
            &TfrmCompany::updateCaption);
    connect(field(QStringLiteral("FiscalYear")), &QLineEdit::editingFinished, this,
            &TfrmCompany::checkFiscalYearLeft);
}

// Returns null for a name never passed to addEdit.
QLineEdit* TfrmCompany::field(const QString& name) const
{
    return m_edits.value(name);
}

void TfrmCompany::setYearEndRunner(YearEndRunner runner)
{
    m_runYearEnd = std::move(runner);
    // The button is enabled only with a runner, a stored row, and a fiscal year above 0 in the row
    // as loaded. A new company, or one with no fiscal year, keeps it disabled.
    m_yearEnd->setEnabled(m_runYearEnd && m_original && m_original->fiscalYear > 0);
}

// The year end runs on the stored row: unsaved changes would be neither carried nor closed.
void TfrmCompany::runYearEnd()
{
    if (!m_runYearEnd)
        return;
    // The order matters: unsaved edits are refused first, then access to journal vouchers is
    // checked (only when an access checker is present), then the row is read again, and only then
    // does the runner's dialog open.
    if (isChanged()) {
        context().messages.error(messages::YearEndUnsavedChanges, this);
        return;
    }
    if (context().access &&
        !context().access->CheckAccess(QStringLiteral("JVs"), QStringLiteral("JVs")))
        return;
    // Read again so the year asked about is the one in the database. A missing row, a fiscal year
    // of 0, or a dialog that did not complete all end without asking.
    const std::optional<Company> stored = readCompany(context().db);
    if (!stored || stored->fiscalYear <= 0 || !m_runYearEnd(this))
        return;
    // A No leaves the year open even though the year-end dialog completed.
    if (context().messages.confirmYesNo(yearEndQuestion(stored->fiscalYear), this))
        closeYearPermanently(stored->fiscalYear);
}

// A Yes to "Permanently close": the row is saved at once, from what is stored.
void TfrmCompany::closeYearPermanently(int fiscalYear)
{
    try {
        // Read once more and the close is dropped silently if the stored fiscal year differs from
        // the one confirmed. This way only the year the user said Yes to is ever closed.
        const std::optional<Company> stored = readCompany(context().db);
        if (!stored || stored->fiscalYear != fiscalYear)
            return;
        Company closed = *stored;
        applyYearEnd(closed);
        // Saved against the row just read, marked as a change made by year end rather than by
        // hand.
        if (auto problem = saveCompany(context().db, closed, stored, FiscalYearChange::ByYearEnd)) {
            context().messages.error(problem->message, this);
            return;
        }
        // After a successful save the window's original and shown rows both become the closed row,
        // so a later save compares against it and the fields show the new year.
        m_original = closed;
        load(closed);
        emit saved(closed.companyNo);
    } catch (const store::StoreError& error) {
        context().messages.error(error.message(), this);
    }
}

// The same name keys m_edits, for field(), and the base window's binding. A repeated name would
// replace the earlier edit in m_edits.
QLineEdit* TfrmCompany::addEdit(const QString& name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(u"edt" + name);
    edit->setMaxLength(maxLength);
    m_edits.insert(name, edit);
    bindField(name, edit);
    return edit;
}

// Builds one period/year pair as two registered edits. The period takes 0..12 and the year 0..99,
// both at most two characters. The year edit copies the fixed width just given to the period edit.
QWidget* TfrmCompany::periodPair(const QString& periodField, const QString& yearField)
{
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit* period = addEdit(periodField, 2);
    period->setValidator(new QIntValidator(0, 12, period));
    period->setFixedWidth(period->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    period->setToolTip(QStringLiteral("Period (1 to 12)"));
    QLineEdit* year = addEdit(yearField, 2);
    year->setValidator(new QIntValidator(0, 99, year));
    year->setFixedWidth(period->width());
    year->setToolTip(QStringLiteral("Year (2 digits)"));
    // The pair's label takes its Alt key to the period: a buddy must take the focus itself.
    pair->setFocusProxy(period);
    pair->setFocusPolicy(period->focusPolicy());
    row->addWidget(period);
    row->addWidget(new QLabel(QStringLiteral("/")));
    row->addWidget(year);
    row->addStretch();
    return pair;
}

QWidget* TfrmCompany::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Company &Name:"), addEdit(QStringLiteral("CompanyName"), 40));

    // Gets the same two-digit limits as the pair edits, but it is built here because it shares its
    // row with the year-end button.
    QLineEdit* fiscalYear = addEdit(QStringLiteral("FiscalYear"), 2);
    fiscalYear->setValidator(new QIntValidator(0, 99, fiscalYear));
    fiscalYear->setFixedWidth(fiscalYear->fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                              12);
    fiscalYear->setToolTip(
        QStringLiteral("Current Fiscal Year: the calendar year of your last fiscal period"));
    m_yearEnd = new QPushButton(QStringLiteral("&Year-End..."));
    m_yearEnd->setObjectName(QStringLiteral("btnYearEnd"));
    m_yearEnd->setToolTip(QStringLiteral("Year-End..."));
    m_yearEnd->setEnabled(false); // until the program hands in the year end
    connect(m_yearEnd, &QPushButton::clicked, this, &TfrmCompany::runYearEnd);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(fiscalYear);
    yearRow->addStretch();
    yearRow->addWidget(m_yearEnd);
    auto* yearLabel = new QLabel(QStringLiteral("&Fiscal Year:"));
    yearLabel->setBuddy(fiscalYear);
    form->addRow(yearLabel, yearRow);

    QWidget* defaultPeriod =
        periodPair(QStringLiteral("DefaultPeriodPP"), QStringLiteral("DefaultPeriodYYYY"));
    defaultPeriod->setToolTip(QStringLiteral("Default period for new transactions (see Help)"));
    form->addRow(QStringLiteral("&Default Period:"), defaultPeriod);

    auto* warn = new QHBoxLayout;
    warn->addWidget(periodPair(QStringLiteral("WPeriodFromPP"), QStringLiteral("WPeriodFromYYYY")));
    warn->addWidget(new QLabel(QStringLiteral("or after:")));
    warn->addWidget(periodPair(QStringLiteral("WPeriodToPP"), QStringLiteral("WPeriodToYYYY")));
    warn->addStretch();
    auto* warnLabel = new QLabel(QStringLiteral("&Warn if before:"));
    // The label's buddy is fetched through field(), which works only because periodPair has just
    // registered the edit.
    warnLabel->setBuddy(field(QStringLiteral("WPeriodFromPP")));
    warnLabel->setToolTip(
        QStringLiteral("Enable warning message to prevent keypunch errors (see Help) "));
    form->addRow(warnLabel, warn);

    auto* error = new QHBoxLayout;
    error->addWidget(
        periodPair(QStringLiteral("EPeriodFromPP"), QStringLiteral("EPeriodFromYYYY")));
    error->addWidget(new QLabel(QStringLiteral("or after:")));
    error->addWidget(periodPair(QStringLiteral("EPeriodToPP"), QStringLiteral("EPeriodToYYYY")));
    error->addStretch();
    auto* errorLabel = new QLabel(QStringLiteral("&Error if before:"));
    errorLabel->setBuddy(field(QStringLiteral("EPeriodFromPP")));
    errorLabel->setToolTip(
        QStringLiteral("Set allowed period range to prevent keypunch errors (see Help) "));
    form->addRow(errorLabel, error);

    m_currency = new ui::LookupComboBox(context().lookups, ui::LookupTable::Currency);
    m_currency->setObjectName(QStringLiteral("cmbDefaultCurrency"));
    m_currency->setToolTip(QStringLiteral("The currency of your main bank account"));
    // The currency is bound under DefaultCurrencyID like the line edits, but load and readInto set
    // and read it through the combo box itself.
    bindField(QStringLiteral("DefaultCurrencyID"), m_currency);
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(m_currency, 1);
    currencyRow->addWidget(new ui::LookupButton(context(), m_currency, QStringLiteral("Currencies"),
                                                QStringLiteral("Currencies"),
                                                QStringLiteral("Currencies")));
    auto* currencyLabel = new QLabel(QStringLiteral("Default C&urrency:"));
    currencyLabel->setBuddy(m_currency);
    form->addRow(currencyLabel, currencyRow);

    form->addRow(QStringLiteral("&Address:"), addEdit(QStringLiteral("AddressLine1"), 35));
    form->addRow(QString(), addEdit(QStringLiteral("AddressLine2"), 35));
    form->addRow(QString(), addEdit(QStringLiteral("AddressLine3"), 35));
    return page;
}

// The AP check boxes are not bound by name; load and readInto move their states directly.
QWidget* TfrmCompany::makeApOptionsPage()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Optional Entry Fields"), page);
    auto* boxes = new QVBoxLayout(group);
    m_poNumbers = new QCheckBox(QStringLiteral("&Purchase Order"), group);
    m_poNumbers->setObjectName(QStringLiteral("chkAPInvPONumbers"));
    m_descriptions = new QCheckBox(QStringLiteral("&Invoice Description"), group);
    m_descriptions->setObjectName(QStringLiteral("chkAPInvDescriptions"));
    boxes->addWidget(m_poNumbers);
    boxes->addWidget(m_descriptions);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TfrmCompany::makeArOptionsPage()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Default GL Accounts"), page);
    auto* form = new QFormLayout(group);
    m_sales = new ui::AccountEntry(context(), group);
    m_sales->setObjectName(QStringLiteral("accDfltSales"));
    m_cogs = new ui::AccountEntry(context(), group);
    m_cogs->setObjectName(QStringLiteral("accDfltCOGS"));
    m_inventory = new ui::AccountEntry(context(), group);
    m_inventory->setObjectName(QStringLiteral("accDfltInventory"));
    form->addRow(QStringLiteral("&Sales:"), m_sales);
    form->addRow(QStringLiteral("Cost of &Goods Sold:"), m_cogs);
    form->addRow(QStringLiteral("&Inventory:"), m_inventory);
    // Each account entry is bound through its number edit, while load and readInto use its account
    // id.
    bindField(QStringLiteral("DfltSalesGLAccountID"), m_sales->numberEdit());
    bindField(QStringLiteral("DfltCOGSGLAccountID"), m_cogs->numberEdit());
    bindField(QStringLiteral("DfltInventoryGLAccountID"), m_inventory->numberEdit());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TfrmCompany::makeNotesPage()
{
    auto* page = new QWidget;
    m_notes = new ui::MemoEdit(page);
    m_notes->setObjectName(QStringLiteral("memNotes"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_notes);
    return page;
}

void TfrmCompany::load(const Company& company)
{
    // m_shown is kept first because readInto starts from copies of it, so fields the window has no
    // widget for survive a save.
    m_shown = company;
    field(QStringLiteral("CompanyName"))->setText(company.companyName);
    field(QStringLiteral("AddressLine1"))->setText(company.addressLine1);
    field(QStringLiteral("AddressLine2"))->setText(company.addressLine2);
    field(QStringLiteral("AddressLine3"))->setText(company.addressLine3);
    const std::pair<const char*, int> numbers[] = {
        {"FiscalYear", company.fiscalYear},
        {"DefaultPeriodYYYY", company.defaultPeriodYYYY},
        {"WPeriodFromYYYY", company.wPeriodFromYYYY},
        {"WPeriodToYYYY", company.wPeriodToYYYY},
        {"EPeriodFromYYYY", company.ePeriodFromYYYY},
        {"EPeriodToYYYY", company.ePeriodToYYYY},
    };
    // Years show as two digits, for example 2024 as "24" and 0 as "".
    for (const auto& [name, year] : numbers)
        field(QString::fromLatin1(name))->setText(twoDigitYearText(year));
    const std::pair<const char*, int> periods[] = {
        {"DefaultPeriodPP", company.defaultPeriodPP}, {"WPeriodFromPP", company.wPeriodFromPP},
        {"WPeriodToPP", company.wPeriodToPP},         {"EPeriodFromPP", company.ePeriodFromPP},
        {"EPeriodToPP", company.ePeriodToPP},
    };
    for (const auto& [name, period] : periods)
        field(QString::fromLatin1(name))->setText(periodText(period));
    m_currency->setCurrentId(company.defaultCurrencyID);
    m_sales->loadAccountId(company.dfltSalesGLAccountID);
    m_cogs->loadAccountId(company.dfltCOGSGLAccountID);
    m_inventory->loadAccountId(company.dfltInventoryGLAccountID);
    m_poNumbers->setChecked(company.apInvPONumbers);
    m_descriptions->setChecked(company.apInvDescriptions);
    m_notes->setPlainText(company.notes);
}

void TfrmCompany::checkFiscalYearLeft()
{
    // A company with no stored row has no year to protect. A refused entry is left for validate to
    // report, and an unchanged year needs no check. For example, with a stored year of 2023,
    // typing "24" gives 2024, so checkFiscalYearChange is asked.
    if (!m_original)
        return;
    QLineEdit* edit = field(QStringLiteral("FiscalYear"));
    const YearEntry entry = yearFromTwoDigits(edit->text(), YearField::FiscalYear);
    if (entry.problem || entry.year == m_original->fiscalYear)
        return;
    if (const auto refusal = checkFiscalYearChange(context().db)) {
        // The year that may not change comes back; the message says why.
        edit->setText(twoDigitYearText(m_original->fiscalYear));
        showProblem(*refusal);
    }
}

std::optional<core::Problem> TfrmCompany::readInto(Company& company) const
{
    // Every year field is checked before anything is written into company, so a refusal leaves the
    // passed Company untouched.
    for (const YearFieldOf& year : YearFields) {
        const YearEntry entry =
            yearFromTwoDigits(field(QString::fromLatin1(year.field))->text(), year.kind);
        if (entry.problem)
            return entry.problem;
    }
    // Checked already, so this only widens the year again; an empty field gives 0.
    const auto yearOf = [this](const char* name, YearField kind) {
        return yearFromTwoDigits(field(QString::fromLatin1(name))->text(), kind).year;
    };
    const auto periodOf = [this](const char* name) {
        // A period edit that is empty or not a number gives 0, which is stored as no period.
        return field(QString::fromLatin1(name))->text().toInt();
    };
    // Text fields are trimmed; notes are kept as typed.
    company.companyName = field(QStringLiteral("CompanyName"))->text().trimmed();
    company.addressLine1 = field(QStringLiteral("AddressLine1"))->text().trimmed();
    company.addressLine2 = field(QStringLiteral("AddressLine2"))->text().trimmed();
    company.addressLine3 = field(QStringLiteral("AddressLine3"))->text().trimmed();
    company.fiscalYear = yearOf("FiscalYear", YearField::FiscalYear);
    company.defaultPeriodYYYY = yearOf("DefaultPeriodYYYY", YearField::DefaultPeriod);
    company.defaultPeriodPP = periodOf("DefaultPeriodPP");
    company.wPeriodFromYYYY = yearOf("WPeriodFromYYYY", YearField::WarnBefore);
    company.wPeriodFromPP = periodOf("WPeriodFromPP");
    company.wPeriodToYYYY = yearOf("WPeriodToYYYY", YearField::WarnAfter);
    company.wPeriodToPP = periodOf("WPeriodToPP");
    company.ePeriodFromYYYY = yearOf("EPeriodFromYYYY", YearField::ErrorBefore);
    company.ePeriodFromPP = periodOf("EPeriodFromPP");
    company.ePeriodToYYYY = yearOf("EPeriodToYYYY", YearField::ErrorAfter);
    company.ePeriodToPP = periodOf("EPeriodToPP");
    company.defaultCurrencyID = m_currency->currentId();
    company.dfltSalesGLAccountID = m_sales->accountId();
    company.dfltCOGSGLAccountID = m_cogs->accountId();
    company.dfltInventoryGLAccountID = m_inventory->accountId();
    company.apInvPONumbers = m_poNumbers->isChecked();
    company.apInvDescriptions = m_descriptions->isChecked();
    company.notes = m_notes->toPlainText();
    return std::nullopt;
}

QString TfrmCompany::recordName() const
{
    return QStringLiteral("Your Company");
}

std::optional<core::Problem> TfrmCompany::validate()
{
    // A scratch copy, so validating never changes m_shown.
    Company scratch = m_shown;
    return readInto(scratch);
}

ui::RecordWindow::SaveResult TfrmCompany::save()
{
    // Starting from m_shown keeps the fields the window does not show. saveCompany is given
    // m_original, which is empty for a company not yet stored.
    Company edited = m_shown;
    if (auto problem = readInto(edited))
        return *problem;
    if (auto problem = saveCompany(context().db, edited, m_original))
        return *problem;
    // The record key handed back to the base window is edited.companyNo.
    return static_cast<qint64>(edited.companyNo);
}

} // namespace company
