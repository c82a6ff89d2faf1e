/*
 * Keeps one word per band with a bit per cell, so marking and merging are plain ORs and repeated
 * marks cost nothing extra.
 */
#include "platform/video/screen_changes.h"

#include <algorithm>

namespace vpc {

void ScreenChanges::MarkRect(int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  const int first_cell = x1 / kCellPixels;
  const int last_cell = x2 / kCellPixels;
  // The right shift drops the cells after last_cell, the left shift those before first_cell. For x
  // = 20..50 the cells are 1..3 and the mask is 0xE.
  const uint64_t cells = (kFullBand >> (kCellsPerBand - 1 - last_cell)) & (kFullBand << first_cell);
  for (int b = y1 / kCellPixels; b <= y2 / kCellPixels; ++b) bands_[b] |= cells;
}

void ScreenChanges::MarkPlaneByte(uint32_t offset) {
  constexpr uint32_t kBytesPerRow = kScreenWidth / 8;
  constexpr uint32_t kBytesPerCell = kCellPixels / 8;
  if (offset >= kBytesPerRow * kScreenHeight) return;
  // Offset 1283 is row 16, byte 3, which marks band 1, cell 1.
  bands_[offset / kBytesPerRow / kCellPixels] |= uint64_t{1} << (offset % kBytesPerRow / kBytesPerCell);
}

void ScreenChanges::MarkAll() { bands_.fill(kFullBand); }

void ScreenChanges::Add(const ScreenChanges& other) {
  for (int b = 0; b < kBands; ++b) bands_[b] |= other.bands_[b];
}

bool ScreenChanges::Any() const {
  return std::any_of(bands_.begin(), bands_.end(), [](uint64_t cells) { return cells != 0; });
}

bool ScreenChanges::All() const {
  return std::all_of(bands_.begin(), bands_.end(), [](uint64_t cells) { return cells == kFullBand; });
}

}  // namespace vpc
