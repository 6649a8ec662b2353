/*
 * Builds a main window around a read-only table of keyed rows. Actions are stored in an array
 * indexed by ListCommand and feed the menus, the toolbar and the grid's popup menu. The model and
 * the filter and find dialogs are attached afterwards through setters. Rows are read on first show
 * and again after each filter, sort, outstanding, refresh, save or delete; each reread is followed
 * by positioning on a row by key or by index and by re-enabling the row commands. Record windows
 * are tracked through guarded pointers, so an open record's window is raised instead of being
 * opened twice, and a save in it rereads the list.
 */
#include "ListWindow.h"

#include "AddressUrls.h"
#include "BusyCursor.h"
#include "BusyRetry.h"
#include "FilterDialog.h"
#include "FindDialog.h"
#include "HelpViewer.h"
#include "KeyedTableModel.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "RecordWindow.h"
#include "ScreenScale.h"
#include "StoreError.h"
#include "dmLookUps.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace ui {

ListWindow::ListWindow(const WindowContext& context, ListWindowSetup setup, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_setup(std::move(setup))
    , m_sortIndex(m_setup.defaultSort)
    , m_outstanding(m_setup.outstandingView)
{
    // The default must be set before createActions, which builds the Help action's text from
    // helpName.
    if (m_setup.helpName.isEmpty())
        m_setup.helpName = m_setup.caption;
    // createActions must run first: createMenus and createToolBar look the actions up in
    // m_actions.
    createActions();
    createGrid();
    createMenus();
    createToolBar();
    updateCaption();
}

ListWindow::~ListWindow() = default;

QAction* ListWindow::createAction(ListCommand command, const QString& text, const char* name)
{
    auto* action = new QAction(text, this);
    // Object names are "mnu" plus the name; createToolBar drops the first three characters to name
    // the buttons "btn" plus the name.
    action->setObjectName(QLatin1String("mnu") + QLatin1String(name));
    // at() throws if the command lies outside the array, and each command's slot is filled once
    // here.
    m_actions.at(static_cast<size_t>(command)) = action;
    return action;
}

void ListWindow::createActions()
{
    const QStyle* style = this->style();
    createAction(ListCommand::New, tr("&New"), "New")
        ->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    createAction(ListCommand::Edit, tr("&Edit"), "Edit")
        ->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    createAction(ListCommand::Delete, tr("&Delete"), "Delete")
        ->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
    createAction(ListCommand::Filter, tr("&Filter..."), "Filter")
        ->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
    createAction(ListCommand::Find, tr("&Find..."), "Find")
        ->setIcon(style->standardIcon(QStyle::SP_FileDialogInfoView));
    createAction(ListCommand::Print, tr("&Print..."), "Print");
    createAction(ListCommand::Refresh, tr("&Refresh"), "Refresh");
    createAction(ListCommand::Exit, tr("E&xit"), "Exit");
    createAction(ListCommand::Help, m_setup.helpName + tr(" Help"), "Help");
    createAction(ListCommand::Phone, tr("&Phone"), "Phone");
    createAction(ListCommand::EMail, tr("E-&Mail"), "EMail");

    action(ListCommand::Find)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    action(ListCommand::Help)->setShortcut(QKeySequence(Qt::Key_F1));
    action(ListCommand::Filter)->setCheckable(true);
    // Filter and Find stay hidden until setFilterDialog or setFindDialog attaches a dialog;
    // showFindCommand can also reveal Find.
    action(ListCommand::Filter)->setVisible(false);
    action(ListCommand::Find)->setVisible(false);
    action(ListCommand::Phone)->setVisible(m_setup.phoneAndEmail);
    action(ListCommand::EMail)->setVisible(m_setup.phoneAndEmail);
    action(ListCommand::Help)->setEnabled(m_context.help != nullptr);

    connect(action(ListCommand::New), &QAction::triggered, this, &ListWindow::newRecord);
    connect(action(ListCommand::Edit), &QAction::triggered, this, &ListWindow::editRecord);
    connect(action(ListCommand::Delete), &QAction::triggered, this, &ListWindow::deleteRecord);
    connect(action(ListCommand::Filter), &QAction::triggered, this, [this] {
        // The tick shows the filter's state, not the click.
        action(ListCommand::Filter)->setChecked(m_filterOn);
        // The dialog runs modally, and the tick changes only through setFilterOn once the dialog
        // emits applied.
        showFilterDialog();
    });
    connect(action(ListCommand::Find), &QAction::triggered, this, &ListWindow::showFindDialog);
    connect(action(ListCommand::Print), &QAction::triggered, this, &ListWindow::printList);
    connect(action(ListCommand::Refresh), &QAction::triggered, this, &ListWindow::refresh);
    connect(action(ListCommand::Exit), &QAction::triggered, this, &ListWindow::exitList);
    connect(action(ListCommand::EMail), &QAction::triggered, this, &ListWindow::emailCurrent);
    connect(action(ListCommand::Phone), &QAction::triggered, this, &ListWindow::phoneCurrent);
    connect(action(ListCommand::Help), &QAction::triggered, this, [this] {
        if (m_context.help)
            m_context.help->showHelp(m_setup.helpContext);
    });
}

void ListWindow::createMenus()
{
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->addAction(action(ListCommand::Print));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(action(ListCommand::Exit));

    m_recordsMenu = menuBar()->addMenu(tr("&Records"));
    m_recordsMenu->addAction(action(ListCommand::New));
    m_recordsMenu->addAction(action(ListCommand::Edit));
    m_recordsMenu->addAction(action(ListCommand::Delete));
    m_recordsMenu->addSeparator();
    m_recordsMenu->addAction(action(ListCommand::Find));

    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_viewMenu->addAction(action(ListCommand::Filter));
    // Without sort options, m_sortGroup stays null and sortAction returns nullptr for every index.
    if (!m_setup.sortOptions.isEmpty()) {
        m_sortMenu = m_viewMenu->addMenu(tr("&Sort by"));
        m_sortMenu->setObjectName(QStringLiteral("mnuSortBy"));
        m_sortGroup = new QActionGroup(this);
        m_sortGroup->setExclusive(true);
        QMenu* submenu = nullptr;
        for (int i = 0; i < m_setup.sortOptions.size(); ++i) {
            // A sort option "&Date|&Ascending" is an item of the submenu "&Date", which the
            // options next to each other share.
            const QStringList parts = m_setup.sortOptions.at(i).split(u'|');
            // For example, the options "&Name", "&Date|&Ascending", "&Date|&Descending" give a
            // "&Name" item and one "&Date" submenu holding both items. A plain option resets
            // submenu, so a later "&Date|..." gets a second submenu.
            if (parts.size() < 2)
                submenu = nullptr;
            else if (!submenu || submenu->title() != parts.first())
                submenu = m_sortMenu->addMenu(parts.first());
            QAction* item = (submenu ? submenu : m_sortMenu)->addAction(parts.last());
            // Items join the group in loop order, so the group's action at index i is sort option
            // i, which sortAction relies on.
            item->setObjectName(QStringLiteral("mnuSortBy%1").arg(i));
            item->setCheckable(true);
            // Only the option at the initial m_sortIndex, the setup's defaultSort, starts ticked.
            item->setChecked(i == m_sortIndex);
            m_sortGroup->addAction(item);
            connect(item, &QAction::triggered, this, [this, i] { setSortIndex(i); });
        }
    }
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(action(ListCommand::Refresh));

    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->addAction(action(ListCommand::Help));

    m_popupMenu = new QMenu(this);
    m_popupMenu->addAction(action(ListCommand::New));
    m_popupMenu->addAction(action(ListCommand::Edit));
    m_popupMenu->addAction(action(ListCommand::Delete));
    if (m_setup.phoneAndEmail) {
        m_popupMenu->addSeparator();
        m_popupMenu->addAction(action(ListCommand::Phone));
        m_popupMenu->addAction(action(ListCommand::EMail));
    }
}

void ListWindow::createToolBar()
{
    m_toolBar = addToolBar(tr("Tools"));
    m_toolBar->setObjectName(QStringLiteral("pnlTools"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (ListCommand command : {ListCommand::New, ListCommand::Edit, ListCommand::Delete,
                                ListCommand::Filter, ListCommand::Find}) {
        QAction* item = action(command);
        // A tooltip is the text without mnemonics or ellipsis: "&Filter..." becomes "Filter".
        item->setToolTip(item->text().remove(u'&').remove(QStringLiteral("...")));
        m_toolBar->addAction(item);
        if (QWidget* button = m_toolBar->widgetForAction(item))
            button->setObjectName(u"btn" + item->objectName().mid(3));
    }
    // The filter catches double clicks on the toolbar, which restore the design size.
    m_toolBar->installEventFilter(this);
}

void ListWindow::createGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdList"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Stretching is turned off again by applyScreenScale once a model is set.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid itself receives Enter keys, but mouse double clicks go to its viewport, so both are
    // filtered.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The enabled state of Delete, Phone and E-Mail is brought up to date for the current row
        // before the popup appears.
        updateRowActions();
        m_popupMenu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    setCentralWidget(m_grid);
}

QAction* ListWindow::sortAction(int index) const
{
    if (!m_sortGroup || index < 0 || index >= m_sortGroup->actions().size())
        return nullptr;
    return m_sortGroup->actions().at(index);
}

void ListWindow::setModel(KeyedTableModel* model)
{
    m_model = model;
    // The window takes ownership of the model.
    m_model->setParent(this);
    m_grid->setModel(model);
    // Rows are the font's height plus 6 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Must follow m_grid->setModel, which gives the grid the selection model this connects to.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ListWindow::updateRowActions);
    applyScreenScale();
}

void ListWindow::setFilterDialog(FilterDialog* dialog)
{
    m_filterDialog = dialog;
    action(ListCommand::Filter)->setVisible(true);
    // Each applied(bool) rereads the list, moves to the first row and updates the caption.
    connect(dialog, &FilterDialog::applied, this, &ListWindow::setFilterOn);
}

void ListWindow::setFindDialog(FindDialog* dialog)
{
    m_findDialog = dialog;
    action(ListCommand::Find)->setVisible(true);
    // The find dialog positions the grid through positionOn, which returns false when the list
    // does not hold the key.
    dialog->setPositioner([this](qint64 key) { return positionOn(key); });
}

void ListWindow::applyScreenScale()
{
    QList<int> designWidths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        designWidths.append(m_model->designWidth(c));
    const QList<int> widths = scaledColumnWidths(designWidths, m_context.screenScale);
    // The last column keeps its width; stretching would change it as the window is resized.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < widths.size(); ++c)
        m_grid->setColumnWidth(c, widths.at(c));
    // The window's design size is the width listClientWidth gives for the scaled columns by the
    // scaled design height; it is kept for later restoring.
    m_designSize = QSize(listClientWidth(widths, m_context.screenScale),
                         scaled(m_setup.designClientHeight, m_context.screenScale));
    restoreDesignSize();
}

void ListWindow::restoreDesignSize()
{
    // m_designSize stays invalid until applyScreenScale runs, so a toolbar double click before a
    // model is set leaves the size alone.
    if (m_designSize.isValid())
        resize(m_designSize);
}

void ListWindow::reload()
{
    if (!m_model)
        return;
    // After a reread, columns widen for the new values and the row commands are re-enabled for
    // whatever row is current.
    m_model->reload();
    m_loaded = true;
    fitColumnsToValues();
    updateRowActions();
}

// A column is as wide as its design or its widest value, whichever is wider: a period such as
// "12/2026" is never cut to "12/20...".
void ListWindow::fitColumnsToValues()
{
    // QTableView hides the public measure of its base.
    const QAbstractItemView* view = m_grid;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // Columns only ever widen here, so a later reread with shorter values keeps the wider
        // width.
        const int needed = view->sizeHintForColumn(column);
        if (needed > m_grid->columnWidth(column))
            m_grid->setColumnWidth(column, needed);
    }
}

void ListWindow::goToRow(int row)
{
    // With an empty list no row is selected, but the row commands are still updated so they turn
    // off.
    if (!m_model || m_model->rowCount() == 0) {
        updateRowActions();
        return;
    }
    // For example, after deleting row 9 of 10, nine rows remain and row 9 clamps to 8.
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    const QModelIndex index = m_model->index(row, 0);
    // The whole row replaces any selection. updateRowActions is also called directly below because
    // currentRowChanged does not fire when the row stays the same.
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
    updateRowActions();
}

bool ListWindow::positionOn(qint64 key)
{
    if (!m_model)
        return false;
    // rowOfKey gives -1 when the list does not hold the key, for example when a filter leaves that
    // row out.
    const int row = m_model->rowOfKey(key);
    if (row < 0)
        return false;
    goToRow(row);
    return true;
}

std::optional<qint64> ListWindow::currentKey() const
{
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    return m_model->keyAt(row);
}

int ListWindow::currentRow() const
{
    // With no model or no rows there is no current row, whatever index the grid still holds.
    if (!m_model || m_model->rowCount() == 0)
        return -1;
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int ListWindow::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

void ListWindow::updateRowActions()
{
    const std::optional<qint64> key = currentKey();
    const bool hasRow = key.has_value();
    // *key is read only when a row is current, because && stops at hasRow.
    action(ListCommand::Delete)->setEnabled(hasRow && canDelete(*key));
    action(ListCommand::EMail)->setEnabled(hasRow && !currentEmail().trimmed().isEmpty());
    action(ListCommand::Phone)
        ->setEnabled(hasRow && m_context.dialer != nullptr &&
                     !currentPhone().number.trimmed().isEmpty());
}

QString ListWindow::composeCaption(const QString& caption, bool outstanding, bool filtered)
{
    // For example, "Orders" outstanding and filtered gives "Orders (Outstanding, Filtered)", and
    // only filtered gives "Orders (Filtered)".
    if (outstanding)
        return caption + (filtered ? u" (Outstanding, Filtered)" : u" (Outstanding)");
    return filtered ? caption + u" (Filtered)" : caption;
}

void ListWindow::updateCaption()
{
    setWindowTitle(composeCaption(m_setup.caption, m_outstanding, m_filterOn));
}

void ListWindow::newRecord()
{
    RecordWindow* window = nullptr;
    {
        // The busy cursor covers only creating the window and is gone before the window is shown.
        BusyCursor busy;
        window = createRecordWindow(std::nullopt);
    }
    if (window)
        showRecordWindow(window);
}

void ListWindow::showRecordWindow(RecordWindow* window)
{
    connect(window, &RecordWindow::saved, this, &ListWindow::recordSaved);
    // Entries whose windows were destroyed are null and are dropped before the new one is added.
    std::erase_if(m_recordWindows, [](const QPointer<RecordWindow>& open) { return !open; });
    m_recordWindows.emplace_back(window);
    window->show();
}

RecordWindow* ListWindow::openRecordWindow(qint64 key) const
{
    for (const QPointer<RecordWindow>& window : m_recordWindows) {
        // Hidden windows are skipped, so a record whose window is hidden gets a new window.
        if (window && window->isVisible() && window->key() == key)
            return window;
    }
    return nullptr;
}

void ListWindow::editRecord()
{
    const std::optional<qint64> key = currentKey();
    // With no current row, Edit acts as New.
    if (!key) {
        newRecord();
        return;
    }
    openRecord(*key);
}

void ListWindow::openRecord(qint64 key)
{
    if (RecordWindow* open = openRecordWindow(key)) {
        open->raise();
        open->activateWindow();
        return;
    }
    RecordWindow* window = nullptr;
    {
        BusyCursor busy;
        window = createRecordWindow(key);
    }
    if (window)
        showRecordWindow(window);
}

void ListWindow::recordSaved(qint64 key)
{
    // A list is a snapshot: reread it, then show the saved row when the list holds it.
    reload();
    // When the saved row falls outside the list, for example because of a filter, the first row is
    // shown.
    if (!positionOn(key))
        goToRow(0);
}

void ListWindow::showStoreError(const store::StoreError& error)
{
    m_context.messages.error(error.message(), this);
}

QString ListWindow::deleteQuestion(qint64 key) const
{
    return u"Delete '" + deleteCaption(key) + u"'?";
}

void ListWindow::deleteRecord()
{
    const std::optional<qint64> key = currentKey();
    if (!key || !canDelete(*key))
        return;
    if (!m_context.messages.confirmOkCancel(deleteQuestion(*key), this))
        return;
    // The index is taken before the reread so goToRow can return to the same position, clamped if
    // the list got shorter.
    const int row = currentRow();
    std::optional<core::Problem> problem;
    try {
        MessagesBusyHandler busy(m_context.messages, this);
        // When retryWhileBusy returns false, the delete ends with no message and no reread;
        // problem holds deleteRow's refusal, if any.
        if (!store::retryWhileBusy(busy, [this, &problem, &key] {
                BusyCursor cursor;
                problem = deleteRow(*key);
            }))
            return;
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
        return;
    }
    if (problem) {
        m_context.messages.error(problem->message, this);
        return;
    }
    // Lookups are invalidated and the list reread only after a delete that went through.
    m_context.lookups.invalidateAll();
    reload();
    goToRow(row);
}

void ListWindow::showFilterDialog()
{
    if (m_filterDialog)
        m_filterDialog->exec();
}

void ListWindow::showFindDialog()
{
    if (m_findDialog)
        m_findDialog->exec();
}

void ListWindow::showFindCommand()
{
    action(ListCommand::Find)->setVisible(true);
}

void ListWindow::setFilterOn(bool on)
{
    BusyCursor busy;
    m_filterOn = on;
    // The tick follows the applied state rather than the menu click.
    action(ListCommand::Filter)->setChecked(on);
    reload();
    goToRow(0);
    updateCaption();
}

void ListWindow::resetFilter()
{
    if (m_filterDialog)
        m_filterDialog->reset();
    // The dialog is reset first, then the list is reread unfiltered.
    setFilterOn(false);
}

void ListWindow::setOutstanding(bool outstanding)
{
    BusyCursor busy;
    m_outstanding = outstanding;
    reload();
    goToRow(0);
    updateCaption();
}

void ListWindow::setSortIndex(int index)
{
    BusyCursor busy;
    m_sortIndex = index;
    // Without a sort menu there is no item to tick, but the list is still reread.
    if (QAction* item = sortAction(index))
        item->setChecked(true);
    reload();
    goToRow(0);
}

void ListWindow::refresh()
{
    const std::optional<qint64> key = currentKey();
    const int row = currentRow();
    reload();
    // Refresh stays on the same record when it is still listed; otherwise it keeps the same
    // position.
    if (!key || !positionOn(*key))
        goToRow(row);
}

void ListWindow::printList()
{
    print();
}

void ListWindow::exitList()
{
    // Closing, not hiding, so what the list offers on close is offered however it is left.
    close();
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // offerOnClose runs on every close, whether from Exit or from the window frame, before the
    // base handling.
    offerOnClose();
    QMainWindow::closeEvent(event);
}

void ListWindow::emailCurrent()
{
    const QString address = currentEmail().trimmed();
    if (!address.isEmpty())
        openMailAddress(address, m_context.urlOpener, m_context.messages, this);
}

void ListWindow::phoneCurrent()
{
    const PhoneCall call = currentPhone();
    if (m_context.dialer != nullptr && !call.number.trimmed().isEmpty())
        m_context.dialer->dial(call, this);
}

void ListWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show reads the rows; every show moves to the first row and focuses the grid.
    if (!m_loaded)
        reload();
    showAgain();
}

void ListWindow::showAgain()
{
    goToRow(0);
    updateCaption();
    // The grid takes the focus so keys such as Enter reach the event filter.
    m_grid->setFocus();
}

void ListWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Lookups are checked each time this window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_context.lookups.refreshIfChanged();
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A toolbar double click restores the design size and is consumed.
    if (watched == m_toolBar && event->type() == QEvent::MouseButtonDblClick) {
        restoreDesignSize();
        return true;
    }
    // A double click anywhere in the viewport edits the current row, or starts a new record when
    // there is none.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        editRecord();
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return or Enter with no modifier other than the keypad flag opens the record;
        // Shift+Enter and similar are passed on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            editRecord();
            return true;
        }
    }
    // All other events take their normal course.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace ui
