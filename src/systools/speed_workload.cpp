#include "systools/speed_workload.h"

#include <cmath>
#include <numbers>

#include "real48/real48.h"

namespace {

// A 6-byte real variable: every store rounds to the format, every read converts back.
class Real48Variable {
 public:
  explicit Real48Variable(long double value = 0) { Store(value); }
  void Store(long double value) {
    // The format has no room for an overflow or a NaN; such a result is kept as 0.
    bytes_ = real48::EncodeReal48(value).value_or(real48::Real48Bytes{});
  }
  long double Load() const { return real48::DecodeReal48(bytes_); }

 private:
  real48::Real48Bytes bytes_{};
};

// Results land here; volatile stores cannot be optimised away.
volatile long double g_sink_x = 0;
volatile long double g_sink_y = 0;
volatile long double g_sink_e = 0;
volatile uint32_t g_sink_first = 0;
volatile uint32_t g_sink_second = 0;
volatile uint8_t g_sink_byte = 0;

constexpr int kIntegerPasses = 20;
constexpr uint32_t kShiftCounts[] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 32};
constexpr uint32_t kShiftMask = 31;  // a shift by 32 is a shift by 0, as on the 386

void RealSteps() {
  const Real48Variable a_var(123456.789L);
  const Real48Variable b_var(987654.321L);
  Real48Variable x;
  Real48Variable y;
  const auto A = [&] { return a_var.Load(); };
  const auto B = [&] { return b_var.Load(); };
  const auto X = [&] { return x.Load(); };
  const auto Y = [&] { return y.Load(); };
  x.Store(std::trunc(A()));
  x.Store(std::fabs(A()));
  x.Store(std::sin(A()));
  y.Store(std::sin(B()));
  x.Store(std::cos(A()));
  x.Store(std::atan(A()));
  x.Store(std::exp(A() / 100000.0L));
  x.Store(A() - std::trunc(A()));
  x.Store(std::log(A()));
  y.Store(std::log(B()));
  x.Store(A() * A());
  x.Store(A() * B());
  y.Store(X() * B());
  x.Store(X() * Y());
  y.Store(Y() * A());
  x.Store(A() / B());
  y.Store(X() / B());
  // X is never 0 here (a quotient of two non-zero values), but a 0 would only give an
  // infinity, which the store turns into 0.
  x.Store(X() / Y());
  y.Store(Y() / A());
  x.Store(std::sqrt(A()));
  x.Store(std::numbers::pi_v<long double>);
  x.Store(std::trunc(std::sqrt(std::fabs(std::sin(std::log(std::exp((2 * A() - B()) / (10000 * X()))))))));
  g_sink_x = X();
  g_sink_y = Y();
}

void ExtendedSteps(SpeedWorkloadState& s) {
  s.e1 = s.e1 + s.e2;
  s.e1 = std::log(s.e1);
  s.e1 = 123456.7L;
  s.e2 = std::sin(s.e1);
  s.e2 = std::exp(s.e1 / 1000000.0L);
  s.e1 = s.e1 * s.e2;
  g_sink_e = s.e1;
}

// Unsigned arithmetic wraps; every divisor is a non-zero constant.
void IntegerPass() {
  constexpr uint32_t kP = 12345;
  constexpr uint32_t kQ = 54321;
  uint32_t first = kQ / kP;
  uint32_t second = kQ % kP;
  first = first * kQ;
  second = second + first;
  first = second - kP;
  second = first * second;
  first = first + kQ;
  second = second - first;
  for (uint32_t count : kShiftCounts) first = first << (count & kShiftMask);
  for (uint32_t count : kShiftCounts) second = second >> (count & kShiftMask);
  g_sink_first = first;
  g_sink_second = second;
  for (uint8_t b = 1; b <= 100; ++b) g_sink_byte = b;
  for (uint8_t b = 0; b <= 51; ++b) g_sink_byte = b;
  g_sink_first = 13 / kQ + 2 * kP - 45;
}

}  // namespace

SpeedWorkloadState SpeedWorkloadStart() { return {3.4e-4932L, 1.1e4932L}; }

void SpeedWorkload(SpeedWorkloadState& state) {
  RealSteps();
  ExtendedSteps(state);
  for (int i = 0; i < kIntegerPasses; ++i) IntegerPass();
}

SpeedWorkloadResults LastSpeedWorkloadResults() { return {g_sink_x, g_sink_y, g_sink_first, g_sink_second}; }
