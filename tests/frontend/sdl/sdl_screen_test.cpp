/*
 * Presents a 640x480 buffer of colour numbers in a real SDL window and reads the window surface
 * back to check scaling, centring, partial updates and coordinate mapping. The tests start from a
 * full Present with all_, which draws the whole picture for this window size. Later calls pass a
 * ScreenChanges that names the areas to look at. Expected colours come from the same palette_ that
 * was handed to Present.
 */
#include "frontend/sdl/sdl_screen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include <vector>

namespace vpc {
namespace {

// SDL's dummy video driver gives a window with a plain surface in memory, no display needed.
class SdlScreenTest : public ::testing::Test {
 protected:
  // 1300 / 640 and 1000 / 480 both round down to 2. The picture then takes 1280 x 960, leaving 20
  // columns and 40 rows to split between the two sides.
  static constexpr int kWindowWidth = 1300;  // scale 2, centred: 10 pixels left and right
  static constexpr int kWindowHeight = 1000;  // and 20 above and below

  void SetUp() override {
    // Must come before SDL_InitSubSystem, which chooses the video driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, kWindowWidth, kWindowHeight, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    // Gives sixteen distinct greys, for example 909090h for colour 9, so a wrong colour number
    // shows up as a wrong pixel.
    for (int i = 0; i < 16; ++i) palette_[i] = static_cast<uint32_t>(0x100000 * i + 0x1000 * i + 0x10 * i);
    // Colour 3 is not black, so the picture can be told from the border.
    indexed_.assign(640 * 480, 3);
    all_.MarkAll();
  }
  void TearDown() override {
    // TearDown also runs when an ASSERT in SetUp failed, and then there may be no window.
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  uint32_t WindowPixel(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    uint32_t value = 0;
    // Rows are pitch bytes apart, which need not equal width times pixel size. SDL_GetRGB then
    // makes the result independent of the surface format.
    std::memcpy(&value, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | g << 8 | b;
  }
  // The window pixels of screen pixel (x, y) all show `rgb`.
  void ExpectScreenPixel(int x, int y, uint32_t rgb) {
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) {
        EXPECT_EQ(WindowPixel(10 + 2 * x + dx, 20 + 2 * y + dy), rgb) << "screen " << x << "," << y;
      }
    }
  }

  SDL_Window* window_ = nullptr;
  std::array<uint32_t, 16> palette_{};
  std::vector<uint8_t> indexed_;
  ScreenChanges all_;
  SdlScreen screen_;
};

TEST_F(SdlScreenTest, ScalesByTheLargestWholeNumberAndCentres) {
  indexed_[0] = 15;
  indexed_[479 * 640 + 639] = 7;
  screen_.Present(window_, indexed_.data(), palette_, all_);
  EXPECT_EQ(screen_.scale(), 2);
  ExpectScreenPixel(0, 0, palette_[15]);
  ExpectScreenPixel(1, 0, palette_[3]);
  ExpectScreenPixel(639, 479, palette_[7]);
  // These points lie just outside the picture: one column left of it, one row above it, and one
  // pixel beyond its bottom right corner (1289, 979).
  EXPECT_EQ(WindowPixel(9, 500), 0u);      // the border
  EXPECT_EQ(WindowPixel(600, 19), 0u);
  EXPECT_EQ(WindowPixel(1290, 980), 0u);
}

TEST_F(SdlScreenTest, LaterPresentsUpdateWhatChangedAndNewPalettesEverything) {
  screen_.Present(window_, indexed_.data(), palette_, all_);
  for (int y = 100; y < 110; ++y) {
    for (int x = 300; x < 330; ++x) indexed_[y * 640 + x] = 9;
  }
  indexed_[5 * 640 + 600] = 1;  // far away in another band
  indexed_[300 * 640 + 20] = 4;  // outside the cells named as changed: not looked at
  ScreenChanges changed;
  // Both corners are included: 300 to 329 and 100 to 109 cover the 30 x 10 block filled above.
  changed.MarkRect(300, 100, 329, 109);
  changed.MarkRect(600, 5, 600, 5);
  changed.MarkRect(400, 400, 420, 420);  // named, but unchanged
  screen_.Present(window_, indexed_.data(), palette_, changed);
  ExpectScreenPixel(300, 100, palette_[9]);
  ExpectScreenPixel(329, 109, palette_[9]);
  ExpectScreenPixel(330, 109, palette_[3]);
  ExpectScreenPixel(600, 5, palette_[1]);
  ExpectScreenPixel(20, 300, palette_[3]);

  // No colour number changes here, so comparing the buffer with the previous one would not be
  // enough to find the pixels to redraw.
  palette_[3] = 0x123456;  // the DAC changed: every pixel of colour 3 shows it
  screen_.Present(window_, indexed_.data(), palette_, all_);
  ExpectScreenPixel(0, 0, 0x123456);
  ExpectScreenPixel(639, 479, 0x123456);
  ExpectScreenPixel(300, 100, palette_[9]);
}

TEST_F(SdlScreenTest, WindowCoordinatesMapToScreenPixels) {
  screen_.Present(window_, indexed_.data(), palette_, all_);
  struct Case {
    int wx, wy, x, y;
  };
  // Inside the picture x is (wx - 10) / 2 rounded down, so 11 gives 0, 12 gives 1 and 1289 gives
  // 639. Points in the border go to the nearest screen edge.
  const std::vector<Case> cases = {
      {10, 20, 0, 0},    {11, 21, 0, 0},      {12, 22, 1, 1},     {1289, 979, 639, 479},
      {0, 0, 0, 0},      {1299, 999, 639, 479}, {650, 500, 320, 240},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    screen_.WindowToScreen(c.wx, c.wy, &x, &y);
    EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
  }
  int wx = 0, wy = 0;
  screen_.ScreenToWindow(320, 240, &wx, &wy);
  // The extra 1 is half the scale: the result is inside the 2 x 2 block, not at its corner, and
  // 651 maps back to 320.
  EXPECT_EQ(wx, 10 + 640 + 1);
  EXPECT_EQ(wy, 20 + 480 + 1);
}

}  // namespace
}  // namespace vpc
