// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/screen.h"

#include "app/options.h"

#include <QCursor>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace portna {
namespace {

// Qt's scale for an X desktop follows its Xft.dpi resource: above 96 it
// scales programs.
constexpr int unscaled_dpi = 96;

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> owned(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// The value of Xft.dpi in the X resources, 0 where it is not set.
int xft_dpi(std::string_view resources)
{
    constexpr std::string_view key = "Xft.dpi:";
    for (std::size_t start = 0; start < resources.size();) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos)
            end = resources.size();
        const std::string_view line = resources.substr(start, end - start);
        if (line.starts_with(key))
            return std::atoi(std::string(line.substr(key.size())).c_str());
        start = end + 1;
    }
    return 0;
}

// The same as Qt's X11 platform sees it: the RandR monitors (or the whole
// root window), the one the main window opens on, less the window manager's
// work area.
std::optional<ScreenArea> ask_x_server()
{
    const XConnection x = take_early_x_connection();
    xcb_connection_t* c = x.connection.get();
    const int number = x.screen;
    if (!c)
        return std::nullopt;
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < number && roots.rem; ++i)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return std::nullopt;
    const xcb_screen_t* root = roots.data;

    // The requests go out together; their replies are read after.
    xcb_prefetch_extension_data(c, &xcb_randr_id);
    constexpr char work_area_name[] = "_NET_WORKAREA";
    const xcb_intern_atom_cookie_t work_area_atom =
        xcb_intern_atom(c, true, std::strlen(work_area_name), work_area_name);
    const xcb_get_property_cookie_t resources_cookie =
        xcb_get_property(c, false, root->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 14);
    const xcb_query_pointer_cookie_t pointer_cookie = xcb_query_pointer(c, root->root);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    std::optional<xcb_randr_get_monitors_cookie_t> monitors_cookie;
    if (randr && randr->present) {
        xcb_discard_reply(c, xcb_randr_query_version(c, 1, 5).sequence);
        monitors_cookie = xcb_randr_get_monitors(c, root->root, true);
    }
    const auto atom = owned(xcb_intern_atom_reply(c, work_area_atom, nullptr));
    std::optional<xcb_get_property_cookie_t> work_area_cookie;
    if (atom && atom->atom != XCB_ATOM_NONE)
        work_area_cookie = xcb_get_property(c, false, root->root, atom->atom, XCB_ATOM_CARDINAL, 0, 4);

    std::vector<Monitor> monitors;
    if (monitors_cookie) {
        if (const auto reply = owned(xcb_randr_get_monitors_reply(c, *monitors_cookie, nullptr))) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
                 xcb_randr_monitor_info_next(&it))
                monitors.push_back({it.data->x, it.data->y, it.data->width, it.data->height, bool(it.data->primary)});
        }
    }
    if (monitors.empty())
        monitors.push_back({0, 0, root->width_in_pixels, root->height_in_pixels, true});
    std::optional<std::pair<int, int>> pointer;
    if (const auto reply = owned(xcb_query_pointer_reply(c, pointer_cookie, nullptr)); reply && reply->same_screen)
        pointer = std::pair<int, int>(reply->root_x, reply->root_y);
    const Monitor& chosen = monitors[*choose_monitor(monitors, pointer)];
    const QRect screen(chosen.x, chosen.y, chosen.width, chosen.height);

    QRect available = screen;
    if (work_area_cookie) {
        const auto work_area = owned(xcb_get_property_reply(c, *work_area_cookie, nullptr));
        if (work_area && work_area->format == 32 && xcb_get_property_value_length(work_area.get()) >= 16) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(work_area.get()));
            const QRect free = screen & QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
            if (!free.isEmpty())
                available = free;
        }
    }
    int dpi = 0;
    if (const auto resources = owned(xcb_get_property_reply(c, resources_cookie, nullptr))) {
        dpi = xft_dpi({static_cast<const char*>(xcb_get_property_value(resources.get())),
                       std::size_t(xcb_get_property_value_length(resources.get()))});
    }
    return ScreenArea{screen.topLeft(), available.width(), available.height(), dpi > unscaled_dpi};
}

std::optional<XConnection> early;

std::optional<ScreenArea> ask_qt(const char* program)
{
    int argc = 1;
    char* argv[] = {const_cast<char*>(program), nullptr};
    const QGuiApplication probe(argc, argv);
    const QScreen* screen = program_screen(std::nullopt);
    if (!screen)
        return std::nullopt;
    const QSize available = screen->availableGeometry().size();
    return ScreenArea{screen->geometry().topLeft(), available.width(), available.height(),
                      screen->devicePixelRatio() > 1};
}

}  // namespace

const XConnection& early_x_connection()
{
    if (!early) {
        int screen = 0;
        std::shared_ptr<xcb_connection_t> connection(xcb_connect(nullptr, &screen), &xcb_disconnect);
        if (xcb_connection_has_error(connection.get()))
            connection.reset();
        early = XConnection{std::move(connection), screen};
    }
    return *early;
}

XConnection take_early_x_connection()
{
    early_x_connection();
    return *std::exchange(early, std::nullopt);
}

void close_early_x_connection() { early.reset(); }

bool on_x11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith("xcb");
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland";
}

QScreen* program_screen(const std::optional<QPoint>& origin)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (origin) {
        for (QScreen* screen : screens) {
            if (screen->geometry().topLeft() == *origin)
                return screen;
        }
    }
    std::vector<Monitor> monitors;
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        monitors.push_back({g.x(), g.y(), g.width(), g.height(), screen == QGuiApplication::primaryScreen()});
    }
    const QPoint pointer = QCursor::pos();
    const std::optional<std::size_t> chosen = choose_monitor(monitors, std::pair<int, int>(pointer.x(), pointer.y()));
    return chosen ? screens[qsizetype(*chosen)] : nullptr;
}

std::optional<ScreenArea> program_monitor(const char* program)
{
    if (on_x11()) {
        if (const std::optional<ScreenArea> area = ask_x_server())
            return area;
    }
    return ask_qt(program);
}

}  // namespace portna
