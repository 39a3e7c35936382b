// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/controls.h"
#include "core/drill_texts.h"
#include "core/line_breaks.h"
#include "core/tables.h"
#include "core/style.h"
#include "support/images.h"
#include "support/recorders.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

// A question whose names come again, and a status line whose counts'
// digits do, repaint only round the glyphs that differ, from the pixels kept
// for them where the same glyph was painted on the same pixels before, in
// whichever text; the window then shows what it shows with the text painted
// whole the toolkit's way.
TEST(KeptTexts, GlyphsCopiedBackAreTheGlyphsPaintedAnew)
{
    const auto status = [](int right, int wrong) {
        return drill_texts::score_line(true, right, wrong, ken_count - right);
    };
    const struct {
        const char* what;
        QFont font;
        QColor color;
        std::vector<QString> texts;
        QPoint stays;  // where no text changes
    } cases[] = {
        {"question", style::name_question_font(), Qt::black,
         {u"岩手県のマークはどれですか"_s, u"東京都のマークはどれですか"_s, u"北海道のマークはどれですか"_s,
          u"神奈川県のマークはどれですか"_s},
         QPoint(333, 20)},
        {"status line", style::status_font(), style::red,
         {status(6, 1), status(9, 1), status(3, 1), status(5, 1), status(10, 2), status(9, 2), status(6, 2)},
         QPoint(6, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(360, 80);
        style::set_back(&window, style::pale_yellow);
        auto* label = new QLabel(c.texts.back(), &window);
        label->setGeometry(12, 8, 337, 57);
        label->setFont(c.font);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        style::set_text_color(label, c.color);
        style::keep_texts(label);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto shown = [&] { return test::on_screen(&window); };
        for (int round = 0; round < 2; ++round) {
            for (const QString& next : c.texts) {
                SCOPED_TRACE(testing::Message() << next.toStdString() << ", round " << round);
                test::PaintedArea area(label);
                set_text(label, next);
                QTest::qWait(20);
                EXPECT_FALSE(area.painted.isEmpty());
                EXPECT_FALSE(area.painted.contains(c.stays)) << "the unchanged text stays";
                const QImage partly = shown();
                label->repaint();
                EXPECT_EQ(partly, shown());
            }
        }
    }
}

// A status line's next texts, right or wrong, worked out while the child
// thinks: the one that comes repaints what its change repaints worked out at
// the click, also after the label's font has changed meanwhile; where the
// texts are broken into lines, it is broken as it is at the click.
TEST(KeptTexts, ChangesWorkedOutAheadRepaintAsAtTheClick)
{
    for (const bool broken : {false, true}) {
        QWidget window;
        window.resize(360, 80);
        style::set_back(&window, style::pale_yellow);
        auto* status = new QLabel(&window);
        status->setGeometry(12, 8, 337, 57);
        status->setFont(style::status_font());
        status->setWordWrap(!broken);
        status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Broken before the wrong count and before what is left, as the map drill's column is.
        const TextShape shape = [&](const QString& text) {
            static const QRegularExpression before_count(u"(?=×|あと)"_s);
            return break_between(text.split(before_count), status->fontMetrics(), status->contentsRect().width());
        };
        set_text(status, drill_texts::score_line(true, 8, 1, 39), shape);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto shown = [&] { return test::on_screen(&window); };
        int right = 8;
        int wrong = 1;
        for (const bool font_changed : {false, false, true, false}) {
            SCOPED_TRACE(testing::Message() << (broken ? "broken, " : "") << right << " right, " << wrong
                                            << " wrong, font changed " << font_changed);
            expect_texts(status,
                         {drill_texts::score_line(true, right + 1, wrong, 38 - right + 8),
                          drill_texts::score_line(false, right, wrong + 1, 39 - right + 8)},
                         broken ? shape : TextShape());
            QTest::qWait(20);
            if (font_changed) {
                QFont larger = status->font();
                larger.setPointSizeF(larger.pointSizeF() * 1.5);
                status->setFont(larger);
                QTest::qWait(20);
            }
            const bool is_right = right % 2 == 0;
            (is_right ? right : wrong) += 1;
            const QString next = drill_texts::score_line(is_right, right, wrong, 39 - right + 8);
            test::PaintedArea area(status);
            if (broken)
                set_text(status, next, shape);
            else
                set_text(status, next);
            QTest::qWait(20);
            EXPECT_EQ(status->text(), broken ? shape(next) : next);
            EXPECT_FALSE(area.painted.isEmpty());
            const QImage partly = shown();
            status->repaint();
            EXPECT_EQ(partly, shown());
        }
    }
}

}  // namespace
}  // namespace portna
