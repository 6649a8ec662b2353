/*
 * Builds the customer record window on the shared party record window. The base supplies the
 * address page, contacts, notes, terms group, currency row and web page. This file adds the
 * Ship-to, Terms and Sales tabs and their fields. The constructor creates every field widget, then
 * build() lays out the pages and binds column names, and only then does open() show the opening
 * record. load() fills the widgets from a Customer. edited() reads them back and returns a Problem
 * for the first bad web page, credit limit or terms entry instead of a customer.
 */
#include "TfrmCustomer.h"

#include "ARMessages.h"
#include "AmountText.h"
#include "CustomerWindowTexts.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "TfrmCContact.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ar {

namespace {

// Creates a check box with the given text and an object name taken from a Latin-1 literal.
QCheckBox* checkBox(const char* name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Places the widgets side by side with no margins. Only the first widget gets stretch, so with
// stretchFirst 1 it takes all spare width and the rest keep their natural size.
QWidget* inRow(std::initializer_list<QWidget*> widgets, int stretchFirst = 0)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (QWidget* widget : widgets) {
        layout->addWidget(widget, first ? stretchFirst : 0);
        first = false;
    }
    return row;
}

// Narrows a lookup's 64-bit id to the int the Customer fields hold; a lookup with nothing chosen
// gives nullopt.
std::optional<int> idOf(const ui::LookupComboBox* lookup)
{
    const std::optional<qint64> id = lookup->currentId();
    return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
}

// Upper-cases text as it is typed. textEdited fires only for user edits, not for setText, so the
// handler's own setText does not fire it again. setText moves the caret to the end, so the caret
// is put back to where the user was typing.
void keepUpperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int position = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(position);
    });
}

} // namespace

TfrmCustomer::TfrmCustomer(const ui::WindowContext& context, const Opening& opening,
                           QWidget* parent)
    : PartyRecordWindowOf(context, QStringLiteral("Customer"), opening, QSize(480, 400), parent)
    , m_shipToName(textEdit("edtShipToName", 40))
    , m_shipToAddressLine1(textEdit("edtShipToAddressLine1", 35))
    , m_shipToAddressLine2(textEdit("edtShipToAddressLine2", 35))
    , m_shipToCity(textEdit("edtShipToCity", 35))
    , m_shipToStateProv(textEdit("edtShipToStateProv", 20))
    , m_shipToZipCode(textEdit("edtShipToZipCode", 10))
    , m_shipToCountry(textEdit("edtShipToCountry", 20))
    , m_cod(checkBox("chkCOD", QString()))
    , m_creditLimit(textEdit("edtCreditLimit", 20))
    , m_customerMessage(new ui::MemoEdit)
    , m_printStatement(checkBox("chkPrintStatement", QString()))
    , m_tax1(new ui::LookupComboBox(context.lookups, ui::LookupTable::Tax))
    , m_tax2(new ui::LookupComboBox(context.lookups, ui::LookupTable::Tax))
    , m_tax1ExemptionNo(textEdit("edtTax1ExemptionNo", 13))
    , m_tax2ExemptionNo(textEdit("edtTax2ExemptionNo", 13))
    , m_salesman(new ui::LookupComboBox(context.lookups, ui::LookupTable::Salesman))
    , m_customerType(new ui::LookupComboBox(context.lookups, ui::LookupTable::CusType))
    , m_allowBackorders(checkBox("chkAllowBackorders", QString()))
{
    // The pages and field bindings must exist before open() loads the opening record into them.
    build();
    open(opening);
}

void TfrmCustomer::build()
{
    nameWindow(QStringLiteral("frmCustomer"), 210);
    addAddressPage(QStringLiteral("Customer no.:"), windowtexts::SuspendedHint);
    // After the address page the tabs come in this order: Ship-to, Terms, Sales, then contacts and
    // notes.
    pages()->addTab(makeShipToPage(), QStringLiteral("Ship-to"));
    pages()->addTab(makeTermsPage(), QStringLiteral("Terms, etc."));
    pages()->addTab(makeSalesPage(), QStringLiteral("Sales"));
    addContactsPage<TfrmCContact>(customerContacts(), messages::SaveCustomerFirst);
    addNotesPage();

    bindSharedFields(QStringLiteral("CustomerNo"), QStringLiteral("CustomerName"));
    bindField(QStringLiteral("CreditLimit"), m_creditLimit);
    bindField(QStringLiteral("Tax1ID"), m_tax1);
    bindField(QStringLiteral("Tax2ID"), m_tax2);
    bindField(QStringLiteral("SalesmanID"), m_salesman);
    bindField(QStringLiteral("CustomerTypeID"), m_customerType);
}

