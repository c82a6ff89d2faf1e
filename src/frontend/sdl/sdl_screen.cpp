#include "frontend/sdl/sdl_screen.h"

#include <algorithm>
#include <cstring>

namespace vpc {

void SdlScreen::Layout(const SDL_Surface* surface) {
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  scale_ = std::max(1, std::min(surface->w / kWidth, surface->h / kHeight));
  offset_x_ = std::max(0, (surface->w - kWidth * scale_) / 2);
  offset_y_ = std::max(0, (surface->h - kHeight * scale_) / 2);
}

void SdlScreen::WindowToScreen(int window_x, int window_y, int* x, int* y) const {
  *x = std::clamp((window_x - offset_x_) / scale_, 0, kWidth - 1);
  *y = std::clamp((window_y - offset_y_) / scale_, 0, kHeight - 1);
  // Left of or above the picture, integer division rounds towards the picture.
  if (window_x < offset_x_) *x = 0;
  if (window_y < offset_y_) *y = 0;
}

void SdlScreen::ScreenToWindow(int x, int y, int* window_x, int* window_y) const {
  *window_x = offset_x_ + x * scale_ + scale_ / 2;
  *window_y = offset_y_ + y * scale_ + scale_ / 2;
}

void SdlScreen::DrawRows(SDL_Surface* surface, const uint32_t* rgb, int first_row, int rows, int first_x,
                         int last_x) {
  const SDL_PixelFormat* format = surface->format;
  const int width = last_x - first_x + 1;
  const bool direct = format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 &&
                      format->Bmask == 0x000000FF;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  std::vector<uint32_t> row_pixels(static_cast<size_t>(width) * scale_);
  for (int y = first_row; y < first_row + rows; ++y) {
    const uint32_t* src = rgb + static_cast<size_t>(y) * kWidth + first_x;
    // One scaled row in the surface's pixel format, then copied `scale_` times.
    for (int x = 0; x < width; ++x) {
      const uint32_t c = src[x];
      const uint32_t value =
          direct ? c : SDL_MapRGB(format, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                  static_cast<uint8_t>(c));
      std::fill_n(&row_pixels[static_cast<size_t>(x) * scale_], scale_, value);
    }
    const int out_x = offset_x_ + first_x * scale_;
    for (int r = 0; r < scale_; ++r) {
      uint8_t* line = pixels + static_cast<size_t>(offset_y_ + y * scale_ + r) * surface->pitch;
      if (format->BytesPerPixel == 4) {
        std::memcpy(line + static_cast<size_t>(out_x) * 4, row_pixels.data(), row_pixels.size() * 4);
      } else {
        for (size_t i = 0; i < row_pixels.size(); ++i) {
          std::memcpy(line + (out_x + i) * format->BytesPerPixel, &row_pixels[i], format->BytesPerPixel);
        }
      }
    }
  }
}

void SdlScreen::Present(SDL_Window* window, const uint32_t* rgb) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  if (surface->w != surface_width_ || surface->h != surface_height_) valid_ = false;
  const bool full = !valid_;
  if (full) Layout(surface);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;

  rects_.clear();
  if (full) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    DrawRows(surface, rgb, 0, kHeight, 0, kWidth - 1);
    rects_.push_back(SDL_Rect{0, 0, surface->w, surface->h});
  } else {
    // The changed columns of each band of rows.
    for (int band = 0; band < kHeight; band += kBandRows) {
      int first_x = kWidth, last_x = -1;
      for (int y = band; y < band + kBandRows; ++y) {
        const uint32_t* now = rgb + static_cast<size_t>(y) * kWidth;
        const uint32_t* was = shown_.data() + static_cast<size_t>(y) * kWidth;
        int x = 0;
        while (x < kWidth && now[x] == was[x]) ++x;
        if (x == kWidth) continue;
        int right = kWidth - 1;
        while (now[right] == was[right]) --right;
        first_x = std::min(first_x, x);
        last_x = std::max(last_x, right);
      }
      if (last_x < 0) continue;
      DrawRows(surface, rgb, band, kBandRows, first_x, last_x);
      rects_.push_back(SDL_Rect{offset_x_ + first_x * scale_, offset_y_ + band * scale_,
                                (last_x - first_x + 1) * scale_, kBandRows * scale_});
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  std::memcpy(shown_.data(), rgb, shown_.size() * sizeof(uint32_t));
  valid_ = true;
  if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace vpc
