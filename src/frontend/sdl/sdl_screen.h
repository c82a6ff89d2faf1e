#pragma once
// The 640 × 480 screen on the window's surface, scaled by the largest whole number that fits
// and centred (black borders). Only what changed since the last presentation is scaled and sent
// to the display, in cells of 16 × 16 pixels, so an animated icon costs a small rectangle, not
// the whole window.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/video/screen_changes.h"

namespace vpc {

class SdlScreen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kColours = 16;
  static constexpr int kBandRows = ScreenChanges::kCellPixels;
  static constexpr int kCellColumns = ScreenChanges::kCellPixels;
  static constexpr int kCells = ScreenChanges::kCellsPerBand;

  // Presents `indexed` (kWidth × kHeight colour numbers 0..15) in the colours of `palette`
  // (0xRRGGBB each). Only the cells `candidates` marks may differ from the last presentation;
  // of those, the ones that really differ are sent. After Invalidate (a resize, an expose), or
  // when the palette or the window's size changed, the whole window is drawn again.
  void Present(SDL_Window* window, const uint8_t* indexed, const std::array<uint32_t, kColours>& palette,
               const ScreenChanges& candidates);
  void Invalidate() { valid_ = false; }

  // Window pixels to screen pixels (clamped to the screen), and back (the centre of a pixel).
  void WindowToScreen(int window_x, int window_y, int* x, int* y) const;
  void ScreenToWindow(int x, int y, int* window_x, int* window_y) const;
  int scale() const { return scale_; }

 private:
  void Layout(const SDL_Surface* surface);
  void DrawRows(SDL_Surface* surface, const uint8_t* indexed, int first_row, int rows, int first_x, int last_x);

  bool valid_ = false;
  int surface_width_ = 0;
  int surface_height_ = 0;
  int scale_ = 1;
  int offset_x_ = 0;
  int offset_y_ = 0;
  std::array<uint32_t, kColours> palette_{};   // shown, 0xRRGGBB
  std::array<uint32_t, kColours> mapped_{};    // the same in the surface's pixel format
  std::vector<uint8_t> shown_ = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight);
  std::vector<SDL_Rect> rects_;
};

}  // namespace vpc
