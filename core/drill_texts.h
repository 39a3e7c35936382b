// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

// Every word the drills say, in the one place, in both wordings where the
// kana setting changes them: the engines build their outcomes from these.
namespace portna::drill_texts {

// "当たり" or "はずれ".
QString verdict(bool right);
// The verdict and the counts, the start of every status line.
QString counts(bool right, int right_count, int wrong_count);
// The status line of drill (1): the counts and what is left to clear.
QString score_line(bool right, int right_count, int wrong_count, int rest);
// The status line of the finishing drill, which names what is left only from half-way.
QString final_line(bool right, int right_count, int wrong_count, bool with_rest, int rest);
// The status line of drill (1)'s end screen.
QString closing(int right_count, int wrong_count);
// The status line after an answer with `rest` left to clear: the closing
// line where nothing is left.
QString answered_line(bool right, int right_count, int wrong_count, int rest);
// The finishing drill's closing message.
QString final_closing();

// What a miss tells with the answer shown: the right prefecture by name, or
// the circle round the right mark.
QString tell_name(const QString& name, bool kana);
QString tell_circled();

// The question of drill (1): asked with a mark, or asked with a name.
QString ask_mark();
QString ask_name(const QString& name);

// The message of each grade 0..10.
QString grade_message(int grade);

// The end screen's marks to practise: their heading, the buttons that turn
// their pages back and on, and the hint until a mark is clicked.
QString missed_heading();
QString missed_page(bool on);
QString missed_hint(bool kana);

// The map drill's settings: the headings of what is asked and where.
QString map_kind_heading(bool kana);
QString map_area_heading(bool kana);
// The map drill: its question, the place clicked on a miss, the time the
// drill took and the best time, and the prefectures missed on its end screen.
QString map_prompt(bool names, bool kana);
QString there_is(const QString& name);
QString drill_time(std::int64_t ms, bool kana);
QString best_time(std::int64_t ms, bool kana);
QString map_missed_heading(bool kana);
QString map_missed_line(const QString& name, int count);

}  // namespace portna::drill_texts
