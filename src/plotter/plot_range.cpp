/*
 * Changes a PlotRange in place. The zooms derive the new bounds from the old widths first and then
 * accept or refuse each bound on its own, so a refused bound keeps its old value while the
 * opposite one can still move. The two operations that narrow the view check TooNarrow before they
 * touch anything; zooming out and centring make no such check.
 */
#include "plotter/plot_range.h"

#include <cmath>
#include <utility>

namespace {

constexpr long double kSameBoundWidth = 1e-6L;

bool TooNarrow(const PlotRange& range) {
  return std::fabs(range.xmax - range.xmin) <= kZoomMinimumWidth ||
         std::fabs(range.ymax - range.ymin) <= kZoomMinimumWidth;
}

}  // namespace

bool ZoomInRange(PlotRange& range) {
  if (TooNarrow(range)) return false;
  const long double d = (range.xmax - range.xmin) / 4;
  const long double e = (range.ymax - range.ymin) / 4;
  // Zooming in moves the minimum up (below 13) and the maximum down (above -13).
  const long double xmin = range.xmin + d;
  const long double xmax = range.xmax - d;
  const long double ymin = range.ymin + e;
  const long double ymax = range.ymax - e;
  if (xmin < ZoomLimitX) range.xmin = xmin;
  if (xmax > -ZoomLimitX) range.xmax = xmax;
  if (ymin < ZoomLimitY) range.ymin = ymin;
  if (ymax > -ZoomLimitY) range.ymax = ymax;
  return true;
}

// For x from -10 to 2, d is 6: -16 is refused and 8 accepted, so the view becomes -10..8 and grows
// on one side.
void ZoomOutRange(PlotRange& range) {
  const long double d = (range.xmax - range.xmin) / 2;
  const long double e = (range.ymax - range.ymin) / 2;
  const long double xmin = range.xmin - d;
  const long double xmax = range.xmax + d;
  const long double ymin = range.ymin - e;
  const long double ymax = range.ymax + e;
  if (xmin > -ZoomLimitX) range.xmin = xmin;
  if (xmax < ZoomLimitX) range.xmax = xmax;
  if (ymin > -ZoomLimitY) range.ymin = ymin;
  if (ymax < ZoomLimitY) range.ymax = ymax;
}

// The half-widths are taken before the assignment overwrites the bounds: 1..5 becomes -2..2.
void CentreRangeOn(PlotRange& range) {
  const long double d = (range.xmax - range.xmin) / 2;
  const long double e = (range.ymax - range.ymin) / 2;
  range = {-d, d, -e, e};
}

// Around x = 3 the range -4..4 becomes 1..5, half as wide. Around x = 12 the range 0..12 becomes
// 9..12, since 15 is refused.
bool ZoomRangeAt(PlotRange& range, long double x, long double y) {
  if (TooNarrow(range)) return false;
  const long double d = (range.xmax - range.xmin) / 4;
  const long double e = (range.ymax - range.ymin) / 4;
  const long double xmin = x - d;
  const long double xmax = x + d;
  const long double ymin = y - e;
  const long double ymax = y + e;
  if (xmin > -ZoomLimitX) range.xmin = xmin;
  if (xmax < ZoomLimitX) range.xmax = xmax;
  if (ymin > -ZoomLimitY) range.ymin = ymin;
  if (ymax < ZoomLimitY) range.ymax = ymax;
  return true;
}

// Equality is tested before order, so bounds reversed by less than 10^-6 report kSameBounds.
RangeCheck CheckTypedRange(const PlotRange& range) {
  if (std::fabs(range.xmin - range.xmax) < kSameBoundWidth ||
      std::fabs(range.ymin - range.ymax) < kSameBoundWidth) {
    return RangeCheck::kSameBounds;
  }
  if (range.xmax < range.xmin || range.ymax < range.ymin) return RangeCheck::kReversed;
  if (range.xmin > kPixelLimit || range.xmin < -kPixelLimit || range.xmax > kPixelLimit ||
      range.xmax < -kPixelLimit) {
    return RangeCheck::kOutsidePixels;
  }
  return RangeCheck::kAccepted;
}

// 5..5 becomes 5..365, and 90..0 becomes 0..90.
void NormaliseTRange(long double& tmin, long double& tmax) {
  if (tmin == tmax) tmax = tmin + 360;
  if (tmax < tmin) std::swap(tmin, tmax);
}
