// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QColor;
class QImage;
class QPainter;
class QRect;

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

}  // namespace portna
