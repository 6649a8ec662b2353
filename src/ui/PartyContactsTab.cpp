/*
 * Shows a party's contacts in a read-only grid. The grid is backed by a RowTableModel whose loader
 * lists the contacts for the window's current party ID. New, Edit and Delete run from the buttons,
 * the context menu, a double-click, or Return/Enter. Phone and E-Mail run only from the menu, and
 * updateActions enables them from the current row. The grid is filled lazily: addTo reads it the
 * first time the page becomes current, and showContact sets m_loaded so later page switches skip
 * the read. Edit and New open a window through the WindowMaker, and DocumentWindows' saved signal
 * rereads the grid when such a window saves a contact of this party.
 */
#include "PartyContactsTab.h"

#include "AddressUrls.h"
#include "BusyRetry.h"
#include "DocumentWindows.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "PartyContactWindow.h"
#include "PartyRecordWindow.h"
#include "PhoneDialer.h"
#include "ReferenceMessages.h"
#include "StoreError.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using reference::PartyContact;

// Each column gives a header, a design width and the text for a row. The key lambda identifies
// rows by contactID for rowOfKey. The loader reads m_window.partyID() on each reload, so once a
// new party has been saved, the same model lists that party's contacts.
PartyContactsTab::PartyContactsTab(PartyRecordWindow& window,
                                   const reference::PartyContacts& contacts,
                                   QString saveFirstQuestion, WindowMaker makeWindow)
    : m_window(window)
    , m_contacts(contacts)
    , m_saveFirstQuestion(std::move(saveFirstQuestion))
    , m_makeWindow(std::move(makeWindow))
    , m_grid(new QTableView)
    , m_model(new RowTableModel<PartyContact>(
          {{QStringLiteral("Last Name"), 110,
            [](const PartyContact& c) {
                return c.lastName;
            }},
           {QStringLiteral("First Name"), 110,
            [](const PartyContact& c) {
                return c.firstName;
            }},
           {QStringLiteral("Job Title"), 120,
            [](const PartyContact& c) {
                return c.jobTitle;
            }},
           {QStringLiteral("Phone"), 100,
            [](const PartyContact& c) {
                return c.businessPhone;
            }}},
          [](const PartyContact& c) { return c.contactID; },
          [this] { return m_contacts.list(m_window.context().db, m_window.partyID()); }, this))
    , m_menu(new QMenu(this))
    , m_new(new QAction(tr("&New"), this))
    , m_edit(new QAction(tr("&Edit"), this))
    , m_delete(new QAction(tr("&Delete"), this))
    , m_phone(new QAction(tr("&Phone"), this))
    , m_eMail(new QAction(tr("E-&Mail"), this))
{
    auto* layout = new QVBoxLayout(this);
    m_grid->setObjectName(QStringLiteral("grdContacts"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // The widths come from the model's column list: 110, 110, 120 and 100.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_grid->setColumnWidth(column, m_model->designWidth(column));
    // A custom menu policy lets the handler below refresh the Phone and E-Mail actions just before
    // the menu pops up.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches Return and Enter in the grid; see eventFilter.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& text, const char* name,
                               void (PartyContactsTab::*run)()) {
        auto* button = new QPushButton(text);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, run);
        buttons->addWidget(button);
    };
    addButton(tr("&New"), "btnContactNew", &PartyContactsTab::newContact);
    addButton(tr("&Edit"), "btnContactEdit", &PartyContactsTab::editContact);
    addButton(tr("&Delete"), "btnContactDelete", &PartyContactsTab::deleteContact);
    buttons->addStretch();
    layout->addLayout(buttons);
    buildActions();

    // A double-click on any cell opens the current contact, or a new one when no row is current.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { editContact(); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        updateActions();
        m_menu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    // Each model reset rechecks the actions, since the current row may have changed or
    // disappeared.
    connect(m_model, &QAbstractItemModel::modelReset, this, &PartyContactsTab::updateActions);

    // A contact saved in its own window shows in every window of its party.
    if (DocumentWindows* documents = m_window.context().documents) {
        // Only a PartyContactWindow on this same PartyContacts object (compared by address) and on
        // this party causes a reread. The saved ID then becomes the current row.
        connect(documents, &DocumentWindows::saved, this,
                [this](QWidget* savedWindow, qint64 contactID) {
                    const auto* contact = qobject_cast<PartyContactWindow*>(savedWindow);
                    if (contact && &contact->contacts() == &m_contacts &&
                        contact->partyID() == m_window.partyID())
                        showContact(contactID);
                });
    }
}

