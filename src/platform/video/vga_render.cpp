// Presentation: planes → colour numbers → attribute palette → DAC → RGB. A frame is
// converted eight pixels at a time from the four plane bytes through lookup tables, so a
// changed frame costs a fraction of a millisecond.

#include <bit>
#include <cstring>

#include "platform/video/vga.h"

namespace vpc {
namespace {

// Spreads a plane byte into eight bytes, one per pixel (bit 7, the leftmost pixel, first), so
// the four planes combine with shifts and ORs into eight colour numbers.
constexpr std::array<uint64_t, 256> MakePixelSpread() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    std::array<uint8_t, 8> pixels{};
    for (int k = 0; k < 8; ++k) pixels[k] = static_cast<uint8_t>((b >> (7 - k)) & 1);
    table[b] = std::bit_cast<uint64_t>(pixels);
  }
  return table;
}

// Spreads a plane byte into four bytes, one per pair of pixels: the left pixel's bit in the
// low nibble, the right one's in the high nibble, ready to index a table of RGB pairs.
constexpr std::array<uint32_t, 256> MakePairSpread() {
  std::array<uint32_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    std::array<uint8_t, 4> pairs{};
    for (int j = 0; j < 4; ++j) {
      const int left = (b >> (7 - 2 * j)) & 1;
      const int right = (b >> (6 - 2 * j)) & 1;
      pairs[j] = static_cast<uint8_t>(left | (right << 4));
    }
    table[b] = std::bit_cast<uint32_t>(pairs);
  }
  return table;
}

constexpr std::array<uint64_t, 256> kPixelSpread = MakePixelSpread();
constexpr std::array<uint32_t, 256> kPairSpread = MakePairSpread();

constexpr uint32_t Scale6To8(uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); }

}  // namespace

uint8_t Vga::DacIndexOf(int colour) const {
  const int c = colour & attr_[kAttrColourPlaneEnable] & 0x0F;
  const uint8_t entry = attr_[c];
  const uint8_t select = attr_[kAttrColourSelect];
  // Bits 7-6 of the DAC index come from colour select bits 3-2; bits 5-4 from the palette
  // entry, or from colour select bits 1-0 when the mode control register says so.
  uint8_t index = (attr_[kAttrModeControl] & kAttrModeP54Select)
                      ? static_cast<uint8_t>((entry & 0x0F) | ((select & 0x03) << 4))
                      : static_cast<uint8_t>(entry & 0x3F);
  index = static_cast<uint8_t>(index | ((select & 0x0C) << 4));
  return index & dac_pixel_mask_;
}

uint32_t Vga::ColourRgb(int colour) const {
  const DacEntry& e = dac_[DacIndexOf(colour)];
  return (Scale6To8(e.red) << 16) | (Scale6To8(e.green) << 8) | Scale6To8(e.blue);
}

void Vga::RenderIndexed(uint8_t* pixels) const {
  ScreenChanges everything;
  everything.MarkAll();
  RenderIndexed(pixels, everything);
}

void Vga::RenderIndexed(uint8_t* pixels, const ScreenChanges& cells) const {
  constexpr int kCellBytes = ScreenChanges::kCellPixels / 8;
  const uint8_t* p0 = planes_[0].data();
  const uint8_t* p1 = planes_[1].data();
  const uint8_t* p2 = planes_[2].data();
  const uint8_t* p3 = planes_[3].data();
  for (int band = 0; band < ScreenChanges::kBands; ++band) {
    uint64_t marked = cells.band(band);
    while (marked != 0) {
      // One run of marked cells, converted row by row across the band.
      const int first = std::countr_zero(marked);
      const int run = std::countr_one(marked >> first);
      marked &= ~(((uint64_t{1} << run) - 1) << first);
      const int first_byte = first * kCellBytes;
      const int end_byte = (first + run) * kCellBytes;
      const int top = band * ScreenChanges::kCellPixels;
      for (int y = top; y < top + ScreenChanges::kCellPixels; ++y) {
        for (int i = y * kBytesPerLine + first_byte; i < y * kBytesPerLine + end_byte; ++i) {
          const uint64_t eight = kPixelSpread[p0[i]] | (kPixelSpread[p1[i]] << 1) |
                                 (kPixelSpread[p2[i]] << 2) | (kPixelSpread[p3[i]] << 3);
          std::memcpy(pixels + static_cast<size_t>(i) * 8, &eight, sizeof eight);
        }
      }
    }
  }
}

void Vga::RenderRgb(uint32_t* pixels) const {
  std::array<uint32_t, 16> rgb;
  for (int c = 0; c < 16; ++c) rgb[c] = ColourRgb(c);
  std::array<uint64_t, 256> pair_rgb;
  for (int pair = 0; pair < 256; ++pair) {
    const std::array<uint32_t, 2> two = {rgb[pair & 0x0F], rgb[pair >> 4]};
    pair_rgb[pair] = std::bit_cast<uint64_t>(two);
  }
  const uint8_t* p0 = planes_[0].data();
  const uint8_t* p1 = planes_[1].data();
  const uint8_t* p2 = planes_[2].data();
  const uint8_t* p3 = planes_[3].data();
  for (int i = 0; i < kScreenBytes; ++i) {
    const uint32_t four = kPairSpread[p0[i]] | (kPairSpread[p1[i]] << 1) |
                          (kPairSpread[p2[i]] << 2) | (kPairSpread[p3[i]] << 3);
    const auto pairs = std::bit_cast<std::array<uint8_t, 4>>(four);
    uint32_t* out = pixels + static_cast<size_t>(i) * 8;
    for (int j = 0; j < 4; ++j) std::memcpy(out + 2 * j, &pair_rgb[pairs[j]], sizeof(uint64_t));
  }
}

}  // namespace vpc
