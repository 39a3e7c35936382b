// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/form.h"
#include "drill/map_drill_engine.h"

#include <QStringList>

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace portna {

class ImageControl;
class MapControl;

// The map drill: a mark or a name beside the map, answered by finding the
// prefecture on it, until every prefecture of the area has been found once;
// then the grade, the time and the prefectures missed. Its settings come
// first, beside the map. The engine decides; the window shows the outcome.
class map_drill final : public Form {
    Q_OBJECT

public:
    static constexpr WindowId id = WindowId::map_drill;
    explicit map_drill(WindowRegistry& registry);

private:
    void Form_Load() override;
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Command1_Click();
    void Map1_Click(int prefecture);
    void Command2_Click();
    void Command3_Click();

    // The settings beside the map of the area chosen, or the drill.
    void show_settings();
    void show_map(Area area, const MapFills& fills);
    // Shows what the engine decided: the beep, the status line, the lines
    // after a miss, the map's colours, then the next question or the end.
    void show(const MapDrillEngine::Outcome& outcome);
    void show_question(const MapQuestion& q);
    void show_end(const MapDrillEnd& end);
    // The prefectures missed on the page, two columns of them, and the page
    // buttons まえへ and つぎへ usable where there is a page that way.
    void show_missed_page(int page);

    MapControl* Map1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    ImageControl* Picture1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QRadioButton*, area_count> Option2{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    std::array<QPushButton*, 2> Command4{};
    std::array<QAction*, 2> menu{};

    MapDrillEngine engine_;
    bool marks_made_ = false;
    QString prompt_;
    QStringList missed_lines_;
    int missed_per_column_ = 1;
    int missed_page_count_ = 0;
    int missed_shown_page_ = 0;
};

}  // namespace portna
