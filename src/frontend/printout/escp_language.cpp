// ESC/P as an Epson dot-matrix printer understands it: the 8-pin bit images of the 9-pin
// printers (ESC K, L, Y, Z, ESC * with 8-dot modes, paper steps of 1/216 inch), the 24-pin
// bit images (ESC * 32..40) and the ESC/P2 raster graphics (ESC . with run-length
// compression), line spacing, margins and the page length. Facts from Epson's ESC/P
// reference; each bit-image command moves the head right by its width.

#include <algorithm>
#include <optional>

#include "frontend/printout/printer_language.h"

namespace printout {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr int64_t kInch = kUnitsPerInch;
constexpr int64_t kPaperWidth = kInch * 17 / 2;  // 8.5-inch fanfold
constexpr int64_t kDefaultPageLength = kInch * 11;
constexpr int64_t kPinPitch = kInch / 72;       // the pins of a 9-pin head
constexpr int64_t kPin24Pitch = kInch / 180;    // the pins of a 24-pin head
constexpr int64_t kMicroStep = kInch / 216;     // ESC J, ESC 3
constexpr int64_t kPica = kInch / 10;
constexpr int64_t kMinPageLength = kInch;
constexpr int64_t kMaxPageLength = kInch * 22;
constexpr int64_t kFinestRasterDot = kInch / 720;  // the finest ESC/P2 raster density

struct BitImageMode {
  int dpi = 60;
  int bytes_per_column = 1;
};

BitImageMode ModeOfStar(uint8_t m) {
  switch (m) {
    case 0: return {60, 1};
    case 1: case 2: return {120, 1};
    case 3: return {240, 1};
    case 4: return {80, 1};
    case 5: return {72, 1};
    case 6: return {90, 1};
    case 7: return {144, 1};
    case 32: return {60, 3};
    case 33: return {120, 3};
    case 38: return {90, 3};
    case 39: return {180, 3};
    case 40: return {360, 3};
    default: return {60, 1};
  }
}

int16_t Signed16(uint8_t low, uint8_t high) { return static_cast<int16_t>(low | high << 8); }
size_t Word(uint8_t low, uint8_t high) { return static_cast<size_t>(low | high << 8); }

class EscPLanguage final : public PrinterLanguage {
 public:
  explicit EscPLanguage(PageHandler& on_page) : PrinterLanguage(on_page) { Reset(); }

  Step Interpret(std::span<const uint8_t> in) override {
    const uint8_t byte = in[0];
    switch (byte) {
      case kEsc:
        return Escape(in);
      case 0x0D:
        x_ = left_margin_;
        return {1};
      case 0x0A:
      case 0x0B:
        x_ = left_margin_;
        Advance(line_spacing_);
        return {1};
      case 0x0C:
        EjectPage(true);
        return {1};
      case 0x08:
        x_ = std::max(left_margin_, x_ - pitch_);
        return {1};
      case 0x09:
        x_ = left_margin_ + ((x_ - left_margin_) / (8 * pitch_) + 1) * 8 * pitch_;
        return {1};
      default:
        if (byte >= 0x20 && byte != 0x7F) x_ += pitch_;  // a character cell (not drawn)
        return {1};
    }
  }

  void EjectPage(bool even_blank) override {
    PutOutSheet(even_blank, 120, 216, kPaperWidth, page_length_);
    y_ = 0;
    x_ = left_margin_;
  }

 private:
  void Reset() {
    line_spacing_ = kInch / 6;
    left_margin_ = 0;
    pitch_ = kPica;
    page_length_ = kDefaultPageLength;
    unit_ = kInch / 360;
  }

  // Paper fed forward; fan-fold paper runs on onto the next sheet (a sheet that stays blank
  // gives no page).
  void Advance(int64_t units) {
    y_ += units;
    if (units != 0) moved_ = true;
    if (y_ >= page_length_) {
      const int64_t over = y_ % page_length_;
      EjectPage(false);
      y_ = over;
      moved_ = over != 0;
    }
    if (y_ < 0) y_ = 0;
  }

  // Page lengths under an inch or over 22 inches are refused, as the printers do.
  void SetPageLength(int64_t units) {
    if (units >= kMinPageLength && units <= kMaxPageLength) page_length_ = units;
  }

  PrintoutPage& Page(int dpi_x, int dpi_y) {
    if (!page_) page_.emplace(dpi_x, dpi_y, kPaperWidth, page_length_);
    return *page_;
  }

