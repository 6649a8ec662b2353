/*
 * Edits one AR invoice: a header with the customer, number, date, GL period and year, PO, original
 * invoice and description, plus a grid of lines driven by per-column callbacks. m_invoice holds
 * the customer, tax and terms fields, while the other header fields live in the widgets; edited()
 * lays the widget texts and the kept lines over a copy of m_invoice and recomputes its amounts,
 * and the totals, the record name and save all read from that copy. A customer picked in the
 * combo, or typed by number, goes through chooseCustomer, which copies the customer's taxes and
 * terms into m_invoice. A read-only invoice loads with its fields locked, and its save only
 * returns its ID.
 */
#include "TfrmARInvoice.h"

#include "ARMessages.h"
#include "AmountText.h"
#include "DateEdit.h"
#include "DocumentLinesEditor.h"
#include "DocumentPeriod.h"
#include "DocumentWindows.h"
#include "Items.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "NumberText.h"
#include "ReadOnlyLook.h"
#include "Taxes.h"
#include "TfrmItemSearch.h"
#include "YearEdit.h"
#include "dmLookUps.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ar {

namespace {

// The Item column's setter returns this as its refusal when the typed number matches no item.
const QString ItemNotFound =
    QStringLiteral("Item not found...\rPress Esc or enter a different item no");
const QString ItemSuspended = QStringLiteral("Item has been suspended");

// The length limit caps what can be typed, for example 2 characters for the GL period and 60 for
// the description.
QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Used for the amount, paid and owing fields, which only showAmounts fills; the user never types
// in them.
QLineEdit* shownAmount(const char* name)
{
    QLineEdit* edit = textEdit(name, 20);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// C.O.D. overrides every other term. The discount part appears only when discPC is above zero, and
// a missing netDays shows as 0. For example, discPC 2, discDays 10 and netDays 30 give "Terms: 2%
// 10   Net 30" in an English locale.
QString termsText(const ARInvoice& invoice, const QLocale& locale)
{
    if (invoice.cod)
        return QStringLiteral("Terms: C.O.D.");
    QString text = QStringLiteral("Terms: ");
    if (invoice.discPC.value_or(0) > 0)
        text += locale.toString(*invoice.discPC) + u"% " +
                QString::number(invoice.discDays.value_or(0)) + u"   ";
    return text + u"Net " + QString::number(invoice.netDays.value_or(0));
}

} // namespace

// A new invoice gets no record ID and no m_original. m_readOnly is fixed here from the invoice
// passed in and is not worked out again. The lines model's lambda holds for a line that has no
// item and is not a time line.
TfrmARInvoice::TfrmARInvoice(const ui::WindowContext& context, const company::Company& company,
                             const ARInvoice& invoice, bool isNew, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Invoice"),
                       isNew ? std::nullopt : std::optional<qint64>(invoice.arInvoiceID),
                       QSize(700, 460), parent)
    , m_company(company)
    , m_invoice(invoice)
    , m_original(isNew ? std::nullopt : std::optional<ARInvoice>(invoice))
    , m_readOnly(ar::isReadOnly(invoice))
    , m_customerNo(textEdit("edtCustomerNo", 10))
    , m_customer(new ui::LookupComboBox(context.lookups, ui::LookupTable::Customer))
    , m_address(new QLabel)
    , m_terms(new QLabel)
    , m_invoiceNo(textEdit("edtInvoiceNo", 10))
    , m_invoiceDate(new ui::DateEdit(context))
    , m_period(textEdit("edtGLPeriod", 2))
    , m_year(new gl::YearEdit(context.messages, company::YearField::DocumentPeriod))
    , m_po(textEdit("edtPurchaseOrderNo", 10))
    , m_originalInvNo(textEdit("edtOriginalInvNo", 10))
    , m_description(textEdit("edtDescription", 60))
    , m_printed(new QCheckBox(QStringLiteral("Printed")))
    , m_amount(shownAmount("edtInvoiceAmount"))
    , m_paid(shownAmount("edtPaidAmount"))
    , m_owing(shownAmount("edtOwing"))
    , m_posted(new QLabel(QStringLiteral("POSTED")))
    , m_taxes(new QLabel)
    , m_lines(new ui::LinesModel<ARInvoiceLine>(
          lineColumns(),
          [](const ARInvoiceLine& line) { return !line.itemID && !isTimeLine(line); },
          context.messages, this, this))
    , m_grid(new ui::DocumentLinesEditor(context.lookups, m_lines, context.screenScale))
{
    setObjectName(QStringLiteral("frmARInvoice"));
    setHelpContext(220);
    contentLayout()->addWidget(makeHeader());
    m_grid->setObjectName(QStringLiteral("grdLines"));
    contentLayout()->addWidget(m_grid, 1);
    m_taxes->setObjectName(QStringLiteral("lblTaxes"));
    contentLayout()->addWidget(m_taxes);
    // The search starts at the row's current item, or at none for a row past the end. It returns
    // the item number rather than its ID, which is the same text the Item column shows.
    // Cancelling, or accepting with no item chosen, returns nothing.
    m_grid->setPicker(Item, Item, [this](int row) -> std::optional<QVariant> {
        reference::TfrmItemSearch search(this->context(), this);
        const ARInvoiceLine line =
            row < m_lines->rowCount() ? m_lines->lineAt(row) : ARInvoiceLine{};
        search.start(line.itemID);
        if (search.exec() != QDialog::Accepted || !search.currentItemID())
            return std::nullopt;
        const std::optional<reference::Item> item =
            reference::itemById(this->context().db, *search.currentItemID());
        return item ? QVariant(item->itemNo) : QVariant();
    });
    // Shift+Tab out of the grid goes back to the original-invoice field, the last field of the
    // header's left column.
    m_grid->setBacktabTarget([this] { return m_originalInvNo; });
    m_grid->takePageDownIn(this);

    bindField(QStringLiteral("CustomerID"), m_customer);
    bindField(QStringLiteral("InvoiceNo"), m_invoiceNo);
    bindField(QStringLiteral("InvoiceDate"), m_invoiceDate);
    bindField(QStringLiteral("GLPeriod"), m_period);
    bindField(QStringLiteral("GLYear"), m_year);
    bindField(QStringLiteral("Lines"), m_grid);

    connect(m_customer, &ui::LookupComboBox::idChosen, this,
            [this](std::optional<qint64> id) { chooseCustomer(id); });
    m_customerNo->installEventFilter(this);
    // editingFinished also fires when focus leaves. The isModified guard means only a number the
    // user actually typed is looked up, because showCustomer and chooseCustomerNumber clear that
    // flag.
    connect(m_customerNo, &QLineEdit::editingFinished, this, [this] {
        if (!m_readOnly && m_customerNo->isModified())
            chooseCustomerNumber(m_customerNo->text());
    });
    // Every change to a line marks the window changed and refreshes the totals and the taxes
    // label.
    connect(m_lines, &ui::DocumentLinesModel::linesEdited, this, [this] {
        markChanged();
        showAmounts();
    });
    // Runs last, so the widgets, the grid and the connections already exist when the record is
    // shown.
    load();
}

// Asks the open-document registry by class name, and returns false when the context has no
// registry.
bool TfrmARInvoice::anyOpen(const ui::WindowContext& context)
{
    return context.documents && context.documents->isOpen("ar::TfrmARInvoice");
}

QWidget* TfrmARInvoice::makeHeader()
{
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_address->setObjectName(QStringLiteral("lblAddress"));
    m_address->setWordWrap(true);
    m_terms->setObjectName(QStringLiteral("lblTerms"));
    m_invoiceDate->setObjectName(QStringLiteral("dtInvoiceDate"));
    m_invoiceDate->setLabel(QStringLiteral("Invoice Date"));
    m_year->setObjectName(QStringLiteral("edtGLYear"));
    m_printed->setObjectName(QStringLiteral("chkPrinted"));
    m_posted->setObjectName(QStringLiteral("lblPosted"));
    m_posted->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_originalInvNo->setToolTip(
        QStringLiteral("Original Invoice no. (optional) links credit notes to original invoice"));
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(m_customerNo, 1);
    customerRow->addWidget(m_customer, 3);
    left->addRow(QStringLiteral("Customer:"), customerRow);
    left->addRow(QString(), m_address);
    left->addRow(QString(), m_terms);
    left->addRow(QStringLiteral("Description:"), m_description);
    left->addRow(QStringLiteral("PO:"), m_po);
    left->addRow(QStringLiteral("Original Invoice:"), m_originalInvNo);
    right->addRow(QStringLiteral("Invoice no.:"), m_invoiceNo);
    right->addRow(QStringLiteral("Date:"), m_invoiceDate);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(m_period);
    periodRow->addWidget(m_year);
    right->addRow(QStringLiteral("Period:"), periodRow);
    right->addRow(QString(), m_printed);
    right->addRow(QStringLiteral("Amount:"), m_amount);
    right->addRow(QStringLiteral("Paid:"), m_paid);
    right->addRow(QStringLiteral("Owing:"), m_owing);
    right->addRow(QString(), m_posted);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // textEdited and clicked fire only for user actions, not for setText or setChecked, so load
    // does not mark the window changed. The customer, date and year are not connected here; the
    // customer changes through chooseCustomer.
    for (QLineEdit* edit : {m_invoiceNo, m_period, m_po, m_originalInvNo, m_description})
        connect(edit, &QLineEdit::textEdited, this, &ui::RecordWindow::markChanged);
    connect(m_printed, &QCheckBox::clicked, this, &ui::RecordWindow::markChanged);
    return header;
}

// Returns six columns indexed by the Quantity…OverrideDescription values. The lambdas capture a
// copy of the locale and a pointer to the database, so the database must outlive the lines model.
std::vector<ui::LineColumn<ARInvoiceLine>> TfrmARInvoice::lineColumns()
{
    const QLocale locale = context().locale;
    store::Database* db = &context().db;
    std::vector<ui::LineColumn<ARInvoiceLine>> columns(6);

    columns[Quantity].caption = QStringLiteral("Quantity");
    columns[Quantity].designWidth = 60;
    columns[Quantity].alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The edit text is the same locale-formatted text as the display, so a quantity of 1.5 edits
    // as "1,5" in a German locale.
    columns[Quantity].display = [locale](const ARInvoiceLine& line) {
        return line.quantity ? QVariant(locale.toString(*line.quantity)) : QVariant();
    };
    columns[Quantity].edit = columns[Quantity].display;
    // A text that does not parse returns its refusal and leaves line.quantity as it was.
    columns[Quantity].set = [locale](ARInvoiceLine& line, const std::optional<ARInvoiceLine>&,
                                     const QVariant& value) -> std::optional<QString> {
        core::TypedValue<double> typed =
            core::numberFromText(value.toString(), QStringLiteral("Quantity"), locale);
        if (typed.refusal)
            return typed.refusal;
        line.quantity = typed.value;
        return std::nullopt;
    };

    columns[Item].caption = QStringLiteral("Item");
    columns[Item].designWidth = 80;
    columns[Item].maxLength = 20;
    columns[Item].display = [db](const ARInvoiceLine& line) {
        const std::optional<reference::Item> item =
            line.itemID ? reference::itemById(*db, *line.itemID) : std::nullopt;
        return item ? QVariant(item->itemNo) : QVariant();
    };
    columns[Item].edit = columns[Item].display;
    // `stored` is the line as it was before this edit. Picking the line's current item again
    // returns before setItem, so setItem is not run a second time. A suspended item is refused
    // only when the stored line did not already carry it. For example, a line saved with item X
    // that is now suspended can be changed to Y and back to X, because stored->itemID is still X.
    columns[Item].set = [db](ARInvoiceLine& line, const std::optional<ARInvoiceLine>& stored,
                             const QVariant& value) -> std::optional<QString> {
        const QString number = value.toString().trimmed();
        const std::optional<reference::Item> item = reference::itemByNumber(*db, number);
        if (!item)
            return ItemNotFound;
        if (item->itemID == line.itemID)
            return std::nullopt;
        if (item->suspended && (!stored || stored->itemID != item->itemID))
            return ItemSuspended;
        setItem(line, *item);
        return std::nullopt;
    };

    columns[Description].caption = QStringLiteral("Description");
    columns[Description].designWidth = 180;
    // This column has no edit or set, so it cannot be typed in. Time lines take their text from
    // lineDescription, and item lines take the item's own description.
    columns[Description].display = [db](const ARInvoiceLine& line) {
        if (isTimeLine(line))
            return QVariant(lineDescription(*db, line));
        const std::optional<reference::Item> item =
            line.itemID ? reference::itemById(*db, *line.itemID) : std::nullopt;
        return item ? QVariant(item->itemDescription) : QVariant();
    };

    columns[UnitPrice].caption = QStringLiteral("Unit Price");
    columns[UnitPrice].designWidth = 80;
    // The Amount cell edits the text from amountEditText, which can differ from the formatted
    // display text.
    columns[UnitPrice].cell = ui::LineCell::Amount;
    columns[UnitPrice].alignment = Qt::AlignRight | Qt::AlignVCenter;
    columns[UnitPrice].display = [locale](const ARInvoiceLine& line) {
        return line.unitPrice ? QVariant(line.unitPrice->toDisplayText(locale)) : QVariant();
    };
    columns[UnitPrice].edit = [locale](const ARInvoiceLine& line) {
        return QVariant(ui::amountEditText(line.unitPrice, locale));
    };
    columns[UnitPrice].set = [locale](ARInvoiceLine& line, const std::optional<ARInvoiceLine>&,
                                      const QVariant& value) -> std::optional<QString> {
        const ui::TypedAmount typed =
            ui::amountFromText(value.toString(), QStringLiteral("Unit Price"), locale);
        if (typed.refusal)
            return typed.refusal;
        line.unitPrice = typed.amount;
        return std::nullopt;
    };

    // Display only: the value is the extended amount from extAmount, with no edit.
    columns[Amount].caption = QStringLiteral("Amount");
    columns[Amount].designWidth = 85;
    columns[Amount].alignment = Qt::AlignRight | Qt::AlignVCenter;
    columns[Amount].display = [locale](const ARInvoiceLine& line) {
        const std::optional<core::Money> amount = extAmount(line);
        return amount ? QVariant(amount->toDisplayText(locale)) : QVariant();
    };

    columns[OverrideDescription].caption = QStringLiteral("Override Description");
    columns[OverrideDescription].designWidth = 160;
    columns[OverrideDescription].maxLength = 40;
    columns[OverrideDescription].display = [](const ARInvoiceLine& line) {
        return QVariant(line.itemOvDesc);
    };
    columns[OverrideDescription].edit = columns[OverrideDescription].display;
    // Stored trimmed, and up to 40 characters through the column's maxLength.
    columns[OverrideDescription].set = [](ARInvoiceLine& line, const std::optional<ARInvoiceLine>&,
                                          const QVariant& value) -> std::optional<QString> {
        line.itemOvDesc = value.toString().trimmed();
        return std::nullopt;
    };
    return columns;
}

// A GL period of 0 shows as blank, and an invalid date shows as no date. The customer fields are
// filled last by showCustomer, and then the totals by showAmounts.
void TfrmARInvoice::load()
{
    m_customer->setCurrentId(m_invoice.customerID);
    m_invoiceNo->setText(m_invoice.invoiceNo);
    m_invoiceDate->setDate(m_invoice.invoiceDate.isValid()
                               ? std::optional<QDate>(m_invoice.invoiceDate)
                               : std::nullopt);
    m_period->setText(m_invoice.glPeriod ? QString::number(m_invoice.glPeriod) : QString());
    m_year->setYear(m_invoice.glYear);
    m_po->setText(m_invoice.purchaseOrderNo);
    m_originalInvNo->setText(m_invoice.originalInvNo);
    m_description->setText(m_invoice.description);
    m_printed->setChecked(m_invoice.printed);
    m_lines->setLines(m_invoice.lines);
    m_posted->setVisible(m_invoice.posted);
    m_lines->setReadOnly(m_readOnly);
    // Read-only as a posted voucher is: the texts can still be read, selected and copied.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
             m_customerNo, m_invoiceNo, m_period, m_year, m_po, m_originalInvNo, m_description})
        ui::setReadOnlyLook(edit, m_readOnly);
    // These widgets are disabled rather than given the read-only look, since they have no text to
    // select.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_customer, m_invoiceDate, m_printed})
        widget->setEnabled(!m_readOnly);
    showCustomer();
    showAmounts();
}

