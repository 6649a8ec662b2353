// The summary window on the sample company: it shows at once with every tile waiting and fills
// them one per turn, shows only the tiles the rights allow, opens the window behind a tile or a
// figure on a click or Enter, and shows the figures the rules work out.

#include "TfrmSummary.h"
#include "SummaryBooks.h"

#include "ChartView.h"
#include "ListNavigator.h"
#include "Messages.h"
#include "OpenWindows.h"
#include "ScriptedResponder.h"
#include "UrlOpener.h"
#include "dmLookUps.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using summary::Tile;
using summarytest::InitBooks;

namespace {

// Ignores every URL it is given, so the window context has an opener that does nothing.
class NoUrls : public ui::UrlOpener {
public:
    void openUrl(const QUrl&) override {}
};

// Records each open request as "list/key", or "list/first" when no key is passed. The tests
// compare `opened` with strings such as "frmBankBook/first" or "frmBankBook/" plus a bank's ID.
class RecordingNavigator : public ui::ListNavigator {
public:
    void openListOnRow(const QString& listName, std::optional<qint64> key) override
    {
        opened << listName + u'/' + (key ? QString::number(*key) : u"first"_s);
    }
    QStringList opened;
};

// The sample company, its vouchers posted, with what a window receives.
struct SummaryWindowBooks : InitBooks {
    // Members are initialised in declaration order, not in the order of this list. locale and
    // responder must therefore stay declared above messages and lookups, which use them, and
    // context must stay last. The navigator is not part of the brace initialiser, so it is
    // attached afterwards.
    SummaryWindowBooks()
        : InitBooks(true, true)
        , messages(&responder)
        , lookups(db(), locale)
        , context{db(), messages, lookups, urls, locale}
    {
        context.navigator = &navigator;
    }
    // This body runs before the InitBooks base is destroyed, so the open windows are deleted while
    // db() still exists.
    ~SummaryWindowBooks() { testsupport::deleteOpenWindows(); }

    QLocale locale{QLocale::English, QLocale::UnitedStates};
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    NoUrls urls;
    RecordingNavigator navigator;
    ui::WindowContext context;
};

// The lambda captures the list by value, so it can outlive the argument. A right counts only if
// its name is listed exactly. An empty list grants nothing.
summary::RightCheck rights(const QStringList& granted)
{
    return [granted](const QString& right) {
        return granted.contains(right);
    };
}

// The first five open the tiles' windows (frmBankBook, frmARReports, frmAPReports, frmGLReports,
// frmTimeReports). The other five are lists that the work-waiting tile counts and opens.
const QStringList EveryRight = {"BankBook", "ARReports",  "APReports", "GLReports",  "TimeReports",
                                "JVs",      "APInvoices", "APCheques", "ARInvoices", "ARPayments"};

// computeNextTile returns false once no tile is left waiting, which ends the loop.
void computeAll(summary::TfrmSummary& window)
{
    while (window.computeNextTile()) {
    }
}

// A cell without an item reads as an empty string rather than dereferencing null.
QString cellText(const summary::SummaryTile& tile, int row, int column)
{
    const QTableWidgetItem* item = tile.table()->item(row, column);
    return item ? item->text() : QString();
}

// Returns the first row whose column 0 holds the label, or -1. The tests treat any value of 0 or
// more as "the row is there".
int rowNamed(const summary::SummaryTile& tile, const QString& label)
{
    for (int row = 0; row < tile.table()->rowCount(); ++row) {
        if (cellText(tile, row, 0) == label)
            return row;
    }
    return -1;
}

} // namespace

