/*
 * Lists the six summary tiles in display order and gives each its title and the right that lets it
 * be shown. computeSummary copies the request into a fresh Summary and runs computeTile for each
 * tile in that order. computeTile checks tileAllowed first; a refused tile leaves its optional
 * untouched, which has() then reports. amountsCurrencyName falls back to the company's default
 * currency when no currency is given.
 */
#include "Summary.h"

#include "CompanyRecord.h"
#include "Currencies.h"

namespace summary {

const std::vector<Tile>& allTiles()
{
    // computeSummary fills the tiles in this order.
    static const std::vector<Tile> tiles = {Tile::Cash, Tile::Receivables, Tile::Payables,
                                            Tile::Year, Tile::Unbilled,    Tile::WorkWaiting};
    return tiles;
}

QString tileTitle(Tile tile)
{
    switch (tile) {
    case Tile::Cash:
        return QStringLiteral("Cash");
    case Tile::Receivables:
        return QStringLiteral("Receivables");
    case Tile::Payables:
        return QStringLiteral("Payables");
    case Tile::Year:
        return QStringLiteral("Fiscal Year");
    case Tile::Unbilled:
        return QStringLiteral("Unbilled Time");
    case Tile::WorkWaiting:
        return QStringLiteral("Work Waiting");
    }
    // Reached only for a value outside the enumerators; it gives an empty title.
    return QString();
}

QString rightOfTile(Tile tile)
{
    switch (tile) {
    case Tile::Cash:
        return QStringLiteral("BankBook");
    case Tile::Receivables:
        return QStringLiteral("ARReports");
    case Tile::Payables:
        return QStringLiteral("APReports");
    case Tile::Year:
        return QStringLiteral("GLReports");
    case Tile::Unbilled:
        return QStringLiteral("TimeReports");
    case Tile::WorkWaiting:
        // No single right governs this tile, and tileAllowed does not ask about this empty name.
        return QString();
    }
    return QString();
}

bool tileAllowed(Tile tile, const RightCheck& allows)
{
    if (tile != Tile::WorkWaiting)
        return allows(rightOfTile(tile));
    // One allowed right out of these five is enough. workWaiting checks the same five names one by
    // one for its counts.
    for (const char* right : {"JVs", "APInvoices", "APCheques", "ARInvoices", "ARPayments"}) {
        if (allows(QString::fromLatin1(right)))
            return true;
    }
    return false;
}

bool Summary::has(Tile tile) const
{
    switch (tile) {
    case Tile::Cash:
        return cash.has_value();
    case Tile::Receivables:
        return receivables.has_value();
    case Tile::Payables:
        return payables.has_value();
    case Tile::Year:
        return year.has_value();
    case Tile::Unbilled:
        return unbilled.has_value();
    case Tile::WorkWaiting:
        return work.has_value();
    }
    return false;
}

void computeTile(store::Database& db, Tile tile, const RightCheck& allows, Summary& summary)
{
    // A refused tile keeps whatever value it had; in a fresh Summary that means it stays empty.
    if (!tileAllowed(tile, allows))
        return;
    const SummaryRequest& request = summary.request;
    switch (tile) {
    case Tile::Cash:
        summary.cash = cashFigures(db, request);
        break;
    case Tile::Receivables:
        summary.receivables = receivableFigures(db, request);
        break;
    case Tile::Payables:
        summary.payables = payableFigures(db, request);
        break;
    case Tile::Year:
        summary.year = yearFigures(db, request);
        break;
    case Tile::Unbilled:
        summary.unbilled = unbilledFigures(db, request);
        break;
    case Tile::WorkWaiting:
        // This tile takes the right check instead of the request, because each of its counts
        // depends on its own right.
        summary.work = workWaiting(db, allows);
        break;
    }
}

Summary computeSummary(store::Database& db, const SummaryRequest& request, const RightCheck& allows)
{
    Summary summary;
    summary.request = request;
    for (Tile tile : allTiles())
        computeTile(db, tile, allows, summary);
    return summary;
}

QString amountsCurrencyName(store::Database& db, std::optional<int> currencyID)
{
    if (!currencyID) {
        const std::optional<company::Company> company = company::readCompany(db);
        // With no company record, or no default currency on it, the ID stays empty and the name
        // comes back empty.
        currencyID = company ? company->defaultCurrencyID : std::nullopt;
    }
    const std::optional<reference::CurrencyRow> currency =
        currencyID ? reference::readCurrency(db, *currencyID) : std::nullopt;
    return currency ? currency->currencyName : QString();
}

bool everyRight(const QString&)
{
    // The right's name is never looked at.
    return true;
}

} // namespace summary