// The suspended check skips the invoice's own customer, so an invoice whose customer was suspended
// later can still be reopened and saved. A suspended new choice shows an error and is treated as
// choosing no customer.
void TfrmARInvoice::chooseCustomer(std::optional<qint64> customerID)
{
    std::optional<Customer> customer =
        customerID ? customerById(context().db, *customerID) : std::nullopt;
    if (customer && customer->suspended && customer->customerID != m_invoice.customerID) {
        context().messages.error(u"Customer '" + customer->customerNo + u": " +
                                     customer->customerName + u"' has been suspended",
                                 this);
        customer.reset();
    }
    // setCustomer works on an edited copy so it sees the current lines. Only the customer, tax and
    // terms fields go back into m_invoice; the fields held by widgets stay in the widgets.
    ARInvoice invoice = edited();
    setCustomer(context().db, invoice, customer);
    m_invoice.customerID = invoice.customerID;
    m_invoice.tax1 = invoice.tax1;
    m_invoice.tax2 = invoice.tax2;
    m_invoice.discPC = invoice.discPC;
    m_invoice.discDays = invoice.discDays;
    m_invoice.netDays = invoice.netDays;
    m_invoice.cod = invoice.cod;
    // Resets the combo to the outcome, so a refused suspended choice leaves it blank.
    m_customer->setCurrentId(customer ? std::optional<qint64>(customer->customerID) : std::nullopt);
    markChanged();
    showCustomer();
    showAmounts();
}

