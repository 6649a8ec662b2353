#include "TfrmCustomer.h"

#include "ARMessages.h"
#include "AddressUrls.h"
#include "AmountText.h"
#include "BusyRetry.h"
#include "CompanyRecord.h"
#include "CustomerWindowTexts.h"
#include "DocumentWindows.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "NumberText.h"
#include "PhoneDialer.h"
#include "StoreError.h"
#include "TfrmCContact.h"
#include "WebPage.h"
#include "dmLookUps.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace ar {

namespace {

QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* checkBox(const char* name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QToolButton* addressButton(const char* name, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(toolTip);
    button->setEnabled(false);
    return button;
}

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

QString optionalText(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

std::optional<int> idOf(const ui::LookupComboBox* lookup)
{
    const std::optional<qint64> id = lookup->currentId();
    return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
}

void keepUpperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int position = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(position);
    });
}

} // namespace

TfrmCustomer::TfrmCustomer(const ui::WindowContext& context, std::optional<qint64> key,
                           QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Customer"), key, QSize(480, 400), parent)
    , m_customerNo(textEdit("edtCustomerNo", 10))
    , m_suspended(checkBox("chkSuspended", QStringLiteral("Suspended")))
    , m_customerName(textEdit("edtCustomerName", 40))
    , m_addressLine1(textEdit("edtAddressLine1", 35))
    , m_addressLine2(textEdit("edtAddressLine2", 35))
    , m_city(textEdit("edtCity", 35))
    , m_stateProv(textEdit("edtStateProv", 20))
    , m_zipCode(textEdit("edtZipCode", 10))
    , m_country(textEdit("edtCountry", 20))
    , m_phone(textEdit("edtPhone", 20))
    , m_fax(textEdit("edtFax", 20))
    , m_contact(textEdit("edtContact", 40))
    , m_eMail(textEdit("edtEMail", 30))
    // Room for a typed "http://" in front of the 30 characters stored.
    , m_webPage(textEdit("edtWebPage", 37))
    , m_phoneButton(addressButton("btnDialPhone", QStringLiteral("Dial")))
    , m_eMailButton(addressButton("btnEMail", QStringLiteral("Send e-mail")))
    , m_webPageButton(addressButton("btnWebPage", QStringLiteral("Open web page")))
    , m_shipToName(textEdit("edtShipToName", 40))
    , m_shipToAddressLine1(textEdit("edtShipToAddressLine1", 35))
    , m_shipToAddressLine2(textEdit("edtShipToAddressLine2", 35))
    , m_shipToCity(textEdit("edtShipToCity", 35))
    , m_shipToStateProv(textEdit("edtShipToStateProv", 20))
    , m_shipToZipCode(textEdit("edtShipToZipCode", 10))
    , m_shipToCountry(textEdit("edtShipToCountry", 20))
    , m_discPC(textEdit("edtDiscPC", 12))
    , m_discDays(textEdit("edtDiscDays", 6))
    , m_netDays(textEdit("edtNetDays", 6))
    , m_cod(checkBox("chkCOD", QString()))
    , m_creditLimit(textEdit("edtCreditLimit", 20))
    , m_currency(new ui::LookupComboBox(context.lookups, ui::LookupTable::Currency))
    , m_currencyButton(new ui::LookupButton(context, m_currency, QStringLiteral("Currencies"),
                                            QStringLiteral("Currencies"),
                                            QStringLiteral("Currencies")))
    , m_customerMessage(new ui::MemoEdit)
    , m_printStatement(checkBox("chkPrintStatement", QString()))
    , m_tax1(new ui::LookupComboBox(context.lookups, ui::LookupTable::Tax))
    , m_tax2(new ui::LookupComboBox(context.lookups, ui::LookupTable::Tax))
    , m_tax1ExemptionNo(textEdit("edtTax1ExemptionNo", 13))
    , m_tax2ExemptionNo(textEdit("edtTax2ExemptionNo", 13))
    , m_salesman(new ui::LookupComboBox(context.lookups, ui::LookupTable::Salesman))
    , m_customerType(new ui::LookupComboBox(context.lookups, ui::LookupTable::CusType))
    , m_allowBackorders(checkBox("chkAllowBackorders", QString()))
    , m_contactGrid(new QTableView)
    , m_contacts(new ui::RowTableModel<CustomerContact>(
          {{QStringLiteral("Last Name"), 110,
            [](const CustomerContact& c) {
                return c.lastName;
            }},
           {QStringLiteral("First Name"), 110,
            [](const CustomerContact& c) {
                return c.firstName;
            }},
           {QStringLiteral("Job Title"), 120,
            [](const CustomerContact& c) {
                return c.jobTitle;
            }},
           {QStringLiteral("Phone"), 100,
            [](const CustomerContact& c) {
                return c.businessPhone;
            }}},
          [](const CustomerContact& c) { return c.contactID; },
          [this] { return listCustomerContacts(this->context().db, m_customer.customerID); }, this))
    , m_contactMenu(new QMenu(this))
    , m_contactNew(new QAction(tr("&New"), this))
    , m_contactEdit(new QAction(tr("&Edit"), this))
    , m_contactDelete(new QAction(tr("&Delete"), this))
    , m_contactPhone(new QAction(tr("&Phone"), this))
    , m_contactEMail(new QAction(tr("E-&Mail"), this))
    , m_notes(new ui::MemoEdit)
{
    build();
    // A contact saved in its own window shows in every window of its customer.
    if (context.documents) {
        connect(context.documents, &ui::DocumentWindows::saved, this,
                [this](QWidget* window, qint64 contactID) {
                    const auto* contact = qobject_cast<TfrmCContact*>(window);
                    if (contact && contact->customerID() == customerID())
                        showContact(contactID);
                });
    }
}

TfrmCustomer::TfrmCustomer(const ui::WindowContext& context, qint64 customerID, QWidget* parent)
    : TfrmCustomer(context, std::optional<qint64>(customerID), parent)
{
    m_customer.customerID = customerID;
    m_original = customerById(context.db, customerID);
    if (m_original)
        load(*m_original);
}

TfrmCustomer::TfrmCustomer(const ui::WindowContext& context, const Customer& newCustomer,
                           QWidget* parent)
    : TfrmCustomer(context, std::optional<qint64>(), parent)
{
    load(newCustomer);
}

TfrmCustomer* TfrmCustomer::createNew(const ui::WindowContext& context, QWidget* parent)
{
    const company::Company company = company::readCompany(context.db).value_or(company::Company{});
    ui::MessagesBusyHandler busy(context.messages, parent);
    const std::optional<Customer> customer = newCustomer(context.db, company, busy);
    if (!customer)
        return nullptr;
    return new TfrmCustomer(context, *customer, parent);
}

void TfrmCustomer::build()
{
    nameWindow();
    setHelpContext(210);
    pages()->addTab(makeAddressPage(), QStringLiteral("Address"));
    pages()->addTab(makeShipToPage(), QStringLiteral("Ship-to"));
    pages()->addTab(makeTermsPage(), QStringLiteral("Terms, etc."));
    pages()->addTab(makeSalesPage(), QStringLiteral("Sales"));
    pages()->addTab(makeContactsPage(), QStringLiteral("Contacts"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("CustomerNo"), m_customerNo);
    bindField(QStringLiteral("CustomerName"), m_customerName);
    bindField(QStringLiteral("WebPage"), m_webPage);
    bindField(QStringLiteral("DiscPC"), m_discPC);
    bindField(QStringLiteral("DiscDays"), m_discDays);
    bindField(QStringLiteral("NetDays"), m_netDays);
    bindField(QStringLiteral("CreditLimit"), m_creditLimit);
    bindField(QStringLiteral("CurrencyID"), m_currency);
    bindField(QStringLiteral("Tax1ID"), m_tax1);
    bindField(QStringLiteral("Tax2ID"), m_tax2);
    bindField(QStringLiteral("SalesmanID"), m_salesman);
    bindField(QStringLiteral("CustomerTypeID"), m_customerType);
    bindField(QStringLiteral("Notes"), m_notes);

    // The contacts are read when their page is first shown.
    connect(pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (index == ContactsPage && !m_contactsLoaded)
            reloadContacts();
    });
}

void TfrmCustomer::nameWindow()
{
    // Later windows of the kind are told apart by a number, as the other windows look for them.
    QSet<QString> taken;
    if (context().documents) {
        for (QWidget* widget : context().documents->windows()) {
            if (widget != this && qobject_cast<TfrmCustomer*>(widget))
                taken.insert(widget->objectName());
        }
    }
    QString name = QStringLiteral("frmCustomer");
    for (int number = 1; taken.contains(name); ++number)
        name = u"frmCustomer_" + QString::number(number);
    setObjectName(name);
}

QWidget* TfrmCustomer::makeAddressPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_suspended->setToolTip(windowtexts::SuspendedHint);
    form->addRow(QStringLiteral("Customer no.:"), inRow({m_customerNo, m_suspended}));
    form->addRow(QStringLiteral("Name:"), m_customerName);
    form->addRow(QStringLiteral("Address:"), m_addressLine1);
    form->addRow(QString(), m_addressLine2);
    form->addRow(QStringLiteral("City:"), m_city);
    form->addRow(QStringLiteral("State/Province/County:"), m_stateProv);
    form->addRow(QStringLiteral("Zip code:"), m_zipCode);
    form->addRow(QStringLiteral("Country:"), m_country);
    form->addRow(QStringLiteral("Phone:"), inRow({m_phone, m_phoneButton}, 1));
    form->addRow(QStringLiteral("Fax:"), m_fax);
    form->addRow(QStringLiteral("Contact:"), m_contact);
    form->addRow(QStringLiteral("E-Mail:"), inRow({m_eMail, m_eMailButton}, 1));
    form->addRow(QStringLiteral("Web Page:"), inRow({m_webPage, m_webPageButton}, 1));

    keepUpperCase(m_zipCode);
    for (QLineEdit* edit : {m_phone, m_eMail, m_webPage})
        connect(edit, &QLineEdit::textChanged, this, &TfrmCustomer::updateAddressButtons);
    ui::bindDialButton(m_phoneButton, m_phone, context(),
                       [this] { return m_customerName->text().trimmed(); });
    connect(m_eMailButton, &QToolButton::clicked, this, [this] {
        ui::openMailAddress(m_eMail->text().trimmed(), context().urlOpener, context().messages,
                            this);
    });
    connect(m_webPageButton, &QToolButton::clicked, this, [this] {
        ui::openWebAddress(m_webPage->text().trimmed(), context().urlOpener, context().messages,
                           this);
    });
    return page;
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
    keepUpperCase(m_shipToZipCode);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TfrmCustomer::makeTermsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* terms = new QGroupBox(QStringLiteral("Terms"));
    auto* termsForm = new QFormLayout(terms);
    auto* percent = new QDoubleValidator(0, 100, 4, m_discPC);
    percent->setNotation(QDoubleValidator::StandardNotation);
    percent->setLocale(context().locale);
    m_discPC->setValidator(percent);
    for (QLineEdit* days : {m_discDays, m_netDays})
        days->setValidator(new QIntValidator(0, 32767, days));
    m_discPC->setToolTip(windowtexts::DiscPCHint);
    m_discDays->setToolTip(windowtexts::DiscDaysHint);
    m_cod->setToolTip(windowtexts::CODHint);
    m_creditLimit->setAlignment(Qt::AlignRight);
    termsForm->addRow(QStringLiteral("Discount %:"), m_discPC);
    termsForm->addRow(QStringLiteral("Discount days:"), m_discDays);
    termsForm->addRow(QStringLiteral("Net days:"), m_netDays);
    termsForm->addRow(QStringLiteral("C.O.D.:"), m_cod);
    termsForm->addRow(QStringLiteral("Credit Limit:"), m_creditLimit);
    layout->addWidget(terms);

    auto* other = new QGroupBox(QStringLiteral("Other"));
    auto* otherForm = new QFormLayout(other);
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_currencyButton->setObjectName(QStringLiteral("btnCurrency"));
    m_customerMessage->setObjectName(QStringLiteral("memCustomerMessage"));
    m_customerMessage->setToolTip(windowtexts::MessageHint);
    m_customerMessage->setMaximumHeight(60);
    otherForm->addRow(QStringLiteral("Currency:"), inRow({m_currency, m_currencyButton}, 1));
    otherForm->addRow(QStringLiteral("Message:"), m_customerMessage);
    otherForm->addRow(QStringLiteral("Print Stmt:"), m_printStatement);
    layout->addWidget(other);
    layout->addStretch();

    connect(m_currency, &ui::LookupComboBox::idChosen, this, &TfrmCustomer::currencyChosen);
    return page;
}

