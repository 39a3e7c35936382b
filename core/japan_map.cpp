// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/japan_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace portna {
namespace {

constexpr int prefecture_count = 47;

// Where an edge crosses the centre line of a row of pixels, and which way.
struct RowCrossing {
    double x;
    int row;
    int direction;
};

// Where the edge a–b crosses the horizontal line at y, and which way it
// runs; false when it does not. The edge is taken from its upper end so
// that a border shared by two prefectures gives both the same crossing, and
// a line through a vertex meets one of its two edges only.
bool crossing(QPointF a, QPointF b, double y, double& x, int& direction)
{
    const bool down = a.y() < b.y();
    const QPointF top = down ? a : b;
    const QPointF bottom = down ? b : a;
    if (!(top.y() <= y && y < bottom.y()))
        return false;
    x = top.x() + (y - top.y()) * (bottom.x() - top.x()) / (bottom.y() - top.y());
    direction = down ? 1 : -1;
    return true;
}

// The first pixel whose centre lies at v or after it, ceil(v - 0.5), in
// integers: std::ceil is a library call on the processors the program is
// built for, and this is asked twice for every point of the outlines.
int first_centre_from(double v)
{
    const double t = v - 0.5;
    const int truncated = static_cast<int>(t);
    return truncated + (truncated < t ? 1 : 0);
}

// The first k from `from` up to `to` where a[k] and b[k] differ, or `to`.
int first_difference(const std::uint8_t* a, const std::uint8_t* b, int from, int to)
{
    while (from + 8 <= to) {
        std::uint64_t left;
        std::uint64_t right;
        std::memcpy(&left, a + from, sizeof left);
        std::memcpy(&right, b + from, sizeof right);
        if (const std::uint64_t differs = left ^ right)
            return from + std::countr_zero(differs) / 8;
        from += 8;
    }
    while (from < to && a[from] == b[from])
        ++from;
    return from;
}

// Where the first cell of p[from, to) that is `value` lies, or `to`.
int find_cell(const std::uint8_t* p, int from, int to, std::uint8_t value)
{
    if (from >= to)
        return to;
    const void* found = std::memchr(p + from, value, static_cast<std::size_t>(to - from));
    return found ? static_cast<int>(static_cast<const std::uint8_t*>(found) - p) : to;
}

// A run `value` from k up to `end`, between `before` and `after`, that is
// land or a lake narrow enough to be a hair, goes to what lies on either
// side; `what it is now` is returned, for the run after it to look back on.
std::uint8_t hair_becomes(std::uint8_t value, std::uint8_t before, std::uint8_t after, int length, int line_width)
{
    if (value != MapCells::sea && before < value && after < value &&
        length <= (value == MapCells::lake ? line_width : 2 * line_width))
        return std::max(before, after);
    return value;
}

// Land is all line where it is narrower than two lines between the sea or
// prefectures of lower index on both sides, whose lines it then takes: a
// hair sticking out of a coast or a stub at a junction of borders. Such a
// run of pixels goes to what lies on either side, the land rather than the
// sea. Water of a lake no wider than a line, which would show as a tangle
// of its coast lines, goes to the land round it alike. Rows first, then
// columns, each looking back on the run before it as it has become.
void clear_hairs(std::vector<std::uint8_t>& cells, int width, int height, int line_width)
{
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int k = cell_run_end(row, 0, width, row[0]); k < width;) {
            const int end = cell_run_end(row, k, width, row[k]);
            if (end < width) {
                if (const std::uint8_t becomes = hair_becomes(row[k], row[k - 1], row[end], end - k, line_width);
                    becomes != row[k])
                    std::fill(row + k, row + end, becomes);
            }
            k = end;
        }
    }
    // The columns, read a row at a time: for each its run so far, where
    // the run began and the cell above it.
    std::vector<std::uint8_t> value(cells.begin(), cells.begin() + width);
    std::vector<std::uint8_t> above(static_cast<std::size_t>(width), MapCells::sea);
    std::vector<int> begun(static_cast<std::size_t>(width), 0);
    for (int y = 1; y < height; ++y) {
        const std::uint8_t* row = cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            x = first_difference(row, value.data(), x, width);
            if (x >= width)
                break;
            const auto c = static_cast<std::size_t>(x);
            std::uint8_t becomes = value[c];
            if (begun[c] > 0) {
                becomes = hair_becomes(value[c], above[c], row[x], y - begun[c], line_width);
                if (becomes != value[c]) {
                    for (int r = begun[c]; r < y; ++r)
                        cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + c] = becomes;
                }
            }
            above[c] = becomes;
            begun[c] = y;
            value[c] = row[x];
        }
    }
}

