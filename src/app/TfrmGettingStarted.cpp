/*
 * A four-page setup wizard that collects the company, main bank account and sales tax details,
 * then a closing page. Each page's fields are registered by name with the page index they sit on.
 * Next reads every field into one entry but checks only the current page. On the finish page it
 * hands the entry to maintenance::finishGettingStarted. A refused check, or a store error, shows
 * the message, jumps to the page of the named field, and keeps the dialog open.
 */
#include "TfrmGettingStarted.h"

#include "BusyCursor.h"
#include "Messages.h"
#include "StoreError.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Bold, at 1.15 times the label's default point size.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

} // namespace

TfrmGettingStarted::TfrmGettingStarted(store::Database& db, ui::Messages& messages,
                                       const QDate& today, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_messages(messages)
    , m_pages(new QStackedWidget(this))
    , m_back(new QPushButton(QStringLiteral("< &Back"), this))
    , m_next(new QPushButton(QStringLiteral("&Next >"), this))
{
    setObjectName(QStringLiteral("frmGettingStarted"));
    setWindowTitle(QStringLiteral("Getting Started with Tamsel Professional"));
    // Pages are built and added in this order. addField records m_pages->count() while a page is
    // being built, which must equal that page's index, and goTo uses the CompanyPage to FinishPage
    // values as indexes.
    m_pages->addWidget(makeCompanyPage());
    m_pages->addWidget(makeBankPage());
    m_pages->addWidget(makeTaxPage());
    m_pages->addWidget(makeFinishPage());

    // Defaults for the fiscal year and currency. Set after the pages exist, since m_fields is
    // filled only while they are built.
    const maintenance::GettingStartedEntry initial = maintenance::newGettingStartedEntry(today);
    m_fields.value(QStringLiteral("FiscalYear"))->setText(QString::number(initial.fiscalYear));
    m_fields.value(QStringLiteral("CurrencyName"))->setText(initial.currencyName);

    m_back->setObjectName(QStringLiteral("btnBack"));
    m_next->setObjectName(QStringLiteral("btnNext"));
    m_next->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_back, &QPushButton::clicked, this, &TfrmGettingStarted::back);
    connect(m_next, &QPushButton::clicked, this, &TfrmGettingStarted::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addSpacing(12);
    buttons->addWidget(cancel);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 12);
    layout->addWidget(m_pages);
    layout->addWidget(rule);
    layout->addLayout(buttons);
    setMinimumWidth(480);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Sets Back, the Next/Finish text and the focus for the first page.
    goTo(CompanyPage);
}

QLineEdit* TfrmGettingStarted::addField(QWidget* page, const QString& field, const QString& hint)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(u"edt" + field);
    edit->setToolTip(hint);
    edit->setPlaceholderText(hint);
    m_fields.insert(field, edit);
    // The page being built is not yet added, so count() is the index it is about to get.
    m_pageOfField.insert(field, m_pages->count());
    return edit;
}

QWidget* TfrmGettingStarted::makeCompanyPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    QLineEdit* name = addField(page, QStringLiteral("CompanyName"));
    name->setMaxLength(40);
    form->addRow(QStringLiteral("&Company Name:"), name);
    QLineEdit* year = addField(page, QStringLiteral("FiscalYear"),
                               QStringLiteral("The calendar year of your last fiscal period"));
    // Whole numbers from 0 to 9999, and at most four characters.
    year->setValidator(new QIntValidator(0, 9999, year));
    year->setMaxLength(4);
    form->addRow(QStringLiteral("Current &Fiscal Year:"), year);
    QLineEdit* line1 = addField(page, QStringLiteral("AddressLine1"));
    form->addRow(QStringLiteral("&Address:"), line1);
    form->addRow(QString(), addField(page, QStringLiteral("AddressLine2")));
    form->addRow(QString(), addField(page, QStringLiteral("AddressLine3")));
    for (const char* field : {"AddressLine1", "AddressLine2", "AddressLine3"})
        m_fields.value(QString::fromLatin1(field))->setMaxLength(35);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(QStringLiteral("Please enter your company information..."), page));
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TfrmGettingStarted::makeBankPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    QLineEdit* currency = addField(page, QStringLiteral("CurrencyName"),
                                   QStringLiteral("The currency of your main bank account"));
    currency->setMaxLength(20);
    form->addRow(QStringLiteral("&Currency:"), currency);
    QLineEdit* bank = addField(page, QStringLiteral("BankName"),
                               QStringLiteral("The name of your main bank account"));
    bank->setMaxLength(40);
    form->addRow(QStringLiteral("Ban&k Name:"), bank);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(QStringLiteral("Your main bank account is..."), page));
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TfrmGettingStarted::makeTaxPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    QLineEdit* name = addField(page, QStringLiteral("TaxName"),
                               QStringLiteral("Tax Name  (example: GST or VAT)"));
    name->setMaxLength(20);
    form->addRow(QStringLiteral("&Tax Name:"), name);
    QLineEdit* rate =
        addField(page, QStringLiteral("Rate"), QStringLiteral("Tax Rate %  (example: 7)"));
    // 0 to 100 with up to four decimals. Standard notation rejects exponent forms such as "7e0".
    auto* validator = new QDoubleValidator(0, 100, 4, rate);
    validator->setNotation(QDoubleValidator::StandardNotation);
    rate->setValidator(validator);
    form->addRow(QStringLiteral("&Rate %:"), rate);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(QStringLiteral("Sales tax you collect (if applicable)..."), page));
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TfrmGettingStarted::makeFinishPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const char* text :
         {"You have now entered all the basic information to begin using Tamsel Professional.",
          "A sample chart of accounts will now be added. You can add, modify, or delete GL "
          "accounts to suit the needs of your company. ",
          "You can also add more bank accounts, currencies, and taxes.  See on-line Help."}) {
        auto* label = new QLabel(QString::fromLatin1(text), page);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    return page;
}

