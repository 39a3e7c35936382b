// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drill_shape.h"
#include "core/random.h"
#include "core/settings.h"

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

// The engine of drill (1), apart from any window, in the shape of every
// drill engine (core/drill_shape.h): the pool of prefectures still to be
// answered right, the draw of a question and its choices, the judgement, the
// status line, the grade and the marks to practise. The drill window only
// shows the outcome.
namespace portna {

inline constexpr int max_choices = 5;
// Long enough to find the right answer again once the box has closed.
inline constexpr std::chrono::milliseconds answer_hold{1200};

// The question shown next, in the wording of the kana setting in force when
// it was drawn. Positions are 0-based.
struct DrillQuestion {
    int ken = 0;
    // Asked with the name, answered with a mark (the settings' swap).
    bool marks = false;
    // Names in kana: the choices' captions take the kana face.
    bool kana = false;
    // The question's line.
    QString prompt;
    // The position of the right answer.
    int answer = 0;
    // The prefecture and its name at each position that shows; the others stay hidden.
    std::vector<int> choices;
    std::vector<QString> names;
};

// A prefecture answered wrong in this drill, and how many times.
struct MissedKen {
    int ken = 0;
    int count = 0;
    friend bool operator==(const MissedKen&, const MissedKen&) = default;
};

// A mark to practise on the end screen, with its name and note in the
// wording of the kana setting in force at the end.
struct MissedMark {
    MissedKen missed;
    QString name;
    QString note;
};

// The end screen: the grade, its message and the prefectures to practise,
// the most missed first.
struct DrillEnd {
    int grade = 0;
    QString grade_message;
    bool kana = false;
    std::vector<MissedMark> missed;
};

class DrillEngine {
public:
    // What start() or one answer did, for the window to show.
    // A miss is answered with the beep and, with the answer shown, told.
    struct Outcome : Judgement {
        // The position the circle goes round while the message box is open: a
        // miss on marks with the answer shown.
        std::optional<int> circle;
        // The position whose name is picked out likewise: a miss on names with the answer shown.
        std::optional<int> picked;
        // How long the right answer stays shown once the box has closed, before
        // the next question; none where nothing was shown.
        std::chrono::milliseconds hold{0};
        // The question shown next, or the end screen once the target is reached.
        std::optional<DrillQuestion> question;
        std::optional<DrillEnd> end;
    };

    // The settings are read as they stand at each call.
    DrillEngine(const Settings& settings, RandomSource& random, int count = ken_count);

    // A new drill: nothing cleared, no answers counted; then its first question.
    Outcome start();
    // Judges the answer at position choice of the question shown and goes on
    // to the next question or to the end.
    Outcome answer(int choice);

private:
    void go_on(Outcome& outcome);
    // The status line of an answer that leaves these counts.
    QString status_line(bool right, int right_count, int wrong_count) const;
    DrillQuestion draw_question();
    DrillEnd end() const;

    const Settings& settings_;
    RandomSource& random_;
    int count_;
    int ken_ = 0;
    int answer_ = 0;
    bool marks_ = false;
    bool ended_ = false;
    std::vector<bool> ken_clear_;
    std::vector<bool> ken_used_;
    int right_count_ = 0;
    int wrong_count_ = 0;
    // In the order first missed.
    std::vector<MissedKen> missed_;
};

#ifndef Q_MOC_RUN
static_assert(DrillEngineShape<DrillEngine>);
#endif

// One more miss of the prefecture, in the order first missed.
void count_miss(std::vector<MissedKen>& missed, int ken);

// ⌊10 × right ÷ (right + wrong)⌋, exactly.
int drill_grade(int right_count, int wrong_count);

// The prefectures answered wrong, once each: the most missed first, and among
// as many misses the one missed first.
std::vector<MissedKen> most_missed_first(std::vector<MissedKen> missed);

}  // namespace portna
