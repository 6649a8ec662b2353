#pragma once
// Opens each window of the main window's commands: the access check first, then one instance per
// kind, refreshed and its filter reset when it is opened again. A command whose window is not
// provided stays disabled.

#include "DocumentWindows.h"
#include "ListNavigator.h"
#include "ShellCommands.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ui {
class AccessChecker;
class ListWindow;
} // namespace ui

namespace app {

// What the shell needs of one kind of window. Only `create` is required.
struct WindowProvider {
    std::function<QWidget*()> create;
    std::function<void(QWidget*)> refresh;     // re-read the rows or re-run the query
    std::function<void(QWidget*)> resetFilter; // the filter dialog's Reset, filter off
    std::function<void(QWidget*)> showAgain;   // re-position and re-caption a visible window
    // Positions the window on a row (nullopt: the first row).
    std::function<void(QWidget*, std::optional<qint64>)> positionOn;
};

// The provider of a list window built on ui::ListWindow.
WindowProvider listWindowProvider(std::function<ui::ListWindow*()> create);

class WindowRegistry : public ui::ListNavigator {
public:
    explicit WindowRegistry(ui::AccessChecker& access);

    void provide(const QString& commandId, WindowProvider provider);
    bool isProvided(const QString& commandId) const;

    // Runs the command: nullptr when access was refused or nothing provides the window. Modal
    // windows are shown and deleted before it returns.
    QWidget* open(const QString& commandId);
    // A lookup button's "open this list on this row" (its access check has run already).
    // listName: the list's access right or its instance name ("GLAccounts", "frmGLAccounts").
    void openListOnRow(const QString& listName, std::optional<qint64> key) override;
    // The open instance of a window, if any.
    QWidget* instance(const QString& commandId) const;

    // Those on the screen now of the windows it opened and of the record windows (these last,
    // oldest first); the main window is not one of them.
    std::vector<QWidget*> visibleWindows() const;

    // The record windows open now (vouchers, invoices, vendors ...), which each window joins.
    ui::DocumentWindows& documents() { return m_documents; }

    // Asks each open record window to close, newest first, as its own Close button would (a window
    // with changes asks whether to save them); false when one stays open.
    bool closeRecordWindows();
    // Deletes the list and other windows that are open but hidden, except the kinds in `kept`.
    void freeHiddenWindows(const QStringList& kept);
    // Closes every open window, record windows included (the program is ending).
    void closeAll();

private:
    QWidget* openSingle(const ShellCommand& command, const WindowProvider& provider);
    void openModal(const WindowProvider& provider);

    ui::AccessChecker& m_access;
    QHash<QString, WindowProvider> m_providers;
    QHash<QString, QPointer<QWidget>> m_instances;
    ui::DocumentWindows m_documents;
};

} // namespace app
