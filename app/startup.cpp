// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include "app/options.h"
#include "app/screen.h"
#include "app/startup_checks.h"
#include "board/sum.h"
#include "core/keyboard.h"
#include "core/pictures.h"
#include "core/placement.h"
#include "core/registry.h"
#include "core/style.h"
#include "drill/PRG.h"
#include "drill/map_drill.h"
#include "drill/op_drill.h"
#include "menu/dr_menu.h"
#include "windows/about.h"
#include "windows/help.h"
#include "windows/op_menu.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include <cstdio>
#include <malloc.h>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

// The environment sets the toolkit's scale itself.
bool scale_from_environment()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
}

template <typename W>
void add(WindowRegistry& registry)
{
    registry.add(W::id, [](WindowRegistry& r) -> Form* { return new W(r); });
}

}  // namespace

void keep_memory_small()
{
    // A fixed threshold: the allocator would otherwise raise it to the size
    // of each large buffer freed, after which buffers of that size stay in
    // the heap once freed. The threads each keep an arena of their own else.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
}

StartChoice choose_scale(int argc, char* argv[])
{
    const Language language = message_language();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parse_options(arguments, language);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return {.exit_status = 2};
    }
    if (parsed.options.help) {
        // Help that could not be written, to a full disk or a closed pipe, is a failure.
        if (std::fputs(usage(language).c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "portna: %s\n",
                         language == Language::japanese ? "説明を書き出せませんでした" : "could not write the help");
            return {.exit_status = 1};
        }
        return {.exit_status = 0};
    }
    if (const std::optional<int> status = check_display())
        return {.exit_status = status};
    // Without a scale given, by --scale or the environment, the monitor is
    // measured for the scale anyway; with one, only where that is cheap: the
    // toolkit finds the same monitor by itself (program_screen).
    const bool scale_given = parsed.options.scale || scale_from_environment();
    const std::optional<ScreenArea> monitor = scale_given && !on_x11() ? std::nullopt : program_monitor(argv[0]);
    // The display check's connection, where the monitor was not looked for.
    close_early_x_connection();
    if (const std::optional<double> scale = parsed.options.scale ? parsed.options.scale : automatic_scale(monitor))
        use_scale(*scale);
    bool given = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    return {.monitor = {monitor ? std::optional(monitor->origin) : std::nullopt}, .scale = given ? scale : 1};
}

std::optional<double> automatic_scale(const std::optional<ScreenArea>& monitor)
{
    if (scale_from_environment())
        return std::nullopt;
    if (!monitor || monitor->desktop_scales)
        return std::nullopt;
    return scale_for_screen(monitor->width, monitor->height);
}

void use_scale(double factor)
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', QLocale::FloatingPointShortest));
    // The factor is the whole scale: the desktop's own, from its DPI or per
    // screen, neither multiplies it nor enlarges the fonts.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

void prepare_application(QApplication& app, PicturesAhead ahead)
{
    // No display name: Qt would append it to every window's title.
    app.setApplicationName(u"portna"_s);
    // The toolkit's own texts (context menus, standard buttons) in Japanese,
    // like the rest of the program, whatever the session's language.
    auto* toolkit_texts = new QTranslator(&app);
    if (toolkit_texts->load(u"qtbase_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(toolkit_texts);
    style::install_font_substitutions();
    style::install_focus_style(app);
    install_keyboard_rules(app);
    load_pictures(std::move(ahead));
    app.setWindowIcon(app_icon());
}

void register_windows(WindowRegistry& registry)
{
    add<dr_menu>(registry);
    add<sum>(registry);
    add<op_drill>(registry);
    add<PRG>(registry);
    add<op_menu>(registry);
    add<help>(registry);
    add<about>(registry);
    add<map_drill>(registry);
}

void start_program(WindowRegistry& registry, const std::optional<MonitorChoice>& monitor)
{
    if (monitor) {
        if (const QScreen* screen = program_screen(monitor->origin))
            registry.set_placement(Placement(screen->availableGeometry()));
    }
    registry.show(WindowId::dr_menu);
}

}  // namespace portna
