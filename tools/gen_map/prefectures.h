#pragma once

#include <QLatin1String>
#include <QPointF>

#include <array>
#include <string_view>

namespace gen_map {

// A prefecture by its index in the program: its name, its path in the SVG
// map and the top-left corner of its marker on the map, in twips.
struct Prefecture {
    std::u16string_view name;
    QLatin1String svg_id;
    int left;
    int top;
};

inline constexpr int twips_per_pixel = 15;
inline constexpr int marker_twips = 135;

// The markers sit where the main window puts them; the map is fitted to them.
inline const std::array<Prefecture, 47> prefectures{{
    {u"北海道", QLatin1String("hokkaido"), 5040, 720},
    {u"青森", QLatin1String("aomori"), 4560, 1680},
    {u"岩手", QLatin1String("iwate"), 4800, 2160},
    {u"宮城", QLatin1String("miyagi"), 4680, 2520},
    {u"秋田", QLatin1String("akita"), 4440, 2040},
    {u"山形", QLatin1String("yamagata"), 4440, 2520},
    {u"福島", QLatin1String("fukushima"), 4440, 2880},
    {u"茨城", QLatin1String("ibaraki"), 4440, 3360},
    {u"栃木", QLatin1String("tochigi"), 4320, 3120},
    {u"群馬", QLatin1String("gunma"), 4080, 3240},
    {u"埼玉", QLatin1String("saitama"), 4200, 3480},
    {u"千葉", QLatin1String("chiba"), 4440, 3600},
    {u"東京", QLatin1String("tokyo"), 4320, 3480},
    {u"神奈川", QLatin1String("kanagawa"), 4200, 3600},
    {u"新潟", QLatin1String("niigata"), 4080, 2880},
    {u"富山", QLatin1String("toyama"), 3600, 3240},
    {u"石川", QLatin1String("ishikawa"), 3480, 3120},
    {u"福井", QLatin1String("fukui"), 3240, 3480},
    {u"山梨", QLatin1String("yamanashi"), 3960, 3600},
    {u"長野", QLatin1String("nagano"), 3840, 3360},
    {u"岐阜", QLatin1String("gifu"), 3480, 3600},
    {u"静岡", QLatin1String("shizuoka"), 3840, 3840},
    {u"愛知", QLatin1String("aichi"), 3480, 3840},
    {u"三重", QLatin1String("mie"), 3360, 3960},
    {u"滋賀", QLatin1String("shiga"), 3240, 3720},
    {u"京都", QLatin1String("kyoto"), 3120, 3720},
    {u"大阪", QLatin1String("osaka"), 3000, 3960},
    {u"兵庫", QLatin1String("hyogo"), 2880, 3720},
    {u"奈良", QLatin1String("nara"), 3120, 3960},
    {u"和歌山", QLatin1String("wakayama"), 3000, 4200},
    {u"鳥取", QLatin1String("tottori"), 2520, 3600},
    {u"島根", QLatin1String("shimane"), 2280, 3600},
    {u"岡山", QLatin1String("okayama"), 2640, 3840},
    {u"広島", QLatin1String("hiroshima"), 2280, 3840},
    {u"山口", QLatin1String("yamaguchi"), 1800, 3960},
    {u"徳島", QLatin1String("tokushima"), 2760, 4200},
    {u"香川", QLatin1String("kagawa"), 2520, 3960},
    {u"愛媛", QLatin1String("ehime"), 2280, 4080},
    {u"高知", QLatin1String("kochi"), 2400, 4320},
    {u"福岡", QLatin1String("fukuoka"), 1560, 4080},
    {u"佐賀", QLatin1String("saga"), 1440, 4200},
    {u"長崎", QLatin1String("nagasaki"), 1320, 4320},
    {u"熊本", QLatin1String("kumamoto"), 1560, 4440},
    {u"大分", QLatin1String("oita"), 1800, 4320},
    {u"宮崎", QLatin1String("miyazaki"), 1800, 4680},
    {u"鹿児島", QLatin1String("kagoshima"), 1440, 4800},
    {u"沖縄", QLatin1String("okinawa"), 600, 6480},
}};

inline constexpr int okinawa = 46;

// The middle of a marker in map pixels; as a pixel index it is the pixel
// whose centre that is.
inline QPointF marker_centre(const Prefecture& p)
{
    return {(p.left + marker_twips / 2.0) / twips_per_pixel, (p.top + marker_twips / 2.0) / twips_per_pixel};
}

}  // namespace gen_map
