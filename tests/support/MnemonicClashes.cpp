#include "MnemonicClashes.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>

#include <optional>

namespace testsupport {

namespace {

struct Control {
    QChar key;
    QString name;
};
using Scope = QList<Control>;

// The character after a single '&'; "&&" is a literal ampersand.
std::optional<QChar> mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return std::nullopt;
}

QString nameOf(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u' ' + widget->objectName();
    return name;
}

void addControl(Scope& scope, const QString& text, const QString& name)
{
    if (const std::optional<QChar> key = mnemonicOf(text))
        scope.append({*key, name + u" \"" + text + u'"'});
}

// What the widget itself answers to, without its children.
Scope ownControls(const QWidget* widget)
{
    Scope scope;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        addControl(scope, button->text(), nameOf(button));
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        addControl(scope, group->title(), nameOf(group));
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Without a buddy a label's ampersand does nothing.
        if (label->buddy() != nullptr)
            addControl(scope, label->text(), nameOf(label) + u" for " + nameOf(label->buddy()));
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                addControl(scope, tabs->tabText(i), u"tab of " + nameOf(tabs->parentWidget()));
    }
    return scope;
}

QList<Scope> product(const QList<Scope>& left, const QList<Scope>& right)
{
    QList<Scope> result;
    for (const Scope& a : left)
        for (const Scope& b : right)
            result.append(a + b);
    return result;
}

// The sets of controls that can be visible together under `widget`.
QList<Scope> scopesOf(const QWidget* widget)
{
    const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (const auto* stack = qobject_cast<const QStackedWidget*>(widget)) {
        // One page at a time, whichever is current now.
        QList<Scope> pages;
        for (int i = 0; i < stack->count(); ++i)
            pages += scopesOf(stack->widget(i));
        return pages.isEmpty() ? QList<Scope>{Scope{}} : pages;
    }
    QList<Scope> scopes{ownControls(widget)};
    for (const QWidget* child : children) {
        // Its own windows (dialogs, menus) are looked at on their own; a hidden control answers
        // to nothing.
        if (child->isWindow() || child->isHidden())
            continue;
        scopes = product(scopes, scopesOf(child));
    }
    return scopes;
}

Scope menuScope(const QList<QAction*>& actions, const QString& owner)
{
    Scope scope;
    for (const QAction* action : actions)
        if (action->isVisible() && !action->isSeparator())
            addControl(scope, action->text(), owner);
    return scope;
}

// The titles of the menu bar, and the items of each menu of the window.
QList<Scope> menuScopes(QWidget* window)
{
    QList<Scope> scopes;
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        if (QMenuBar* bar = mainWindow->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
            scopes.append(menuScope(bar->actions(), QStringLiteral("menu")));
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
        const QString title = menu->title().isEmpty() ? nameOf(menu) : menu->title();
        scopes.append(menuScope(menu->actions(), u"item of menu \"" + title + u'"'));
    }
    return scopes;
}

} // namespace

QList<MnemonicClash> mnemonicClashes(QWidget* window)
{
    QList<MnemonicClash> clashes;
    QSet<QString> seen;
    for (const Scope& scope : scopesOf(window) + menuScopes(window)) {
        for (qsizetype i = 0; i < scope.size(); ++i) {
            for (qsizetype j = i + 1; j < scope.size(); ++j) {
                if (scope.at(i).key != scope.at(j).key)
                    continue;
                const MnemonicClash clash{scope.at(i).key, scope.at(i).name, scope.at(j).name};
                if (!seen.contains(describe(clash))) {
                    seen.insert(describe(clash));
                    clashes.append(clash);
                }
            }
        }
    }
    return clashes;
}

namespace {

// Shown when its page is: a page of a stack (or of tabs) that is not current still counts.
bool shownOnSomePage(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

} // namespace

QStringList deadMnemonics(QWidget* window)
{
    QStringList dead;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const std::optional<QChar> key = mnemonicOf(label->text());
        // "Terms & conditions" is a plain ampersand, not a key.
        if (!shownOnSomePage(label, window) || !key || !key->isLetterOrNumber() ||
            label->textFormat() == Qt::RichText)
            continue;
        const QString name = nameOf(label) + u" \"" + label->text() + u'"';
        const QWidget* buddy = label->buddy();
        if (!buddy)
            dead << name + u" has no buddy";
        else if (buddy->focusPolicy() == Qt::NoFocus)
            dead << name + u" for " + nameOf(buddy) + u", which takes no focus";
    }
    return dead;
}

QString describe(const MnemonicClash& clash)
{
    return u"Alt+" + QString(clash.key) + u": " + clash.first + u" and " + clash.second;
}

} // namespace testsupport
