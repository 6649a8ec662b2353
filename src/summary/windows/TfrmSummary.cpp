/*
 * A top-level window with period, year and currency choices above a three-column grid of
 * SummaryTile widgets, one for each tile the rights check allows. refresh resets m_summary to a
 * fresh request and queues every shown tile in m_pending. A zero-interval timer then calls
 * computeNextTile once per event-loop pass; each call computes one tile into the shared m_summary,
 * fills its widget through showTile, and emits computed after the last one. printSummary drains
 * the queue at once before building the report, and each tile's targetChosen signal reaches open,
 * which asks the context's navigator for the list window.
 */
#include "TfrmSummary.h"

#include "ChartView.h"
#include "CurrencyRules.h"
#include "ListNavigator.h"
#include "SummaryCharts.h"
#include "SummaryLines.h"
#include "TfrmPreview.h"
#include "TrptSummary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace summary {

namespace {

// Width of the tile grid; buildTiles' placement test keeps every span within it.
constexpr int GridColumns = 3;

// The window name for the tile itself and, for Cash, for each bank row. An unlisted value gives an
// empty name, which open ignores.
QString windowOf(Tile tile)
{
    switch (tile) {
    case Tile::Cash:
        return QStringLiteral("frmBankBook");
    case Tile::Receivables:
        return QStringLiteral("frmARReports");
    case Tile::Payables:
        return QStringLiteral("frmAPReports");
    case Tile::Year:
        return QStringLiteral("frmGLReports");
    case Tile::Unbilled:
        return QStringLiteral("frmTimeReports");
    case Tile::WorkWaiting:
        return QStringLiteral("frmJVs");
    }
    return QString();
}

// Hours always show two decimals in the window's locale, so 7.5 shows as 7.50 where the decimal
// sign is a dot.
QString hoursText(double hours, const QLocale& locale)
{
    return locale.toString(hours, 'f', 2);
}

// Formats a receivables or payables line by its kind; an unlisted kind gives an empty cell.
QString valueText(const TileLine& line, const QLocale& locale)
{
    switch (line.kind) {
    case TileLine::Kind::Money:
        return line.money.toDisplayText(locale);
    case TileLine::Kind::Count:
        return locale.toString(line.count);
    case TileLine::Kind::Hours:
        return hoursText(line.hours, locale);
    }
    return QString();
}

} // namespace

TfrmSummary::TfrmSummary(const ui::WindowContext& context, RightCheck allows, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_allows(std::move(allows))
    , m_period(new QSpinBox(this))
    , m_year(new QSpinBox(this))
    , m_currency(new QComboBox(this))
    , m_refresh(new QPushButton(QStringLiteral("&Refresh"), this))
    , m_print(new QPushButton(QStringLiteral("Pr&int..."), this))
    , m_grid(new QGridLayout)
{
    setWindowTitle(QStringLiteral("Summary"));
    m_period->setObjectName(QStringLiteral("edtPeriod"));
    m_year->setObjectName(QStringLiteral("edtYear"));
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_refresh->setObjectName(QStringLiteral("btnRefresh"));
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_period->setRange(1, 12);
    m_year->setRange(1950, 2049);

    // The spin boxes start at the period that defaultSummaryPeriod gives for today. QSpinBox
    // clamps a value outside the ranges set above.
    const core::GLPeriod period = defaultSummaryPeriod(m_context.db, QDate::currentDate());
    m_period->setValue(period.period);
    m_year->setValue(period.year);
    // The combo box must be filled before the first refresh below reads its current data.
    readCurrencies();

    auto* choices = new QHBoxLayout;
    auto* periodLabel = new QLabel(QStringLiteral("&Period:"), this);
    periodLabel->setBuddy(m_period);
    auto* currencyLabel = new QLabel(QStringLiteral("&Currency:"), this);
    currencyLabel->setBuddy(m_currency);
    choices->addWidget(periodLabel);
    choices->addWidget(m_period);
    choices->addWidget(new QLabel(QStringLiteral("/"), this));
    choices->addWidget(m_year);
    choices->addSpacing(16);
    choices->addWidget(currencyLabel);
    choices->addWidget(m_currency);
    choices->addStretch(1);
    choices->addWidget(m_refresh);
    choices->addWidget(m_print);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(m_grid, 1);

    buildTiles();
    connect(m_refresh, &QPushButton::clicked, this, &TfrmSummary::refresh);
    connect(m_print, &QPushButton::clicked, this, &TfrmSummary::printSummary);
    connect(m_currency, &QComboBox::activated, this, &TfrmSummary::refresh);
    // Refreshes only when the value differs from the request last started, so leaving the box
    // unchanged does not restart the work.
    connect(m_period, &QSpinBox::editingFinished, this, [this] {
        if (m_summary.request.period.period != m_period->value())
            refresh();
    });
    connect(m_year, &QSpinBox::editingFinished, this, [this] {
        if (m_summary.request.period.year != m_year->value())
            refresh();
    });
    // With interval 0 the timer fires whenever the event loop is free, so one tile is worked out
    // per pass and input is handled between tiles.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // computeNextTile stops the timer itself after the last tile; stopping on false also
        // covers an empty queue.
        if (!computeNextTile())
            m_timer.stop();
    });
    resize(1040, 720);
    // The first computation starts here, after the tiles exist.
    refresh();
}

