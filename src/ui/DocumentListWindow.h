#pragma once
// The list window of a kind of document (vouchers, invoices, cheques, payments): the Post...
// command, the offer to post what waits when the list closes, the Outstanding view, the party
// command that opens the vendor or customer list on the current row's party, the Reconciled mark
// of a payment document, and the current row's e-mail and phone for the E-Mail and Phone
// commands. A concrete list says how many
// documents wait, how its posting dialogs run and who the party of a row is.

#include "ListWindow.h"
#include "RowTableModel.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

namespace ui {

class DocumentListWindow : public ListWindow {
    Q_OBJECT
public:
    // printerIsA4: the paper the list's report is laid out on.
    DocumentListWindow(const WindowContext& context, ListWindowSetup setup, bool printerIsA4,
                       QWidget* parent = nullptr);

    // The set-up of a list of a party's documents (invoices, cheques, payments): the Outstanding
    // view, Phone and E-Mail, 300 high; `caption` is also its help's name.
    static ListWindowSetup partyDocumentsSetup(const QString& caption, int helpContext,
                                               QStringList sortOptions, int defaultSort);

    bool printerIsA4() const { return m_printerIsA4; }
    QAction* postAction() const { return m_post; }
    QAction* outstandingAction() const { return m_outstandingItem; }
    QAction* partyAction() const { return m_party; }
    QAction* reconciledAction() const { return m_reconciled; }

    // Post...: the posting dialogs, then the list read again whatever they answered.
    void postDocuments();
    // The party command: the party's list on the current row's party, after the list's access
    // check; a row without a party opens nothing.
    void showParty();
    // Reconciled: the current document's mark inverted at once, posted or not; the list read
    // again, on the document, or where it stood when the document left the list.
    void toggleCurrentReconciled();

protected:
    // Who a row is with, as the party command, E-Mail and Phone use it.
    struct RowParty {
        std::optional<qint64> id;
        QString name;
        QString phone;
        QString eMail;
    };

    // The concrete list's constructor adds the commands it has, once each.
    // Find... shows the list's own find dialog (which searches the rows the list shows).
    void setDocumentFind(QDialog* find);
    // Post... in the Records menu (after a separator) and on the tool bar; `post` is what it
    // runs (postDocuments unless the list posts its own way).
    void addPostCommand(std::function<void()> post = {});
    // View > Outstanding (Ctrl+O), first in the View menu, ticked as the list starts.
    void addOutstandingItem();
    // The party command at the end of the View menu and the pop-up: `listName` is the list it
    // opens and the access it needs ("Vendors").
    void addPartyCommand(const QString& text, const QString& objectName, const QString& listName);
    // Records > Reconciled and the pop-up's, ticked for the current row's mark as they open.
    void addReconciledCommand();

    // The documents waiting to be posted; closing the list offers the posting dialogs then.
    virtual int documentsToPost() { return 0; }
    // The document posting dialog and, after its OK, whatever the list offers next (the voucher
    // posting). True after OK.
    virtual bool runPostingDialogs() { return false; }
    // The party of the current row; none for no row or a list without parties.
    virtual std::optional<RowParty> currentParty() const { return std::nullopt; }
    // The current row's Reconciled mark; none for no row.
    virtual std::optional<bool> currentReconciled() const { return std::nullopt; }
    // Inverts the document's Reconciled mark in the books.
    virtual void toggleReconciledOf(qint64 /*key*/) {}

    void showFindDialog() override;
    void offerOnClose() override;
    QString currentEmail() const override;
    PhoneCall currentPhone() const override;

    // The row of `rows` with this key, or of the current row; nullptr for none.
    template <typename Row> const Row* rowOfKeyIn(const RowTableModel<Row>& rows, qint64 key) const
    {
        const int row = rows.rowOfKey(key);
        return row < 0 ? nullptr : &rows.rowAt(row);
    }
    template <typename Row> const Row* currentRowIn(const RowTableModel<Row>& rows) const
    {
        const int row = currentRow();
        if (row < 0 || row >= rows.rowCount())
            return nullptr;
        return &rows.rowAt(row);
    }

private:
    void updateReconciledMark();

    bool m_printerIsA4;
    QDialog* m_find = nullptr;
    QAction* m_post = nullptr;
    QAction* m_reconciled = nullptr;
    QAction* m_outstandingItem = nullptr;
    QAction* m_party = nullptr;
    QString m_partyList;
};

} // namespace ui
