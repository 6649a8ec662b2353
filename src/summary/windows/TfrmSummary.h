#pragma once

// "Summary": the business at a glance, a tile per figure the user's rights allow, each opening
// the window or report behind it. The window shows at once; its tiles fill in one by one on the
// event loop, so it stays responsive while the figures are worked out.

#ifndef Q_MOC_RUN
#include "Summary.h"
#endif
#include "SummaryTile.h"
#include "WindowContext.h"

#include <QTimer>
#include <QWidget>

#include <map>

class QComboBox;
class QGridLayout;
class QPushButton;
class QSpinBox;

namespace summary {

class TfrmSummary : public QWidget {
    Q_OBJECT
public:
    // `allows`: the user's rights; the window opens the others through the context's navigator.
    TfrmSummary(const ui::WindowContext& context, RightCheck allows, QWidget* parent = nullptr);

    // Works the figures out again for the chosen period and currency, a tile at a time.
    void refresh();
    // One tile worked out and shown; false once none is left.
    bool computeNextTile();
    bool isComputing() const { return !m_pending.empty(); }

    // The shown tile, or nullptr when the rights leave it out.
    SummaryTile* tile(Tile tile) const;
    const Summary& summary() const { return m_summary; }

    QSpinBox* periodEdit() const { return m_period; }
    QSpinBox* yearEdit() const { return m_year; }
    QComboBox* currencyBox() const { return m_currency; }
    QPushButton* printButton() const { return m_print; }

signals:
    // Every tile is shown.
    void computed();

private:
    void buildTiles();
    void readCurrencies();
    void showTile(Tile tile);
    void open(const TileTarget& target);
    void printSummary();

    ui::WindowContext m_context;
    RightCheck m_allows;
    QSpinBox* m_period;
    QSpinBox* m_year;
    QComboBox* m_currency;
    QPushButton* m_refresh;
    QPushButton* m_print;
    QGridLayout* m_grid;
    std::map<Tile, SummaryTile*> m_tiles;
    Summary m_summary;
    std::vector<Tile> m_pending;
    QTimer m_timer;
};

} // namespace summary
