// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

namespace portna::bench {

// Counts the paint events reaching any widget of one window, so that a
// measurement can run the event loop until the window has been painted anew,
// and tells how much was painted. With PORTNA_PAINT_LOG set, each paint is
// written to standard error: the widget, and the rectangle in the window.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* window = nullptr);
    ~PaintWatch() override;

    void watch(QWidget* window) { window_ = window; }
    // Marks the moment from which a new paint is awaited.
    void arm();
    // Runs the event loop until a paint pass has happened since arm(); false
    // after a second without one. The pass is complete when this returns.
    bool wait();
    // Sends every event posted so far, the window's update requests among
    // them (each paints and flushes at once), and then waits for the window
    // system to have taken what was flushed: a round trip on X. True when a
    // paint pass has happened since arm().
    bool settle();

    // Since arm(): the paint events of the window's widgets, the passes
    // (each one flush to the screen), and the area those events covered, in
    // device-independent pixels (a pixel painted by two widgets counts twice).
    long paints() const { return paints_ - armed_at_; }
    long passes() const { return passes_ - passes_armed_at_; }
    long area() const { return area_ - area_armed_at_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool log_;
    long paints_ = 0;
    long armed_at_ = 0;
    long passes_ = 0;
    long passes_armed_at_ = 0;
    long area_ = 0;
    long area_armed_at_ = 0;
};

}  // namespace portna::bench
