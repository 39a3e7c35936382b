// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "board/final_drill.h"
#include "core/form.h"

#include <array>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace portna {

class AnswerButton;
class PictureBox;

// The board: one button per prefecture, from the north-east at the right to
// the south-west at the left. It serves mark lookup and the finishing drill,
// whose engine decides what each press does.
class sum final : public Form {
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::sum;
    explicit sum(WindowRegistry& registry);

private:
    void Form_Load() override;
    void Command1_Click(int index);
    void Picture1_Click();

    std::array<AnswerButton*, ken_count> Command1{};
    PictureBox* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    std::array<QAction*, 2> mnuFileNo{};

    void show_mark(int index);
    void prepare_question_marks();
    // Shows what the engine decided: the captions, the beep and the message
    // box, then the message line and the mark shown next.
    void show(const FinalDrill::Outcome& outcome);

    FinalDrill drill_;
};

}  // namespace portna