// Sea closed in by land, which would show as a white hole in the lines,
// becomes the land round it: the prefecture it touches most. The open sea,
// all the sea that reaches the picture's edge, is marked in place while this
// runs, so that no second picture's worth of memory is needed.
void fill_closed_sea(std::vector<std::uint8_t>& cells, int width, int height)
{
    constexpr std::uint8_t open_sea = MapCells::lake - 1;
    const auto index = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    std::vector<std::size_t> stack;
    std::vector<std::size_t> members;
    // Marks `start` and the sea joined to it `mark`; counts the cells round it.
    const auto flood = [&](std::size_t start, std::uint8_t mark, std::array<int, 256>& touched) {
        stack.assign(1, start);
        cells[start] = mark;
        members.clear();
        while (!stack.empty()) {
            const std::size_t k = stack.back();
            stack.pop_back();
            members.push_back(k);
            const int x = static_cast<int>(k % static_cast<std::size_t>(width));
            const int y = static_cast<int>(k / static_cast<std::size_t>(width));
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (x + dx < 0 || y + dy < 0 || x + dx >= width || y + dy >= height)
                    continue;
                const std::size_t n = index(x + dx, y + dy);
                if (cells[n] == MapCells::sea) {
                    cells[n] = mark;
                    stack.push_back(n);
                } else if (cells[n] != mark) {
                    ++touched[cells[n]];
                }
            }
        }
    };
    // The open sea, most of the picture, a run of a row at a time: from each
    // run the runs of sea it touches in the rows above and below.
    std::vector<std::pair<int, int>> seeds;
    for (int x = 0; x < width; ++x)
        seeds.insert(seeds.end(), {{x, 0}, {x, height - 1}});
    for (int y = 0; y < height; ++y)
        seeds.insert(seeds.end(), {{0, y}, {width - 1, y}});
    while (!seeds.empty()) {
        const auto [x, y] = seeds.back();
        seeds.pop_back();
        std::uint8_t* row = cells.data() + index(0, y);
        if (row[x] != MapCells::sea)
            continue;
        int left = x;
        while (left >= 8 && std::all_of(row + left - 8, row + left, [](std::uint8_t c) { return c == MapCells::sea; }))
            left -= 8;
        while (left > 0 && row[left - 1] == MapCells::sea)
            --left;
        const int right = cell_run_end(row, x, width, MapCells::sea);
        std::fill(row + left, row + right, open_sea);
        for (const int next : {y - 1, y + 1}) {
            if (next < 0 || next >= height)
                continue;
            const std::uint8_t* beside = cells.data() + index(0, next);
            for (int k = find_cell(beside, left, right, MapCells::sea); k < right;
                 k = find_cell(beside, cell_run_end(beside, k, right, MapCells::sea), right, MapCells::sea))
                seeds.push_back({k, next});
        }
    }
    // What is left of the sea is closed in; while one piece is flooded it is
    // marked as the open sea is, then given to its land.
    constexpr std::uint8_t closed_sea = MapCells::lake - 2;
    for (const std::uint8_t* k = cells.data(); (k = static_cast<const std::uint8_t*>(std::memchr(
                                                     k, MapCells::sea, static_cast<std::size_t>(cells.data() + cells.size() - k))));) {
        std::array<int, 256> touched{};
        flood(static_cast<std::size_t>(k - cells.data()), closed_sea, touched);
        const auto most = std::max_element(touched.begin(), touched.end());
        const auto land = static_cast<std::uint8_t>(most - touched.begin());
        for (const std::size_t m : members)
            cells[m] = land;
    }
    for (std::uint8_t& c : cells)
        c = c == open_sea ? MapCells::sea : c;
}

