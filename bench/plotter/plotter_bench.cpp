// The plotter's heavy operations on a machine without a host: a full redraw of the plot view
// with five functions (from the cache and with fresh samples), and the integral and the root
// search on Sin(x)*Exp(-x/10) over a wide range.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/input/mouse.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"
#include "platform/machine/machine.h"
#include "platform/machine/pit.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"
#include "plotter/plot_numerics.h"
#include "plotter/plot_tools.h"
#include "plotter/plot_view.h"
#include "ui/mouse.h"

namespace {

struct PlotterMachine {
  PlotterMachine() {
    vpc::SetCurrent(&machine);
    int driver = vpc::kDetect, mode = 0;
    vpc::InitGraph(driver, mode, "");
    MouseReset();
    // The plotter window's client area at (54, 44), as the desktop opens it.
    vpc::SetViewPort(54, 44, 54 + 400, 44 + 298, true);
    FunctionPlotInit(plot);
  }
  ~PlotterMachine() {
    FunctionPlotRelease(plot);
    vpc::SetCurrent(nullptr);
  }
  vpc::Machine machine;
  vpc::Bios& bios =
      machine.Add(std::make_unique<vpc::Bios>(machine, vpc::DateTime{2000, 9, 7, 12, 0, 0, 0}));
  vpc::AudioMix& mix = machine.Add(std::make_unique<vpc::AudioMix>());
  vpc::Pit& pit = machine.Add(std::make_unique<vpc::Pit>(machine, &mix));
  vpc::Vga& vga = machine.Add(std::make_unique<vpc::Vga>(machine));
  vpc::Bgi& bgi = machine.Add(std::make_unique<vpc::Bgi>(machine, vga));
  vpc::MouseDriver& mouse = machine.Add(std::make_unique<vpc::MouseDriver>(machine));
  FunctionPlot plot;
};

// Arg 0: redraw from the cached samples; arg 1: every function sampled afresh.
void BM_RedrawFiveFunctions(benchmark::State& state) {
  PlotterMachine pc;
  pc.plot.enabled.fill(1);
  const bool resample = state.range(0) != 0;
  DrawFunctionPlot(pc.plot);
  for (auto _ : state) {
    if (resample) ForgetSamples(pc.plot);
    DrawFunctionPlot(pc.plot);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawFiveFunctions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void SetMain(PlotterMachine& pc) {
  pc.plot.formulas[0] = "Sin(x)*Exp(-x/10)";
  pc.plot.main_function = 1;
  SelectMainFunction(pc.plot);
}

void BM_IntegralWideRange(benchmark::State& state) {
  PlotterMachine pc;
  SetMain(pc);
  PlotFunction f(pc.plot, false);
  for (auto _ : state) benchmark::DoNotOptimize(Integrate(f, -100, 100));
}
BENCHMARK(BM_IntegralWideRange)->Unit(benchmark::kMicrosecond);

// Arg: the method (1 bisection, 2 false position).
void BM_RootsWideRange(benchmark::State& state) {
  PlotterMachine pc;
  SetMain(pc);
  RootAccuracy = 1e-5L;
  PlotFunction f(pc.plot, false);
  const bool secant = state.range(0) == kRootSecant;
  for (auto _ : state) {
    const RootList list = secant ? FindRootsSecant(f, -100, 100) : FindRootsBisection(f, -100, 100);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_RootsWideRange)->Arg(kRootBisection)->Arg(kRootSecant)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
