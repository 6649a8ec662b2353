/*
 * Lays a second QTableView over the left edge of a table, sharing its model and selection model
 * and showing only the first m_count columns. Signal connections copy the table's column widths
 * and row heights to the overlay and keep the two vertical scroll bars at the same value in both
 * directions. An event filter on the table recomputes the overlay's geometry whenever the table is
 * resized, laid out or shown. Presses, double clicks and context-menu requests on the overlay are
 * passed on to the table, which keeps the keyboard focus.
 */
#include "FrozenColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace ui {

FrozenColumns::FrozenColumns(QTableView* table, int count)
    : QObject(table)
    , m_table(table)
    , m_frozen(new QTableView(table))
    , m_count(count)
{
    m_frozen->setObjectName(QStringLiteral("grdFrozen"));
    // Sharing the selection model means a row picked in the overlay is the same current row and
    // selection as in the table.
    m_frozen->setModel(table->model());
    m_frozen->setSelectionModel(table->selectionModel());
    m_frozen->setSelectionBehavior(table->selectionBehavior());
    m_frozen->setSelectionMode(table->selectionMode());
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setAlternatingRowColors(table->alternatingRowColors());
    m_frozen->setWordWrap(table->wordWrap());
    // The table keeps the focus and the keys; the frozen part only shows and takes clicks.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->setVisible(false);
    // Rows have a fixed height, taken from the table's default, so they line up with the table's
    // rows; later table resizes reach the overlay through the verticalHeader connection.
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->verticalHeader()->setDefaultSectionSize(
        table->verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both scroll bars are hidden because the overlay's vertical position follows the table's
    // scroll bar through the connections below.
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(table->verticalScrollMode());
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
    m_frozen->setContextMenuPolicy(Qt::CustomContextMenu);
    // Puts the table's viewport beneath the overlay in stacking order, so the overlay is drawn
    // over the viewport's left part.
    table->viewport()->stackUnder(m_frozen);
    showFrozenColumnsOnly();

    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                // Only resized frozen columns matter. For example, if column 0 is widened to 120
                // with m_count 2, the overlay's column 0 becomes 120 and the overlay is widened to
                // match.
                if (column < m_count) {
                    m_frozen->setColumnWidth(column, size);
                    updateGeometry();
                }
            });
    connect(table->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { m_frozen->setRowHeight(row, size); });
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged,
            table->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(table->verticalScrollBar(), &QAbstractSlider::valueChanged,
            m_frozen->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(table->model(), &QAbstractItemModel::modelReset, this,
            &FrozenColumns::showFrozenColumnsOnly);
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FrozenColumns::keepCurrentInSight);
    connect(m_frozen, &QAbstractItemView::doubleClicked, this, &FrozenColumns::doubleClicked);
    // The overlay has NoFocus, so a press on it moves the focus to the table instead.
    connect(m_frozen, &QAbstractItemView::pressed, table, [this] {
        if (m_table)
            m_table->setFocus(Qt::MouseFocusReason);
    });
    // The point is mapped through global coordinates into the table's viewport, so the table's
    // handlers receive it as a point on the table's own viewport.
    connect(m_frozen, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_table)
            emit m_table->customContextMenuRequested(
                m_table->viewport()->mapFromGlobal(m_frozen->viewport()->mapToGlobal(pos)));
    });
    table->installEventFilter(this);
    updateGeometry();
    m_frozen->show();
}

void FrozenColumns::showFrozenColumnsOnly()
{
    if (!m_table)
        return;
    // This reruns on model reset because the column count may have changed; columns at or beyond
    // m_count stay hidden, and the others take the table's widths.
    for (int column = 0; column < m_frozen->model()->columnCount(); ++column) {
        m_frozen->setColumnHidden(column, column >= m_count);
        if (column < m_count)
            m_frozen->setColumnWidth(column, m_table->columnWidth(column));
    }
    updateGeometry();
}

int FrozenColumns::frozenWidth() const
{
    // Sums the table's widths of the frozen columns. For example, widths 80 and 120 with m_count 2
    // give 200.
    int width = 0;
    for (int column = 0; column < m_count; ++column)
        width += m_table->columnWidth(column);
    return width;
}

void FrozenColumns::updateGeometry()
{
    if (!m_table)
        return;
    m_frozen->horizontalHeader()->setFixedHeight(m_table->horizontalHeader()->height());
    // The overlay starts where the table's viewport starts, after the vertical header and frame.
    // The extra pixel of width holds the 1px right border set by the style sheet. The height
    // covers the header and the viewport.
    m_frozen->setGeometry(m_table->verticalHeader()->width() + m_table->frameWidth(),
                          m_table->frameWidth(), frozenWidth() + 1,
                          m_table->viewport()->height() + m_table->horizontalHeader()->height());
}

// A cell that scrolled in under the frozen columns is brought out from under them.
void FrozenColumns::keepCurrentInSight(const QModelIndex& current)
{
    // Frozen columns are always visible in the overlay, so only later columns are checked.
    if (!m_table || !current.isValid() || current.column() < m_count)
        return;
    const QRect cell = m_table->visualRect(current);
    // Measured in viewport coordinates. For example, with frozenWidth 200 and the cell's left edge
    // at 150, hidden is 50, and the scroll bar moves left by 50 so the cell starts at the
    // overlay's edge.
    const int hidden = frozenWidth() - cell.left();
    if (hidden > 0) {
        QScrollBar* bar = m_table->horizontalScrollBar();
        bar->setValue(bar->value() - hidden);
    }
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
         event->type() == QEvent::Show))
        updateGeometry();
    // The base result is returned, so the table still gets these events.
    return QObject::eventFilter(watched, event);
}

} // namespace ui
