// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/map_painter.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace portna {
namespace {

constexpr std::array<QRgb, 3> map_colours = {map_sea, map_land, map_line};

// Each cell's colour: a lake is water, as white as the sea.
constexpr std::array<std::uint8_t, 256> colours = [] {
    std::array<std::uint8_t, 256> c{};
    c.fill(1);
    c[MapCells::sea] = c[MapCells::lake] = 0;
    c[MapCells::line] = 2;
    return c;
}();

int colour_of(std::uint8_t cell) { return colours[cell]; }

constexpr int length_bits = 14;
constexpr int longest_run = (1 << length_bits) - 1;
// Rows converted to full colour at a time while painting.
constexpr int strip_rows = 16;

}  // namespace

QImage map_image(const MapCells& cells)
{
    QImage image(cells.width, cells.height, QImage::Format_Indexed8);
    image.setColorTable({map_colours.begin(), map_colours.end()});
    for (int y = 0; y < cells.height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < cells.width; ++x)
            row[x] = static_cast<uchar>(colour_of(cells.at(x, y)));
    }
    return image;
}

QPixmap map_pixmap(const JapanMap& map, QRectF area, double zoom, double device_pixel_ratio)
{
    const MapCells cells = map.draw(area, zoom * device_pixel_ratio, map_line_width(device_pixel_ratio));
    QPixmap pixmap = QPixmap::fromImage(map_image(cells).convertToFormat(QImage::Format_RGB32));
    pixmap.setDevicePixelRatio(device_pixel_ratio);
    return pixmap;
}

MapSheet::MapSheet(const MapCells& cells) : width_(cells.width), height_(cells.height)
{
    row_start_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        row_start_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const std::uint8_t* row = cells.cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_;) {
            // A run of one colour is mostly cells of one value, found eight
            // at a time, and carries on over any of another of its colour.
            const int colour = colour_of(row[x]);
            int end = x;
            do
                end = cell_run_end(row, end, width_, row[end]);
            while (end < width_ && colour_of(row[end]) == colour);
            for (; end - x > longest_run; x += longest_run)
                runs_.push_back(static_cast<std::uint16_t>(colour << length_bits | longest_run));
            runs_.push_back(static_cast<std::uint16_t>(colour << length_bits | (end - x)));
            x = end;
        }
    }
    row_start_.push_back(static_cast<std::uint32_t>(runs_.size()));
    runs_.shrink_to_fit();
}

void MapSheet::fill_row(int y, int from, int to, QRgb* out) const
{
    int x = 0;
    for (std::uint32_t k = row_start_[static_cast<std::size_t>(y)]; k < row_start_[static_cast<std::size_t>(y) + 1] && x < to;
         ++k) {
        const std::uint16_t run = runs_[k];
        const int end = x + (run & longest_run);
        if (end > from)
            std::fill(out + std::max(x, from) - from, out + std::min(end, to) - from, map_colours[run >> length_bits]);
        x = end;
    }
}

void MapSheet::paint(QPainter& painter, QPoint at, const QRect& exposed) const
{
    const QRect part = exposed.translated(-at) & QRect(0, 0, width_, height_);
    if (part.isEmpty())
        return;
    QImage strip(part.width(), std::min(strip_rows, part.height()), QImage::Format_RGB32);
    for (int top = part.top(); top <= part.bottom(); top += strip_rows) {
        const int rows = std::min(strip_rows, part.bottom() + 1 - top);
        for (int r = 0; r < rows; ++r)
            fill_row(top + r, part.left(), part.right() + 1, reinterpret_cast<QRgb*>(strip.scanLine(r)));
        painter.drawImage(at + QPoint(part.left(), top), strip, QRect(0, 0, part.width(), rows));
    }
}

QImage MapSheet::image() const
{
    QImage image(width_, height_, QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y)
        fill_row(y, 0, width_, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

}  // namespace portna
