// Lines, rectangles and polylines in the current colour, line style, thickness and write mode.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/video/bgi_device.h"
#include "platform/video/detail/bgi_plot.h"

namespace vpc {
namespace {

// 16-bit patterns of the predefined styles; bit 15 is the first pixel of a line.
constexpr std::array<uint16_t, kUserBitLn> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

inline bool PatternBit(uint16_t pattern, int index) { return (pattern >> (15 - (index & 15))) & 1; }

}  // namespace

uint16_t Bgi::LinePattern() const {
  return line_.line_style == kUserBitLn ? line_.pattern : kLinePatterns[line_.line_style];
}

void Bgi::DrawLine(int x1, int y1, int x2, int y2, int mode) {
  const uint16_t pattern = LinePattern();
  // A thick line is three lines side by side across its major axis.
  const int half = line_.thickness == kThickWidth ? 1 : 0;
  const detail::PixelPen pen = Pen(Clip(), colour_, mode);
  Changed(std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half, std::max(y1, y2) + half);
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  if (dx >= dy) {
    // Always from the left end, so a line and its reverse cover the same pixels.
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = y2 >= y1 ? 1 : -1;
    int error = 2 * dy - dx;
    int y = y1;
    for (int x = x1, i = 0; x <= x2; ++x, ++i) {
      if (PatternBit(pattern, i)) {
        for (int t = -half; t <= half; ++t) pen.Plot(x, y + t);
      }
      if (error > 0) {
        y += step;
        error -= 2 * dx;
      }
      error += 2 * dy;
    }
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = x2 >= x1 ? 1 : -1;
    int error = 2 * dx - dy;
    int x = x1;
    for (int y = y1, i = 0; y <= y2; ++y, ++i) {
      if (PatternBit(pattern, i)) {
        for (int t = -half; t <= half; ++t) pen.Plot(x + t, y);
      }
      if (error > 0) {
        x += step;
        error -= 2 * dy;
      }
      error += 2 * dx;
    }
  }
}

void Bgi::DrawRectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint16_t pattern = LinePattern();
  const int half = line_.thickness == kThickWidth ? 1 : 0;
  const detail::PixelPen pen = Pen(Clip(), colour_, write_mode_);
  // Every pixel of the outline is drawn exactly once, so an exclusive-or rectangle keeps its
  // corners and a second one removes it. The top and bottom sides own the corners; the
  // pattern runs along each side from its top or left end.
  for (int y = y1 - half; y <= y2 + half; ++y) {
    const bool top = y <= y1 + half;
    const bool bottom = y >= y2 - half;
    if (!top && !bottom) {
      y = y2 - half - 1;  // skip to the bottom side
      continue;
    }
    for (int x = x1 - half, i = 0; x <= x2 + half; ++x, ++i) {
      if (PatternBit(pattern, i)) pen.Plot(x, y);
    }
  }
  for (int x = x1 - half; x <= x2 + half; ++x) {
    const bool left = x <= x1 + half;
    const bool right = x >= x2 - half;
    if (!left && !right) {
      x = x2 - half - 1;
      continue;
    }
    for (int y = y1 + half + 1, i = 2 * half + 1; y <= y2 - half - 1; ++y, ++i) {
      if (PatternBit(pattern, i)) pen.Plot(x, y);
    }
  }
}

void Bgi::Line(int x1, int y1, int x2, int y2) {
  if (!Ready()) return;
  DrawLine(x1 + view_.x1, y1 + view_.y1, x2 + view_.x1, y2 + view_.y1, write_mode_);
}

void Bgi::LineTo(int x, int y) {
  if (!Ready()) return;
  DrawLine(cp_x_ + view_.x1, cp_y_ + view_.y1, x + view_.x1, y + view_.y1, write_mode_);
  cp_x_ = x;
  cp_y_ = y;
}

void Bgi::LineRel(int dx, int dy) { LineTo(cp_x_ + dx, cp_y_ + dy); }

void Bgi::Rectangle(int x1, int y1, int x2, int y2) {
  if (!Ready()) return;
  DrawRectangle(x1 + view_.x1, y1 + view_.y1, x2 + view_.x1, y2 + view_.y1);
  // A thick rectangle reaches one pixel out.
  Changed(std::min(x1, x2) + view_.x1 - 1, std::min(y1, y2) + view_.y1 - 1, std::max(x1, x2) + view_.x1 + 1,
          std::max(y1, y2) + view_.y1 + 1);
}

void Bgi::DrawPoly(int num_points, const PointType* points) {
  if (!Ready()) return;
  if (num_points < 2 || !points) {
    Fail(kGrError);
    return;
  }
  for (int i = 0; i + 1 < num_points; ++i) {
    DrawLine(points[i].x + view_.x1, points[i].y + view_.y1, points[i + 1].x + view_.x1,
             points[i + 1].y + view_.y1, write_mode_);
  }
}

}  // namespace vpc
