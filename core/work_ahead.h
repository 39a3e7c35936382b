// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>

namespace portna {

// Work for the next click, done while the child thinks: once the paint that
// the last change brings has gone to the screen, and the event loop has
// nothing else left to do.
class WorkAhead final : public QObject {
public:
    WorkAhead(QObject* parent, std::function<void()> work);

    // Does the work after the next paint; asked again before then, only once.
    void ask();

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void()> work_;
    bool posted_ = false;
    QBasicTimer timer_;
};

}  // namespace portna
