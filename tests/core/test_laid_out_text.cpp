// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/laid_out_text.h"
#include "core/style.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

struct Text {
    const char* what;
    QString text;
    QFont font;
    int flags;
    QRect rect;
};

void PrintTo(const Text& row, std::ostream* os) { *os << row.what; }

// The text painted on white at `scale` by `paint`.
QImage painted(const Text& row, double scale, const std::function<void(QPainter&)>& paint)
{
    QImage image((QSizeF(240, 120) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(row.font);
    painter.setPen(Qt::red);
    paint(painter);
    return image;
}

class LaidOut : public ::testing::TestWithParam<Text> {};

// Kept and painted again, at the scales the program runs at, glyph for glyph
// as the toolkit paints it, also where the text does not fit.
TEST_P(LaidOut, PaintsWhatDrawTextPaints)
{
    const Text& row = GetParam();
    LaidOutTexts texts;
    for (const double scale : {1.0, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage expected = painted(row, scale, [&](QPainter& p) { p.drawText(row.rect, row.flags, row.text); });
        for (int paint = 0; paint < 2; ++paint) {
            bool drawn = false;
            const QImage kept = painted(row, scale, [&](QPainter& p) { drawn = texts.draw(p, row.rect, row.flags, row.text); });
            ASSERT_TRUE(drawn);
            EXPECT_EQ(kept, expected);
        }
    }
}

// Painted again on the background it was first painted on, a text is made
// from what it kept, on another painted anew; every time as drawText paints
// it, also on a face shaded from top to bottom like a button's.
TEST(LaidOut, PaintedAgainOnEachBackgroundAsDrawTextPaintsIt)
{
    const QString name = u"和歌山県"_s;
    const QRect rect(10, 20, 97, 33);
    const int flags = Qt::AlignCenter;
    QLinearGradient face(0, 20, 0, 53);
    face.setColorAt(0, QColor(250, 250, 250));
    face.setColorAt(1, QColor(200, 204, 208));
    LaidOutTexts texts;
    for (const double scale : {1.0, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        for (const QBrush& ground : {QBrush(Qt::white), QBrush(face), QBrush(style::pale_yellow), QBrush(face)}) {
            const auto on_ground = [&](const std::function<void(QPainter&)>& paint) {
                QImage image((QSizeF(240, 120) * scale).toSize(), QImage::Format_RGB32);
                image.setDevicePixelRatio(scale);
                QPainter painter(&image);
                painter.fillRect(QRect(0, 0, 240, 120), ground);
                painter.setFont(style::choice_font());
                painter.setPen(Qt::black);
                paint(painter);
                return image;
            };
            const QImage expected = on_ground([&](QPainter& p) { p.drawText(rect, flags, name); });
            for (int paint = 0; paint < 3; ++paint)
                EXPECT_EQ(on_ground([&](QPainter& p) { EXPECT_TRUE(texts.draw(p, rect, flags, name, true)); }), expected);
        }
    }
}

// As a label asks for its text.
constexpr int label = Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute | Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
constexpr int caption = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextHideMnemonic;

INSTANTIATE_TEST_SUITE_P(
    Rows, LaidOut,
    ::testing::Values(
        Text{"a choice's caption", u"和歌山県"_s, style::choice_font(), caption, {10, 20, 97, 33}},
        Text{"a caption wider than its button", u"鹿児島県鹿児島県鹿児島県"_s, style::choice_font(), caption, {10, 20, 60, 20}},
        Text{"the question, wrapped", u"このマークは　どこの　けんの　マークかな？"_s, style::question_font(), label, {3, 5, 200, 100}},
        Text{"the status line on lines of its own", u"せいかい！\nのこり　46\nまちがい　0"_s, style::status_font(), label, {0, 0, 230, 110}},
        Text{"the status line, wrapped at its blanks", u"当たり!(○･･･ 1コ ×･･･ 0コ)                   あと 46コ"_s, style::status_font(), label, {0, 0, 151, 110}},
        Text{"lines past the bottom", u"一行目\n二行目\n三行目\n四行目"_s, style::status_font(), label, {0, 0, 230, 40}},
        Text{"one line, cut at the side", u"北海道"_s, style::grade_font(), Qt::AlignLeft | Qt::AlignVCenter, {0, 0, 30, 60}},
        Text{"one line with blanks", u"はずれ!(○･･･ 12コ ×･･･ 3コ)･･･あと 45コ"_s, style::board_status_font(),
             label & ~Qt::TextWordWrap, {2, 3, 236, 33}},
        Text{"blanks on lines of their own, one cut at the side", u"○･･･ 40コ  ×･･･ 12コでした。\n あと  "_s,
             style::board_closing_font(), label & ~Qt::TextWordWrap, {0, 0, 200, 80}},
        Text{"a centred caption with blanks round it", u" 東京 都  "_s, style::choice_font(), caption, {10, 20, 97, 33}}));

struct Change {
    const char* what;
    QString from;
    QString to;
    QFont font;
    int flags;
    QRect rect;
    // At most this share of the rectangle is repainted.
    double most;
    LaidOutTexts::Extent extent = LaidOutTexts::Extent::glyphs;
};

void PrintTo(const Change& row, std::ostream* os) { *os << row.what; }

class Changed : public ::testing::TestWithParam<Change> {};

// Painting the new text only where the change is said to be, over the old
// text, leaves exactly the pixels of the new text painted whole.
TEST_P(Changed, RepaintedWhereItChangesGivesTheNewText)
{
    const Change& row = GetParam();
    LaidOutTexts texts;
    for (const double scale : {1.0, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        const Text to{"", row.to, row.font, row.flags, row.rect};
        const QImage expected = painted(to, scale, [&](QPainter& p) { p.drawText(row.rect, row.flags, row.to); });
        const Text from{"", row.from, row.font, row.flags, row.rect};
        std::optional<QRegion> region;
        const QImage changed = painted(from, scale, [&](QPainter& p) {
            region = texts.changed(row.font, *p.device(), row.rect, row.flags, Qt::LeftToRight, row.from, row.to, row.extent);
            ASSERT_TRUE(region);
            texts.draw(p, row.rect, row.flags, row.from);
            p.setClipRegion(*region);
            p.fillRect(QRect(0, 0, 240, 120), Qt::white);
            texts.draw(p, row.rect, row.flags, row.to);
        });
        ASSERT_TRUE(region);
        EXPECT_EQ(changed, expected);
        qint64 area = 0;
        for (const QRect& r : *region & row.rect)
            area += qint64(r.width()) * r.height();
        EXPECT_LE(double(area), row.most * row.rect.width() * row.rect.height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Changed,
    ::testing::Values(
        Change{"a count goes up", u"当たり!(○･･･ 1コ ×･･･ 0コ)                   あと 46コ"_s,
               u"当たり!(○･･･ 2コ ×･･･ 0コ)                   あと 45コ"_s, style::status_font(), label, {0, 0, 230, 60}, 0.2},
        Change{"the verdict and a count gaining a digit", u"当たり!(○･･･ 9コ ×･･･ 0コ)                   あと 38コ"_s,
               u"はずれ!(○･･･ 9コ ×･･･ 10コ)                   あと 38コ"_s, style::status_font(), label, {0, 0, 230, 60}, 0.6},
        Change{"another name asked", u"青森県のマークはどれですか"_s, u"神奈川県のマークはどれですか"_s,
               style::name_question_font(), label, {0, 0, 220, 57}, 1},
        Change{"another name, centred", u"和歌山県"_s, u"東京都"_s, style::choice_font(), caption, {10, 20, 97, 33}, 1},
        Change{"the same text", u"北海道"_s, u"北海道"_s, style::choice_font(), caption, {10, 20, 97, 33}, 0},
        Change{"a caption repainted whole", u"和歌山県"_s, u"東京都"_s, style::choice_font(), caption, {10, 20, 97, 33}, 1,
               LaidOutTexts::Extent::whole},
        Change{"a caption gone", u"鹿児島県"_s, u" "_s, style::choice_font(), caption, {10, 20, 97, 33}, 1,
               LaidOutTexts::Extent::whole},
        Change{"lines past the bottom", u"一行目\n二行目\n三行目\n四行目"_s, u"一行目\n二行目\n三行目\n五行目"_s,
               style::status_font(), label, {0, 0, 230, 40}, 0.1}));

// Two labels changing in turn, each new text the old one of its next change,
// its glyphs listed once: each change, painted where it is said to be, leaves
// the new text whole.
TEST(Changed, TextsInTurnEachRepaintedWhereTheyChange)
{
    LaidOutTexts texts;
    const QFont font = style::status_font();
    const QRect rect(0, 0, 230, 60);
    const auto line = [](int count) { return u"当たり!(○･･･ %1コ ×･･･ 0コ)  あと %2コ"_s.arg(count).arg(47 - count); };
    const auto question = [](int count) { return count % 2 ? u"青森県のマークはどれですか"_s : u"神奈川県のマークはどれですか"_s; };
    for (int count = 1; count < 13; ++count) {
        for (const auto& text : {std::function<QString(int)>(line), std::function<QString(int)>(question)}) {
            const QString from = text(count - 1);
            const QString to = text(count);
            SCOPED_TRACE(to.toStdString());
            const Text row{"", to, font, label, rect};
            const QImage expected = painted(row, 1.75, [&](QPainter& p) { p.drawText(rect, label, to); });
            const QImage changed = painted(row, 1.75, [&](QPainter& p) {
                const std::optional<QRegion> region = texts.changed(font, *p.device(), rect, label, Qt::LeftToRight, from, to);
                ASSERT_TRUE(region);
                texts.draw(p, rect, label, from);
                p.setClipRegion(*region);
                p.fillRect(QRect(0, 0, 240, 120), Qt::white);
                texts.draw(p, rect, label, to);
            });
            EXPECT_EQ(changed, expected);
        }
    }
}

// Where the toolkit draws either text, no change can be told.
TEST(Changed, NoneWhereTheToolkitDrawsEitherText)
{
    LaidOutTexts texts;
    const QImage device(10, 10, QImage::Format_RGB32);
    EXPECT_FALSE(texts.changed(style::choice_font(), device, {0, 0, 97, 33}, caption, Qt::LeftToRight, u"東京都"_s, u"ドリル(&1)"_s));
    EXPECT_FALSE(texts.changed(style::choice_font(), device, {0, 0, 97, 33}, caption, Qt::LeftToRight, u"a\tb"_s, u"東京都"_s));
}

// What the toolkit does its own way stays with it: nothing painted here.
TEST(LaidOut, LeavesAccessKeysTabsAndRightAlignedTextToTheToolkit)
{
    const QFont font = style::choice_font();
    LaidOutTexts texts;
    for (const auto& [text, flags] : {std::pair{u"ドリル(&1)"_s, caption}, std::pair{u"a\tb"_s, label},
                                      std::pair{u"東京都"_s, int(Qt::AlignRight)}}) {
        const Text row{"", text, font, flags, {0, 0, 200, 50}};
        bool drawn = true;
        const QImage image = painted(row, 1, [&](QPainter& p) { drawn = texts.draw(p, row.rect, row.flags, row.text); });
        EXPECT_FALSE(drawn) << text.toStdString();
        QImage white(image.size(), image.format());
        white.setDevicePixelRatio(1);
        white.fill(Qt::white);
        EXPECT_EQ(image, white) << text.toStdString();
    }
}

}  // namespace
}  // namespace portna
