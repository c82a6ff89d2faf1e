#pragma once
// The printer settings: which screen colours print as black dots and which printer kind is
// attached. They live in memory for the run and are kept in "print.prf" in the temporary
// directory (33 bytes, written when the settings dialog is confirmed, read at start-up).

#include <array>
#include <cstdint>

// Printer kinds.
inline constexpr uint8_t kPrinterGeneric = 1;
inline constexpr uint8_t kPrinterEpsonFx = 2;
inline constexpr uint8_t kPrinterEpsonLq = 3;
inline constexpr uint8_t kPrinterDeskJet = 4;

struct PrintSettings {
  // Bit (c mod 8) of byte (c div 8) is set when colour c prints; only colours 0..15 are used.
  std::array<uint8_t, 32> colours = {0x03};  // colours 0 and 1
  uint8_t kind = kPrinterEpsonFx;
};
inline constexpr int kPrintSettingsBytes = 33;
inline constexpr const char* kPrintSettingsFile = "print.prf";

extern PrintSettings CurrentPrintSettings;

bool PrintsColour(const PrintSettings& settings, int colour);
void TogglePrintedColour(PrintSettings& settings, int colour);
// A kind the printing code can drive (1..4).
bool IsPrinterKind(uint8_t kind);

// Writes the settings as one 33-byte record; false when the file cannot be written.
bool SavePrintSettings(const PrintSettings& settings);
// Reads "print.prf" when it holds exactly 33 bytes with a kind of 1..4; otherwise the
// settings stay as they are.
bool LoadPrintSettings(PrintSettings& settings);

// The printing unit's start: the default settings, the saved ones over them when the file is
// good, and the printer page of the options window.
void PrintingUnitInit();
