// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// The map of Japan as outlines: every prefecture's pieces as closed paths in
// the map's designed pixels (410 × 455, the map at its size on a screen of
// ratio 1), and the frames of the Okinawa inset. Pictures of any part of it at
// any size are drawn from these, and the prefecture under a point is found
// on them, so the drawing and the answer always agree.
namespace portna {

inline constexpr int map_width = 410;
inline constexpr int map_height = 455;

// One closed path of a prefecture: its mainland or an island. An island too
// small to show land inside its coast is a dot, drawn all line.
struct MapRing {
    int prefecture = 0;
    std::vector<QPointF> points;
    bool dot = false;
};

// A box drawn apart from the rest of the map (Okinawa's inset, and in its
// corner the islands farther still), framed along the sides named.
struct MapFrame {
    QRect box;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool left = false;
};

// A picture of the map, one cell a pixel: the sea, a prefecture's land, a
// lake, or a line (a border, a coast or the inset's frame).
struct MapCells {
    static constexpr std::uint8_t sea = 0;
    static constexpr std::uint8_t lake = 254;
    static constexpr std::uint8_t line = 255;
    // Prefecture i is i + 1.
    static constexpr std::uint8_t land(int prefecture) { return static_cast<std::uint8_t>(prefecture + 1); }

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;

    std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
};

// Where the run of `value` that holds p[k] ends, at most at `length`:
// sixteen cells at a time, then eight, as most runs of a map's row are long.
inline int cell_run_end(const std::uint8_t* p, int k, int length, std::uint8_t value)
{
    const std::uint64_t all = 0x0101010101010101u * value;
    while (k + 16 <= length) {
        std::uint64_t first;
        std::uint64_t second;
        std::memcpy(&first, p + k, sizeof first);
        std::memcpy(&second, p + k + 8, sizeof second);
        if (((first ^ all) | (second ^ all)) != 0)
            break;
        k += 16;
    }
    while (k + 8 <= length) {
        std::uint64_t word;
        std::memcpy(&word, p + k, sizeof word);
        if (const std::uint64_t differs = word ^ all)
            return k + std::countr_zero(differs) / 8;
        k += 8;
    }
    while (k < length && p[k] == value)
        ++k;
    return k;
}

class JapanMap {
public:
    // A lake is water drawn inside the land of its ring's prefecture, which
    // it belongs to: the lookup answers that prefecture on it.
    JapanMap(std::vector<MapRing> rings, std::vector<MapFrame> frames, std::vector<MapRing> lakes = {});

    // The map built into the program (core/japan_map_outlines.cpp, written by
    // tools/gen_map).
    static const JapanMap& built_in();
    // A copy of it of one's own, for a use that needs it only for a while
    // (the built-in map is kept for as long as the program runs).
    static JapanMap read_built_in();

    const std::vector<MapRing>& rings() const { return rings_; }
    // The framed boxes, in designed pixels: first the one Okinawa is drawn in.
    const std::vector<MapFrame>& frames() const { return frames_; }
    const std::vector<MapRing>& lakes() const { return lakes_; }

    // The prefecture whose land holds the point (in designed pixels), or -1
    // for the sea. A point on a shared border belongs to one of the two, as
    // the pixel there is drawn.
    int prefecture_at(QPointF point) const;
    // How far the point lies from the prefecture's land, in designed pixels;
    // 0 inside it.
    double distance_to(int prefecture, QPointF point) const;

    // `area` (in designed pixels) drawn `scale` device pixels to a designed
    // one, lines `line_width` pixels wide: a pixel is a prefecture's when its
    // centre lies on its land, and a line where the sea or a prefecture of
    // lower index lies within the line's width, so that each border is drawn
    // once; a lake is drawn as water, its prefecture's line round it as a
    // coast. Land that would be all line, narrower than two lines between
    // the sea or prefectures of lower index, is theirs, so that no hair
    // sticks out of a coast or a junction, and so is a lake's water no wider
    // than a line; sea closed in by land is the land's, so that no hole shows
    // in a line.
    MapCells draw(QRectF area, double scale, int line_width) const;

private:
    bool on_land(int prefecture, QPointF point) const;

    std::vector<MapRing> rings_;
    std::vector<MapFrame> frames_;
    std::vector<MapRing> lakes_;
    // Each prefecture's box, to skip the others quickly, and its rings.
    std::vector<QRectF> bounds_;
    std::vector<std::vector<std::size_t>> rings_of_;
};

// How far p lies from the segment a–b.
double segment_distance(QPointF p, QPointF a, QPointF b);

// The line width the map is drawn with `scale` device pixels to a designed
// one: a pixel at 1x, as many as the scale rounds to above it.
int map_line_width(double scale);

}  // namespace portna