QWidget* TfrmCustomer::makeSalesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* taxes = new QGroupBox(QStringLiteral("Taxes"));
    auto* taxesForm = new QFormLayout(taxes);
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
    otherForm->addRow(QStringLiteral("Salesman:"), inRow({m_salesman, salesmanButton}, 1));
    otherForm->addRow(QStringLiteral("Customer Type:"), inRow({m_customerType, typeButton}, 1));
    otherForm->addRow(QStringLiteral("Allow Backorders:"), m_allowBackorders);
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

QWidget* TfrmCustomer::makeContactsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_contactGrid->setObjectName(QStringLiteral("grdContacts"));
    m_contactGrid->setModel(m_contacts);
    m_contactGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_contactGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_contactGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contactGrid->verticalHeader()->hide();
    for (int column = 0; column < m_contacts->columnCount(); ++column)
        m_contactGrid->setColumnWidth(column, m_contacts->designWidth(column));
    m_contactGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_contactGrid->installEventFilter(this);
    layout->addWidget(m_contactGrid, 1);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& text, const char* name, void (TfrmCustomer::*run)()) {
        auto* button = new QPushButton(text);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, run);
        buttons->addWidget(button);
    };
    addButton(tr("&New"), "btnContactNew", &TfrmCustomer::newContact);
    addButton(tr("&Edit"), "btnContactEdit", &TfrmCustomer::editContact);
    addButton(tr("&Delete"), "btnContactDelete", &TfrmCustomer::deleteContact);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_contactNew->setObjectName(QStringLiteral("mnuContactNew"));
    m_contactEdit->setObjectName(QStringLiteral("mnuContactEdit"));
    m_contactDelete->setObjectName(QStringLiteral("mnuContactDelete"));
    m_contactPhone->setObjectName(QStringLiteral("mnuContactPhone"));
    m_contactEMail->setObjectName(QStringLiteral("mnuContactEMail"));
    connect(m_contactNew, &QAction::triggered, this, &TfrmCustomer::newContact);
    connect(m_contactEdit, &QAction::triggered, this, &TfrmCustomer::editContact);
    connect(m_contactDelete, &QAction::triggered, this, &TfrmCustomer::deleteContact);
    connect(m_contactPhone, &QAction::triggered, this, [this] {
        const std::optional<CustomerContact> contact = currentContact();
        if (contact && context().dialer != nullptr)
            context().dialer->dial({contactFullName(*contact), contact->businessPhone.trimmed()},
                                   this);
    });
    connect(m_contactEMail, &QAction::triggered, this, [this] {
        if (const std::optional<CustomerContact> contact = currentContact())
            ui::openMailAddress(contact->eMail.trimmed(), context().urlOpener, context().messages,
                                this);
    });
    m_contactMenu->addAction(m_contactNew);
    m_contactMenu->addAction(m_contactEdit);
    m_contactMenu->addAction(m_contactDelete);
    m_contactMenu->addSeparator();
    m_contactMenu->addAction(m_contactPhone);
    m_contactMenu->addAction(m_contactEMail);
    m_contactPhone->setEnabled(false);
    m_contactEMail->setEnabled(false);

    connect(m_contactGrid, &QTableView::doubleClicked, this, [this] { editContact(); });
    connect(m_contactGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        updateContactActions();
        m_contactMenu->popup(m_contactGrid->viewport()->mapToGlobal(pos));
    });
    connect(m_contacts, &QAbstractItemModel::modelReset, this, &TfrmCustomer::updateContactActions);
    return page;
}

