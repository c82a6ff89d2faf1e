#pragma once
// Which parts of the 640 × 480 screen changed: a map of cells of 16 × 16 pixels (two bytes of a
// plane row, sixteen rows). The VGA marks the cells that writes touch; a front end takes the
// map and converts, compares and sends only those cells, so an animated icon costs its own
// few cells, not the whole screen.

#include <array>
#include <cstdint>

namespace vpc {

class ScreenChanges {
 public:
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;
  static constexpr int kCellPixels = 16;
  static constexpr int kBands = kScreenHeight / kCellPixels;   // 30 rows of cells
  static constexpr int kCellsPerBand = kScreenWidth / kCellPixels;  // 40 cells each

  // The pixels x1..x2, y1..y2 (inclusive; none when x1 > x2 or y1 > y2); the part outside the
  // screen is ignored.
  void MarkRect(int x1, int y1, int x2, int y2);
  // The byte at `offset` of a plane (80 bytes a row); offsets past the screen are ignored.
  void MarkPlaneByte(uint32_t offset);
  void MarkAll();
  void Add(const ScreenChanges& other);
  void Clear() { bands_.fill(0); }

  bool Any() const;
  bool All() const;
  // Bit c set: cell c of band `band` changed.
  uint64_t band(int band) const { return bands_[band]; }
  bool cell(int band, int cell) const { return (bands_[band] >> cell) & 1; }

 private:
  static constexpr uint64_t kFullBand = (uint64_t{1} << kCellsPerBand) - 1;
  std::array<uint64_t, kBands> bands_{};
};

}  // namespace vpc
