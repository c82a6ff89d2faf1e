/*
 * Collects pictures and pointers in groups and draws them all on one RGB sheet. AddGroup turns
 * each pointer into a 16 x 16 picture with four extra colour numbers, so layout and drawing treat
 * both kinds alike. WritePng first places the items in source pixels, which gives the sheet size,
 * then paints the background and each item enlarged by the scale, and hands the buffer to libpng.
 * It changes no stored group, so a sheet can be written more than once.
 */
#include "pixelart/preview.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace pixelart {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The default colour scheme of the screen, 6-bit components as the DAC takes them.
constexpr std::array<std::array<uint8_t, 3>, kColourCount> kDefaultScheme = {{
    {0, 0, 0}, {35, 31, 28}, {52, 48, 45}, {58, 55, 51},
    {55, 47, 44}, {40, 30, 50}, {60, 32, 0}, {0, 63, 63},
    {40, 10, 10}, {63, 0, 0}, {0, 45, 0}, {0, 63, 0},
    {0, 0, 43}, {10, 20, 63}, {60, 60, 0}, {63, 61, 59},
}};

constexpr Rgb kSheetBackground = {40, 56, 64};
constexpr Rgb kSeeThroughLight = {190, 200, 220};
constexpr Rgb kSeeThroughDark = {150, 160, 185};
constexpr Rgb kInverted = {255, 0, 255};
constexpr Rgb kHotSpotMark = {255, 0, 0};
constexpr int kGap = 3;             // sheet pixels between pictures, times the scale
constexpr int kWrapWidth = 260;     // source pixels per sheet line before wrapping

// Pointer cells are stored as colour numbers 16..19 in an item's picture.
constexpr uint8_t kSeeThrough = 16;
constexpr uint8_t kBlack = 17;
constexpr uint8_t kWhite = 18;
constexpr uint8_t kInvert = 19;

Rgb SchemeColour(uint8_t colour) {
  // Stretches 0..63 to 0..255, and the 31 rounds to the nearest value: 63 gives 255, and 35 gives
  // (8925 + 31) / 63 = 142.
  const auto widen = [](uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); };
  const auto& c = kDefaultScheme[colour];
  return {widen(c[0]), widen(c[1]), widen(c[2])};
}

}  // namespace

void PreviewSheet::AddGroup(const std::vector<Picture>& pictures, const std::vector<Pointer>& pointers) {
  std::vector<Item> group;
  for (const Picture& picture : pictures) group.push_back({picture});
  for (const Pointer& pointer : pointers) {
    Item item;
    item.is_pointer = true;
    item.hot_x = pointer.hot_x;
    item.hot_y = pointer.hot_y;
    item.picture.width = kPointerSide;
    item.picture.height = kPointerSide;
    for (int y = 0; y < kPointerSide; ++y) {
      for (int x = 0; x < kPointerSide; ++x) {
        const uint16_t bit = static_cast<uint16_t>(0x8000u >> x);
        const bool and_bit = pointer.screen_mask[y] & bit;
        const bool xor_bit = pointer.cursor_mask[y] & bit;
        // Merges the two mask bits of a cell into one number, the reverse of what the parser does
        // with '-', 'K', 'W' and 'X'.
        item.picture.pixels.push_back(and_bit ? (xor_bit ? kInvert : kSeeThrough)
                                              : (xor_bit ? kWhite : kBlack));
      }
    }
    group.push_back(std::move(item));
  }
  // An input with nothing in it adds no group, so WritePng can take an empty groups_ to mean there
  // is nothing to draw.
  if (!group.empty()) groups_.push_back(std::move(group));
}

bool PreviewSheet::WritePng(const std::string& path, int scale, std::string& error) const {
  if (groups_.empty()) {
    error = "nothing to preview";
    return false;
  }
  // Lay out in source pixels first: each group on fresh lines, wrapping long groups.
  struct Placed {
    const Item* item;
    int x, y;
  };
  std::vector<Placed> placed;
  int sheet_width = 0;
  int y = kGap;
  for (const auto& group : groups_) {
    int x = kGap;
    int line_height = 0;
    for (const Item& item : group) {
      // The test x > kGap keeps the first item of a line in place even if it is wider than
      // kWrapWidth; without it such an item would wrap for nothing. With items 32 wide the seventh
      // starts at 213 and ends at 245; the eighth would end at 280 and wraps.
      if (x > kGap && x + item.picture.width > kWrapWidth) {
        x = kGap;
        y += line_height + kGap;
        line_height = 0;
      }
      placed.push_back({&item, x, y});
      x += item.picture.width + kGap;
      line_height = std::max(line_height, item.picture.height);
      // x already includes the gap after the item, so the widest line gets its right margin from
      // this.
      sheet_width = std::max(sheet_width, x);
    }
    y += line_height + kGap;
  }
  const int width = sheet_width * scale;
  const int height = y * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  const auto put = [&](int px, int py, Rgb c) {
    uint8_t* p = &rgb[(static_cast<size_t>(py) * width + px) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  };
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) put(px, py, kSheetBackground);
  }
  for (const Placed& p : placed) {
    const Picture& picture = p.item->picture;
    for (int sy = 0; sy < picture.height; ++sy) {
      for (int sx = 0; sx < picture.width; ++sx) {
        const uint8_t colour = picture.At(sx, sy);
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            Rgb c;
            if (colour < kColourCount) {
              c = SchemeColour(colour);
            } else if (colour == kSeeThrough) {
              c = ((sx + sy) % 2 == 0) ? kSeeThroughLight : kSeeThroughDark;
            } else if (colour == kBlack) {
              c = {0, 0, 0};
            } else if (colour == kWhite) {
              c = {255, 255, 255};
            } else {
              c = kInverted;
            }
            // The mark is a frame around the hot spot's cell, leaving its own colour visible
            // inside. At scale 1 or 2 every sheet pixel of the cell lies on the edge and the mark
            // would hide it, so it is left out.
            const bool hot_edge = p.item->is_pointer && sx == p.item->hot_x && sy == p.item->hot_y &&
                                  scale >= 3 && (dx == 0 || dy == 0 || dx == scale - 1 || dy == scale - 1);
            put((p.x + sx) * scale + dx, (p.y + sy) * scale + dy, hot_edge ? kHotSpotMark : c);
          }
        }
      }
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The row stride 0 tells libpng that rows follow each other without padding, as `rgb` is laid
  // out. On failure libpng leaves the reason in image.message.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace pixelart