int TfrmGettingStarted::currentPage() const
{
    return m_pages->currentIndex();
}

QString TfrmGettingStarted::text(const QString& field) const
{
    // Trimmed, so a field holding only spaces counts as empty.
    return m_fields.value(field)->text().trimmed();
}

maintenance::GettingStartedEntry TfrmGettingStarted::entry() const
{
    maintenance::GettingStartedEntry entry;
    entry.companyName = text(QStringLiteral("CompanyName"));
    entry.fiscalYear = text(QStringLiteral("FiscalYear")).toInt(); // empty counts as 0
    entry.addressLine1 = text(QStringLiteral("AddressLine1"));
    entry.addressLine2 = text(QStringLiteral("AddressLine2"));
    entry.addressLine3 = text(QStringLiteral("AddressLine3"));
    entry.currencyName = text(QStringLiteral("CurrencyName"));
    entry.bankName = text(QStringLiteral("BankName"));
    entry.taxName = text(QStringLiteral("TaxName"));
    // Parsed in the dialog's locale, so "7,5" gives 7.5 where the comma is the decimal sign. Text
    // that fails to parse, or an empty field, gives 0.
    entry.rate = locale().toDouble(text(QStringLiteral("Rate")));
    return entry;
}

void TfrmGettingStarted::goTo(int page)
{
    m_pages->setCurrentIndex(page);
    // Back is disabled only on the first page.
    m_back->setEnabled(page != CompanyPage);
    m_next->setText(page == FinishPage ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
    // One first field for each input page, indexed by page. It is read only for pages before
    // FinishPage; the finish page focuses Next/Finish instead.
    static const char* const firstFields[] = {"CompanyName", "BankName", "TaxName"};
    if (page < FinishPage)
        m_fields.value(QString::fromLatin1(firstFields[page]))->setFocus();
    else
        m_next->setFocus();
}

// Returns true when there is a problem, after showing it. If the problem names a registered field,
// the dialog jumps to that field's page and selects its text; otherwise only the message is shown.
bool TfrmGettingStarted::refuse(const std::optional<core::Problem>& problem)
{
    if (!problem)
        return false;
    m_messages.error(problem->message, this);
    if (QLineEdit* edit = m_fields.value(problem->field)) {
        goTo(m_pageOfField.value(problem->field));
        edit->setFocus();
        edit->selectAll();
    }
    return true;
}

void TfrmGettingStarted::next()
{
    // Every field is read, but only the current page's rules are checked before moving on.
    const maintenance::GettingStartedEntry values = entry();
    switch (currentPage()) {
    case CompanyPage:
        if (!refuse(maintenance::checkCompanyPage(values)))
            goTo(BankPage);
        break;
    case BankPage:
        if (!refuse(maintenance::checkBankPage(values)))
            goTo(TaxPage);
        break;
    case TaxPage:
        if (!refuse(maintenance::checkTaxPage(values)))
            goTo(FinishPage);
        break;
    default:
        // Next on the finish page, shown as Finish, completes the wizard.
        finish();
    }
}

void TfrmGettingStarted::back()
{
    if (currentPage() > CompanyPage)
        goTo(currentPage() - 1);
}

void TfrmGettingStarted::finish()
{
    try {
        std::optional<core::Problem> problem;
        {
            // The busy cursor is scoped to the call, so it is restored before any message appears.
            ui::BusyCursor busy;
            problem = maintenance::finishGettingStarted(m_db, entry());
        }
        if (refuse(problem))
            return;
    } catch (const store::StoreError& e) {
        // A store error keeps the wizard open so the entry can be tried again.
        m_messages.error(e.message(), this);
        return;
    }
    // Accepted only when finishing raised no problem and no store error.
    accept();
}

} // namespace app