// The terms come from m_invoice's stored fields, not from the customer record's present terms.
void TfrmARInvoice::showCustomer()
{
    const std::optional<Customer> customer =
        m_invoice.customerID ? customerById(context().db, *m_invoice.customerID) : std::nullopt;
    m_customerNo->setText(customer ? customer->customerNo : QString());
    // Clearing the flag stops a later editingFinished from treating the shown number as typed.
    m_customerNo->setModified(false);
    m_address->setText(customer ? ar::customerAddress(*customer) : QString());
    m_terms->setText(customer ? termsText(m_invoice, context().locale) : QString());
}

// Computes on an edited copy and never writes m_invoice. On a problem, the taxes label shows only
// the message's first line, up to the first '\r', and the amount fields keep their last values.
void TfrmARInvoice::showAmounts()
{
    ARInvoice invoice = edited();
    if (const std::optional<core::Problem> problem = recomputeAmounts(invoice)) {
        m_taxes->setText(problem->message.section(u'\r', 0, 0));
        return;
    }
    const QLocale& locale = context().locale;
    const auto text = [&locale](const std::optional<core::Money>& money) {
        return money ? money->toDisplayText(locale) : QString();
    };
    m_amount->setText(text(invoice.invoiceAmount));
    m_paid->setText(text(invoice.paidAmount));
    m_owing->setText(text(invoice.owing));
    const auto description = [this](const std::optional<int>& taxID) {
        const std::optional<reference::TaxRow> tax =
            taxID ? reference::readTax(context().db, *taxID) : std::nullopt;
        return tax ? tax->taxDescription : QString();
    };
    m_taxes->setText(invoice.taxes().label(description(invoice.tax1.taxID),
                                           description(invoice.tax2.taxID), locale));
}

