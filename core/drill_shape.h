// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <vector>
// moc reads this header through the windows' headers and cannot parse concepts.
#ifndef Q_MOC_RUN
#include <concepts>
#endif

// The one shape of every drill engine. An engine is a plain class on Qt Core
// with private state, made with what it reads (the settings, the random
// source). It has two calls, and each returns one outcome value that holds
// everything its window shows next:
//
//   Outcome start();             a new drill, and its first question
//   Outcome answer(int choice);  judges a press and goes on
//
// An outcome begins with the judgement every drill gives (the verdict,
// whether the press is answered with the beep, what the message box tells,
// the status line and those the next press can bring); each engine's outcome
// adds the next question with 0-based positions, the state of every control
// its rules decide, and the end summary once the drill has ended. The window
// makes one call per press and shows that value; it decides nothing. The
// wording comes from drill_texts.h.
namespace portna {

// What a press was judged: none for the outcome of start(), or a press that
// only opened a new round.
enum class Verdict { none, right, wrong };

struct Judgement {
    Verdict verdict = Verdict::none;
    // The press is answered with the beep.
    bool beep = false;
    // What the message box tells; empty when nothing is told.
    QString tell;
    // The status line; none while it stays hidden.
    std::optional<QString> status;
    // The status lines the next press can bring, as the counts stand, for
    // the window to lay out while the child thinks; none once nothing is asked.
    std::vector<QString> next_status;
};

#ifndef Q_MOC_RUN
template <typename Engine>
concept DrillEngineShape = requires(Engine engine, int choice) {
    requires std::derived_from<typename Engine::Outcome, Judgement>;
    { engine.start() } -> std::same_as<typename Engine::Outcome>;
    { engine.answer(choice) } -> std::same_as<typename Engine::Outcome>;
};
#endif

}  // namespace portna