void TfrmCustomer::load(const Customer& customer)
{
    m_customer = customer;
    m_customerNo->setText(customer.customerNo);
    m_suspended->setChecked(customer.suspended);
    m_customerName->setText(customer.customerName);
    m_addressLine1->setText(customer.addressLine1);
    m_addressLine2->setText(customer.addressLine2);
    m_city->setText(customer.city);
    m_stateProv->setText(customer.stateProv);
    m_zipCode->setText(customer.zipCode);
    m_country->setText(customer.country);
    m_phone->setText(customer.phone);
    m_fax->setText(customer.fax);
    m_contact->setText(customer.contact);
    m_eMail->setText(customer.eMail);
    m_webPage->setText(customer.webPage);
    m_shipToName->setText(customer.shipToName);
    m_shipToAddressLine1->setText(customer.shipToAddressLine1);
    m_shipToAddressLine2->setText(customer.shipToAddressLine2);
    m_shipToCity->setText(customer.shipToCity);
    m_shipToStateProv->setText(customer.shipToStateProv);
    m_shipToZipCode->setText(customer.shipToZipCode);
    m_shipToCountry->setText(customer.shipToCountry);
    m_discPC->setText(customer.discPC ? context().locale.toString(*customer.discPC) : QString());
    m_discDays->setText(optionalText(customer.discDays));
    m_netDays->setText(optionalText(customer.netDays));
    m_cod->setChecked(customer.cod);
    m_creditLimit->setText(ui::amountEditText(customer.creditLimit, context().locale));
    m_currency->setCurrentId(customer.currencyID);
    m_customerMessage->setPlainText(customer.customerMessage);
    m_printStatement->setChecked(customer.printStatement);
    m_tax1->setCurrentId(customer.tax1ID);
    m_tax2->setCurrentId(customer.tax2ID);
    m_tax1ExemptionNo->setText(customer.tax1ExemptionNo);
    m_tax2ExemptionNo->setText(customer.tax2ExemptionNo);
    m_salesman->setCurrentId(customer.salesmanID);
    m_customerType->setCurrentId(customer.customerTypeID);
    m_allowBackorders->setChecked(customer.allowBackorders);
    m_notes->setPlainText(customer.notes);
    updateAddressButtons();
}

