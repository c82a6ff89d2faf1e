// One Life generation on a random colony: the neighbour rule alone, and the rule with the
// repaint of all fifty rows that LifeStep does, on a machine with the screen and the mouse.

#include <benchmark/benchmark.h>

#include <memory>

#include "games/life_board.h"
#include "games/life_draw.h"
#include "platform/input/mouse.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"
#include "ui/mouse.h"
#include "ui/random.h"
#include "ui/screen.h"

namespace {

// Times Life generations on a colony that keeps evolving. Each benchmark builds its own LifeScreen
// outside the timed loop, so both start from the same seeded board and carry it on from one
// iteration to the next without a reset. The next generation is computed first and LifeAdvance
// comes last; the repaint goes between them.
struct LifeScreen {
  LifeScreen() {
    int driver = vpc::kDetect, mode = 0;
    vpc::InitGraph(driver, mode, "");
    MouseReset();
    MouseShow();
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    SetRandomSeed(1968);
    LifeResetBoard(board);
    LifeFillPattern(board, LifePattern::kRandom);
  }
  // Members are built in this order before the constructor body runs, so machine must stay first
  // and vga ahead of bgi, and every device exists by the time InitGraph is called.
  vpc::Machine machine;
  vpc::Bios& bios = machine.Add(std::make_unique<vpc::Bios>(machine, vpc::DateTime{2000, 9, 7, 12, 0, 0, 0}));
  vpc::Vga& vga = machine.Add(std::make_unique<vpc::Vga>(machine));
  vpc::Bgi& bgi = machine.Add(std::make_unique<vpc::Bgi>(machine, vga));
  vpc::MouseDriver& mouse = machine.Add(std::make_unique<vpc::MouseDriver>(machine));
  LifeBoard board;
};

void BM_LifeRule(benchmark::State& state) {
  LifeScreen screen;
  for (auto _ : state) {
    LifeComputeNext(screen.board);
    LifeAdvance(screen.board);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());  // generations
}
BENCHMARK(BM_LifeRule)->Unit(benchmark::kMicrosecond);

void BM_LifeStepWithRepaint(benchmark::State& state) {
  LifeScreen screen;
  for (auto _ : state) {
    LifeComputeNext(screen.board);
    screen.board.LiveCount = LifeRepaintNext(screen.board);
    LifeAdvance(screen.board);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  // Read after the loop, so it is the count from the last repaint, not an average.
  state.counters["live_cells"] = screen.board.LiveCount;
}
BENCHMARK(BM_LifeStepWithRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
