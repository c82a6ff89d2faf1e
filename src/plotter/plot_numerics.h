#pragma once
// The plotter's numerical tools on one function of x: the definite integral with the area
// between the curve and the x axis (composite trapezoid rule over 511 intervals), and the
// roots over an interval, found in 100 equal subintervals by bisection or by false position.

#include <array>
#include <cstdint>

// A function of x as the tools see it.
class RealFunction {
 public:
  virtual ~RealFunction() = default;
  virtual long double At(long double x) = 0;
};

// Process-wide settings of the root search, kept for the rest of the run once changed.
extern long double RootAccuracy;              // initially 10^-5
inline constexpr uint8_t kRootBisection = 1;  // "Metoda bisekcji"
inline constexpr uint8_t kRootSecant = 2;     // "Metoda Siecznych" (false position)
extern uint8_t RootMethod;

inline constexpr int kRootListSize = 100;
struct RootList {
  std::array<long double, kRootListSize> roots{};
  uint8_t count = 0;
};

// Steps a refinement makes at most in one subinterval; far more than any accuracy above the
// spacing of extended numbers needs.
inline constexpr int kBisectionStepLimit = 256;
inline constexpr int kSecantStepLimit = 100;

struct IntegralResult {
  long double integral = 0;
  long double area = 0;
};
// Over the smaller to the larger of a and b, whatever their order: 512 points, 516 evaluations
// (each end value is taken again for its correction).
IntegralResult Integrate(RealFunction& f, long double a, long double b);

// Roots of f over [a, b], left to right, at most one per subinterval: a sign change is refined,
// an end whose value is 0 is a root (so a zero on a division point is listed twice), and a
// subinterval with a value that is not a number has none.
RootList FindRootsBisection(RealFunction& f, long double a, long double b);
RootList FindRootsSecant(RealFunction& f, long double a, long double b);
