// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

// The map of Japan, its label picture, the decorative tile and the icon.
#include "core/japan_map.h"
#include "core/map_painter.h"
#include "core/markers.h"
#include "core/pictures.h"
#include "support/images.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <vector>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int map_width = 410;
constexpr int map_height = 455;
constexpr int hidden_rows = 16;

constexpr QRgb sea = 0xffffffff;
constexpr QRgb land = 0xffc0ffc0;
constexpr QRgb line = 0xff000000;

// In map_labels.png prefecture i is RGB(i + 1, 0, 0), the sea black, the
// lines white and a lake blue (portna::test::label_lake).
constexpr QRgb label_sea = 0xff000000;
constexpr QRgb label_line = 0xffffffff;

QImage opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

QImage map_image() { return opaque(portna::map_picture().image()); }

QImage label_image()
{
    return opaque(QImage(QString::fromUtf8(PORTNA_SOURCE_DIR) + u"/assets/map_labels.png"_s));
}

class MapPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { portna::load_pictures(); }
};

TEST_F(MapPicture, IsSixteenColoursAtItsSize)
{
    const QImage map = map_image();
    EXPECT_EQ(map.size(), QSize(map_width, map_height));
    EXPECT_LE(portna::test::colours(map).size(), 16);
    EXPECT_EQ(label_image().size(), map.size());
}

TEST_F(MapPicture, LabelsAgreeWithTheMapEverywhere)
{
    const QImage map = map_image();
    const QImage labels = label_image();
    ASSERT_EQ(labels.size(), map.size());
    int disagreements = 0;
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            const QRgb label = labels.pixel(x, y);
            const QRgb expected = label == label_sea || label == portna::test::label_lake ? sea
                                  : label == label_line                                   ? line
                                                                                          : land;
            if (map.pixel(x, y) != expected && ++disagreements <= 5)
                ADD_FAILURE() << "at (" << x << ", " << y << ") the map shows " << std::hex << map.pixel(x, y);
        }
    }
    EXPECT_EQ(disagreements, 0);
}

TEST_F(MapPicture, RowsHiddenByTheWindowAreSea)
{
    const QImage map = map_image();
    for (int y = 0; y < hidden_rows; ++y) {
        for (int x = 0; x < map.width(); ++x)
            ASSERT_EQ(map.pixel(x, y), sea) << "at (" << x << ", " << y << ")";
    }
}

// The marker places are the main window's own; the map must fit them.
struct Marker {
    int index;
    int left;
    int top;
};

std::vector<Marker> markers()
{
    std::vector<Marker> all;
    for (int i = 0; i < int(portna::marker_origins.size()); ++i)
        all.push_back({i, portna::marker_origins[i].left, portna::marker_origins[i].top});
    return all;
}

void PrintTo(const Marker& m, std::ostream* os) { *os << "marker " << m.index; }

class MapMarker : public ::testing::TestWithParam<Marker> {
protected:
    static void SetUpTestSuite() { portna::load_pictures(); }

    // A marker is 135 twips (9 pixels) square at 15 twips a pixel; its middle
    // pixel is the fifth across and down.
    static QPoint centre(const Marker& m) { return {m.left / 15 + 4, m.top / 15 + 4}; }
};

TEST_P(MapMarker, CentreIsWellInsideItsOwnPrefecture)
{
    const Marker m = GetParam();
    const QImage labels = label_image();
    const QPoint c = centre(m);
    const QRgb own = qRgb(m.index + 1, 0, 0);
    ASSERT_EQ(labels.pixel(c), own) << "the centre (" << c.x() << ", " << c.y() << ") is not on prefecture " << m.index;
    // Two pixels of the prefecture's own land on every side, so the marker
    // reads as lying on it, not on a neighbour or on the border; a lake in
    // it and the lake's coast are its own too (滋賀's marker lies on 琵琶湖).
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            EXPECT_TRUE(labels.pixel(p) == own || portna::test::lake_or_its_coast(labels, p, 1))
                << "offset (" << dx << ", " << dy << ")";
        }
    }
}

TEST_P(MapMarker, CentreShowsLand)
{
    EXPECT_EQ(map_image().pixel(centre(GetParam())), land);
}

INSTANTIATE_TEST_SUITE_P(AllPrefectures, MapMarker, ::testing::ValuesIn(markers()),
                         [](const ::testing::TestParamInfo<Marker>& info) { return "index" + std::to_string(info.param.index); });

// The committed maps are the program's own outlines drawn whole.
TEST(MapOutlines, DrawnWholeAreTheCommittedPicturesAtEveryScale)
{
    for (const int scale : {1, 2, 3}) {
        const QString suffix = scale == 1 ? u".png"_s : u"@%1x.png"_s.arg(scale);
        const QImage committed = opaque(QImage(QString::fromUtf8(PORTNA_SOURCE_DIR) + u"/assets/map"_s + suffix));
        const QImage drawn = opaque(portna::map_image(portna::JapanMap::built_in().draw(
            QRectF(0, 0, map_width, map_height), scale, portna::map_line_width(scale))));
        EXPECT_EQ(drawn, committed) << "at " << scale << "x";
    }
}

