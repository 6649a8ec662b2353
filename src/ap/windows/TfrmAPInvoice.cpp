/*
 * Edits one AP invoice in a record window. The header holds the vendor with its address and terms,
 * the invoice fields, the computed due and discount dates, the discount, paid and owing amounts,
 * and the GL period and year; a journal lines grid sits below. Each edit changes m_invoice through
 * the ap rules (setVendor, setInvoiceDate, setInvoiceAmount, setDiscPC), and showAmounts then
 * shows what those rules computed. On save, edited() gathers the fields into the invoice passed to
 * saveAPInvoice along with the original. A posted invoice opens read-only, and OK then only closes
 * it. m_accepted holds the period warnings the user has confirmed; it is emptied whenever the
 * period or year is typed.
 */
#include "TfrmAPInvoice.h"

#include "APMessages.h"
#include "AmountText.h"
#include "DateEdit.h"
#include "DocumentPeriod.h"
#include "DocumentWindows.h"
#include "GLPeriodRule.h"
#include "GLWindowTexts.h"
#include "JVLinesEditor.h"
#include "JVLinesModel.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "NumberText.h"
#include "ReadOnlyLook.h"
#include "YearEdit.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ap {

namespace {

// Counts both the main Return key and the keypad Enter.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

Qt::KeyboardModifiers modifiersOf(const QKeyEvent* key)
{
    // The keypad flag is dropped so that a plain keypad Enter compares equal to NoModifier.
    return key->modifiers() & ~Qt::KeypadModifier;
}

QString shownText(const std::optional<core::Money>& amount, const QLocale& locale)
{
    // No amount shows as an empty field, not as zero.
    return amount ? amount->toDisplayText(locale) : QString();
}

std::optional<QDate> optionalDate(const QDate& date)
{
    // An invalid QDate, such as an unset date on a new invoice, becomes no date, so the date edit
    // shows empty.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

// A new invoice gets no record id and no original, so saving it inserts rather than compares. A
// posted invoice sets m_readOnly for the window's whole life. m_lines is the grid's own lines
// model.
TfrmAPInvoice::TfrmAPInvoice(const ui::WindowContext& context, const company::Company& company,
                             const APInvoice& invoice, bool isNew, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Invoice"),
                       isNew ? std::nullopt : std::optional<qint64>(invoice.apInvoiceID),
                       QSize(560, 460), parent)
    , m_company(company)
    , m_invoice(invoice)
    , m_original(isNew ? std::nullopt : std::optional<APInvoice>(invoice))
    , m_readOnly(invoice.posted)
    , m_vendorNo(new QLineEdit)
    , m_vendor(new ui::LookupComboBox(context.lookups, ui::LookupTable::Vendor, nullptr, true))
    , m_address(new QLabel)
    , m_terms(new QLabel)
    , m_invoiceNo(new QLineEdit)
    , m_description(new QLineEdit)
    , m_po(new QLineEdit)
    , m_invoiceDate(new ui::DateEdit(context))
    , m_dueDate(new ui::DateEdit(context))
    , m_discountDate(new ui::DateEdit(context))
    , m_amount(new QLineEdit)
    , m_discPC(new QLineEdit)
    , m_discount(new QLineEdit)
    , m_paid(new QLineEdit)
    , m_owing(new QLineEdit)
    , m_period(new QLineEdit)
    , m_year(new gl::YearEdit(context.messages, company::YearField::DocumentPeriod))
    , m_posted(new QLabel(QStringLiteral("POSTED")))
    , m_grid(new gl::JVLinesEditor(context, this))
    , m_lines(m_grid->jvLines())
{
    setObjectName(QStringLiteral("frmAPInvoice"));
    setHelpContext(120);
    // The vendor row is read once here. Its address, terms and rules are used until another vendor
    // is chosen; an invoice without a vendor has none.
    if (invoice.vendorID)
        m_vendorRow = vendorById(context.db, *invoice.vendorID);
    contentLayout()->addWidget(makeHeader());
    // Back out of the grid to the last header field that takes typing.
    m_grid->setBacktabTarget([this]() -> QWidget* {
        return m_discPC->isEnabled() ? static_cast<QWidget*>(m_discPC) : m_dueDate;
    });
    contentLayout()->addWidget(m_grid, 1);

    // Lets eventFilter handle Enter and Escape in the vendor number.
    m_vendorNo->installEventFilter(this);
    bindField(QStringLiteral("VendorNo"), m_vendorNo);
    bindField(QStringLiteral("InvoiceNo"), m_invoiceNo);
    bindField(QStringLiteral("InvoiceAmount"), m_amount);
    bindField(QStringLiteral("DiscPC"), m_discPC);
    bindField(QStringLiteral("GLPeriod"), m_period);
    bindField(QStringLiteral("GLYear"), m_year);
    // Both line fields, amount and account, are tied to the grid as a whole.
    bindField(QStringLiteral("GLAmount"), m_grid);
    bindField(QStringLiteral("GLAccount"), m_grid);

    // The signals are connected only after loading, so filling the fields here does not mark the
    // window changed.
    load();
    applyReadOnly();

    connect(m_lines, &gl::JVLinesModel::linesEdited, this, &TfrmAPInvoice::markChanged);
    connect(m_vendorNo, &QLineEdit::editingFinished, this, [this] {
        // isModified is true only after typing, and showVendor clears it, so leaving the field
        // without typing does not look the vendor up again.
        if (!m_readOnly && m_vendorNo->isModified())
            chooseVendorNumber(m_vendorNo->text());
    });
    connect(m_vendor, &ui::LookupComboBox::idChosen, this, &TfrmAPInvoice::vendorChosenByName);
    // The caption follows the invoice number as it is typed (see recordName).
    connect(m_invoiceNo, &QLineEdit::textEdited, this, [this] { updateCaption(); });
    connect(m_invoiceDate, &ui::DateEdit::valueEdited, this, &TfrmAPInvoice::invoiceDateEdited);
    connect(m_amount, &QLineEdit::editingFinished, this, &TfrmAPInvoice::amountEdited);
    connect(m_discPC, &QLineEdit::editingFinished, this, &TfrmAPInvoice::discPCEdited);
    // A changed period must be confirmed again.
    connect(m_period, &QLineEdit::textEdited, this, [this] { m_accepted.clear(); });
    connect(m_year, &gl::YearEdit::valueEdited, this, [this] { m_accepted.clear(); });
}

QWidget* TfrmAPInvoice::makeHeader()
{
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    m_vendorNo->setObjectName(QStringLiteral("edtVendorNo"));
    // Invoice and PO numbers and the vendor number take up to 10 characters, and the description
    // up to 50.
    m_vendorNo->setMaxLength(10);
    m_vendor->setObjectName(QStringLiteral("cboVendor"));
    auto* vendorButton = new ui::LookupButton(context(), m_vendor, QStringLiteral("Vendors"),
                                              QStringLiteral("Vendors"), QStringLiteral("Vendors"));
    vendorButton->setObjectName(QStringLiteral("btnVendor"));
    m_address->setObjectName(QStringLiteral("lblAddress"));
    m_terms->setObjectName(QStringLiteral("lblTerms"));
    m_invoiceNo->setObjectName(QStringLiteral("edtInvoiceNo"));
    m_invoiceNo->setMaxLength(10);
    m_description->setObjectName(QStringLiteral("edtDescription"));
    m_description->setMaxLength(50);
    m_po->setObjectName(QStringLiteral("edtPurchaseOrderNo"));
    m_po->setMaxLength(10);
    m_po->setToolTip(QStringLiteral("Purchase Order no."));
    m_invoiceDate->setObjectName(QStringLiteral("dtInvoiceDate"));
    m_invoiceDate->setLabel(QStringLiteral("Invoice Date"));
    m_dueDate->setObjectName(QStringLiteral("dtDueDate"));
    m_dueDate->setLabel(QStringLiteral("Due Date"));
    m_discountDate->setObjectName(QStringLiteral("dtDiscountDate"));
    m_discountDate->setLabel(QStringLiteral("Discount Date"));
    m_discountDate->setAllowEmpty(true);
    // Stepped and picked only: it follows the terms.
    m_discountDate->lineEdit()->setReadOnly(true);
    m_amount->setObjectName(QStringLiteral("edtInvoiceAmount"));
    m_discPC->setObjectName(QStringLiteral("edtDiscPC"));
    // Accepts 0 to 100 with up to four decimals.
    m_discPC->setValidator(new QDoubleValidator(0, 100, 4, m_discPC));
    m_discount->setObjectName(QStringLiteral("edtDiscountAmount"));
    m_paid->setObjectName(QStringLiteral("edtPaidAmount"));
    m_owing->setObjectName(QStringLiteral("edtOwing"));
    // Discount, paid and owing are computed, so they look read-only and Tab skips them.
    for (QLineEdit* shown : {m_discount, m_paid, m_owing}) {
        ui::setReadOnlyLook(shown, true);
        shown->setFocusPolicy(Qt::NoFocus);
        shown->setAlignment(Qt::AlignRight);
    }
    m_amount->setAlignment(Qt::AlignRight);
    m_period->setObjectName(QStringLiteral("edtGLPeriod"));
    m_period->setMaxLength(2);
    // The period takes at most two digits, 0 to 99; whether the period exists is judged later by
    // DocumentPeriod.
    m_period->setValidator(new QIntValidator(0, 99, m_period));
    m_year->setObjectName(QStringLiteral("edtGLYear"));
    m_posted->setObjectName(QStringLiteral("lblPosted"));
    QFont bold = m_posted->font();
    bold.setBold(true);
    m_posted->setFont(bold);
    m_posted->setStyleSheet(QStringLiteral("color: red;"));

    auto* vendor = new QHBoxLayout;
    vendor->addWidget(m_vendorNo);
    vendor->addWidget(m_vendor, 1);
    vendor->addWidget(vendorButton);
    auto* period = new QHBoxLayout;
    period->addWidget(m_period);
    period->addWidget(new QLabel(QStringLiteral("/")));
    period->addWidget(m_year);
    period->addStretch(1);

    auto* descriptionLabel = new QLabel(QStringLiteral("Description:"));
    auto* poLabel = new QLabel(QStringLiteral("PO:"));
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Vendor:")), row, 0);
    grid->addLayout(vendor, row, 1, 1, 3);
    grid->addWidget(m_posted, row++, 4);
    grid->addWidget(m_address, row++, 1, 1, 4);
    grid->addWidget(m_terms, row++, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Invoice no.:")), row, 0);
    grid->addWidget(m_invoiceNo, row, 1);
    grid->addWidget(poLabel, row, 2);
    grid->addWidget(m_po, row++, 3);
    grid->addWidget(descriptionLabel, row, 0);
    grid->addWidget(m_description, row++, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Invoice Date:")), row, 0);
    grid->addWidget(m_invoiceDate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Amount:")), row, 2);
    grid->addWidget(m_amount, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Due Date:")), row, 0);
    grid->addWidget(m_dueDate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Disc.%:")), row, 2);
    grid->addWidget(m_discPC, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Discount Date:")), row, 0);
    grid->addWidget(m_discountDate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Discount:")), row, 2);
    grid->addWidget(m_discount, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Period:")), row, 0);
    grid->addLayout(period, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Paid:")), row, 2);
    grid->addWidget(m_paid, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Owing:")), row, 2);
    grid->addWidget(m_owing, row++, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // These are hidden when the company does not use them, but edited() still reads and saves
    // their values.
    descriptionLabel->setVisible(m_company.apInvDescriptions);
    m_description->setVisible(m_company.apInvDescriptions);
    poLabel->setVisible(m_company.apInvPONumbers);
    m_po->setVisible(m_company.apInvPONumbers);
    return header;
}

void TfrmAPInvoice::load()
{
    m_loading = true;
    m_invoiceNo->setText(m_invoice.invoiceNo);
    m_description->setText(m_invoice.description);
    m_po->setText(m_invoice.purchaseOrderNo);
    m_invoiceDate->setDate(optionalDate(m_invoice.invoiceDate));
    m_amount->setText(ui::amountEditText(m_invoice.invoiceAmount, context().locale));
    // A period of 0 is shown as an empty field.
    m_period->setText(m_invoice.glPeriod != 0 ? QString::number(m_invoice.glPeriod) : QString());
    m_year->setYear(m_invoice.glYear);
    m_lines->setLines(m_invoice.lines);
    showVendor();
    showAmounts();
    m_loading = false;
}

void TfrmAPInvoice::showVendor()
{
    m_vendorNo->setText(m_vendorRow ? m_vendorRow->vendorNo : QString());
    // Cleared so that the editingFinished handler does not take the shown number as typing.
    m_vendorNo->setModified(false);
    m_vendor->setCurrentId(m_vendorRow ? std::optional<qint64>(m_vendorRow->vendorID)
                                       : std::nullopt);
    m_address->setText(m_vendorRow ? ap::vendorAddress(*m_vendorRow) : QString());
    m_terms->setText(m_vendorRow ? ap::vendorTerms(*m_vendorRow, context().locale) : QString());
    // The address and terms lines take no space when there is no vendor.
    m_address->setVisible(m_vendorRow.has_value());
    m_terms->setVisible(m_vendorRow.has_value());
}

// The values the rules compute: dates, discount, owing.
void TfrmAPInvoice::showAmounts()
{
    const QLocale& locale = context().locale;
    m_dueDate->setDate(optionalDate(m_invoice.dueDate));
    m_discountDate->setDate(optionalDate(m_invoice.discountDate));
    // The 'g' format with 6 digits shows 2.5 as "2.5" and 2 as "2"; no percent leaves the field
    // empty.
    m_discPC->setText(m_invoice.discPC ? locale.toString(*m_invoice.discPC, 'g', 6) : QString());
    m_discount->setText(shownText(m_invoice.discountAmount, locale));
    m_paid->setText(shownText(m_invoice.paidAmount, locale));
    m_owing->setText(owingOf(m_invoice).toDisplayText(locale));
    // Even on an unposted invoice, discPCEnabled decides from the invoice and vendor whether the
    // percent can be typed.
    m_discPC->setEnabled(!m_readOnly && discPCEnabled(m_invoice, m_vendorRow));
}

void TfrmAPInvoice::applyReadOnly()
{
    // The year edit is a line edit, so it gets the same read-only look.
    for (QLineEdit* edit : {m_vendorNo, m_invoiceNo, m_description, m_po, m_amount, m_discPC,
                            m_period, static_cast<QLineEdit*>(m_year)})
        ui::setReadOnlyLook(edit, m_readOnly);
    m_vendor->setEnabled(!m_readOnly);
    // Date edits are disabled rather than given the read-only look.
    for (ui::DateEdit* date : {m_invoiceDate, m_dueDate, m_discountDate})
        date->setEnabled(!m_readOnly);
    m_lines->setReadOnly(m_readOnly);
    m_posted->setVisible(m_invoice.posted);
}

bool TfrmAPInvoice::anyOpen(const ui::WindowContext& context)
{
    // With no document registry in the context, no invoice window counts as open.
    return context.documents && context.documents->isOpen("ap::TfrmAPInvoice");
}

QString TfrmAPInvoice::recordName() const
{
    const QString number = m_invoiceNo->text().trimmed();
    // An empty number gives an empty name; "A12" gives "Invoice A12".
    return number.isEmpty() ? QString() : u"Invoice " + number;
}

void TfrmAPInvoice::setVendor(std::optional<Vendor> vendor)
{
    if (vendor) {
        // A refused vendor leaves the invoice unchanged, shows the previous vendor again and puts
        // the user back in the vendor number field.
        if (const std::optional<core::Problem> problem = vendorChoiceProblem(*vendor)) {
            context().messages.error(problem->message, this);
            showVendor();
            m_vendorNo->setFocus();
            m_vendorNo->selectAll();
            return;
        }
    }
    m_vendorRow = std::move(vendor);
    // A date typed but not yet taken in is copied first, so the vendor rule works from the date
    // the user sees.
    if (const std::optional<QDate> date = m_invoiceDate->date())
        m_invoice.invoiceDate = *date;
    ap::setVendor(m_invoice, m_vendorRow);
    m_invoice.vendorID = m_vendorRow ? std::optional<qint64>(m_vendorRow->vendorID) : std::nullopt;
    // Shown again because the vendor rule can change the description.
    m_description->setText(m_invoice.description);
    showVendor();
    showAmounts();
    markChanged();
}

bool TfrmAPInvoice::chooseVendorNumber(const QString& number)
{
    const QString text = number.trimmed();
    m_vendorNo->setModified(false);
    // Trimmed first, so " V01 " matches vendor V01 and nothing changes.
    if (m_vendorRow && text == m_vendorRow->vendorNo)
        return true;
    // An empty number clears the vendor; it is not an error.
    if (text.isEmpty()) {
        if (m_vendorRow)
            setVendor(std::nullopt);
        return true;
    }
    std::optional<Vendor> vendor = vendorByNumber(context().db, text);
    if (!vendor) {
        context().messages.error(messages::vendorNotFound(text), this);
        m_vendorNo->setFocus();
        m_vendorNo->selectAll();
        // Returns false only for an unknown or a suspended vendor number. In both cases the text
        // is selected for retyping.
        return false;
    }
    if (vendor->suspended) {
        context().messages.error(messages::vendorNoSuspended(text), this);
        m_vendorNo->setFocus();
        m_vendorNo->selectAll();
        return false;
    }
    setVendor(std::move(vendor));
    return true;
}

void TfrmAPInvoice::vendorChosenByName(std::optional<qint64> vendorID)
{
    // Picking the vendor already shown does nothing; a null id clears the vendor.
    if (m_readOnly ||
        (m_vendorRow ? std::optional<qint64>(m_vendorRow->vendorID) : std::nullopt) == vendorID)
        return;
    setVendor(vendorID ? vendorById(context().db, *vendorID) : std::nullopt);
}

void TfrmAPInvoice::invoiceDateEdited()
{
    const std::optional<QDate> date = m_invoiceDate->date();
    // A cleared date is ignored and the invoice keeps its previous date.
    if (!date || m_readOnly)
        return;
    // With a vendor, setInvoiceDate can recompute the dates from the vendor's terms; without one,
    // only the date changes.
    if (m_vendorRow)
        setInvoiceDate(m_invoice, *date, m_vendorRow);
    else
        m_invoice.invoiceDate = *date;
    showAmounts();
    markChanged();
}

void TfrmAPInvoice::amountEdited()
{
    // Runs only when the field was typed in since it was last handled, so confirmSave can call it
    // without applying the same text twice.
    if (m_readOnly || !m_amount->isModified())
        return;
    m_amount->setModified(false);
    const ui::TypedAmount typed =
        ui::amountFromText(m_amount->text(), QStringLiteral("Amount"), context().locale);
    // A refused amount leaves m_invoice as it was and puts the focus back on the field.
    if (typed.refusal) {
        context().messages.error(*typed.refusal, this);
        m_amount->setFocus();
        m_amount->selectAll();
        return;
    }
    setInvoiceAmount(m_invoice, typed.amount);
    showAmounts();
    markChanged();
}

void TfrmAPInvoice::discPCEdited()
{
    // Works the same way as amountEdited, for the discount percent.
    if (m_readOnly || !m_discPC->isModified())
        return;
    m_discPC->setModified(false);
    const core::TypedValue<double> percent =
        core::numberFromText(m_discPC->text(), QStringLiteral("Disc.%"), context().locale);
    if (percent.refusal) {
        context().messages.error(*percent.refusal, this);
        m_discPC->setFocus();
        m_discPC->selectAll();
        return;
    }
    ap::setDiscPC(m_invoice, percent.value);
    showAmounts();
    markChanged();
}

APInvoice TfrmAPInvoice::edited() const
{
    // Starts from m_invoice so the values the rules computed, and fields with no widget, are
    // carried along. Empty dates become invalid dates, and an empty period becomes 0.
    APInvoice invoice = m_invoice;
    invoice.vendorID = m_vendorRow ? std::optional<qint64>(m_vendorRow->vendorID) : std::nullopt;
    invoice.invoiceNo = m_invoiceNo->text().trimmed();
    invoice.description = m_description->text().trimmed();
    invoice.purchaseOrderNo = m_po->text().trimmed();
    invoice.invoiceDate = m_invoiceDate->date().value_or(QDate());
    invoice.dueDate = m_dueDate->date().value_or(QDate());
    invoice.discountDate = m_discountDate->date().value_or(QDate());
    invoice.glPeriod = m_period->text().trimmed().toInt();
    // A year still being typed counts over the one last accepted.
    invoice.glYear = m_year->pendingYear().value_or(m_year->year());
    invoice.lines = m_lines->keptLines();
    return invoice;
}

std::optional<core::Problem> TfrmAPInvoice::validate()
{
    // With no vendor nothing is checked here, so the save rule can report the missing vendor
    // first.
    if (m_readOnly || !m_vendorRow)
        return std::nullopt; // the rule names the missing vendor first
    return gl::DocumentPeriod(m_period, m_year).problem();
}

bool TfrmAPInvoice::confirmSave()
{
    if (m_readOnly)
        return true;
    // Pending typing in the amount and vendor fields counts before anything is judged.
    amountEdited();
    discPCEdited();
    // An unknown or suspended vendor number stops the save here, with its message already shown.
    if (m_vendorNo->isModified() && !chooseVendorNumber(m_vendorNo->text()))
        return false;
    // Without a vendor the save refuses before the period is looked at.
    if (!m_vendorRow)
        return true;
    // Returns true with no warning; otherwise the user is asked, and warnings accepted are added
    // to m_accepted so they are not asked again.
    const std::optional<core::Warning> warning =
        gl::DocumentPeriod(m_period, m_year).warning(m_company, m_accepted);
    return !warning || askWarning(*warning, m_accepted);
}

ui::RecordWindow::SaveResult TfrmAPInvoice::save()
{
    if (m_readOnly)
        return m_invoice.apInvoiceID; // OK on a posted invoice only closes it
    // A warning raised by the save is asked through m_accepted, and the save is tried again if it
    // is accepted.
    const APInvoiceSave result = saveAskingWarnings<APInvoiceSave>(m_accepted, [this] {
        return saveAPInvoice(context().db, m_company, edited(), m_original, context().locale,
                             m_accepted);
    });
    // A problem coming back from the save is returned instead of an id, and the window stays as it
    // was.
    if (const std::optional<core::Problem> problem = m_grid->problemOf(result))
        return *problem;
    m_invoice = result.saved;
    // The saved invoice becomes the new original, so a later save compares against what is now
    // stored.
    m_original = result.saved;
    return result.saved.apInvoiceID;
}

bool TfrmAPInvoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_vendorNo && event->type() == QEvent::KeyPress && !m_readOnly) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A typed vendor number goes straight on to the invoice number.
        if (isEnter(key) && modifiersOf(key) == Qt::NoModifier &&
            !m_vendorNo->text().trimmed().isEmpty()) {
            if (chooseVendorNumber(m_vendorNo->text()))
                m_invoiceNo->setFocus();
            // The key is used up even when the number is refused, so the focus stays on the vendor
            // number.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Escape throws away the typed number and shows the current vendor again.
            showVendor();
            return true;
        }
    }
    return ui::RecordWindow::eventFilter(watched, event);
}

} // namespace ap
