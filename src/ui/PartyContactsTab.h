#pragma once
// The Contacts page of a party's window (a vendor or a customer): the party's contacts in
// full-name order, New/Edit/Delete buttons and a context menu that also phones or mails the
// contact. The contacts are read when the page is first shown; a contact saved in its own window
// shows in every window of its party.

#include "PartyContacts.h"
#include "RowTableModel.h"

#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QTabWidget;
class QTableView;

namespace ui {

class PartyContactWindow;
class PartyRecordWindow;

class PartyContactsTab : public QWidget {
    Q_OBJECT
public:
    // Opens the party's own contact window class on a contact (nullopt: a new one).
    using WindowMaker = std::function<PartyContactWindow*(
        qint64 partyID, const QString& partyName, const std::optional<reference::PartyContact>&)>;

    // saveFirstQuestion: asked before a contact of a party that is not saved yet.
    PartyContactsTab(PartyRecordWindow& window, const reference::PartyContacts& contacts,
                     QString saveFirstQuestion, WindowMaker makeWindow);

    // Adds this page to the window's pages as "Contacts".
    void addTo(QTabWidget* pages);

    // New asks to save a new party first; Edit on no contact acts as New.
    void newContact();
    void editContact();
    void deleteContact();
    // Rereads the contact grid and shows the contact (the first when it is not there).
    void showContact(qint64 contactID);
    void reloadContacts();

    QTableView* contactGrid() const { return m_grid; }
    RowTableModel<reference::PartyContact>* contacts() const { return m_model; }
    QAction* contactEMailAction() const { return m_eMail; }
    QAction* contactPhoneAction() const { return m_phone; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void updateActions();
    std::optional<reference::PartyContact> currentContact() const;

    PartyRecordWindow& m_window;
    const reference::PartyContacts& m_contacts;
    QString m_saveFirstQuestion;
    WindowMaker m_makeWindow;
    bool m_loaded = false;
    QTableView* m_grid;
    RowTableModel<reference::PartyContact>* m_model;
    QMenu* m_menu;
    QAction* m_new;
    QAction* m_edit;
    QAction* m_delete;
    QAction* m_phone;
    QAction* m_eMail;
};

} // namespace ui
