// The map of Japan, its label picture, the decorative tile and the icon.
#include "core/pictures.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int map_width = 410;
constexpr int map_height = 455;
constexpr int hidden_rows = 16;

constexpr QRgb sea = 0xffffffff;
constexpr QRgb land = 0xffc0ffc0;
constexpr QRgb line = 0xff000000;

// In map_labels.png prefecture i is RGB(i + 1, 0, 0), the sea black and the
// lines white.
constexpr QRgb label_sea = 0xff000000;
constexpr QRgb label_line = 0xffffffff;

QImage opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

QImage map_image() { return opaque(portna::map_picture().toImage()); }

QImage label_image()
{
    return opaque(QImage(QString::fromUtf8(PORTNA_SOURCE_DIR) + u"/assets/map_labels.png"_s));
}

QSet<QRgb> colours(const QImage& image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y));
    }
    return found;
}

class MapPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { portna::load_pictures(); }
};

TEST_F(MapPicture, IsSixteenColoursAtItsSize)
{
    const QImage map = map_image();
    EXPECT_EQ(map.size(), QSize(map_width, map_height));
    EXPECT_LE(colours(map).size(), 16);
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
            const QRgb expected = label == label_sea ? sea : label == label_line ? line : land;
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

// A marker of the main window: its prefecture and its top-left corner in
// twips on the map.
struct Marker {
    int index;
    const char* name;
    int left;
    int top;
};

constexpr std::array<Marker, 47> markers{{
    {0, "hokkaido", 5040, 720},   {1, "aomori", 4560, 1680},    {2, "iwate", 4800, 2160},
    {3, "miyagi", 4680, 2520},    {4, "akita", 4440, 2040},     {5, "yamagata", 4440, 2520},
    {6, "fukushima", 4440, 2880}, {7, "ibaraki", 4440, 3360},   {8, "tochigi", 4320, 3120},
    {9, "gunma", 4080, 3240},     {10, "saitama", 4200, 3480},  {11, "chiba", 4440, 3600},
    {12, "tokyo", 4320, 3480},    {13, "kanagawa", 4200, 3600}, {14, "niigata", 4080, 2880},
    {15, "toyama", 3600, 3240},   {16, "ishikawa", 3480, 3120}, {17, "fukui", 3240, 3480},
    {18, "yamanashi", 3960, 3600}, {19, "nagano", 3840, 3360},  {20, "gifu", 3480, 3600},
    {21, "shizuoka", 3840, 3840}, {22, "aichi", 3480, 3840},    {23, "mie", 3360, 3960},
    {24, "shiga", 3240, 3720},    {25, "kyoto", 3120, 3720},    {26, "osaka", 3000, 3960},
    {27, "hyogo", 2880, 3720},    {28, "nara", 3120, 3960},     {29, "wakayama", 3000, 4200},
    {30, "tottori", 2520, 3600},  {31, "shimane", 2280, 3600},  {32, "okayama", 2640, 3840},
    {33, "hiroshima", 2280, 3840}, {34, "yamaguchi", 1800, 3960}, {35, "tokushima", 2760, 4200},
    {36, "kagawa", 2520, 3960},   {37, "ehime", 2280, 4080},    {38, "kochi", 2400, 4320},
    {39, "fukuoka", 1560, 4080},  {40, "saga", 1440, 4200},     {41, "nagasaki", 1320, 4320},
    {42, "kumamoto", 1560, 4440}, {43, "oita", 1800, 4320},     {44, "miyazaki", 1800, 4680},
    {45, "kagoshima", 1440, 4800}, {46, "okinawa", 600, 6480},
}};

void PrintTo(const Marker& m, std::ostream* os) { *os << m.name; }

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
    ASSERT_EQ(labels.pixel(c), own) << "the centre (" << c.x() << ", " << c.y() << ") is not on " << m.name;
    // Two pixels of the prefecture's own land on every side, so the marker
    // reads as lying on it, not on a neighbour or on the border.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx)
            EXPECT_EQ(labels.pixel(c + QPoint(dx, dy)), own) << "offset (" << dx << ", " << dy << ")";
    }
}

TEST_P(MapMarker, CentreShowsLand)
{
    EXPECT_EQ(map_image().pixel(centre(GetParam())), land);
}

INSTANTIATE_TEST_SUITE_P(AllPrefectures, MapMarker, ::testing::ValuesIn(markers),
                         [](const ::testing::TestParamInfo<Marker>& info) { return std::string(info.param.name); });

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
    const QSet<QRgb> found = colours(image);
    EXPECT_LE(found.size(), 16);
    const auto has = [&found](auto&& match) { return std::any_of(found.begin(), found.end(), match); };
    EXPECT_TRUE(has([](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; })) << "no red";
    EXPECT_TRUE(has([](QRgb c) { return qGreen(c) > qRed(c) + 80 && qGreen(c) > qBlue(c) + 80; })) << "no green";
}

INSTANTIATE_TEST_SUITE_P(
    Both, DecorationPicture,
    ::testing::Values(Decoration{"tile", [] { return portna::tile_picture().toImage(); }, QSize(102, 102)},
                      Decoration{"icon", [] { return portna::app_icon().pixmap(QSize(32, 32)).toImage(); },
                                 QSize(32, 32)}),
    [](const ::testing::TestParamInfo<Decoration>& info) { return std::string(info.param.name); });

TEST(AppIcon, IsDrawnAtThirtyTwoPixels)
{
    portna::load_pictures();
    EXPECT_EQ(portna::app_icon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

}  // namespace
