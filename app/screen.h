// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>

#include <memory>
#include <optional>

class QScreen;
struct xcb_connection_t;

namespace portna {

// The monitor the main window opens on (the one with the mouse pointer, else
// the primary one, else the largest) as far as the program's size and place
// are concerned: its top-left corner on the desktop, its free area (less
// panels) in its own pixels, and whether the desktop already scales programs.
struct ScreenArea {
    QPoint origin;
    int width = 0;
    int height = 0;
    bool desktop_scales = false;
};

// Qt's X11 platform is the one it will start, unless another is asked for or
// the session is a Wayland one.
bool on_x11();

// A connection to the X server for the looks taken before the toolkit starts
// (whether it answers, which monitor): opened by the first, handed to the
// last. Empty where it cannot be opened.
struct XConnection {
    std::shared_ptr<xcb_connection_t> connection;
    int screen = 0;
};
const XConnection& early_x_connection();
XConnection take_early_x_connection();
void close_early_x_connection();

// Asked before the QApplication exists. On X11 the X server is asked directly,
// in a few requests; elsewhere a short-lived QGuiApplication measures it.
// None when there is no screen.
std::optional<ScreenArea> program_monitor(const char* program);

// The same monitor once a QGuiApplication exists: the one whose top-left
// corner is origin where that is known (the toolkit keeps the corners of the
// monitors whatever its scale), else chosen by the same rule.
QScreen* program_screen(const std::optional<QPoint>& origin);

}  // namespace portna
