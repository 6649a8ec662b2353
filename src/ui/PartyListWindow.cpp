/*
 * Adds the party's two document commands to the list window's View and pop-up menus and opens the
 * chosen list for the current row. Each command starts disabled and is enabled only once
 * setInvoicesOpener or setPaymentsOpener gives it an opener. Triggering a command runs
 * openForCurrent, which needs a current key and a passed access check before it calls the opener
 * with that key. The delete caption, phone and e-mail read the current party through listedParty,
 * which a subclass supplies.
 */
#include "PartyListWindow.h"

#include "AccessChecker.h"

#include <QAction>
#include <QMenu>

namespace ui {

PartyListWindow::PartyListWindow(const WindowContext& context, const ListWindowSetup& setup,
                                 const DocumentList& invoices, const DocumentList& payments,
                                 QWidget* parent)
    : ListWindow(context, setup, parent)
    , m_invoices{invoices, new QAction(invoices.command, this), {}}
    , m_payments{payments, new QAction(payments.command, this), {}}
{
    viewMenu()->addSeparator();
    popupMenu()->addSeparator();
    addDocumentCommand(m_invoices);
    addDocumentCommand(m_payments);
    connect(m_invoices.action, &QAction::triggered, this, &PartyListWindow::showInvoices);
    connect(m_payments.action, &QAction::triggered, this, &PartyListWindow::showPayments);
}

void PartyListWindow::addDocumentCommand(DocumentCommand& command)
{
    command.action->setObjectName(command.list.objectName);
    command.action->setEnabled(false);
    viewMenu()->addAction(command.action);
    popupMenu()->addAction(command.action);
}

void PartyListWindow::setOpener(DocumentCommand& command, PartyListOpener opener)
{
    command.opener = std::move(opener);
    // An empty function disables the command again, so handing back an empty opener turns the
    // command off.
    command.action->setEnabled(static_cast<bool>(command.opener));
}

void PartyListWindow::setInvoicesOpener(PartyListOpener opener)
{
    setOpener(m_invoices, std::move(opener));
}

void PartyListWindow::setPaymentsOpener(PartyListOpener opener)
{
    setOpener(m_payments, std::move(opener));
}

void PartyListWindow::showInvoices()
{
    openForCurrent(m_invoices);
}

void PartyListWindow::showPayments()
{
    openForCurrent(m_payments);
}

void PartyListWindow::openForCurrent(const DocumentCommand& command)
{
    const std::optional<qint64> key = currentKey();
    // Nothing opens without an opener or a selected row; a missing access checker blocks it as
    // well.
    if (!command.opener || !key)
        return;
    // No list opens without its access check.
    if (!context().access ||
        !context().access->CheckAccess(command.list.right, command.list.displayName))
        return;
    command.opener(*key);
}

QString PartyListWindow::deleteCaption(qint64 key) const
{
    const std::optional<ListedParty> party = listedParty(key);
    // For example, number "1001" and name "Harbour Supply" give "1001: Harbour Supply"; a key not
    // in the list gives an empty caption.
    return party ? party->number + u": " + party->name : QString();
}

PhoneCall PartyListWindow::currentPhone() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<ListedParty> party = listedParty(*key);
    if (!party)
        return {};
    return {party->name, party->phone};
}

QString PartyListWindow::currentEmail() const
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return {};
    const std::optional<ListedParty> party = listedParty(*key);
    return party ? party->eMail : QString();
}

} // namespace ui
