// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows show on a high-DPI screen: every physical pixel of the
// large pictures where the scale is their own, and between whole scales the
// map drawn at the screen's pixels and the other pictures the larger ones
// scaled down smoothly, not the small ones enlarged.
#include "hidpi_support.h"

#include "core/controls.h"
#include "core/form.h"
#include "core/japan_map.h"
#include "core/map_painter.h"
#include "core/registry.h"

#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace portna::test {
namespace {

class Shown : public ProgramTest {};

TEST_F(Shown, MainWindowShowsTheLargeMap)
{
    Form* main = start();
    auto* map = main->findChild<PictureBox*>(u"Picture1"_s);
    ASSERT_NE(map, nullptr);
    const QPixmap shot = main->grab();
    ASSERT_EQ(shot.devicePixelRatio(), ratio());

    QList<QRect> markers;
    for (const ImageControl* marker : map->inside()->findChildren<ImageControl*>())
        markers.append(physical(QRect(marker->mapTo(main, QPoint(0, 0)), marker->size())));
    ASSERT_EQ(markers.size(), 47);
    // The map's top rows lie under the menu bar, out of the client area.
    const QPoint origin = map->inside()->mapTo(main, QPoint(0, 0));
    ASSERT_GT((QRect(origin, QSize(410, 455)) & main->client()->geometry()).height(), 400);
    const QRect visible = physical(main->client()->geometry());
    if (ratio() == picture_for_screen(u"map"_s).density) {
        expect_shows(shot.toImage(), u"map"_s, origin, markers, visible);
        return;
    }
    // Between them it is drawn from its outlines at the screen's own pixels,
    // as sharp as at a whole ratio, from the device pixel nearest its corner.
    const double r = ratio();
    const QImage drawn = map_image(JapanMap::built_in().draw(QRectF(0, 0, map_width, map_height), r, map_line_width(r)));
    const QPoint at = (QPointF(origin) * r).toPoint();
    const QRect part = QRect(at, drawn.size()) & visible;
    ASSERT_GT(part.height(), 400 * r);
    const Difference d = compare(shot.toImage(), part.topLeft(), drawn.copy(part.translated(-at)), markers);
    EXPECT_EQ(d.count, 0) << "at" << d.first;
}

TEST_F(Shown, WindowIconIsTheLargeIcon)
{
    // Between whole ratios Qt picks and scales the icon's pictures itself (and
    // hands the window manager all of them); the icon holds the large one
    // (see LargePicture).
    const ScreenPicture picture = picture_for_screen(u"icon"_s);
    if (ratio() != picture.density)
        GTEST_SKIP() << "no icon drawn at a ratio of " << ratio();
    Form* main = start();
    const QPixmap icon = main->windowIcon().pixmap(QSize(32, 32));
    EXPECT_EQ(icon.devicePixelRatio(), ratio());
    EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(32, 32));
    const Difference d = compare(icon.toImage(), {}, asset(picture.file));
    EXPECT_EQ(d.count, 0) << "at" << d.first;
}

// A picture box in some window, and the picture it should show at its size
// on screen, inside its one-pixel border.
struct Box {
    const char* name;
    void (*open)(Form* main, ScriptedRandom& random);
    const char16_t* window;
    const char16_t* box;
    const char16_t* picture;
};

void PrintTo(const Box& b, std::ostream* os) { *os << b.name; }

void open_board(Form* main, bool drill) { trigger(main, drill ? u"mnuFileNo_2"_s : u"mnuFileNo_0"_s); }

template <int mark>
void board_showing(Form* main, ScriptedRandom&)
{
    open_board(main, false);
    press(u"sum"_s, u"Command1_%1"_s.arg(mark));
}

class ShownBox : public ProgramTest, public ::testing::WithParamInterface<Box> {};

TEST_P(ShownBox, ShowsItsLargePicture)
{
    const Box& b = GetParam();
    b.open(start(), random);
    flush();
    Form* window = test::find_window(QString::fromUtf16(b.window));
    ASSERT_NE(window, nullptr);
    auto* box = window->findChild<PictureBox*>(QString::fromUtf16(b.box));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const QPixmap shot = box->grab();
    ASSERT_EQ(shot.devicePixelRatio(), ratio());
    // Inside the box's one-pixel border.
    expect_shows(shot.toImage(), QString::fromUtf16(b.picture), QPointF(1, 1));
}

const Box boxes[] = {
    {"lookup_board_tile", [](Form* main, ScriptedRandom&) { open_board(main, false); }, u"sum", u"Picture1",
     u"tile"},
    {"lookup_board_mark5", board_showing<5>, u"sum", u"Picture1", u"marks/mark_05"},
    {"lookup_board_mark9", board_showing<9>, u"sum", u"Picture1", u"marks/mark_09"},
    {"lookup_board_mark44", board_showing<44>, u"sum", u"Picture1", u"marks/mark_44"},
    {"drill_board_question",
     [](Form* main, ScriptedRandom& random) {
         random.push_index(30);
         open_board(main, true);
     },
     u"sum", u"Picture1", u"marks/mark_30"},
    {"drill_question", [](Form* main, ScriptedRandom& random) { start_drill(main, random, false); }, u"PRG",
     u"Picture1", u"marks/mark_05"},
};

INSTANTIATE_TEST_SUITE_P(Windows, ShownBox, ::testing::ValuesIn(boxes),
                         [](const ::testing::TestParamInfo<Box>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace portna::test
