// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/startup.h"
#include "core/registry.h"
#include "core/seams.h"
#include "on_screen.h"
#include "manual_clock.h"
#include "scripted_random.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QRect>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace portna {

inline void PrintTo(StudyMode mode, std::ostream* out) { *out << "mode " << int(mode); }

}  // namespace portna

namespace portna::test {

// The registry of the test running, as main() would own it.
WindowRegistry& windows();
// The random source of the program under test; nullptr puts the real clock back.
void set_random_source(RandomSource* source);

// The window of that name, for tables of cases that name their windows.
Form* find_window(const QString& name);

// The region a widget's paint events cover while it lives.
class PaintedArea final : public QObject {
public:
    explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class BeepCounter final : public BeepSink {
public:
    void beep() override { ++count; }
    int count = 0;
};

struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon;
    QRect clear_of;
};

// Records every message box and answers it at once; on_show runs while the box
// would be open, to look at the windows behind it. Questions are recorded
// too and answered with answer_yes.
class MessageRecorder final : public MessageSink {
public:
    void show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon,
              const QRect& clear_of) override;
    bool ask(QWidget* parent, const QString& text, const QString& title) override;
    std::vector<ShownMessage> shown;
    std::function<void()> on_show;
    std::vector<ShownMessage> asked;
    bool answer_yes = false;
};

// Runs every pause at once, unless told to hold them until finish().
class PauseRecorder final : public PauseSink {
public:
    void after(QObject* context, std::chrono::milliseconds wait, std::function<void()> then) override;
    // Runs the pauses held, in order.
    void finish();
    std::vector<std::chrono::milliseconds> waits;
    bool hold = false;

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> held_;
};

// Fresh start-of-run state for each test: shared tables and settings, no
// windows, the recorders in place of the beep, the message box and the clock.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program as its main() does and returns the main menu window.
    static Form* start();
    // The program's registry, and the settings the windows share.
    static WindowRegistry& registry();
    static Settings& settings();
    // Destroys windows whose closing is pending.
    static void flush();

    BeepCounter beeps;
    MessageRecorder messages;
    PauseRecorder pauses;
    ScriptedRandom random;
    ManualClock clock;

private:
    SystemPlatform system_;
    WindowRegistry program_{{&random, &beeps, &messages, &clock, &pauses}};

    friend WindowRegistry& windows();
    friend void set_random_source(RandomSource* source);
};

}  // namespace portna::test
