// PCL as an HP DeskJet understands it for raster graphics: reset, page eject, cursor moves,
// the raster resolution, width and start, rows sent with "ESC *b<n>W" (unencoded, run-length,
// TIFF PackBits or delta row), vertical raster offsets and the end of raster graphics. Facts from HP's
// PCL reference. The page is A4 at 300 dots per inch.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frontend/printout/printer_language.h"

namespace printout {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr int64_t kInch = kUnitsPerInch;
constexpr int kDpi = 300;
constexpr int64_t kDot = kInch / kDpi;
constexpr int64_t kPageWidth = kInch * 827 / 100;   // A4, 210 mm
constexpr int64_t kPageHeight = kInch * 1169 / 100;  // 297 mm
constexpr int64_t kTopMargin = kInch / 2;
constexpr int64_t kDecipoint = kInch / 720;
constexpr size_t kMaxRowBytes = 1 << 16;

bool IsParameterChar(uint8_t c) { return c >= 0x21 && c <= 0x2F; }
bool IsGroupChar(uint8_t c) { return c >= 0x60 && c <= 0x7E; }
bool IsTerminator(uint8_t c) { return c >= 0x40 && c <= 0x5E; }
bool IsContinuation(uint8_t c) { return c >= 0x60 && c <= 0x7E; }

class PclLanguage final : public PrinterLanguage {
 public:
  explicit PclLanguage(PageHandler& on_page) : PrinterLanguage(on_page) { Reset(); }

  Step Interpret(std::span<const uint8_t> in) override {
    switch (in[0]) {
      case kEsc:
        return Escape(in);
      case 0x0D:
        x_ = 0;
        return {1};
      case 0x0A:
        y_ += kInch / 6;
        moved_ = true;
        if (y_ >= kPageHeight) NextSheet();
        return {1};
      case 0x0C:
        EjectPage(true);
        return {1};
      case 0x08:
        x_ = std::max<int64_t>(0, x_ - kInch / 10);
        return {1};
      default:
        if (in[0] >= 0x20) x_ += kInch / 10;  // a character cell (not drawn)
        return {1};
    }
  }

  void EjectPage(bool even_blank) override {
    PutOutSheet(even_blank, kDpi, kDpi, kPageWidth, kPageHeight);
    x_ = 0;
    y_ = kTopMargin;
    raster_active_ = false;
  }

 private:
  void Reset() {
    EjectPage(false);
    raster_dpi_ = 75;
    raster_width_ = 0;
    compression_ = 0;
  }

  Step Escape(std::span<const uint8_t> in) {
    if (in.size() < 2) return {0};
    const uint8_t c1 = in[1];
    if (c1 == 'E') {
      Reset();
      return {2};
    }
    if (c1 == '@') return {0, Personality::kEscP};  // an Epson reset: not PCL
    if (!IsParameterChar(c1)) return {2};
    if (in.size() < 3) return {0};
    const uint8_t c2 = in[2];
    if (!IsGroupChar(c2)) return {3};
    // Groups of [sign] digits [. digits] and a parameter letter; lower case goes on with the
    // next group, upper case ends the command.
    size_t i = 3;
    for (;;) {
      bool negative = false;
      int64_t value = 0;
      if (i < in.size() && (in[i] == '+' || in[i] == '-')) negative = in[i++] == '-';
      while (i < in.size() && in[i] >= '0' && in[i] <= '9') value = std::min<int64_t>(value * 10 + (in[i++] - '0'), 1 << 24);
      if (i < in.size() && in[i] == '.') {
        ++i;
        while (i < in.size() && in[i] >= '0' && in[i] <= '9') ++i;
      }
      if (i >= in.size()) return {0};
      const uint8_t letter = in[i++];
      if (!IsTerminator(letter) && !IsContinuation(letter)) return {i};  // malformed: skipped
      const uint8_t upper = static_cast<uint8_t>(letter & ~0x20);
      // Commands that carry data: the value counts the bytes after the letter.
      if ((c1 == '*' && c2 == 'b' && (upper == 'W' || upper == 'V')) || (upper == 'W' && (c1 == '(' || c1 == ')' || c1 == '&'))) {
        const size_t count = static_cast<size_t>(std::max<int64_t>(value, 0));
        if (in.size() < i + count) return {0};
        if (c1 == '*' && c2 == 'b' && upper == 'W') RasterRow(in.subspan(i, count));
        i += count;
      } else {
        Parameter(c1, c2, upper, negative ? -value : value);
      }
      if (IsTerminator(letter)) return {i};
    }
  }

