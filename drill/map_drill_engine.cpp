// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/map_drill_engine.h"

#include "core/drill_texts.h"

#include <algorithm>

namespace portna {
namespace {

QString answer_line(int ken, bool kana) { return drill_texts::tell_name(ken_display_name(ken, kana), kana); }

}  // namespace

MapDrillEngine::MapDrillEngine(Settings& settings, RandomSource& random, Clock& clock)
    : settings_(settings), random_(random), clock_(clock)
{
}

MapDrillEngine::Outcome MapDrillEngine::start()
{
    drill_ = settings_.map_drill;
    for (int k = 0; k < ken_count; ++k)
        fills_[std::size_t(k)] = in_area(drill_.area, k) ? Fill::open : Fill::outside;
    ken_ = -1;
    ended_ = false;
    right_count_ = 0;
    wrong_count_ = 0;
    missed_.clear();
    started_ms_ = clock_.now_ms();
    Outcome outcome;
    outcome.area = drill_.area;
    outcome.fills = fills_;
    draw_question(outcome);
    return outcome;
}

QString MapDrillEngine::status_line(bool right, int right_count, int wrong_count) const
{
    return drill_texts::answered_line(right, right_count, wrong_count, area_row(drill_.area).count - right_count);
}

void MapDrillEngine::draw_question(Outcome& outcome)
{
    const AreaRow& area = area_row(drill_.area);
    const auto open = [this, &area](int i) { return fills_[std::size_t(area.first + i)] != Fill::done; };
    const int left = int(std::count_if(fills_.begin(), fills_.end(), [](Fill f) { return f == Fill::open || f == Fill::answer; }));
    // Never the one just asked, unless it is the only one left.
    const int last = ken_;
    const int i = draw_index(random_, area.count, [&](int i) { return open(i) && (left == 1 || area.first + i != last); });
    MapQuestion q;
    q.ken = area.first + i;
    q.names = drill_.names;
    q.kana = settings_.kana_mode;
    q.prompt = drill_texts::map_prompt(q.names, q.kana);
    if (q.names)
        q.name = ken_display_name(q.ken, q.kana);
    q.miss_line = answer_line(q.ken, q.kana);
    ken_ = q.ken;
    outcome.question = q;
    outcome.next_status = {status_line(true, right_count_ + 1, wrong_count_),
                           status_line(false, right_count_, wrong_count_ + 1)};
}

MapDrillEngine::Outcome MapDrillEngine::answer(int choice)
{
    Outcome a;
    // Nothing is asked once the drill has ended; the sea and the prefectures
    // outside the area are no answer at all.
    if (ended_ || choice < 0 || choice >= ken_count || !in_area(drill_.area, choice))
        return a;
    const bool kana = settings_.kana_mode;
    const bool right = choice == ken_;
    a.verdict = right ? Verdict::right : Verdict::wrong;
    // The right place shown after the last miss goes back to its own colour.
    std::replace(fills_.begin(), fills_.end(), Fill::answer, Fill::open);
    if (right) {
        ++right_count_;
        fills_[std::size_t(ken_)] = Fill::done;
    } else {
        ++wrong_count_;
        a.beep = true;
        count_miss(missed_, ken_);
        fills_[std::size_t(ken_)] = Fill::answer;
        a.answer_line = answer_line(ken_, kana);
        a.clicked_line = drill_texts::there_is(ken_display_name(choice, kana));
    }
    a.status = status_line(right, right_count_, wrong_count_);
    if (right_count_ < area_row(drill_.area).count) {
        draw_question(a);
    } else {
        ended_ = true;
        a.end = end();
    }
    a.fills = fills_;
    return a;
}

MapDrillEnd MapDrillEngine::end()
{
    const std::int64_t took = clock_.now_ms() - started_ms_;
    std::optional<std::int64_t>& best = settings_.map_best.of(drill_);
    if (!best || took < *best)
        best = took;
    MapDrillEnd e;
    e.kana = settings_.kana_mode;
    e.grade = drill_grade(right_count_, wrong_count_);
    e.grade_message = drill_texts::grade_message(e.grade);
    e.time = drill_texts::drill_time(took, e.kana);
    e.best = drill_texts::best_time(*best, e.kana);
    e.missed_heading = drill_texts::map_missed_heading(e.kana);
    for (const MissedKen& m : most_missed_first(missed_)) {
        fills_[std::size_t(m.ken)] = Fill::missed;
        e.missed.push_back({m, drill_texts::map_missed_line(ken_display_name(m.ken, e.kana), m.count)});
    }
    return e;
}

}  // namespace portna
