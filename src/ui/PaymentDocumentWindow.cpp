/*
 * Builds the header shared by payment document windows and sends every party change down one path.
 * The constructor only creates the widgets. makeHeader names them from the Names given and lays
 * them out, and applyHeaderReadOnly then sets whether they can be edited. A party typed by number
 * (choosePartyNumber) or picked by name (partyChosenByName) reaches changeParty. That asks the
 * concrete window through hasKeptLines and takeParty, then redraws the header through showParty,
 * which reads partyShown.
 */
#include "PaymentDocumentWindow.h"

#include "DateEdit.h"
#include "DisplayFormats.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "ReadOnlyLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ui {

// The widgets are made without a parent and become children of the header widget when makeHeader
// puts them in its grid. `year` is made by the concrete window and is only kept and styled here.
PaymentDocumentWindow::PaymentDocumentWindow(const WindowContext& context, const QString& kind,
                                             std::optional<qint64> key, QSize designSize,
                                             const Names& names, QLineEdit* year, bool readOnly,
                                             QWidget* parent)
    : RecordWindow(context, kind, key, designSize, parent)
    , m_partyNo(new QLineEdit)
    , m_party(new LookupComboBox(context.lookups, names.partyTable, nullptr, true))
    , m_address(new QLabel)
    , m_bank(new LookupComboBox(context.lookups, LookupTable::Bank))
    , m_chequeNo(new QLineEdit)
    , m_date(new DateEdit(context))
    , m_period(new QLineEdit)
    , m_yearField(year)
    , m_posted(new QLabel(QStringLiteral("POSTED")))
    , m_reconciled(new QLabel(QStringLiteral("Reconciled")))
    , m_readOnly(readOnly)
    , m_names(names)
{
    // Only the name combo is connected here; a number typed into m_partyNo reaches the party only
    // when choosePartyNumber is called with it.
    connect(m_party, &LookupComboBox::idChosen, this, &PaymentDocumentWindow::partyChosenByName);
    // textEdited fires for typing but not for setText, so loading a record does not retitle the
    // window through this connection.
    connect(m_chequeNo, &QLineEdit::textEdited, this, [this] { updateCaption(); });
}

