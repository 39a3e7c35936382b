// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/missed_grid.h"

#include <algorithm>
#include <cmath>

namespace portna {
namespace {

// Between two cells side by side, between two rows, and between a mark and its name.
constexpr double cell_gap = 4 * twips_per_pixel;
constexpr double name_gap = 2 * twips_per_pixel;

struct Cells {
    double width;
    double height;
    int rows;
    std::vector<int> per_column;

    int count() const
    {
        int n = 0;
        for (int k : per_column)
            n += k;
        return rows * n;
    }
};

int fitting(double room, double size) { return std::max(0, int(std::floor((room + cell_gap) / (size + cell_gap)))); }

Cells cells_for(double mark, const GridArea& area, double name_width, double name_height)
{
    Cells c{std::max(mark, name_width), mark + name_gap + name_height, 0, {}};
    c.rows = fitting(area.bottom - area.top, c.height);
    for (const auto& [left, right] : area.columns)
        c.per_column.push_back(fitting(right - left, c.width));
    return c;
}

}  // namespace

MissedGrid lay_out_missed(int count, const GridArea& area, double name_width, double name_height, double largest,
                          double smallest)
{
    // The most that fit, at the smallest mark, and then the largest mark at
    // which as many fit as are to be shown.
    const int shown = std::min(count, cells_for(smallest, area, name_width, name_height).count());
    double mark = largest;
    Cells cells = cells_for(mark, area, name_width, name_height);
    while (cells.count() < shown) {
        mark -= twips_per_pixel;
        cells = cells_for(mark, area, name_width, name_height);
    }

    MissedGrid grid{mark, {}, {}};
    if (shown == 0)
        return grid;
    // The first row is shared out among the columns in turn, so that a few
    // marks stand on both sides of the tile; each column's cells stand in its
    // middle, and the rows below keep to the first row's places. The rows in
    // use stand in the middle of the area.
    const int per_row = cells.count() / cells.rows;
    std::vector<int> first_row(cells.per_column.size(), 0);
    for (int placed = 0; placed < std::min(shown, per_row);) {
        for (std::size_t c = 0; c < first_row.size() && placed < shown; ++c) {
            if (first_row[c] < cells.per_column[c]) {
                ++first_row[c];
                ++placed;
            }
        }
    }
    const int rows = (shown + per_row - 1) / per_row;
    const double used = rows * cells.height + (rows - 1) * cell_gap;
    const double top = area.top + (area.bottom - area.top - used) / 2;
    for (int i = 0; i < shown; ++i) {
        int at = i % per_row;
        std::size_t column = 0;
        while (at >= first_row[column])
            at -= first_row[column++];
        const auto [left, right] = area.columns[column];
        const int k = first_row[column];
        const double x = left + (right - left - (k * cells.width + (k - 1) * cell_gap)) / 2 + at * (cells.width + cell_gap);
        const double y = top + (i / per_row) * (cells.height + cell_gap);
        grid.marks.push_back({x + (cells.width - mark) / 2, y, mark, mark});
        grid.names.push_back({x, y + mark + name_gap, cells.width, name_height});
    }
    return grid;
}

int missed_pages(int count, int per_page) { return per_page <= 0 ? 0 : (count + per_page - 1) / per_page; }

}  // namespace portna
