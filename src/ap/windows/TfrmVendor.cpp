#include "TfrmVendor.h"

#include "APMessages.h"
#include "AddressUrls.h"
#include "BusyRetry.h"
#include "CompanyRecord.h"
#include "DocumentWindows.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "NumberText.h"
#include "PhoneDialer.h"
#include "StoreError.h"
#include "TfrmVContact.h"
#include "VendorWindowTexts.h"
#include "WebPage.h"
#include "dmLookUps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace ap {

namespace {

QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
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

QWidget* withButton(QLineEdit* edit, QToolButton* button)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(button);
    return row;
}

QString optionalText(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

TfrmVendor::TfrmVendor(const ui::WindowContext& context, std::optional<qint64> key, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Vendor"), key, QSize(460, 380), parent)
    , m_vendorNo(textEdit("edtVendorNo", 10))
    , m_suspended(new QCheckBox(QStringLiteral("Suspended")))
    , m_vendorName(textEdit("edtVendorName", 40))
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
    , m_discPC(textEdit("edtDiscPC", 12))
    , m_discDays(textEdit("edtDiscDays", 6))
    , m_netDays(textEdit("edtNetDays", 6))
    , m_delayDays(textEdit("edtDelayDays", 6))
    , m_taxNo(textEdit("edtTaxNo", 12))
    , m_defaultInvDescription(textEdit("edtDefaultInvDescription", 40))
    , m_currency(new ui::LookupComboBox(context.lookups, ui::LookupTable::Currency))
    , m_currencyButton(new ui::LookupButton(context, m_currency, QStringLiteral("Currencies"),
                                            QStringLiteral("Currencies"),
                                            QStringLiteral("Currencies")))
    , m_contactGrid(new QTableView)
    , m_contacts(new ui::RowTableModel<VendorContact>(
          {{QStringLiteral("Last Name"), 110,
            [](const VendorContact& c) {
                return c.lastName;
            }},
           {QStringLiteral("First Name"), 110,
            [](const VendorContact& c) {
                return c.firstName;
            }},
           {QStringLiteral("Job Title"), 120,
            [](const VendorContact& c) {
                return c.jobTitle;
            }},
           {QStringLiteral("Phone"), 100,
            [](const VendorContact& c) {
                return c.businessPhone;
            }}},
          [](const VendorContact& c) { return c.contactID; },
          [this] { return listVendorContacts(this->context().db, m_vendor.vendorID); }, this))
    , m_contactMenu(new QMenu(this))
    , m_contactNew(new QAction(tr("&New"), this))
    , m_contactEdit(new QAction(tr("&Edit"), this))
    , m_contactDelete(new QAction(tr("&Delete"), this))
    , m_contactPhone(new QAction(tr("&Phone"), this))
    , m_contactEMail(new QAction(tr("E-&Mail"), this))
    , m_notes(new ui::MemoEdit)
{
    build();
    // A contact saved in its own window shows in every window of its vendor.
    if (context.documents) {
        connect(context.documents, &ui::DocumentWindows::saved, this,
                [this](QWidget* window, qint64 contactID) {
                    const auto* contact = qobject_cast<TfrmVContact*>(window);
                    if (contact && contact->vendorID() == vendorID())
                        showContact(contactID);
                });
    }
}

TfrmVendor::TfrmVendor(const ui::WindowContext& context, qint64 vendorID, QWidget* parent)
    : TfrmVendor(context, std::optional<qint64>(vendorID), parent)
{
    m_vendor.vendorID = vendorID;
    m_original = vendorById(context.db, vendorID);
    if (m_original)
        load(*m_original);
}

TfrmVendor::TfrmVendor(const ui::WindowContext& context, const Vendor& newVendor, QWidget* parent)
    : TfrmVendor(context, std::optional<qint64>(), parent)
{
    load(newVendor);
}

TfrmVendor* TfrmVendor::createNew(const ui::WindowContext& context, QWidget* parent)
{
    const company::Company company = company::readCompany(context.db).value_or(company::Company{});
    ui::MessagesBusyHandler busy(context.messages, parent);
    const std::optional<Vendor> vendor = newVendor(context.db, company, busy);
    if (!vendor)
        return nullptr;
    return new TfrmVendor(context, *vendor, parent);
}

void TfrmVendor::build()
{
    nameWindow();
    setHelpContext(110);
    pages()->addTab(makeAddressPage(), QStringLiteral("Address"));
    pages()->addTab(makeTermsPage(), QStringLiteral("Terms, etc."));
    pages()->addTab(makeContactsPage(), QStringLiteral("Contacts"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("VendorNo"), m_vendorNo);
    bindField(QStringLiteral("VendorName"), m_vendorName);
    bindField(QStringLiteral("WebPage"), m_webPage);
    bindField(QStringLiteral("DiscPC"), m_discPC);
    bindField(QStringLiteral("DiscDays"), m_discDays);
    bindField(QStringLiteral("NetDays"), m_netDays);
    bindField(QStringLiteral("DelayDays"), m_delayDays);
    bindField(QStringLiteral("CurrencyID"), m_currency);
    bindField(QStringLiteral("Notes"), m_notes);

    // The contacts are read when their page is first shown.
    connect(pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (index == ContactsPage && !m_contactsLoaded)
            reloadContacts();
    });
}

void TfrmVendor::nameWindow()
{
    // Later windows of the kind are told apart by a number, as the other windows look for them.
    QSet<QString> taken;
    if (context().documents) {
        for (QWidget* widget : context().documents->windows()) {
            if (widget != this && qobject_cast<TfrmVendor*>(widget))
                taken.insert(widget->objectName());
        }
    }
    QString name = QStringLiteral("frmVendor");
    for (int number = 1; taken.contains(name); ++number)
        name = u"frmVendor_" + QString::number(number);
    setObjectName(name);
}

QWidget* TfrmVendor::makeAddressPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_suspended->setObjectName(QStringLiteral("chkSuspended"));
    m_suspended->setToolTip(windowtexts::SuspendedHint);
    auto* numberRow = new QWidget;
    auto* numberLayout = new QHBoxLayout(numberRow);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    numberLayout->addWidget(m_vendorNo);
    numberLayout->addWidget(m_suspended);
    form->addRow(QStringLiteral("Vendor no.:"), numberRow);
    form->addRow(QStringLiteral("Name:"), m_vendorName);
    form->addRow(QStringLiteral("Address:"), m_addressLine1);
    form->addRow(QString(), m_addressLine2);
    form->addRow(QStringLiteral("City:"), m_city);
    form->addRow(QStringLiteral("State/Province/County:"), m_stateProv);
    form->addRow(QStringLiteral("Zip code:"), m_zipCode);
    form->addRow(QStringLiteral("Country:"), m_country);
    form->addRow(QStringLiteral("Phone:"), withButton(m_phone, m_phoneButton));
    form->addRow(QStringLiteral("Fax:"), m_fax);
    form->addRow(QStringLiteral("Contact:"), m_contact);
    form->addRow(QStringLiteral("E-Mail:"), withButton(m_eMail, m_eMailButton));
    form->addRow(QStringLiteral("Web Page:"), withButton(m_webPage, m_webPageButton));

    // Zip codes are entered in upper case.
    connect(m_zipCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int position = m_zipCode->cursorPosition();
        m_zipCode->setText(text.toUpper());
        m_zipCode->setCursorPosition(position);
    });
    for (QLineEdit* edit : {m_phone, m_eMail, m_webPage})
        connect(edit, &QLineEdit::textChanged, this, &TfrmVendor::updateAddressButtons);
    ui::bindDialButton(m_phoneButton, m_phone, context(),
                       [this] { return m_vendorName->text().trimmed(); });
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

QWidget* TfrmVendor::makeTermsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* terms = new QGroupBox(QStringLiteral("Terms"));
    auto* termsForm = new QFormLayout(terms);
    auto* percent = new QDoubleValidator(0, 100, 4, m_discPC);
    percent->setNotation(QDoubleValidator::StandardNotation);
    percent->setLocale(context().locale);
    m_discPC->setValidator(percent);
    for (QLineEdit* days : {m_discDays, m_netDays, m_delayDays})
        days->setValidator(new QIntValidator(0, 32767, days));
    m_discPC->setToolTip(windowtexts::DiscPCHint);
    m_discDays->setToolTip(windowtexts::DiscDaysHint);
    m_netDays->setToolTip(windowtexts::NetDaysHint);
    m_delayDays->setToolTip(windowtexts::DelayDaysHint);
    termsForm->addRow(QStringLiteral("Discount %:"), m_discPC);
    termsForm->addRow(QStringLiteral("Discount days:"), m_discDays);
    termsForm->addRow(QStringLiteral("Net days:"), m_netDays);
    termsForm->addRow(QStringLiteral("Default number of days to due date:"), m_delayDays);
    layout->addWidget(terms);

    auto* other = new QGroupBox(QStringLiteral("Other"));
    auto* otherForm = new QFormLayout(other);
    m_defaultInvDescription->setToolTip(windowtexts::DefaultDescriptionHint);
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_currencyButton->setObjectName(QStringLiteral("btnCurrency"));
    auto* currencyRow = new QWidget;
    auto* currencyLayout = new QHBoxLayout(currencyRow);
    currencyLayout->setContentsMargins(0, 0, 0, 0);
    currencyLayout->addWidget(m_currency, 1);
    currencyLayout->addWidget(m_currencyButton);
    otherForm->addRow(QStringLiteral("Vendor's Tax no.:"), m_taxNo);
    otherForm->addRow(QStringLiteral("Default Description:"), m_defaultInvDescription);
    otherForm->addRow(QStringLiteral("Currency:"), currencyRow);
    layout->addWidget(other);
    layout->addStretch();

    connect(m_currency, &ui::LookupComboBox::idChosen, this, &TfrmVendor::currencyChosen);
    return page;
}

