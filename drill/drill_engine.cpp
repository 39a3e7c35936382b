// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drill_engine.h"

#include "core/drill_texts.h"

#include <algorithm>

namespace portna {

DrillEngine::DrillEngine(const Settings& settings, RandomSource& random, int count)
    : settings_(settings), random_(random), count_(count), ken_clear_(std::size_t(count), false),
      ken_used_(std::size_t(count), false)
{
}

DrillEngine::Outcome DrillEngine::start()
{
    std::fill(ken_clear_.begin(), ken_clear_.end(), false);
    right_count_ = 0;
    wrong_count_ = 0;
    missed_.clear();
    Outcome outcome;
    go_on(outcome);
    return outcome;
}

void DrillEngine::go_on(Outcome& outcome)
{
    // The end check is "at least": the target may have been lowered in the
    // settings window below the right answers already given.
    ended_ = right_count_ >= settings_.drill.clear_target;
    if (ended_) {
        outcome.end = end();
    } else {
        outcome.question = draw_question();
        outcome.next_status = {status_line(true, right_count_ + 1, wrong_count_),
                               status_line(false, right_count_, wrong_count_ + 1)};
    }
}

QString DrillEngine::status_line(bool right, int right_count, int wrong_count) const
{
    return drill_texts::answered_line(right, right_count, wrong_count, settings_.drill.clear_target - right_count);
}

DrillQuestion DrillEngine::draw_question()
{
    // Each question is drawn wholly with the settings in force now, so that a
    // change made meanwhile leaves nothing of the last one.
    DrillQuestion q;
    const int choice_count = settings_.drill.choice_count;
    q.marks = settings_.drill.swap_qa;
    q.kana = settings_.kana_mode;
    q.ken = draw_index(random_, count_, [this](int k) { return !ken_clear_[k]; });
    q.answer = draw_below(random_, choice_count);
    q.prompt = q.marks ? drill_texts::ask_name(ken_display_name(q.ken, q.kana)) : drill_texts::ask_mark();

    std::fill(ken_used_.begin(), ken_used_.end(), false);
    ken_used_[q.ken] = true;
    // Wrong choices may be prefectures already cleared, never the answer or a repeat.
    for (int p = 0; p < choice_count; ++p) {
        int k = q.ken;
        if (p != q.answer) {
            k = draw_index(random_, count_, [this](int i) { return !ken_used_[i]; });
            ken_used_[k] = true;
        }
        q.choices.push_back(k);
        q.names.push_back(ken_display_name(k, q.kana));
    }
    ken_ = q.ken;
    answer_ = q.answer;
    marks_ = q.marks;
    return q;
}

DrillEngine::Outcome DrillEngine::answer(int choice)
{
    Outcome a;
    // Nothing is asked once the drill has ended.
    if (ended_)
        return a;
    const bool right = choice == answer_;
    a.verdict = right ? Verdict::right : Verdict::wrong;
    if (right) {
        ++right_count_;
        ken_clear_[ken_] = true;
    } else {
        ++wrong_count_;
        a.beep = true;
        count_miss(missed_, ken_);
        if (settings_.drill.show_answer) {
            if (marks_) {
                a.circle = answer_;
                a.tell = drill_texts::tell_circled();
            } else {
                a.picked = answer_;
                a.tell = drill_texts::tell_name(ken_display_name(ken_, settings_.kana_mode), settings_.kana_mode);
            }
            a.hold = answer_hold;
        }
    }
    a.status = status_line(right, right_count_, wrong_count_);
    go_on(a);
    return a;
}

DrillEnd DrillEngine::end() const
{
    DrillEnd e;
    e.grade = drill_grade(right_count_, wrong_count_);
    e.grade_message = drill_texts::grade_message(e.grade);
    // The names as the last questions showed them: the kana setting in force now.
    e.kana = settings_.kana_mode;
    for (const MissedKen& m : most_missed_first(missed_))
        e.missed.push_back({m, ken_display_name(m.ken, e.kana), ken_note(m.ken, e.kana)});
    return e;
}

void count_miss(std::vector<MissedKen>& missed, int ken)
{
    const auto miss = std::find_if(missed.begin(), missed.end(), [ken](const MissedKen& m) { return m.ken == ken; });
    if (miss == missed.end())
        missed.push_back({ken, 1});
    else
        ++miss->count;
}

int drill_grade(int right_count, int wrong_count)
{
    // A drill ends only after an answer; a drill with none has no grade to give.
    const int answered = right_count + wrong_count;
    return answered == 0 ? 0 : 10 * right_count / answered;
}

std::vector<MissedKen> most_missed_first(std::vector<MissedKen> missed)
{
    // Stable: among as many misses the order first missed stays.
    std::stable_sort(missed.begin(), missed.end(), [](const MissedKen& a, const MissedKen& b) { return a.count > b.count; });
    return missed;
}

}  // namespace portna
