// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/controls.h"
#include "core/style.h"
#include "support/recorders.h"

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

// A question whose names come again repaints only round the glyphs that
// differ, from the pixels kept for them where they were painted there
// before, and the window then shows what it shows with the text painted
// whole the toolkit's way.
TEST(KeptTexts, GlyphsCopiedBackAreTheGlyphsPaintedAnew)
{
    QWidget window;
    window.resize(360, 80);
    style::set_back(&window, style::pale_yellow);
    auto* question = new QLabel(u"岩手県のマークはどれですか"_s, &window);
    question->setGeometry(12, 8, 337, 57);
    question->setFont(style::name_question_font());
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    style::keep_texts(question);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto shown = [&] { return window.screen()->grabWindow(window.winId()).toImage(); };
    for (int round = 0; round < 2; ++round) {
        for (const QString& next : {u"東京都のマークはどれですか"_s, u"北海道のマークはどれですか"_s,
                                    u"神奈川県のマークはどれですか"_s, u"岩手県のマークはどれですか"_s}) {
            SCOPED_TRACE(testing::Message() << next.toStdString() << ", round " << round);
            test::PaintedArea area(question);
            set_text(question, next);
            QTest::qWait(20);
            EXPECT_FALSE(area.painted.isEmpty());
            EXPECT_FALSE(area.painted.contains(QPoint(question->width() - 4, 20))) << "the question's end stays";
            const QImage partly = shown();
            question->repaint();
            EXPECT_EQ(partly, shown());
        }
    }
}

}  // namespace
}  // namespace portna