// An area enlarged four times, at screen ratios whole and between: drawn at
// the screen's own pixels, in the map's three colours, each land pixel the
// prefecture under its centre.
TEST(MapOutlines, DrawAnAreaEnlargedSharpAtAnyRatio)
{
    const portna::JapanMap& map = portna::JapanMap::built_in();
    const QRectF kanto(255, 190, 70, 60);
    for (const double ratio : {1.0, 1.5, 2.0}) {
        const QPixmap pixmap = portna::map_pixmap(map, kanto, 4, ratio);
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
        EXPECT_EQ(pixmap.size(), (kanto.size() * 4 * ratio).toSize());
        const QImage image = opaque(pixmap.toImage());
        EXPECT_EQ(portna::test::colours(image), (QSet<QRgb>{sea, land, line}));
        // Whether land (or sea) lies within `reach` designed pixels of p.
        const auto within = [&map](QPointF p, double reach, bool want_land) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((map.prefecture_at(p + reach * QPointF(dx, dy)) >= 0) == want_land)
                        return true;
                }
            }
            return false;
        };
        const double pixel = 1 / (4 * ratio);
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPointF centre = kanto.topLeft() + QPointF(x + 0.5, y + 0.5) * pixel;
                const QRgb shown = image.pixel(x, y);
                // A pocket of sea closed in shows as land, land thinner than
                // a line as sea: at the coast only.
                if (shown != sea && map.prefecture_at(centre) < 0 && !within(centre, 1, true))
                    ++wrong;
                if (shown == sea && map.prefecture_at(centre) >= 0 &&
                    !within(centre, portna::map_line_width(ratio) * pixel, false))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "at a ratio of " << ratio;
    }
}

// The map kept as runs paints, of any part of a device it is asked for, the
// pixels the picture of the same cells has there, and nothing else; a run
// longer than a run can say is split, not cut.
TEST(MapSheet, PaintsThePictureOfItsCellsWhereverItIsExposed)
{
    const portna::MapCells cells = portna::JapanMap::built_in().draw(QRectF(0, 0, map_width, map_height), 1.75, 2);
    portna::MapCells wide{.width = 40000, .height = 3, .cells = std::vector<std::uint8_t>(120000, portna::MapCells::sea)};
    wide.cells[70000] = portna::MapCells::line;
    wide.cells[1] = portna::MapCells::lake;
    constexpr QRgb untouched = 0xffff00ff;
    struct Case {
        const portna::MapCells* cells;
        QRect exposed;
    };
    const QPoint at(5, 7);
    const Case cases[] = {
        {&cells, QRect(0, 0, 760, 840)},     // all of it and round it
        {&cells, QRect(300, 333, 97, 45)},   // across the strips it is painted in, at odd places
        {&cells, QRect(700, 780, 100, 100)}, // its bottom-right corner and beyond
        {&cells, QRect(100, 100, 1, 1)},
        {&cells, QRect(740, 0, 10, 10)},     // beside it: nothing
        {&wide, QRect(0, 0, 40010, 12)},
    };
    for (const Case& c : cases) {
        const portna::MapSheet sheet(*c.cells);
        ASSERT_EQ(sheet.size(), QSize(c.cells->width, c.cells->height));
        const QImage picture = portna::map_image(*c.cells).convertToFormat(QImage::Format_RGB32);
        QImage device(c.exposed.right() + 8, c.exposed.bottom() + 8, QImage::Format_RGB32);
        device.fill(untouched);
        QPainter painter(&device);
        sheet.paint(painter, at, c.exposed);
        painter.end();
        int wrong = 0;
        for (int y = 0; y < device.height(); ++y) {
            for (int x = 0; x < device.width(); ++x) {
                const QPoint p(x, y);
                const bool shown = c.exposed.contains(p) && picture.rect().contains(p - at);
                wrong += device.pixel(p) != (shown ? picture.pixel(p - at) : untouched);
            }
        }
        EXPECT_EQ(wrong, 0) << "exposed " << c.exposed.x() << "," << c.exposed.y() << " " << c.exposed.width() << "x"
                            << c.exposed.height();
        EXPECT_EQ(sheet.image(), picture);
    }
    // Far smaller than the picture a byte a pixel.
    EXPECT_LT(portna::MapSheet(cells).bytes() * 4, std::size_t(cells.width) * std::size_t(cells.height));
}

// The two small decorations: the word ドリル in red over green Japan.
struct Decoration {
    const char* name;
    std::function<QImage()> image;
    QSize size;
};

void PrintTo(const Decoration& d, std::ostream* os) { *os << d.name; }

class DecorationPicture : public ::testing::TestWithParam<Decoration> {
protected:
    static void SetUpTestSuite() { portna::load_pictures(); }
};

TEST_P(DecorationPicture, IsSixteenColoursAtItsSizeWithRedWordOnGreen)
{
    const Decoration d = GetParam();
    const QImage image = opaque(d.image());
    EXPECT_EQ(image.size(), d.size);
    const QSet<QRgb> found = portna::test::colours(image);
    EXPECT_LE(found.size(), 16);
    const auto has = [&found](auto&& match) { return std::any_of(found.begin(), found.end(), match); };
    EXPECT_TRUE(has([](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; })) << "no red";
    EXPECT_TRUE(has([](QRgb c) { return qGreen(c) > qRed(c) + 80 && qGreen(c) > qBlue(c) + 80; })) << "no green";
}

INSTANTIATE_TEST_SUITE_P(
    Both, DecorationPicture,
    ::testing::Values(Decoration{"tile", [] { return portna::tile_picture().image(); }, QSize(102, 102)},
                      Decoration{"icon", [] { return portna::app_icon().pixmap(QSize(32, 32)).toImage(); },
                                 QSize(32, 32)}),
    [](const ::testing::TestParamInfo<Decoration>& info) { return std::string(info.param.name); });

TEST(AppIcon, IsDrawnAtThirtyTwoPixels)
{
    portna::load_pictures();
    EXPECT_EQ(portna::app_icon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

}  // namespace
