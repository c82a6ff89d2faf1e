// Compares screenshots of the SDL window (PNG, scaled by a whole number) with indexed shots of
// the headless front end:
//
//   window_compare any WINDOW.png SHOT.png...
//     passes when the window shows exactly one of the shots (every window pixel the RGB of the
//     colour number at its place). Animation makes the screen a function of time, so the
//     headless run gives a shot for every timer tick of a stretch of time.
//
//   window_compare effect WINDOW.png BEFORE.png AFTER.png [ANIMATION.png...]
//     passes when the window matches AFTER wherever AFTER differs from BEFORE (what an input
//     changed), leaving out pixels that change among the ANIMATION shots anyway.

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/headless/png_file.h"

namespace {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  }
};

bool ReadRgb(const char* path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path)) return false;
  png.format = PNG_FORMAT_RGB;
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) return false;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  return true;
}

bool ReadShot(const char* path, vpc::IndexedImage& shot) {
  std::string error;
  if (!vpc::ReadIndexedPng(path, shot, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

uint32_t ShotRgb(const vpc::IndexedImage& shot, int x, int y) {
  const uint8_t colour = shot.pixels[static_cast<size_t>(y) * shot.width + x];
  return colour < shot.palette.size() ? shot.palette[colour] : 0xFFFFFFFF;
}

uint32_t ShotRgbAt(const vpc::IndexedImage& shot, size_t index) {
  const uint8_t colour = shot.pixels[index];
  return colour < shot.palette.size() ? shot.palette[colour] : 0xFFFFFFFF;
}

// Counts the window pixels that differ from `shot` where `region` (screen pixels) is set;
// reports the first few when `report` is set.
long Mismatches(const RgbImage& window, const vpc::IndexedImage& shot, const std::vector<bool>* region,
                bool report) {
  if (shot.width <= 0 || window.width % shot.width != 0 || window.height % shot.height != 0 ||
      window.width / shot.width != window.height / shot.height) {
    if (report) {
      std::fprintf(stderr, "window %dx%d is not a whole scale of %dx%d\n", window.width, window.height,
                   shot.width, shot.height);
    }
    return static_cast<long>(window.width) * window.height + 1;
  }
  const int scale = window.width / shot.width;
  long mismatches = 0;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const int sx = x / scale, sy = y / scale;
      if (region && !(*region)[static_cast<size_t>(sy) * shot.width + sx]) continue;
      const uint32_t want = ShotRgb(shot, sx, sy);
      const uint32_t got = window.At(x, y);
      if (got != want && ++mismatches <= 5 && report) {
        std::fprintf(stderr, "  window pixel (%d, %d) = %06X, screen (%d, %d) = %06X\n", x, y, got, sx, sy, want);
      }
    }
  }
  return mismatches;
}

int Any(const RgbImage& window, int count, char** paths) {
  long best = -1;
  int best_index = 0;
  std::vector<vpc::IndexedImage> shots(count);
  for (int i = 0; i < count; ++i) {
    if (!ReadShot(paths[i], shots[i])) return 2;
    const long m = Mismatches(window, shots[i], nullptr, false);
    if (m == 0) {
      std::printf("the window (%dx%d) shows %s\n", window.width, window.height, paths[i]);
      return 0;
    }
    if (best < 0 || m < best) {
      best = m;
      best_index = i;
    }
  }
  std::fprintf(stderr, "the window matches none of %d shots; the nearest, %s, differs in %ld pixels:\n", count,
               paths[best_index], best);
  Mismatches(window, shots[best_index], nullptr, true);
  return 1;
}

int Effect(const RgbImage& window, char** paths, int animation_count) {
  vpc::IndexedImage before, after;
  if (!ReadShot(paths[0], before) || !ReadShot(paths[1], after)) return 2;
  if (before.width != after.width || before.height != after.height) {
    std::fprintf(stderr, "the shots differ in size\n");
    return 2;
  }
  const size_t pixels = after.pixels.size();
  std::vector<bool> region(pixels);
  for (size_t i = 0; i < pixels; ++i) region[i] = ShotRgbAt(before, i) != ShotRgbAt(after, i);
  std::vector<vpc::IndexedImage> animation(animation_count);
  for (int a = 0; a < animation_count; ++a) {
    if (!ReadShot(paths[2 + a], animation[a])) return 2;
    if (animation[a].pixels.size() != pixels) continue;
    for (size_t i = 0; i < pixels; ++i) {
      if (ShotRgbAt(animation[a], i) != ShotRgbAt(animation[0], i)) region[i] = false;
    }
  }
  long region_pixels = 0;
  for (bool r : region) region_pixels += r;
  if (region_pixels == 0) {
    std::fprintf(stderr, "the input changed nothing on the headless screen\n");
    return 1;
  }
  const long m = Mismatches(window, after, &region, true);
  if (m > 0) {
    std::fprintf(stderr, "the window differs in %ld of the %ld screen pixels the input changed\n", m, region_pixels);
    return 1;
  }
  std::printf("the window shows the %ld screen pixels the input changed\n", region_pixels);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool any = argc >= 4 && std::strcmp(argv[1], "any") == 0;
  const bool effect = argc >= 5 && std::strcmp(argv[1], "effect") == 0;
  if (!any && !effect) {
    std::fprintf(stderr,
                 "usage: window_compare any WINDOW.png SHOT.png...\n"
                 "       window_compare effect WINDOW.png BEFORE.png AFTER.png [ANIMATION.png...]\n");
    return 2;
  }
  RgbImage window;
  if (!ReadRgb(argv[2], window)) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  if (any) return Any(window, argc - 3, argv + 3);
  return Effect(window, argv + 3, argc - 5);
}
