/*
 * Edits one AR payment on the shared payment window. The header holds bank, cheque number, date,
 * period and amount; the grid holds allocation lines, each an invoice with its payment, discount,
 * write-off and write-off account. load fills the controls from m_payment, edited reads them back,
 * and save hands the result to saveARPayment. confirmSave first runs the customer, line, period
 * and cheque-amount checks in that order. Any step that changes something or asks a question stops
 * the save, so the user sees the change before the next OK.
 */
#include "TfrmARPayment.h"

#include "ARMessages.h"
#include "ARPaymentMessages.h"
#include "AccountRules.h"
#include "AmountText.h"
#include "BankRules.h"
#include "DateEdit.h"
#include "DisplayFormats.h"
#include "DocumentLinesEditor.h"
#include "GLAccounts.h"
#include "LineColumns.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "ReadOnlyLook.h"
#include "TfrmGLAccountSearch.h"
#include "YearEdit.h"

#include <QAction>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace ar {

namespace {

// An invalid QDate becomes nullopt, so the date edit shows empty rather than an invalid date.
std::optional<QDate> optionalDate(const QDate& date)
{
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Copies the stored allocation into the row's ARPaymentLine base by slicing assignment. It then
// adds the invoice's number, date and offered owing. With no invoice those display fields keep
// their defaults.
PaymentLineRow rowOf(const ARPaymentLine& allocation,
                     const std::optional<ReceivableInvoice>& invoice)
{
    PaymentLineRow row;
    static_cast<ARPaymentLine&>(row) = allocation;
    if (invoice) {
        row.invoiceNo = invoice->invoiceNo;
        row.invoiceDate = invoice->invoiceDate;
        row.owing = owingOffered(*invoice);
    }
    return row;
}

// Only display is set here, so the column shows text but has no cell kind or edit and set handlers
// of its own.
ui::LineColumn<PaymentLineRow> shownColumn(const QString& caption, int width,
                                           std::function<QString(const PaymentLineRow&)> value,
                                           Qt::Alignment alignment = Qt::AlignLeft)
{
    ui::LineColumn<PaymentLineRow> column;
    column.caption = caption;
    column.designWidth = width;
    column.alignment = alignment | Qt::AlignVCenter;
    column.display = [value](const PaymentLineRow& row) {
        return QVariant(value(row));
    };
    return column;
}

// An amount a line may leave empty (a discount, a write-off).
ui::LineColumn<PaymentLineRow>
optionalAmountColumn(const QString& caption, std::optional<core::Money> ARPaymentLine::*amount,
                     const QLocale& locale,
                     std::function<void(PaymentLineRow&, std::optional<core::Money>)> take)
{
    ui::LineColumn<PaymentLineRow> column;
    column.caption = caption;
    column.designWidth = 75;
    column.cell = ui::LineCell::Amount;
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // An absent amount shows as an empty cell, not as zero.
    column.display = [amount, locale](const PaymentLineRow& row) {
        const std::optional<core::Money>& value = row.*amount;
        return value ? QVariant(value->toDisplayText(locale)) : QVariant();
    };
    column.edit = [amount, locale](const PaymentLineRow& row) {
        return QVariant(ui::amountEditText(row.*amount, locale));
    };
    // Typed text is parsed against the locale. A refusal goes back to the grid and leaves the row
    // untouched. Otherwise take stores the amount, which may be empty when the text is blank.
    column.set = [caption, locale, take](PaymentLineRow& row, const std::optional<PaymentLineRow>&,
                                         const QVariant& value) -> std::optional<QString> {
        const ui::TypedAmount typed = ui::amountFromText(value.toString(), caption, locale);
        if (typed.refusal)
            return typed.refusal;
        take(row, typed.amount);
        return std::nullopt;
    };
    return column;
}

// Builds the account rule for write-offs. Accounts are found by number; an id that no longer reads
// is refused. A suspended account is refused only on a new or changed line, so one already on a
// line is kept.
ui::LineAccountRule writeOffAccountRule(store::Database& db)
{
    ui::LineAccountRule rule;
    // These lambdas hold a reference to db, so the rule is usable only while that database lives.
    rule.idOfNumber = [&db](const QString& number) -> std::optional<int> {
        const std::optional<gl::GLAccountRow> account = gl::findAccountByNumber(db, number);
        return account ? std::optional<int>(account->glAccountID) : std::nullopt;
    };
    rule.refusal = [&db](int glAccountID, bool newOrChanged) -> std::optional<QString> {
        const std::optional<gl::GLAccountRow> account = gl::readAccount(db, glAccountID);
        if (!account)
            return messages::AccountNotFoundEsc;
        if (account->suspended && newOrChanged)
            return messages::AccountSuspendedEsc;
        return std::nullopt;
    };
    rule.notFound = messages::AccountNotFoundEsc;
    return rule;
}

} // namespace

// A new payment passes no id and no original. An existing one keeps a copy in m_original for
// saveARPayment to compare against. The predicate given to the lines model is true for a row with
// no invoice.
TfrmARPayment::TfrmARPayment(const ui::WindowContext& context, const company::Company& company,
                             const ARPayment& payment, bool isNew, QWidget* parent)
    : PaymentWindowOf(
          context, company, QStringLiteral("Payment"),
          isNew ? std::nullopt : std::optional<qint64>(payment.paymentID), QSize(680, 420),
          {ui::LookupTable::Customer, QStringLiteral("Customer"), QStringLiteral("Customers"),
           QStringLiteral("Payment"), &messages::customerNotFound, messages::CustomerCannotChange},
          payment.posted, payment.customerID, parent)
    , m_payment(payment)
    , m_original(isNew ? std::nullopt : std::optional<ARPayment>(payment))
    , m_amount(new QLineEdit)
    , m_lines(new ui::LinesModel<PaymentLineRow>(
          lineColumns(), [](const PaymentLineRow& row) { return !row.arInvoiceID; },
          context.messages, this, this))
    , m_grid(new ui::DocumentLinesEditor(context.lookups, m_lines, context.screenScale, this))
{
    setObjectName(QStringLiteral("frmARPayment"));
    setHelpContext(230);
    contentLayout()->addWidget(makeHeader());
    m_grid->setObjectName(QStringLiteral("grdAllocations"));
    // Shift+Tab out of the grid goes back to the year field.
    m_grid->setBacktabTarget([this]() -> QWidget* { return m_year; });
    m_grid->takePageDownIn(this);
    // The picker opens the GL account search at the line's current write-off account. An empty
    // result gives the grid nothing to set.
    m_accountPicker = [this](std::optional<int> current) {
        return gl::TfrmGLAccountSearch::pickAccount(this->context(), this, current);
    };
    m_grid->setPicker(Account, Name, [this](int row) -> std::optional<QVariant> {
        const std::optional<int> chosen = m_accountPicker(m_lines->lineAt(row).writeOffGLAccountID);
        return chosen ? std::optional<QVariant>(*chosen) : std::nullopt;
    });
    m_grid->setNextColumn([this](int row, int column) { return nextColumn(row, column); });
    // Landing on the write-off account column can open the search; see offerAccountSearch.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmARPayment::offerAccountSearch);
    addShortcutMenu();
    contentLayout()->addWidget(m_grid, 1);

    // Each field name a Problem may carry is bound to the control that shows it. The line fields
    // all point at the grid.
    bindField(QStringLiteral("ChequeAmount"), m_amount);
    for (const char* field :
         {"Lines", "PaymentAmount", "DiscTakenAmount", "WriteOffAmount", "WriteOffGLAccountID"})
        bindField(QString::fromLatin1(field), m_grid);

    // The linesEdited connection is made after load and applyReadOnly, so no signal raised while
    // filling the grid marks the record changed.
    load();
    applyReadOnly();

    connect(m_lines, &ui::DocumentLinesModel::linesEdited, this, &ui::RecordWindow::markChanged);
}

// The column order here must match the Payment, WriteOff, Account and Name indexes used by
// nextColumn, offerAccountSearch and applyShortcut: invoice 0, date 1, owing 2, payment 3,
// discount 4, write-off 5, account 6, name 7.
std::vector<ui::LineColumn<PaymentLineRow>> TfrmARPayment::lineColumns()
{
    const QLocale locale = context().locale;
    const ui::LineColumn<PaymentLineRow> invoice = invoiceColumn<PaymentLineRow>(
        [](const PaymentLineRow& row) { return row.invoiceNo; },
        [this](const PaymentLineRow& row) { return invoiceChoices(row); },
        [this](PaymentLineRow& row, const QString& text) { return setInvoice(row, text); });

    ui::LineColumn<PaymentLineRow> payment = ui::amountColumn<PaymentLineRow>(
        QStringLiteral("Payment"), 80, &PaymentLineRow::paymentAmount, locale);
    const ui::LineAccountRule rule = writeOffAccountRule(context().db);
    store::Database* db = &context().db;
    return {invoice,
            shownColumn(QStringLiteral("Date"), 70,
                        [locale](const PaymentLineRow& row) {
                            return core::formatDate(row.invoiceDate, locale);
                        }),
            shownColumn(
                QStringLiteral("Owing"), 80,
                [locale](const PaymentLineRow& row) { return row.owing.toDisplayText(locale); },
                Qt::AlignRight),
            payment,
            optionalAmountColumn(QStringLiteral("Discount"), &ARPaymentLine::discTakenAmount,
                                 locale,
                                 [](PaymentLineRow& row, std::optional<core::Money> amount) {
                                     row.discTakenAmount = amount;
                                 }),
            optionalAmountColumn(
                QStringLiteral("Write-Off"), &ARPaymentLine::writeOffAmount, locale,
                [this, db](PaymentLineRow& row, std::optional<core::Money> amount) {
                    // A typed write-off is offered the customer's default write-off account when a
                    // customer is chosen; with none, no default is given.
                    setWriteOff(row, amount,
                                m_partyRow ? defaultWriteOffAccount(*db, m_partyRow->customerID)
                                           : std::nullopt);
                }),
            ui::accountNumberColumn<PaymentLineRow>(QStringLiteral("W/O GL Acct."), 80,
                                                    &PaymentLineRow::writeOffGLAccountID,
                                                    context().lookups, rule),
            ui::accountNameColumn<PaymentLineRow>(QStringLiteral("Name"), 150,
                                                  &PaymentLineRow::writeOffGLAccountID,
                                                  context().lookups, rule)};
}

void TfrmARPayment::addShortcutMenu()
{
    // Each item gives a menu action's object name, its caption and the shortcut it applies to the
    // current row.
    const struct {
        const char* name;
        const char* text;
        Shortcut shortcut;
    } items[] = {
        {"mnuPayNoDiscount", "Pay + no discount", Shortcut::NoDiscount},
        {"mnuPayTakeDiscount", "Pay + take discount", Shortcut::TakeDiscount},
        {"mnuPayDiscountIfEligible", "Pay + discount if eligible", Shortcut::DiscountIfEligible},
        {"mnuWriteOff", "Write-off", Shortcut::WriteOff},
    };
    // Ctrl+Insert and Ctrl+Delete act only while the grid itself has focus, because their context
    // is WidgetShortcut.
    auto* newLine = new QAction(tr("New"), m_grid);
    newLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    newLine->setShortcutContext(Qt::WidgetShortcut);
    connect(newLine, &QAction::triggered, m_grid, [this] { m_grid->appendLine(); });
    auto* deleteLine = new QAction(tr("Delete"), m_grid);
    deleteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    deleteLine->setShortcutContext(Qt::WidgetShortcut);
    connect(deleteLine, &QAction::triggered, m_grid, [this] { m_grid->deleteCurrentLine(); });
    m_grid->addAction(newLine);
    m_grid->addAction(deleteLine);
    for (const auto& item : items) {
        auto* action = new QAction(tr(item.text), m_grid);
        action->setObjectName(QString::fromLatin1(item.name));
        const Shortcut shortcut = item.shortcut;
        connect(action, &QAction::triggered, this,
                [this, shortcut] { applyShortcut(m_grid->currentIndex().row(), shortcut); });
        m_grid->addAction(action);
    }
    // The actions added to the grid make up its right-click menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// With no customer chosen, nothing is offered. Otherwise gl::invoicesOnOffer gets the customer's
// receivable invoices for this payment, the line's current invoice id, and a callback that reads
// one invoice by id for this payment.
std::vector<ui::LineChoice> TfrmARPayment::invoiceChoices(const PaymentLineRow& line) const
{
    if (!m_partyRow)
        return {};
    std::vector<gl::OpenInvoice> open;
    for (const ReceivableInvoice& invoice :
         receivableInvoices(context().db, m_partyRow->customerID, m_payment.paymentID))
        open.push_back(openInvoice(invoice));
    return ui::PaymentDocumentWindow::invoiceChoices(gl::invoicesOnOffer(
        std::move(open), line.arInvoiceID,
        [this](qint64 arInvoiceID) -> std::optional<gl::OpenInvoice> {
            const std::optional<ReceivableInvoice> own =
                receivableInvoice(context().db, arInvoiceID, m_payment.paymentID);
            return own ? std::optional(openInvoice(*own)) : std::nullopt;
        }));
}

// Enter from the invoice's own figures goes to the payment; from a write-off that is empty,
// with no account, straight to the next line.
int TfrmARPayment::nextColumn(int row, int column) const
{
    // Columns before Payment jump straight to it. For example, Enter on the invoice column (0)
    // lands on Payment (3).
    if (column < Payment)
        return Payment;
    // For example, on write-off column 5 with no write-off and no account, the result is
    // columnCount() (8), past the last column. With 10.00 written off, the result is 6, the
    // account column.
    if (column == WriteOff && row >= 0 && row < m_lines->rowCount()) {
        const PaymentLineRow& line = m_lines->lineAt(row);
        if (line.writeOffAmount.value_or(core::Money()).isZero() && !line.writeOffGLAccountID)
            return m_lines->columnCount();
    }
    return column + 1;
}

// Coming to the write-off account of a line that writes something off opens the account search.
void TfrmARPayment::offerAccountSearch(const QModelIndex& current, const QModelIndex& previous)
{
    // No search opens when the window is read-only, when the index is invalid or not on Account,
    // when it re-enters the same Account cell, when the row is past the end, or when the line
    // writes nothing off.
    if (m_readOnly || !current.isValid() || current.column() != Account ||
        (previous.row() == current.row() && previous.column() == Account) ||
        current.row() >= m_lines->rowCount() ||
        m_lines->lineAt(current.row()).writeOffAmount.value_or(core::Money()).isZero())
        return;
    // After the grid has finished moving: the search is modal.
    const int row = current.row();
    // Before opening, the check runs again, in case the user has already moved away from that
    // cell.
    QTimer::singleShot(0, this, [this, row] {
        if (m_grid->currentIndex().row() == row && m_grid->currentIndex().column() == Account)
            m_grid->pick(row, Account);
    });
}

QDate TfrmARPayment::paymentDateNow() const
{
    // An empty date gives an invalid QDate, and discount-if-eligible then receives that.
    return m_date->date().value_or(QDate());
}

std::optional<ReceivableInvoice> TfrmARPayment::invoiceOfLine(const PaymentLineRow& line) const
{
    // A line without an invoice has nothing to read.
    if (!line.arInvoiceID)
        return std::nullopt;
    return receivableInvoice(context().db, *line.arInvoiceID, m_payment.paymentID);
}

std::optional<QString> TfrmARPayment::setInvoice(PaymentLineRow& line, const QString& text)
{
    const QString number = text.trimmed();
    // Retyping the same number changes nothing, so the line keeps its amounts.
    if (number == line.invoiceNo)
        return std::nullopt;
    // Clearing the invoice takes the line away: a blank line is not kept.
    if (number.isEmpty()) {
        line = PaymentLineRow{};
        return std::nullopt;
    }
    // An invoice can be looked up only within a chosen customer.
    if (!m_partyRow)
        return messages::CustomerRequired;
    const std::optional<ReceivableInvoice> invoice = receivableInvoiceByNumber(
        context().db, m_partyRow->customerID, number, m_payment.paymentID);
    if (!invoice)
        return messages::invoiceNotFound(number);
    // Every other line is collected for the duplicate checks. Comparison is by value, so a line
    // equal to this one is left out as well.
    std::vector<ARPaymentLine> others;
    for (const PaymentLineRow& row : m_lines->lines()) {
        if (!(row == line))
            others.push_back(row);
    }
    if (auto refused = invoiceChoiceProblem(*invoice, others, -1))
        return refused->message;
    // Only seq carries over. The amounts start afresh from discount-if-eligible at the current
    // payment date.
    ARPaymentLine allocation;
    allocation.seq = line.seq;
    allocation.arInvoiceID = invoice->arInvoiceID;
    payDiscountIfEligible(allocation, *invoice, paymentDateNow());
    line = rowOf(allocation, invoice);
    return std::nullopt;
}

void TfrmARPayment::applyShortcut(int row, Shortcut shortcut)
{
    // Read-only windows and out-of-range rows are ignored.
    if (m_readOnly || row < 0 || row >= m_lines->rowCount())
        return;
    // A copy of all lines is edited, then put back with one setLines.
    std::vector<PaymentLineRow> rows = m_lines->lines();
    PaymentLineRow& line = rows[static_cast<size_t>(row)];
    const std::optional<ReceivableInvoice> invoice = invoiceOfLine(line);
    // A line with no invoice, or with an invoice that cannot be read, is left unchanged.
    if (!invoice)
        return;
    switch (shortcut) {
    case Shortcut::NoDiscount:
        payNoDiscount(line, *invoice);
        break;
    case Shortcut::TakeDiscount:
        payTakeDiscount(line, *invoice);
        break;
    case Shortcut::DiscountIfEligible:
        payDiscountIfEligible(line, *invoice, paymentDateNow());
        break;
    case Shortcut::WriteOff: {
        // The header's customer comes first; without one, the invoice's own customer is used to
        // find the default write-off account.
        const std::optional<qint64> customerID =
            m_partyRow ? std::optional<qint64>(m_partyRow->customerID) : invoice->customerID;
        writeOffOwing(line, *invoice,
                      customerID ? defaultWriteOffAccount(context().db, *customerID)
                                 : std::nullopt);
        break;
    }
    }
    m_lines->setLines(rows);
    // Afterwards the cursor goes back to the Payment cell of that row.
    m_grid->goTo(row, Payment);
    markChanged();
}

QWidget* TfrmARPayment::makeHeader()
{
    // The cheque number is limited to 8 characters.
    m_chequeNo->setMaxLength(8);
    m_amount->setObjectName(QStringLiteral("edtChequeAmount"));
    m_amount->setAlignment(Qt::AlignRight);
    QWidget* header =
        ui::PaymentDocumentWindow::makeHeader(nullptr, {{QStringLiteral("Amount:"), m_amount}});
    // Typing in the cheque number, period or amount marks the record changed.
    for (QLineEdit* edit : {m_chequeNo, m_period, m_amount})
        connect(edit, &QLineEdit::textEdited, this, &ui::RecordWindow::markChanged);
    // The filter lets eventFilter catch Enter in the customer number.
    m_partyNo->installEventFilter(this);
    return header;
}

bool TfrmARPayment::eventFilter(QObject* watched, QEvent* event)
{
    // A typed customer number goes straight on to the cheque number, as on the invoice; the
    // record window would otherwise move to the name list beside it.
    if (watched == m_partyNo && event->type() == QEvent::KeyPress && !m_readOnly) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only plain Enter is caught, with the keypad modifier allowed, and only when a number is
        // typed. The key is consumed even if chooseCustomerNumber refuses, so focus stays on the
        // customer number.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !m_partyNo->text().trimmed().isEmpty()) {
            if (chooseCustomerNumber(m_partyNo->text()))
                m_chequeNo->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Any other event goes to the record window's own handling.
    return ui::RecordWindow::eventFilter(watched, event);
}

void TfrmARPayment::load()
{
    m_bank->setCurrentId(m_payment.bankID);
    m_chequeNo->setText(m_payment.chequeNo);
    m_date->setDate(optionalDate(m_payment.paymentDate));
    showPeriod(m_payment.glPeriod, m_payment.glYear);
    // With no cheque amount, the edit is left blank.
    m_amount->setText(m_payment.chequeAmount
                          ? ui::amountEditText(*m_payment.chequeAmount, context().locale)
                          : QString());
    std::vector<PaymentLineRow> rows;
    // Each line reads its invoice for number, date and owing. A line without an invoice shows only
    // its own amounts.
    for (const ARPaymentLine& line : m_payment.lines)
        rows.push_back(rowOf(
            line, line.arInvoiceID
                      ? receivableInvoice(context().db, *line.arInvoiceID, m_payment.paymentID)
                      : std::nullopt));
    m_lines->setLines(rows);
    showParty();
}

void TfrmARPayment::applyReadOnly()
{
    // The amount edit is added to the header's read-only handling, along with the shared header
    // fields.
    applyHeaderReadOnly(m_payment.posted, m_payment.reconciled, {m_amount});
    m_lines->setReadOnly(m_readOnly);
}

bool TfrmARPayment::hasKeptLines() const
{
    // True when the lines model has at least one kept line.
    return !m_lines->keptLines().empty();
}

ARPayment TfrmARPayment::edited() const
{
    // Starting from m_payment carries over fields this window does not edit, such as paymentID and
    // the posted and reconciled flags.
    ARPayment payment = m_payment;
    payment.customerID = m_partyRow ? std::optional<qint64>(m_partyRow->customerID) : std::nullopt;
    payment.bankID = m_bank->currentId();
    payment.chequeNo = m_chequeNo->text().trimmed();
    // An empty date is stored as an invalid QDate.
    payment.paymentDate = m_date->date().value_or(QDate());
    payment.glPeriod = enteredPeriod();
    payment.glYear = enteredYear();
    payment.chequeAmount =
        ui::amountFromText(m_amount->text(), QStringLiteral("Amount"), context().locale).amount;
    payment.lines.clear();
    // Only kept lines are saved.
    for (const PaymentLineRow& row : m_lines->keptLines())
        payment.lines.push_back(row);
    return payment;
}

QString TfrmARPayment::recordName() const
{
    const QString number = m_chequeNo->text().trimmed();
    // A blank cheque number gives an empty name; otherwise the name reads "Cheque 1234".
    return number.isEmpty() ? QString() : u"Cheque " + number;
}

std::optional<core::Problem> TfrmARPayment::validate()
{
    // A read-only payment is never checked, since it is never saved.
    if (m_readOnly)
        return std::nullopt;
    const ui::TypedAmount typed =
        ui::amountFromText(m_amount->text(), QStringLiteral("Amount"), context().locale);
    // A refused amount points at the amount edit through the ChequeAmount field.
    if (typed.refusal)
        return core::Problem{*typed.refusal, QStringLiteral("ChequeAmount")};
    // Without a customer the period is not checked here.
    if (!m_partyRow)
        return std::nullopt;
    return periodProblem();
}

// Each line as it is left: its own checks, and the question whether to write off what is left.
bool TfrmARPayment::confirmLines()
{
    // Stops at the first line with a problem and moves the cursor to its Payment cell. If the user
    // agrees to write off what remains, that amount goes into the line's write-off. The cursor
    // then moves to WriteOff, and false is returned so the user can pick an account and press OK
    // again. A No moves on to the next line.
    const std::vector<PaymentLineRow> rows = m_lines->lines();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const PaymentLineRow& line = rows[static_cast<size_t>(row)];
        const std::optional<ReceivableInvoice> invoice = invoiceOfLine(line);
        if (!invoice)
            continue;
        const LineCheck check = checkLine(context().db, line, *invoice, context().locale);
        if (check.problem) {
            m_grid->goTo(row, Payment);
            context().messages.error(check.problem->message, this);
            return false;
        }
        if (check.writeOffQuestion &&
            context().messages.confirmYesNo(
                messages::writeOffRemainingQuestion(*check.writeOffQuestion, context().locale),
                this)) {
            std::vector<PaymentLineRow> changed = rows;
            changed[static_cast<size_t>(row)].writeOffAmount = check.writeOffQuestion;
            m_lines->setLines(changed);
            m_grid->goTo(row, WriteOff);
            markChanged();
            return false;
        }
    }
    return true;
}

// No amount typed: it is the allocated total once the user says so, and the next OK saves.
bool TfrmARPayment::confirmChequeAmount()
{
    // If an amount is typed, or there are no kept lines, there is nothing to ask.
    if (!m_amount->text().trimmed().isEmpty() || m_lines->keptLines().empty())
        return true;
    std::vector<ARPaymentLine> allocations;
    for (const PaymentLineRow& row : m_lines->keptLines())
        allocations.push_back(row);
    const core::Money allocated = allocatedTotal(allocations);
    // Either answer returns false and puts focus on the amount, so saving waits for another OK.
    // Yes also fills in the allocated total.
    if (context().messages.confirmYesNo(messages::chequeAmountQuestion(allocated, context().locale),
                                        this)) {
        m_amount->setText(ui::amountEditText(allocated, context().locale));
        markChanged();
    }
    m_amount->setFocus();
    return false;
}

bool TfrmARPayment::confirmSave()
{
    if (m_readOnly)
        return true;
    // A customer number typed but not yet chosen is resolved first; a refusal stops the save.
    if (m_partyNo->isModified() && !chooseCustomerNumber(m_partyNo->text()))
        return false;
    // Without a customer, the line, period and cheque-amount checks are skipped.
    if (!m_partyRow)
        return true;
    if (!confirmLines())
        return false;
    if (!confirmPeriod())
        return false;
    return confirmChequeAmount();
}

ui::RecordWindow::SaveResult TfrmARPayment::save()
{
    // A read-only payment is not saved; its current id is returned.
    if (m_readOnly)
        return m_payment.paymentID;
    const ARPaymentSave result = saveAskingWarnings<ARPaymentSave>(m_accepted, [this] {
        return saveARPayment(context().db, m_company, edited(), m_original, context().locale,
                             m_accepted);
    });
    if (result.problem) {
        // The problem's line is mapped back to a grid row. A result of -1 means no such kept line,
        // and the cursor then stays where it is.
        const int row = m_lines->rowOfKeptLine(result.line);
        if (row >= 0)
            m_grid->setCurrentIndex(m_lines->index(row, Payment));
        return *result.problem;
    }
    // A cheque-amount question from the save comes back as a Problem on ChequeAmount; it is not
    // asked here.
    if (result.chequeAmountQuestion)
        return core::Problem{
            messages::chequeAmountQuestion(*result.chequeAmountQuestion, context().locale),
            QStringLiteral("ChequeAmount")};
    // Both are updated, so the next save compares against what was just stored.
    m_payment = result.saved;
    m_original = result.saved;
    return result.saved.paymentID;
}

} // namespace ar
