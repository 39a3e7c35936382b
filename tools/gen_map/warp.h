#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>

#include <vector>

namespace gen_map {

// A smooth warp of the plane that sends each control point exactly onto its
// target and bends as little as possible in between (thin-plate spline).
class ThinPlateSpline {
public:
    // Throws std::runtime_error when the points cannot define a warp
    // (fewer than three, or all on one line, or two at the same place).
    ThinPlateSpline(const QList<QPointF>& from, const QList<QPointF>& to);

    QPointF map(QPointF p) const;

private:
    QList<QPointF> from_;
    QList<QPointF> weights_;
    QPointF offset_;
    QPointF x_axis_;
    QPointF y_axis_;
};

// The polynomial map of the given degree that sends `from` closest to `to`
// (least squares): the map's broad shape without its local detail.
class PolynomialFit {
public:
    PolynomialFit(const QList<QPointF>& from, const QList<QPointF>& to, int degree);

    QPointF map(QPointF p) const;
    // How the map stretches a short step `step` taken at p.
    QPointF derivative(QPointF p, QPointF step) const;

private:
    std::vector<double> terms(QPointF p) const;

    int degree_;
    QPointF centre_;
    double spread_ = 1;
    std::vector<QPointF> coefficients_;
};

// The point inside the ring farthest from its outline, to within precision.
QPointF pole_of_inaccessibility(const QPolygonF& ring, double precision);

// Distance from p to the ring's outline: positive inside, negative outside.
double signed_distance(const QPolygonF& ring, QPointF p);

}  // namespace gen_map
