// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pictures.h"

#include <QPoint>

#include <optional>

class QApplication;

namespace portna {

// The monitor the program opens on: its top-left corner where the X server
// told it before the toolkit started, else the toolkit's primary screen.
struct MonitorChoice {
    std::optional<QPoint> origin;
};

// What the command line and the screen decide before the QApplication exists.
struct StartChoice {
    // Where the program is to end at once, after --help, a command line it
    // does not take or a display it cannot start on.
    std::optional<int> exit_status = std::nullopt;
    MonitorChoice monitor = {};
    // The device pixel ratio the windows will have, as far as it is known
    // before the toolkit starts: the scale it is given.
    double scale = 1;
};

// First of all, before any thread starts: the memory allocator gives back
// what the pictures' short-lived buffers took, and the threads that make the
// pictures share one heap rather than keeping one each.
void keep_memory_small();

// Before the QApplication: reads the command line and sets the scale the
// whole program is drawn at, the one asked for or the one chosen for the
// screen, and the monitor it opens on.
StartChoice choose_scale(int argc, char* argv[]);

struct ScreenArea;

// The scale the program takes by itself, chosen for the free area of the
// monitor the main window opens on; none where the desktop already scales
// programs or there is no monitor.
std::optional<double> automatic_scale(const std::optional<ScreenArea>& monitor);

// Draws the whole program at this scale, exactly, whatever the desktop's own;
// to be called before the QApplication exists.
void use_scale(double factor);

class WindowRegistry;

// Application name, the toolkit's Japanese texts, fonts and pictures (with
// those made ahead, if they were), before the first window.
void prepare_application(QApplication& app, PicturesAhead ahead = {});

// Tells the registry how each of the program's windows is built.
void register_windows(WindowRegistry& registry);

// Opens the main menu window, with which the program starts: on the chosen
// monitor, or (without one, as in the tests) at the designed positions.
void start_program(WindowRegistry& registry, const std::optional<MonitorChoice>& monitor = std::nullopt);

}  // namespace portna
