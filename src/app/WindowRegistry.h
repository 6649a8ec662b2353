#pragma once
// Opens each window of the main window's commands: the access check first, then one instance per
// kind, refreshed and its filter reset when it is opened again. A command whose window is not
// provided stays disabled.

#include "ShellCommands.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace ui {
class AccessChecker;
}

namespace app {

// What the shell needs of one kind of window. Only `create` is required.
struct WindowProvider {
    std::function<QWidget*()> create;
    std::function<void(QWidget*)> refresh;     // re-read the rows or re-run the query
    std::function<void(QWidget*)> resetFilter; // the filter dialog's Reset, filter off
    std::function<void(QWidget*)> showAgain;   // re-position and re-caption a visible window
};

class WindowRegistry {
public:
    explicit WindowRegistry(ui::AccessChecker& access);

    void provide(const QString& commandId, WindowProvider provider);
    bool isProvided(const QString& commandId) const;

    // Runs the command: nullptr when access was refused or nothing provides the window. Modal
    // windows are shown and deleted before it returns.
    QWidget* open(const QString& commandId);
    // The open instance of a window, if any.
    QWidget* instance(const QString& commandId) const;

    // Closes every open window (the program is ending).
    void closeAll();

private:
    QWidget* openSingle(const ShellCommand& command, const WindowProvider& provider);
    void openModal(const WindowProvider& provider);

    ui::AccessChecker& m_access;
    QHash<QString, WindowProvider> m_providers;
    QHash<QString, QPointer<QWidget>> m_instances;
};

} // namespace app
