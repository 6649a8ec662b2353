/*
 * Builds the vendor window on the shared party record window and adds delay days, tax number and
 * default invoice description. The constructor calls build before open(opening), so the pages and
 * field bindings exist before the opening record is handled. load and edited move the three extra
 * fields between a Vendor and the edits, next to the shared fields.
 */
#include "TfrmVendor.h"

#include "APMessages.h"
#include "TfrmVContact.h"
#include "VendorWindowTexts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ap {

TfrmVendor::TfrmVendor(const ui::WindowContext& context, const Opening& opening, QWidget* parent)
    : PartyRecordWindowOf(context, QStringLiteral("Vendor"), opening, QSize(460, 380), parent)
    , m_delayDays(textEdit("edtDelayDays", 6))
    , m_taxNo(textEdit("edtTaxNo", 12))
    , m_defaultInvDescription(textEdit("edtDefaultInvDescription", 40))
{
    build();
    open(opening);
}

void TfrmVendor::build()
{
    nameWindow(QStringLiteral("frmVendor"), 110);
    addAddressPage(QStringLiteral("Vendor no.:"), windowtexts::SuspendedHint);
    pages()->addTab(makeTermsPage(), QStringLiteral("Terms, etc."));
    addContactsPage<TfrmVContact>(vendorContacts(), messages::SaveVendorFirst);
    addNotesPage();

    // Of the three extra fields, only DelayDays is bound by name.
    bindSharedFields(QStringLiteral("VendorNo"), QStringLiteral("VendorName"));
    bindField(QStringLiteral("DelayDays"), m_delayDays);
}

QWidget* TfrmVendor::makeTermsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QFormLayout* termsForm = makeTermsGroup(windowtexts::DiscPCHint, windowtexts::DiscDaysHint);
    acceptDays(m_delayDays);
    netDays()->setToolTip(windowtexts::NetDaysHint);
    m_delayDays->setToolTip(windowtexts::DelayDaysHint);
    termsForm->addRow(QStringLiteral("Default number of days to due date:"), m_delayDays);
    // The terms form is added through the widget it is set on.
    layout->addWidget(termsForm->parentWidget());

    auto* other = new QGroupBox(QStringLiteral("Other"));
    auto* otherForm = new QFormLayout(other);
    m_defaultInvDescription->setToolTip(windowtexts::DefaultDescriptionHint);
    otherForm->addRow(QStringLiteral("Vendor's Tax no.:"), m_taxNo);
    otherForm->addRow(QStringLiteral("Default Description:"), m_defaultInvDescription);
    otherForm->addRow(QStringLiteral("Currency:"), currencyRow());
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

void TfrmVendor::load(const Vendor& vendor)
{
    loadShared(vendor);
    // daysText turns the stored delay days into the edit's text.
    m_delayDays->setText(daysText(vendor.delayDays));
    m_taxNo->setText(vendor.taxNo);
    m_defaultInvDescription->setText(vendor.defaultInvDescription);
}

std::variant<Vendor, core::Problem> TfrmVendor::edited() const
{
    Vendor vendor = storeShared();
    // Tax number and description are stored trimmed, so spaces typed at either end are dropped.
    vendor.taxNo = m_taxNo->text().trimmed();
    vendor.defaultInvDescription = m_defaultInvDescription->text().trimmed();
    // The web page is checked before the terms. The first problem found ends edited, and a vendor
    // is returned only when both pass.
    if (std::optional<core::Problem> problem = storeWebPage(vendor))
        return *problem;
    // The delay-days edit is given with its target field, its field name and its caption, so the
    // shared terms checks cover this vendor-only field as well.
    if (std::optional<core::Problem> problem = storeTerms(
            vendor,
            {{m_delayDays, &vendor.delayDays, "DelayDays", "Default number of days to due date"}}))
        return *problem;
    return vendor;
}

QString TfrmVendor::recordName() const
{
    // The record name is whatever the name edit holds now, untrimmed, even before saving.
    return nameEdit()->text();
}

} // namespace ap
