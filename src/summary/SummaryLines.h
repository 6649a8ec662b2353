#pragma once

// The summary's figures as labelled lines, tile by tile: what the printed summary shows in its
// boxes, what its CSV holds (tile, label, value) and what a window tile lists as text.

#include "Summary.h"

namespace summary {

struct TileLine {
    enum class Kind { Money, Count, Hours };
    QString label;
    Kind kind = Kind::Money;
    core::Money money;
    qint64 count = 0;
    double hours = 0;
    bool eachPeriod = false; // one period's figure of the year: exported, not printed
};

// The year tile lists each period's revenue, expenses, budget and last year first, marked
// eachPeriod, then the figures to date.
std::vector<TileLine> tileLines(const Summary& summary, Tile tile);

// "Period: 03/2026" and the currency the amounts are in.
QString periodText(core::GLPeriod period);

} // namespace summary