QWidget* TfrmCustomer::makeShipToPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Ship-to (if different)"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Name:"), m_shipToName);
    form->addRow(QStringLiteral("Address:"), m_shipToAddressLine1);
    form->addRow(QString(), m_shipToAddressLine2);
    form->addRow(QStringLiteral("City:"), m_shipToCity);
    form->addRow(QStringLiteral("State/Province/County:"), m_shipToStateProv);
    form->addRow(QStringLiteral("Zip code:"), m_shipToZipCode);
    form->addRow(QStringLiteral("Country:"), m_shipToCountry);
    // Typing upper-cases the zip code, but text put in by load() through setText is not; edited()
    // upper-cases it again for that case.
    keepUpperCase(m_shipToZipCode);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TfrmCustomer::makeTermsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QFormLayout* termsForm = makeTermsGroup(windowtexts::DiscPCHint, windowtexts::DiscDaysHint);
    m_cod->setToolTip(windowtexts::CODHint);
    m_creditLimit->setAlignment(Qt::AlignRight);
    termsForm->addRow(QStringLiteral("C.O.D.:"), m_cod);
    termsForm->addRow(QStringLiteral("Credit Limit:"), m_creditLimit);
    // makeTermsGroup returns the form, so the group box holding it is reached as its parent widget
    // and added to the page.
    layout->addWidget(termsForm->parentWidget());

    auto* other = new QGroupBox(QStringLiteral("Other"));
    auto* otherForm = new QFormLayout(other);
    m_customerMessage->setObjectName(QStringLiteral("memCustomerMessage"));
    m_customerMessage->setToolTip(windowtexts::MessageHint);
    // Caps the message memo at 60 pixels so it does not take over the page.
    m_customerMessage->setMaximumHeight(60);
    otherForm->addRow(QStringLiteral("Currency:"), currencyRow());
    otherForm->addRow(QStringLiteral("Message:"), m_customerMessage);
    otherForm->addRow(QStringLiteral("Print Stmt:"), m_printStatement);
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

QWidget* TfrmCustomer::makeSalesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* taxes = new QGroupBox(QStringLiteral("Taxes"));
    auto* taxesForm = new QFormLayout(taxes);
    // Each tax row is the tax lookup, its lookup button, an "Exemption no." label and the
    // exemption edit, with the lookup taking the spare width.
    const auto taxRow = [this](ui::LookupComboBox* tax, const char* name, const char* buttonName,
                               QLineEdit* exemption) {
        tax->setObjectName(QString::fromLatin1(name));
        auto* button = new ui::LookupButton(context(), tax, QStringLiteral("Taxes"),
                                            QStringLiteral("Taxes"), QStringLiteral("Taxes"));
        button->setObjectName(QString::fromLatin1(buttonName));
        auto* label = new QLabel(QStringLiteral("Exemption no.:"));
        return inRow({tax, button, label, exemption}, 1);
    };
    taxesForm->addRow(QStringLiteral("Tax 1:"),
                      taxRow(m_tax1, "cboTax1", "btnTax1", m_tax1ExemptionNo));
    taxesForm->addRow(QStringLiteral("Tax 2:"),
                      taxRow(m_tax2, "cboTax2", "btnTax2", m_tax2ExemptionNo));
    layout->addWidget(taxes);

    auto* other = new QGroupBox(QStringLiteral("Other"));
    auto* otherForm = new QFormLayout(other);
    m_salesman->setObjectName(QStringLiteral("cboSalesman"));
    m_customerType->setObjectName(QStringLiteral("cboCustomerType"));
    auto* salesmanButton =
        new ui::LookupButton(context(), m_salesman, QStringLiteral("Salesmen"),
                             QStringLiteral("Salesmen"), QStringLiteral("Salesmen"));
    salesmanButton->setObjectName(QStringLiteral("btnSalesman"));
    auto* typeButton =
        new ui::LookupButton(context(), m_customerType, QStringLiteral("CustomerTypes"),
                             QStringLiteral("Customer Types"), QStringLiteral("frmCusTypes"));
    typeButton->setObjectName(QStringLiteral("btnCustomerType"));
    // As with the taxes, each lookup takes the row's spare width and its button keeps its natural
    // size.
    otherForm->addRow(QStringLiteral("Salesman:"), inRow({m_salesman, salesmanButton}, 1));
    otherForm->addRow(QStringLiteral("Customer Type:"), inRow({m_customerType, typeButton}, 1));
    otherForm->addRow(QStringLiteral("Allow Backorders:"), m_allowBackorders);
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

