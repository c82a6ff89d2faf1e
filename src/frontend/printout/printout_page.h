#pragma once
// One printed sheet as the printer's dots: a grid at the printer's own resolution (dpi_x ×
// dpi_y) where each cell holds 0 (no dot) or the number of grid rows the dot covers on paper
// (a pin of a 9-pin head is 1/72 inch tall, three rows of its 1/216-inch grid).

#include <cstdint>
#include <string>
#include <vector>

namespace printout {

// Positions on paper are kept in 1/10800 inch: every step the printer languages use (1/60,
// 1/72, 1/120, 1/180, 1/216, 1/300, 1/360, 1/3600 inch) is a whole number of them.
inline constexpr int64_t kUnitsPerInch = 10800;

struct PrintoutPage {
  int dpi_x = 0;
  int dpi_y = 0;
  int width = 0;  // grid cells
  int height = 0;
  std::vector<uint8_t> cells;  // width × height, row by row
  int64_t dot_count = 0;

  PrintoutPage() = default;
  PrintoutPage(int dpi_x, int dpi_y, int64_t width_units, int64_t height_units);

  bool Dot(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && cells[static_cast<size_t>(y) * width + x] != 0;
  }
  // Marks the dot whose top-left corner is at (x, y) in 1/10800 inch, w × h units large;
  // the part off the sheet is dropped.
  void Mark(int64_t x, int64_t y, int64_t w, int64_t h);
};

// Paints the page with square pixels at its vertical resolution: white paper, black dots.
// Width × height of the image and one byte per pixel (0 white, 1 black).
struct PaintedPage {
  int width = 0;
  int height = 0;
  int dpi = 0;
  std::vector<uint8_t> pixels;
};
PaintedPage PaintPage(const PrintoutPage& page);

// Writes the painted page as a PNG; false (with `error`) when it cannot be written.
bool WritePagePng(const std::string& path, const PrintoutPage& page, std::string* error = nullptr);

}  // namespace printout