// An empty or non-numeric period becomes 0 through toInt, and an empty date becomes an invalid
// QDate. The recomputed amounts fill invoiceAmount, paidAmount and owing.
ARInvoice TfrmARInvoice::edited() const
{
    ARInvoice invoice = m_invoice;
    invoice.invoiceNo = m_invoiceNo->text().trimmed();
    invoice.invoiceDate = m_invoiceDate->date().value_or(QDate());
    invoice.glPeriod = m_period->text().trimmed().toInt();
    invoice.glYear = m_year->year();
    invoice.purchaseOrderNo = m_po->text().trimmed();
    invoice.originalInvNo = m_originalInvNo->text().trimmed();
    invoice.description = m_description->text().trimmed();
    invoice.printed = m_printed->isChecked();
    invoice.lines = m_lines->keptLines();
    recomputeAmounts(invoice);
    return invoice;
}

// Stays empty until the invoice has both a number and a customer.
QString TfrmARInvoice::recordName() const
{
    const QString number = m_invoiceNo->text().trimmed();
    return number.isEmpty() || !m_invoice.customerID ? QString() : u"Invoice " + number;
}

// Returns false only when the number matches no customer or a suspended one, and then leaves focus
// in the field with its text selected. The same number as the current customer changes nothing,
// and a blank number clears the customer.
bool TfrmARInvoice::chooseCustomerNumber(const QString& number)
{
    const QString text = number.trimmed();
    m_customerNo->setModified(false);
    const std::optional<Customer> current =
        m_invoice.customerID ? customerById(context().db, *m_invoice.customerID) : std::nullopt;
    if (current && text == current->customerNo)
        return true;
    if (text.isEmpty()) {
        if (m_invoice.customerID)
            chooseCustomer(std::nullopt);
        return true;
    }
    const std::optional<Customer> customer = customerByNumber(context().db, text);
    const QString problem = !customer             ? messages::customerNotFound(text)
                            : customer->suspended ? messages::customerNoSuspended(text)
                                                  : QString();
    if (!problem.isEmpty()) {
        context().messages.error(problem, this);
        m_customerNo->setFocus();
        m_customerNo->selectAll();
        return false;
    }
    chooseCustomer(customer->customerID);
    return true;
}

