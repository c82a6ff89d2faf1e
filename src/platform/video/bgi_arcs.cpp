// Circles and pie slices. The VGA's 640 × 480 pixels are square, so circles need no aspect
// correction. Outlines are always drawn in copy mode, in the current colour and thickness.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/video/bgi_device.h"
#include "platform/video/detail/bgi_plot.h"

namespace vpc {
namespace {

constexpr int kFullCircle = 360;
constexpr double kPi = 3.14159265358979323846;

// The midpoint circle: calls visit(x, y) for the first octant's points (0 <= x <= y).
template <class Visit>
void MidpointOctant(int radius, Visit visit) {
  int x = 0;
  int y = radius;
  int d = 1 - radius;
  while (x <= y) {
    visit(x, y);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

// For each row offset 0..radius, the half-width of the circle's outline on that row.
std::vector<int> HalfWidths(int radius) {
  std::vector<int> widths(static_cast<size_t>(radius) + 1, -1);
  MidpointOctant(radius, [&](int x, int y) {
    widths[y] = std::max(widths[y], x);
    widths[x] = std::max(widths[x], y);
  });
  return widths;
}

// Calls plot(dx, dy) for each pixel of a circle's outline: the midpoint points for a thin
// one, a solid ring from radius − 1 to radius + 1 for a thick one.
template <class Plot>
void OutlinePixels(int radius, bool thick, Plot plot) {
  if (!thick) {
    MidpointOctant(radius, [&](int x, int y) {
      for (int sx : {x, -x}) {
        for (int sy : {y, -y}) {
          plot(sx, sy);
          plot(sy, sx);
        }
      }
    });
    return;
  }
  const std::vector<int> outer = HalfWidths(radius + 1);
  const std::vector<int> inner = radius >= 2 ? HalfWidths(radius - 2) : std::vector<int>{};
  for (int dy = -(radius + 1); dy <= radius + 1; ++dy) {
    const size_t row = static_cast<size_t>(std::abs(dy));
    const int from = row < inner.size() ? inner[row] + 1 : 0;
    for (int dx = from; dx <= outer[row]; ++dx) {
      plot(dx, dy);
      if (dx != 0) plot(-dx, dy);
    }
  }
}

// An angular range: start in [0, 360), sweep in (0, 360]; full when sweep is 360.
struct Sweep {
  int start;
  int sweep;
  bool full() const { return sweep >= kFullCircle; }
  // (dx, dy) in screen orientation (y down); angles count counter-clockwise.
  bool Contains(int dx, int dy) const {
    if (full() || (dx == 0 && dy == 0)) return true;
    double angle = std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / kPi;
    if (angle < 0) angle += kFullCircle;
    double from_start = angle - start;
    if (from_start < 0) from_start += kFullCircle;
    return from_start <= sweep;
  }
};

Sweep MakeSweep(int start_angle, int end_angle) {
  if (end_angle - start_angle >= kFullCircle) return {0, kFullCircle};
  const int start = ((start_angle % kFullCircle) + kFullCircle) % kFullCircle;
  int sweep = ((end_angle - start_angle) % kFullCircle + kFullCircle) % kFullCircle;
  if (sweep == 0) sweep = end_angle == start_angle ? 0 : kFullCircle;
  return {start, sweep};
}

}  // namespace

void Bgi::DrawArcOutline(int cx, int cy, int radius, int start_angle, int end_angle) {
  const ClipRect clip = Clip();
  const Sweep sweep = MakeSweep(start_angle, end_angle);
  const detail::PixelPen pen = Pen(clip, colour_, kCopyPut);
  OutlinePixels(radius, line_.thickness == kThickWidth, [&](int dx, int dy) {
    if (sweep.Contains(dx, dy)) pen.Plot(cx + dx, cy + dy);
  });
}

void Bgi::DrawDisc(int cx, int cy, int radius, int start_angle, int end_angle) {
  const ClipRect clip = Clip();
  const Sweep sweep = MakeSweep(start_angle, end_angle);
  const std::vector<int> widths = HalfWidths(radius);
  const detail::PixelPen ink = Pen(clip, fill_.color, kCopyPut);
  const detail::PixelPen background = Pen(clip, 0, kCopyPut);
  for (int dy = -radius; dy <= radius; ++dy) {
    const int half = widths[static_cast<size_t>(std::abs(dy))];
    const int y = cy + dy;
    const uint8_t pattern = FillRow(y);
    if (sweep.full()) {
      FillSpan(clip, y, cx - half, cx + half, pattern, fill_.color);
      continue;
    }
    for (int dx = -half; dx <= half; ++dx) {
      if (!sweep.Contains(dx, dy)) continue;
      const int x = cx + dx;
      ((pattern >> (7 - (x & 7))) & 1 ? ink : background).Plot(x, y);
    }
  }
}

// A thick outline reaches one pixel past the radius.
void Bgi::ChangedAround(int cx, int cy, int radius) {
  Changed(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1);
}

void Bgi::Circle(int x, int y, int radius) {
  if (!Ready()) return;
  if (radius < 0) {
    Fail(kGrError);
    return;
  }
  DrawArcOutline(x + view_.x1, y + view_.y1, radius, 0, kFullCircle);
  ChangedAround(x + view_.x1, y + view_.y1, radius);
}

void Bgi::PieSlice(int x, int y, int start_angle, int end_angle, int radius) {
  if (!Ready()) return;
  if (radius < 0) {
    Fail(kGrError);
    return;
  }
  const int cx = x + view_.x1;
  const int cy = y + view_.y1;
  DrawDisc(cx, cy, radius, start_angle, end_angle);
  DrawArcOutline(cx, cy, radius, start_angle, end_angle);
  const Sweep sweep = MakeSweep(start_angle, end_angle);
  if (!sweep.full()) {
    // The two radii that close the slice.
    for (int angle : {sweep.start, sweep.start + sweep.sweep}) {
      const double a = angle * kPi / 180.0;
      const int ex = cx + static_cast<int>(std::lround(radius * std::cos(a)));
      const int ey = cy - static_cast<int>(std::lround(radius * std::sin(a)));
      DrawLine(cx, cy, ex, ey, kCopyPut);
    }
  }
  ChangedAround(cx, cy, radius);
}

}  // namespace vpc
