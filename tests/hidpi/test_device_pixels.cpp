// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/device_pixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

namespace portna {
namespace {

// Filled straight on the device pixels, a rectangle is the toolkit's own
// fill, edges rounded alike, within a repainted region of several
// rectangles or none, moved by parts of a pixel and a window's offset.
TEST(DevicePixels, FillIsTheToolkitsFill)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    QImage ground((QSizeF(60, 40) * ratio).toSize(), QImage::Format_RGB32);
    ground.setDevicePixelRatio(ratio);
    {
        QPainter p(&ground);
        QLinearGradient g(0, 0, 60, 40);
        g.setColorAt(0, QColor(255, 255, 128));
        g.setColorAt(1, QColor(20, 90, 200));
        p.fillRect(QRect(0, 0, 60, 40), g);
    }
    const QRegion parts = QRegion(QRect(3, 2, 31, 9)) + QRect(20, 14, 37, 21) + QRect(0, 30, 13, 7);
    const QRect rects[] = {{3, 5, 1, 17}, {0, 0, 60, 1}, {7, 2, 3, 3}, {11, 9, 40, 25}, {58, 39, 5, 5}, {9, 9, 0, 4}};
    for (const QRegion& repainted : {QRegion(), parts})
        for (const QPoint offset : {QPoint(0, 0), QPoint(3, 1)})
            for (const QRect& r : rects) {
                SCOPED_TRACE(testing::Message() << "rect " << r.x() << "," << r.y() << " " << r.width() << "x"
                                                << r.height() << ", offset " << offset.x() << ", clipped "
                                                << !repainted.isEmpty());
                const auto filled = [&](bool straight) {
                    QImage screen = ground.copy();
                    screen.paintEngine()->setSystemClip(repainted);
                    QPainter p(&screen);
                    p.translate(offset);
                    if (straight)
                        fill_solid(p, r, QColor(0, 80, 255));
                    else
                        p.fillRect(r, QColor(0, 80, 255));
                    p.end();
                    return screen;
                };
                EXPECT_EQ(filled(true), filled(false));
            }
}

}  // namespace
}  // namespace portna
