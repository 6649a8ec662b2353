/*
 * Adds the document commands to the base list window's menus, pop-up and tool bar, and wires each
 * one to a handler that asks the concrete list's virtual hooks and then reads the list again. The
 * hooks are documentsToPost, runPostingDialogs, currentParty, currentReconciled and
 * toggleReconciledOf. The actions are parented to the window and kept in members so that the
 * accessors can hand them out. Each add call makes a new action and overwrites its member. The
 * Reconciled tick is not kept in step with the grid; it is read from the current row whenever a
 * menu holding it is about to show.
 */
#include "DocumentListWindow.h"

#include "AccessChecker.h"
#include "ListNavigator.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace ui {

DocumentListWindow::DocumentListWindow(const WindowContext& context, ListWindowSetup setup,
                                       bool printerIsA4, QWidget* parent)
    : ListWindow(context, std::move(setup), parent)
    , m_printerIsA4(printerIsA4)
{}

void DocumentListWindow::setDocumentFind(QDialog* find)
{
    m_find = find;
    showFindCommand();
}

void DocumentListWindow::showFindDialog()
{
    // m_find stays null until setDocumentFind is called, and Find does nothing until then.
    if (m_find)
        m_find->exec();
}

ListWindowSetup DocumentListWindow::partyDocumentsSetup(const QString& caption, int helpContext,
                                                        QStringList sortOptions, int defaultSort)
{
    ListWindowSetup setup;
    setup.caption = caption;
    setup.helpName = caption;
    setup.helpContext = helpContext;
    setup.sortOptions = std::move(sortOptions);
    setup.defaultSort = defaultSort;
    setup.outstandingView = true;
    setup.phoneAndEmail = true;
    setup.designClientHeight = 300;
    return setup;
}

void DocumentListWindow::addPostCommand(std::function<void()> post)
{
    m_post = new QAction(tr("&Post..."), this);
    m_post->setObjectName(QStringLiteral("mnuPost"));
    // An empty function falls back to postDocuments, which reads the list again whatever the
    // dialogs answered.
    if (!post)
        post = [this] {
            postDocuments();
        };
    connect(m_post, &QAction::triggered, this, std::move(post));
    recordsMenu()->addSeparator();
    recordsMenu()->addAction(m_post);
    toolBar()->addAction(m_post);
    // The tool bar makes its own button for the action, so the button is named separately; the
    // pointer is checked because the tool bar may show no widget for the action.
    if (QWidget* button = toolBar()->widgetForAction(m_post))
        button->setObjectName(QStringLiteral("btnPost"));
}

void DocumentListWindow::addOutstandingItem()
{
    m_outstandingItem = new QAction(tr("&Outstanding"), this);
    m_outstandingItem->setObjectName(QStringLiteral("mnuOutstanding"));
    m_outstandingItem->setCheckable(true);
    // The tick is set before the toggled connection is made, so taking the current state calls no
    // setOutstanding.
    m_outstandingItem->setChecked(outstanding());
    m_outstandingItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_outstandingItem, &QAction::toggled, this, [this](bool on) { setOutstanding(on); });
    const QList<QAction*> viewItems = viewMenu()->actions();
    // Inserting before the first action puts Outstanding at the top; on an empty menu nullptr
    // appends it instead.
    viewMenu()->insertAction(viewItems.isEmpty() ? nullptr : viewItems.first(), m_outstandingItem);
}

void DocumentListWindow::addPartyCommand(const QString& text, const QString& objectName,
                                         const QString& listName)
{
    m_party = new QAction(text, this);
    m_party->setObjectName(objectName);
    m_partyList = listName;
    connect(m_party, &QAction::triggered, this, &DocumentListWindow::showParty);
    viewMenu()->addAction(m_party);
    popupMenu()->addAction(m_party);
}

void DocumentListWindow::addReconciledCommand()
{
    m_reconciled = new QAction(tr("&Reconciled"), this);
    m_reconciled->setObjectName(QStringLiteral("mnuReconciled"));
    m_reconciled->setCheckable(true);
    connect(m_reconciled, &QAction::triggered, this, &DocumentListWindow::toggleCurrentReconciled);
    recordsMenu()->addAction(m_reconciled);
    popupMenu()->addAction(m_reconciled);
    // The mark is read again just before either menu opens, because the current row may have
    // changed since the last time.
    connect(recordsMenu(), &QMenu::aboutToShow, this, &DocumentListWindow::updateReconciledMark);
    connect(popupMenu(), &QMenu::aboutToShow, this, &DocumentListWindow::updateReconciledMark);
}

void DocumentListWindow::updateReconciledMark()
{
    const std::optional<bool> reconciled = currentReconciled();
    // When no row holds a mark, the command is disabled and unticked rather than left showing an
    // old row's state.
    m_reconciled->setEnabled(reconciled.has_value());
    m_reconciled->setChecked(reconciled.value_or(false));
}

void DocumentListWindow::toggleCurrentReconciled()
{
    const std::optional<qint64> key = currentKey();
    // Both a key and a mark are needed; a row with no mark toggles nothing.
    if (!key || !currentReconciled())
        return;
    // The row index is taken before refresh, because the document may leave the list once it is
    // read again.
    const int at = currentRow();
    try {
        toggleReconciledOf(*key);
    } catch (const store::StoreError& error) {
        // A store failure is reported, and the list is still read again below.
        showStoreError(error);
    }
    refresh();
    // When the document has left the list, the row at its old index is selected, clamped to the
    // last row. For example, from row 7 with 5 rows left, row 4 is selected. An empty list selects
    // nothing.
    if (!positionOn(*key) && rowCount() > 0)
        grid()->selectRow(std::min(at, rowCount() - 1));
}

void DocumentListWindow::postDocuments()
{
    runPostingDialogs();
    refresh();
}

void DocumentListWindow::showParty()
{
    const std::optional<RowParty> party = currentParty();
    // Nothing opens when there is no row party, the party has no id, or the context has no
    // navigator.
    if (!party || !party->id || !context().navigator)
        return;
    // The access check runs only when the context has a checker; without one, the list opens
    // unchecked.
    if (context().access && !context().access->CheckAccess(m_partyList, m_partyList))
        return;
    context().navigator->openListOnRow(m_partyList, party->id);
}

void DocumentListWindow::offerOnClose()
{
    // The dialogs run only when something waits. Unlike postDocuments, the list is read again only
    // after OK.
    if (documentsToPost() > 0 && runPostingDialogs())
        refresh();
}

QString DocumentListWindow::currentEmail() const
{
    const std::optional<RowParty> party = currentParty();
    // No party gives an empty address.
    return party ? party->eMail : QString();
}

PhoneCall DocumentListWindow::currentPhone() const
{
    const std::optional<RowParty> party = currentParty();
    // No party gives a default-constructed PhoneCall.
    if (!party)
        return {};
    return {party->name, party->phone};
}

} // namespace ui
