// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/japan_map.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QRgb>

#include <cstdint>
#include <vector>

class QPainter;

// Pictures of the map, drawn from its outlines at the screen's own pixels.
namespace portna {

inline constexpr QRgb map_sea = 0xffffffff;
// Paler than the main window's RGB(128, 255, 128), so the map stands out from it.
inline constexpr QRgb map_land = 0xffc0ffc0;
inline constexpr QRgb map_line = 0xff000000;

// Cells in the map's three colours.
QImage map_image(const MapCells& cells);

// `area` of the map (in designed pixels) enlarged `zoom` times, drawn sharp
// for a screen of `device_pixel_ratio`: one picture pixel a device pixel,
// lines as wide as on the whole map there.
QPixmap map_pixmap(const JapanMap& map, QRectF area, double zoom, double device_pixel_ratio);

// A picture of the map in its three colours kept as the runs of one colour
// along each row: at a screen's pixels a tenth of what the same picture takes
// a byte a pixel, and painted a few rows at a time, so that no full-colour
// copy of it is ever made.
class MapSheet {
public:
    MapSheet() = default;
    explicit MapSheet(const MapCells& cells);

    bool isNull() const { return width_ == 0; }
    QSize size() const { return {width_, height_}; }
    // What it holds, in bytes.
    std::size_t bytes() const { return runs_.size() * sizeof runs_[0] + row_start_.size() * sizeof row_start_[0]; }
    // The part `exposed` of the painter's device pixels that the sheet covers
    // with its top-left corner at `at`; the painter draws in device pixels.
    void paint(QPainter& painter, QPoint at, const QRect& exposed) const;
    // Its pixels, in full colour.
    QImage image() const;

private:
    void fill_row(int y, int from, int to, QRgb* out) const;

    int width_ = 0;
    int height_ = 0;
    // A run: its colour (0 sea, 1 land, 2 line) in the top two bits, its
    // length below; a longer run is several.
    std::vector<std::uint16_t> runs_;
    // Where each row's runs begin, and after the last where they end.
    std::vector<std::uint32_t> row_start_;
};

}  // namespace portna
