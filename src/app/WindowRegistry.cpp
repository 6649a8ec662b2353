/*
 * Keeps, for each command id, a provider that builds its window and the single live instance that
 * provider built, and opens windows through them. open looks up the shell command and its provider
 * and runs the access check when the command names a right. It then either runs a modal window to
 * completion or reuses or creates the one instance in openSingle. Instances are held as QPointer,
 * so a window deleted elsewhere reads as null and is built again on the next open.
 */
#include "WindowRegistry.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "ListWindow.h"

#include <QDialog>

#include <memory>

namespace app {

namespace {

// A refresh or reset that fails leaves the window as it was; opening goes on.
void runIgnoringFailure(const std::function<void(QWidget*)>& step, QWidget* window)
{
    // An empty std::function, such as a provider with no refresh or resetFilter, makes the step a
    // no-op.
    if (!step)
        return;
    try {
        step(window);
    } catch (const std::exception&) {
    }
}

} // namespace

WindowProvider listWindowProvider(std::function<ui::ListWindow*()> create)
{
    // The cast is unchecked: every window handed to these lambdas must be the one create returned,
    // which is a ui::ListWindow.
    const auto list = [](QWidget* window) {
        return static_cast<ui::ListWindow*>(window);
    };
    WindowProvider provider;
    provider.create = [create] {
        return create();
    };
    provider.refresh = [list](QWidget* window) {
        list(window)->refresh();
    };
    provider.resetFilter = [list](QWidget* window) {
        list(window)->resetFilter();
    };
    provider.showAgain = [list](QWidget* window) {
        list(window)->showAgain();
    };
    // With no key, or when positionOn answers false, the list falls back to showAgain.
    provider.positionOn = [list](QWidget* window, std::optional<qint64> key) {
        if (!key || !list(window)->positionOn(*key))
            list(window)->showAgain();
    };
    return provider;
}

WindowRegistry::WindowRegistry(ui::AccessChecker& access)
    : m_access(access)
{}

void WindowRegistry::provide(const QString& commandId, WindowProvider provider)
{
    m_providers.insert(commandId, std::move(provider));
}

bool WindowRegistry::isProvided(const QString& commandId) const
{
    return m_providers.contains(commandId);
}

QWidget* WindowRegistry::instance(const QString& commandId) const
{
    return m_instances.value(commandId).data();
}

QWidget* WindowRegistry::open(const QString& commandId)
{
    const ShellCommand* command = findShellCommand(commandId);
    const auto provider = m_providers.constFind(commandId);
    // A command missing from the shell table, not provided, or with an empty create gives nullptr
    // with no access check.
    if (command == nullptr || provider == m_providers.cend() || !provider->create)
        return nullptr;
    // An empty right means the command needs no access check.
    if (!command->right.isEmpty() &&
        !m_access.CheckAccess(command->right, accessDisplayName(*command)))
        return nullptr;
    // Modal windows are never stored as instances, so open returns nullptr for them even after
    // they were shown.
    if (command->kind == WindowKind::Modal) {
        openModal(*provider);
        return nullptr;
    }
    return openSingle(*command, *provider);
}

QWidget* WindowRegistry::openSingle(const ShellCommand& command, const WindowProvider& provider)
{
    QWidget* window = nullptr;
    {
        // The busy cursor lives only in this block, so it is gone before the window is shown and
        // raised.
        ui::BusyCursor busy;
        window = instance(command.id);
        const bool existed = window != nullptr;
        if (!existed) {
            window = provider.create();
            if (window == nullptr)
                return nullptr;
            window->setObjectName(command.id);
            m_instances.insert(command.id, window);
        }
        if (command.kind == WindowKind::List) {
            // A new list has just read its rows, so only a reused one is refreshed, and only when
            // its whenOpen asks for it. The filter is reset on every open of a list that has one.
            if (existed && command.whenOpen != WhenOpen::Nothing)
                runIgnoringFailure(provider.refresh, window);
            if (command.hasFilter)
                runIgnoringFailure(provider.resetFilter, window);
        }
        if (window->isMinimized())
            window->showNormal();
        // existed is taken before show, so showAgain runs only for a list that was already on the
        // screen.
        if (existed && window->isVisible() && command.kind == WindowKind::List)
            runIgnoringFailure(provider.showAgain, window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void WindowRegistry::openListOnRow(const QString& listName, std::optional<qint64> key)
{
    const ShellCommand* command = findShellCommand(listName);
    // Falls back to matching the access right among list commands; when several match, the last
    // one in the table wins.
    if (command == nullptr) {
        for (const ShellCommand& candidate : shellCommands())
            if (candidate.right == listName && candidate.kind == WindowKind::List)
                command = &candidate;
    }
    if (command == nullptr)
        return;
    const auto provider = m_providers.constFind(command->id);
    if (provider == m_providers.cend() || !provider->create)
        return;
    QWidget* window = openSingle(*command, *provider);
    // Positioning runs after openSingle's refresh and filter reset, so the row is looked for among
    // the rows read again.
    if (window != nullptr && provider->positionOn)
        provider->positionOn(window, key);
}

void WindowRegistry::openModal(const WindowProvider& provider)
{
    // The unique_ptr deletes the window when this returns, after exec ends; a created widget that
    // is not a QDialog is deleted without being shown.
    std::unique_ptr<QWidget> window;
    {
        ui::BusyCursor busy;
        window.reset(provider.create());
    }
    if (!window)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window.get()))
        dialog->exec();
}

std::vector<QWidget*> WindowRegistry::visibleWindows() const
{
    std::vector<QWidget*> visible;
    for (const QPointer<QWidget>& window : m_instances)
        if (window && window->isVisible())
            visible.push_back(window.data());
    for (QWidget* window : m_documents.windows())
        if (window->isVisible())
            visible.push_back(window);
    return visible;
}

bool WindowRegistry::closeRecordWindows()
{
    std::vector<QWidget*> open = m_documents.windows();
    // Newest first; the first window that refuses to close ends the loop and leaves the older ones
    // open.
    for (auto window = open.rbegin(); window != open.rend(); ++window) {
        if (!(*window)->close())
            return false;
    }
    return true;
}

void WindowRegistry::freeHiddenWindows(const QStringList& kept)
{
    for (auto it = m_instances.begin(); it != m_instances.end();) {
        QWidget* window = it.value();
        // A null entry, whose window was deleted elsewhere, stays in the map; only live hidden
        // windows whose kind is not in kept are deleted and erased.
        if (window && !window->isVisible() && !kept.contains(it.key())) {
            delete window;
            it = m_instances.erase(it);
        } else {
            ++it;
        }
    }
}

void WindowRegistry::closeAll()
{
    // Record windows go first: they hold the books and may belong to a list's rows.
    for (QWidget* window : m_documents.windows())
        delete window;
    // Only instances still alive are deleted through their QPointer; the map is cleared afterwards
    // so no stale entry remains.
    for (const QPointer<QWidget>& window : std::as_const(m_instances))
        if (window)
            delete window.data();
    m_instances.clear();
}

} // namespace app
