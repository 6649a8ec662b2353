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

QString optionalText(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

TfrmVendor::TfrmVendor(const ui::WindowContext& context, std::optional<qint64> key, QWidget* parent)
    : PartyRecordWindowOf(context, QStringLiteral("Vendor"), key, QSize(460, 380), parent)
    , m_vendorNo(textEdit("edtVendorNo", 10))
    , m_suspended(new QCheckBox(QStringLiteral("Suspended")))
    , m_vendorName(textEdit("edtVendorName", 40))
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
    , m_notes(new ui::MemoEdit)
{
    build();
}

TfrmVendor::TfrmVendor(const ui::WindowContext& context, qint64 vendorID, QWidget* parent)
    : TfrmVendor(context, std::optional<qint64>(vendorID), parent)
{
    readStored(vendorID);
}

TfrmVendor::TfrmVendor(const ui::WindowContext& context, const Vendor& newVendor, QWidget* parent)
    : TfrmVendor(context, std::optional<qint64>(), parent)
{
    load(newVendor);
}

TfrmVendor* TfrmVendor::createNew(const ui::WindowContext& context, QWidget* parent)
{
    return createNewWindow<TfrmVendor>(context, parent);
}

void TfrmVendor::build()
{
    nameWindow(QStringLiteral("frmVendor"));
    setHelpContext(110);
    pages()->addTab(makeAddressPage(), QStringLiteral("Address"));
    pages()->addTab(makeTermsPage(), QStringLiteral("Terms, etc."));
    makeContactsTab(
        vendorContacts(), messages::SaveVendorFirst,
        [this](qint64 vendorID, const QString& name, const std::optional<VendorContact>& contact) {
            return new TfrmVContact(context(), vendorID, name, contact);
        })
        ->addTo(pages());
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    bindField(QStringLiteral("VendorNo"), m_vendorNo);
    bindField(QStringLiteral("VendorName"), m_vendorName);
    bindField(QStringLiteral("WebPage"), webPage());
    bindField(QStringLiteral("DiscPC"), m_discPC);
    bindField(QStringLiteral("DiscDays"), m_discDays);
    bindField(QStringLiteral("NetDays"), m_netDays);
    bindField(QStringLiteral("DelayDays"), m_delayDays);
    bindField(QStringLiteral("CurrencyID"), m_currency);
    bindField(QStringLiteral("Notes"), m_notes);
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
    addAddressRows(form, [this] { return m_vendorName->text().trimmed(); });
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

    connect(m_currency, &ui::LookupComboBox::idChosen, this,
            [this](std::optional<qint64> id) { currencyChosen(m_currency, id); });
    return page;
}

void TfrmVendor::load(const Vendor& vendor)
{
    m_party = vendor;
    m_vendorNo->setText(vendor.vendorNo);
    m_suspended->setChecked(vendor.suspended);
    m_vendorName->setText(vendor.vendorName);
    loadAddress(vendor);
    m_discPC->setText(vendor.discPC ? context().locale.toString(*vendor.discPC) : QString());
    m_discDays->setText(optionalText(vendor.discDays));
    m_netDays->setText(optionalText(vendor.netDays));
    m_delayDays->setText(optionalText(vendor.delayDays));
    m_taxNo->setText(vendor.taxNo);
    m_defaultInvDescription->setText(vendor.defaultInvDescription);
    m_currency->setCurrentId(vendor.currencyID);
    m_notes->setPlainText(vendor.notes);
}

std::variant<Vendor, core::Problem> TfrmVendor::edited() const
{
    Vendor vendor = m_party;
    vendor.vendorNo = m_vendorNo->text().trimmed();
    vendor.suspended = m_suspended->isChecked();
    vendor.vendorName = m_vendorName->text().trimmed();
    storeAddress(vendor);
    vendor.taxNo = m_taxNo->text().trimmed();
    vendor.defaultInvDescription = m_defaultInvDescription->text().trimmed();
    vendor.notes = m_notes->toPlainText();
    vendor.currencyID = m_currency->currentId();

    const reference::WebPageEntry web = reference::webPageEntry(webPage()->text());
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

} // namespace ap
