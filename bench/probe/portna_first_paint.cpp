// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own main(), with the first paint reported.
#include "app/startup.h"
#include "app/startup_checks.h"
#include "core/registry.h"
#include "first_paint.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    portna::keep_memory_small();
    const portna::StartChoice start = portna::choose_scale(argc, argv);
    if (start.exit_status)
        return *start.exit_status;
    // The font configuration is read and the main window's map drawn while
    // the toolkit starts.
    portna::FontsAhead fonts = portna::read_fonts_ahead();
    portna::PicturesAhead ahead = portna::make_pictures_ahead(start.scale);
    QApplication app(argc, argv);
    if (const std::optional<int> status = portna::check_fonts(std::move(fonts), ahead))
        return *status;
    portna::bench::report_first_paint(app);
    portna::prepare_application(app, std::move(ahead));
    portna::SystemPlatform platform;
    portna::WindowRegistry registry(platform.platform());
    portna::register_windows(registry);
    portna::start_program(registry, start.monitor);
    return app.exec();
}
