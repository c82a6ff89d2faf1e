// The printer settings: "print.prf" written by the dialog and read at start, only when whole
// and sound; the dialog's kind buttons, colour boxes, "Negacja kolorów", OK and "Anuluj".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "help/help_fixture.h"
#include "help/print_settings.h"
#include "help/printing.h"
#include "ui/options_slots.h"

namespace help_testing {
namespace {

// Checks the printer settings from both ends: PrintingUnitInit loads the settings file into
// CurrentPrintSettings, and the dialog edits those settings by clicks and saves them on OK. The
// settings are a global that outlives a test, so SetUp puts the defaults back before each one.
// Record builds the expected file bytes, so reading and writing are held to the same layout. The
// dialog tests add scripted steps that run while the window is open and check the outcome once it
// has closed.
class PrintSettingsTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    CurrentPrintSettings = PrintSettings{};
  }
  std::filesystem::path SettingsFile() const { return HostPath("TEMP/PRINT.PRF"); }
  void WriteSettingsFile(const std::string& bytes) { vpc::testing::WriteHostFile(SettingsFile(), bytes); }
  // The file is 33 bytes: colours 0 to 7 in byte 0, colours 8 to 15 in byte 1, zeros up to byte
  // 31, and the printer kind in byte 32.
  static std::string Record(uint8_t colours_low, uint8_t colours_high, uint8_t kind) {
    std::string record(33, '\0');
    record[0] = static_cast<char>(colours_low);
    record[1] = static_cast<char>(colours_high);
    record[32] = static_cast<char>(kind);
    return record;
  }
};

TEST_F(PrintSettingsTest, DefaultsAreColoursZeroAndOneOnTheEpsonFx) {
  PrintingUnitInit();
  EXPECT_EQ(PrintedColourSet(), 0x0003);
  EXPECT_EQ(CurrentPrintSettings.kind, kPrinterEpsonFx);
  EXPECT_EQ(OptionsSlotOf(7).name, codepage::Utf8ToCp852("\\c\\nDrukarka"));
  EXPECT_EQ(OptionsSlotOf(7).icon_file, "_DRUKUJ.BIN");
  EXPECT_EQ(OptionsSlotOf(7).page, &PrinterDialog);
}

TEST_F(PrintSettingsTest, AGoodFileIsReadAtStart) {
  WriteSettingsFile(Record(0x81, 0x40, kPrinterDeskJet));
  PrintingUnitInit();
  // The low byte comes first: 0x81 and 0x40 give 0x4081, which is colours 0, 7 and 14.
  EXPECT_EQ(PrintedColourSet(), 0x4081);
  EXPECT_EQ(CurrentPrintSettings.kind, kPrinterDeskJet);
}

TEST_F(PrintSettingsTest, ABadFileLeavesTheDefaults) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Kinds 0 and 5 lie just outside the four valid ones, while the wrong lengths carry kind 1, so
  // only their size can reject them. The 0xFF colour bytes differ from the default 0x0003, so a
  // record taken by mistake would show.
  const Case cases[] = {
      {"kind 0", Record(0xFF, 0xFF, 0)},
      {"kind 5", Record(0xFF, 0xFF, 5)},
      {"32 bytes", Record(0xFF, 0xFF, 1).substr(0, 32)},
      {"34 bytes", Record(0xFF, 0xFF, 1) + "x"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettingsFile(c.bytes);
    PrintingUnitInit();
    EXPECT_EQ(PrintedColourSet(), 0x0003);
    EXPECT_EQ(CurrentPrintSettings.kind, kPrinterEpsonFx);
  }
}

TEST_F(PrintSettingsTest, TheColourSetIsBitCOfByteCDiv8) {
  PrintSettings settings;
  // The default set already holds colour 1, which would spoil the last check. Colour 9 is bit 1 of
  // byte 1, and colour 1 is the same bit of byte 0, so a wrong byte index is caught.
  settings.colours = {};
  TogglePrintedColour(settings, 9);
  EXPECT_EQ(settings.colours[1], 0x02);
  EXPECT_TRUE(PrintsColour(settings, 9));
  EXPECT_FALSE(PrintsColour(settings, 1));
}

// The dialog, 17 pixels up-left of the pointer.
class PrinterDialogTest : public PrintSettingsTest {
 protected:
  void OpenDialog(std::vector<Step> steps) {
    // The window opens relative to the pointer, so it needs a fixed spot before the dialog starts.
    mouse.HostMoveTo(200, 150);
    EXPECT_TRUE(Play(std::move(steps), [] { PrinterDialog(); }));
    EXPECT_EQ(Depth(), 0);
  }
};

TEST_F(PrinterDialogTest, OkKeepsTheChoicesAndWritesTheRecord) {
  int window_x = 0;
  std::string title;
  OpenDialog({WhenDepth(1,
                        [&] {
                          // Position and title can only be read while the window is open, so the
                          // step stores them for the checks after the dialog.
                          window_x = TopWindow->x1;
                          title = TopTitle();
                          ClickClient(20, 62);  // "Epson LQ Emulation (24-igły)"
                        }),
              Then([&] { ClickClient(234, 46); }),   // colour 5
              Then([&] { ClickClient(250, 120); }),  // "Negacja kolorów"
              Then([&] { ClickClient(35, 138); })});  // OK
  EXPECT_EQ(title, "Drukarka");
  EXPECT_EQ(window_x, 200 - 17);
  EXPECT_EQ(CurrentPrintSettings.kind, kPrinterEpsonLq);
  // The default 0x0003 with colour 5 toggled is 0x0023, and its 16-bit complement is 0xFFDC.
  EXPECT_EQ(PrintedColourSet(), 0xFFDC);  // not (0, 1 and 5)
  EXPECT_EQ(vpc::testing::ReadHostFile(SettingsFile()), Record(0xDC, 0xFF, kPrinterEpsonLq));
}

TEST_F(PrinterDialogTest, NegationTwiceRestoresTheSet) {
  SetPrintedColourSet(0x1234);
  OpenDialog({WhenDepth(1, [&] { ClickClient(250, 120); }), Then([&] { ClickClient(250, 120); }),
              Then([&] { ClickClient(35, 138); })});
  EXPECT_EQ(PrintedColourSet(), 0x1234);
}

TEST_F(PrinterDialogTest, CancelAndEscPutTheSettingsBackAndWriteNothing) {
  // SetUp runs once for both rounds, so the Esc round starts from whatever the "Anuluj" round put
  // back.
  for (bool by_esc : {false, true}) {
    SCOPED_TRACE(by_esc ? "Esc" : "Anuluj");
    OpenDialog({WhenDepth(1, [&] { ClickClient(20, 22); }),  // "Generic"
                Then([&] { ClickClient(204, 26); }),          // colour 0
                Then([&, by_esc] {
                  if (by_esc) {
                    Esc();
                  } else {
                    ClickClient(95, 138);
                  }
                })});
    EXPECT_EQ(CurrentPrintSettings.kind, kPrinterEpsonFx);
    EXPECT_EQ(PrintedColourSet(), 0x0003);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  }
}

}  // namespace
}  // namespace help_testing
