// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"
#include "bench_windows.h"
#include "board/sum.h"
#include "core/controls.h"
#include "core/registry.h"
#include "core/tables.h"
#include "drill/PRG.h"
#include "drill/map_drill.h"
#include "drill/op_drill.h"
#include "menu/dr_menu.h"
#include "paint_watch.h"
#include "support/on_screen.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using portna::bench::PaintWatch;

// The program as it starts, with its main menu painted; every window goes when
// the session ends, so that each benchmark starts from the same state.
class Session {
public:
    Session()
    {
        portna::start_program(portna::bench::windows());
        main = static_cast<portna::dr_menu*>(portna::bench::windows().main_form());
        paint.watch(main);
        paint.wait();
    }
    ~Session()
    {
        portna::bench::windows().reset();
        portna::register_windows(portna::bench::windows());
    }

    // Shows a window reached by a click and waits for its first paint.
    template <typename Window>
    Window* opened()
    {
        // The window replaced by this one goes now, not between measurements.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* window = portna::bench::windows().find<Window>();
        paint.watch(window);
        paint.arm();
        paint.wait();
        return window;
    }

    portna::dr_menu* main = nullptr;
    PaintWatch paint;
};

// What the clicks of a benchmark painted, told with its figures per click:
// the widgets' paint events, the passes (each a flush to the screen) and the
// area those covered, in device-independent pixels.
class Painted {
public:
    explicit Painted(benchmark::State& state) : state_(state) {}
    void add(const PaintWatch& paint)
    {
        paints_ += paint.paints();
        passes_ += paint.passes();
        area_ += paint.area();
    }
    ~Painted()
    {
        state_.counters["paints"] = benchmark::Counter(double(paints_), benchmark::Counter::kAvgIterations);
        state_.counters["passes"] = benchmark::Counter(double(passes_), benchmark::Counter::kAvgIterations);
        state_.counters["painted_px"] = benchmark::Counter(double(area_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long paints_ = 0;
    long passes_ = 0;
    long area_ = 0;
};

// The timed part on its own, so that a profiler can single it out.
[[gnu::noinline]] bool release(PaintWatch& paint, QWidget* target)
{
    QTest::mouseRelease(target, Qt::LeftButton);
    return paint.settle();
}

// The child's pause before a click: the event loop does all it has left,
// the work the program does ahead for the next click among it.
void child_pause()
{
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 100 && events->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

// A left click on `target`, timed from the release, when a click takes
// effect, until the window has been painted anew and the paint has reached the
// screen; the press and what it paints come before. Called with the timing
// paused; false, with the benchmark stopped, when nothing was painted.
bool timed_click(benchmark::State& state, PaintWatch& paint, Painted& painted, QWidget* target)
{
    child_pause();
    QTest::mousePress(target, Qt::LeftButton);
    paint.settle();
    paint.arm();
    state.ResumeTiming();
    const bool shown = release(paint, target);
    painted.add(paint);
    if (shown)
        return true;
    state.SkipWithError("no paint after the click");
    return false;
}

enum class Answer { right, wrong };
enum class Shown { names, marks };

// Drill (1) through its settings window: five choices, all 47 to clear.
portna::PRG* begin_drill(Session& session, Shown shown, Answer answer)
{
    portna::test::control<QAction>(session.main, u"mnuFileNo"_s, 1)->trigger();
    auto* settings = portna::bench::windows().find<portna::op_drill>();
    portna::test::control<QRadioButton>(settings, u"Option4"_s)->click();
    // A wrong answer would otherwise stop at a message box.
    if (portna::test::control<QCheckBox>(settings, u"Check1"_s)->isChecked() != (answer == Answer::right))
        portna::test::control<QCheckBox>(settings, u"Check1"_s)->click();
    if (portna::test::control<QCheckBox>(settings, u"Check2"_s)->isChecked() != (shown == Shown::marks))
        portna::test::control<QCheckBox>(settings, u"Check2"_s)->click();
    portna::test::control<QScrollBar>(settings, u"HScroll1"_s)->setValue(portna::test::control<QScrollBar>(settings, u"HScroll1"_s)->maximum());
    QTest::mouseClick(portna::test::control<QPushButton>(settings, u"Command1"_s), Qt::LeftButton);
    return session.opened<portna::PRG>();
}

// A click on a choice in drill (1), up to the next question painted.
void DrillOneClick(benchmark::State& state, Shown shown, Answer answer)
{
    Session session;
    portna::PRG* drill = begin_drill(session, shown, answer);
    Painted painted(state);
    int rights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The 47th right answer ends the drill: a fresh one takes over before it.
        if (rights == portna::ken_last) {
            drill = begin_drill(session, shown, answer);
            rights = 0;
        }
        const int right_position = portna::test::right_choice(drill);
        const int position = answer == Answer::right ? right_position : (right_position + 1) % portna::max_choices;
        rights += answer == Answer::right;
        QWidget* choice = portna::test::control(drill, shown == Shown::marks ? u"Image1"_s : u"Command1"_s, position);
        if (!timed_click(state, session.paint, painted, choice))
            break;
    }
}
BENCHMARK_CAPTURE(DrillOneClick, names_right, Shown::names, Answer::right)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrillOneClick, names_wrong, Shown::names, Answer::wrong)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrillOneClick, marks_right, Shown::marks, Answer::right)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrillOneClick, marks_wrong, Shown::marks, Answer::wrong)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Drill (2) on the board, from the main menu's "ドリル(&2)".
portna::sum* begin_board(Session& session)
{
    portna::test::control<QAction>(session.main, u"mnuFileNo"_s, 2)->trigger();
    return session.opened<portna::sum>();
}