std::variant<Customer, core::Problem> TfrmCustomer::edited() const
{
    Customer c = m_customer;
    c.customerNo = m_customerNo->text().trimmed();
    c.suspended = m_suspended->isChecked();
    c.customerName = m_customerName->text().trimmed();
    c.addressLine1 = m_addressLine1->text().trimmed();
    c.addressLine2 = m_addressLine2->text().trimmed();
    c.city = m_city->text().trimmed();
    c.stateProv = m_stateProv->text().trimmed();
    c.zipCode = m_zipCode->text().trimmed().toUpper();
    c.country = m_country->text().trimmed();
    c.phone = m_phone->text().trimmed();
    c.fax = m_fax->text().trimmed();
    c.contact = m_contact->text().trimmed();
    c.eMail = m_eMail->text().trimmed();
    c.shipToName = m_shipToName->text().trimmed();
    c.shipToAddressLine1 = m_shipToAddressLine1->text().trimmed();
    c.shipToAddressLine2 = m_shipToAddressLine2->text().trimmed();
    c.shipToCity = m_shipToCity->text().trimmed();
    c.shipToStateProv = m_shipToStateProv->text().trimmed();
    c.shipToZipCode = m_shipToZipCode->text().trimmed().toUpper();
    c.shipToCountry = m_shipToCountry->text().trimmed();
    c.cod = m_cod->isChecked();
    c.currencyID = idOf(m_currency);
    c.customerMessage = m_customerMessage->toPlainText();
    c.printStatement = m_printStatement->isChecked();
    c.tax1ID = idOf(m_tax1);
    c.tax2ID = idOf(m_tax2);
    c.tax1ExemptionNo = m_tax1ExemptionNo->text().trimmed();
    c.tax2ExemptionNo = m_tax2ExemptionNo->text().trimmed();
    c.salesmanID = idOf(m_salesman);
    c.customerTypeID = idOf(m_customerType);
    c.allowBackorders = m_allowBackorders->isChecked();
    c.notes = m_notes->toPlainText();

    const reference::WebPageEntry web = reference::webPageEntry(m_webPage->text());
    if (web.problem)
        return *web.problem;
    c.webPage = web.stored;

    const ui::TypedAmount limit =
        ui::amountFromText(m_creditLimit->text(), QStringLiteral("Credit Limit"), context().locale);
    if (limit.refusal)
        return core::Problem{*limit.refusal, QStringLiteral("CreditLimit")};
    c.creditLimit = limit.amount;

    const core::TypedValue<double> percent =
        core::numberFromText(m_discPC->text(), QStringLiteral("Discount %"), context().locale);
    if (percent.refusal)
        return core::Problem{*percent.refusal, QStringLiteral("DiscPC")};
    c.discPC = percent.value;
    const struct {
        QLineEdit* edit;
        std::optional<int>* value;
        const char* field;
        const char* label;
    } days[] = {{m_discDays, &c.discDays, "DiscDays", "Discount days"},
                {m_netDays, &c.netDays, "NetDays", "Net days"}};
    for (const auto& day : days) {
        const core::TypedValue<int> typed = core::wholeNumberFromText(
            day.edit->text(), QString::fromLatin1(day.label), context().locale);
        if (typed.refusal)
            return core::Problem{*typed.refusal, QString::fromLatin1(day.field)};
        *day.value = typed.value;
    }
    return c;
}

