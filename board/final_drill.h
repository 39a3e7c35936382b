// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drill_shape.h"
#include "core/random.h"
#include "core/settings.h"

#include <QString>
#include <optional>
#include <vector>

// The finishing drill apart from any window, in the shape of every drill
// engine (core/drill_shape.h): marks are shown at random until every one has
// been answered right twice. The engine decides everything that follows a
// press, the board's captions included; the board only shows it.
namespace portna {

// A button's caption: bold until its prefecture is answered right once,
// plain after that, and empty after the second right answer.
struct BoardCaption {
    QString text;
    bool bold = true;
    friend bool operator==(const BoardCaption&, const BoardCaption&) = default;
};

class FinalDrill {
public:
    static constexpr int answers_needed = 2;

    // What start() or one press did, for the board to show.
    // The verdict is none for a press after the closing message: it only
    // opened a new round, on the mark already shown. A miss is answered with
    // the beep, and so is the closing message; the status line is the
    // verdict and the counts, or the closing message.
    struct Outcome : Judgement {
        // The status is the closing message, in its larger face.
        bool closing = false;
        // Every button's caption, by prefecture index.
        std::vector<BoardCaption> captions;
        // The mark shown next.
        int mark = 0;
    };

    // The settings are read as they stand at each call; the captions keep the
    // wording the kana setting had at start().
    FinalDrill(const Settings& settings, RandomSource& random, int count = ken_count);

    // A new round, and its first mark.
    Outcome start();
    // Judges a press on the button of prefecture index choice against the
    // mark shown and draws the next mark; after the closing message a press
    // opens a new round instead, on the mark already shown.
    Outcome answer(int choice);

private:
    void new_round();
    void draw();
    std::vector<BoardCaption> captions() const;
    // The status line of a press that leaves these counts, before the closing message.
    QString status_line(bool right, int right_count, int wrong_count, int rest_count) const;
    // The new mark and what the press on it can bring.
    void ask_next(Outcome& outcome) const;

    const Settings& settings_;
    RandomSource& random_;
    int count_;
    bool kana_ = false;
    int cur_ken_ = 0;
    std::vector<int> hit_count_;
    int right_count_ = 0;
    int wrong_count_ = 0;
    int rest_count_ = 0;
};

#ifndef Q_MOC_RUN
static_assert(DrillEngineShape<FinalDrill>);
#endif

}  // namespace portna
