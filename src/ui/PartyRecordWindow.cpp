/*
 * Builds the widgets and pages that vendor and customer record windows share, and moves their
 * values between the widgets and stored rows. The constructor only creates the widgets. A subclass
 * then lays them out with addAddressPage, makeTermsGroup, currencyRow and addNotesPage, binds
 * problem field names through bindSharedFields and names itself through nameWindow. readDays and
 * readDiscPC turn the terms boxes into values, or into a problem naming the refused field.
 * saveInPlace validates, saves while retrying as long as the store is busy, then refreshes the
 * lookups and caption; the Contacts page calls it, as a friend, to save the party first.
 */
#include "PartyRecordWindow.h"

#include "AddressUrls.h"
#include "BusyRetry.h"
#include "DocumentWindows.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "NumberText.h"
#include "PhoneDialer.h"
#include "StoreError.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

namespace ui {

namespace {

// Each button starts disabled; updateAddressButtons later enables only the e-mail and web page
// buttons, once their boxes hold text.
QToolButton* addressButton(const char* name, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(toolTip);
    button->setEnabled(false);
    return button;
}

// The widgets side by side, the first one stretched by `stretchFirst`.
QWidget* inRow(QWidget* first, QWidget* second, int stretchFirst)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // Zero margins keep the combined row lined up with the form's single-widget rows.
    layout->setContentsMargins(0, 0, 0, 0);
    // withButton passes 1 so the edit takes the spare width beside its button, while
    // addAddressPage passes 0 for the number box beside Suspended.
    layout->addWidget(first, stretchFirst);
    layout->addWidget(second);
    return row;
}

QWidget* withButton(QLineEdit* edit, QToolButton* button)
{
    return inRow(edit, button, 1);
}

} // namespace

// The number and name boxes take their object names from kind: for example, kind "Vendor" gives
// edtVendorNo and edtVendorName. The widgets have no parent until the page-building methods place
// them in layouts.
PartyRecordWindow::PartyRecordWindow(const WindowContext& context, const QString& kind,
                                     std::optional<qint64> key, QSize designClientSize,
                                     QWidget* parent)
    : RecordWindow(context, kind, key, designClientSize, parent)
    , m_number(textEdit(u"edt" + kind + u"No", 10))
    , m_suspended(new QCheckBox(QStringLiteral("Suspended")))
    , m_name(textEdit(u"edt" + kind + u"Name", 40))
    , m_discPC(textEdit("edtDiscPC", 12))
    , m_discDays(textEdit("edtDiscDays", 6))
    , m_netDays(textEdit("edtNetDays", 6))
    , m_currency(new LookupComboBox(context.lookups, LookupTable::Currency))
    , m_currencyButton(new LookupButton(context, m_currency, QStringLiteral("Currencies"),
                                        QStringLiteral("Currencies"), QStringLiteral("Currencies")))
    , m_notes(new MemoEdit)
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
{
    m_suspended->setObjectName(QStringLiteral("chkSuspended"));
}

QLineEdit* PartyRecordWindow::textEdit(const QString& objectName, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* PartyRecordWindow::textEdit(const char* objectName, int maxLength)
{
    return textEdit(QString::fromLatin1(objectName), maxLength);
}

void PartyRecordWindow::nameWindow(const QString& objectName, int helpContext)
{
    setHelpContext(helpContext);
    // Later windows of the kind are told apart by a number, as the other windows look for them.
    QSet<QString> taken;
    // Without a documents list nothing counts as taken, and the plain name is used.
    if (context().documents) {
        for (QWidget* widget : context().documents->windows()) {
            // Only windows of this exact class count, so a customer window ignores vendor windows'
            // names; this window is skipped so that its own current name does not block it.
            if (widget != this && widget->metaObject() == metaObject())
                taken.insert(widget->objectName());
        }
    }
    QString name = objectName;
    // For example, with frmVendor and frmVendor_1 already open, the loop tries frmVendor, then
    // frmVendor_1, and settles on frmVendor_2.
    for (int number = 1; taken.contains(name); ++number)
        name = objectName + u'_' + QString::number(number);
    setObjectName(name);
}

void PartyRecordWindow::addAddressPage(const QString& numberLabel, const QString& suspendedHint)
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_suspended->setToolTip(suspendedHint);
    form->addRow(numberLabel, inRow(m_number, m_suspended, 0));
    form->addRow(QStringLiteral("Name:"), m_name);
    addAddressRows(form);
    pages()->addTab(page, QStringLiteral("Address"));
}

QFormLayout* PartyRecordWindow::makeTermsGroup(const QString& discPCHint,
                                               const QString& discDaysHint)
{
    auto* terms = new QGroupBox(QStringLiteral("Terms"));
    auto* form = new QFormLayout(terms);
    // The validator is parented to the box so it is deleted with it. It accepts 0 to 100 with up
    // to 4 decimals in plain notation, using the context locale's separators.
    auto* percent = new QDoubleValidator(0, 100, 4, m_discPC);
    percent->setNotation(QDoubleValidator::StandardNotation);
    percent->setLocale(context().locale);
    m_discPC->setValidator(percent);
    acceptDays(m_discDays);
    acceptDays(m_netDays);
    m_discPC->setToolTip(discPCHint);
    m_discDays->setToolTip(discDaysHint);
    form->addRow(QStringLiteral("Discount %:"), m_discPC);
    form->addRow(QStringLiteral("Discount days:"), m_discDays);
    form->addRow(QStringLiteral("Net days:"), m_netDays);
    return form;
}

