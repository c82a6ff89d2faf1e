#include "help/band_printer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "help/print_settings.h"
#include "platform/dos/program_heap.h"
#include "platform/video/bgi.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kFormFeed = 0x0C;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr int kFullWidthFromPixels = 320;  // narrower areas print at half the width
constexpr size_t kBufferBytes =
    static_cast<size_t>(BandPrinter::kBandBufferRows + 1) * BandPrinter::kBandRowBytes;

const BandPrinterLayout& FxLayout() {
  static const BandPrinterLayout layout{
      // Reset, table 1 with the upper characters printable, USA, pica, letter quality,
      // 1/6-inch lines, a page of 70 lines.
      {kEsc, 0x40, 0x0D, kEsc, 0x74, 0x01, kEsc, 0x36, kEsc, 0x52, 0x00, kEsc, 0x50, kEsc, 0x78, 0x01,
       kEsc, 0x32, kEsc, 0x43, 0x46},
      {kEsc, 0x40, 0x0D},
      {},
      {},
      120, 144,
      850, 1587,  // 2160 / 2.54 and 144 × 28 / 2.54, rounded
      16};
  return layout;
}

const BandPrinterLayout& LqLayout() {
  static const BandPrinterLayout layout{
      {kEsc, 0x40, kEsc, 0x28, 0x47, 0x01, 0x00, 0x01, kEsc, 0x28, 0x55, 0x01, 0x00, 0x0A, kEsc, 0x55,
       0x01, kEsc, 0x72, 0x00, kEsc, 0x19, 0x30, kEsc, 0x28, 0x43, 0x02, 0x00, 0x66, 0x10, kEsc, 0x28,
       0x76, 0x02, 0x00, 0xF0, 0x00, kEsc, 0x28, 0x63, 0x04, 0x00, 0x00, 0x00, 0x66, 0x10, kEsc, 0x2B,
       0x30, kEsc, 0x40},
      {kEsc, 0x40},
      {kEsc, 0x28, 0x47, 0x01, 0x00, 0x01, kEsc, 0x2B, 0x30},
      {kEsc, 0x40},
      180, 180,
      1416, 1771,
      24};
  return layout;
}

std::vector<uint8_t> Ascii(std::initializer_list<std::string> commands) {
  std::vector<uint8_t> bytes;
  for (const std::string& command : commands) {
    bytes.push_back(kEsc);
    bytes.insert(bytes.end(), command.begin(), command.end());
  }
  return bytes;
}

const BandPrinterLayout& DeskJetLayout() {
  static const BandPrinterLayout layout = [] {
    BandPrinterLayout l;
    l.initialisation = Ascii({"E"});
    l.finishing = Ascii({"&l0H"});
    l.job_start = Ascii({"*t300R", "*r2460S", "&b0M", "*r1U", "*r1A"});
    l.job_end = Ascii({"*rC"});
    l.job_end.push_back(kCarriageReturn);
    l.job_end.push_back(kLineFeed);
    l.dpi_h = 300;
    l.dpi_v = 300;
    l.max_width = 2360;
    l.max_height = 3500;
    l.band_rows = 24;
    return l;
  }();
  return layout;
}

// 9-pin: each band of 16 rows goes in two passes, the even rows and then the odd rows, the
// paper advanced 1/216 inch between them and 23/216 after the second.
class BandPrinterFx final : public BandPrinter {
 public:
  BandPrinterFx() : BandPrinter(FxLayout()) {}

 protected:
  void OutputBand(int /*rows*/) override {
    const int n = column_count();
    if (n == 0) return;
    std::vector<uint8_t> pass(static_cast<size_t>(n));
    for (int i = 0; i < 2; ++i) {
      Send({kCarriageReturn, kEsc, 0x4A, advance_, ' ', ' ', ' ', ' ', ' ', kEsc, 0x4C,
            static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8)});
      advance_ = advance_ == kPassAdvance ? kBandAdvance : kPassAdvance;
      for (int k = 0; k < n; ++k) {
        uint8_t column = 0;
        for (int r = 0; r < 8; ++r) {
          if (BandRow(2 * r + i)[k / 8] >> (7 - k % 8) & 1) column |= static_cast<uint8_t>(0x80 >> r);
        }
        pass[static_cast<size_t>(k)] = column;
      }
      Send(pass);
    }
  }

 private:
  static constexpr uint8_t kFirstAdvance = 144;  // 2/3 inch from where the job begins
  static constexpr uint8_t kPassAdvance = 1;
  static constexpr uint8_t kBandAdvance = 23;
  uint8_t advance_ = kFirstAdvance;
};

// 24-pin: ESC/P2 raster graphics, a whole band of 24 rows at 180 dpi per command.
class BandPrinterLq final : public BandPrinter {
 public:
  BandPrinterLq() : BandPrinter(LqLayout()) {}

 protected:
  // The partial last band goes out whole, its unused rows cleared.
  void OutputBand(int /*rows*/) override {
    const int c = (column_count() + 7) / 8 * 8;
    if (c == 0) return;
    Send({kEsc, 0x2E, 0x00, 0x14, 0x14, 0x18, static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8)});
    for (int row = 0; row < kBandBufferRows; ++row) Send({BandRow(row), static_cast<size_t>(c / 8)});
    Send({kCarriageReturn, kLineFeed});
  }
};

