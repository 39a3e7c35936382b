// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/japan_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace portna {
namespace {

constexpr int prefecture_count = 47;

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

// Land is all line where it is narrower than two lines between the sea or
// prefectures of lower index on both sides, whose lines it then takes: a
// hair sticking out of a coast or a stub at a junction of borders. Such a
// run of pixels goes to what lies on either side, the land rather than the
// sea. Water of a lake no wider than a line, which would show as a tangle
// of its coast lines, goes to the land round it alike.
void clear_hairs(std::vector<std::uint8_t>& cells, int width, int height, int line_width)
{
    const auto clear_runs = [&](int count, int length, int step, auto first) {
        for (int n = 0; n < count; ++n) {
            const std::size_t start = first(n);
            const auto cell = [&](int k) -> std::uint8_t& { return cells[start + static_cast<std::size_t>(k * step)]; };
            int k = 0;
            while (k < length) {
                const std::uint8_t value = cell(k);
                int end = k + 1;
                while (end < length && cell(end) == value)
                    ++end;
                if (value != MapCells::sea && k > 0 && end < length && cell(k - 1) < value && cell(end) < value) {
                    const std::uint8_t around = std::max(cell(k - 1), cell(end));
                    if (end - k <= (value == MapCells::lake ? line_width : 2 * line_width)) {
                        for (int m = k; m < end; ++m)
                            cell(m) = around;
                    }
                }
                k = end;
            }
        }
    };
    clear_runs(height, width, 1, [width](int y) { return static_cast<std::size_t>(y * width); });
    clear_runs(width, height, width, [](int x) { return static_cast<std::size_t>(x); });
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
        while (left > 0 && row[left - 1] == MapCells::sea)
            --left;
        int right = x + 1;
        while (right < width && row[right] == MapCells::sea)
            ++right;
        std::fill(row + left, row + right, open_sea);
        for (const int next : {y - 1, y + 1}) {
            if (next < 0 || next >= height)
                continue;
            const std::uint8_t* beside = cells.data() + index(0, next);
            for (int k = left; k < right; ++k) {
                if (beside[k] == MapCells::sea && (k == left || beside[k - 1] != MapCells::sea))
                    seeds.push_back({k, next});
            }
        }
    }
    // What is left of the sea is closed in; while one piece is flooded it is
    // marked as the open sea is, then given to its land.
    constexpr std::uint8_t closed_sea = MapCells::lake - 2;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k] != MapCells::sea)
            continue;
        std::array<int, 256> touched{};
        flood(k, closed_sea, touched);
        const auto most = std::max_element(touched.begin(), touched.end());
        const auto land = static_cast<std::uint8_t>(most - touched.begin());
        for (const std::size_t m : members)
            cells[m] = land;
    }
    std::replace(cells.begin(), cells.end(), open_sea, MapCells::sea);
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

    std::vector<std::vector<std::pair<double, int>>> rows(static_cast<std::size_t>(height));
    const QRectF shown(origin / scale, QSizeF(width, height) / scale);
    // Fills with `value` the pixels whose centres the rings enclose.
    const auto fill = [&](const std::vector<const MapRing*>& rings, std::uint8_t value) {
        for (auto& row : rows)
            row.clear();
        for (const MapRing* ring : rings) {
            const std::vector<QPointF>& points = ring->points;
            for (std::size_t k = 0; k < points.size(); ++k) {
                const QPointF a = points[k] * scale - origin;
                const QPointF b = points[(k + 1) % points.size()] * scale - origin;
                const double top = std::min(a.y(), b.y());
                const double bottom = std::max(a.y(), b.y());
                const int first = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
                const int last = std::min(height - 1, static_cast<int>(std::ceil(bottom - 0.5)) - 1);
                for (int r = first; r <= last; ++r) {
                    double x = 0;
                    int direction = 0;
                    if (crossing(a, b, r + 0.5, x, direction))
                        rows[static_cast<std::size_t>(r)].push_back({x, direction});
                }
            }
        }
        for (int r = 0; r < height; ++r) {
            auto& row = rows[static_cast<std::size_t>(r)];
            std::sort(row.begin(), row.end());
            int winding = 0;
            for (std::size_t k = 0; k + 1 < row.size(); ++k) {
                winding += row[k].second;
                if (winding == 0)
                    continue;
                // Pixels whose centre lies from this crossing up to the next.
                const int from = std::max(0, static_cast<int>(std::ceil(row[k].first - 0.5)));
                const int to = std::min(width, static_cast<int>(std::ceil(row[k + 1].first - 0.5)));
                std::fill(cells.begin() + r * width + from, cells.begin() + r * width + std::max(from, to), value);
            }
        }
    };
    for (int i = 0; i < prefecture_count; ++i) {
        if (!bounds_[static_cast<std::size_t>(i)].intersects(shown))
            continue;
        std::vector<const MapRing*> rings;
        for (const std::size_t ring : rings_of_[static_cast<std::size_t>(i)])
            rings.push_back(&rings_[ring]);
        fill(rings, MapCells::land(i));
    }
    for (const MapRing& lake : lakes_)
        fill({&lake}, MapCells::lake);
    clear_hairs(cells, width, height, line_width);
    fill_closed_sea(cells, width, height);

    // Lines are marked in place, row by row; the rows they look back on are
    // kept as they were, so that one line does not make the next.
    const int kept_rows = line_width + 1;
    std::vector<std::uint8_t> before(static_cast<std::size_t>(kept_rows) * static_cast<std::size_t>(width));
    const auto row_before = [&](int y) { return before.begin() + (y % kept_rows) * width; };
    const auto at = [&](int x, int y, int current) {
        return y > current ? cells[static_cast<std::size_t>(y * width + x)] : row_before(y)[x];
    };
    for (int y = 0; y < height; ++y) {
        std::copy_n(cells.begin() + y * width, width, row_before(y));
        for (int x = 0; x < width; ++x) {
            const std::uint8_t own = row_before(y)[x];
            if (own == MapCells::sea || own == MapCells::lake)
                continue;
            bool line = false;
            for (int reach = 1; reach <= line_width && !line; ++reach) {
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + reach * dx;
                    const int ny = y + reach * dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height &&
                        (at(nx, ny, y) < own || at(nx, ny, y) == MapCells::lake)) {
                        line = true;
                        break;
                    }
                }
            }
            if (line)
                cells[static_cast<std::size_t>(y * width + x)] = MapCells::line;
        }
    }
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
        const auto first = [](double v) { return static_cast<int>(std::ceil(v - 0.5)); };
        set_line(first(left), first(top), first(right), first(bottom));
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