void TfrmSummary::readCurrencies()
{
    // Item 0 is the home currency and carries no data, so refresh leaves currencyID empty for it.
    // Every other item carries its currency's ID.
    m_currency->clear();
    const QString home = amountsCurrencyName(m_context.db, std::nullopt);
    m_currency->addItem(home.isEmpty() ? QStringLiteral("Home currency")
                                       : u"Home currency (" + home + u')');
    for (const reference::CurrencyRow& currency : reference::listCurrencies(m_context.db))
        m_currency->addItem(currency.currencyName, currency.currencyID);
}

void TfrmSummary::buildTiles()
{
    // Each tile in the first free place, row by row; the year's twelve periods take two columns
    // and two rows.
    std::vector<std::array<bool, GridColumns>> taken;
    // Tests whether a block fits within the grid's width and covers no taken cell; rows past the
    // end of taken count as free.
    const auto isFree = [&taken](int row, int column, int rows, int columns) {
        if (column + columns > GridColumns)
            return false;
        for (int r = row; r < row + rows; ++r) {
            for (int c = column; c < column + columns; ++c) {
                if (static_cast<size_t>(r) < taken.size() &&
                    taken[static_cast<size_t>(r)][static_cast<size_t>(c)])
                    return false;
            }
        }
        return true;
    };
    for (Tile tile : allTiles()) {
        if (!tileAllowed(tile, m_allows))
            continue;
        const int span = tile == Tile::Year ? 2 : 1;
        int row = 0;
        int column = 0;
        // Scans row by row, left to right, for the first free place. For example, if Year is
        // placed first it fills rows 0–1 and columns 0–1; a 1×1 tile after it lands at row 0,
        // column 2, the next at row 1, column 2, and the one after that at row 2, column 0.
        while (!isFree(row, column, span, span)) {
            if (++column == GridColumns) {
                column = 0;
                ++row;
            }
        }
        // Grows taken to cover every row the block uses, before those cells are marked.
        while (taken.size() < static_cast<size_t>(row + span))
            taken.push_back({});
        for (int r = row; r < row + span; ++r) {
            for (int c = column; c < column + span; ++c)
                taken[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
        }
        auto* shown =
            new SummaryTile(tileTitle(tile), TileTarget{windowOf(tile), std::nullopt}, this);
        // The object name is "tile" followed by the title with its spaces removed.
        shown->setObjectName(u"tile" + QString(tileTitle(tile)).remove(u' '));
        // Every choice in the tile, whether of the tile itself, a row or a chart bar, goes to
        // open.
        connect(shown, &SummaryTile::targetChosen, this, &TfrmSummary::open);
        m_grid->addWidget(shown, row, column, span, span);
        m_tiles.emplace(tile, shown);
    }
    // When no tile is allowed, a label takes the grid's place and refresh queues nothing.
    if (m_tiles.empty())
        m_grid->addWidget(
            new QLabel(QStringLiteral("Your access rights allow none of the summary's figures."),
                       this),
            0, 0);
}

SummaryTile* TfrmSummary::tile(Tile which) const
{
    const auto found = m_tiles.find(which);
    return found == m_tiles.end() ? nullptr : found->second;
}

void TfrmSummary::refresh()
{
    // Everything from the last computation is dropped, so each tile is refilled from the new
    // request only.
    m_summary = Summary{};
    m_summary.request.period = core::GLPeriod{m_year->value(), m_period->value()};
    const QVariant currency = m_currency->currentData();
    // The home item has no data, so the request keeps an empty currencyID.
    if (currency.isValid())
        m_summary.request.currencyID = currency.toInt();
    m_summary.request.today = QDate::currentDate();
    m_pending.clear();
    for (const auto& [which, shown] : m_tiles) {
        // Each tile shows its placeholder and ignores clicks until showTile fills it.
        shown->showComputing();
        m_pending.push_back(which);
    }
    // In the order they are shown.
    std::sort(m_pending.begin(), m_pending.end());
    // Sorted ascending and then reversed, so the lowest Tile sits at the back, where
    // computeNextTile takes from first.
    std::reverse(m_pending.begin(), m_pending.end());
    if (!m_pending.empty())
        m_timer.start();
}

bool TfrmSummary::computeNextTile()
{
    if (m_pending.empty())
        return false;
    const Tile next = m_pending.back();
    m_pending.pop_back();
    // Adds this tile's figures to m_summary, which showTile then reads.
    computeTile(m_context.db, next, m_allows, m_summary);
    showTile(next);
    if (m_pending.empty()) {
        // Stopped here as well as in the timer's handler, so a drain from printSummary also leaves
        // the timer stopped. computed is emitted once, after the last tile.
        m_timer.stop();
        emit computed();
    }
    // False when this call took the last tile or found none; true while tiles remain.
    return !m_pending.empty();
}

void TfrmSummary::showTile(Tile which)
{
    SummaryTile* shown = tile(which);
    // Tiles the rights leave out have no widget.
    if (shown == nullptr)
        return;
    const QLocale& locale = m_context.locale;
    std::vector<QStringList> rows;
    std::vector<std::optional<TileTarget>> targets;
    std::vector<std::optional<TileTarget>> chartTargets;
    QStringList captions;
    switch (which) {
    case Tile::Cash: {
        // True for the home-currency item. Only then does each bank get a third column with its
        // amount in home currency.
        const bool home = !m_summary.request.currencyID;
        // A bank's bar opens its book, as its line does.
        chartTargets.resize(m_summary.cash->banks.size());
        if (home)
            captions = QStringList{QStringLiteral("Bank"), QStringLiteral("Balance"),
                                   QStringLiteral("Home")};
        for (const BankBalance& bank : m_summary.cash->banks) {
            QStringList cells{bank.currencyName.isEmpty()
                                  ? bank.bankName
                                  : bank.bankName + u" (" + bank.currencyName + u')',
                              bank.balance.toDisplayText(locale)};
            if (home)
                cells << bank.home.toDisplayText(locale);
            rows.push_back(cells);
            targets.push_back(TileTarget{windowOf(which), bank.bankID});
            // targets.size() - 1 is this bank's index, so bar i of the chart opens the same book
            // as line i.
            chartTargets[targets.size() - 1] = targets.back();
        }
        // The total goes in the last cell: under Home when three columns are shown, else under
        // Balance. It has no target, so it opens the tile's window.
        QStringList total{QStringLiteral("Total")};
        if (home)
            total << QString();
        total << m_summary.cash->total.toDisplayText(locale);
        rows.push_back(total);
        break;
    }
    case Tile::Year: {
        captions = QStringList{QStringLiteral("Period"),   QStringLiteral("Revenue"),
                               QStringLiteral("Budget"),   QStringLiteral("Last year"),
                               QStringLiteral("Expenses"), QStringLiteral("Budget"),
                               QStringLiteral("Last year")};
        for (const PeriodFigures& period : m_summary.year->periods) {
            rows.push_back({QString::number(period.period), period.revenue.toDisplayText(locale),
                            period.revenueBudget.toDisplayText(locale),
                            period.revenueLastYear.toDisplayText(locale),
                            period.expenses.toDisplayText(locale),
                            period.expensesBudget.toDisplayText(locale),
                            period.expensesLastYear.toDisplayText(locale)});
        }
        // Only the Year tile sets the note; showComputing cleared it for every tile.
        shown->setNote(u"Net income to date: " +
                       m_summary.year->netIncomeToDate.toDisplayText(locale));
        break;
    }
    case Tile::Unbilled:
        captions = QStringList{QStringLiteral("Customer"), QStringLiteral("Hours"),
                               QStringLiteral("Amount")};
        for (const UnbilledCustomer& customer : m_summary.unbilled->customers)
            rows.push_back({customer.customerName, hoursText(customer.hours, locale),
                            customer.amount.toDisplayText(locale)});
        rows.push_back({QStringLiteral("Total"), hoursText(m_summary.unbilled->hours, locale),
                        m_summary.unbilled->amount.toDisplayText(locale)});
        break;
    case Tile::WorkWaiting: {
        const WorkWaiting& work = *m_summary.work;
        // Lists with an empty count are left out, and a target is pushed only together with its
        // row, so rows and targets stay aligned.
        const std::tuple<const char*, const char*, std::optional<int>> lists[] = {
            {"Journal vouchers", "frmJVs", work.vouchers},
            {"AP invoices", "frmAPInvoices", work.apInvoices},
            {"AP cheques", "frmAPCheques", work.apCheques},
            {"AR invoices", "frmARInvoices", work.arInvoices},
            {"AR payments", "frmARPayments", work.arPayments},
        };
        for (const auto& [label, window, count] : lists) {
            if (!count)
                continue;
            rows.push_back({QString::fromLatin1(label), locale.toString(*count)});
            targets.push_back(TileTarget{QString::fromLatin1(window), std::nullopt});
        }
        break;
    }
    case Tile::Receivables:
    case Tile::Payables:
        // These rows get no targets, so each one opens the tile's window.
        for (const TileLine& line : tileLines(m_summary, which))
            rows.push_back({line.label, valueText(line, locale)});
        break;
    }
    // Every tile ends here. Tiles other than Cash pass no chart targets, so a click on their chart
    // opens the tile's window.
    shown->setTable(captions, rows, targets);
    if (std::optional<reports::ChartData> chart = tileChart(m_summary, which))
        shown->setChart(new reports::ChartView(std::move(*chart), locale), chartTargets);
    else
        shown->clearChart();
}

void TfrmSummary::open(const TileTarget& target)
{
    // Nothing opens without a navigator or a window name.
    if (m_context.navigator != nullptr && !target.window.isEmpty())
        m_context.navigator->openListOnRow(target.window, target.key);
}

void TfrmSummary::printSummary()
{
    // Every tile, worked out before it prints.
    while (computeNextTile()) {
    }
    SummaryReportOptions options;
    // The currency name follows the request's currencyID, which is empty for the home currency.
    options.currencyName = amountsCurrencyName(m_context.db, m_summary.request.currencyID);
    auto report = buildSummaryReport(m_summary, options);
    report->locale = m_context.locale;
    reports::TfrmPreview::preview(std::move(report), m_context.messages);
}

} // namespace summary
