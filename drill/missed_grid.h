// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/twips.h"

#include <utility>
#include <vector>

// Where the end screen of drill (1) puts the marks to practise: cells in rows
// across the free columns beside the decorative tile, each a square mark with
// its name under it.
namespace portna {

struct GridArea {
    double top = 0;
    double bottom = 0;
    // The left and right edge of each column, left to right.
    std::vector<std::pair<double, double>> columns;
};

struct MissedGrid {
    double mark = 0;
    // As many as fit, in reading order: row by row, each row left to right.
    std::vector<Twips> marks;
    std::vector<Twips> names;
};

// As many of count cells as fit with the smallest mark side, at the largest
// side from largest down, a pixel at a time, at which they all fit.
MissedGrid lay_out_missed(int count, const GridArea& area, double name_width, double name_height, double largest,
                          double smallest);

// The pages count missed take at per_page a page, a page after another: the
// i-th stands in place i % per_page on page i / per_page. None without room.
int missed_pages(int count, int per_page);

}  // namespace portna