// A cell of land is a line where the sea, a lake or a prefecture of lower
// index lies within `line_width` cells along its row or its column, as the
// cells were before any line. Water ranks lowest; a row at a time, from the
// lowest rank within reach. The lowest of the 2 × line_width + 1 cells
// across is that of two blocks of `block` cells, a power of two, that
// overlap to cover them; each level of blocks is made from two of the one
// below, so that a line three wide takes five passes over a row instead of
// thirteen. Cells beyond the picture rank above all.
void mark_lines(std::vector<std::uint8_t>& cells, int width, int height, int line_width)
{
    constexpr std::uint8_t beyond = std::numeric_limits<std::uint8_t>::max();
    const auto w = static_cast<std::size_t>(width);
    const int reach = line_width;
    int levels = 0;
    while (2 << levels <= 2 * reach + 1)
        ++levels;
    const int block = 1 << levels;
    // For each level, the rows of blocks that start at the last `kept`
    // rows: `blocks(j, r)` the lowest of rows r to r + 2^j - 1, level 0 the
    // rows' own ranks.
    const int kept = 2 * reach + 1;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>((levels + 1) * kept) * w, beyond);
    const auto blocks = [&](int level, int r) {
        const int slot = (r % kept + kept) % kept;
        return rows.data() + static_cast<std::size_t>(level * kept + slot) * w;
    };
    // The row across, with `reach` cells beyond it either side.
    std::vector<std::uint8_t> across(w + 2 * static_cast<std::size_t>(reach), beyond);
    const auto other_end = static_cast<std::size_t>(2 * reach + 1 - block);
    // Row `next` arrives; row next - reach has all its rows within reach.
    for (int next = 0; next < height + reach; ++next) {
        std::uint8_t* __restrict rank = blocks(0, next);
        if (next < height) {
            const std::uint8_t* __restrict row = cells.data() + static_cast<std::size_t>(next) * w;
            for (std::size_t x = 0; x < w; ++x)
                rank[x] = row[x] == MapCells::lake ? MapCells::sea : row[x];
        } else {
            std::fill_n(rank, w, beyond);
        }
        for (int j = 1; j <= levels; ++j) {
            const int start = next - (1 << j) + 1;
            const std::uint8_t* __restrict upper = blocks(j - 1, start);
            const std::uint8_t* __restrict lower = blocks(j - 1, start + (1 << (j - 1)));
            std::uint8_t* __restrict both = blocks(j, start);
            for (std::size_t x = 0; x < w; ++x)
                both[x] = std::min(upper[x], lower[x]);
        }
        const int y = next - reach;
        if (y < 0)
            continue;
        const std::uint8_t* __restrict own = blocks(0, y);
        std::uint8_t* __restrict line = across.data();
        std::copy_n(own, w, line + reach);
        for (int j = 1; j <= levels; ++j) {
            const auto half = static_cast<std::size_t>(1) << (j - 1);
            for (std::size_t x = 0; x + half < across.size(); ++x)
                line[x] = std::min(line[x], line[x + half]);
        }
        const std::uint8_t* __restrict above = blocks(levels, y - reach);
        const std::uint8_t* __restrict below = blocks(levels, y + reach + 1 - block);
        // Water ranks 0, below which nothing lies.
        std::uint8_t* __restrict row = cells.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t low = std::min(std::min(above[x], below[x]), std::min(line[x], line[x + other_end]));
            row[x] = low < own[x] ? MapCells::line : row[x];
        }
    }
}

}  // namespace

JapanMap::JapanMap(std::vector<MapRing> rings, std::vector<MapFrame> frames, std::vector<MapRing> lakes)
    : rings_(std::move(rings)), frames_(std::move(frames)), lakes_(std::move(lakes)), bounds_(prefecture_count),
      rings_of_(prefecture_count)
{
    for (std::size_t r = 0; r < rings_.size(); ++r) {
        const MapRing& ring = rings_[r];
        if (ring.points.empty())
            continue;
        const auto [left, right] = std::minmax_element(ring.points.begin(), ring.points.end(),
                                                       [](QPointF a, QPointF b) { return a.x() < b.x(); });
        const auto [top, bottom] = std::minmax_element(ring.points.begin(), ring.points.end(),
                                                       [](QPointF a, QPointF b) { return a.y() < b.y(); });
        const auto i = static_cast<std::size_t>(ring.prefecture);
        bounds_[i] |= QRectF(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y()));
        rings_of_[i].push_back(r);
    }
}

