/*
 * Binds a combo box to a LookupListModel and keeps the chosen key in m_id, apart from the shown
 * index. User choices (activation, the Delete key) set m_id and emit idChosen and valueEdited,
 * while setCurrentId sets it without signals. When the model resets, the index is found again from
 * m_id. The table is read on first use: focus, drop-down or a key lookup.
 */
#include "LookupComboBox.h"

#include "LookupListModel.h"
#include "LookupRows.h"
#include "dmLookUps.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace ui {

LookupComboBox::LookupComboBox(dmLookUps& lookups, LookupTable table, QWidget* parent,
                               bool showNumber)
    : QComboBox(parent)
    , m_lookups(lookups)
    , m_model(new LookupListModel(lookups, table, showNumber, this))
{
    setModel(m_model);
    // A tree view shows both columns as a flat list: the name stretches and the number takes only
    // its own width.
    if (showNumber) {
        auto* view = new QTreeView(this);
        view->setHeaderHidden(true);
        view->setRootIsDecorated(false);
        view->setAllColumnsShowFocus(true);
        view->setUniformRowHeights(true);
        setView(view);
        view->header()->setSectionResizeMode(LookupListModel::Name, QHeaderView::Stretch);
        view->header()->setSectionResizeMode(LookupListModel::Number,
                                             QHeaderView::ResizeToContents);
        view->header()->setStretchLastSection(false);
    }
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // Nothing is shown until setCurrentId runs or the user picks a row.
    setCurrentIndex(-1);
    connect(m_model, &QAbstractItemModel::modelReset, this, &LookupComboBox::keepIdAcrossReread);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // The model's rows stand in the order of lookupRows, so the activated index is the row's
        // position there.
        m_id = index < 0 ? std::nullopt : std::optional<qint64>(lookupRows().at(index).id);
        emit idChosen(m_id);
        emit valueEdited();
    });
}

std::optional<qint64> LookupComboBox::currentId() const
{
    return m_id;
}

void LookupComboBox::setCurrentId(std::optional<qint64> id)
{
    m_id = id;
    // An id absent from the table leaves the box blank, but it is still kept and returned by
    // currentId. Calling lookupRows here loads the table if it is not loaded yet.
    setCurrentIndex(id ? lookupRows().indexOfId(*id) : -1);
}

const LookupRows& LookupComboBox::lookupRows() const
{
    return m_model->lookupRows();
}

LookupTable LookupComboBox::table() const
{
    return m_model->table();
}

void LookupComboBox::showPopup()
{
    m_lookups.refreshIfChanged();
    m_model->ensureLoaded();
    QComboBox::showPopup();
}

void LookupComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        setCurrentId(std::nullopt);
        emit idChosen(std::nullopt);
        emit valueEdited();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void LookupComboBox::focusInEvent(QFocusEvent* event)
{
    // Typing a name's first letters searches the rows, so they must be there.
    m_model->ensureLoaded();
    QComboBox::focusInEvent(event);
}

void LookupComboBox::keepIdAcrossReread()
{
    setCurrentIndex(m_id ? lookupRows().indexOfId(*m_id) : -1);
}

} // namespace ui
