#include "map_drawing.h"

#include "prefectures.h"
#include "warp.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace gen_map {
namespace {

// Cell values while drawing: 0 sea, i + 1 prefecture i, and lines.
constexpr int sea_cell = 0;
constexpr int line_cell = 255;

// Okinawa is drawn enlarged in a framed box in the lower left, clear of the
// name label the main window shows at (120, 376).
constexpr QRect inset_box(0, 398, 97, map_height - 398);
constexpr double inset_scale = 1.6;

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

double area(const QPolygonF& ring)
{
    double twice = 0;
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
    return std::abs(twice) / 2;
}

const QPolygonF& largest_ring(const SourceRegion& region)
{
    if (region.rings.isEmpty())
        fail(u"%1 has no outline"_s.arg(region.id));
    return *std::max_element(region.rings.begin(), region.rings.end(),
                             [](const QPolygonF& a, const QPolygonF& b) { return area(a) < area(b); });
}

QList<const SourceRegion*> in_prefecture_order(const QList<SourceRegion>& regions)
{
    QList<const SourceRegion*> ordered;
    for (const Prefecture& p : prefectures) {
        auto found = std::find_if(regions.begin(), regions.end(),
                                  [&p](const SourceRegion& r) { return r.id == p.svg_id; });
        if (found == regions.end())
            fail(u"the source map has no path \"%1\""_s.arg(p.svg_id));
        ordered.append(&*found);
    }
    return ordered;
}

template <typename Warp>
QPolygonF warped(const QPolygonF& ring, const Warp& warp)
{
    QPolygonF out;
    out.reserve(ring.size());
    for (const QPointF p : ring)
        out.append(warp(p));
    return out;
}

class Cells {
public:
    Cells() : cells_(static_cast<std::size_t>(map_width * map_height), sea_cell) {}

    int at(int x, int y) const { return cells_[index(x, y)]; }
    void set(int x, int y, int value) { cells_[index(x, y)] = value; }

    // Largest r such that the (2r + 1)² square around (x, y) is all `value`;
    // -1 when (x, y) itself is not.
    int margin(int x, int y, int value) const
    {
        int r = -1;
        while (r + 1 < map_width && square_is(x, y, r + 1, value))
            ++r;
        return r;
    }

private:
    static std::size_t index(int x, int y) { return static_cast<std::size_t>(y * map_width + x); }

    bool square_is(int cx, int cy, int r, int value) const
    {
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                if (x < 0 || y < 0 || x >= map_width || y >= map_height || at(x, y) != value)
                    return false;
            }
        }
        return true;
    }

    std::vector<int> cells_;
};

struct ControlPoints {
    QList<QPointF> from;
    QList<QPointF> to;
};

ControlPoints control_points(const QList<const SourceRegion*>& regions, const std::array<double, 47>& boost, int degree, double r_factor)
{
    QList<QPointF> poles;
    QList<QPointF> centres;
    std::array<double, 47> depth{};
    for (int i = 0; i < okinawa; ++i) {
        poles.append(pole_of_inaccessibility(largest_ring(*regions[i]), 0.01));
        centres.append(marker_centre(prefectures[i]));
        depth[i] = signed_distance(largest_ring(*regions[i]), poles[i]);
    }
    QList<QPointF> anchors = poles;
    for (int round = 0; round < 4; ++round) {
        const PolynomialFit fit(anchors, centres, degree);
        for (int i = 0; i < okinawa; ++i) {
            const QPolygonF& ring = largest_ring(*regions[i]);
            const double wanted = std::min(4.0, 0.8 * depth[i]);
            const QRectF box = ring.boundingRect();
            double best = std::numeric_limits<double>::infinity();
            for (double y = box.top(); y <= box.bottom(); y += 0.25) {
                for (double x = box.left(); x <= box.right(); x += 0.25) {
                    const QPointF d = fit.map({x, y}) - centres[i];
                    const double cost = QPointF::dotProduct(d, d);
                    if (cost < best && signed_distance(ring, {x, y}) >= wanted) {
                        best = cost;
                        anchors[i] = {x, y};
                    }
                }
            }
        }
    }
    const PolynomialFit fit(anchors, centres, degree);
    ControlPoints points{anchors, centres};
    QTextStream o(stdout);
    for (int i = 0; i < okinawa; ++i) {
        const double r = r_factor * signed_distance(largest_ring(*regions[i]), anchors[i]);
        const double k = boost[static_cast<std::size_t>(i)];
        const QPointF res = fit.map(anchors[i]) - centres[i];
        o << QStringView(prefectures[i].name) << " res " << std::hypot(res.x(), res.y()) << " k " << k << "; ";
        if (r_factor <= 0)
            continue;
        for (const QPointF u : {QPointF(r, 0), QPointF(-r, 0), QPointF(0, r), QPointF(0, -r)}) {
            points.from.append(anchors[i] + u);
            points.to.append(centres[i] + k * fit.derivative(anchors[i], u));
        }
    }
    o << "\n";
    return points;
}

