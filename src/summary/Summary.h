#pragma once

// The summary as tiles: which right shows each, and its figures worked out one tile at a time, so
// a window can show each as soon as it is ready and a command line can have them all at once.

#include "SummaryFigures.h"

#include <QStringList>

namespace summary {

enum class Tile { Cash, Receivables, Payables, Year, Unbilled, WorkWaiting };
inline constexpr int TileCount = 6;

// In the order the summary shows them.
const std::vector<Tile>& allTiles();
QString tileTitle(Tile tile);
// The right of the window or report the tile opens; the work waiting tile has none of its own
// (each of its counts has its list's) and is shown when any of them is allowed.
QString rightOfTile(Tile tile);
bool tileAllowed(Tile tile, const RightCheck& allows);

struct Summary {
    SummaryRequest request;
    std::optional<CashFigures> cash;
    std::optional<ReceivableFigures> receivables;
    std::optional<PayableFigures> payables;
    std::optional<YearFigures> year;
    std::optional<UnbilledFigures> unbilled;
    std::optional<WorkWaiting> work;

    bool has(Tile tile) const;
};

// Works out one tile into `summary` when the user's rights allow it; it stays empty otherwise.
void computeTile(store::Database& db, Tile tile, const RightCheck& allows, Summary& summary);
Summary computeSummary(store::Database& db, const SummaryRequest& request,
                       const RightCheck& allows);

// The name of the currency the amounts are in: the chosen one's, else the home currency's (the
// company's default currency), empty when there is none.
QString amountsCurrencyName(store::Database& db, std::optional<int> currencyID);

// Every right allowed: books without security, and the tests of the figures themselves.
bool everyRight(const QString& right);

} // namespace summary
