#include "platform/sound/dac_resampler.h"

#include <cmath>

#include "platform/machine/audio_mix.h"

namespace vpc {

void DacResampler::Push(uint64_t t_ns, int16_t left, int16_t right, size_t max_pending) {
  if (queue_.size() >= max_pending) {
    previous_ = queue_.front();
    queue_.pop_front();
  }
  queue_.push_back(Level{t_ns, left, right});
}

void DacResampler::Render(int32_t* mix, size_t frames, uint64_t first_frame, double left_gain,
                          double right_gain) {
  // A silent output with nothing queued adds nothing: the usual state of an idle card.
  if (queue_.empty() && previous_.left == 0 && previous_.right == 0) return;
  for (size_t i = 0; i < frames; ++i) {
    const uint64_t frame_ns = (first_frame + i) * 1'000'000'000ull / AudioMix::kRateHz;
    if (frame_ns < kDelayNs) continue;
    const uint64_t t = frame_ns - kDelayNs;
    while (!queue_.empty() && queue_.front().t_ns <= t) {
      previous_ = queue_.front();
      queue_.pop_front();
    }
    double left = previous_.left;
    double right = previous_.right;
    if (!queue_.empty()) {
      const Level& next = queue_.front();
      const uint64_t gap = next.t_ns - previous_.t_ns;
      // After levels were dropped unrendered, the kept one may be later than `t`: it holds.
      if (gap > 0 && gap <= kMaxInterpolationGapNs && t >= previous_.t_ns) {
        const double f = static_cast<double>(t - previous_.t_ns) / static_cast<double>(gap);
        left += (next.left - previous_.left) * f;
        right += (next.right - previous_.right) * f;
      }
    }
    mix[2 * i] += static_cast<int32_t>(std::lround(left * left_gain));
    mix[2 * i + 1] += static_cast<int32_t>(std::lround(right * right_gain));
  }
}

}  // namespace vpc
