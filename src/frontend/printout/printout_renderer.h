#pragma once
// Turns the byte stream a printer receives into printed sheets. The printer understands the
// Epson languages (ESC/P 8-pin and 24-pin bit images, the ESC/P2 raster graphics) and PCL
// (raster graphics of the DeskJet), switching as printers with automatic language selection
// do: a PCL reset (ESC E) selects PCL, an Epson reset (ESC @) selects ESC/P; the stream
// starts in ESC/P. Text characters move the print position but are not drawn.
//
// A sheet comes out at a form feed, when PCL ejects the page (a reset or "ESC &l0H" after
// printing), when the personality changes, and at Finish for a sheet with dots on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "frontend/printout/printout_page.h"

namespace printout {

class PrinterLanguage;

class PrintoutRenderer {
 public:
  using PageHandler = std::function<void(PrintoutPage&&)>;

  explicit PrintoutRenderer(PageHandler on_page);
  ~PrintoutRenderer();
  PrintoutRenderer(const PrintoutRenderer&) = delete;
  PrintoutRenderer& operator=(const PrintoutRenderer&) = delete;

  // Takes the next bytes of the stream (a command may be split across calls).
  void Feed(std::span<const uint8_t> bytes);
  // The end of the stream: a sheet with dots on it comes out.
  void Finish();

 private:
  void Run();

  PageHandler on_page_;
  std::unique_ptr<PrinterLanguage> escp_;
  std::unique_ptr<PrinterLanguage> pcl_;
  PrinterLanguage* active_ = nullptr;
  std::vector<uint8_t> pending_;
  size_t start_ = 0;  // first byte of pending_ not yet interpreted
};

// Renders a whole stream.
std::vector<PrintoutPage> RenderPrintout(std::span<const uint8_t> stream);

}  // namespace printout