QString TfrmCustomer::recordName() const
{
    return m_customerName->text();
}

std::optional<core::Problem> TfrmCustomer::validate()
{
    const std::variant<Customer, core::Problem> customer = edited();
    if (const auto* problem = std::get_if<core::Problem>(&customer))
        return *problem;
    return std::nullopt;
}

ui::RecordWindow::SaveResult TfrmCustomer::save()
{
    const std::variant<Customer, core::Problem> customer = edited();
    if (const auto* problem = std::get_if<core::Problem>(&customer))
        return *problem;
    const CustomerSave result =
        saveCustomer(context().db, std::get<Customer>(customer), m_original);
    if (result.problem)
        return *result.problem;
    m_original = result.saved;
    m_customer = result.saved;
    return result.saved.customerID;
}

void TfrmCustomer::currencyChosen(std::optional<qint64> id)
{
    // A new customer's currency is free; a saved one's is fixed once it has invoices.
    if (!m_original)
        return;
    const std::optional<core::Problem> refusal =
        currencyChangeRefusal(context().db, *m_original, id);
    if (!refusal)
        return;
    m_currency->setCurrentId(m_original->currencyID);
    context().messages.error(refusal->message, this);
}

void TfrmCustomer::updateAddressButtons()
{
    m_eMailButton->setEnabled(!m_eMail->text().trimmed().isEmpty());
    m_webPageButton->setEnabled(!m_webPage->text().trimmed().isEmpty());
}

