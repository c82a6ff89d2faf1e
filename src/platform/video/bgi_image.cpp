// GetImage and PutImage in the planar picture layout: two little-endian words (width − 1,
// height − 1), then for each row from the top four plane segments of (width + 7) div 8 bytes in
// the order plane 3, 2, 1, 0, bit 7 of a byte being its leftmost pixel; then one unused word.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/video/bgi_device.h"

namespace vpc {
namespace {

// Copies rectangles between the four VGA planes and a caller's buffer, and combines them with the
// screen by one of five operations. ImageSize tells how large a buffer GetImage will fill; either
// PutImage checks its arguments and passes on to DrawImage, which picks the DrawImageRows instance
// for the operation and then reports the area through Changed. Positions are relative to the
// viewport. Drawing is clipped, while reading also takes pixels outside the viewport and gives 0
// beyond the screen.
constexpr size_t kHeaderBytes = 4;
// GetImage writes this word, so ImageSize counts it. The sized PutImage does not ask for it,
// because drawing never reads it.
constexpr size_t kTrailerBytes = 2;

inline int RowBytes(int width) { return (width + 7) / 8; }

// Eight bits of a bit row starting at bit `first` (may be negative); bits outside the row's
// `bytes` bytes read as 0.
inline uint8_t BitsAt(const uint8_t* row, int bytes, int first) {
  const int index = first >> 3;  // floor, also for negative positions
  const int shift = first & 7;
  const unsigned a = index >= 0 && index < bytes ? row[index] : 0u;
  const unsigned b = index + 1 >= 0 && index + 1 < bytes ? row[index + 1] : 0u;
  // For first = -3, index is -1 and shift is 5, so the result is row[0] >> 3: three zero bits,
  // then the row's first five pixels. With shift 0 the second term is b >> 8, which is 0, so
  // aligned positions need no case of their own.
  return static_cast<uint8_t>((a << shift) | (b >> (8 - shift)));
}

// Put together from single bytes, so it works at any alignment and on any host byte order.
inline uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline void WriteWord(uint8_t* p, int value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

// Mask bits mark the pixels that may change; screen bits outside the mask survive in every case.
// With screen 0xAA, image 0x3C and mask 0x0F, copy gives 0xAC, xor 0xA6, or 0xAE, and 0xA8, not
// 0xA3.
inline uint8_t Apply(uint8_t screen, uint8_t image, uint8_t mask, int op) {
  switch (op) {
    case kXorPut: return static_cast<uint8_t>(screen ^ (image & mask));
    case kOrPut: return static_cast<uint8_t>(screen | (image & mask));
    case kAndPut: return static_cast<uint8_t>(screen & (image | ~mask));
    case kNotPut: return static_cast<uint8_t>((screen & ~mask) | (~image & mask));
    default: return static_cast<uint8_t>((screen & ~mask) | (image & mask));
  }
}

}  // namespace

// Pure arithmetic, so it works before InitGraph. The corners (0, 0) and (9, 4) span 10 × 5 pixels,
// which takes 4 + 5 * 4 * 2 + 2 = 46 bytes.
uint32_t Bgi::ImageSize(int x1, int y1, int x2, int y2) {
  machine_.Spend(kQueryUs);
  const uint64_t width = static_cast<uint64_t>(std::abs(x2 - x1)) + 1;
  const uint64_t height = static_cast<uint64_t>(std::abs(y2 - y1)) + 1;
  const uint64_t size = kHeaderBytes + height * 4 * ((width + 7) / 8) + kTrailerBytes;
  // An image must fit one 64 KiB segment.
  if (size > kMaxImageBytes) {
    Fail(kGrError);
    return 0;
  }
  return static_cast<uint32_t>(size);
}

// The buffer must hold the number of bytes ImageSize returns for the same corners, as its length
// is not known here.
void Bgi::GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  if (!Ready()) return;
  if (!bitmap) {
    Fail(kGrError);
    return;
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  const int bytes = RowBytes(width);
  const int sx = x1 + view_.x1;
  const int sy = y1 + view_.y1;
  // The bits past the right edge of the last byte are 0.
  const uint8_t last_mask = static_cast<uint8_t>(width % 8 ? 0xFF << (8 - width % 8) : 0xFF);
  auto* out = static_cast<uint8_t*>(bitmap);
  WriteWord(out, width - 1);
  WriteWord(out + 2, height - 1);
  uint8_t* data = out + kHeaderBytes;
  for (int r = 0; r < height; ++r) {
    const int y = sy + r;
    for (int p = Vga::kPlanes - 1; p >= 0; --p) {
      // Rows off the screen have no plane memory; they are stored as zeros so that the layout
      // stays complete.
      if (y < 0 || y > kMaxY) {
        std::memset(data, 0, static_cast<size_t>(bytes));
      } else {
        const uint8_t* row = vga_->plane(p) + y * Vga::kBytesPerLine;
        for (int j = 0; j < bytes; ++j) data[j] = BitsAt(row, Vga::kBytesPerLine, sx + 8 * j);
        data[bytes - 1] &= last_mask;
      }
      data += bytes;
    }
  }
  WriteWord(data, 0);
}

void Bgi::PutImage(int x, int y, const void* bitmap, int op) {
  if (!Ready()) return;
  if (!bitmap || op < kCopyPut || op > kNotPut) {
    Fail(kGrError);
    return;
  }
  DrawImage(x, y, static_cast<const uint8_t*>(bitmap), op);
}

void Bgi::PutImage(int x, int y, const void* bitmap, size_t size_bytes, int op) {
  if (!Ready()) return;
  // The length test must come before the header is read, since ReadWord touches the first four
  // bytes.
  if (!bitmap || op < kCopyPut || op > kNotPut || size_bytes < kHeaderBytes) {
    Fail(kGrError);
    return;
  }
  const auto* in = static_cast<const uint8_t*>(bitmap);
  // Widened to 64 bits because the largest header, 65536 × 65536, needs 2^31 bytes, more than an
  // int holds.
  const uint64_t width = static_cast<uint64_t>(ReadWord(in)) + 1;
  const uint64_t height = static_cast<uint64_t>(ReadWord(in + 2)) + 1;
  if (kHeaderBytes + height * 4 * ((width + 7) / 8) > size_bytes) {
    Fail(kGrError);
    return;
  }
  DrawImage(x, y, in, op);
}

void Bgi::DrawImage(int x, int y, const uint8_t* bitmap, int op) {
  switch (op) {
    case kXorPut: DrawImageRows<kXorPut>(x, y, bitmap); break;
    case kOrPut: DrawImageRows<kOrPut>(x, y, bitmap); break;
    case kAndPut: DrawImageRows<kAndPut>(x, y, bitmap); break;
    case kNotPut: DrawImageRows<kNotPut>(x, y, bitmap); break;
    default: DrawImageRows<kCopyPut>(x, y, bitmap); break;
  }
  const int width = ReadWord(bitmap) + 1;
  const int height = ReadWord(bitmap + 2) + 1;
  Changed(x + view_.x1, y + view_.y1, x + view_.x1 + width - 1, y + view_.y1 + height - 1);
}

// Works on whole screen bytes and masks the two ends. An unclipped image 10 pixels wide at sx = 10
// covers bytes 1 and 2 with masks 0x3F and 0xF0; byte 1 takes image bits from -2 on, byte 2 from 6
// on.
template <int Op>
void Bgi::DrawImageRows(int x, int y, const uint8_t* bitmap) {
  const int width = ReadWord(bitmap) + 1;
  const int height = ReadWord(bitmap + 2) + 1;
  const int bytes = RowBytes(width);
  const int sx = x + view_.x1;
  const int sy = y + view_.y1;
  const ClipRect clip = Clip();
  const int left = std::max(sx, clip.x1);
  const int right = std::min(sx + width - 1, clip.x2);
  if (left > right) return;
  const int first_byte = left >> 3;
  const int last_byte = right >> 3;
  const uint8_t first_mask = static_cast<uint8_t>(0xFF >> (left & 7));
  const uint8_t last_mask = static_cast<uint8_t>(0xFF << (7 - (right & 7)));
  const int shift = sx & 7;
  const uint8_t* data = bitmap + kHeaderBytes;
  for (int r = 0; r < height; ++r, data += static_cast<size_t>(bytes) * Vga::kPlanes) {
    const int row_y = sy + r;
    // Skipped rows still advance the data pointer in the loop header, which keeps image and screen
    // rows in step.
    if (row_y < clip.y1) continue;
    if (row_y > clip.y2) break;
    for (int p = 0; p < Vga::kPlanes; ++p) {
      const uint8_t* segment = data + static_cast<size_t>(Vga::kPlanes - 1 - p) * bytes;
      uint8_t* row = vga_->plane(p) + row_y * Vga::kBytesPerLine;
      for (int b = first_byte; b <= last_byte; ++b) {
        uint8_t mask = 0xFF;
        // Both masks apply when the visible part lies within one byte.
        if (b == first_byte) mask &= first_mask;
        if (b == last_byte) mask &= last_mask;
        const uint8_t image =
            shift == 0 ? segment[b - (sx >> 3)] : BitsAt(segment, bytes, b * 8 - sx);
        row[b] = Apply(row[b], image, mask, Op);
      }
    }
  }
}

}  // namespace vpc
