// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paint_watch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>

#include <cstdio>

namespace portna::bench {

PaintWatch::PaintWatch(QWidget* window) : window_(window), log_(qEnvironmentVariableIsSet("PORTNA_PAINT_LOG"))
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch() { QCoreApplication::instance()->removeEventFilter(this); }

void PaintWatch::arm()
{
    armed_at_ = paints_;
    passes_armed_at_ = passes_;
    area_armed_at_ = area_;
    if (log_)
        std::fputs("-- armed\n", stderr);
}

bool PaintWatch::wait()
{
    QElapsedTimer waited;
    waited.start();
    while (paints_ == armed_at_) {
        if (waited.elapsed() > 1000)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

bool PaintWatch::settle()
{
    QCoreApplication::sendPostedEvents();
    // The round trip alone: QGuiApplication::sync() would run the event loop
    // first, and time with the click what the program leaves for the pause
    // after the pass has gone to the screen.
    QGuiApplicationPrivate::platformIntegration()->sync();
    return paints_ != armed_at_;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && watched == window_) {
        ++passes_;
        if (log_)
            std::fputs("pass\n", stderr);
    } else if (event->type() == QEvent::Paint && watched->isWidgetType()
               && static_cast<QWidget*>(watched)->window() == window_) {
        ++paints_;
        const auto* widget = static_cast<QWidget*>(watched);
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        for (const QRect& r : region)
            area_ += long(r.width()) * r.height();
        if (log_) {
            const QRect r = region.boundingRect().translated(widget->mapTo(widget->window(), QPoint()));
            std::fprintf(stderr, "paint %s %s %d,%d %dx%d in %d rectangles\n", widget->metaObject()->className(),
                         qPrintable(widget->objectName()), r.x(), r.y(), r.width(), r.height(), int(region.rectCount()));
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace portna::bench