// Object names are built from m_names: with party "Vendor" and date "Cheque" the controls are
// edtVendorNo, cboVendor, btnVendor and dtChequeDate, labelled "Cheque Date". Column 0 holds
// captions, columns 1 to 3 the fields, and column 4 the two marks.
QWidget* PaymentDocumentWindow::makeHeader(QWidget* belowAddress,
                                           const std::vector<std::pair<QString, QWidget*>>& right)
{
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    m_partyNo->setObjectName(u"edt" + m_names.party + u"No");
    m_partyNo->setMaxLength(10);
    m_party->setObjectName(u"cbo" + m_names.party);
    auto* partyButton = new LookupButton(context(), m_party, m_names.partyList, m_names.partyList,
                                         m_names.partyList);
    partyButton->setObjectName(u"btn" + m_names.party);
    m_bank->setObjectName(QStringLiteral("cboBank"));
    auto* bankButton = new LookupButton(context(), m_bank, QStringLiteral("Banks"),
                                        QStringLiteral("Banks"), QStringLiteral("frmBanks"));
    bankButton->setObjectName(QStringLiteral("btnBank"));
    m_address->setObjectName(QStringLiteral("lblAddress"));
    m_chequeNo->setObjectName(QStringLiteral("edtChequeNo"));
    m_date->setObjectName(u"dt" + m_names.date + u"Date");
    m_date->setLabel(m_names.date + u" Date");
    m_date->setAllowEmpty(true);
    m_period->setObjectName(QStringLiteral("edtGLPeriod"));
    m_period->setMaxLength(2);
    m_yearField->setObjectName(QStringLiteral("edtGLYear"));
    m_posted->setObjectName(QStringLiteral("lblPosted"));
    m_reconciled->setObjectName(QStringLiteral("lblReconciled"));
    QFont bold = m_posted->font();
    bold.setBold(true);
    m_posted->setFont(bold);
    m_posted->setStyleSheet(QStringLiteral("color: red;"));
    m_reconciled->setFont(bold);
    m_reconciled->setStyleSheet(QStringLiteral("color: purple;"));

    auto* party = new QHBoxLayout;
    party->addWidget(m_partyNo);
    party->addWidget(m_party, 1);
    party->addWidget(partyButton);
    auto* bank = new QHBoxLayout;
    bank->addWidget(m_bank, 1);
    bank->addWidget(bankButton);
    auto* period = new QHBoxLayout;
    period->addWidget(m_period);
    period->addWidget(new QLabel(QStringLiteral("/")));
    period->addWidget(m_yearField);
    period->addStretch(1);

    // Rows are counted as widgets are placed. With belowAddress and two entries in right: row 0
    // holds party and POSTED, row 1 address and Reconciled, row 2 belowAddress, row 3 bank, row 4
    // cheque number and date, row 5 period and right[0], and row 6 right[1]. Without belowAddress
    // each later row moves up by one.
    int row = 0;
    grid->addWidget(new QLabel(m_names.party + u':'), row, 0);
    grid->addLayout(party, row, 1, 1, 3);
    grid->addWidget(m_posted, row++, 4);
    grid->addWidget(m_address, row, 1, 1, 3);
    grid->addWidget(m_reconciled, row++, 4);
    if (belowAddress)
        grid->addWidget(belowAddress, row++, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Bank:")), row, 0);
    grid->addLayout(bank, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cheque no.:")), row, 0);
    grid->addWidget(m_chequeNo, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Date:")), row, 2);
    grid->addWidget(m_date, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Period:")), row, 0);
    // row is not advanced here, so the first entry of right shares the period's row in columns 2
    // and 3.
    grid->addLayout(period, row, 1);
    for (const auto& [caption, widget] : right) {
        grid->addWidget(new QLabel(caption), row, 2);
        grid->addWidget(widget, row++, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return header;
}

// Editability follows only the readOnly flag given to the constructor; posted and reconciled only
// show or hide the marks. setReadOnlyLook takes line edits only, so the combos and the date are
// disabled instead.
void PaymentDocumentWindow::applyHeaderReadOnly(bool posted, bool reconciled,
                                                const std::vector<QLineEdit*>& more)
{
    for (QLineEdit* edit : {m_partyNo, m_chequeNo, m_period})
        setReadOnlyLook(edit, m_readOnly);
    for (QLineEdit* edit : more)
        setReadOnlyLook(edit, m_readOnly);
    setReadOnlyLook(m_yearField, m_readOnly);
    m_party->setEnabled(!m_readOnly);
    m_bank->setEnabled(!m_readOnly);
    m_date->setEnabled(!m_readOnly);
    m_posted->setVisible(posted);
    m_reconciled->setVisible(reconciled);
}

// partyShown is read once. With no party the number and address are emptied, the combo shows no
// id, and the address label is hidden.
void PaymentDocumentWindow::showParty()
{
    const std::optional<PartyShown> party = partyShown();
    m_partyNo->setText(party ? party->number : QString());
    m_partyNo->setModified(false);
    m_party->setCurrentId(party ? std::optional<qint64>(party->id) : std::nullopt);
    m_address->setText(party ? party->address : QString());
    m_address->setVisible(party.has_value());
}

std::optional<qint64> PaymentDocumentWindow::partyID() const
{
    const std::optional<PartyShown> party = partyShown();
    return party ? std::optional<qint64>(party->id) : std::nullopt;
}

// Works on the trimmed text. Typing the held party's number again, e.g. " V100 " while V100 is
// held, returns true without changeParty, so nothing is marked changed. Empty text clears the
// party, or succeeds at once when there is none. An unknown number is reported, and the edit keeps
// the focus with its text selected.
bool PaymentDocumentWindow::choosePartyNumber(const QString& number)
{
    const QString text = number.trimmed();
    m_partyNo->setModified(false);
    const std::optional<PartyShown> party = partyShown();
    if (party && text == party->number)
        return true;
    if (text.isEmpty())
        return !party || changeParty(std::nullopt);
    const std::optional<qint64> found = partyOfNumber(text);
    if (!found) {
        context().messages.error(m_names.partyNotFound(text), this);
        m_partyNo->setFocus();
        m_partyNo->selectAll();
        return false;
    }
    // A suspended party may still pay or be paid.
    return changeParty(found);
}

// Picking the party already held, or none while none is held, returns without marking the record
// changed.
void PaymentDocumentWindow::partyChosenByName(std::optional<qint64> chosen)
{
    if (m_readOnly || partyID() == chosen)
        return;
    changeParty(chosen);
}

// A refusal redraws the header so the number and combo return to the party still held. On
// acceptance takeParty must run before showParty, which reads the new party back through
// partyShown.
bool PaymentDocumentWindow::changeParty(std::optional<qint64> chosen)
{
    if (hasKeptLines()) {
        context().messages.error(m_names.partyCannotChange, this);
        showParty();
        return false;
    }
    takeParty(chosen);
    showParty();
    updateCaption();
    markChanged();
    return true;
}

// Each open invoice becomes one choice keyed by its number, with cells in the order of
// invoiceColumn's captions. The date and amount are formatted for the window's locale, and the
// input order is kept.
std::vector<LineChoice>
PaymentDocumentWindow::invoiceChoices(const std::vector<gl::OpenInvoice>& offered) const
{
    const QLocale locale = context().locale;
    std::vector<LineChoice> choices;
    for (const gl::OpenInvoice& invoice : offered)
        choices.push_back({invoice.invoiceNo,
                           {invoice.invoiceNo, core::formatDate(invoice.invoiceDate, locale),
                            invoice.owing.toDisplayText(locale)}});
    return choices;
}

} // namespace ui