QWidget* PartyRecordWindow::currencyRow()
{
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_currencyButton->setObjectName(QStringLiteral("btnCurrency"));
    // Each choice goes to the subclass's currencyChosen, which may refuse it and set the drop-down
    // back.
    connect(m_currency, &LookupComboBox::idChosen, this,
            [this](std::optional<qint64> id) { currencyChosen(id); });
    return inRow(m_currency, m_currencyButton, 1);
}

void PartyRecordWindow::addNotesPage()
{
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));
}

void PartyRecordWindow::bindSharedFields(const QString& numberField, const QString& nameField)
{
    // Each name is the field a problem may carry: for example, a refusal on DiscDays from readDays
    // lands on the discount days box.
    bindField(numberField, m_number);
    bindField(nameField, m_name);
    bindField(QStringLiteral("WebPage"), m_webPage);
    bindField(QStringLiteral("DiscPC"), m_discPC);
    bindField(QStringLiteral("DiscDays"), m_discDays);
    bindField(QStringLiteral("NetDays"), m_netDays);
    bindField(QStringLiteral("CurrencyID"), m_currency);
    bindField(QStringLiteral("Notes"), m_notes);
}

void PartyRecordWindow::acceptDays(QLineEdit* days)
{
    days->setValidator(new QIntValidator(0, 32767, days));
}

QString PartyRecordWindow::daysText(std::optional<int> days)
{
    // No value shows an empty box, while 30 shows "30".
    return days ? QString::number(*days) : QString();
}

std::optional<core::Problem>
PartyRecordWindow::readDays(std::initializer_list<DaysField> days) const
{
    // Boxes are read in the given order and the first refusal is returned at once. So when
    // discount days is refused, net days keeps its earlier value; accepted values are written
    // straight into the party through the pointer.
    for (const DaysField& day : days) {
        const core::TypedValue<int> typed = core::wholeNumberFromText(
            day.edit->text(), QString::fromLatin1(day.label), context().locale);
        if (typed.refusal)
            return core::Problem{*typed.refusal, QString::fromLatin1(day.field)};
        *day.value = typed.value;
    }
    return std::nullopt;
}

std::optional<core::Problem> PartyRecordWindow::readDiscPC(std::optional<double>& discPC) const
{
    const core::TypedValue<double> percent =
        core::numberFromText(m_discPC->text(), QStringLiteral("Discount %"), context().locale);
    if (percent.refusal)
        return core::Problem{*percent.refusal, QStringLiteral("DiscPC")};
    discPC = percent.value;
    return std::nullopt;
}

void PartyRecordWindow::addAddressRows(QFormLayout* form)
{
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
        // setText moves the cursor to the end, so the old position is put back to let the user
        // keep typing mid-text. textEdited fires only on user edits, so this setText does not
        // trigger the handler again.
        const int position = m_zipCode->cursorPosition();
        m_zipCode->setText(text.toUpper());
        m_zipCode->setCursorPosition(position);
    });
    // textChanged also fires on setText, so text loaded from a row updates the buttons as well as
    // typing does.
    for (QLineEdit* edit : {m_phone, m_eMail, m_webPage})
        connect(edit, &QLineEdit::textChanged, this, &PartyRecordWindow::updateAddressButtons);
    // The name is passed as a function, so it is read from the name box whenever bindDialButton
    // asks for it, not fixed now.
    bindDialButton(m_phoneButton, m_phone, context(), [this] { return m_name->text().trimmed(); });
    connect(m_eMailButton, &QToolButton::clicked, this, [this] {
        openMailAddress(m_eMail->text().trimmed(), context().urlOpener, context().messages, this);
    });
    connect(m_webPageButton, &QToolButton::clicked, this, [this] {
        openWebAddress(m_webPage->text().trimmed(), context().urlOpener, context().messages, this);
    });
}

void PartyRecordWindow::updateAddressButtons()
{
    // A box holding only spaces counts as empty, so "   " leaves its button disabled.
    m_eMailButton->setEnabled(!m_eMail->text().trimmed().isEmpty());
    m_webPageButton->setEnabled(!m_webPage->text().trimmed().isEmpty());
}

PartyContactsTab* PartyRecordWindow::makeContactsTab(const reference::PartyContacts& contacts,
                                                     const QString& saveFirstQuestion,
                                                     PartyContactsTab::WindowMaker makeWindow)
{
    // The tab is kept for contactsTab(). It receives the window itself, through which it reaches
    // the private saveInPlace.
    m_contactsTab = new PartyContactsTab(*this, contacts, saveFirstQuestion, std::move(makeWindow));
    return m_contactsTab;
}

bool PartyRecordWindow::saveInPlace()
{
    // Validation comes first, so a refused field is shown without touching the store.
    if (const std::optional<core::Problem> problem = validate()) {
        showProblem(*problem);
        return false;
    }
    SaveResult result;
    try {
        MessagesBusyHandler busy(context().messages, this);
        // retryWhileBusy reruns save while the store is busy, asking through the busy handler.
        // False ends the save here with no further message.
        if (!store::retryWhileBusy(busy, [this, &result] { result = save(); }))
            return false;
    } catch (const store::StoreError& error) {
        // A store failure ends the save with its message, and the window is left as edited.
        context().messages.error(error.message(), this);
        return false;
    }
    // result holds either a problem from the party's rules or the saved key.
    if (const auto* problem = std::get_if<core::Problem>(&result)) {
        showProblem(*problem);
        return false;
    }
    // Every cached lookup is dropped so it is read again after the save; the caption and the saved
    // signal then reflect the stored row and its key.
    context().lookups.invalidateAll();
    updateCaption();
    emit saved(std::get<qint64>(result));
    return true;
}

} // namespace ui
