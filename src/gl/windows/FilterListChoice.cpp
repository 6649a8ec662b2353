/*
 * Replaces one numeric limit of a filter dialog with a combo box of named codes. The limit's row
 * stays in the dialog but is hidden, and the combo and the limit are kept in step in both
 * directions. The m_syncing flag stops each update path from setting off the other.
 */
#include "FilterListChoice.h"

#include "AllSpinBox.h"
#include "FilterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QSpinBox>

#include <algorithm>

namespace gl {

FilterListChoice::FilterListChoice(ui::FilterDialog& dialog, const QString& label,
                                   const QString& field, std::vector<std::pair<QString, int>> items)
    : QObject(&dialog)
    , m_items(std::move(items))
    , m_combo(new QComboBox(&dialog))
{
    // Needs at least one item. The limit's range runs from the lowest code to the highest and
    // starts at the lowest.
    int lowest = m_items.front().second;
    int highest = lowest;
    for (const auto& item : m_items) {
        lowest = std::min(lowest, item.second);
        highest = std::max(highest, item.second);
    }
    m_limit = dialog.addLimit(label, field, lowest, highest, lowest);
    m_combo->setObjectName(u"cb" + field);
    for (const auto& item : m_items)
        m_combo->addItem(item.first, item.second);
    // At first no item is shown as chosen.
    m_combo->setCurrentIndex(-1);
    m_combo->installEventFilter(this);

    if (auto* form = dialog.findChild<QFormLayout*>()) {
        form->setRowVisible(m_limit, false);
        form->addRow(label, m_combo);
    }
    connect(m_limit->allBox(), &QCheckBox::toggled, this, &FilterListChoice::showLimit);
    connect(m_limit->spinBox(), &QSpinBox::valueChanged, this, &FilterListChoice::showLimit);
    connect(m_combo, &QComboBox::currentIndexChanged, this, &FilterListChoice::comboChosen);
}

std::optional<int> FilterListChoice::code() const
{
    return m_limit->value();
}

void FilterListChoice::setCode(std::optional<int> code)
{
    m_limit->setValue(code);
    showLimit();
}

void FilterListChoice::showLimit()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const std::optional<int> current = m_limit->value();
    int index = -1;
    // With duplicate codes, the last matching item is chosen. No value, or a value not among the
    // items, clears the combo.
    for (size_t i = 0; current && i < m_items.size(); ++i) {
        if (m_items[i].second == *current)
            index = static_cast<int>(i);
    }
    // Setting the index emits currentIndexChanged; m_syncing makes comboChosen ignore it.
    m_combo->setCurrentIndex(index);
    m_syncing = false;
}

void FilterListChoice::comboChosen(int index)
{
    if (m_syncing)
        return;
    m_syncing = true;
    // Index -1, as after Delete, clears the limit's value.
    m_limit->setValue(index < 0 ? std::nullopt
                                : std::optional<int>(m_items[static_cast<size_t>(index)].second));
    m_syncing = false;
}

bool FilterListChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete clears the choice, and comboChosen passes that on as no limit.
        m_combo->setCurrentIndex(-1);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gl
