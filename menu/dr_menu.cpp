// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu/dr_menu.h"

#include "core/controls.h"
#include "core/markers.h"
#include "core/pictures.h"
#include "core/style.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <vector>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

constexpr double marker_step = 100;

// The map, and on it the line that names the marker clicked; the markers
// stand on the map at their own places (core/markers.h).
constexpr std::array<ControlRow, 2> control_rows = {{
    {u"Picture1", Kind::picture_box, {1680, -240, 6180, 6855}},
    {u"Label1", Kind::label, {1800, 5640, 3375, 855}, u"", u"Picture1"},
}};

// A marker at rest, in twips inside the map's border.
Twips marker_place(int index)
{
    return {double(marker_origins[index].left), double(marker_origins[index].top), marker_twips, marker_twips};
}

}  // namespace

dr_menu::dr_menu(WindowRegistry& registry)
    : Form(registry, id, FrameStyle{Border::Sizable, true, true, true, true, true})
{
    setWindowTitle(u"ポルテナ"_s);
    set_back_color(style::light_green);
    setFont(style::main_font());
    setWindowIcon(app_icon());
    set_frame({2025, 4140, 9510, 6420});

    lay_out(control_rows);
    Picture1 = control<PictureBox>(u"Picture1"_s);
    Label1 = control<QLabel>(u"Label1"_s);
    Picture1->set_picture(map_picture());
    Picture1->setAccessibleName(u"日本地図"_s);
    Label1->setFont(style::marker_name_font());
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int i = 0; i < int(Image1.size()); ++i) {
        auto* marker = new ImageControl(Picture1->inside());
        marker->setObjectName(u"Image1_%1"_s.arg(i));
        place(marker, marker_place(i));
        marker->set_picture(mark_picture(i));
        marker->setAccessibleName(ken_tables().ken_fullname[i]);
        connect(marker, &ImageControl::clicked, this, [this, i] { Image1_Click(i); });
        connect(marker, &ImageControl::mouse_down, this, [this, i](Qt::MouseButton b) { Image1_MouseDown(i, b); });
        // The markers are one stop for the Tab key: the one the keyboard was
        // last on; the arrow keys go from marker to marker (core/keyboard.h).
        marker->set_mouse_keys(true);
        marker->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        connect(marker, &ImageControl::focus_in, this, [this, i] { take_tab_stop(i); });
        Image1[i] = marker;
    }

    QMenu* drop_down = add_menu(u"メニュー (&M)"_s);
    menu[0] = drop_down->menuAction();
    const std::array<QString, 5> mode_captions = {u"マーク調べ"_s, u"ドリル(&1)  "_s, u"ドリル(&2)"_s,
                                                  u"おわり(&E)"_s, u"地図ドリル(&3)"_s};
    // The map drill came last and keeps its own index, but stands above おわり.
    for (const int i : {0, 1, 2, 4, 3}) {
        mnuFileNo[i] = drop_down->addAction(mode_captions[i]);
        mnuFileNo[i]->setObjectName(u"mnuFileNo_%1"_s.arg(i));
        connect(mnuFileNo[i], &QAction::triggered, this, [this, i] { mnuFileNo_Click(i); });
    }
    menu[1] = add_menu_item(u"使い方(&H)"_s);
    menu[2] = add_menu_item(u"オプション(&O)"_s);
    menu[3] = add_menu_item(u"PORTNA/Winについて(&A)"_s);
    for (int i = 0; i < int(menu.size()); ++i) {
        menu[i]->setObjectName(u"menu_%1"_s.arg(i));
        if (i > 0)
            connect(menu[i], &QAction::triggered, this, [this, i] { menu_Click(i); });
    }
}

void dr_menu::Form_Load()
{
    set_Left(0);
    set_Top(0);
    set_Height(7200);
    set_Width(9600);
    settings().kana_mode = false;
    for (int i = 0; i <= ken_last; ++i) {
        Image1[i]->set_border(true);
        Image1[i]->show();
        Image1[i]->set_stretch(true);
    }
    // The first window's pictures, made at once and kept.
    std::vector<PictureAt> shown = {Picture1->shown_at(map_picture())};
    for (int i = 0; i <= ken_last; ++i)
        shown.push_back(Image1[i]->shown_at(mark_picture(i)));
    prepare_pictures(shown, Keep::always);
}

void dr_menu::take_tab_stop(int index)
{
    for (int i = 0; i < int(Image1.size()); ++i)
        Image1[i]->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
}

void dr_menu::reset_markers()
{
    for (int i = 0; i <= ken_last; ++i) {
        Twips g = twips_of(Image1[i]);
        if (g.width > marker_twips) {
            g.width = marker_twips;
            g.height = marker_twips;
            place(Image1[i], g);
        }
    }
    Label1->hide();
}

void dr_menu::Image1_Click(int index)
{
    // Raised so that an enlarged marker is not covered by its neighbours.
    Image1[index]->raise();
    Label1->setText(u"「%1」です"_s.arg(ken_display_name(index, settings().kana_mode)));
    Label1->show();
}

void dr_menu::Image1_MouseDown(int index, Qt::MouseButton button)
{
    Twips g = twips_of(Image1[index]);
    if (button == Qt::LeftButton) {
        place(Image1[index], g.left - marker_step / 2, g.top - marker_step / 2, g.width + marker_step,
              g.height + marker_step);
    } else if (button == Qt::RightButton) {
        if (g.width > 200)
            place(Image1[index], g.left + marker_step / 2, g.top + marker_step / 2, g.width - marker_step,
                  g.height - marker_step);
        else
            beep();
    }
}

void dr_menu::menu_Click(int index)
{
    switch (index) {
    case 1:
        settings().study_mode = StudyMode::menu;
        go(WindowId::help);
        break;
    case 2: go(WindowId::op_menu); break;
    case 3: go(WindowId::about); break;
    default: break;
    }
}

void dr_menu::mnuFileNo_Click(int index)
{
    switch (index) {
    case 0:
    case 2:
        reset_markers();
        settings().study_mode = index == 0 ? StudyMode::lookup : StudyMode::drill2;
        go(WindowId::sum);
        break;
    case 1:
        reset_markers();
        settings().study_mode = StudyMode::drill1;
        go(WindowId::op_drill);
        break;
    case 3: go_back(); break;
    case 4:
        reset_markers();
        settings().study_mode = StudyMode::map_drill;
        go(WindowId::map_drill);
        break;
    default: break;
    }
}

}  // namespace portna
