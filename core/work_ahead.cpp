// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/work_ahead.h"

#include <QCoreApplication>
#include <QEvent>

namespace portna {
namespace {

QEvent::Type painted_event()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

}  // namespace

WorkAhead::WorkAhead(QObject* parent, std::function<void()> work) : QObject(parent), work_(std::move(work)) {}

void WorkAhead::ask()
{
    // Waits for the paint this change brings, even with the last still to come.
    timer_.stop();
    if (posted_)
        return;
    posted_ = true;
    // After the toolkit's paint requests, which are posted at low priority.
    QCoreApplication::postEvent(this, new QEvent(painted_event()), Qt::LowEventPriority - 1);
}

bool WorkAhead::event(QEvent* event)
{
    if (event->type() != painted_event())
        return QObject::event(event);
    posted_ = false;
    // The pass has gone to the screen; the work waits for what the event
    // loop has still to do, the server's reply among it.
    timer_.start(0, this);
    return true;
}

void WorkAhead::timerEvent(QTimerEvent*)
{
    timer_.stop();
    work_();
}

}  // namespace portna