TEST(TfrmSummary, ShowsAtOnceAndFillsOneTileATurn)
{
    SummaryWindowBooks books;
    summary::TfrmSummary window(books.context, rights(EveryRight));
    // The window is shown before anything is computed: every tile exists at once and waits for its
    // figures.
    window.show();
    int waiting = 0;
    for (Tile tile : summary::allTiles()) {
        ASSERT_NE(window.tile(tile), nullptr);
        waiting += window.tile(tile)->isComputing() ? 1 : 0;
    }
    EXPECT_EQ(waiting, summary::TileCount);
    // Each call fills exactly one tile. After turn n, n tiles have left the computing state, and
    // after the last turn all of them have.
    for (int turn = 1; turn <= summary::TileCount; ++turn) {
        window.computeNextTile();
        int filled = 0;
        for (Tile tile : summary::allTiles())
            filled += window.tile(tile)->isComputing() ? 0 : 1;
        EXPECT_EQ(filled, turn);
    }
    EXPECT_FALSE(window.isComputing());
    EXPECT_FALSE(window.computeNextTile());
}

TEST(TfrmSummary, ShowsOnlyTheTilesTheRightsAllow)
{
    const struct {
        const char* name;
        QStringList granted;
        std::vector<Tile> shown;
    } cases[] = {
        {"every right",
         EveryRight,
         {Tile::Cash, Tile::Receivables, Tile::Payables, Tile::Year, Tile::Unbilled,
          Tile::WorkWaiting}},
        {"no ARReports",
         {"BankBook", "APReports", "GLReports", "TimeReports", "JVs"},
         {Tile::Cash, Tile::Payables, Tile::Year, Tile::Unbilled, Tile::WorkWaiting}},
        {"the bank book and one list", {"BankBook", "APCheques"}, {Tile::Cash, Tile::WorkWaiting}},
        {"none", {}, {}},
    };
    // One set of books serves every case, while each case builds a fresh window with its own
    // rights.
    SummaryWindowBooks books;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        summary::TfrmSummary window(books.context, rights(c.granted));
        computeAll(window);
        for (Tile tile : summary::allTiles()) {
            // window.tile returns nullptr for a tile the rights leave out, so a tile should exist
            // exactly when the case lists it.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), tile) != c.shown.end();
            EXPECT_EQ(window.tile(tile) != nullptr, expected)
                << summary::tileTitle(tile).toStdString();
        }
        if (window.tile(Tile::WorkWaiting)) {
            // Only the lists the user may open are counted.
            const summary::SummaryTile& work = *window.tile(Tile::WorkWaiting);
            EXPECT_EQ(rowNamed(work, u"AP cheques"_s) >= 0, c.granted.contains(u"APCheques"_s));
            EXPECT_EQ(rowNamed(work, u"Journal vouchers"_s) >= 0, c.granted.contains(u"JVs"_s));
        }
        // With no tile at all, the window must still hold a label. Only its presence is checked.
        if (c.shown.empty()) {
            EXPECT_NE(window.findChild<QLabel*>(), nullptr);
        }
    }
}