QWidget* TfrmVendor::makeContactsPage()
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
    const auto addButton = [&](const QString& text, const char* name, void (TfrmVendor::*run)()) {
        auto* button = new QPushButton(text);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, run);
        buttons->addWidget(button);
    };
    addButton(tr("&New"), "btnContactNew", &TfrmVendor::newContact);
    addButton(tr("&Edit"), "btnContactEdit", &TfrmVendor::editContact);
    addButton(tr("&Delete"), "btnContactDelete", &TfrmVendor::deleteContact);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_contactNew->setObjectName(QStringLiteral("mnuContactNew"));
    m_contactEdit->setObjectName(QStringLiteral("mnuContactEdit"));
    m_contactDelete->setObjectName(QStringLiteral("mnuContactDelete"));
    m_contactPhone->setObjectName(QStringLiteral("mnuContactPhone"));
    m_contactEMail->setObjectName(QStringLiteral("mnuContactEMail"));
    connect(m_contactNew, &QAction::triggered, this, &TfrmVendor::newContact);
    connect(m_contactEdit, &QAction::triggered, this, &TfrmVendor::editContact);
    connect(m_contactDelete, &QAction::triggered, this, &TfrmVendor::deleteContact);
    connect(m_contactPhone, &QAction::triggered, this, [this] {
        const std::optional<VendorContact> contact = currentContact();
        if (contact && context().dialer != nullptr)
            context().dialer->dial({contactFullName(*contact), contact->businessPhone.trimmed()},
                                   this);
    });
    connect(m_contactEMail, &QAction::triggered, this, [this] {
        if (const std::optional<VendorContact> contact = currentContact())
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
    connect(m_contacts, &QAbstractItemModel::modelReset, this, &TfrmVendor::updateContactActions);
    return page;
}

void TfrmVendor::load(const Vendor& vendor)
{
    m_vendor = vendor;
    m_vendorNo->setText(vendor.vendorNo);
    m_suspended->setChecked(vendor.suspended);
    m_vendorName->setText(vendor.vendorName);
    m_addressLine1->setText(vendor.addressLine1);
    m_addressLine2->setText(vendor.addressLine2);
    m_city->setText(vendor.city);
    m_stateProv->setText(vendor.stateProv);
    m_zipCode->setText(vendor.zipCode);
    m_country->setText(vendor.country);
    m_phone->setText(vendor.phone);
    m_fax->setText(vendor.fax);
    m_contact->setText(vendor.contact);
    m_eMail->setText(vendor.eMail);
    m_webPage->setText(vendor.webPage);
    m_discPC->setText(vendor.discPC ? context().locale.toString(*vendor.discPC) : QString());
    m_discDays->setText(optionalText(vendor.discDays));
    m_netDays->setText(optionalText(vendor.netDays));
    m_delayDays->setText(optionalText(vendor.delayDays));
    m_taxNo->setText(vendor.taxNo);
    m_defaultInvDescription->setText(vendor.defaultInvDescription);
    m_currency->setCurrentId(vendor.currencyID);
    m_notes->setPlainText(vendor.notes);
    updateAddressButtons();
}

std::variant<Vendor, core::Problem> TfrmVendor::edited() const
{
    Vendor vendor = m_vendor;
    vendor.vendorNo = m_vendorNo->text().trimmed();
    vendor.suspended = m_suspended->isChecked();
    vendor.vendorName = m_vendorName->text().trimmed();
    vendor.addressLine1 = m_addressLine1->text().trimmed();
    vendor.addressLine2 = m_addressLine2->text().trimmed();
    vendor.city = m_city->text().trimmed();
    vendor.stateProv = m_stateProv->text().trimmed();
    vendor.zipCode = m_zipCode->text().trimmed().toUpper();
    vendor.country = m_country->text().trimmed();
    vendor.phone = m_phone->text().trimmed();
    vendor.fax = m_fax->text().trimmed();
    vendor.contact = m_contact->text().trimmed();
    vendor.eMail = m_eMail->text().trimmed();
    vendor.taxNo = m_taxNo->text().trimmed();
    vendor.defaultInvDescription = m_defaultInvDescription->text().trimmed();
    vendor.notes = m_notes->toPlainText();
    vendor.currencyID = m_currency->currentId();

    const reference::WebPageEntry web = reference::webPageEntry(m_webPage->text());
    if (web.problem)
        return *web.problem;
    vendor.webPage = web.stored;

    const core::TypedValue<double> percent =
        core::numberFromText(m_discPC->text(), QStringLiteral("Discount %"), context().locale);
    if (percent.refusal)
        return core::Problem{*percent.refusal, QStringLiteral("DiscPC")};
    vendor.discPC = percent.value;
    const struct {
        QLineEdit* edit;
        std::optional<int>* value;
        const char* field;
        const char* label;
    } days[] = {
        {m_discDays, &vendor.discDays, "DiscDays", "Discount days"},
        {m_netDays, &vendor.netDays, "NetDays", "Net days"},
        {m_delayDays, &vendor.delayDays, "DelayDays", "Default number of days to due date"}};
    for (const auto& day : days) {
        const core::TypedValue<int> typed = core::wholeNumberFromText(
            day.edit->text(), QString::fromLatin1(day.label), context().locale);
        if (typed.refusal)
            return core::Problem{*typed.refusal, QString::fromLatin1(day.field)};
        *day.value = typed.value;
    }
    return vendor;
}

QString TfrmVendor::recordName() const
{
    return m_vendorName->text();
}

std::optional<core::Problem> TfrmVendor::validate()
{
    const std::variant<Vendor, core::Problem> vendor = edited();
    if (const auto* problem = std::get_if<core::Problem>(&vendor))
        return *problem;
    return std::nullopt;
}

ui::RecordWindow::SaveResult TfrmVendor::save()
{
    const std::variant<Vendor, core::Problem> vendor = edited();
    if (const auto* problem = std::get_if<core::Problem>(&vendor))
        return *problem;
    const VendorSave result = saveVendor(context().db, std::get<Vendor>(vendor), m_original);
    if (result.problem)
        return *result.problem;
    m_original = result.saved;
    m_vendor = result.saved;
    return result.saved.vendorID;
}

void TfrmVendor::currencyChosen(std::optional<qint64> id)
{
    // A new vendor's currency is free; a saved one's is fixed once it has invoices.
    if (!m_original)
        return;
    const std::optional<core::Problem> refusal =
        currencyChangeRefusal(context().db, *m_original, id);
    if (!refusal)
        return;
    m_currency->setCurrentId(m_original->currencyID);
    context().messages.error(refusal->message, this);
}

void TfrmVendor::updateAddressButtons()
{
    m_eMailButton->setEnabled(!m_eMail->text().trimmed().isEmpty());
    m_webPageButton->setEnabled(!m_webPage->text().trimmed().isEmpty());
}

std::optional<VendorContact> TfrmVendor::currentContact() const
{
    const QModelIndex index = m_contactGrid->currentIndex();
    if (!index.isValid() || index.row() >= m_contacts->rowCount())
        return std::nullopt;
    return m_contacts->rowAt(index.row());
}

void TfrmVendor::updateContactActions()
{
    const std::optional<VendorContact> contact = currentContact();
    m_contactEMail->setEnabled(contact && !contact->eMail.trimmed().isEmpty());
    m_contactPhone->setEnabled(contact && context().dialer != nullptr &&
                               !contact->businessPhone.trimmed().isEmpty());
}

void TfrmVendor::reloadContacts()
{
    const std::optional<VendorContact> current = currentContact();
    showContact(current ? current->contactID : 0);
}

void TfrmVendor::showContact(qint64 contactID)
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

bool TfrmVendor::saveForContacts()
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

void TfrmVendor::newContact()
{
    // A contact belongs to a vendor row, so a new vendor is saved first.
    if (!m_original) {
        if (!context().messages.confirmYesNo(messages::SaveVendorFirst, this))
            return;
        if (!saveForContacts())
            return;
    }
    auto* window =
        new TfrmVContact(context(), m_vendor.vendorID, m_vendor.vendorName, std::nullopt);
    window->show();
}

void TfrmVendor::editContact()
{
    const std::optional<VendorContact> current = currentContact();
    if (!current) {
        newContact();
        return;
    }
    auto* window = TfrmVContact::open(context(), m_vendor.vendorName, *current);
    if (!window) {
        // Deleted elsewhere meanwhile.
        reloadContacts();
        return;
    }
    window->show();
}

void TfrmVendor::deleteContact()
{
    const std::optional<VendorContact> contact = currentContact();
    if (!contact)
        return;
    if (!context().messages.confirmOkCancel(
            messages::deleteContactQuestion(contactFullName(*contact)), this))
        return;
    try {
        ui::MessagesBusyHandler busy(context().messages, this);
        store::retryWhileBusy(busy,
                              [this, &contact] { deleteVendorContact(context().db, *contact); });
    } catch (const store::StoreError& error) {
        context().messages.error(error.message(), this);
    }
    reloadContacts();
}

bool TfrmVendor::eventFilter(QObject* watched, QEvent* event)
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

} // namespace ap
