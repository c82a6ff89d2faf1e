#include "frontend/sdl/sdl_screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vpc {
namespace {

constexpr size_t kCacheLineBytes = 64;

}  // namespace

void SdlScreen::Layout(const SDL_Surface* surface) {
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  scale_ = std::max(1, std::min(surface->w / kWidth, surface->h / kHeight));
  offset_x_ = std::max(0, (surface->w - kWidth * scale_) / 2);
  offset_y_ = std::max(0, (surface->h - kHeight * scale_) / 2);
}

void SdlScreen::WindowToScreen(int window_x, int window_y, int* x, int* y) const {
  // Left of or above the picture counts as its first column or row.
  *x = window_x < offset_x_ ? 0 : std::min((window_x - offset_x_) / scale_, kWidth - 1);
  *y = window_y < offset_y_ ? 0 : std::min((window_y - offset_y_) / scale_, kHeight - 1);
}

void SdlScreen::ScreenToWindow(int x, int y, int* window_x, int* window_y) const {
  *window_x = offset_x_ + x * scale_ + scale_ / 2;
  *window_y = offset_y_ + y * scale_ + scale_ / 2;
}

void SdlScreen::DrawRows(SDL_Surface* surface, const uint8_t* indexed, int first_row, int rows, int first_x,
                         int last_x) {
  const int bytes = surface->format->BytesPerPixel;
  const int width = last_x - first_x + 1;
  const size_t scaled_width = static_cast<size_t>(width) * scale_;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const size_t out_x = static_cast<size_t>(offset_x_ + first_x * scale_);
  // The surface's lines are usually out of the cache (the display server reads them between
  // presentations): ask for all of the rectangle's lines first, so their loads overlap.
  for (int line = 0; line < rows * scale_; ++line) {
    const uint8_t* at =
        pixels + static_cast<size_t>(offset_y_ + first_row * scale_ + line) * surface->pitch + out_x * bytes;
    for (size_t b = 0; b < scaled_width * bytes; b += kCacheLineBytes) __builtin_prefetch(at + b, 1);
  }
  for (int y = first_row; y < first_row + rows; ++y) {
    // The first of the `scale_` window lines of screen row y is drawn, the others copy it.
    const uint8_t* src = indexed + static_cast<size_t>(y) * kWidth + first_x;
    uint8_t* first_line =
        pixels + static_cast<size_t>(offset_y_ + y * scale_) * surface->pitch + out_x * bytes;
    if (bytes == 4) {
      auto* out = reinterpret_cast<uint32_t*>(first_line);
      for (int x = 0; x < width; ++x) {
        std::fill_n(out + static_cast<size_t>(x) * scale_, scale_, mapped_[src[x] & (kColours - 1)]);
      }
    } else {
      for (size_t i = 0; i < scaled_width; ++i) {
        const uint32_t pixel = mapped_[src[i / scale_] & (kColours - 1)];
        std::memcpy(first_line + i * bytes, &pixel, bytes);  // little-endian hosts
      }
    }
    for (int r = 1; r < scale_; ++r) {
      std::memcpy(first_line + static_cast<size_t>(r) * surface->pitch, first_line, scaled_width * bytes);
    }
  }
}

void SdlScreen::Present(SDL_Window* window, const uint8_t* indexed, const std::array<uint32_t, kColours>& palette,
                        const ScreenChanges& candidates) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  if (surface->w != surface_width_ || surface->h != surface_height_ || palette != palette_) valid_ = false;
  const bool full = !valid_;
  if (full) {
    Layout(surface);
    palette_ = palette;
    for (int i = 0; i < kColours; ++i) {
      mapped_[i] = SDL_MapRGB(surface->format, static_cast<uint8_t>(palette[i] >> 16),
                              static_cast<uint8_t>(palette[i] >> 8), static_cast<uint8_t>(palette[i]));
    }
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;

  rects_.clear();
  if (full) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    DrawRows(surface, indexed, 0, kHeight, 0, kWidth - 1);
    std::memcpy(shown_.data(), indexed, shown_.size());
    rects_.push_back(SDL_Rect{0, 0, surface->w, surface->h});
  } else {
    // Each band of rows is cut into cells of kCellColumns; runs of changed cells are drawn
    // and sent, from the first to the last row that changed in them, so two icons far apart
    // on one band make two small rectangles. Every row written costs: the window surface is
    // large, and the display server reads it between presentations.
    for (int b = 0; b < ScreenChanges::kBands; ++b) {
      const uint64_t marked = candidates.band(b);
      if (marked == 0) continue;
      const int band = b * kBandRows;
      std::array<uint16_t, kCells> changed_rows{};  // bit r: row band + r differs
      bool any = false;
      for (int cell = 0; cell < kCells; ++cell) {
        if (!((marked >> cell) & 1)) continue;
        const size_t at = static_cast<size_t>(cell) * kCellColumns;
        for (int r = 0; r < kBandRows; ++r) {
          const size_t row = static_cast<size_t>(band + r) * kWidth + at;
          if (std::memcmp(indexed + row, shown_.data() + row, kCellColumns) == 0) continue;
          std::memcpy(shown_.data() + row, indexed + row, kCellColumns);
          changed_rows[cell] = static_cast<uint16_t>(changed_rows[cell] | (1u << r));
        }
        any = any || changed_rows[cell] != 0;
      }
      if (!any) continue;
      for (int cell = 0; cell < kCells;) {
        if (changed_rows[cell] == 0) {
          ++cell;
          continue;
        }
        int end = cell;
        // A single unchanged cell between two changed ones is cheaper sent than split.
        while (end + 1 < kCells && (changed_rows[end + 1] != 0 || (end + 2 < kCells && changed_rows[end + 2] != 0))) {
          ++end;
        }
        unsigned rows = 0;
        for (int c = cell; c <= end; ++c) rows |= changed_rows[c];
        const int top = band + std::countr_zero(rows);
        const int bottom = band + (std::bit_width(rows) - 1);
        const int first_x = cell * kCellColumns;
        const int last_x = (end + 1) * kCellColumns - 1;
        DrawRows(surface, indexed, top, bottom - top + 1, first_x, last_x);
        rects_.push_back(SDL_Rect{offset_x_ + first_x * scale_, offset_y_ + top * scale_,
                                  (last_x - first_x + 1) * scale_, (bottom - top + 1) * scale_});
        cell = end + 1;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  valid_ = true;
  if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace vpc