TEST(TfrmSummary, AClickOrEnterOpensTheWindowBehindATileOrAFigure)
{
    SummaryWindowBooks books;
    summary::TfrmSummary window(books.context, rights(EveryRight));
    // The window is shown so the widgets get geometry, which the clicks below need.
    window.show();
    computeAll(window);
    const struct {
        Tile tile;
        const char* opened;
    } titles[] = {
        {Tile::Cash, "frmBankBook/first"},        {Tile::Receivables, "frmARReports/first"},
        {Tile::Payables, "frmAPReports/first"},   {Tile::Year, "frmGLReports/first"},
        {Tile::Unbilled, "frmTimeReports/first"}, {Tile::WorkWaiting, "frmJVs/first"},
    };
    for (const auto& c : titles) {
        SCOPED_TRACE(summary::tileTitle(c.tile).toStdString());
        // Cleared before each click, so exactly one request is expected from it.
        books.navigator.opened.clear();
        QTest::mouseClick(window.tile(c.tile)->titleLabel(), Qt::LeftButton);
        EXPECT_EQ(books.navigator.opened, QStringList{QString::fromLatin1(c.opened)});
    }

    // Anywhere else on a tile opens it too: its frame, its note, the room under its figures.
    summary::SummaryTile& payables = *window.tile(Tile::Payables);
    QTableWidget* owed = payables.table();
    const QRect lastRow = owed->visualItemRect(owed->item(owed->rowCount() - 1, 0));
    // At least 10 pixels must be free below the last row, so the click at bottom + 8 lands in
    // empty viewport space and not on a row.
    ASSERT_LT(lastRow.bottom() + 10, owed->viewport()->height());
    const struct {
        const char* name;
        QWidget* widget;
        QPoint at;
        const char* opened;
    } elsewhere[] = {
        {"frame", &payables, QPoint(2, payables.height() - 2), "frmAPReports/first"},
        {"under the figures", owed->viewport(), QPoint(lastRow.center().x(), lastRow.bottom() + 8),
         "frmAPReports/first"},
        {"note", window.tile(Tile::Year)->noteLabel(), QPoint(2, 2), "frmGLReports/first"},
    };
    for (const auto& c : elsewhere) {
        SCOPED_TRACE(c.name);
        books.navigator.opened.clear();
        QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(books.navigator.opened, QStringList{QString::fromLatin1(c.opened)});
    }

    // A bank opens the bank book on that bank; a list of waiting documents opens that list.
    const summary::SummaryTile& cash = *window.tile(Tile::Cash);
    // The first bank listed in the summary should match row 0 of the tile's table. Clicking its
    // column 1 opens the bank book keyed by that bank's ID.
    const summary::BankBalance& first = window.summary().cash->banks.front();
    books.navigator.opened.clear();
    QTableWidget* banks = cash.table();
    QTest::mouseClick(banks->viewport(), Qt::LeftButton, {},
                      banks->visualItemRect(banks->item(0, 1)).center());
    EXPECT_EQ(books.navigator.opened,
              QStringList{u"frmBankBook/"_s + QString::number(first.bankID)});

    const summary::SummaryTile& work = *window.tile(Tile::WorkWaiting);
    const int payments = rowNamed(work, u"AR payments"_s);
    ASSERT_GE(payments, 0);
    books.navigator.opened.clear();
    // The table takes focus and the current cell is set to the AR payments row, so Return acts on
    // that row.
    work.table()->setFocus();
    work.table()->setCurrentCell(payments, 0);
    QTest::keyClick(work.table(), Qt::Key_Return);
    EXPECT_EQ(books.navigator.opened, QStringList{u"frmARPayments/first"_s});

    // Nothing opens while a tile waits for its figures.
    window.refresh();
    books.navigator.opened.clear();
    QTest::mouseClick(window.tile(Tile::Year)->titleLabel(), Qt::LeftButton);
    EXPECT_TRUE(books.navigator.opened.isEmpty());
}

TEST(TfrmSummary, ShowsTheFiguresOfTheRulesInTheChosenCurrency)
{
    SummaryWindowBooks books;
    summary::TfrmSummary window(books.context, rights(EveryRight));
    computeAll(window);
    const summary::SummaryRequest request = window.summary().request;
    // The expected figures are recomputed directly with the window's own request and formatted
    // with the fixture's US English locale.
    const summary::ReceivableFigures receivables = summary::receivableFigures(books.db(), request);
    const summary::SummaryTile& aged = *window.tile(Tile::Receivables);
    const int total = rowNamed(aged, u"Total"_s);
    ASSERT_GE(total, 0);
    EXPECT_EQ(cellText(aged, total, 1), receivables.total.toDisplayText(books.locale));
    EXPECT_NE(receivables.total, core::Money());

    const summary::CashFigures cash = summary::cashFigures(books.db(), request);
    const summary::SummaryTile& banks = *window.tile(Tile::Cash);
    // The table has one row per bank plus a totals row. For example, 3 banks give 4 rows, and the
    // total sits in row 3, column 2.
    ASSERT_EQ(banks.table()->rowCount(), static_cast<int>(cash.banks.size()) + 1);
    EXPECT_EQ(cellText(banks, static_cast<int>(cash.banks.size()), 2),
              cash.total.toDisplayText(books.locale));

    // Euros: the euro bank alone, in euros.
    QComboBox* currency = window.currencyBox();
    const int euros = currency->findText(u"Euros"_s);
    // The currency must be found at an index of 1 or more, not at the first entry.
    ASSERT_GE(euros, 1);
    currency->setCurrentIndex(euros);
    // setCurrentIndex does not emit activated, since Qt sends that signal only for a user's pick.
    // It is therefore emitted by hand, as the user's choice would.
    emit currency->activated(euros);
    // The new currency sends the cash tile back to waiting until it is computed again.
    EXPECT_TRUE(window.tile(Tile::Cash)->isComputing());
    computeAll(window);
    ASSERT_TRUE(window.summary().request.currencyID.has_value());
    // Two rows: the euro bank and the totals row.
    EXPECT_EQ(window.tile(Tile::Cash)->table()->rowCount(), 2);
}

