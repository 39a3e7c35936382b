// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/button_faces.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <gtest/gtest.h>
#include <memory>

namespace portna {
namespace {

// Copied from what it kept, a button's face is the toolkit's own pixel for
// pixel, over a ground that differs at every pixel, in each of its looks,
// from each place within a device pixel and painted again; where it begins
// on a whole device pixel it is copied, not left to the toolkit.
TEST(ButtonFaces, CopiedAsTheToolkitPaintsThem)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const std::unique_ptr<QStyle> toolkit(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(toolkit);
    const auto draw = [&](QPainter& p, const QStyleOption& o) {
        toolkit->drawPrimitive(QStyle::PE_PanelButtonCommand, &o, &p);
    };
    QLinearGradient ground(0, 0, 160, 70);
    ground.setColorAt(0, QColor(255, 255, 128));
    ground.setColorAt(0.5, QColor(20, 90, 200));
    ground.setColorAt(1, QColor(250, 250, 250));
    const auto on_ground = [&](QPoint offset, const std::function<void(QPainter&)>& paint) {
        QImage image((QSizeF(160, 70) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 160, 70), ground);
        painter.translate(offset);
        paint(painter);
        return image;
    };
    ButtonFaces faces;
    const QStyle::State enabled = QStyle::State_Enabled;
    for (const QStyle::State state : {enabled | QStyle::State_Raised, enabled | QStyle::State_Sunken,
                                      enabled | QStyle::State_HasFocus, enabled | QStyle::State_MouseOver,
                                      QStyle::State(QStyle::State_None)}) {
        for (const auto features : {QStyleOptionButton::None, QStyleOptionButton::DefaultButton}) {
            QStyleOptionButton option;
            option.state = state;
            option.features = features;
            option.palette = toolkit->standardPalette();
            option.rect = QRect(10, 10, 97, 33);
            for (int x = 0; x < 4; ++x) {
                for (int y = 0; y < 4; ++y) {
                    SCOPED_TRACE(testing::Message() << "state " << int(state) << ", features " << int(features)
                                                    << ", from " << x << "," << y);
                    const QPoint offset(x, y);
                    const QPointF begins = QPointF(option.rect.topLeft() + offset) * ratio;
                    const bool whole = begins == begins.toPoint();
                    const QImage expected = on_ground(offset, [&](QPainter& p) { draw(p, option); });
                    for (int time = 0; time < 2; ++time) {
                        bool copied = false;
                        const QImage painted = on_ground(offset, [&](QPainter& p) {
                            copied = faces.paint(p, option, draw);
                            if (!copied)
                                draw(p, option);
                        });
                        EXPECT_EQ(copied, whole);
                        EXPECT_EQ(painted, expected);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace portna