std::optional<CustomerContact> TfrmCustomer::currentContact() const
{
    const QModelIndex index = m_contactGrid->currentIndex();
    if (!index.isValid() || index.row() >= m_contacts->rowCount())
        return std::nullopt;
    return m_contacts->rowAt(index.row());
}

void TfrmCustomer::updateContactActions()
{
    const std::optional<CustomerContact> contact = currentContact();
    m_contactEMail->setEnabled(contact && !contact->eMail.trimmed().isEmpty());
    m_contactPhone->setEnabled(contact && context().dialer != nullptr &&
                               !contact->businessPhone.trimmed().isEmpty());
}

void TfrmCustomer::reloadContacts()
{
    const std::optional<CustomerContact> current = currentContact();
    showContact(current ? current->contactID : 0);
}

void TfrmCustomer::showContact(qint64 contactID)
{
    m_contactsLoaded = true;
    m_contacts->reload();
    int row = m_contacts->rowOfKey(contactID);
    if (row < 0 && m_contacts->rowCount() > 0)
        row = 0;
    if (row >= 0)
        m_contactGrid->setCurrentIndex(m_contacts->index(row, 0));
    updateContactActions();
}

bool TfrmCustomer::saveForContacts()
{
    if (const std::optional<core::Problem> problem = validate()) {
        showProblem(*problem);
        return false;
    }
    SaveResult result;
    try {
        ui::MessagesBusyHandler busy(context().messages, this);
        if (!store::retryWhileBusy(busy, [this, &result] { result = save(); }))
            return false;
    } catch (const store::StoreError& error) {
        context().messages.error(error.message(), this);
        return false;
    }
    if (const auto* problem = std::get_if<core::Problem>(&result)) {
        showProblem(*problem);
        return false;
    }
    context().lookups.invalidateAll();
    updateCaption();
    emit saved(std::get<qint64>(result));
    return true;
}

void TfrmCustomer::newContact()
{
    // A contact belongs to a customer row, so a new customer is saved first.
    if (!m_original) {
        if (!context().messages.confirmYesNo(messages::SaveCustomerFirst, this))
            return;
        if (!saveForContacts())
            return;
    }
    auto* window =
        new TfrmCContact(context(), m_customer.customerID, m_customer.customerName, std::nullopt);
    window->show();
}

void TfrmCustomer::editContact()
{
    const std::optional<CustomerContact> current = currentContact();
    if (!current) {
        newContact();
        return;
    }
    auto* window = TfrmCContact::open(context(), m_customer.customerName, *current);
    if (!window) {
        // Deleted elsewhere meanwhile.
        reloadContacts();
        return;
    }
    window->show();
}

void TfrmCustomer::deleteContact()
{
    const std::optional<CustomerContact> contact = currentContact();
    if (!contact)
        return;
    if (!context().messages.confirmOkCancel(
            messages::deleteContactQuestion(contactFullName(*contact)), this))
        return;
    try {
        ui::MessagesBusyHandler busy(context().messages, this);
        store::retryWhileBusy(busy,
                              [this, &contact] { deleteCustomerContact(context().db, *contact); });
    } catch (const store::StoreError& error) {
        context().messages.error(error.message(), this);
    }
    reloadContacts();
}

bool TfrmCustomer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_contactGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            editContact();
            return true;
        }
    }
    return ui::RecordWindow::eventFilter(watched, event);
}

} // namespace ar