TEST(TfrmSummary, TilesDrawTheirChartsAndABarOpensWhatItShows)
{
    SummaryWindowBooks books;
    summary::TfrmSummary window(books.context, rights(EveryRight));
    window.show();
    computeAll(window);
    for (Tile tile : summary::allTiles()) {
        SCOPED_TRACE(summary::tileTitle(tile).toStdString());
        // Every tile except Payables and WorkWaiting carries a chart.
        const bool charted = tile != Tile::Payables && tile != Tile::WorkWaiting;
        const reports::ChartView* chart = window.tile(tile)->chart();
        ASSERT_EQ(chart != nullptr, charted);
        if (chart) {
            EXPECT_TRUE(chart->isVisible());
        }
    }
    // The year to the period chosen.
    EXPECT_EQ(window.tile(Tile::Year)->chart()->chart().categories.size(),
              window.summary().request.period.period);

    // A bank's bar opens its book; a bucket's the aged lists, as the tile does.
    const auto clickABar = [&books](reports::ChartView& chart) {
        books.navigator.opened.clear();
        chart.resize(300, 150);
        // Item rectangles are in points (1/72 inch), while clicks are in pixels. At 96 dpi the
        // scale is 1.333, so a bar centred at (60, 45) points is clicked at (80, 60) pixels.
        const qreal scale = chart.logicalDpiX() / 72.0;
        for (const reports::PageItem& item : chart.items()) {
            // Only a filled rectangle with a category of 0 or more is a bar. Its category is
            // returned so the caller can tell which bar was hit.
            if (item.category >= 0 && item.kind == reports::PageItem::Kind::FilledRect) {
                QTest::mouseClick(&chart, Qt::LeftButton, {},
                                  (item.rect.center() * scale).toPoint());
                return item.category;
            }
        }
        ADD_FAILURE() << "no bar";
        return -1;
    };
    const int bank = clickABar(*window.tile(Tile::Cash)->chart());
    ASSERT_GE(bank, 0);
    EXPECT_EQ(books.navigator.opened,
              QStringList{
                  u"frmBankBook/"_s +
                  QString::number(window.summary().cash->banks[static_cast<size_t>(bank)].bankID)});
    clickABar(*window.tile(Tile::Receivables)->chart());
    EXPECT_EQ(books.navigator.opened, QStringList{u"frmARReports/first"_s});

    // Worked out again: no chart while the figures are computed, a new one after.
    window.refresh();
    // While the tile waits, its chart area is hidden.
    EXPECT_FALSE(window.tile(Tile::Year)->chartArea()->isVisible());
    computeAll(window);
    EXPECT_TRUE(window.tile(Tile::Year)->chartArea()->isVisible());
    // Exactly one ChartView after recomputing: the new chart replaces the old one rather than
    // being added beside it.
    EXPECT_EQ(window.tile(Tile::Year)->findChildren<reports::ChartView*>().size(), 1);
}
