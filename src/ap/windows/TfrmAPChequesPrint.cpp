/*
 * Lets the user pick a bank, shows how many of its cheques wait to be printed, and on OK leads the
 * printing. It asks for the first cheque number and a printer, then calls printAPCheques with
 * callbacks that ask about numbers already in use, paint the pages and ask whether the forms
 * printed right. The count is redone whenever the bank changes and after a run that did not print.
 * The dialog closes with Accepted only once the cheques printed.
 */
#include "TfrmAPChequesPrint.h"

#include "APMessages.h"
#include "BankBook.h"
#include "BankRules.h"
#include "BusyCursor.h"
#include "ChequePrinting.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "TfrmAPChequesPost.h"
#include "TrptAPCheque.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ap {

TfrmAPChequesPrint::TfrmAPChequesPrint(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_bank(new QComboBox)
    , m_count(new QLabel)
{
    setObjectName(QStringLiteral("frmAPChequesPrint"));
    setWindowTitle(QStringLiteral("Print AP Cheques"));
    m_bank->setObjectName(QStringLiteral("cboBank"));
    m_count->setObjectName(QStringLiteral("lblCount"));
    auto* form = new QFormLayout;
    form->addRow(m_count);
    form->addRow(tr("&Bank:"), m_bank);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmAPChequesPrint::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (const reference::BankListRow& row : reference::listBanks(context.db))
        m_bank->addItem(row.bank.bankName, row.bank.bankID);
    // The bank book's default bank is chosen when it is in the list. If findData cannot find it,
    // it gives -1, and max turns that into the first bank.
    if (const std::optional<int> preferred = reference::defaultBankBookBank(context.db))
        m_bank->setCurrentIndex(std::max(0, m_bank->findData(*preferred)));
    // Connected only after the default bank is set, so the count below is the first and only one
    // made while building.
    connect(m_bank, &QComboBox::currentIndexChanged, this, &TfrmAPChequesPrint::countCheques);
    countCheques();
}

std::optional<int> TfrmAPChequesPrint::chosenBank() const
{
    const QVariant id = m_bank->currentData();
    // An empty bank list has no current data, which gives no bank.
    return id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
}

void TfrmAPChequesPrint::countCheques()
{
    const std::optional<int> bank = chosenBank();
    // With no bank the count is 0, which makes OK act as Cancel.
    m_chequeCount = bank ? static_cast<int>(chequesToPrint(m_context.db, *bank).size()) : 0;
    m_count->setText(messages::chequesToBePrinted(m_chequeCount));
}

void TfrmAPChequesPrint::accept()
{
    const std::optional<int> bank = chosenBank();
    // Nothing to print: OK closes the dialog as Cancel.
    if (!bank || m_chequeCount == 0) {
        reject();
        return;
    }
    // The dialog stays open so the user can close the cheque window and try again.
    if (TfrmAPChequesPost::chequeWindowOpen(m_context)) {
        m_context.messages.error(messages::ChequeWindowOpen, this);
        return;
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("Tamsel Professional"),
                              messages::FirstChequeNumber, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    bool isNumber = false;
    // Spaces around the number are ignored, so " 1001 " starts at 1001. Text that is not a whole
    // number, or a negative one, is refused and the dialog stays open.
    const qint64 first = text.trimmed().toLongLong(&isNumber);
    if (!isNumber || first < 0) {
        m_context.messages.error(messages::invalidChequeNo(text.trimmed()), this);
        return;
    }
    QPrinter printer;
    // The printer is set up for the cheque form before the user sees the print dialog.
    setChequeForm(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer.copyCount() > 1) {
        m_context.messages.information(
            QStringLiteral("Multiple copies is not supported for printing cheques"), this);
        // Each cheque number goes on one form, so the copy count is forced back to 1.
        printer.setCopyCount(1);
    }
    ChequePrintSteps steps;
    // Asked when some of the numbers to be given out are already used, for example "1001, 1002". A
    // No answer comes back to printAPCheques.
    steps.confirmNumbersInUse = [this](const std::vector<qint64>& numbers) {
        QStringList texts;
        for (const qint64 number : numbers)
            texts << QString::number(number);
        return m_context.messages.confirmYesNo(messages::chequeNumbersInUse(texts.join(u", ")),
                                               this);
    };
    // Captures the local printer by reference. It is called only within printAPCheques below,
    // while the printer still exists.
    steps.print = [&](const std::vector<ChequeToPrint>& cheques,
                      const std::vector<ChequePage>& pages) {
        ui::BusyCursor cursor;
        return paintChequePages(printer, cheques, pages, m_context.locale);
    };
    steps.printedOk = [this] {
        // The count is cleared first, because after printing it no longer says what waits.
        m_count->clear();
        return m_context.messages.confirmYesNo(messages::DidChequesPrint, this);
    };
    ui::MessagesBusyHandler busy(m_context.messages, this);
    const ChequePrintResult result = printAPCheques(m_context.db, busy, *bank, first, false, steps);
    // Printed closes with Accepted, which makes the list refresh. NotPrinted recounts, since the
    // user said the forms did not come out right. Any other outcome with a message shows it, and
    // the dialog stays open.
    if (result.outcome == ChequePrintResult::Outcome::Printed)
        QDialog::accept();
    else if (result.outcome == ChequePrintResult::Outcome::NotPrinted)
        countCheques();
    else if (!result.message.isEmpty())
        m_context.messages.error(result.message, this);
}

} // namespace ap
