/*
 * Positions in 1/10800 inch are rounded onto the printer's dot grid, which is later turned into a
 * square-pixel image and a PNG. Mark stores a dot's height in its topmost row only; PaintPage
 * reads that number back and extends the dot downwards, so both must agree on what a cell means.
 */
#include "frontend/printout/printout_page.h"

#include <algorithm>

#include "frontend/headless/png_file.h"

namespace printout {
namespace {

// Round(n / d) for n >= 0, d > 0.
int64_t RoundDiv(int64_t n, int64_t d) { return (2 * n + d) / (2 * d); }

constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kInk = 0x000000;

}  // namespace

PrintoutPage::PrintoutPage(int dpi_x_, int dpi_y_, int64_t width_units, int64_t height_units)
    : dpi_x(dpi_x_),
      dpi_y(dpi_y_),
      width(static_cast<int>(RoundDiv(width_units * dpi_x_, kUnitsPerInch))),
      height(static_cast<int>(RoundDiv(height_units * dpi_y_, kUnitsPerInch))),
      cells(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

void PrintoutPage::Mark(int64_t x, int64_t y, int64_t w, int64_t h) {
  if (x < 0 || y < 0) return;
  // Both edges of a dot are rounded, not its size, so neighbouring dots meet without gaps: at 120
  // dpi, x = 180 and w = 180 give edges 2 and 4, hence two columns.
  const int64_t gx = RoundDiv(x * dpi_x, kUnitsPerInch);
  const int64_t gy = RoundDiv(y * dpi_y, kUnitsPerInch);
  // A dot is at least one cell; a wider one (a 60-dpi dot on a 120-dpi grid) fills its cells.
  const int64_t columns = std::max<int64_t>(1, RoundDiv((x + w) * dpi_x, kUnitsPerInch) - gx);
  const int64_t rows = std::clamp<int64_t>(RoundDiv((y + h) * dpi_y, kUnitsPerInch) - gy, 1, 255);
  if (gy >= height) return;
  for (int64_t cx = gx; cx < std::min<int64_t>(gx + columns, width); ++cx) {
    uint8_t& cell = cells[static_cast<size_t>(gy) * width + static_cast<size_t>(cx)];
    // Tested before the store, so an overprinted cell counts once; the larger height wins.
    if (cell == 0) ++dot_count;
    cell = static_cast<uint8_t>(std::max<int64_t>(cell, rows));
  }
}

PaintedPage PaintPage(const PrintoutPage& page) {
  PaintedPage painted;
  painted.dpi = page.dpi_y;
  painted.height = page.height;
  painted.width = static_cast<int>(RoundDiv(static_cast<int64_t>(page.width) * page.dpi_y, page.dpi_x));
  painted.pixels.assign(static_cast<size_t>(painted.width) * static_cast<size_t>(painted.height), 0);
  for (int gy = 0; gy < page.height; ++gy) {
    for (int gx = 0; gx < page.width; ++gx) {
      const uint8_t rows = page.cells[static_cast<size_t>(gy) * page.width + gx];
      if (rows == 0) continue;
      // At 120 × 216 dpi cell 1 spans 1.8 to 3.6, rounded to 2 and 4, so it fills pixels 2 and 3.
      // Where dpi_x exceeds dpi_y both edges can round alike; x0 + 1 then keeps one pixel.
      const int x0 = static_cast<int>(RoundDiv(static_cast<int64_t>(gx) * page.dpi_y, page.dpi_x));
      const int x1 = std::max(x0 + 1, static_cast<int>(RoundDiv(static_cast<int64_t>(gx + 1) * page.dpi_y, page.dpi_x)));
      for (int y = gy; y < std::min(gy + rows, painted.height); ++y) {
        for (int x = x0; x < std::min(x1, painted.width); ++x) painted.pixels[static_cast<size_t>(y) * painted.width + x] = 1;
      }
    }
  }
  return painted;
}

bool WritePagePng(const std::string& path, const PrintoutPage& page, std::string* error) {
  PaintedPage painted = PaintPage(page);
  vpc::IndexedImage image;
  image.width = painted.width;
  image.height = painted.height;
  image.pixels = std::move(painted.pixels);
  // Pixel values index this list, so paper must stay first.
  image.palette = {kPaper, kInk};
  return vpc::WriteIndexedPng(path, image, error);
}

}  // namespace printout
