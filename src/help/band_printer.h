#pragma once
// The band printers: the Epson FX (9-pin), Epson LQ (24-pin) and HP DeskJet kinds. One object
// serves one print job: it opens LPT1 and sends the printer's initialisation, scales a screen
// area to the printer's dots band by band, and on destruction sends the finishing sequence and
// closes the device.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "help/printer_output.h"

struct BandPrinterLayout {
  std::vector<uint8_t> initialisation;
  std::vector<uint8_t> finishing;
  std::vector<uint8_t> job_start;
  std::vector<uint8_t> job_end;
  int dpi_h = 0;
  int dpi_v = 0;
  int max_width = 0;   // largest printable width in dots
  int max_height = 0;  // largest printable height in dots
  int band_rows = 0;
};

// How an area of width × height pixels maps onto the printer: dot columns 0..p and dot rows
// 0..q; dot column k shows source column Round(k·w/p) and dot row j source row Round(j·h/q),
// with w = width − 1 and h = height − 1.
struct BandJobPlan {
  int p = 0;
  int q = 0;
  int w = 0;
  int h = 0;
  int columns() const { return p + 1; }
  int rows() const { return q + 1; }
};

// Nothing to print (an area under 3 pixels either way, or one that scales to under 8 dots)
// gives no plan. An area at least 320 pixels wide fills the printable width, a narrower one
// half of it; the height keeps the proportions.
std::optional<BandJobPlan> PlanBandJob(const BandPrinterLayout& layout, int width, int height);

// Round(n / d) for d > 0, an exact half to the even neighbour.
int64_t RoundRatio(int64_t n, int64_t d);

class BandPrinter {
 public:
  static constexpr int kBandBufferRows = 24;
  static constexpr int kBandRowBytes = 1024;

  virtual ~BandPrinter();
  BandPrinter(const BandPrinter&) = delete;
  BandPrinter& operator=(const BandPrinter&) = delete;

  // The band buffer was allocated and LPT1 opened.
  bool ready() const { return buffer_ != nullptr && device_.is_open() && !PrinterError; }
  const BandPrinterLayout& layout() const { return layout_; }

  // Prints the area (x, y, width, height) of the current viewport with the printed colours.
  void PrintBitmap(int x, int y, int width, int height);
  // A form feed, unless the error flag is set.
  void PageEnd();

 protected:
  explicit BandPrinter(BandPrinterLayout layout);
  // Sends the band held in the buffer; `rows` is how many rows of it hold picture.
  virtual void OutputBand(int rows) = 0;

  void Send(std::span<const uint8_t> bytes) { device_.Write(bytes); }
  void Send(std::initializer_list<uint8_t> bytes) { device_.Write({bytes.begin(), bytes.size()}); }
  const uint8_t* BandRow(int row) const { return buffer_ + static_cast<size_t>(row) * kBandRowBytes; }
  int column_count() const { return columns_; }

 private:
  uint8_t* MutableRow(int row) { return buffer_ + static_cast<size_t>(row) * kBandRowBytes; }
  uint8_t* PreviousRow() { return MutableRow(kBandBufferRows); }

  BandPrinterLayout layout_;
  uint8_t* buffer_ = nullptr;  // band rows, then the previous dot row
  int columns_ = 0;
  Lpt1Device device_;
};

// The band printer of kinds 2..4 (nullptr for any other kind).
std::unique_ptr<BandPrinter> MakeBandPrinter(uint8_t kind);
const BandPrinterLayout& BandLayoutOf(uint8_t kind);
