// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/missed_grid.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>

namespace portna {

void PrintTo(const Twips& t, std::ostream* os) { *os << '{' << t.left << ", " << t.top << ", " << t.width << ", " << t.height << '}'; }

namespace {

// Gaps of 60 twips between cells and rows, 30 between a mark and its name;
// every row names 200-twip-high names and marks of 480 to 900 twips.
struct GridRow {
    const char* name;
    int count;
    GridArea area;
    double name_width;
    int shown;
    double mark;
    // One cell checked in full: its index, its mark and its name.
    std::size_t cell;
    Twips mark_at;
    Twips name_at;
};

class MissedLayout : public ::testing::TestWithParam<GridRow> {};

TEST_P(MissedLayout, ShowsAsManyAsFitAtTheLargestSideAndCentresThem)
{
    const GridRow& row = GetParam();
    const MissedGrid grid = lay_out_missed(row.count, row.area, row.name_width, 200, 900, 480);
    ASSERT_EQ(grid.marks.size(), std::size_t(row.shown));
    ASSERT_EQ(grid.names.size(), std::size_t(row.shown));
    EXPECT_EQ(grid.mark, row.mark);
    if (row.shown == 0)
        return;
    EXPECT_EQ(grid.marks.at(row.cell), row.mark_at);
    EXPECT_EQ(grid.names.at(row.cell), row.name_at);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MissedLayout,
    ::testing::Values(
        // The height holds one row: the mark shrinks from 900 until mark and name fit it.
        GridRow{"oneMarkShrinksToTheHeight", 1, {0, 1000, {{0, 1500}}}, 600, 1, 765, 0, {367.5, 2.5, 765, 765}, {367.5, 797.5, 765, 200}},
        // Ten missed, room for two: the mark shrinks until two stand side by side, edge to edge.
        GridRow{"moreThanFit", 10, {0, 1000, {{0, 1500}}}, 600, 2, 720, 1, {780, 25, 720, 720}, {780, 775, 720, 200}},
        // A name wider than its mark widens the cell; the mark stands in its middle.
        GridRow{"aWideNameWidensTheCell", 1, {0, 1000, {{0, 1500}}}, 800, 1, 765, 0, {367.5, 2.5, 765, 765}, {350, 797.5, 800, 200}},
        // The first row is shared out between the columns on both sides.
        GridRow{"bothColumnsShareTheFirstRow", 2, {0, 1000, {{0, 700}, {1000, 1700}}}, 600, 2, 690, 1, {1005, 40, 690, 690}, {1005, 760, 690, 200}},
        // The rows below keep to the first row's places.
        GridRow{"theSecondRowUnderTheFirst", 3, {0, 2000, {{0, 1500}}}, 600, 3, 720, 2, {0, 1030, 720, 720}, {0, 1780, 720, 200}},
        // Not even the smallest mark fits: nothing is shown.
        GridRow{"noRoom", 4, {0, 500, {{0, 1500}}}, 600, 0, 900, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every mark to practise has a page: 16 missed where eight fit take two,
// all 47 take six, the last of them not full.
TEST(MissedPages, EveryMarkHasItsPage)
{
    const GridArea area{0, 1200, {{0, 2700}}};
    const MissedGrid eight = lay_out_missed(47, area, 600, 200, 900, 330);
    ASSERT_EQ(eight.marks.size(), 8u);
    for (const auto& [count, pages] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{8, 1}, std::pair{9, 2},
                                       std::pair{16, 2}, std::pair{47, 6}}) {
        const MissedGrid grid = lay_out_missed(count, area, 600, 200, 900, 330);
        EXPECT_EQ(missed_pages(count, int(grid.marks.size())), pages) << count;
        // Past a page the cells stay those of the first: the mark does not change size between pages.
        if (count > 8) {
            EXPECT_EQ(grid.mark, eight.mark) << count;
        }
    }
    EXPECT_EQ(missed_pages(4, int(lay_out_missed(4, {0, 100, {{0, 3000}}}, 600, 200, 900, 330).marks.size())), 0);
}

}  // namespace
}  // namespace portna
