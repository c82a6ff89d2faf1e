// Frame presentation (planes to RGB) and the graphics library's Bar, Line, GetImage and
// PutImage on a machine without a host.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"

namespace {

// Times drawing and frame conversion over a picture full of varied bytes. Each benchmark builds
// its own Screen before the timed loop, and the fixed seed gives them all the same starting
// picture. Drawing state such as the fill or the write mode is set once and holds for the whole
// loop.
struct Screen {
  Screen() {
    int driver = vpc::kDetect, mode = 0;
    vpc::InitGraph(driver, mode, "");
    uint32_t seed = 2024;
    for (int p = 0; p < vpc::Vga::kPlanes; ++p) {
      for (int i = 0; i < vpc::Vga::kScreenBytes; ++i) {
        // Unsigned arithmetic wraps modulo 2^32. The byte is taken from bits 16 to 23, since the
        // lowest bits of such a generator repeat after very few steps.
        seed = seed * 1103515245u + 12345u;
        vga.plane(p)[i] = static_cast<uint8_t>(seed >> 16);
      }
    }
  }
  vpc::Machine machine;
  vpc::Vga& vga = machine.Add(std::make_unique<vpc::Vga>(machine));
  vpc::Bgi& bgi = machine.Add(std::make_unique<vpc::Bgi>(machine, vga));
};

void BM_PresentChangedFrameRgb(benchmark::State& state) {
  Screen screen;
  std::vector<uint32_t> frame(vpc::Vga::kWidth * vpc::Vga::kHeight);
  uint8_t value = 0;
  for (auto _ : state) {
    // The value differs from the previous iteration's, wrapping from 255 to 0, so the loop never
    // writes the same byte twice running.
    screen.vga.Write(100, ++value);  // something changed
    if (screen.vga.TakeFrameChanged()) screen.vga.RenderRgb(frame.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentChangedFrameRgb)->Unit(benchmark::kMicrosecond);

void BM_RenderIndexedFrame(benchmark::State& state) {
  Screen screen;
  std::vector<uint8_t> frame(vpc::Vga::kWidth * vpc::Vga::kHeight);
  for (auto _ : state) {
    screen.vga.RenderIndexed(frame.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderIndexedFrame)->Unit(benchmark::kMicrosecond);

void BM_BarWholeScreen(benchmark::State& state) {
  Screen screen;
  const bool patterned = state.range(0) != 0;
  if (patterned) {
    vpc::SetFillPattern({0x77, 0xAB, 0xDD, 0xBA, 0x77, 0xEA, 0xDD, 0xAE}, 5);
  } else {
    vpc::SetFillStyle(vpc::kSolidFill, 2);
  }
  for (auto _ : state) {
    vpc::Bar(0, 0, vpc::GetMaxX(), vpc::GetMaxY());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BarWholeScreen)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("user_pattern")
    ->Unit(benchmark::kMicrosecond);

void BM_ThousandLines(benchmark::State& state) {
  Screen screen;
  vpc::SetWriteMode(static_cast<int>(state.range(0)));
  struct Segment {
    int x1, y1, x2, y2;
  };
  std::vector<Segment> segments;
  uint32_t seed = 7;
  auto next = [&](int limit) {
    seed = seed * 1103515245u + 12345u;
    // Gives 0 to limit - 1. From seed 7 the first step makes 3429651764; shifted right by 8 that
    // is 13397077, and modulo 640 the first x1 is 597.
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(limit));
  };
  for (int i = 0; i < 1000; ++i) segments.push_back({next(640), next(480), next(640), next(480)});
  for (auto _ : state) {
    // In XOR mode a second pass over the same segments undoes the first, so the picture alternates
    // between two states.
    for (const Segment& s : segments) vpc::Line(s.x1, s.y1, s.x2, s.y2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ThousandLines)
    ->Arg(vpc::kCopyPut)
    ->Arg(vpc::kXorPut)
    ->ArgName("write_mode")
    ->Unit(benchmark::kMicrosecond);

void BM_GetImage100x100(benchmark::State& state) {
  Screen screen;
  std::vector<uint8_t> image(vpc::ImageSize(0, 0, 99, 99));
  const int x = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Both corners are inclusive, so x + 99 matches the 100 by 100 buffer. x = 200 starts on a
    // byte of eight pixels, 203 three pixels into one.
    vpc::GetImage(x, 50, x + 99, 149, image.data());
    benchmark::DoNotOptimize(image.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GetImage100x100)->Arg(200)->Arg(203)->ArgName("x")->Unit(benchmark::kMicrosecond);

void BM_PutImage100x100(benchmark::State& state) {
  Screen screen;
  std::vector<uint8_t> image(vpc::ImageSize(0, 0, 99, 99));
  // Captured once, columns 13 to 112 and rows 17 to 116, the size the buffer was made for.
  vpc::GetImage(13, 17, 112, 116, image.data());
  const int x = static_cast<int>(state.range(0));
  for (auto _ : state) {
    vpc::PutImage(x, 300, image.data(), vpc::kCopyPut);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutImage100x100)->Arg(200)->Arg(203)->ArgName("x")->Unit(benchmark::kMicrosecond);

}  // namespace