  void Parameter(uint8_t c1, uint8_t c2, uint8_t letter, int64_t value) {
    if (c1 == '*' && c2 == 't' && letter == 'R') {
      if (value == 75 || value == 100 || value == 150 || value == 300) raster_dpi_ = static_cast<int>(value);
    } else if (c1 == '*' && c2 == 'r') {
      if (letter == 'S') raster_width_ = std::max<int64_t>(0, value);
      if (letter == 'A') StartRaster(value == 1);
      if (letter == 'B' || letter == 'C') raster_active_ = false;
    } else if (c1 == '*' && c2 == 'b') {
      if (letter == 'M') compression_ = static_cast<int>(value);
      if (letter == 'Y') {
        y_ = std::min(y_ + std::max<int64_t>(0, value) * RasterDot(), kPageHeight);
        moved_ = true;
      }
    } else if (c1 == '*' && c2 == 'p') {
      if (letter == 'X') x_ = std::max<int64_t>(0, value) * kDot;
      if (letter == 'Y') y_ = std::min(std::max<int64_t>(0, value) * kDot, kPageHeight);
    } else if (c1 == '&' && c2 == 'a') {
      if (letter == 'H') x_ = std::max<int64_t>(0, value) * kDecipoint;
      if (letter == 'V') y_ = std::min(std::max<int64_t>(0, value) * kDecipoint, kPageHeight);
    } else if (c1 == '&' && c2 == 'l' && letter == 'H' && value == 0) {
      EjectPage(false);  // paper source 0: eject the page
    }
  }

  int64_t RasterDot() const { return kInch / raster_dpi_; }

  // Past the foot of the page the printer goes on at the top of a new one, raster graphics
  // and all.
  void NextSheet() {
    PutOutSheet(false, kDpi, kDpi, kPageWidth, kPageHeight);
    y_ = kTopMargin;
  }

  void StartRaster(bool at_cursor) {
    raster_active_ = true;
    raster_x_ = at_cursor ? x_ : 0;
    seed_.clear();
  }

  // Decodes one row into `row`; false for a compression this printer does not know.
  // A decoded row is cut at kMaxRowBytes, as the printer's buffer would cut it.
  bool Decode(std::span<const uint8_t> data, std::vector<uint8_t>& row) const {
    row.clear();
    switch (compression_) {
      case 0:
        row.assign(data.begin(), data.end());
        return true;
      case 1:  // pairs: repeat count − 1, byte
        for (size_t i = 0; i + 1 < data.size() && row.size() < kMaxRowBytes; i += 2) {
          row.insert(row.end(), data[i] + 1u, data[i + 1]);
        }
        return true;
      case 2:  // TIFF PackBits
        for (size_t i = 0; i < data.size() && row.size() < kMaxRowBytes;) {
          const auto n = static_cast<int8_t>(data[i++]);
          if (n >= 0) {
            const size_t count = std::min<size_t>(static_cast<size_t>(n) + 1, data.size() - i);
            row.insert(row.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                       data.begin() + static_cast<std::ptrdiff_t>(i + count));
            i += count;
          } else if (n != -128 && i < data.size()) {
            row.insert(row.end(), static_cast<size_t>(1 - n), data[i++]);
          }
        }
        return true;
      case 3: {  // delta row: changes to the row before (the seed row)
        row = seed_;
        size_t at = 0;
        for (size_t i = 0; i < data.size();) {
          const uint8_t command = data[i++];
          const size_t count = static_cast<size_t>(command >> 5) + 1;
          size_t offset = command & 0x1F;
          if (offset == 31) {
            // Larger offsets go on in further bytes, up to one below 255.
            while (i < data.size()) {
              const uint8_t more = data[i++];
              offset += more;
              if (more != 255) break;
            }
          }
          at += offset;
          if (at >= kMaxRowBytes) break;
          for (size_t k = 0; k < count && i < data.size(); ++k, ++at, ++i) {
            if (at >= row.size()) row.resize(at + 1, 0);
            row[at] = data[i];
          }
        }
        return true;
      }
      default:
        return false;
    }
  }

  void RasterRow(std::span<const uint8_t> data) {
    if (!raster_active_) StartRaster(false);  // an implicit start at the left edge
    std::vector<uint8_t> row;
    const int64_t dot = RasterDot();
    if (y_ + dot > kPageHeight) NextSheet();
    if (Decode(data, row)) {
      size_t dots = row.size() * 8;
      if (raster_width_ > 0) dots = std::min(dots, static_cast<size_t>(raster_width_));
      for (size_t d = 0; d < dots; ++d) {
        if (row[d / 8] >> (7 - d % 8) & 1) {
          if (!page_) page_.emplace(kDpi, kDpi, kPageWidth, kPageHeight);
          page_->Mark(raster_x_ + static_cast<int64_t>(d) * dot, y_, dot, dot);
        }
      }
      seed_ = std::move(row);
    }
    y_ += dot;
    moved_ = true;
  }

  int64_t x_ = 0;
  int64_t y_ = kTopMargin;
  bool raster_active_ = false;
  int64_t raster_x_ = 0;
  int raster_dpi_ = 75;
  int64_t raster_width_ = 0;
  int compression_ = 0;
  std::vector<uint8_t> seed_;  // the last row, for delta-row compression
};

}  // namespace

std::unique_ptr<PrinterLanguage> MakePclLanguage(PrinterLanguage::PageHandler& on_page) {
  return std::make_unique<PclLanguage>(on_page);
}

}  // namespace printout