// PCL: one raster row per "ESC *b<count>W".
class BandPrinterDeskJet final : public BandPrinter {
 public:
  BandPrinterDeskJet() : BandPrinter(DeskJetLayout()) {}

 protected:
  void OutputBand(int rows) override {
    const int b = (column_count() + 7) / 8;
    if (b == 0) return;
    const std::string count = std::to_string(b);
    std::vector<uint8_t> command = {kEsc, 0x2A, 0x62};
    command.insert(command.end(), count.begin(), count.end());
    command.push_back(0x57);
    for (int row = 0; row < rows; ++row) {
      Send(command);
      Send({BandRow(row), static_cast<size_t>(b)});
    }
  }
};

}  // namespace

int64_t RoundRatio(int64_t n, int64_t d) {
  int64_t quotient = n / d;
  int64_t remainder = n % d;
  if (remainder < 0) {
    remainder += d;
    --quotient;
  }
  const int64_t twice = 2 * remainder;
  if (twice > d || (twice == d && quotient % 2 != 0)) ++quotient;
  return quotient;
}

std::optional<BandJobPlan> PlanBandJob(const BandPrinterLayout& layout, int width, int height) {
  BandJobPlan plan;
  plan.w = width - 1;
  plan.h = height - 1;
  if (plan.w < 2 || plan.h < 2) return std::nullopt;
  // p = Round(wi · dpi_h) with wi = factor · max_width / dpi_h; q = Round(height / width ·
  // wi · dpi_v). Both are kept as exact fractions so that halves round as they should.
  const int64_t halves = width >= kFullWidthFromPixels ? 2 : 1;  // the factor in halves
  const int64_t p = RoundRatio(halves * layout.max_width, 2);
  const int64_t q = RoundRatio(static_cast<int64_t>(height) * halves * layout.max_width * layout.dpi_v,
                               static_cast<int64_t>(width) * 2 * layout.dpi_h);
  if (p < 8 || q < 8) return std::nullopt;
  plan.p = static_cast<int>(std::min<int64_t>(p, layout.max_width - 1));
  plan.q = static_cast<int>(std::min<int64_t>(q, layout.max_height - 1));
  return plan;
}

BandPrinter::BandPrinter(BandPrinterLayout layout)
    : layout_(std::move(layout)), buffer_(static_cast<uint8_t*>(vpc::GetMem(kBufferBytes))) {
  // Without its buffer the job sends nothing, not even the initialisation.
  if (buffer_ == nullptr) return;
  if (!device_.Open()) return;
  Send(layout_.initialisation);
}

BandPrinter::~BandPrinter() {
  if (device_.is_open()) Send(layout_.finishing);
  device_.Close();
  if (buffer_ != nullptr) vpc::FreeMem(buffer_, kBufferBytes);
}

void BandPrinter::PageEnd() { Send({kFormFeed}); }

void BandPrinter::PrintBitmap(int x, int y, int width, int height) {
  if (buffer_ == nullptr) return;
  const std::optional<BandJobPlan> plan = PlanBandJob(layout_, width, height);
  if (!plan) return;
  Send(layout_.job_start);
  if (PrinterError) return;
  columns_ = plan->columns();
  const size_t row_bytes = static_cast<size_t>(columns_ + 7) / 8;
  int filled = 0;
  int previous_source = -1;
  for (int j = 0; j <= plan->q && !PrinterError; ++j) {
    const int source_row = y + static_cast<int>(RoundRatio(static_cast<int64_t>(j) * plan->h, plan->q));
    // The previous dot row has a buffer of its own, so a repeated source row is right even
    // when it falls on the first row of a new band.
    if (source_row != previous_source) {
      uint8_t* row = PreviousRow();
      std::memset(row, 0, kBandRowBytes);
      int last_column = -1;
      bool prints = false;
      for (int k = 0; k <= plan->p; ++k) {
        const int column = x + static_cast<int>(RoundRatio(static_cast<int64_t>(k) * plan->w, plan->p));
        if (column != last_column) {
          prints = PrintsColour(CurrentPrintSettings, vpc::GetPixel(column, source_row));
          last_column = column;
        }
        if (prints) row[k / 8] |= static_cast<uint8_t>(0x80 >> (k % 8));
      }
      previous_source = source_row;
    }
    std::memcpy(MutableRow(filled), PreviousRow(), row_bytes);
    std::memset(MutableRow(filled) + row_bytes, 0, kBandRowBytes - row_bytes);
    if (++filled == layout_.band_rows) {
      OutputBand(layout_.band_rows);
      filled = 0;
    }
  }
  if (filled > 0 && !PrinterError) {
    for (int row = filled; row < kBandBufferRows; ++row) std::memset(MutableRow(row), 0, kBandRowBytes);
    OutputBand(filled);
  }
  Send(layout_.job_end);
}

const BandPrinterLayout& BandLayoutOf(uint8_t kind) {
  switch (kind) {
    case kPrinterEpsonLq:
      return LqLayout();
    case kPrinterDeskJet:
      return DeskJetLayout();
    default:
      return FxLayout();
  }
}

std::unique_ptr<BandPrinter> MakeBandPrinter(uint8_t kind) {
  switch (kind) {
    case kPrinterEpsonFx:
      return std::make_unique<BandPrinterFx>();
    case kPrinterEpsonLq:
      return std::make_unique<BandPrinterLq>();
    case kPrinterDeskJet:
      return std::make_unique<BandPrinterDeskJet>();
    default:
      return nullptr;
  }
}
