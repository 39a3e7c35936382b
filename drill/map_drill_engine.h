// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/areas.h"
#include "core/clock.h"
#include "core/drill_shape.h"
#include "core/random.h"
#include "core/settings.h"
#include "drill/drill_engine.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The engine of the map drill, apart from any window, in the shape of every
// drill engine (core/drill_shape.h): each prefecture of the area asked, by
// its mark or its name, until it is found on the map once; the judgement of
// the prefecture clicked, the status line of drill (1), and at the end the
// grade, the time, the best time and the prefectures missed.
namespace portna {

// How a prefecture is coloured on the map.
enum class Fill {
    // Not answered right yet.
    open,
    // Outside the area: drawn for context, never answerable.
    outside,
    // Answered right in this drill.
    done,
    // The right one after a miss, filled and outlined until the next answer.
    answer,
    // Missed at least once: so coloured on the end screen.
    missed,
};

using MapFills = std::array<Fill, ken_count>;

struct MapQuestion {
    int ken = 0;
    // Asked with the name; otherwise with the mark.
    bool names = false;
    bool kana = false;
    QString prompt;
    // The name shown when asked with the name; empty otherwise.
    QString name;
    // What a miss on it tells (the outcome's answer_line), for the window to
    // lay out while the child thinks.
    QString miss_line;
};

// A prefecture missed in this drill, how many times, and its line on the end screen.
struct MapMissed {
    MissedKen missed;
    QString line;
};

struct MapDrillEnd {
    int grade = 0;
    QString grade_message;
    QString time;
    QString best;
    bool kana = false;
    QString missed_heading;
    // The most missed first.
    std::vector<MapMissed> missed;
};

class MapDrillEngine {
public:
    // What start() or one click did, for the window to show. A click on
    // nothing answerable gives an outcome with no verdict and nothing else.
    struct Outcome : Judgement {
        // Where the drill asks: set by start().
        std::optional<Area> area;
        // The colour of every prefecture, where it changed.
        std::optional<MapFills> fills;
        // After a miss, until the next answer: the right one named, and the
        // one clicked named; empty otherwise.
        QString answer_line;
        QString clicked_line;
        std::optional<MapQuestion> question;
        std::optional<MapDrillEnd> end;
    };

    // The settings are read at start(); the best times are kept in them.
    MapDrillEngine(Settings& settings, RandomSource& random, Clock& clock);

    // A new drill of the kind and area set: nothing answered, the clock started.
    Outcome start();
    // Judges the prefecture clicked (−1 for none) and goes on.
    Outcome answer(int choice);

private:
    void draw_question(Outcome& outcome);
    QString status_line(bool right, int right_count, int wrong_count) const;
    MapDrillEnd end();

    Settings& settings_;
    RandomSource& random_;
    Clock& clock_;
    MapDrillSettings drill_;
    MapFills fills_{};
    int ken_ = -1;
    bool ended_ = true;
    int right_count_ = 0;
    int wrong_count_ = 0;
    std::int64_t started_ms_ = 0;
    // In the order first missed.
    std::vector<MissedKen> missed_;
};

#ifndef Q_MOC_RUN
static_assert(DrillEngineShape<MapDrillEngine>);
#endif

}  // namespace portna
