#pragma once
// The list window of a party (vendors or customers): what both lists share beside their columns,
// filter and report. Its pop-up and View menus open the party's invoices and its payments (a
// vendor's cheques, a customer's payments), each list filtered on the current party once its
// access check allows; the delete caption, Phone and E-Mail come from the current party's row.

#include "ListWindow.h"
#include "Money.h"
#include "RowTableModel.h"

#include <functional>

namespace ui {

class PartyListWindow : public ListWindow {
    Q_OBJECT
public:
    // The list's sort choices.
    enum Sort { ByNumber, ByName };
    // One of the party's document lists: its command and the access right it is opened under.
    struct DocumentList {
        QString command;    // "&Invoices"
        QString objectName; // "mnuInvoices"
        QString right;      // "APInvoices"
        QString displayName;
    };
    // The program provides the lists; without one the command stays disabled.
    using PartyListOpener = std::function<void(qint64 partyID)>;
    void setInvoicesOpener(PartyListOpener opener);
    void setPaymentsOpener(PartyListOpener opener);
    QAction* invoicesAction() const { return m_invoices.action; }
    QAction* paymentsAction() const { return m_payments.action; }
    void showInvoices();
    void showPayments();

protected:
    PartyListWindow(const WindowContext& context, const ListWindowSetup& setup,
                    const DocumentList& invoices, const DocumentList& payments,
                    QWidget* parent = nullptr);

    // The listed party of a key as the list shows it; empty when it is not in the list.
    struct ListedParty {
        QString number;
        QString name;
        QString phone;
        QString eMail;
    };
    virtual std::optional<ListedParty> listedParty(qint64 key) const = 0;

    QString deleteCaption(qint64 key) const override;
    QString currentEmail() const override;
    PhoneCall currentPhone() const override;

    // The Balance column: the posted balance, blank while nothing is posted.
    template <typename Row> ListColumn<Row> balanceColumn()
    {
        return {QStringLiteral("Balance"), 90,
                [this](const Row& row) {
                    return row.balance ? row.balance->toDisplayText(context().locale) : QString();
                },
                Qt::AlignRight | Qt::AlignVCenter};
    }

private:
    struct DocumentCommand {
        DocumentList list;
        QAction* action = nullptr;
        PartyListOpener opener;
    };
    void addDocumentCommand(DocumentCommand& command);
    void setOpener(DocumentCommand& command, PartyListOpener opener);
    void openForCurrent(const DocumentCommand& command);

    DocumentCommand m_invoices;
    DocumentCommand m_payments;
};

} // namespace ui
