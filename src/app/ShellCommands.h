#pragma once
// The commands of the main window: which right guards each, which window it opens, what is done
// to that window when it is already open, and its help context.

#include <QList>
#include <QString>

namespace app {

enum class WindowKind {
    List,   // one instance, refreshed and its filter reset when opened again
    Record, // one instance (Your Company), brought to the front
    Report, // one instance, shown as it is
    Modal,  // a new one each time, shown modally
};

enum class WhenOpen {
    Nothing,
    RefreshTable, // re-read the rows
    ReopenQuery,  // re-run the list's query
};

struct ShellCommand {
    QString id;          // the window's instance name: "frmVendors"
    QString right;       // access right tested first; empty: none
    QString displayName; // in the refusal message; the right when empty
    WindowKind kind = WindowKind::List;
    WhenOpen whenOpen = WhenOpen::Nothing;
    bool hasFilter = false; // its filter is reset when the menu opens it again
    int helpContext = 0;
};

// Every window the main window opens, in no particular order.
const QList<ShellCommand>& shellCommands();
const ShellCommand* findShellCommand(const QString& id);

// The name an access refusal shows.
QString accessDisplayName(const ShellCommand& command);

// One entry of the main window's File menu (and the About item of Help), in menu order. A
// command's help context is its command's; a submenu carries its own.
struct ShellMenuEntry {
    enum class Kind { SubMenu, Command, Separator };
    Kind kind = Kind::Command;
    QString parent; // the object name of the menu it is in: "mnuFile", "mnuAP", "mnuHelp"
    QString title;
    QString objectName;
    QString commandId;   // Command
    int helpContext = 0; // SubMenu
};

const QList<ShellMenuEntry>& shellMenuEntries();
// F1 on a menu entry: a submenu's own help context, a command's from the command table.
int helpContextOf(const ShellMenuEntry& entry);

} // namespace app
