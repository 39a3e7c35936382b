#include "app/startup.h"
#include "core/controls.h"
#include "board/sum.h"
#include "core/registry.h"
#include "core/tables.h"
#include "drill/PRG.h"
#include "drill/op_drill.h"
#include "menu/dr_menu.h"
#include "support/recorders.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>
#include <gtest/gtest.h>
#include <malloc.h>
#include <iostream>
#include <functional>
using namespace Qt::StringLiterals;
namespace portna {
namespace {
double heap() { return mallinfo2().uordblks / 1048576.0; }
class Probe : public test::ProgramTest {
protected:
    void SetUp() override { ProgramTest::SetUp(); set_random_source(&r); }
    ClockRandom r{[] { return std::uint64_t(1); }};
    void run(const char* what, int n, const std::function<void()>& f) {
        for (int i = 0; i < 200; ++i) { f(); flush(); }
        QCoreApplication::processEvents(); flush();
        double a = heap();
        for (int i = 0; i < n; ++i) { f(); flush(); if (i % 16 == 0) QCoreApplication::processEvents(); flush(); }
        QCoreApplication::processEvents(); flush();
        std::cout << what << ": " << (heap() - a) * 1024 << " KB over " << n << " cache used " << QPixmapCache::totalUsed() << std::endl;
    }
};
TEST_F(Probe, Each)
{
    auto* m = static_cast<dr_menu*>(start());
    (void)m;
    study_mode = 0;
    if (qEnvironmentVariableIsSet("PROBE_NOCACHE")) QPixmapCache::setCacheLimit(0);
    QPointer<QWidget> prev;
    const double before = heap();
    int batches = qEnvironmentVariableIntValue("PROBE_BATCHES");
    for (int b = 0; b < batches; ++b)
    run("overlap sum", 1000, [&] { if (prev) { prev->hide(); prev->deleteLater(); } auto* s = new sum; s->show(); prev = s; });
    { double a = heap(); QPixmapCache::flushDetachedPixmaps(); QPixmapCache::flushDetachedPixmaps(); std::cout << "flush frees " << (a - heap()) * 1024 << " KB" << std::endl; }
    { double a = heap(); QPixmapCache::clear(); std::cout << "clear frees " << (a - heap()) * 1024 << " KB" << std::endl; }
    std::cout << "net after flush+clear " << (heap() - before) * 1024 << " KB" << std::endl;
#ifdef __SANITIZE_ADDRESS__
    if (qEnvironmentVariableIsSet("PROBE_PROFILE")) __sanitizer_print_memory_profile(80, 15);
#endif
}
}
}
