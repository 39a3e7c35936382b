// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/button_faces.h"
#include "core/controls.h"
#include "core/style.h"
#include "support/images.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>
#include <cstring>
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

// A button painted again in part from what was kept of it is the button the
// toolkit paints whole, in the part of its inside kept and on the soft edge
// round it, over a ground that differs at every pixel; a look with the focus
// frame, drawn on the edge, has it drawn again there.
TEST(ButtonInsides, PaintedAsTheToolkitPaintsTheWholeButton)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const std::unique_ptr<QStyle> toolkit(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(toolkit);
    const QSize size(130, 60);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, QColor(255, 255, 128));
    ground.setColorAt(1, QColor(20, 90, 200));
    QImage screen((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    // Paints the button where the device's pixels in `part` are repainted,
    // as a window paints a control: its ground first.
    const auto paint = [&](const QRegion& part, const std::function<void(QPainter&)>& button) {
        screen.paintEngine()->setSystemClip(part);
        QPainter painter(&screen);
        painter.fillRect(QRect(QPoint(), size), ground);
        button(painter);
        painter.end();
        screen.paintEngine()->setSystemClip(QRegion());
    };
    // A frame over the face's edge and inside, as the focus frame lies.
    const ButtonInsides::Frame frame = [](QPainter& p) {
        p.fillRect(QRect(9, 13, 95, 3), QColor(0, 80, 255));
        p.fillRect(QRect(9, 13, 3, 31), QColor(0, 80, 255));
    };
    const auto toolkit_button = [&](QPainter& p, const QStyleOptionButton& option) {
        toolkit->drawControl(QStyle::CE_PushButton, &option, &p);
        if (option.state & QStyle::State_HasFocus)
            frame(p);
    };
    const auto whole = [&](const QStyleOptionButton& option) {
        paint(QRegion(), [&](QPainter& p) { toolkit_button(p, option); });
        return screen.copy();
    };
    ButtonFaces faces;
    ButtonInsides insides;
    const QStyle::State enabled = QStyle::State_Enabled;
    for (const QStyle::State state :
         {enabled | QStyle::State_Raised, enabled | QStyle::State_MouseOver, enabled | QStyle::State_HasFocus}) {
        QStyleOptionButton option;
        option.state = state;
        option.palette = toolkit->standardPalette();
        option.rect = QRect(8, 12, 97, 33);
        {
            QPainter p(&screen);
            faces.paint(p, option, [&](QPainter& q, const QStyleOption& o) {
                toolkit->drawPrimitive(QStyle::PE_PanelButtonCommand, &o, &q);
            });
        }
        const QRect inside = faces.inside(option, ratio).translated((QPointF(option.rect.topLeft()) * ratio).toPoint());
        ASSERT_FALSE(inside.isEmpty());
        // Where a new caption repaints, with a strip of the edge where a
        // neighbour overlaps; and the whole button.
        const QRect caption = inside.adjusted(inside.width() / 6, 2, -inside.width() / 6, -2);
        const QRegion with_edge = QRegion(caption) + QRect(inside.left() - 2, inside.top() - 2, inside.width() + 4, 2);
        for (int round = 0; round < 2; ++round) {
            for (const char* text : {"東京都", "北海道", "神奈川県"}) {
                option.text = QString::fromUtf8(text);
                SCOPED_TRACE(testing::Message() << "state " << int(state) << ", " << text << ", round " << round);
                const QImage expected = whole(option);
                // The caption is kept from its first paint, the rest of the inside from the whole one.
                const struct {
                    QRegion part;
                    bool kept;
                } paints[] = {{caption, round == 1}, {with_edge, true}, {QRegion(screen.rect()), round == 1}};
                for (const auto& [part, kept_before] : paints) {
                    // What is not repainted shows as it was: here, a colour of its own.
                    screen.fill(Qt::magenta);
                    QImage wanted = screen.copy();
                    for (const QRect& r : part)
                        for (int y = r.top(); y <= r.bottom(); ++y)
                            std::memcpy(wanted.scanLine(y) + r.left() * 4, expected.constScanLine(y) + r.left() * 4,
                                        std::size_t(r.width()) * 4);
                    bool kept = false;
                    paint(part, [&](QPainter& p) {
                        kept = insides.paint(p, option, faces, frame);
                        if (!kept) {
                            toolkit_button(p, option);
                            insides.keep(p, option, faces);
                        }
                    });
                    EXPECT_EQ(kept, kept_before) << "part " << part.boundingRect().width();
                    EXPECT_EQ(screen, wanted) << "part " << part.boundingRect().width();
                }
            }
        }
    }
}

// An answer with the focus, repainted along its edges where a neighbour
// overlaps it, shows what it shows painted whole: its focus frames drawn
// again over the face.
TEST(ButtonInsides, FocusedAnswerRepaintedOnItsEdgeIsItselfPaintedWhole)
{
    QWidget window;
    window.resize(140, 110);
    style::set_back(&window, style::pale_yellow);
    auto* focused = new AnswerButton(QStringLiteral("東京都"), &window);
    focused->setGeometry(20, 20, 97, 33);
    focused->setFont(style::choice_font());
    // The designed pitch: each answer's top row over the one before.
    auto* below = new AnswerButton(QStringLiteral("北海道"), &window);
    below->setGeometry(20, 52, 97, 33);
    below->setFont(style::choice_font());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    QTest::qWait(20);
    ASSERT_TRUE(focused->hasFocus());
    const auto shown = [&] { return test::on_screen(&window); };
    for (const QString& caption : {QStringLiteral("神奈川県"), QStringLiteral("東京都")}) {
        SCOPED_TRACE(caption.toStdString());
        focused->set_caption(caption);
        focused->repaint();
        for (const QRect& strip : {QRect(0, 31, 97, 2), QRect(0, 0, 97, 3), QRect(0, 0, 4, 33)}) {
            SCOPED_TRACE(testing::Message() << "strip at " << strip.x() << "," << strip.y());
            focused->repaint(strip);
            const QImage partly = shown();
            focused->repaint();
            EXPECT_EQ(partly, shown());
        }
    }
}

}  // namespace
}  // namespace portna
