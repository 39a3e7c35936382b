// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"
#include "core/form.h"
#include "core/registry.h"
#include "core/seams.h"
#include "core/tables.h"
#include "invariants.h"
#include "program_texts.h"
#include "support/recorders.h"
#include "walker.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QTest>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>
#include <bitset>
#include <deque>
#include <iostream>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define PORTNA_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PORTNA_SOAK_ASAN 1
#endif
#endif
#ifdef PORTNA_SOAK_ASAN
#include <sanitizer/lsan_interface.h>
// From the sanitizer runtime; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace Qt::StringLiterals;

namespace portna {
namespace {

constexpr std::uint32_t default_seed = 20250608;
constexpr long default_actions = 100'000;
constexpr long warm_up_actions = 5'000;
// Painting and the rest of the event loop's work, as often as a quick hand would let it run.
constexpr long events_every = 16;
// On a real display the X server and the window manager answer each window
// shown within a few milliseconds, and one put away within some tens, long
// before a child's next click.
constexpr int display_answers_ms = 3;
constexpr int window_gone_ms = 60;

// The program's windows on screen, minimised ones included, one bit each.
std::bitset<window_count> windows_shown()
{
    std::bitset<window_count> shown;
    for (WindowId id : soak::window_ids()) {
        const Form* form = test::windows().find(id);
        if (form && form->isVisible() && !form->isMinimized())
            shown.set(std::size_t(id));
    }
    return shown;
}
constexpr int actions_remembered = 30;
// Noise is a few hundred kilobytes; a widget, a picture or a string kept for
// every window opened would pass this long before the end of the walk.
constexpr double growth_limit_mb = 10;

long from_environment(const char* name, long fallback)
{
    bool ok = false;
    const long value = qEnvironmentVariable(name).toLong(&ok);
    return ok ? value : fallback;
}

struct MemorySample {
    double heap_mb;
    double rss_mb;
    int widgets;
};

MemorySample measure()
{
#ifdef PORTNA_SOAK_ASAN
    const double heap = double(__sanitizer_get_current_allocated_bytes());
#else
    const double heap = double(mallinfo2().uordblks);
#endif
    QFile statm(u"/proc/self/statm"_s);
    double rss = 0;
    if (statm.open(QIODevice::ReadOnly))
        rss = statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE));
    constexpr double mb = 1024.0 * 1024.0;
    return {heap / mb, rss / mb, int(QApplication::allWidgets().size())};
}

// Warnings Qt gives during the walk: each means the program asked Qt for
// something wrong. The offscreen platform cannot raise a window, and says so
// every time a window is shown.
QStringList qt_warnings;
QtMessageHandler default_handler = nullptr;

void record_warning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == u"This plugin does not support raise()"_s)
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg)
        qt_warnings << text;
    default_handler(type, context, text);
}

class Soak : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A clock that never moves: every draw must still end at once.
        test::set_random_source(&program_random);
        default_handler = qInstallMessageHandler(record_warning);
        // Qt 6.4's pixmap cache keeps the key of every style pixmap it ever
        // held, and the keys carry the palette of the window, new with every
        // window built: about 0.8 KB per window opened, 20-odd MB over the
        // walk. Without the cache, what the heap still gains is the program's.
        pixmap_cache_limit = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(0);
    }

    void TearDown() override
    {
        QPixmapCache::setCacheLimit(pixmap_cache_limit);
        qInstallMessageHandler(default_handler);
        ProgramTest::TearDown();
    }

    // The program as its main() starts it, after an earlier run ended.
    void start_again()
    {
        flush();
        test::windows().reset();
        register_windows(test::windows());
        start();
    }

    // Ends the program from its menu, starts it afresh and lets it settle,
    // so that two samples compare the same state of the program.
    MemorySample fresh_program_sample()
    {
        EXPECT_TRUE(soak::Walker::end_program());
        start_again();
        QCoreApplication::processEvents();
        flush();
        return measure();
    }

    ClockRandom program_random{[] { return std::uint64_t(default_seed); }};
    int pixmap_cache_limit = 0;
};