void PartyContactsTab::buildActions()
{
    m_new->setObjectName(QStringLiteral("mnuContactNew"));
    m_edit->setObjectName(QStringLiteral("mnuContactEdit"));
    m_delete->setObjectName(QStringLiteral("mnuContactDelete"));
    m_phone->setObjectName(QStringLiteral("mnuContactPhone"));
    m_eMail->setObjectName(QStringLiteral("mnuContactEMail"));
    connect(m_new, &QAction::triggered, this, &PartyContactsTab::newContact);
    connect(m_edit, &QAction::triggered, this, &PartyContactsTab::editContact);
    connect(m_delete, &QAction::triggered, this, &PartyContactsTab::deleteContact);
    connect(m_phone, &QAction::triggered, this, [this] {
        // Phone does nothing when there is no current contact or the context has no dialer. The
        // business phone is trimmed before it is dialled.
        const std::optional<PartyContact> contact = currentContact();
        const WindowContext& context = m_window.context();
        if (contact && context.dialer != nullptr)
            context.dialer->dial({contactFullName(*contact), contact->businessPhone.trimmed()},
                                 &m_window);
    });
    connect(m_eMail, &QAction::triggered, this, [this] {
        const WindowContext& context = m_window.context();
        // The address is trimmed before it is passed on, together with the context's URL opener
        // and Messages.
        if (const std::optional<PartyContact> contact = currentContact())
            openMailAddress(contact->eMail.trimmed(), context.urlOpener, context.messages,
                            &m_window);
    });
    m_menu->addAction(m_new);
    m_menu->addAction(m_edit);
    m_menu->addAction(m_delete);
    m_menu->addSeparator();
    m_menu->addAction(m_phone);
    m_menu->addAction(m_eMail);
    // Both actions start disabled until updateActions sees a contact with a phone number or an
    // address.
    m_phone->setEnabled(false);
    m_eMail->setEnabled(false);
}

void PartyContactsTab::addTo(QTabWidget* pages)
{
    pages->addTab(this, QStringLiteral("Contacts"));
    connect(pages, &QTabWidget::currentChanged, this, [this, pages](int index) {
        // Only a switch to this page before any load reads the contacts. Later switches, and
        // switches after showContact has already run, leave the grid as it is.
        if (pages->widget(index) == this && !m_loaded)
            reloadContacts();
    });
}

std::optional<PartyContact> PartyContactsTab::currentContact() const
{
    const QModelIndex index = m_grid->currentIndex();
    // A current index left over past the model's rows, for example after a reload that shrank the
    // list, counts as no contact.
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return std::nullopt;
    return m_model->rowAt(index.row());
}

void PartyContactsTab::updateActions()
{
    const std::optional<PartyContact> contact = currentContact();
    // A contact whose eMail is only spaces is blank after trimming, so E-Mail stays disabled.
    // Phone also needs a dialer in the context.
    m_eMail->setEnabled(contact && !contact->eMail.trimmed().isEmpty());
    m_phone->setEnabled(contact && m_window.context().dialer != nullptr &&
                        !contact->businessPhone.trimmed().isEmpty());
}

void PartyContactsTab::reloadContacts()
{
    // Keeps the same contact current across the reread. With no current row, ID 0 is asked for,
    // and the first row is shown when no row has that key.
    const std::optional<PartyContact> current = currentContact();
    showContact(current ? current->contactID : 0);
}

void PartyContactsTab::showContact(qint64 contactID)
{
    m_loaded = true;
    m_model->reload();
    // A negative row means the key is not in the list, so the first row is selected instead; an
    // empty grid leaves the current index untouched.
    int row = m_model->rowOfKey(contactID);
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    if (row >= 0)
        m_grid->setCurrentIndex(m_model->index(row, 0));
    updateActions();
}

void PartyContactsTab::newContact()
{
    // A contact belongs to a party row, so a new party is saved first.
    if (!m_window.isStored()) {
        // Answering No, or a save that fails, stops here without opening a window.
        if (!m_window.context().messages.confirmYesNo(m_saveFirstQuestion, &m_window))
            return;
        if (!m_window.saveInPlace())
            return;
    }
    // The party ID is read after any save, so a party that has just been stored passes its new ID.
    m_makeWindow(m_window.partyID(), m_window.partyName(), std::nullopt)->show();
}

void PartyContactsTab::editContact()
{
    const std::optional<PartyContact> current = currentContact();
    if (!current) {
        newContact();
        return;
    }
    // The grid row may be out of date, so the contact is read again and its window starts from the
    // stored values.
    const std::optional<PartyContact> stored =
        PartyContactWindow::reread(m_window.context(), m_contacts, *current);
    if (!stored) {
        // Deleted elsewhere meanwhile.
        reloadContacts();
        return;
    }
    m_makeWindow(stored->partyID, m_window.partyName(), stored)->show();
}

void PartyContactsTab::deleteContact()
{
    const std::optional<PartyContact> contact = currentContact();
    if (!contact)
        return;
    const WindowContext& context = m_window.context();
    // The question names the contact by full name; Cancel, or closing the box, keeps the contact.
    if (!context.messages.confirmOkCancel(
            reference::messages::deleteQuestion(contactFullName(*contact)), &m_window))
        return;
    try {
        // The handler asks Retry or Cancel over the party window whenever the store reports a busy
        // lock during the removal.
        MessagesBusyHandler busy(context.messages, &m_window);
        store::retryWhileBusy(
            busy, [this, &contact] { m_contacts.remove(m_window.context().db, *contact); });
    } catch (const store::StoreError& error) {
        // A store error is shown as an error box instead of being passed to the caller.
        context.messages.error(error.message(), &m_window);
    }
    // The grid is reread whether the removal succeeded or failed, keeping the same contact current
    // when it is still there.
    reloadContacts();
}

bool PartyContactsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter are consumed, so they open the current contact, or a new one when none
        // is current, instead of reaching the grid.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            editContact();
            return true;
        }
    }
    // Every other event, and every key other than Return or Enter, goes on to the normal handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