bool JapanMap::on_land(int prefecture, QPointF point) const
{
    const auto i = static_cast<std::size_t>(prefecture);
    if (!bounds_[i].contains(point))
        return false;
    int winding = 0;
    for (const std::size_t r : rings_of_[i]) {
        const std::vector<QPointF>& points = rings_[r].points;
        for (std::size_t k = 0; k < points.size(); ++k) {
            double x = 0;
            int direction = 0;
            if (crossing(points[k], points[(k + 1) % points.size()], point.y(), x, direction) && x <= point.x())
                winding += direction;
        }
    }
    return winding != 0;
}

int JapanMap::prefecture_at(QPointF point) const
{
    // The prefecture drawn last wins, as in the picture.
    for (int i = prefecture_count; i-- > 0;) {
        if (on_land(i, point))
            return i;
    }
    return -1;
}

double JapanMap::distance_to(int prefecture, QPointF point) const
{
    if (on_land(prefecture, point))
        return 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (const std::size_t r : rings_of_[static_cast<std::size_t>(prefecture)]) {
        const std::vector<QPointF>& points = rings_[r].points;
        for (std::size_t k = 0; k < points.size(); ++k)
            nearest = std::min(nearest, segment_distance(point, points[k], points[(k + 1) % points.size()]));
    }
    return nearest;
}

