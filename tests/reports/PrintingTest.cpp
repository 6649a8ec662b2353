/*
 * Tests for printing a finished page store to a target and for choosing the paper.
 * `RecordingTarget` stands in for a printer and records each run as a list of page numbers. This
 * lets the tests check how page ranges, copies and collation split into runs. Variants of the
 * target check that a run which fails to end stops the remaining copies, and that a target taking
 * every copy in one run gets them in collated or uncollated order. The `PageSetup` tests check
 * which paper and printable area `choose` picks for each orientation and printer setting.
 */
#include "PagePrinting.h"
#include "PageSetup.h"

#include "ReportsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// Records the pages of each run instead of printing them.
class RecordingTarget : public PrintTarget {
public:
    bool beginRun(const PageStore&) override
    {
        // Every call to `beginRun` opens a new run list, so the number of lists is the number of
        // runs.
        runs.append(QList<int>());
        return true;
    }
    void printPage(const ReportPage&, int pageNumber) override { runs.last() << pageNumber; }
    bool endRun() override { return true; }

    QList<QList<int>> runs;
};

// Builds a complete store of `count` blank pages. `markComplete` lets printing treat the page
// count as final.
std::unique_ptr<PageStore> storeOfPages(int count)
{
    auto store = std::make_unique<PageStore>();
    for (int i = 0; i < count; ++i)
        store->addPage(ReportPage());
    store->markComplete();
    return store;
}

TEST(PagePrinting, EachCopyIsACompleteRunOfTheRange)
{
    // The page range is 1-based. First and last both 0 mean every page. A range past the end is
    // cut at the last page, 0 copies print once, and a range whose first page is after its last
    // prints nothing.
    const struct {
        const char* what;
        int first;
        int last;
        int copies;
        QList<QList<int>> expected;
    } cases[] = {
        {"every page", 0, 0, 1, {{1, 2, 3, 4, 5}}},
        {"pages 2 to 3, two copies", 2, 3, 2, {{2, 3}, {2, 3}}},
        {"one page", 4, 4, 1, {{4}}},
        {"a range past the end stops at the last page", 4, 9, 1, {{4, 5}}},
        {"no copies count as one", 1, 2, 0, {{1, 2}}},
        {"an empty range prints nothing", 4, 3, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto store = storeOfPages(5);
        store->settings().firstPage = c.first;
        store->settings().lastPage = c.last;
        store->settings().copies = c.copies;
        RecordingTarget target;
        int between = 0;
        // The callback runs only between runs, so for example two copies give one call and a
        // single run gives none.
        EXPECT_TRUE(printPageStore(*store, target, [&] { ++between; }));
        EXPECT_EQ(target.runs, c.expected);
        // The max keeps the expected count at zero when no run happens at all.
        EXPECT_EQ(between, std::max<qsizetype>(0, c.expected.size() - 1));
    }
}

TEST(PagePrinting, AFailedRunStopsTheCopies)
{
    // `endRun` fails at the end of the first copy.
    struct FailingTarget : RecordingTarget {
        bool endRun() override { return false; }
    } target;
    const auto store = storeOfPages(2);
    store->settings().copies = 3;
    EXPECT_FALSE(printPageStore(*store, target));
    // Only one run is recorded, so the second and third copies never start.
    EXPECT_EQ(target.runs.size(), 1);
}

// A run of its own per copy would write the file again: a file takes them all in one run.
TEST(PagePrinting, ATargetThatWritesAFileTakesEveryCopyInOneRun)
{
    struct FileTarget : RecordingTarget {
        bool takesCopiesInOneRun() const override { return true; }
    };
    const struct {
        const char* what;
        int copies;
        bool collate;
        QList<QList<int>> expected;
    } cases[] = {
        {"collated", 2, true, {{2, 3, 2, 3}}},
        {"not collated", 2, false, {{2, 2, 3, 3}}},
        {"one copy", 1, false, {{2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto store = storeOfPages(5);
        store->settings().firstPage = 2;
        store->settings().lastPage = 3;
        store->settings().copies = c.copies;
        store->settings().collate = c.collate;
        FileTarget target;
        int between = 0;
        EXPECT_TRUE(printPageStore(*store, target, [&] { ++between; }));
        EXPECT_EQ(target.runs, c.expected);
        // With a single run there is nothing between runs, so the callback is never called.
        EXPECT_EQ(between, 0);
    }
}

TEST(PageSetup, PaperFollowsThePrinterAndTheA4Setting)
{
    const QPageSize a4(QPageSize::A4), letter(QPageSize::Letter), legal(QPageSize::Legal);
    const struct {
        const char* what;
        bool printerIsA4;
        QPageLayout::Orientation orientation;
        std::optional<QPageSize> printerPaper;
        QPageSize expected;
    } cases[] = {
        {"A4 set, portrait", true, QPageLayout::Portrait, letter, a4},
        {"A4 set, landscape", true, QPageLayout::Landscape, letter, a4},
        {"A4 set, no printer", true, QPageLayout::Portrait, std::nullopt, a4},
        {"portrait takes the printer's paper", false, QPageLayout::Portrait, legal, legal},
        {"portrait without a printer", false, QPageLayout::Portrait, std::nullopt, letter},
        {"landscape is Letter", false, QPageLayout::Landscape, legal, letter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageSetup setup = PageSetup::choose(c.printerIsA4, c.orientation, c.printerPaper);
        EXPECT_TRUE(setup.paper.isEquivalentTo(c.expected)) << setup.paper.name().toStdString();
        EXPECT_EQ(setup.orientation, c.orientation);
    }
}

TEST(PageSetup, LandscapeTurnsTheSheet)
{
    PageSetup setup = PageSetup::choose(false, QPageLayout::Landscape, std::nullopt);
    // Letter is 612 by 792 points, so turning it gives 792 by 612. A 36-point margin on every side
    // leaves 792 - 72 = 720 by 612 - 72 = 540.
    EXPECT_EQ(setup.sizePoints(), QSizeF(792, 612));
    EXPECT_EQ(setup.printableRect(), QRectF(36, 36, 720, 540));
}

} // namespace
