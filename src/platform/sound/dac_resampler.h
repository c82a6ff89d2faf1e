#pragma once
// The card's digital-to-analogue output: DAC levels stamped with the machine time they were
// produced, turned into the 44.1 kHz mix by linear interpolation. Output runs a fixed 300 µs
// behind machine time, longer than the slowest DSP sample period (256 µs), so the sample after
// any rendered moment is already known and the result does not depend on when rendering is
// asked for. Across a pause in the stream the level holds.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace vpc {

class DacResampler {
 public:
  static constexpr uint64_t kDelayNs = 300'000;
  static constexpr uint64_t kMaxInterpolationGapNs = 300'000;

  // Levels must come in time order. When nobody renders, at most `max_pending` are kept.
  void Push(uint64_t t_ns, int16_t left, int16_t right, size_t max_pending);
  // Adds frames [first_frame, first_frame + frames) of the 44.1 kHz output into `mix`.
  void Render(int32_t* mix, size_t frames, uint64_t first_frame, double left_gain, double right_gain);

 private:
  struct Level {
    uint64_t t_ns = 0;
    int16_t left = 0;
    int16_t right = 0;
  };
  std::deque<Level> queue_;
  Level previous_;
};

}  // namespace vpc
