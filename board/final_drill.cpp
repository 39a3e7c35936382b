// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/final_drill.h"

#include "core/drill_texts.h"

#include <algorithm>

namespace portna {

FinalDrill::FinalDrill(const Settings& settings, RandomSource& random, int count)
    : settings_(settings), random_(random), count_(count), hit_count_(std::size_t(count), 0)
{
    new_round();
}

void FinalDrill::new_round()
{
    std::fill(hit_count_.begin(), hit_count_.end(), 0);
    right_count_ = 0;
    wrong_count_ = 0;
    rest_count_ = count_ * answers_needed;
}

void FinalDrill::draw()
{
    // Someone is always eligible: while rest_count is above 0 some prefecture
    // lacks a right answer, and after the closing message every count is 0.
    cur_ken_ = draw_index(random_, count_, [this](int i) { return hit_count_[i] < answers_needed; });
}

std::vector<BoardCaption> FinalDrill::captions() const
{
    std::vector<BoardCaption> all;
    for (int i = 0; i < count_; ++i) {
        const int hits = hit_count_[i];
        all.push_back({hits >= answers_needed ? QString() : ken_display_name(i, kana_), hits == 0});
    }
    return all;
}

FinalDrill::Outcome FinalDrill::start()
{
    kana_ = settings_.kana_mode;
    new_round();
    draw();
    Outcome a;
    a.captions = captions();
    ask_next(a);
    return a;
}

QString FinalDrill::status_line(bool right, int right_count, int wrong_count, int rest_count) const
{
    // What is left is counted only once half of the right answers are in.
    return drill_texts::final_line(right, right_count, wrong_count, rest_count <= count_, rest_count);
}

void FinalDrill::ask_next(Outcome& outcome) const
{
    outcome.mark = cur_ken_;
    if (rest_count_ == 0)
        return;
    outcome.next_status.push_back(status_line(false, right_count_, wrong_count_ + 1, rest_count_));
    // The last right answer brings the closing message instead.
    if (rest_count_ > 1)
        outcome.next_status.push_back(status_line(true, right_count_ + 1, wrong_count_, rest_count_ - 1));
}

FinalDrill::Outcome FinalDrill::answer(int choice)
{
    Outcome a;
    // After the closing message the buttons are empty: a press there is no
    // answer, it only starts the next round.
    if (rest_count_ == 0) {
        new_round();
        a.captions = captions();
        ask_next(a);
        return a;
    }
    const bool right = choice == cur_ken_;
    a.verdict = right ? Verdict::right : Verdict::wrong;
    if (right) {
        ++right_count_;
        --rest_count_;
        ++hit_count_[cur_ken_];
    } else {
        ++wrong_count_;
        a.beep = true;
        if (settings_.drill.show_answer)
            a.tell = drill_texts::tell_name(ken_tables().ken_name[cur_ken_], false);
    }
    a.status = status_line(right, right_count_, wrong_count_, rest_count_);
    a.captions = captions();
    if (rest_count_ == 0) {
        a.beep = true;
        a.closing = true;
        a.status = drill_texts::final_closing();
        // The counts go back to zero while rest_count stays at 0 until the next press.
        std::fill(hit_count_.begin(), hit_count_.end(), 0);
        right_count_ = 0;
        wrong_count_ = 0;
    }
    draw();
    ask_next(a);
    return a;
}

}  // namespace portna
