// The screen dump: PrintScreenArea in the Generic kind (8-pin graphics through the BIOS) and
// through the band printers, the readiness check and the printer test box.

#include <algorithm>
#include <memory>
#include <string>

#include "codepage/cp852.h"
#include "help/band_printer.h"
#include "help/print_settings.h"
#include "help/printer_output.h"
#include "help/printing.h"
#include "platform/dos/printer.h"
#include "platform/video/bgi.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"

namespace {

constexpr uint16_t kLpt1 = 0;
constexpr uint8_t kEsc = 0x1B;
constexpr int kStripRows = 8;
constexpr int kMinPrintablePixels = 3;  // an area narrower or lower than this prints nothing

// One strip of 8 rows at s: the top row in bit 7. Rows at or beyond the area's height stay
// clear, so nothing below the area is printed.
void PrintGenericStrip(int x, int y, int width, int height, int s) {
  BiosPrint({0x0A, 0x0D, kEsc, 0x2A, 0x01, static_cast<uint8_t>(width & 0xFF), static_cast<uint8_t>(width >> 8)});
  const int rows = std::min(kStripRows, height - s);
  for (int i = 0; i < width && !PrinterError; ++i) {
    uint8_t column = 0;
    for (int j = 0; j < rows; ++j) {
      if (PrintsColour(CurrentPrintSettings, vpc::GetPixel(x + i, y + s + j))) column |= static_cast<uint8_t>(0x80 >> j);
    }
    BiosPrint({column});
  }
}

void PrintGeneric(int x, int y, int width, int height, bool last) {
  PrinterError = false;
  // Reset, lines of 24/216 inch (one strip of 8 pins), a left margin of 10 columns.
  BiosPrint({kEsc, 0x40, kEsc, 0x33, 0x18, kEsc, 0x6C, 0x0A});
  for (int s = 0; s < height && !PrinterError; s += kStripRows) PrintGenericStrip(x, y, width, height, s);
  BiosPrint({0x0D, 0x0A, kEsc, 0x40});
  if (last && PrinterReady()) BiosPrint({kEsc, 0x40, 0x0C});
}

bool PrintOnBandPrinter(uint8_t kind, int x, int y, int width, int height, bool last) {
  std::unique_ptr<BandPrinter> printer = MakeBandPrinter(kind);
  if (!printer->ready()) {
    PrinterError = true;
    return false;
  }
  printer->PrintBitmap(x, y, width, height);
  if (last) printer->PageEnd();
  const bool printed = !PrinterError;
  printer.reset();  // the finishing sequence and the close
  return printed && !PrinterError;
}

// Whether the area gives any dots on the printer of `kind`.
bool Printable(uint8_t kind, int width, int height) {
  if (width < kMinPrintablePixels || height < kMinPrintablePixels) return false;
  return kind == kPrinterGeneric || PlanBandJob(BandLayoutOf(kind), width, height).has_value();
}

}  // namespace

bool PrinterReady() { return vpc::PrinterStatus(kLpt1) == vpc::Printer::kStatusReady; }

void PrinterTest() {
  static const std::string title = codepage::Utf8ToCp852("Test drukarki");
  static const std::string ready = codepage::Utf8ToCp852("Drukarka gotowa jest do pracy");
  static const std::string not_ready[] = {
      codepage::Utf8ToCp852("\\bDrukarka nie jest gotowa do pracy."),
      "",
      codepage::Utf8ToCp852("\\l Ž Włóż kartkę papieru,"),
      codepage::Utf8ToCp852("\\l Ž Włącz drukarkę na linię (on linie),"),
      codepage::Utf8ToCp852("\\l Ž Ewentualnie sprawdz podłączenie."),
  };
  if (PrinterReady()) {
    const char* lines[] = {ready.c_str()};
    MessageBox(0, title.c_str(), lines, 0);
    return;
  }
  const char* lines[] = {not_ready[0].c_str(), not_ready[1].c_str(), not_ready[2].c_str(),
                         not_ready[3].c_str(), not_ready[4].c_str()};
  MessageBox(0, title.c_str(), lines, 4);
}

bool PrintScreenArea(int x, int y, int width, int height, bool last) {
  if (!PrinterReady()) return false;
  const uint8_t kind = CurrentPrintSettings.kind;
  // Checked before any byte goes out: an unknown kind or an area too small sends nothing.
  if (!IsPrinterKind(kind) || !Printable(kind, width, height)) return false;
  MouseHide();
  bool printed = false;
  if (kind == kPrinterGeneric) {
    PrintGeneric(x, y, width, height, last);
    printed = !PrinterError;
  } else {
    printed = PrintOnBandPrinter(kind, x, y, width, height, last);
  }
  MouseShow();
  return printed;
}