void TfrmCustomer::load(const Customer& customer)
{
    loadShared(customer);
    m_shipToName->setText(customer.shipToName);
    m_shipToAddressLine1->setText(customer.shipToAddressLine1);
    m_shipToAddressLine2->setText(customer.shipToAddressLine2);
    m_shipToCity->setText(customer.shipToCity);
    m_shipToStateProv->setText(customer.shipToStateProv);
    m_shipToZipCode->setText(customer.shipToZipCode);
    m_shipToCountry->setText(customer.shipToCountry);
    m_cod->setChecked(customer.cod);
    // The credit limit is shown in the locale's edit format, the form amountFromText reads back in
    // edited().
    m_creditLimit->setText(ui::amountEditText(customer.creditLimit, context().locale));
    m_customerMessage->setPlainText(customer.customerMessage);
    m_printStatement->setChecked(customer.printStatement);
    m_tax1->setCurrentId(customer.tax1ID);
    m_tax2->setCurrentId(customer.tax2ID);
    m_tax1ExemptionNo->setText(customer.tax1ExemptionNo);
    m_tax2ExemptionNo->setText(customer.tax2ExemptionNo);
    m_salesman->setCurrentId(customer.salesmanID);
    m_customerType->setCurrentId(customer.customerTypeID);
    m_allowBackorders->setChecked(customer.allowBackorders);
}

std::variant<Customer, core::Problem> TfrmCustomer::edited() const
{
    // Starts from the fields the base window stores, then overwrites this window's own;
    // single-line texts are trimmed.
    Customer c = storeShared();
    c.shipToName = m_shipToName->text().trimmed();
    c.shipToAddressLine1 = m_shipToAddressLine1->text().trimmed();
    c.shipToAddressLine2 = m_shipToAddressLine2->text().trimmed();
    c.shipToCity = m_shipToCity->text().trimmed();
    c.shipToStateProv = m_shipToStateProv->text().trimmed();
    // Upper-cased again so a zip code put in by load(), not typed, is stored upper-case too.
    c.shipToZipCode = m_shipToZipCode->text().trimmed().toUpper();
    c.shipToCountry = m_shipToCountry->text().trimmed();
    c.cod = m_cod->isChecked();
    // The message is kept as typed, without trimming, so its line breaks and spacing stay.
    c.customerMessage = m_customerMessage->toPlainText();
    c.printStatement = m_printStatement->isChecked();
    c.tax1ID = idOf(m_tax1);
    c.tax2ID = idOf(m_tax2);
    c.tax1ExemptionNo = m_tax1ExemptionNo->text().trimmed();
    c.tax2ExemptionNo = m_tax2ExemptionNo->text().trimmed();
    c.salesmanID = idOf(m_salesman);
    c.customerTypeID = idOf(m_customerType);
    c.allowBackorders = m_allowBackorders->isChecked();
    // Checks run in this order: web page, credit limit, terms. The first problem is returned and
    // the later ones are not checked.
    if (std::optional<core::Problem> problem = storeWebPage(c))
        return *problem;

    const ui::TypedAmount limit =
        ui::amountFromText(m_creditLimit->text(), QStringLiteral("Credit Limit"), context().locale);
    // A refused credit limit is reported under the name CreditLimit, the same name build() binds
    // to this edit.
    if (limit.refusal)
        return core::Problem{*limit.refusal, QStringLiteral("CreditLimit")};
    c.creditLimit = limit.amount;

    if (std::optional<core::Problem> problem = storeTerms(c))
        return *problem;
    return c;
}

QString TfrmCustomer::recordName() const
{
    // The record name is the name edit's text as it stands, untrimmed.
    return nameEdit()->text();
}

} // namespace ar
