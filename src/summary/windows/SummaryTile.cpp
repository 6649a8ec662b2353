/*
 * A framed panel that shows a bold title, an optional note, an optional chart and a read-only
 * table, and turns clicks and Enter into a targetChosen signal carrying the window to open. Clicks
 * on the title, the note, the frame's margins or the empty space of the table choose the tile's
 * own target. A clicked or entered row chooses that row's target from m_rowTargets, falling back
 * to the tile's, and a chart click goes through the category targets. showComputing puts up a
 * placeholder row and blocks every choice until the next setTable, and setChart replaces and owns
 * the chart it is given.
 */
#include "SummaryTile.h"

#include "ChartView.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace summary {

SummaryTile::SummaryTile(const QString& title, TileTarget target, QWidget* parent)
    : QFrame(parent)
    , m_title(new QLabel(title, this))
    , m_note(new QLabel(this))
    , m_chartArea(new QWidget(this))
    , m_chartLayout(new QVBoxLayout(m_chartArea))
    , m_table(new QTableWidget(this))
    , m_target(std::move(target))
{
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_title->setFont(bold);
    m_title->setCursor(Qt::PointingHandCursor);
    m_title->setToolTip(QStringLiteral("Click to open"));
    // Title and note get their clicks through eventFilter, which takes the left-button release
    // there.
    m_title->installEventFilter(this);
    m_note->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);

    m_note->hide();
    m_chartLayout->setContentsMargins(0, 0, 0, 0);
    m_chartArea->hide();

    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setCursor(Qt::PointingHandCursor);
    m_table->horizontalHeader()->setHighlightSections(false);
    // A click opens at once; Enter is taken here rather than as the view's activation, which a
    // double click also gives.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) { choose(row); });
    // The table itself is watched for Enter, and its viewport for clicks below the last row, since
    // the viewport is the widget that receives a view's mouse events.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_note);
    layout->addWidget(m_chartArea);
    layout->addWidget(m_table, 1);
    // Focus given to the tile passes to the table, so Enter lands in the table's key filter.
    setFocusProxy(m_table);
}

void SummaryTile::showComputing()
{
    // No captions and a single one-cell row give one stretched column, no header and no row
    // targets.
    setTable({}, {{QStringLiteral("Computing...")}});
    setNote(QString());
    m_chartArea->hide();
    // Raised only after setTable, which clears it. While it is set, choose and chooseCategory
    // ignore every click and Enter, so the placeholder opens nothing.
    m_computing = true;
}

void SummaryTile::setTable(const QStringList& captions, const std::vector<QStringList>& rows,
                           const std::vector<std::optional<TileTarget>>& rowTargets)
{
    m_computing = false;
    // The column count is the widest of the captions and every row, so a short row just leaves
    // cells empty. For example, 3 captions and a row of 4 cells give 4 columns.
    qsizetype columns = captions.size();
    for (const QStringList& row : rows)
        columns = std::max(columns, row.size());
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(columns));
    m_table->setRowCount(static_cast<int>(rows.size()));
    m_table->horizontalHeader()->setVisible(!captions.isEmpty());
    if (!captions.isEmpty())
        m_table->setHorizontalHeaderLabels(captions);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            // The first column names the figure; the others are amounts.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    // A name and its figures: the name takes the room. A table of figures: all share it.
    QHeaderView* header = m_table->horizontalHeader();
    // With 3 columns, as in a bank, balance and home-amount table, the first column stretches and
    // the amounts fit their text. With 7, as in a period table, every column stretches equally.
    header->setSectionResizeMode(columns > 3 ? QHeaderView::Stretch
                                             : QHeaderView::ResizeToContents);
    if (columns > 0 && columns <= 3)
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->resizeRowsToContents();
    m_rowTargets = rowTargets;
    // Row targets are padded with empty entries or cut to the row count, so a row with no target,
    // such as a trailing total, falls back to the tile's window in targetOf.
    m_rowTargets.resize(rows.size());
}

void SummaryTile::setNote(const QString& note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

void SummaryTile::setChart(reports::ChartView* chart,
                           const std::vector<std::optional<TileTarget>>& categoryTargets)
{
    // The previous chart is deleted first, and the new one is reparented into the chart area, so
    // the tile owns it from here on.
    clearChart();
    m_chart = chart;
    m_categoryTargets = categoryTargets;
    chart->setParent(m_chartArea);
    chart->setToolTip(QStringLiteral("Click to open"));
    // The clicked signal carries an optional category index, which chooseCategory resolves.
    connect(chart, &reports::ChartView::clicked, this, &SummaryTile::chooseCategory);
    m_chartLayout->addWidget(chart);
    m_chartArea->show();
}

void SummaryTile::clearChart()
{
    // Deleting a null pointer does nothing, so this also runs when no chart is shown.
    delete m_chart;
    m_chart = nullptr;
    m_categoryTargets.clear();
    m_chartArea->hide();
}

TileTarget SummaryTile::targetOf(int row) const
{
    // A row outside the table, such as -1 from a click off the rows or from currentRow with
    // nothing current, or a row with no target of its own, gets the tile's target.
    if (row >= 0 && static_cast<size_t>(row) < m_rowTargets.size() &&
        m_rowTargets[static_cast<size_t>(row)])
        return *m_rowTargets[static_cast<size_t>(row)];
    return m_target;
}

void SummaryTile::choose(int row)
{
    if (m_computing)
        return;
    emit targetChosen(targetOf(row));
}

void SummaryTile::chooseCategory(std::optional<int> category)
{
    if (m_computing)
        return;
    // A click on no category, on a category past the list, or on one without a target opens the
    // tile's window.
    if (category && *category < static_cast<int>(m_categoryTargets.size()) &&
        m_categoryTargets[static_cast<size_t>(*category)]) {
        emit targetChosen(*m_categoryTargets[static_cast<size_t>(*category)]);
        return;
    }
    emit targetChosen(m_target);
}

void SummaryTile::mouseReleaseEvent(QMouseEvent* event)
{
    // The tile's frame and margins open the tile's window as its title does.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        choose(-1);
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

bool SummaryTile::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_title || watched == m_note) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        choose(-1);
        // Taken here, so the label does nothing more with the release.
        return true;
    }
    // Under a short table's last row, as on the tile's frame.
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton &&
            !m_table->indexAt(click->position().toPoint()).isValid())
            choose(-1);
        // Returns false so the view still handles the release. A release on a cell reaches
        // cellClicked, which chooses that row instead.
        return false;
    }
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_table->currentRow());
            // Taken here, so the view does not also act on Enter.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace summary
