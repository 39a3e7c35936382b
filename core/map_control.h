// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/map_view.h"
#include "core/work_ahead.h"
#include "drill/map_drill_engine.h"

#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

namespace portna {

// The map of the map drill: the whole country or an area enlarged, drawn
// from the outlines at the screen's own pixels, each prefecture in the
// colour of its fill; a click, or Enter or Space on the prefecture the
// arrow keys lit, tells which prefecture it answers with. The control never
// names a prefecture: it is 「日本地図」 to a screen reader, whatever is lit.
class MapControl final : public QWidget {
    Q_OBJECT

public:
    explicit MapControl(QWidget* parent = nullptr);

    // Shows `view` of the map, drawn again only where it changed.
    void set_view(const MapView& view);
    const MapView& view() const { return view_; }
    void set_fills(const MapFills& fills);
    const MapFills& fills() const { return fills_; }
    // The prefecture the arrow keys lit; −1 for none.
    int lit() const { return lit_; }
    // The prefecture the next answer recolours, whichever it is: what its
    // change repaints, and its outline after a miss, are worked out once the
    // map has been painted.
    void expect(int prefecture);

signals:
    // The prefecture answered with, −1 for none.
    void clicked(int prefecture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Only the focus frame changes, not the map under it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The picture at the device pixels of the screen shown on, and where each
    // prefecture's pixels are in it.
    void draw();
    bool drawn() const;
    void colour(int prefecture);
    struct Run {
        int start;
        int length;
    };
    // The prefecture's pixels within `width` of the edge of its land.
    std::vector<Run> edge(int prefecture, int width) const;
    // Its outline after a miss: its edge as wide as two designed pixels show.
    const std::vector<Run>& outline_runs(int prefecture);
    // The prefecture's pieces as the view shows them, and the part of the
    // control they and an outline round them take: what is painted again
    // when its colour changes or it is lit.
    const QPainterPath& path(int prefecture);
    QRegion place(int prefecture);
    void outline(QPainter& painter, int prefecture, const QColor& colour, double width);
    QRect inside() const;

    MapView view_;
    MapFills fills_{};
    int lit_ = -1;
    double drawn_ratio_ = 0;
    MapView drawn_view_;
    QImage picture_;
    std::vector<std::vector<Run>> runs_;
    // Made for the view on first use.
    std::vector<QPainterPath> paths_;
    std::vector<std::optional<QRegion>> places_;
    std::vector<std::optional<std::vector<Run>>> outlines_;
    int expected_ = -1;
    WorkAhead ahead_;
};

}  // namespace portna
