#pragma once
// The operations that change the visible range of the plot view, on the x and y ranges alone:
// zoom in, zoom out, centre on the origin, zoom about a world point, the checks of a range
// typed by the user, and the repair of the parametric curve's T range.

#include "plotter/plot_geometry.h"

// The zooms never move an x bound to -13 or beyond or to 13 or beyond, nor a y bound to ±12.
inline constexpr long double ZoomLimitX = 13;
inline constexpr long double ZoomLimitY = 12;
// A range this narrow or narrower is not zoomed into further.
inline constexpr long double kZoomMinimumWidth = 1e-15L;

// Each bound moves a quarter of the width inwards when the result stays inside the limits.
// False (nothing changed) when the x or the y width is no more than kZoomMinimumWidth.
bool ZoomInRange(PlotRange& range);
// Each bound moves half the width outwards when the result stays inside the limits.
void ZoomOutRange(PlotRange& range);
// The same widths with the origin in the middle.
void CentreRangeOn(PlotRange& range);
// x ± a quarter of the x width and y ± a quarter of the y width, each bound only inside the
// limits. False (nothing changed) when the range is already too narrow to zoom into.
bool ZoomRangeAt(PlotRange& range, long double x, long double y);

// The checks of a range typed into the range dialog, in their order.
enum class RangeCheck {
  kAccepted,
  kSameBounds,     // a width below 10^-6
  kReversed,       // a minimum above its maximum
  kOutsidePixels,  // an x bound beyond ±8191
};
RangeCheck CheckTypedRange(const PlotRange& range);

// Tmin = Tmax becomes Tmin .. Tmin + 360; then a reversed range is put in order.
void NormaliseTRange(long double& tmin, long double& tmax);