MapCells JapanMap::draw(QRectF area, double scale, int line_width) const
{
    MapCells out;
    out.width = static_cast<int>(std::ceil(area.width() * scale - 1e-9));
    out.height = static_cast<int>(std::ceil(area.height() * scale - 1e-9));
    // Drawn with a line's width to spare all round, so that the lines at the
    // area's edges come out as in the whole map.
    const int spare = line_width;
    const int width = out.width + 2 * spare;
    const int height = out.height + 2 * spare;
    const QPointF origin = area.topLeft() * scale - QPointF(spare, spare);
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), MapCells::sea);

    const QRectF shown(origin / scale, QSizeF(width, height) / scale);
    // The crossings of one fill's edges with the rows of pixel centres, as
    // found, then ordered by row (counted per row first), kept from fill to
    // fill so that nothing is allocated for each.
    std::vector<RowCrossing> found;
    std::vector<RowCrossing> by_row;
    std::vector<int> row_start(static_cast<std::size_t>(height) + 1);
    // Fills with `value` the pixels whose centres the rings enclose.
    const auto fill = [&](std::span<const MapRing* const> rings, std::uint8_t value) {
        found.clear();
        int first_row = height;
        int last_row = -1;
        for (const MapRing* ring : rings) {
            const std::vector<QPointF>& points = ring->points;
            if (points.empty())
                continue;
            // Each point placed once, with the first row whose centre lies at
            // or below it; an edge crosses the rows from its upper end's up
            // to before its lower end's, at most of the rows and mostly none.
            QPointF a = points.back() * scale - origin;
            int a_row = first_centre_from(a.y());
            for (const QPointF point : points) {
                const QPointF b = point * scale - origin;
                const int b_row = first_centre_from(b.y());
                const int first = std::max(0, std::min(a_row, b_row));
                const int last = std::min(height, std::max(a_row, b_row)) - 1;
                for (int r = first; r <= last; ++r) {
                    double x = 0;
                    int direction = 0;
                    if (crossing(a, b, r + 0.5, x, direction)) {
                        found.push_back({x, r, direction});
                        first_row = std::min(first_row, r);
                        last_row = std::max(last_row, r);
                    }
                }
                a = b;
                a_row = b_row;
            }
        }
        if (last_row < 0)
            return;
        // Only the rows the crossings span: row_start[r + 1] counts row r's.
        std::fill(row_start.begin() + first_row, row_start.begin() + last_row + 2, 0);
        for (const RowCrossing& c : found)
            ++row_start[static_cast<std::size_t>(c.row) + 1];
        for (int r = first_row; r <= last_row; ++r)
            row_start[static_cast<std::size_t>(r) + 1] += row_start[static_cast<std::size_t>(r)];
        by_row.resize(found.size());
        for (const RowCrossing& c : found)
            by_row[static_cast<std::size_t>(row_start[static_cast<std::size_t>(c.row)]++)] = c;
        // Each row's crossings now end where the next row's began.
        int begin = 0;
        for (int r = first_row; r <= last_row; ++r) {
            const int end = row_start[static_cast<std::size_t>(r)];
            // Crossings at the same x fill nothing between them, so their
            // order among themselves does not matter.
            RowCrossing* row = by_row.data() + begin;
            const int count = end - begin;
            std::sort(row, row + count, [](const RowCrossing& p, const RowCrossing& q) { return p.x < q.x; });
            std::uint8_t* pixels = cells.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
            int winding = 0;
            for (int k = 0; k + 1 < count; ++k) {
                winding += row[k].direction;
                if (winding == 0)
                    continue;
                // Pixels whose centre lies from this crossing up to the next.
                const int from = std::max(0, first_centre_from(row[k].x));
                const int to = std::min(width, first_centre_from(row[k + 1].x));
                std::fill(pixels + from, pixels + std::max(from, to), value);
            }
            begin = end;
        }
    };
    std::vector<const MapRing*> rings;
    for (int i = 0; i < prefecture_count; ++i) {
        if (!bounds_[static_cast<std::size_t>(i)].intersects(shown))
            continue;
        rings.clear();
        for (const std::size_t ring : rings_of_[static_cast<std::size_t>(i)])
            rings.push_back(&rings_[ring]);
        fill(rings, MapCells::land(i));
    }
    for (const MapRing& lake : lakes_) {
        const MapRing* one = &lake;
        fill({&one, 1}, MapCells::lake);
    }
    clear_hairs(cells, width, height, line_width);
    fill_closed_sea(cells, width, height);

    mark_lines(cells, width, height, line_width);
    const auto set_line = [&](int left, int top, int right, int bottom) {
        for (int y = std::max(0, top); y < std::min(height, bottom); ++y) {
            for (int x = std::max(0, left); x < std::min(width, right); ++x)
                cells[static_cast<std::size_t>(y * width + x)] = MapCells::line;
        }
    };
    // A dot covers the pixels whose centres lie in its box.
    for (const MapRing& ring : rings_) {
        if (!ring.dot || ring.points.empty())
            continue;
        double left = std::numeric_limits<double>::infinity();
        double top = left;
        double right = -left;
        double bottom = -left;
        for (const QPointF p : ring.points) {
            const QPointF q = p * scale - origin;
            left = std::min(left, q.x());
            right = std::max(right, q.x());
            top = std::min(top, q.y());
            bottom = std::max(bottom, q.y());
        }
        set_line(first_centre_from(left), first_centre_from(top), first_centre_from(right), first_centre_from(bottom));
    }
    // The frames, a line's width inside their boxes.
    for (const MapFrame& frame : frames_) {
        const int left = static_cast<int>(std::lround(frame.box.left() * scale - origin.x()));
        const int right = static_cast<int>(std::lround((frame.box.right() + 1) * scale - origin.x()));
        const int top = static_cast<int>(std::lround(frame.box.top() * scale - origin.y()));
        const int bottom = static_cast<int>(std::lround((frame.box.bottom() + 1) * scale - origin.y()));
        if (frame.top)
            set_line(left, top, right, top + line_width);
        if (frame.right)
            set_line(right - line_width, top, right, bottom);
        if (frame.bottom)
            set_line(left, bottom - line_width, right, bottom);
        if (frame.left)
            set_line(left, top, left + line_width, bottom);
    }

    // Cut to the area in place: each row moves towards the front.
    for (int y = 0; y < out.height; ++y) {
        const auto row = cells.begin() + (y + spare) * width + spare;
        std::copy(row, row + out.width, cells.begin() + y * out.width);
    }
    cells.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    out.cells = std::move(cells);
    return out;
}

double segment_distance(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::sqrt(QPointF::dotProduct(d, d));
}

int map_line_width(double scale) { return std::max(1, static_cast<int>(std::lround(scale))); }

}  // namespace portna