// Enter with no modifier other than the keypad, on non-empty text, is consumed whether or not the
// lookup succeeds; only success moves on to the date. Escape puts back the current customer's
// number. Enter on a blank field falls through to the base class.
bool TfrmARInvoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_customerNo && event->type() == QEvent::KeyPress && !m_readOnly) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A typed customer number goes straight on to the date.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !m_customerNo->text().trimmed().isEmpty()) {
            if (chooseCustomerNumber(m_customerNo->text()))
                m_invoiceDate->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            showCustomer();
            return true;
        }
    }
    return ui::RecordWindow::eventFilter(watched, event);
}

// The empty-message problems name the field only, since chooseCustomerNumber has already shown its
// error. The checks run in order: the typed customer, the grid's pending edit, then the period and
// year.
std::optional<core::Problem> TfrmARInvoice::validate()
{
    if (m_readOnly)
        return std::nullopt;
    if (m_customerNo->isModified() && !chooseCustomerNumber(m_customerNo->text()))
        return core::Problem{QString(), QStringLiteral("CustomerNo")};
    if (!m_grid->commitPendingEdit())
        return core::Problem{QString(), QStringLiteral("Lines")};
    return gl::DocumentPeriod(m_period, m_year).problem();
}

// With no customer there is no period warning to ask about. m_accepted carries the answers forward
// to the save.
bool TfrmARInvoice::confirmSave()
{
    if (m_readOnly || !m_invoice.customerID)
        return true;
    const std::optional<core::Warning> warning =
        gl::DocumentPeriod(m_period, m_year).warning(m_company, m_accepted);
    return !warning || askWarning(*warning, m_accepted);
}

// After a successful save, m_original is the saved record, so the next save starts from what was
// just stored.
ui::RecordWindow::SaveResult TfrmARInvoice::save()
{
    if (m_readOnly)
        return m_invoice.arInvoiceID; // OK on a read-only invoice only closes it
    const ARInvoiceSave result = saveAskingWarnings<ARInvoiceSave>(m_accepted, [this] {
        return saveARInvoice(context().db, m_company, edited(), m_original, m_accepted);
    });
    if (result.problem)
        return *result.problem;
    m_invoice = result.saved;
    m_original = result.saved;
    return result.saved.arInvoiceID;
}

} // namespace ar
