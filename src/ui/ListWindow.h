#pragma once
// The list window every kind of record is browsed in: a grid over a KeyedTableModel with the
// common commands (New, Edit, Delete, Filter..., Find..., Sort by, Print..., Refresh, Exit, Help,
// Phone, E-Mail). A concrete list gives its model, its record window, its delete rule and its
// report; the filter and find dialogs where it has them.

#include "ListWindowSetup.h"
#include "PhoneDialer.h"
#include "WindowContext.h"

#include "Problem.h"
#include "StoreError.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QTableView;
class QToolBar;

namespace ui {

class FilterDialog;
class FindDialog;
class KeyedTableModel;
class RecordWindow;

// Menu items are named mnu<Command> (mnuNew, mnuEMail), tool buttons btn<Command>.
enum class ListCommand {
    New,
    Edit,
    Delete,
    Filter,
    Find,
    Print,
    Refresh,
    Exit,
    Help,
    Phone,
    EMail,
    Count
};

class ListWindow : public QMainWindow {
    Q_OBJECT
public:
    ListWindow(const WindowContext& context, ListWindowSetup setup, QWidget* parent = nullptr);
    ~ListWindow() override;

    // The commands, as the menus, tool buttons and pop-up run them.
    void newRecord();
    void editRecord();
    // The record window of the row with this key, as Edit opens it, wherever the list stands
    // (another window's drill-down to a document).
    void openRecord(qint64 key);
    void deleteRecord();
    void showFilterDialog();
    // The list's find dialog; a list with its own kind of find overrides it.
    virtual void showFindDialog();
    void setSortIndex(int index);
    void refresh();
    void printList();
    void exitList();
    void emailCurrent();
    void phoneCurrent();

    int sortIndex() const { return m_sortIndex; }
    bool filterOn() const { return m_filterOn; }
    // Ticks or unticks the Filter item, rereads the rows, goes to the first row, re-captions.
    void setFilterOn(bool on);
    // The main window's reopen: the filter dialog reset and the filter off.
    void resetFilter();
    bool outstanding() const { return m_outstanding; }
    void setOutstanding(bool outstanding);

    // False when the list does not hold the row (filtered out, deleted).
    bool positionOn(qint64 key);
    std::optional<qint64> currentKey() const;
    int currentRow() const;
    int rowCount() const;

    // The show handling again for a window that is already on the screen: first row, caption,
    // focus in the grid.
    void showAgain();

    static QString composeCaption(const QString& caption, bool outstanding, bool filtered);
    void updateCaption();
    void restoreDesignSize();
    QSize designClientSize() const { return m_designSize; }

    QTableView* grid() const { return m_grid; }
    QToolBar* toolBar() const { return m_toolBar; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* recordsMenu() const { return m_recordsMenu; }
    QMenu* viewMenu() const { return m_viewMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QMenu* popupMenu() const { return m_popupMenu; }
    QAction* action(ListCommand command) const
    {
        return m_actions.at(static_cast<size_t>(command));
    }
    QAction* sortAction(int index) const;
    FilterDialog* filterDialog() const { return m_filterDialog; }
    FindDialog* findDialog() const { return m_findDialog; }
    const WindowContext& context() const { return m_context; }

protected:
    // The concrete list's constructor calls these once.
    void setModel(KeyedTableModel* model);
    void setFilterDialog(FilterDialog* dialog);
    void setFindDialog(FindDialog* dialog);

    // key: nullopt for a new row. Return nullptr to open nothing.
    virtual RecordWindow* createRecordWindow(std::optional<qint64> key) = 0;
    // The usual createRecordWindow of a document: a new one that `start` begins (numbers taken),
    // or the stored one that `read` gives. A row gone meanwhile rereads the list and opens
    // nothing; a start refused by a busy control table is told and opens nothing.
    template <typename Document, typename Start, typename Read, typename Open>
    RecordWindow* openDocument(std::optional<qint64> key, Start start, Read read, Open open)
    {
        try {
            if (!key)
                return open(start(), true);
            const std::optional<Document> document = read(*key);
            if (document)
                return open(*document, false);
            refresh();
        } catch (const store::StoreError& error) {
            showStoreError(error);
        }
        return nullptr;
    }
    void showStoreError(const store::StoreError& error);
    // "<name>", or "<number>: <name>" for masters with a number.
    virtual QString deleteCaption(qint64 key) const = 0;
    // The owner's rule: its dependency checks, then the row and its dependents in one
    // transaction. A refusal is its "Unable to delete '...'...\r<reason>" problem.
    virtual std::optional<core::Problem> deleteRow(qint64 key) = 0;
    // Builds the list report with the window's order and filter and previews it.
    virtual void print() = 0;
    // The question Delete asks; "Delete '<caption>'?" unless the list words it its own way.
    virtual QString deleteQuestion(qint64 key) const;
    // Whether Delete is offered on the row (a budget list's row without a year has nothing).
    virtual bool canDelete(qint64 /*key*/) const { return true; }
    // What closing the list offers first (the documents waiting to be posted); Exit closes too.
    virtual void offerOnClose() {}
    // The Find command shows for a list whose find is its own (showFindDialog overridden).
    void showFindCommand();
    virtual QString currentEmail() const { return {}; }
    // Whom the Phone command calls for the current row; no number disables it.
    virtual PhoneCall currentPhone() const { return {}; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* createAction(ListCommand command, const QString& text, const char* name);
    void createActions();
    void createMenus();
    void createToolBar();
    void createGrid();
    void applyScreenScale();
    void reload();
    void fitColumnsToValues();
    void goToRow(int row);
    void updateRowActions();
    void recordSaved(qint64 key);
    void showRecordWindow(RecordWindow* window);
    RecordWindow* openRecordWindow(qint64 key) const;

    WindowContext m_context;
    ListWindowSetup m_setup;
    KeyedTableModel* m_model = nullptr;
    FilterDialog* m_filterDialog = nullptr;
    FindDialog* m_findDialog = nullptr;
    QTableView* m_grid = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_recordsMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_popupMenu = nullptr;
    QMenu* m_sortMenu = nullptr;
    QActionGroup* m_sortGroup = nullptr;

private:
    int m_sortIndex = 0;
    bool m_filterOn = false;
    bool m_outstanding = false;
    bool m_loaded = false;
    QSize m_designSize;
    std::array<QAction*, static_cast<size_t>(ListCommand::Count)> m_actions{};
    // The record windows this list opened, so a second Edit of a row shows its window again.
    std::vector<QPointer<RecordWindow>> m_recordWindows;
};

} // namespace ui
