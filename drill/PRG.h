// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/form.h"
#include "drill/drill_engine.h"

#include <array>
#include <optional>
#include <vector>

class QAction;
class QFont;
class QLabel;
class QPushButton;

namespace portna {

class AnswerButton;
class ImageControl;
class PictureBox;
class ShapeControl;

// Drill (1): a mark with names to choose from, or a name with marks to choose
// from, until clear_target prefectures have been answered right; then the
// grade. The engine decides; the window shows the question and the outcome.
class PRG final : public Form {
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::PRG;
    explicit PRG(WindowRegistry& registry);

private:
    void Form_Load() override;
    void Command1_Click(int index);
    void Image1_Click(int index);
    void dr_end_Click();
    void dr_next_Click();
    void Image2_Click(int index);

    QLabel* Label2 = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    std::array<AnswerButton*, max_choices> Command1{};
    std::array<ImageControl*, max_choices> Image1{};
    std::array<ShapeControl*, max_choices> Shape1{};
    ShapeControl* Shape3 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* dr_next = nullptr;
    QPushButton* dr_end = nullptr;
    std::array<QAction*, 2> mnuFileNo{};
    // The marks to practise on the end screen, made there and only when
    // something was missed: the heading, each prefecture's mark with its name
    // under it, a page at a time with the page buttons まえへ and つぎへ where
    // they take more than one, and the note of the mark clicked last.
    QLabel* Label4 = nullptr;
    std::vector<ImageControl*> Image2;
    bool marks_made_ = false;
    // Whether the choices' fonts are the kana ones, once set.
    std::optional<bool> kana_choices_;
    std::vector<QLabel*> Label5;
    std::array<QPushButton*, 2> missed_page_{};
    QLabel* Label7 = nullptr;
    int missed_per_page_ = 0;
    int missed_page_count_ = 0;
    int missed_shown_page_ = 0;

    // Shows what the engine decided, in the order the child meets it: the
    // beep, the circle and the message box, then the status line, then the
    // next question or the end screen.
    void show(const DrillEngine::Outcome& outcome);
    // The question or the end screen that follows.
    void show_next(const DrillEngine::Outcome& outcome);
    // The question, its answers and the circle, in global pixels: what the
    // message box stands clear of.
    QRect question_in_sight() const;
    void show_question(const DrillQuestion& q);
    void show_end(const DrillEnd& end);
    void show_missed(const DrillEnd& end);
    // まえへ and つぎへ, side by side at the top right.
    void add_page_buttons(double right_edge, double top);
    void show_missed_page(int page);
    // The i-th mark to practise with its name under it.
    void add_missed(int i, const MissedMark& missed, const Twips& mark_at, const Twips& name_at, const QFont& name_font);

    DrillEngine engine_;
    // The right answer is held in sight before the next question.
    bool holding_ = false;
    // The answer shown in red after a miss, until the next question.
    std::optional<int> picked_;
    // The note of each Image2.
    std::vector<QString> missed_notes_;
};

}  // namespace portna