  Step Escape(std::span<const uint8_t> in) {
    if (in.size() < 2) return {0};
    const uint8_t command = in[1];
    // Commands with parameters wait until all of them are there.
    auto need = [&](size_t n) { return in.size() >= n; };
    switch (command) {
      case '@':
        Reset();
        return {2, Personality::kEscP};
      case 'E':
        // A PCL reset: the stream is for the PCL personality from here.
        return {0, Personality::kPcl};
      case '2': line_spacing_ = kInch / 6; return {2};
      case '0': line_spacing_ = kInch / 8; return {2};
      case '1': line_spacing_ = 7 * kPinPitch; return {2};
      case 'P': pitch_ = kPica; return {2};
      case 'M': pitch_ = kInch / 12; return {2};
      case 'g': pitch_ = kInch / 15; return {2};
      case '3': if (!need(3)) return {0}; line_spacing_ = in[2] * kMicroStep; return {3};
      case 'A': if (!need(3)) return {0}; line_spacing_ = in[2] * kPinPitch; return {3};
      case '+': if (!need(3)) return {0}; line_spacing_ = in[2] * (kInch / 360); return {3};
      case 'J': if (!need(3)) return {0}; Advance(in[2] * kMicroStep); return {3};
      case 'j': if (!need(3)) return {0}; Advance(-in[2] * kMicroStep); return {3};
      case 'l': if (!need(3)) return {0}; left_margin_ = in[2] * pitch_; return {3};
      case 'C':
        if (!need(3)) return {0};
        if (in[2] != 0) {
          SetPageLength(in[2] * line_spacing_);
          return {3};
        }
        if (!need(4)) return {0};
        SetPageLength(in[3] * kInch);
        return {4};
      case '$':
        if (!need(4)) return {0};
        x_ = left_margin_ + static_cast<int64_t>(Word(in[2], in[3])) * (kInch / 60);
        return {4};
      case '\\':
        if (!need(4)) return {0};
        x_ = std::max<int64_t>(0, x_ + Signed16(in[2], in[3]) * (kInch / 120));
        return {4};
      case 'K': return BitImage(in, 2, {60, 1});
      case 'L': return BitImage(in, 2, {120, 1});
      case 'Y': return BitImage(in, 2, {120, 1});
      case 'Z': return BitImage(in, 2, {240, 1});
      case '*':
        if (!need(3)) return {0};
        return BitImage(in, 3, ModeOfStar(in[2]));
      case '^': return NineDotImage(in);
      case '.': return Raster(in);
      case '(': return Extended(in);
      case 'D':
      case 'B': {
        // Tab stops, ended by NUL.
        for (size_t i = 2; i < in.size(); ++i) {
          if (in[i] == 0) return {i + 1};
        }
        return {0};
      }
      case 't': case 'R': case 'x': case 'U': case 'r': case 0x19: case 'N': case '-': case 'W':
      case 'S': case 'w': case '!': case 'a': case 'k': case 'p': case 'q': case 'I': case 'i':
      case 's': case '/': case 'm': case ' ': case 'Q': case 'h': case '%':
        return need(3) ? Step{3} : Step{0};
      case 'e': case 'f': case 'c':
        return need(4) ? Step{4} : Step{0};
      case 'X': case ':':
        return need(5) ? Step{5} : Step{0};
      default:
        return {2};
    }
  }

  // ESC K/L/Y/Z n1 n2 data, or ESC * m n1 n2 data (header of `header` bytes after ESC).
  Step BitImage(std::span<const uint8_t> in, size_t header, BitImageMode mode) {
    const size_t at = header;  // index of n1
    if (in.size() < at + 2) return {0};
    const size_t columns = Word(in[at], in[at + 1]);
    const size_t total = at + 2 + columns * static_cast<size_t>(mode.bytes_per_column);
    if (in.size() < total) return {0};
    const int pins = 8 * mode.bytes_per_column;
    const int64_t pin_pitch = mode.bytes_per_column == 1 ? kPinPitch : kPin24Pitch;
    const int64_t step = kInch / mode.dpi;
    // Bit images of 8 pins sit on the 9-pin grid, those of 24 pins on the 180-dpi one.
    PrintoutPage& page = mode.bytes_per_column == 1 ? Page(120, 216) : Page(180, 180);
    const uint8_t* data = in.data() + at + 2;
    for (size_t c = 0; c < columns; ++c) {
      for (int pin = 0; pin < pins; ++pin) {
        const uint8_t b = data[c * static_cast<size_t>(mode.bytes_per_column) + static_cast<size_t>(pin / 8)];
        if (b >> (7 - pin % 8) & 1) page.Mark(x_ + static_cast<int64_t>(c) * step, y_ + pin * pin_pitch, step, pin_pitch);
      }
    }
    x_ += static_cast<int64_t>(columns) * step;
    return {total};
  }