// A click on a prefecture button in drill (2), up to the next question painted.
void DrillTwoClick(benchmark::State& state, Answer answer)
{
    Session session;
    portna::sum* board = begin_board(session);
    Painted painted(state);
    int rights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last right answer ends the round with the closing message.
        if (rights == 2 * portna::ken_count - 1) {
            board = begin_board(session);
            rights = 0;
        }
        const int asked = portna::test::asked_on_board(board);
        const int pressed = answer == Answer::right ? asked : (asked + 1) % portna::ken_count;
        rights += answer == Answer::right;
        if (!timed_click(state, session.paint, painted, portna::test::control(board, u"Command1"_s, pressed)))
            break;
    }
}
BENCHMARK_CAPTURE(DrillTwoClick, right, Answer::right)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrillTwoClick, wrong, Answer::wrong)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor for a click: a window of the drill's size with one plain button
// whose caption each click changes, clicked and timed the same way.
void PlainButtonClick(benchmark::State& state)
{
    QWidget window;
    window.resize(410, 379);
    auto* button = new QPushButton(u"0"_s, &window);
    button->setGeometry(48, 184, 120, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { button->setText(QString::number(++clicks)); });
    PaintWatch paint(&window);
    window.show();
    paint.wait();
    Painted painted(state);
    for (auto _ : state) {
        state.PauseTiming();
        if (!timed_click(state, paint, painted, button))
            break;
    }
}
BENCHMARK(PlainButtonClick)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The map drill from the main menu's "地図ドリル(&3)", asking with marks in 全国
// or 関東.
portna::map_drill* begin_map_drill(Session& session, int area)
{
    portna::test::control<QAction>(session.main, u"mnuFileNo"_s, 4)->trigger();
    auto* drill = session.opened<portna::map_drill>();
    portna::test::control<QRadioButton>(drill, u"Option2"_s, area)->click();
    session.paint.arm();
    QTest::mouseClick(portna::test::control<QPushButton>(drill, u"Command1"_s), Qt::LeftButton);
    session.paint.wait();
    return drill;
}

// A click on the map, up to its feedback painted: the prefecture filled and
// the next question, or the right one shown and the miss named.
void MapDrillClick(benchmark::State& state, int area, Answer answer)
{
    Session session;
    portna::map_drill* drill = begin_map_drill(session, area);
    for (auto _ : state) {
        state.PauseTiming();
        if (portna::test::asked_on_map(drill) < 0) {
            portna::bench::windows().close(portna::WindowId::map_drill);
            drill = begin_map_drill(session, area);
        }
        const int asked = portna::test::asked_on_map(drill);
        const int first = area == 0 ? 0 : 7;
        const int count = area == 0 ? portna::ken_count : 7;
        const int clicked = answer == Answer::right ? asked : first + (asked - first + 1) % count;
        const std::optional<QPoint> at = portna::test::map_point(drill, clicked);
        QWidget* map = portna::test::control(drill, u"Map1"_s);
        child_pause();
        // The map answers on the press: timed from there to everything painted.
        session.paint.arm();
        state.ResumeTiming();
        QTest::mousePress(map, Qt::LeftButton, {}, at.value_or(QPoint()));
        const bool painted = session.paint.settle();
        state.PauseTiming();
        QTest::mouseRelease(map, Qt::LeftButton, {}, at.value_or(QPoint()));
        state.ResumeTiming();
        if (!painted) {
            state.SkipWithError("no paint after the click");
            break;
        }
    }
}
BENCHMARK_CAPTURE(MapDrillClick, whole_right, 0, Answer::right)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MapDrillClick, whole_wrong, 0, Answer::wrong)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MapDrillClick, kanto_right, 2, Answer::right)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MapDrillClick, kanto_wrong, 2, Answer::wrong)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
