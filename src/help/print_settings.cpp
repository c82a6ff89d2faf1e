/*
 * Keeps the current printer settings in memory and moves them to and from a fixed 33-byte record
 * on disk. PrintingUnitInit must run first: it sets the defaults, lets a valid file replace them
 * and registers the dialog as an options page. After that the print code tests pixels against the
 * colour bits, while the dialog edits the same global object and saves it.
 */
#include "help/print_settings.h"

#include <string>

#include "codepage/cp852.h"
#include "help/printing.h"
#include "platform/dos/dos_files.h"
#include "ui/options_slots.h"
#include "ui/paths.h"

namespace {

constexpr int kPrinterOptionsSlot = 7;
constexpr int kKindOffset = 32;

}  // namespace

PrintSettings CurrentPrintSettings;

// Colour 10 is bit 2 of byte 1. A value outside 0..255 counts as not printing, which also keeps
// the index inside the 32 bytes.
bool PrintsColour(const PrintSettings& settings, int colour) {
  if (colour < 0 || colour > 255) return false;
  return (settings.colours[static_cast<size_t>(colour / 8)] >> (colour % 8) & 1) != 0;
}

void TogglePrintedColour(PrintSettings& settings, int colour) {
  if (colour < 0 || colour > 255) return;
  settings.colours[static_cast<size_t>(colour / 8)] ^= static_cast<uint8_t>(1 << (colour % 8));
}

bool IsPrinterKind(uint8_t kind) { return kind >= kPrinterGeneric && kind <= kPrinterDeskJet; }

uint16_t PrintedColourSet() {
  return static_cast<uint16_t>(CurrentPrintSettings.colours[0] | CurrentPrintSettings.colours[1] << 8);
}

// Replaces colours 0..15 only; bytes 2..31 keep their bits. 0x8003 gives bytes 0x03 and 0x80, so
// colours 0, 1 and 15 print.
void SetPrintedColourSet(uint16_t colours) {
  CurrentPrintSettings.colours[0] = static_cast<uint8_t>(colours & 0xFF);
  CurrentPrintSettings.colours[1] = static_cast<uint8_t>(colours >> 8);
}

bool SavePrintSettings(const PrintSettings& settings) {
  uint8_t record[kPrintSettingsBytes];
  for (int i = 0; i < kKindOffset; ++i) record[i] = settings.colours[static_cast<size_t>(i)];
  record[kKindOffset] = settings.kind;
  uint16_t handle = 0;
  if (vpc::DosCreate(TempPath(kPrintSettingsFile), 0, handle) != vpc::kDosOk) return false;
  uint16_t done = 0;
  const bool written = vpc::DosWrite(handle, record, kPrintSettingsBytes, done) == vpc::kDosOk &&
                       done == kPrintSettingsBytes;
  // Closed even after a failed write, so the handle is not leaked.
  const bool closed = vpc::DosClose(handle) == vpc::kDosOk;
  return written && closed;
}

bool LoadPrintSettings(PrintSettings& settings) {
  uint16_t handle = 0;
  if (vpc::DosOpen(TempPath(kPrintSettingsFile), vpc::kDosOpenRead, handle) != vpc::kDosOk) return false;
  // One byte more than the record shows a file that is too long.
  uint8_t record[kPrintSettingsBytes + 1];
  uint16_t done = 0;
  const bool read = vpc::DosRead(handle, record, sizeof record, done) == vpc::kDosOk;
  vpc::DosClose(handle);
  // Checked before the first assignment, so a rejected file cannot leave the settings half
  // changed.
  if (!read || done != kPrintSettingsBytes || !IsPrinterKind(record[kKindOffset])) return false;
  for (int i = 0; i < kKindOffset; ++i) settings.colours[static_cast<size_t>(i)] = record[i];
  settings.kind = record[kKindOffset];
  return true;
}

void PrintingUnitInit() {
  CurrentPrintSettings = PrintSettings{};
  LoadPrintSettings(CurrentPrintSettings);
  static const std::string name = codepage::Utf8ToCp852("\\c\\nDrukarka");
  RegisterOptionsSlot(kPrinterOptionsSlot, name, "_DRUKUJ.BIN", &PrinterDialog);
}
