/*
 * Maps world coordinates to pixels of the plot area and back, and picks the curve segments and
 * grid values to draw. Column 0 stands for xmin and column 339 for xmax; rows count downwards, so
 * row 254 stands for ymin and row 0 for ymax. Both conversions to pixels go through ClampToPixel,
 * whose marker for NaN is passed on unchanged to the curve's break test.
 */
#include "plotter/plot_geometry.h"

#include <cmath>

#include "formula/formula.h"

namespace {

// More lines than any range can ask for (about 2 x divisions + 2); a guard, not a rule.
constexpr int kMaxGridLines = 64;

}  // namespace

long double ScaleX(const PlotRange& range) { return (range.xmax - range.xmin) / kPlotLastColumn; }
long double ScaleY(const PlotRange& range) { return (range.ymax - range.ymin) / kPlotLastRow; }

int ClampToPixel(long double v) {
  // NaN is caught first: both comparisons below are false for it, and converting it to int would
  // be undefined.
  if (std::isnan(v)) return UndefinedPixel;
  if (v > kPixelLimit) return kPixelLimit;
  if (v < -kPixelLimit) return -kPixelLimit;
  return static_cast<int>(std::nearbyint(v));  // the default rounding: half to even
}

int ColumnOf(const PlotRange& range, long double x) {
  return ClampToPixel((x - range.xmin) / ScaleX(range));
}

int RowOf(const PlotRange& range, long double y) {
  const int clamped = ClampToPixel((y - range.ymin) / ScaleY(range));
  // The marker skips the flip: 254 - 10921 = -10667 would no longer be recognised as a gap.
  return clamped == UndefinedPixel ? UndefinedPixel : kPlotLastRow - clamped;
}

long double WorldX(const PlotRange& range, int column) {
  return column * ScaleX(range) + range.xmin;
}

long double WorldY(const PlotRange& range, int row) {
  return (kPlotLastRow - row) * ScaleY(range) + range.ymin;
}

int SampleRow(const PlotRange& range, long double value) {
  if (value == ErrorValue || !std::isfinite(value)) return UndefinedPixel;
  return RowOf(range, value);
}

bool SegmentVisible(int r0, int r1) {
  if (r0 == UndefinedPixel || r1 == UndefinedPixel) return false;
  constexpr int kInside = kPixelLimit - 1;
  if (r0 < -kInside || r0 > kInside || r1 < -kInside || r1 > kInside) return false;
  // Rows 300 and -5 give no segment, while 300 and 0 do.
  if (r1 >= kPlotHeight && r0 < 0) return false;
  if (r1 < 0 && r0 >= kPlotHeight) return false;
  return true;
}

std::vector<long double> GridValues(long double lo, long double hi, int divisions) {
  std::vector<long double> values;
  if (!std::isfinite(lo) || !std::isfinite(hi) || divisions <= 0) return values;
  long double step = std::trunc((hi - lo) / divisions);
  // For -4..4 in 10 divisions trunc(0.8) is 0, so the step becomes 1 and the values run from -4 to
  // 4.
  if (!(step >= 1)) step = 1;
  const long double first = std::ceil(std::nearbyint(lo) / step) * step;
  const long double last = std::trunc(hi);
  for (long double k = first; k <= last && values.size() < kMaxGridLines; k += step) {
    values.push_back(k == 0 ? 0.0L : k);  // never a negative zero label
    if (k + step == k) break;             // beyond the precision of the step
  }
  return values;
}
