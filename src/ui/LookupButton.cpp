/*
 * Opens the list behind a lookup: a click runs openList, which checks the list's access right and
 * then has the navigator open the named list on the lookup's chosen id.
 */
#include "LookupButton.h"

#include "AccessChecker.h"
#include "ListNavigator.h"
#include "LookupComboBox.h"

namespace ui {

LookupButton::LookupButton(const WindowContext& context, LookupComboBox* lookup,
                           const QString& right, const QString& displayName,
                           const QString& listName, QWidget* parent)
    : QToolButton(parent)
    , m_context(context)
    , m_lookup(lookup)
    , m_right(right)
    , m_displayName(displayName)
    , m_listName(listName)
{
    setText(QStringLiteral("..."));
    setToolTip(displayName);
    setFocusPolicy(Qt::NoFocus);
    setEnabled(context.access != nullptr && context.navigator != nullptr);
    connect(this, &QToolButton::clicked, this, &LookupButton::openList);
}

void LookupButton::openList()
{
    // openList is public, so it is guarded here as well as by the disabled state.
    if (!m_context.access || !m_context.navigator)
        return;
    if (!m_context.access->CheckAccess(m_right, m_displayName))
        return;
    m_context.navigator->openListOnRow(m_listName, m_lookup->currentId());
}

} // namespace ui
