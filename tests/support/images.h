// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSet>

class QWidget;

namespace portna::test {

// The distinct colours of a picture.
QSet<QRgb> colours(const QImage& image);

// In the map's label pictures a lake is blue.
inline constexpr QRgb label_lake = 0xff0000ff;

// Whether the pixel of a label picture is a lake, or a line within
// `line_width` of one: a lake's coast, drawn on the land of the prefecture
// round it.
bool lake_or_its_coast(const QImage& labels, QPoint p, int line_width);

// What a window shows on screen: every device pixel its backing store holds.
// (The offscreen platform's grabWindow gives as many device pixels as the
// window has device-independent ones: at 1.75 its top-left part alone.)
QImage on_screen(QWidget* window);

}  // namespace portna::test
