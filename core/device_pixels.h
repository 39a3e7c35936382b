// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QColor;
class QImage;
class QPainter;
class QPoint;
class QRect;
class QRegion;

namespace portna {

// The image a painter's raster engine paints on, in 32-bit pixels that may
// be written straight; nullptr for any other device.
QImage* device_image(QPainter& painter);

// The same where the painter paints on it plainly: clipped by nothing but
// its system clip, scaled and moved without rotation, opaque, source over.
QImage* plain_device_image(QPainter& painter);

// painter.fillRect(r, color) for an opaque colour, without antialiasing.
// Where the painter paints plainly, the device pixels are set straight: the
// toolkit fills a rectangle under a clip of several rectangles pixel run by
// pixel run.
void fill_solid(QPainter& painter, const QRect& r, const QColor& color);

// Copies `part` of `from` onto `to`, both in 32-bit pixels; `from_at` and
// `to_at` are where each begins in the same coordinates.
void copy_part(const QImage& from, QPoint from_at, QImage& to, QPoint to_at, const QRegion& part);

// painter.drawImage(at, picture) for an opaque picture in 32-bit pixels, with
// the painter at the device's own pixels. Where it paints plainly, the rows
// that the repaint reaches are copied straight: the toolkit sets up a copy
// for each rectangle of a region of many.
void draw_opaque(QPainter& painter, QPoint at, const QImage& picture);

}  // namespace portna