// Fills every prefecture with its own cell value, without smoothing, so that
// each pixel belongs to exactly one prefecture or to the sea.
Cells fill_prefectures(const QList<const SourceRegion*>& regions, const std::array<double, 47>& boost)
{
    const ControlPoints points = control_points(regions, boost, qEnvironmentVariableIntValue("DEG"), qEnvironmentVariable("RF").toDouble());
    const ThinPlateSpline main_warp(points.from, points.to);
    const QPointF okinawa_pole = pole_of_inaccessibility(largest_ring(*regions[okinawa]), 0.01);
    const QPointF okinawa_centre = marker_centre(prefectures[okinawa]);
    auto inset_warp = [&](QPointF p) { return okinawa_centre + inset_scale * (p - okinawa_pole); };

    QImage canvas(map_width, map_height, QImage::Format_RGB32);
    canvas.fill(qRgb(sea_cell, 0, 0));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF inset_inside = QRectF(inset_box).adjusted(0, 1, -1, 0);
    for (int i = 0; i < static_cast<int>(prefectures.size()); ++i) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (const QPolygonF& ring : regions[i]->rings) {
            if (i == okinawa) {
                // Only the islands that fit the box; the far ones are left out.
                const QPolygonF shape = warped(ring, inset_warp);
                if (inset_inside.contains(shape.boundingRect()))
                    path.addPolygon(shape);
            } else {
                path.addPolygon(warped(ring, [&](QPointF p) { return main_warp.map(p); }));
            }
        }
        painter.setClipRegion(i == okinawa ? QRegion(inset_inside.toRect())
                                           : QRegion(canvas.rect()).subtracted(QRegion(inset_box)));
        painter.fillPath(path, QColor(qRgb(i + 1, 0, 0)));
    }
    painter.end();

    Cells cells;
    for (int y = 0; y < map_height; ++y) {
        for (int x = 0; x < map_width; ++x)
            cells.set(x, y, qRed(canvas.pixel(x, y)));
    }
    return cells;
}

// One-pixel lines: a land pixel becomes line when it touches the sea or a
// prefecture of lower index, so each shared border is drawn once.
Cells with_lines(const Cells& filled)
{
    Cells cells = filled;
    for (int y = 0; y < map_height; ++y) {
        for (int x = 0; x < map_width; ++x) {
            const int own = filled.at(x, y);
            if (own == sea_cell)
                continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= map_width || ny >= map_height)
                    continue;
                const int other = filled.at(nx, ny);
                if (other != own && other < own) {
                    cells.set(x, y, line_cell);
                    break;
                }
            }
        }
    }
    for (int x = inset_box.left(); x <= inset_box.right(); ++x)
        cells.set(x, inset_box.top(), line_cell);
    for (int y = inset_box.top(); y <= inset_box.bottom(); ++y)
        cells.set(inset_box.right(), y, line_cell);
    return cells;
}

QImage indexed(const Cells& cells, const QList<QRgb>& palette, auto&& colour_index)
{
    QImage image(map_width, map_height, QImage::Format_Indexed8);
    image.setColorTable(palette);
    for (int y = 0; y < map_height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < map_width; ++x)
            line[x] = static_cast<uchar>(colour_index(cells.at(x, y)));
    }
    return image;
}

}  // namespace

MapPictures draw_map(const QList<SourceRegion>& regions)
{
    std::array<double, 47> boost;
    boost.fill(1.0);
    Cells cells;
    MapPictures pictures;
    for (int round = 0; round < qEnvironmentVariableIntValue("ROUNDS"); ++round) {
    cells = with_lines(fill_prefectures(in_prefecture_order(regions), boost));
    for (int i = 0; i < static_cast<int>(prefectures.size()); ++i) {
        const QPointF centre = marker_centre(prefectures[i]);
        pictures.margins[static_cast<std::size_t>(i)] =
            cells.margin(static_cast<int>(centre.x()), static_cast<int>(centre.y()), i + 1);
        if (pictures.margins[i] < 2) boost[i] += 0.25;
    }
    int mn=99; for (int i=0;i<46;++i) mn=std::min(mn,pictures.margins[i]);
    QTextStream(stdout) << "round " << round << " min " << mn << "\n";
    }

    pictures.map = indexed(cells, {sea_colour, land_colour, line_colour}, [](int cell) {
        return cell == sea_cell ? 0 : cell == line_cell ? 2 : 1;
    });
    QList<QRgb> label_palette{label_sea};
    for (int i = 0; i < static_cast<int>(prefectures.size()); ++i)
        label_palette.append(qRgb(i + 1, 0, 0));
    label_palette.append(label_line);
    pictures.labels = indexed(cells, label_palette, [](int cell) {
        return cell == line_cell ? static_cast<int>(prefectures.size()) + 1 : cell;
    });
    return pictures;
}

}  // namespace gen_map