TEST_F(Soak, RandomWalkKeepsEveryRule)
{
    const auto seed = std::uint32_t(from_environment("PORTNA_SOAK_SEED", default_seed));
    const long total = qMax(from_environment("PORTNA_SOAK_ACTIONS", default_actions), warm_up_actions + 1);
    const soak::ProgramTexts texts;
    soak::ProgramChecks checks(texts);
    soak::Walker walker(seed);

    QStringList problems;
    long messages_seen = 0;
    messages.on_show = [&] {
        const test::ShownMessage& m = messages.shown.back();
        problems << checks.while_message(m.text, m.title, m.icon);
        ++messages_seen;
    };

    const bool real_display = QGuiApplication::platformName() == u"xcb"_s;
    std::deque<QString> recent;
    MemorySample warm{};
    long restarts = 0;
    QElapsedTimer clock;
    clock.start();
    start();
    for (long n = 1; n <= total && problems.isEmpty(); ++n) {
        const std::bitset<window_count> shown_before = real_display ? windows_shown() : std::bitset<window_count>{};
        recent.push_back(walker.step());
        if (int(recent.size()) > actions_remembered)
            recent.pop_front();
        messages.shown.clear();
        if (real_display)
            // Any window put away, even where another came up in its place.
            QTest::qWait((shown_before & ~windows_shown()).any() ? window_gone_ms : display_answers_ms);
        else if (n % events_every == 0)
            QCoreApplication::processEvents();
        flush();
        if (test::windows().program_ended()) {
            ++restarts;
            start_again();
        }
        problems << checks.after_action();
        for (const QString& warning : std::exchange(qt_warnings, {}))
            problems << u"Qt warns: "_s + warning;
        if (!problems.isEmpty()) {
            QString trail;
            for (const QString& what : recent)
                trail += u"\n    "_s + what;
            ADD_FAILURE() << "after action " << n << " of the walk with seed " << seed << " (PORTNA_SOAK_SEED="
                          << seed << " PORTNA_SOAK_ACTIONS=" << n << " repeats it):\n  "
                          << problems.join(u"\n  "_s).toStdString() << "\n  the last actions, oldest first:"
                          << trail.toStdString();
        }
        if (n == warm_up_actions)
            warm = fresh_program_sample();
    }
    const double seconds = clock.elapsed() / 1000.0;
    const MemorySample end = fresh_program_sample();

    std::cout << "[soak] seed " << seed << ": " << total << " actions in " << seconds << " s ("
              << 1000 * seconds / double(total) << " ms each), program ended and started again " << restarts
              << " times\n[soak] actions:";
    for (int k = 0; k < soak::kind_count; ++k)
        std::cout << ' ' << soak::kind_name(soak::Kind(k)) << ' ' << walker.done()[k];
    std::cout << "\n[soak] " << checks.drills_ended() << " drills (1) reached their grade, "
              << checks.boards_passed() << " finishing drills passed; " << messages_seen << " message boxes, "
              << beeps.count << " beeps\n[soak] fresh program after warm-up: heap " << warm.heap_mb << " MB, RSS "
              << warm.rss_mb << " MB, " << warm.widgets << " widgets; at the end: heap " << end.heap_mb
              << " MB, RSS " << end.rss_mb << " MB, " << end.widgets << " widgets; heap growth "
              << end.heap_mb - warm.heap_mb << " MB" << std::endl;

    EXPECT_EQ(end.widgets, warm.widgets) << "widgets are left behind by closed windows";
    EXPECT_LT(end.heap_mb - warm.heap_mb, growth_limit_mb) << "the heap keeps growing over the walk";
#ifdef PORTNA_SOAK_ASAN
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found memory that nothing refers to";
#endif
}

}  // namespace
}  // namespace portna
