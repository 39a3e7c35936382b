// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pictures.h"

#include <future>
#include <optional>

// What the program needs from the machine before it can show a window, told
// plainly where it is missing: one line, and the program ends with status 1.
namespace portna {

// Before the QApplication: the display the toolkit will start on can be
// reached (on X11: DISPLAY is set and the X server answers), and the display
// platform asked for in QT_QPA_PLATFORM is installed. The exit status after
// the line on standard error, in the session's language, where not.
// From here until check_fonts, should the toolkit still fail to start its
// display, the program ends the same way instead of aborting.
std::optional<int> check_display();

// The machine's font configuration (fontconfig's, which the toolkit's font
// database is built on) and whether a font that can show Japanese is
// installed: on X11, read on a thread of its own while the toolkit starts,
// in plain fontconfig, nothing of the toolkit's. Started once the scale is
// chosen, after the last change the program makes to its environment.
struct FontsAhead {
    std::future<bool> japanese;
};
FontsAhead read_fonts_ahead();

// Right after the QApplication, with the answer read ahead: a font that can
// show the program's Japanese texts is installed. Where none is, the exit
// status after saying so, and which package to install, on standard error
// and in a message box, in English: any font can show that. The map
// being drawn ahead is waited for and dropped before the box is shown.
std::optional<int> check_fonts(FontsAhead ahead, PicturesAhead& pictures);

}  // namespace portna
