#pragma once
// The geometry of the plot view: the plot area inside the plotter window, the mapping between
// world coordinates and pixels, the limit every coordinate passes before it reaches the
// graphics library, the curve's break rule and the values the grid lines stand at.

#include <cstdint>
#include <vector>

// The plot area: 340 x 255 pixels at (4, 28) of the plotter window's client area.
inline constexpr int kPlotX = 4;
inline constexpr int kPlotY = 28;
inline constexpr int kPlotWidth = 340;
inline constexpr int kPlotHeight = 255;
inline constexpr int kPlotLastColumn = kPlotWidth - 1;  // 339
inline constexpr int kPlotLastRow = kPlotHeight - 1;    // 254

// The row of a sample that is a gap; the same number as the engine's ErrorValue.
inline constexpr int UndefinedPixel = 10921;
// Pixel coordinates are limited to this before any drawing.
inline constexpr int kPixelLimit = 8191;

// The x and y ranges of a view.
struct PlotRange {
  long double xmin = -4;
  long double xmax = 4;
  long double ymin = -3;
  long double ymax = 3;
};

// World units per pixel column and per pixel row.
long double ScaleX(const PlotRange& range);
long double ScaleY(const PlotRange& range);

// v rounded half to even, limited to -8191..8191. NaN has no pixel: it gives UndefinedPixel,
// which lies outside the area and which the curves take for a gap.
int ClampToPixel(long double v);
// Column and row of world x and y.
int ColumnOf(const PlotRange& range, long double x);
int RowOf(const PlotRange& range, long double y);
// World x of a column and world y of a row.
long double WorldX(const PlotRange& range, int column);
long double WorldY(const PlotRange& range, int row);
// The row of a sample: UndefinedPixel for ErrorValue and for a value that is not finite.
int SampleRow(const PlotRange& range, long double value);

// Whether the segment from row r0 to row r1 of two neighbouring columns is drawn: both rows
// defined and inside -8190..8190 (a clamped row breaks the curve), and no jump from below the
// area to above it or back (a pole).
bool SegmentVisible(int r0, int r1);

// The whole numbers k from round(lo) to the whole part of hi that are multiples of the step
// (the whole part of (hi - lo) / divisions, at least 1), visited by stepping from multiple to
// multiple; nothing when the range is not finite or a step no longer changes k.
std::vector<long double> GridValues(long double lo, long double hi, int divisions);
