// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "outlines_source.h"

#include <QTextStream>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace gen_map {
namespace {

// Items of a table, so many to a line, indented.
class Rows {
public:
    Rows(QTextStream& out, int per_line) : out_(out), per_line_(per_line) {}

    void add(const QString& item)
    {
        out_ << (column_ == 0 ? "    " : " ") << item;
        if (++column_ == per_line_) {
            out_ << '\n';
            column_ = 0;
        }
    }

    void end()
    {
        if (column_ != 0)
            out_ << '\n';
        column_ = 0;
    }

private:
    QTextStream& out_;
    int per_line_;
    int column_ = 0;
};

}  // namespace

QString outlines_source(const portna::JapanMap& map, int point_units)
{
    QString text;
    QTextStream out(&text);
    // The tags split, so that licence checkers read them as the written
    // file's, not this one's.
    out << "// SPDX-" "FileCopyrightText: Victor Cazanave, MapSVG (mapsvg.com), 2026 ポルテナ開発チーム\n"
           "// SPDX-" "License-Identifier: CC-BY-4.0\n"
           "\n"
           "// The map's outlines, fitted by tools/gen_map from \"Map of Japan\" by Victor\n"
           "// Cazanave (@svg-maps/japan 2.0.0), based on the map by MapSVG, CC BY 4.0.\n"
           "// Written by tools/gen_map/regenerate.sh: regenerate it, do not edit it.\n"
           "#include \"core/japan_map.h\"\n"
           "\n"
           "#include <cstdint>\n"
           "#include <iterator>\n"
           "\n"
           "namespace portna {\n"
           "namespace {\n"
           "\n"
           "constexpr double point_unit = 1.0 / "
        << point_units
        << ";\n"
           "\n"
           "// Each ring's prefecture, how many points it has, and whether it is a dot.\n"
           "struct RingEntry {\n"
           "    std::uint8_t prefecture;\n"
           "    std::uint16_t points;\n"
           "    bool dot;\n"
           "};\n"
           "\n"
           "constexpr RingEntry ring_table[] = {\n";
    const auto entries = [&out](const std::vector<portna::MapRing>& rings) {
        Rows rows(out, 6);
        for (const portna::MapRing& ring : rings) {
            if (ring.points.size() > std::numeric_limits<std::uint16_t>::max())
                throw std::runtime_error("a ring has too many points");
            rows.add(u"{%1, %2, %3},"_s.arg(ring.prefecture).arg(ring.points.size()).arg(ring.dot ? u"true"_s : u"false"_s));
        }
        rows.end();
    };
    entries(map.rings());
    out << "};\n"
           "\n"
           "// The lakes, each drawn inside its prefecture's land; their points follow the rings'.\n"
           "constexpr RingEntry lake_table[] = {\n";
    entries(map.lakes());
    out << "};\n"
           "\n"
           "// Every ring's points one after the other, x then y.\n"
           "constexpr std::int16_t point_table[] = {\n";
    Rows numbers(out, 16);
    std::vector<portna::MapRing> all = map.rings();
    all.insert(all.end(), map.lakes().begin(), map.lakes().end());
    for (const portna::MapRing& ring : all) {
        for (const QPointF p : ring.points) {
            for (const double v : {p.x(), p.y()}) {
                const double units = std::round(v * point_units);
                if (std::abs(units) > std::numeric_limits<std::int16_t>::max())
                    throw std::runtime_error("a point lies too far off the map");
                numbers.add(u"%1,"_s.arg(static_cast<int>(units)));
            }
        }
    }
    numbers.end();
    out << "};\n"
           "\n"
           "// The framed boxes: where, and which of their sides (top, right, bottom, left) are framed.\n"
           "constexpr MapFrame frame_table[] = {\n";
    for (const portna::MapFrame& f : map.frames()) {
        const auto flag = [](bool b) { return b ? "true" : "false"; };
        out << "    {QRect(" << f.box.x() << ", " << f.box.y() << ", " << f.box.width() << ", " << f.box.height() << "), "
            << flag(f.top) << ", " << flag(f.right) << ", " << flag(f.bottom) << ", " << flag(f.left) << "},\n";
    }
    out << "};\n"
           "\n"
           "}  // namespace\n"
           "\n"
           "JapanMap JapanMap::read_built_in()\n"
           "{\n"
           "    const std::int16_t* next = point_table;\n"
           "    const auto read = [&next](const auto& table) {\n"
           "        std::vector<MapRing> rings;\n"
           "        rings.reserve(std::size(table));\n"
           "        for (const RingEntry& entry : table) {\n"
           "            MapRing& ring = rings.emplace_back(MapRing{entry.prefecture, std::vector<QPointF>(entry.points), entry.dot});\n"
           "            for (QPointF& point : ring.points) {\n"
           "                point = QPointF(next[0] * point_unit, next[1] * point_unit);\n"
           "                next += 2;\n"
           "            }\n"
           "        }\n"
           "        return rings;\n"
           "    };\n"
           "    std::vector<MapRing> rings = read(ring_table);\n"
           "    std::vector<MapRing> lakes = read(lake_table);\n"
           "    return JapanMap(std::move(rings), std::vector<MapFrame>(std::begin(frame_table), std::end(frame_table)),\n"
           "                    std::move(lakes));\n"
           "}\n"
           "\n"
           "const JapanMap& JapanMap::built_in()\n"
           "{\n"
           "    static const JapanMap map = read_built_in();\n"
           "    return map;\n"
           "}\n"
           "\n"
           "}  // namespace portna\n";
    return text;
}

}  // namespace gen_map
