/*
 * Tests TableView against a virtual clock, with a TouchDispatcher on a 320×568 root holding a
 * 320×400 table. A configurable data source and delegate counts the cells it builds and the rows
 * it is told were selected. Each test sets rows, heights or headers on the source, then calls
 * connect() or sets its own source, and lays out before checking anything. The checks cover row
 * geometry, cell reuse and stacking order, sticky headers, selection, and swipe buttons. They also
 * cover the table header and footer views and when the load-more footer and refresh header fire.
 * Two parameterized suites run the geometry and load-more cases.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "platform/ui/lists/SwipeTableCell.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/controllers/TouchDispatcher.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::ui {
namespace {

// Data source and delegate with configurable sections and heights; counts the cells it makes.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry per section giving its row count; the default is a single section of ten rows.
    std::vector<long> rows{10};
    // nullopt leaves the height to the table, which gives 44 in these tests; tests replace the
    // function to force fixed, negative or NaN heights.
    std::function<std::optional<double>(const IndexPath&)> rowHeight = [](const IndexPath&) { return std::nullopt; };
    std::map<long, double> headerHeights;
    // Counts only cells built because dequeue gave nothing, so a test can tell fresh cells from
    // reused ones.
    int created = 0;
    std::vector<IndexPath> selected;

    long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(rows.size()); }
    long numberOfRowsInSection(TableView&, long section) override { return rows[static_cast<std::size_t>(section)]; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        // Dequeues before building, and sets the label on every call, so a reused cell never keeps
        // the text of the row it showed before.
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Cell");
            ++created;
        }
        cell->textLabel()->setText(ip.description());
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override { return rowHeight(ip); }
    // Sections missing from the map answer nullopt; in the geometry cases such a section gets no
    // header height.
    std::optional<double> heightForHeaderInSection(TableView&, long section) override {
        auto it = headerHeights.find(section);
        if (it == headerHeights.end()) return std::nullopt;
        return it->second;
    }
    std::shared_ptr<View> viewForHeaderInSection(TableView&, long section) override {
        auto v = std::make_shared<View>();
        // The tag is 100 plus the section, so section 0's header carries tag 100 and a test can
        // tell which view the table placed.
        v->setTag(100 + section);
        return v;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { selected.push_back(ip); }
};

class TableViewTest : public VirtualClockTest {
protected:
    // The table goes under the root before each test, so layout and touches reach it through the
    // root.
    void SetUp() override {
        VirtualClockTest::SetUp();
        root->addSubview(table);
    }
    void TearDown() override {
        VirtualClockTest::TearDown();
    }
    // The same object serves as data source and delegate; the layout makes the table build its
    // visible cells before the test reads them.
    void connect() {
        table->setDataSource(source);
        table->setDelegate(source);
        root->layoutIfNeeded();
    }

    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 568));
    std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 320, 400));
    std::shared_ptr<Source> source = std::make_shared<Source>();
    // Declared after root because members are built in declaration order; the dispatcher needs the
    // root to exist.
    TouchDispatcher touches{root};
};

struct GeometryCase {
    const char* name;
    std::vector<long> rows;
    std::optional<double> fixedHeight;  // the delegate's answer for every row (none: the table's 44)
    std::map<long, double> headers;
    // Written {section, row}; {0, 3} is the fourth row of the first section.
    IndexPath probe;
    Rect expectedRow;
    double expectedContentHeight;
};

class TableGeometryTest : public TableViewTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(TableGeometryTest, RowsStackUnderTheirSectionHeaders) {
    const auto& c = GetParam();
    source->rows = c.rows;
    auto h = c.fixedHeight;
    source->rowHeight = [h](const IndexPath&) { return h; };
    source->headerHeights = c.headers;
    connect();
    // For accountTab: section 0 has no header and one 40-point row (0..40). Section 1's 16-point
    // header ends at 56, and its row 1 follows row 0 at 96..136, which is also the content height.
    EXPECT_EQ(table->rectForRowAtIndexPath(c.probe), c.expectedRow);
    EXPECT_DOUBLE_EQ(table->contentSize().height, c.expectedContentHeight);
    // Hit-testing the expected rect's middle must return the probe, so the rect lookup and the
    // point lookup agree.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, c.expectedRow.midY()}), c.probe);
}

// For emptySectionBetween: row (0,0) covers 0..30, and each of sections 1 and 2 adds a 10-point
// header. The empty section adds no rows, so row (2,0) starts at 50 and the content ends at 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableGeometryTest,
    ::testing::Values(
        GeometryCase{"defaultHeight", {5}, std::nullopt, {}, {0, 3}, Rect(0, 132, 320, 44), 220},
        GeometryCase{"accountTab", {1, 2}, 40.0, {{0, 0.0}, {1, 16.0}}, {1, 1}, Rect(0, 96, 320, 40), 136},
        GeometryCase{"announcementRows", {3}, 75.0, {}, {0, 2}, Rect(0, 150, 320, 75), 225},
        GeometryCase{"emptySectionBetween", {1, 0, 1}, 30.0, {{1, 10.0}, {2, 10.0}}, {2, 0}, Rect(0, 50, 320, 30),
                     80}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndReloadReusesThem) {
    connect();
    auto cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 10u);  // 400 / 44 rounds up: rows 0..9 touch the view
    EXPECT_EQ(source->created, 10);
    auto firstCell = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(firstCell);
    EXPECT_EQ(table->indexPathForCell(*firstCell), (IndexPath{0, 0}));

    // Thirty rows and a reload must build nothing new: the ten cells in view go back to the pool
    // and are handed out again, so the sorted pointer lists match.
    source->rows = {30};
    table->reloadData();
    root->layoutIfNeeded();
    EXPECT_EQ(source->created, 10);  // every row in view got a reused cell
    auto again = table->visibleCells();
    std::sort(cells.begin(), cells.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, cells);
}

// As on the phone: a reload with fewer rows brings an offset left past the new end back to it, so the last rows
// show instead of empty space.
TEST_F(TableViewTest, AReloadWithFewerRowsBringsTheOffsetBackToTheNewEnd) {
    // Fifty rows give 2200 points, so 1500 is a valid offset; after reloading 12 rows the content
    // is 528 high and the largest offset is 528 − 400 = 128.
    source->rows = {50};
    connect();
    table->setContentOffset({0, 1500});
    root->layoutIfNeeded();
    source->rows = {12};
    table->reloadData();
    root->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 12 * 44 - 400);
    const auto rows = table->indexPathsForVisibleRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), (IndexPath{0, 11}));
    // Fewer rows than fill the view: back to the top.
    source->rows = {3};
    table->reloadData();
    root->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(table->visibleCells().size(), 3u);
}

TEST_F(TableViewTest, ScrollingHandsOutCellsThatLeftTheView) {
    source->rows = {100};
    connect();
    // The offset 2200 puts row 50 at the top edge. The jump hands out the cells that left the
    // view, so the count stays at the ten built first plus at most one.
    table->setContentOffset({0, 44 * 50});
    root->layoutIfNeeded();
    EXPECT_LE(source->created, 11);
    auto rows = table->indexPathsForVisibleRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), (IndexPath{0, 50}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 50})->textLabel()->text(), "[0, 50]");
    // Row 0 is out of view, so the table holds no cell for it and answers null.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
}

// Each row's cell lies in front of the cells of the rows below it (a drawing that hangs over a row's bottom edge,
// such as a hairline, is not covered by the next row), however the rows came into view.
TEST_F(TableViewTest, UpperRowsStayInFrontOfTheRowsBelowWhicheverWayTheListMoves) {
    struct Path {
        const char* name;
        std::vector<double> offsets;  // the offsets the list passes through, in order
        // When set, the reload runs after the first offset is set and before layout, so the cells
        // it makes are laid out at that offset.
        bool reloadFirst;             // the data reloaded at the first offset
    };
    const std::vector<Path> paths{
        {"down a row at a time", {0, 22, 44, 66, 88, 110, 132}, false},
        {"up a row at a time", {44 * 40, 44 * 40 - 22, 44 * 39, 44 * 38 - 10, 44 * 37, 44 * 36}, false},
        {"up a few rows at once", {44 * 40, 44 * 37, 44 * 33}, false},
        {"up after a reload", {44 * 40, 44 * 40 - 5, 44 * 39 - 5, 44 * 38 - 5}, true},
        {"up to the top from the end", {44 * 90, 44 * 60, 44 * 3, 44 * 2, 44, 0}, false},
    };
    source->rows = {100};
    connect();
    for (const auto& path : paths) {
        for (std::size_t i = 0; i < path.offsets.size(); ++i) {
            table->setContentOffset({0, path.offsets[i]});
            if (i == 0 && path.reloadFirst) table->reloadData();
            root->layoutIfNeeded();
            const auto subviews = table->subviews();
            // The position of a row's cell among the table's subviews, where a later index draws
            // in front; a row without a cell gives subviews.size().
            const auto depth = [&](const IndexPath& ip) {
                const auto cell = table->cellForRowAtIndexPath(ip);
                return std::find(subviews.begin(), subviews.end(), cell) - subviews.begin();
            };
            const auto rows = table->indexPathsForVisibleRows();
            ASSERT_GE(rows.size(), 2u) << path.name;
            // Each upper row must have the higher index, meaning it draws in front of the row
            // directly below it.
            for (std::size_t r = 1; r < rows.size(); ++r)
                EXPECT_GT(depth(rows[r - 1]), depth(rows[r]))
                    << path.name << ", offset " << path.offsets[i] << ": " << rows[r - 1].description() << " behind "
                    << rows[r].description();
        }
    }
}

TEST_F(TableViewTest, DequeueWithRegisteredClassNeverGivesNothing) {
    table->registerCellClass<TableViewCell>("Registered");
    // With a class registered, the form taking an index path builds a cell when the pool is empty.
    // The one-argument form with an unknown identifier gives null.
    auto cell = table->dequeueReusableCellWithIdentifier("Registered", {0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "Registered");
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Unknown"), nullptr);
}

TEST_F(TableViewTest, PlainHeadersStickToTheTopWhileTheirSectionShows) {
    source->rows = {20, 20};
    source->headerHeights = {{0, 20.0}, {1, 20.0}};
    connect();
    // Section 0's header scrolls to y 0..20 in content, but at offset 100 it must sit at y 100,
    // the visible top.
    table->setContentOffset({0, 100});
    root->layoutIfNeeded();
    auto header = table->headerViewForSection(0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tag(), 100);
    EXPECT_DOUBLE_EQ(header->frame().y(), 100);
    // Section 1's header follows section 0's 20-point header and its twenty 44-point rows: 20 +
    // 880 = 900.
    EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 20 + 20 * 44, 320, 20));
}

TEST_F(TableViewTest, TapSelectsTheRowAndTellsTheDelegate) {
    connect();
    // y 98 lies in row 2, which spans 88..132.
    touches.tap({100, 44 * 2 + 10});
    ASSERT_EQ(source->selected.size(), 1u);
    EXPECT_EQ(source->selected[0], (IndexPath{0, 2}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    // The cell's selected flag is already cleared when checked right after the animated call, with
    // no clock advance.
    table->deselectRowAtIndexPath({0, 2}, true);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    // A drag is a scroll, not a tap.
    source->rows = {100};
    table->reloadData();
    touches.drag({100, 300}, {100, 100});
    EXPECT_EQ(source->selected.size(), 1u);
}

TEST_F(TableViewTest, HostileCountsAndHeightsDoNotBreakLayout) {
    // The negative count reads as 0 rows. A height of −10 for each row 0 and NaN for the rest both
    // count as 0, so the content is 0 high and no cell is made.
    source->rows = {-5, 3};
    source->rowHeight = [](const IndexPath& ip) -> std::optional<double> {
        return ip.row == 0 ? std::optional<double>(-10) : std::optional<double>(std::nan(""));
    };
    connect();
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->numberOfRowsInSection(1), 3);
    EXPECT_DOUBLE_EQ(table->contentSize().height, 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

// --- Load-more footer ----------------------------------------------------------------------------------------

struct LoadMoreCase {
    const char* name;
    long rows;
    // Runs after connect; the test then lays out and advances the clock two seconds before
    // counting loads.
    std::function<void(TableView&, TouchDispatcher&, LoadMoreFooter&)> act;
    int expectedLoads;
};

class LoadMoreTest : public TableViewTest, public ::testing::WithParamInterface<LoadMoreCase> {};

TEST_P(LoadMoreTest, LoadsOnlyWhenTheUserDragsPastTheEnd) {
    const auto& c = GetParam();
    int loads = 0;
    auto footer = LoadMoreFooter::withAction([&] { ++loads; });
    table->setLoadMoreFooter(footer);
    source->rows = {c.rows};
    connect();
    c.act(*table, touches, *footer);
    root->layoutIfNeeded();
    RunLoop::main().advance(2);
    EXPECT_EQ(loads, c.expectedLoads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadMoreTest,
    ::testing::Values(
        LoadMoreCase{"shortContentAlone", 3, [](TableView&, TouchDispatcher&, LoadMoreFooter&) {}, 0},
        LoadMoreCase{"reloads", 3,
                     [](TableView& t, TouchDispatcher&, LoadMoreFooter&) {
                         // Reloading short content without a drag must never trigger a load.
                         for (int i = 0; i < 3; ++i) {
                             t.reloadData();
                             t.layoutIfNeeded();
                         }
                     },
                     0},
        LoadMoreCase{"scrolledToTheEndInCode", 30,
                     [](TableView& t, TouchDispatcher&, LoadMoreFooter&) {
                         // An offset set in code past the end is not a user drag, so it starts no
                         // load.
                         t.setContentOffset({0, t.maxContentOffset().y + 50});
                     },
                     0},
        LoadMoreCase{"dragUpOnShortContent", 3,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter&) { d.drag({160, 300}, {160, 100}); }, 1},
        LoadMoreCase{"dragUpInTheMiddle", 30,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter&) { d.drag({160, 350}, {160, 100}); }, 0},
        LoadMoreCase{"dragPastTheEndOfLongContent", 30,
                     [](TableView& t, TouchDispatcher& d, LoadMoreFooter&) {
                         // Starts 20 points above the end so the 200-point upward drag carries
                         // past it.
                         t.setContentOffset({0, t.maxContentOffset().y - 20});
                         d.drag({160, 350}, {160, 150});
                     },
                     1},
        LoadMoreCase{"pullDown", 3,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter&) { d.drag({160, 100}, {160, 300}); }, 0},
        LoadMoreCase{"hiddenFooter", 3,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter& f) {
                         f.setHidden(true);
                         d.drag({160, 300}, {160, 100});
                     },
                     0},
        LoadMoreCase{"twoDragsWhileLoading", 3,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter&) {
                         // The second drag comes while the first load has not ended, so it starts
                         // none.
                         d.drag({160, 300}, {160, 100});
                         d.drag({160, 300}, {160, 100});
                     },
                     1},
        LoadMoreCase{"twoDragsWithEndBetween", 3,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter& f) {
                         d.drag({160, 300}, {160, 100});
                         // Ending the load lets the next drag past the end start another one.
                         f.endRefreshing();
                         d.drag({160, 300}, {160, 100});
                     },
                     2},
        LoadMoreCase{"noMoreData", 3,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter& f) {
                         // No-more-data blocks loading until resetNoMoreData, as the next case
                         // shows.
                         f.endRefreshingWithNoMoreData();
                         d.drag({160, 300}, {160, 100});
                     },
                     0},
        LoadMoreCase{"noMoreDataReset", 3,
                     [](TableView&, TouchDispatcher& d, LoadMoreFooter& f) {
                         f.endRefreshingWithNoMoreData();
                         f.resetNoMoreData();
                         d.drag({160, 300}, {160, 100});
                     },
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, FooterSitsAfterTheContentAndExtendsTheScrollRange) {
    auto footer = LoadMoreFooter::withAction([] {});
    table->setLoadMoreFooter(footer);
    source->rows = {30};
    connect();
    // The footer starts right after 30 rows at 1320, and its height adds to the largest offset:
    // 1320 + kHeight − 400.
    EXPECT_EQ(footer->frame(), Rect(0, 30 * 44, 320, LoadMoreFooter::kHeight));
    EXPECT_DOUBLE_EQ(table->maxContentOffset().y, 30 * 44 + LoadMoreFooter::kHeight - 400);
    // Hiding the footer drops its height from the scroll range at once, with no layout pass.
    footer->setHidden(true);
    EXPECT_DOUBLE_EQ(table->maxContentOffset().y, 30 * 44 - 400);
}

// --- Refresh header ------------------------------------------------------------------------------------------

TEST_F(TableViewTest, PullingTheHeaderFullyIntoViewRefreshesUntilEnded) {
    int refreshes = 0;
    auto header = RefreshHeader::withAction([&] { ++refreshes; });
    table->setRefreshHeader(header);
    source->rows = {30};
    connect();

    touches.drag({160, 100}, {160, 160});  // 60 pulled, 30 after rubber-banding: not far enough
    RunLoop::main().advance(1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);

    // A 200-point pull is far enough, and the action runs before the drag returns. The top inset
    // grows by the header's height, so the offset rests at −kHeight with the header showing.
    touches.drag({160, 100}, {160, 300});
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_DOUBLE_EQ(table->adjustedContentInset().top, RefreshHeader::kHeight);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -RefreshHeader::kHeight);
    RunLoop::main().advance(1);

    // Ending the refresh puts the offset back to 0 with no clock advance.
    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);

    // Starting a refresh in code also calls the action and shows the header.
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 2);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -RefreshHeader::kHeight);
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// A table of swipe cells with two right buttons, as the sign-up list has.
class SwipeSource : public TableViewDataSource, public TableViewDelegate, public SwipeTableCellDelegate {
public:
    // Indices of tapped right buttons, in tap order.
    std::vector<std::size_t> tapped;
    std::vector<IndexPath> selected;
    // The value the tap callback returns; true here, so the cell closes after a button tap.
    bool closeAfterTap = true;
    long numberOfRowsInSection(TableView&, long) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath&) override {
        // The cast gives null both when the pool is empty and when the pooled cell is not a
        // SwipeTableCell; either way a new cell is built.
        auto cell = std::dynamic_pointer_cast<SwipeTableCell>(table.dequeueReusableCellWithIdentifier("UsedCell"));
        if (!cell) cell = std::make_shared<SwipeTableCell>(TableViewCellStyle::Default, "UsedCell");
        // Both right buttons are set on every call, also on a reused cell; each is given 30 as its
        // last argument.
        cell->setRightButtons({SwipeTableCell::buttonWithTitle("拨号", Color::red(), 30),
                               SwipeTableCell::buttonWithTitle("验证", Color::lightGray(), 30)});
        cell->setRightSwipeTransition(SwipeTransition::Static);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 60; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { selected.push_back(ip); }
    // Records the index and returns closeAfterTap, which decides whether the cell closes after the
    // tap.
    bool swipeTableCellTappedButtonAtIndex(SwipeTableCell&, std::size_t index, SwipeDirection, bool) override {
        tapped.push_back(index);
        return closeAfterTap;
    }
};

TEST_F(TableViewTest, SwipingARowLeftUncoversItsButtons) {
    auto swipe = std::make_shared<SwipeSource>();
    table->setDataSource(swipe);
    table->setDelegate(swipe);
    root->layoutIfNeeded();
    // The source never sets the cell's delegate, so the test sets it here on the laid-out row 1
    // cell.
    auto cell = std::dynamic_pointer_cast<SwipeTableCell>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    cell->setDelegate(swipe);
    // The fully open offset is minus the sum of both button widths.
    const double width = cell->rightButtons()[0]->frame().width() + cell->rightButtons()[1]->frame().width();
    EXPECT_GT(cell->rightButtons()[0]->frame().width(), 60);  // 30 on each side of the title

    // Row 1 spans y 60..120 at 60 points a row; the drag goes 200 left and only 2 down, so the
    // cell opens and the table does not scroll.
    touches.drag({300, 90}, {100, 92});  // mostly sideways, on row 1
    EXPECT_DOUBLE_EQ(cell->swipeOffset(), -width);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    root->layoutIfNeeded();
    auto second = cell->rightButtons()[1];
    // The button's center is converted to root coordinates (a null target view), since the
    // dispatcher works in those.
    touches.tap(second->convertPointTo(second->bounds().center(), nullptr));
    EXPECT_EQ(swipe->tapped, (std::vector<std::size_t>{1}));
    EXPECT_FALSE(cell->isSwipeOpen());
    EXPECT_TRUE(swipe->selected.empty());

    // An open row closes on a tap on its content, without selecting it.
    cell->showSwipe(SwipeDirection::RightToLeft);
    // A tap at x 20 lands on the row's content, left of the buttons.
    touches.tap({20, 90});
    EXPECT_FALSE(cell->isSwipeOpen());
    EXPECT_TRUE(swipe->selected.empty());
    // A short sideways drag slides back; a swipe to the right (no left buttons) does nothing.
    touches.drag({300, 90}, {270, 90});
    EXPECT_FALSE(cell->isSwipeOpen());
    touches.drag({20, 90}, {300, 90});
    EXPECT_DOUBLE_EQ(cell->swipeOffset(), 0);
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST_F(TableViewTest, TableHeaderViewPushesTheRowsDown) {
    source->rows = {2};
    // Only the header's height counts: the table widens it to its own 320.
    auto header = std::make_shared<View>(Rect(0, 0, 10, 100));
    table->setTableHeaderView(header);
    table->setTableFooterView(std::make_shared<View>(Rect(0, 0, 10, 30)));
    connect();
    EXPECT_EQ(header->frame(), Rect(0, 0, 320, 100));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), Rect(0, 100, 320, 44));
    // Header 100, two 44-point rows (88) and footer 30 make 218; the footer starts at 188.
    EXPECT_DOUBLE_EQ(table->contentSize().height, 100 + 88 + 30);
    EXPECT_EQ(table->tableFooterView()->frame().y(), 188);
}

TEST_F(TableViewTest, ALoadThatEndsDuringTheDragStartsNoOtherUntilTheNextDrag) {
    int loads = 0;
    auto footer = LoadMoreFooter::withAction({});
    // The action captures the footer weakly, so it holds no shared reference to the footer that
    // stores it.
    std::weak_ptr<LoadMoreFooter> weak = footer;
    // Answers that arrive while the finger still pulls past the end.
    footer->setRefreshingAction([&loads, weak] {
        ++loads;
        if (auto f = weak.lock()) f->endRefreshing();
    });
    table->setLoadMoreFooter(footer);
    source->rows = {3};
    connect();
    // The load ends inside the action while this drag still pulls past the end; the same drag
    // starts no second load.
    touches.drag({160, 300}, {160, 100});
    EXPECT_EQ(loads, 1);
    // A new drag past the end is needed before another load starts.
    touches.drag({160, 300}, {160, 100});
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace platform::ui
