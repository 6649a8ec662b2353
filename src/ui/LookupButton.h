#pragma once
// The button beside a lookup in a record window: after the access check it opens the related
// list, filter reset, on the value now chosen (the first row when none). Disabled until the shell
// provides the access check and the list navigation.

#include "WindowContext.h"

#include <QToolButton>

namespace ui {

class LookupComboBox;

class LookupButton : public QToolButton {
    Q_OBJECT
public:
    // right and displayName: the access right of the list ("Currencies", "Currencies");
    // listName: the list to open, as the navigator knows it.
    LookupButton(const WindowContext& context, LookupComboBox* lookup, const QString& right,
                 const QString& displayName, const QString& listName, QWidget* parent = nullptr);

    void openList();

private:
    WindowContext m_context;
    LookupComboBox* m_lookup;
    QString m_right;
    QString m_displayName;
    QString m_listName;
};

} // namespace ui
