// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/map_control.h"

#include "core/controls.h"
#include "core/device_pixels.h"
#include "core/map_painter.h"
#include "core/style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

QRgb fill_colour(Fill fill)
{
    switch (fill) {
    case Fill::open: return map_land;
    case Fill::outside: return style::map_outside.rgb();
    case Fill::done: return style::map_done.rgb();
    case Fill::answer: return style::map_answer.rgb();
    case Fill::missed: return style::map_missed.rgb();
    }
    return map_land;
}

const std::array<QPointF, ken_count>& centres()
{
    static const std::array<QPointF, ken_count> all = prefecture_centres(JapanMap::built_in());
    return all;
}

}  // namespace

MapControl::MapControl(QWidget* parent)
    : QWidget(parent), ahead_(this, [this] {
          if (expected_ >= 0 && drawn()) {
              place(expected_);
              outline_runs(expected_);
          }
      })
{
    setAccessibleName(u"日本地図"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fills_.fill(Fill::open);
}

QRect MapControl::inside() const { return rect().adjusted(1, 1, -1, -1); }

void MapControl::set_view(const MapView& view)
{
    if (view.area != view_.area || view.zoom != view_.zoom) {
        view_ = view;
        paths_.clear();
        update();
    }
    if (lit_ >= 0 && fills_[std::size_t(lit_)] == Fill::outside)
        lit_ = -1;
}

void MapControl::set_fills(const MapFills& fills)
{
    const MapFills before = std::exchange(fills_, fills);
    if (lit_ >= 0 && fills_[std::size_t(lit_)] == Fill::outside) {
        update(place(lit_));
        lit_ = -1;
    }
    if (!drawn()) {
        update();
        return;
    }
    // Only the prefectures whose colour changed, each with the outline it
    // gains or loses, are coloured and painted again.
    for (int k = 0; k < ken_count; ++k) {
        if (before[std::size_t(k)] != fills_[std::size_t(k)]) {
            colour(k);
            update(place(k));
        }
    }
}

void MapControl::expect(int prefecture)
{
    expected_ = prefecture;
    ahead_.ask();
}

bool MapControl::drawn() const
{
    return !picture_.isNull() && devicePixelRatioF() == drawn_ratio_ && view_.area == drawn_view_.area
        && view_.zoom == drawn_view_.zoom;
}

void MapControl::draw()
{
    if (drawn())
        return;
    const double ratio = devicePixelRatioF();
    if (ratio != drawn_ratio_)
        paths_.clear();
    places_.assign(ken_count, std::nullopt);
    outlines_.assign(ken_count, std::nullopt);
    drawn_ratio_ = ratio;
    drawn_view_ = view_;
    const MapCells cells = JapanMap::built_in().draw(view_.area, view_.zoom * ratio, map_line_width(ratio));
    // One picture pixel a device pixel: painted without any scaling.
    picture_ = QImage(cells.width, cells.height, QImage::Format_RGB32);
    runs_.assign(ken_count, {});
    auto* bits = reinterpret_cast<QRgb*>(picture_.bits());
    const int stride = int(picture_.bytesPerLine() / 4);
    for (int y = 0; y < cells.height; ++y) {
        for (int x = 0; x < cells.width; ++x) {
            const std::uint8_t cell = cells.at(x, y);
            const int at = y * stride + x;
            if (cell == MapCells::line) {
                bits[at] = map_line;
            } else if (cell >= MapCells::land(0) && cell <= MapCells::land(ken_last)) {
                // Each prefecture's pixels as runs along the rows.
                std::vector<Run>& runs = runs_[cell - 1];
                if (!runs.empty() && runs.back().start + runs.back().length == at)
                    ++runs.back().length;
                else
                    runs.push_back({at, 1});
            } else {
                // The sea, and the water of a lake, which no click answers on.
                bits[at] = map_sea;
            }
        }
    }
    for (int k = 0; k < ken_count; ++k)
        colour(k);
}

void MapControl::colour(int prefecture)
{
    const Fill fill = fills_[std::size_t(prefecture)];
    auto* bits = reinterpret_cast<QRgb*>(picture_.bits());
    const QRgb c = fill_colour(fill);
    for (const Run& run : runs_[std::size_t(prefecture)])
        std::fill_n(bits + run.start, run.length, c);
    // The right one after a miss is outlined too, along the inside of its lines.
    if (fill == Fill::answer) {
        const QRgb red = style::red.rgb();
        for (const Run& run : outline_runs(prefecture))
            std::fill_n(bits + run.start, run.length, red);
    }
}

const std::vector<MapControl::Run>& MapControl::outline_runs(int prefecture)
{
    std::optional<std::vector<Run>>& runs = outlines_[std::size_t(prefecture)];
    if (!runs)
        runs = edge(prefecture, std::max(2, int(std::lround(2 * drawn_ratio_))));
    return *runs;
}

std::vector<MapControl::Run> MapControl::edge(int prefecture, int width) const
{
    const std::vector<Run>& runs = runs_[std::size_t(prefecture)];
    if (runs.empty())
        return {};
    // Each row's runs as spans [from, to) across it.
    using Span = std::pair<int, int>;
    const int stride = int(picture_.bytesPerLine() / 4);
    const int top = runs.front().start / stride;
    std::vector<std::vector<Span>> rows(std::size_t(runs.back().start / stride - top + 1));
    for (const Run& run : runs)
        rows[std::size_t(run.start / stride - top)].push_back({run.start % stride, run.start % stride + run.length});
    const auto narrowed = [&](int row) {
        std::vector<Span> inner;
        if (row >= 0 && row < int(rows.size())) {
            for (const auto& [from, to] : rows[std::size_t(row)]) {
                if (to - from > 2 * width)
                    inner.push_back({from + width, to - width});
            }
        }
        return inner;
    };
    const auto both = [](const std::vector<Span>& p, const std::vector<Span>& q) {
        std::vector<Span> shared;
        for (std::size_t i = 0, j = 0; i < p.size() && j < q.size();) {
            const int from = std::max(p[i].first, q[j].first);
            const int to = std::min(p[i].second, q[j].second);
            if (from < to)
                shared.push_back({from, to});
            (p[i].second < q[j].second ? i : j) += 1;
        }
        return shared;
    };
    // A pixel is inside when its prefecture's land reaches `width` beyond it
    // every way; the rest of the land is the edge.
    std::vector<Run> edge;
    for (int row = 0; row < int(rows.size()); ++row) {
        std::vector<Span> inner = narrowed(row);
        for (int d = 1; d <= width && !inner.empty(); ++d)
            inner = both(both(inner, narrowed(row - d)), narrowed(row + d));
        const int start = (row + top) * stride;
        std::size_t next = 0;
        for (const auto& [from, to] : rows[std::size_t(row)]) {
            int x = from;
            for (; next < inner.size() && inner[next].first < to; ++next) {
                edge.push_back({start + x, inner[next].first - x});
                x = inner[next].second;
            }
            if (x < to)
                edge.push_back({start + x, to - x});
        }
    }
    return edge;
}

const QPainterPath& MapControl::path(int prefecture)
{
    if (paths_.empty()) {
        paths_.resize(ken_count);
        // Points closer than a device pixel to the last one kept change
        // nothing an outline shows, and each costs a join.
        const double near = 1.0 / devicePixelRatioF();
        for (const MapRing& ring : JapanMap::built_in().rings()) {
            if (ring.points.empty())
                continue;
            QPainterPath& p = paths_[std::size_t(ring.prefecture)];
            QPointF last = view_.to_view(ring.points.front());
            p.moveTo(last);
            for (const QPointF& point : ring.points) {
                const QPointF at = view_.to_view(point);
                if (std::abs(at.x() - last.x()) + std::abs(at.y() - last.y()) >= near) {
                    p.lineTo(at);
                    last = at;
                }
            }
            p.closeSubpath();
        }
    }
    return paths_[std::size_t(prefecture)];
}

QRegion MapControl::place(int prefecture)
{
    // Not drawn for this view yet: all of it is painted anew anyway.
    if (!drawn())
        return rect();
    std::optional<QRegion>& place = places_[std::size_t(prefecture)];
    if (!place) {
        // Its pixels, a band of rows at a time, widened by the widest
        // outline drawn round them and the lines along them.
        const double ratio = devicePixelRatioF();
        const int stride = int(picture_.bytesPerLine() / 4);
        const int band = 16;
        const double margin = (std::max(2.0, double(style::focus_width)) + 2) * ratio;
        const QPointF corner = inside().topLeft();
        place = QRegion();
        QRect rows;
        const auto add = [&] {
            if (!rows.isNull()) {
                const QRectF device = QRectF(rows).adjusted(-margin, -margin, margin, margin);
                *place += QRectF(device.topLeft() / ratio + corner, device.size() / ratio).toAlignedRect() & inside();
            }
            rows = QRect();
        };
        for (const Run& run : runs_[std::size_t(prefecture)]) {
            const QRect here(run.start % stride, run.start / stride, run.length, 1);
            if (!rows.isNull() && here.y() / band != rows.y() / band)
                add();
            rows = rows.isNull() ? here : rows.united(here);
        }
        add();
    }
    return *place;
}

void MapControl::outline(QPainter& painter, int prefecture, const QColor& colour, double width)
{
    // Bevelled: a round join costs an arc at every point.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path(prefecture));
}

void MapControl::paintEvent(QPaintEvent* event)
{
    draw();
    QPainter painter(this);
    const QRegion& asked = event->region();
    const QRect in = inside();
    // In device pixels, so that the picture is copied one to one.
    const QTransform to_device = painter.deviceTransform();
    const QPoint corner = to_device.map(QPointF(in.topLeft())).toPoint();
    const QRect shown(corner, picture_.size());
    painter.save();
    painter.setWorldTransform(to_device.inverted());
    draw_opaque(painter, corner, picture_);
    const QRegion white = QRegion(to_device.mapRect(QRectF(asked.boundingRect())).toAlignedRect()) - shown;
    for (const QRect& part : white)
        fill_solid(painter, part, Qt::white);
    painter.restore();
    painter.save();
    painter.setClipRect(in);
    painter.translate(in.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    if (lit_ >= 0 && asked.intersects(place(lit_)))
        outline(painter, lit_, style::focus, style::focus_width);
    painter.restore();
    draw_border(painter, rect());
    if (hasFocus())
        style::draw_focus(painter, rect());
}

void MapControl::focusInEvent(QFocusEvent*) { update(style::focus_region(rect())); }

void MapControl::focusOutEvent(QFocusEvent*) { update(style::focus_region(rect())); }

void MapControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    emit clicked(prefecture_clicked(JapanMap::built_in(), view_, event->position() - QPointF(inside().topLeft())));
}

void MapControl::keyPressEvent(QKeyEvent* event)
{
    std::array<bool, ken_count> answerable{};
    for (int k = 0; k < ken_count; ++k)
        answerable[std::size_t(k)] = fills_[std::size_t(k)] != Fill::outside;
    const auto go = [&](Direction direction) {
        int next = -1;
        if (lit_ < 0) {
            // The first press lights the prefecture nearest the middle of the map shown.
            const QPointF middle = view_.area.center();
            double nearest = std::numeric_limits<double>::infinity();
            for (int k = 0; k < ken_count; ++k) {
                const QPointF d = centres()[std::size_t(k)] - middle;
                if (answerable[std::size_t(k)] && QPointF::dotProduct(d, d) < nearest) {
                    nearest = QPointF::dotProduct(d, d);
                    next = k;
                }
            }
        } else {
            next = nearest_towards(centres(), lit_, direction, answerable);
        }
        if (next >= 0 && next != lit_) {
            if (lit_ >= 0)
                update(place(lit_));
            lit_ = next;
            update(place(lit_));
        }
    };
    switch (event->key()) {
    case Qt::Key_Left: go(Direction::left); break;
    case Qt::Key_Right: go(Direction::right); break;
    case Qt::Key_Up: go(Direction::up); break;
    case Qt::Key_Down: go(Direction::down); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (lit_ >= 0)
            emit clicked(lit_);
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace portna