  // ESC ^ m n1 n2: nine pins, two bytes per column (the ninth pin in bit 7 of the second).
  Step NineDotImage(std::span<const uint8_t> in) {
    if (in.size() < 5) return {0};
    const size_t columns = Word(in[3], in[4]);
    const size_t total = 5 + 2 * columns;
    if (in.size() < total) return {0};
    const int64_t step = kInch / (in[2] == 1 ? 120 : 60);
    PrintoutPage& page = Page(120, 216);
    for (size_t c = 0; c < columns; ++c) {
      const unsigned bits = static_cast<unsigned>(in[5 + 2 * c]) << 1 | in[6 + 2 * c] >> 7;
      for (int pin = 0; pin < 9; ++pin) {
        if (bits >> (8 - pin) & 1) page.Mark(x_ + static_cast<int64_t>(c) * step, y_ + pin * kPinPitch, step, kPinPitch);
      }
    }
    x_ += static_cast<int64_t>(columns) * step;
    return {total};
  }

  // ESC . c v h m nL nH data: m rows of n dots, v and h in 1/3600 inch; c = 0 plain bytes,
  // 1 run-length (a count byte n: n + 1 bytes follow as they are; 257 − n: the next byte
  // repeated that often).
  Step Raster(std::span<const uint8_t> in) {
    if (in.size() < 8) return {0};
    const uint8_t compression = in[2];
    const int64_t v = std::max<int64_t>(1, in[3]) * (kInch / 3600);
    const int64_t h = std::max<int64_t>(1, in[4]) * (kInch / 3600);
    const int rows = in[5];
    const size_t dots = Word(in[6], in[7]);
    const size_t row_bytes = (dots + 7) / 8;
    const size_t want = row_bytes * static_cast<size_t>(rows);
    std::vector<uint8_t> data;
    size_t i = 8;
    if (compression == 1) {
      data.reserve(want);
      while (data.size() < want) {
        if (i >= in.size()) return {0};
        const uint8_t count = in[i++];
        if (count < 128) {
          if (i + count + 1 > in.size()) return {0};
          data.insert(data.end(), in.begin() + static_cast<std::ptrdiff_t>(i),
                      in.begin() + static_cast<std::ptrdiff_t>(i + count + 1));
          i += count + 1u;
        } else {
          if (i >= in.size()) return {0};
          data.insert(data.end(), static_cast<size_t>(257 - count), in[i++]);
        }
      }
    } else {
      if (in.size() < 8 + want) return {0};
      data.assign(in.begin() + 8, in.begin() + 8 + static_cast<std::ptrdiff_t>(want));
      i = 8 + want;
    }
    // A density finer than the printers know is drawn on the 720-dpi grid, so a sheet stays
    // the size a real printer's has.
    const int dpi = static_cast<int>(kInch / std::max(std::min(h, v), kFinestRasterDot));
    PrintoutPage& page = Page(dpi, dpi);
    for (int r = 0; r < rows; ++r) {
      for (size_t d = 0; d < dots; ++d) {
        if (data[static_cast<size_t>(r) * row_bytes + d / 8] >> (7 - d % 8) & 1) {
          page.Mark(x_ + static_cast<int64_t>(d) * h, y_ + r * v, h, v);
        }
      }
    }
    x_ += static_cast<int64_t>(dots) * h;
    return {i};
  }

  // ESC ( X nL nH parameters.
  Step Extended(std::span<const uint8_t> in) {
    if (in.size() < 5) return {0};
    const size_t length = Word(in[3], in[4]);
    if (in.size() < 5 + length) return {0};
    const uint8_t* p = in.data() + 5;
    switch (in[2]) {
      case 'U':  // unit: m/3600 inch
        if (length >= 1 && p[0] != 0) unit_ = p[0] * (kInch / 3600);
        break;
      case 'C':  // page length in units
        if (length >= 2) SetPageLength(static_cast<int64_t>(Word(p[0], p[1])) * unit_);
        break;
      case 'v':  // relative vertical move in units
        if (length >= 2) Advance(Signed16(p[0], p[1]) * unit_);
        break;
      case 'V':  // absolute vertical position in units
        if (length >= 2) {
          const int64_t target = static_cast<int64_t>(Word(p[0], p[1])) * unit_;
          if (target > y_) Advance(target - y_);
        }
        break;
      default:
        break;
    }
    return {5 + length};
  }

  int64_t x_ = 0;
  int64_t y_ = 0;
  int64_t line_spacing_ = 0;
  int64_t left_margin_ = 0;
  int64_t pitch_ = 0;
  int64_t page_length_ = 0;
  int64_t unit_ = 0;
};

}  // namespace

std::unique_ptr<PrinterLanguage> MakeEscPLanguage(PrinterLanguage::PageHandler& on_page) {
  return std::make_unique<EscPLanguage>(on_page);
}

}  // namespace printout
