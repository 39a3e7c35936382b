// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/form.h"
#include "core/pictures.h"

#include <array>
#include <vector>

class QAction;
class QLabel;

namespace portna {

class ImageControl;
class PictureBox;

// The main menu: the map with a marker on every prefecture, and the menu that
// chooses the study mode and opens the other windows.
class dr_menu final : public Form {
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::dr_menu;
    explicit dr_menu(WindowRegistry& registry);

private:
    void Form_Load() override;
    void reset_markers();
    void take_tab_stop(int index);
    void Image1_Click(int index);
    void Image1_MouseDown(int index, Qt::MouseButton button);
    void menu_Click(int index);
    void mnuFileNo_Click(int index);

    PictureBox* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<ImageControl*, ken_count> Image1{};
    std::array<QAction*, 4> menu{};
    std::array<QAction*, 5> mnuFileNo{};
};

}  // namespace portna
