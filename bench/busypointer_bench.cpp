// What the watch behind the wait pointer (platform/ui/busyinput/busypointer.h) costs the program's
// thread where it is paid: each event handed to an object (it looks at each one, as the
// application's event filter), each pass of an event loop with nothing to do (it notes the pass),
// and a long job's paint with nothing waiting (one such pass). Each is measured without the watch,
// then with it, in one process: the half with the watch runs after the other, the watch once
// started staying. The watch runs only on X: run under an X server (Xvfb will do); the opening
// lines say whether the watch ran.
#include "platform/ui/busyinput/busypointer.h"
#include "platform/ui/repaintpacer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

bool watching = false;

// The watch from here on when the benchmark's argument asks for it.
void watchWhenAsked(const benchmark::State& state)
{
    if (state.range(0) != 0) {
        watching = platform::startBusyPointer();
    }
}

void EventToObject(benchmark::State& state)
{
    watchWhenAsked(state);
    QObject target;
    QEvent event(QEvent::User);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoreApplication::sendEvent(&target, &event));
    }
    state.counters["watch"] = watching ? 1 : 0;
}

void LoopPass(benchmark::State& state)
{
    watchWhenAsked(state);
    for (auto _ : state) {
        QCoreApplication::processEvents();
    }
    state.counters["watch"] = watching ? 1 : 0;
}

void JobPaint(benchmark::State& state)
{
    watchWhenAsked(state);
    for (auto _ : state) {
        platform::paintPending();
    }
    state.counters["watch"] = watching ? 1 : 0;
}

} // namespace

// Registered in the order they run: every half without the watch first.
BENCHMARK(EventToObject)->ArgName("watch")->Arg(0);
BENCHMARK(LoopPass)->ArgName("watch")->Arg(0);
BENCHMARK(JobPaint)->ArgName("watch")->Arg(0);
BENCHMARK(EventToObject)->ArgName("watch")->Arg(1);
BENCHMARK(LoopPass)->ArgName("watch")->Arg(1);
BENCHMARK(JobPaint)->ArgName("watch")->Arg(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "busypointer_bench runs on an X server: set DISPLAY\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // A window on show, as in the program: the watch puts its pointer on windows like it.
    QWidget window;
    window.resize(200, 200);
    window.show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
