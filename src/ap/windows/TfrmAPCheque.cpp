/*
 * Edits one AP cheque in a window: header fields, a void box and a grid of applications, each
 * tying a payment to one of the vendor's invoices. load fills the widgets from m_cheque, and the
 * grid's setters check each typed invoice or payment against the database. showAmount retotals the
 * kept lines after every grid edit. edited gathers the widgets back into a cheque, and save hands
 * it to saveAPCheque with m_original, then keeps the result as both the current and the original
 * copy. The posted and reconciled marks set read-only mode, which locks the header, the void box
 * and the grid.
 */
#include "TfrmAPCheque.h"

#include "APMessages.h"
#include "AmountText.h"
#include "BankRules.h"
#include "DateEdit.h"
#include "DisplayFormats.h"
#include "DocumentLinesEditor.h"
#include "DocumentWindows.h"
#include "GLPeriodRule.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "ReadOnlyLook.h"
#include "YearEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace ap {

namespace {

// An invalid date, such as the default QDate of an undated cheque, becomes no date, so the date
// edit shows empty.
std::optional<QDate> optionalDate(const QDate& date)
{
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// With no invoice the row keeps only the application, so its number, dates and invoice amounts
// stay at their defaults.
ChequeLineRow rowOf(const APChequeLine& application, const std::optional<PayableInvoice>& invoice)
{
    ChequeLineRow row;
    row.application = application;
    if (invoice) {
        row.invoiceNo = invoice->invoiceNo;
        row.invoiceDate = invoice->invoiceDate;
        row.dueDate = invoice->dueDate;
        row.invoiceAmount = invoice->invoiceAmount;
        row.owing = invoice->owing;
        row.discountAmount = invoice->discountAmount;
    }
    return row;
}

// Builds a display-only column with no edit or set function, so the grid cannot change it. The
// value is wrapped in a QVariant each time the cell is shown.
template <typename Value>
ui::LineColumn<ChequeLineRow> shownColumn(const QString& caption, int width,
                                          std::function<Value(const ChequeLineRow&)> value,
                                          Qt::Alignment alignment = Qt::AlignLeft)
{
    ui::LineColumn<ChequeLineRow> column;
    column.caption = caption;
    column.designWidth = width;
    // Vertical centring is always added to whatever horizontal alignment is passed in.
    column.alignment = alignment | Qt::AlignVCenter;
    column.display = [value](const ChequeLineRow& row) {
        return QVariant(value(row));
    };
    return column;
}

} // namespace

// A new cheque passes no ID to the base and leaves m_original empty, which is what save later
// hands to saveAPCheque. The lines model is given a test that picks out rows with no invoice.
TfrmAPCheque::TfrmAPCheque(const ui::WindowContext& context, const company::Company& company,
                           const APCheque& cheque, bool isNew, QWidget* parent)
    : PaymentWindowOf(
          context, company, QStringLiteral("Cheque"),
          isNew ? std::nullopt : std::optional<qint64>(cheque.chequeID), QSize(600, 420),
          {ui::LookupTable::Vendor, QStringLiteral("Vendor"), QStringLiteral("Vendors"),
           QStringLiteral("Cheque"), &messages::vendorNotFound, messages::VendorCannotChange},
          cheque.posted, cheque.vendorID, parent)
    , m_cheque(cheque)
    , m_original(isNew ? std::nullopt : std::optional<APCheque>(cheque))
    , m_terms(new QLabel)
    , m_void(new QCheckBox)
    , m_amount(new QLabel)
    , m_lines(new ui::LinesModel<ChequeLineRow>(
          lineColumns(), [](const ChequeLineRow& row) { return !row.application.apInvoiceID; },
          context.messages, this, this))
    , m_grid(new ui::DocumentLinesEditor(context.lookups, m_lines, context.screenScale, this))
{
    setObjectName(QStringLiteral("frmAPCheque"));
    setHelpContext(130);
    contentLayout()->addWidget(makeHeader());
    m_grid->setObjectName(QStringLiteral("grdApplications"));
    // Shift+Tab out of the grid goes back to the Void box.
    m_grid->setBacktabTarget([this]() -> QWidget* { return m_void; });
    m_grid->takePageDownIn(this);
    contentLayout()->addWidget(m_grid, 1);

    // All three field names point at the grid, so a problem reported against Lines, PaymentAmount
    // or ChequeAmount is tied to it.
    bindField(QStringLiteral("Lines"), m_grid);
    bindField(QStringLiteral("PaymentAmount"), m_grid);
    bindField(QStringLiteral("ChequeAmount"), m_grid);

    // Loading runs before the linesEdited connection is made, so filling the first lines cannot
    // reach markChanged through that connection.
    load();
    applyReadOnly();

    connect(m_lines, &ui::DocumentLinesModel::linesEdited, this, [this] {
        showAmount();
        markChanged();
    });
    // clicked fires only on a user's click, not on setChecked in load, so opening a void cheque
    // does not clear its date.
    connect(m_void, &QCheckBox::clicked, this, &TfrmAPCheque::voidClicked);
}

// The columns come in the order of the LineColumn enum with Payment last, and save relies on that
// when it moves the cursor to the Payment column.
std::vector<ui::LineColumn<ChequeLineRow>> TfrmAPCheque::lineColumns()
{
    const QLocale locale = context().locale;
    // money and date turn a pointer to a row member into a formatter in the window's locale, so
    // one lambda serves several columns.
    const auto money = [locale](core::Money ChequeLineRow::*member) {
        return [locale, member](const ChequeLineRow& row) {
            return (row.*member).toDisplayText(locale);
        };
    };
    const auto date = [locale](QDate ChequeLineRow::*member) {
        return [locale, member](const ChequeLineRow& row) {
            return core::formatDate(row.*member, locale);
        };
    };
    // The invoice column shows the number, offers invoiceChoices in its drop-down and sends typed
    // text to setInvoice.
    const ui::LineColumn<ChequeLineRow> invoice = invoiceColumn<ChequeLineRow>(
        [](const ChequeLineRow& row) { return row.invoiceNo; },
        [this](const ChequeLineRow& row) { return invoiceChoices(row); },
        [this](ChequeLineRow& row, const QString& text) { return setInvoice(row, text); });

    // Payment is the only editable amount. It displays the formatted amount, edits a plain amount
    // text and passes what is typed to setPayment, ignoring the row's earlier value.
    ui::LineColumn<ChequeLineRow> payment;
    payment.caption = QStringLiteral("Payment");
    payment.designWidth = 85;
    payment.cell = ui::LineCell::Amount;
    payment.alignment = Qt::AlignRight | Qt::AlignVCenter;
    payment.display = [locale](const ChequeLineRow& row) {
        return QVariant(row.application.paymentAmount.toDisplayText(locale));
    };
    payment.edit = [locale](const ChequeLineRow& row) {
        return QVariant(ui::amountEditText(row.application.paymentAmount, locale));
    };
    payment.set = [this](ChequeLineRow& row, const std::optional<ChequeLineRow>&,
                         const QVariant& value) {
        return setPayment(row, value);
    };

    const Qt::Alignment right = Qt::AlignRight;
    return {invoice,
            shownColumn<QString>(QStringLiteral("Date"), 70, date(&ChequeLineRow::invoiceDate)),
            shownColumn<QString>(QStringLiteral("Due"), 70, date(&ChequeLineRow::dueDate)),
            shownColumn<QString>(QStringLiteral("Amount"), 80, money(&ChequeLineRow::invoiceAmount),
                                 right),
            shownColumn<QString>(QStringLiteral("Owing"), 80, money(&ChequeLineRow::owing), right),
            shownColumn<QString>(QStringLiteral("Discount"), 70,
                                 money(&ChequeLineRow::discountAmount), right),
            payment};
}

std::vector<ui::LineChoice> TfrmAPCheque::invoiceChoices(const ChequeLineRow& line) const
{
    // With no vendor chosen there is nothing to offer. Otherwise the vendor's payable invoices,
    // read with this cheque's ID, go to invoicesOnOffer, and the callback lets it fetch the line's
    // own invoice by ID.
    if (!m_partyRow)
        return {};
    std::vector<gl::OpenInvoice> open;
    for (const PayableInvoice& invoice :
         payableInvoices(context().db, m_partyRow->vendorID, m_cheque.chequeID))
        open.push_back(openInvoice(invoice));
    return ui::PaymentDocumentWindow::invoiceChoices(
        gl::invoicesOnOffer(std::move(open), line.application.apInvoiceID,
                            [this](qint64 apInvoiceID) -> std::optional<gl::OpenInvoice> {
                                const std::optional<PayableInvoice> own =
                                    payableInvoice(context().db, apInvoiceID, m_cheque.chequeID);
                                return own ? std::optional(openInvoice(*own)) : std::nullopt;
                            }));
}

QDate TfrmAPCheque::chequeDateNow() const
{
    // An empty date edit gives an invalid QDate, and amountDue and paymentProblem receive that
    // value.
    return m_date->date().value_or(QDate());
}

std::optional<QString> TfrmAPCheque::setInvoice(ChequeLineRow& line, const QString& text)
{
    // The result is a refusal message, or nothing to accept the text. Typing the same number again
    // changes nothing, so a payment already entered is kept.
    const QString number = text.trimmed();
    if (number == line.invoiceNo)
        return std::nullopt;
    // Clearing the invoice takes the line away: a blank line is not kept.
    if (number.isEmpty()) {
        line = ChequeLineRow{};
        return std::nullopt;
    }
    if (!m_partyRow)
        return messages::VendorRequired;
    const std::optional<PayableInvoice> invoice =
        payableInvoiceByNumber(context().db, m_partyRow->vendorID, number, m_cheque.chequeID);
    if (!invoice)
        return messages::invoiceNotFound(number);
    // The line being edited is left out by comparing equal, so its current invoice is not counted
    // against the new choice.
    std::vector<APChequeLine> others;
    for (const ChequeLineRow& row : m_lines->lines()) {
        if (!(row == line))
            others.push_back(row.application);
    }
    if (auto refused = invoiceChoiceProblem(*invoice, others, -1))
        return refused->message;
    // The line keeps its seq but its payment is reset to amountDue at the cheque date, so choosing
    // another invoice replaces any payment typed before.
    const int seq = line.application.seq;
    line = rowOf(APChequeLine{seq, invoice->apInvoiceID, amountDue(*invoice, chequeDateNow())},
                 invoice);
    return std::nullopt;
}

std::optional<QString> TfrmAPCheque::setPayment(ChequeLineRow& line, const QVariant& value)
{
    // A blank entry becomes a zero payment. A line with an invoice is checked against that invoice
    // at the cheque date. If the invoice can't be read, the amount is taken unchecked.
    const ui::TypedAmount typed =
        ui::amountFromText(value.toString(), QStringLiteral("Payment"), context().locale);
    if (typed.refusal)
        return typed.refusal;
    const core::Money payment = typed.amount.value_or(core::Money());
    if (line.application.apInvoiceID) {
        const std::optional<PayableInvoice> invoice =
            payableInvoice(context().db, *line.application.apInvoiceID, m_cheque.chequeID);
        if (invoice) {
            if (auto refused = paymentProblem(*invoice, chequeDateNow(), payment))
                return refused->message;
        }
    }
    line.application.paymentAmount = payment;
    return std::nullopt;
}

QWidget* TfrmAPCheque::makeHeader()
{
    m_terms->setObjectName(QStringLiteral("lblTerms"));
    // Cheque numbers are held to the non-negative 32-bit range and periods to two digits, though
    // edited parses the number as 64-bit.
    m_chequeNo->setValidator(new QIntValidator(0, 2147483647, m_chequeNo));
    m_period->setValidator(new QIntValidator(0, 99, m_period));
    m_void->setObjectName(QStringLiteral("chkVoid"));
    m_amount->setObjectName(QStringLiteral("lblChequeAmount"));
    return ui::PaymentDocumentWindow::makeHeader(
        m_terms, {{QStringLiteral("Void:"), m_void}, {QStringLiteral("Amount:"), m_amount}});
}

void TfrmAPCheque::load()
{
    m_bank->setCurrentId(m_cheque.bankID);
    m_chequeNo->setText(m_cheque.chequeNo ? QString::number(*m_cheque.chequeNo) : QString());
    m_date->setDate(optionalDate(m_cheque.chequeDate));
    showPeriod(m_cheque.glPeriod, m_cheque.glYear);
    m_void->setChecked(m_cheque.isVoid);
    std::vector<ChequeLineRow> rows;
    // Each application's invoice figures are read from the database with this cheque's ID. A line
    // without an invoice shows only its payment.
    for (const APChequeLine& line : m_cheque.lines)
        rows.push_back(
            rowOf(line, line.apInvoiceID
                            ? payableInvoice(context().db, *line.apInvoiceID, m_cheque.chequeID)
                            : std::nullopt));
    m_lines->setLines(rows);
    showParty();
    showAmount();
}

void TfrmAPCheque::applyReadOnly()
{
    // A posted or reconciled cheque makes the header read-only. m_readOnly is read right after,
    // and it governs the void box and the grid as well.
    applyHeaderReadOnly(m_cheque.posted, m_cheque.reconciled, {});
    m_void->setEnabled(!m_readOnly);
    m_lines->setReadOnly(m_readOnly);
}

void TfrmAPCheque::showParty()
{
    ui::PaymentDocumentWindow::showParty();
    // The terms label is hidden, not left blank, when no vendor is chosen.
    m_terms->setText(m_partyRow ? vendorTerms(*m_partyRow, context().locale) : QString());
    m_terms->setVisible(m_partyRow.has_value());
}

void TfrmAPCheque::showAmount()
{
    std::vector<APChequeLine> applications;
    // Only kept lines are totalled, and with none the label is left blank rather than showing
    // zero.
    for (const ChequeLineRow& row : m_lines->keptLines())
        applications.push_back(row.application);
    m_amount->setText(applications.empty()
                          ? QString()
                          : chequeLinesTotal(applications).toDisplayText(context().locale));
}

bool TfrmAPCheque::hasKeptLines() const
{
    return !m_lines->keptLines().empty();
}

void TfrmAPCheque::voidClicked(bool isVoid)
{
    // Setting the box again keeps it in step when the call does not come from a click. Voiding
    // clears the date, period and year. Unvoiding sets today's date and the company's default
    // period, leaving a field blank or zero when its default is not positive.
    m_void->setChecked(isVoid);
    if (isVoid) {
        m_date->setDate(std::nullopt);
        m_period->clear();
        m_year->setYear(0);
    } else {
        m_date->setDate(QDate::currentDate());
        m_period->setText(m_company.defaultPeriodPP > 0 ? QString::number(m_company.defaultPeriodPP)
                                                        : QString());
        m_year->setYear(m_company.defaultPeriodYYYY > 0 ? m_company.defaultPeriodYYYY : 0);
    }
    markChanged();
}

APCheque TfrmAPCheque::edited() const
{
    // Starting from m_cheque carries fields the window doesn't edit, such as the posted mark, into
    // the save unchanged. A cheque number that doesn't parse, blank included, becomes no number.
    APCheque cheque = m_cheque;
    cheque.vendorID = m_partyRow ? std::optional<qint64>(m_partyRow->vendorID) : std::nullopt;
    cheque.bankID = m_bank->currentId();
    bool isNumber = false;
    const qint64 number = m_chequeNo->text().trimmed().toLongLong(&isNumber);
    cheque.chequeNo = isNumber ? std::optional<qint64>(number) : std::nullopt;
    cheque.chequeDate = m_date->date().value_or(QDate());
    cheque.glPeriod = enteredPeriod();
    cheque.glYear = enteredYear();
    cheque.isVoid = m_void->isChecked();
    cheque.lines.clear();
    for (const ChequeLineRow& row : m_lines->keptLines())
        cheque.lines.push_back(row.application);
    return cheque;
}

QString TfrmAPCheque::recordName() const
{
    const QString number = m_chequeNo->text().trimmed();
    if (!number.isEmpty())
        return u"Cheque " + number;
    // A cheque with no number is named Not Printed once a vendor is chosen or it has been saved
    // before; a new cheque with nothing chosen has no name.
    if (m_partyRow || !isNew())
        return QStringLiteral("Cheque (Not Printed)");
    return QString();
}

std::optional<core::Problem> TfrmAPCheque::validate()
{
    // A read-only or void cheque, or one with no vendor, skips the period check. Only a live
    // cheque for a vendor has its GL period checked.
    if (m_readOnly || m_void->isChecked() || !m_partyRow)
        return std::nullopt;
    return periodProblem();
}

bool TfrmAPCheque::confirmSave()
{
    if (m_readOnly)
        return true;
    // A vendor number that was typed but not yet resolved is resolved here first, and the save
    // stops if that fails.
    if (m_partyNo->isModified() && !chooseVendorNumber(m_partyNo->text()))
        return false;
    if (!m_partyRow || m_void->isChecked())
        return true;
    return confirmPeriod();
}

ui::RecordWindow::SaveResult TfrmAPCheque::save()
{
    if (m_readOnly)
        return m_cheque.chequeID;
    // saveAskingWarnings drives saveAPCheque with the warnings accepted so far in m_accepted. On a
    // problem, the cursor moves to the Payment cell of the line named, if that line is still kept.
    const APChequeSave result = saveAskingWarnings<APChequeSave>(m_accepted, [this] {
        return saveAPCheque(context().db, m_company, edited(), m_original, m_accepted);
    });
    if (result.problem) {
        const int row = m_lines->rowOfKeptLine(result.line);
        if (row >= 0)
            m_grid->setCurrentIndex(m_lines->index(row, Payment));
        return *result.problem;
    }
    // The saved cheque becomes both the current and the original copy, so the next save is given
    // what was just written.
    m_cheque = result.saved;
    m_original = result.saved;
    return result.saved.chequeID;
}

} // namespace ap
