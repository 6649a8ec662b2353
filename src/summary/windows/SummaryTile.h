#pragma once

// One tile of the summary window: its title, its small chart, and its figures as a table. A
// click on a figure (or Enter on it), on the chart, or anywhere else on the tile asks for the
// window behind it.

#include <QFrame>

#include <optional>

class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace reports {
class ChartView;
}

namespace summary {

// The window a tile or one of its figures opens: a command's window, on a row when it has one.
struct TileTarget {
    QString window; // "frmBankBook"
    std::optional<qint64> key;
};

class SummaryTile : public QFrame {
    Q_OBJECT
public:
    SummaryTile(const QString& title, TileTarget target, QWidget* parent = nullptr);

    // While the figures are worked out.
    void showComputing();
    // The figures: a row per line with its cells; `captions` heads the columns (none: no
    // header); `rowTargets` the window of each row where it differs from the tile's.
    void setTable(const QStringList& captions, const std::vector<QStringList>& rows,
                  const std::vector<std::optional<TileTarget>>& rowTargets = {});

    // A line under the title (the year's net income); empty hides it.
    void setNote(const QString& note);
    QLabel* noteLabel() const { return m_note; }

    // The small chart above the figures, in place of the one before; the tile owns it. Hidden
    // until one is given and while the figures are worked out again. A click on it opens what
    // `categoryTargets` names for the category clicked, else the tile's window.
    void setChart(reports::ChartView* chart,
                  const std::vector<std::optional<TileTarget>>& categoryTargets = {});
    // No chart: the figures have none to show.
    void clearChart();
    QWidget* chartArea() const { return m_chartArea; }
    reports::ChartView* chart() const { return m_chart; }

    QLabel* titleLabel() const { return m_title; }
    QTableWidget* table() const { return m_table; }
    bool isComputing() const { return m_computing; }
    // What the tile or its row opens (row -1: the tile's title).
    TileTarget targetOf(int row) const;

signals:
    void targetChosen(const summary::TileTarget& target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void choose(int row);
    void chooseCategory(std::optional<int> category);

    QLabel* m_title;
    QLabel* m_note;
    QWidget* m_chartArea;
    QVBoxLayout* m_chartLayout;
    reports::ChartView* m_chart = nullptr;
    std::vector<std::optional<TileTarget>> m_categoryTargets;
    QTableWidget* m_table;
    TileTarget m_target;
    std::vector<std::optional<TileTarget>> m_rowTargets;
    bool m_computing = false;
};

} // namespace summary
