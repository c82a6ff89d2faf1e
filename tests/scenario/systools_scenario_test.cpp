// System information and the program options in the whole program, headless: the preferences
// file across two runs, the live palette and its cancel, the button swap, the clock set from
// the clock page, and the system window's memory and drive lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "platform/dos/dos_disk.h"
#include "scenario/program_run.h"
#include "scenario/reference_screen.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramRun;
using scenario::ReadAll;
using scenario::ReferenceScreen;

constexpr int kFace = 2;

// Screen points of the steps below. The desktop window's client area starts at (14, 44); the
// options window opens 15 left of and 25 above the pointer that chose icon 12, a page 17
// pixels up-left of the pointer that chose its slot, and a client area lies (4, 25) inside
// its window's corner.
constexpr char kOpenSystemInfo[] = "click 177 141\n";
constexpr char kOpenOptions[] = "click 218 140\nwait 100 ms\n";
constexpr char kOpenDesktopPage[] = "click 238 168\nwait 100 ms\n";
constexpr char kOpenPalettePage[] = "click 300 168\nwait 100 ms\n";
constexpr char kOpenMousePage[] = "click 362 168\nwait 100 ms\n";
constexpr char kOpenClockPage[] = "click 238 227\nwait 100 ms\n";
// In the desktop page (client at (225, 176)).
constexpr char kPattern3[] = "click 368 214\n";
constexpr char kDesktopOk[] = "click 260 386\nwait 100 ms\n";
// In the colour page (client at (287, 176)).
constexpr char kDefaultVga[] = "click 486 300\nwait 200 ms\nkey PgDn\nkey Enter\nwait 100 ms\n";
constexpr char kPaletteOk[] = "click 322 356\nwait 100 ms\n";
constexpr char kPaletteCancel[] = "click 382 356\nwait 100 ms\n";
// In the mouse page (client at (349, 176)).
constexpr char kSwapBox[] = "click 362 277\nwait 100 ms\n";
constexpr char kMouseCancelRight[] = "click 444 316 right\nwait 100 ms\n";
// In the clock page (client at (225, 235)).
constexpr char kHourUp[] = "click 269 317\nwait 100 ms\n";
constexpr char kClockSet[] = "click 260 375\nwait 1 ticks\n";

std::string Script(std::initializer_list<const char*> steps) {
  std::string script = "wait 500 ms\n";
  for (const char* step : steps) script += step;
  return script;
}

std::vector<uint32_t> PaletteOf(const ColourScheme& scheme) {
  ReferenceScreen reference;
  return reference.Palette(scheme);
}

// Where `text` (code page 852) stands in `shot` drawn in `style` on the face colour: the
// top-left corners of the places whose pixels match it exactly, searched in the rectangle.
std::vector<std::pair<int, int>> FindText(const vpc::IndexedImage& shot, const std::string& text, TextStyle style,
                                          int x1, int y1, int x2, int y2) {
  ReferenceScreen reference;
  vpc::SetFillStyle(vpc::kSolidFill, kFace);
  vpc::Bar(0, 0, 639, 479);
  constexpr int kAt = 20;
  DrawText(style, kAt, kAt, text);
  const std::vector<uint8_t> drawn = reference.Pixels();
  const int w = TextWidth(style, text) + 1;
  const int h = 14;
  std::vector<std::pair<int, int>> found;
  for (int y = y1; y <= y2 && y + h <= 480; ++y) {
    for (int x = x1; x <= x2 && x + w <= 640; ++x) {
      bool same = true;
      for (int dy = 0; dy < h && same; ++dy) {
        for (int dx = 0; dx < w && same; ++dx) {
          same = shot.pixels[(y + dy) * 640 + x + dx] == drawn[(kAt + dy) * 640 + kAt + dx];
        }
      }
      if (same) found.emplace_back(x, y);
    }
  }
  return found;
}

std::string Cp(std::string_view utf8) { return codepage::Utf8ToCp852(utf8); }

using SystoolsScenarioTest = ProgramRun;

TEST_F(SystoolsScenarioTest, SavedPreferencesShowOnTheNextStartAndRoundTripByteForByte) {
  ASSERT_EQ(Run({"--date", "2001-02-03T10:25:50"}, Script({kOpenOptions, kOpenDesktopPage, kPattern3, kDesktopOk,
                                                            "shot repainted\n", kOpenPalettePage, kDefaultVga,
                                                            kPaletteOk})),
            0)
      << Stderr();
  {
    // The repaint of the desktop page leaves the clock showing.
    ReferenceScreen clock;
    clock.Desktop("10:25");
    const std::vector<uint8_t> reference = clock.Pixels();
    const vpc::IndexedImage repainted = Shot("repainted");
    int differing = 0;
    for (int y = 461; y <= 472; ++y) {
      for (int x = 35; x <= 75; ++x) differing += repainted.pixels[y * 640 + x] != reference[y * 640 + x] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "the clock after the repaint";
  }
  const fs::path prefs = drive_c() / "TEMP" / "PREFS.PRF";
  const std::string first = ReadAll(prefs);
  ASSERT_EQ(first.size(), 119u);
  EXPECT_EQ(first[0], 3);
  EXPECT_EQ(static_cast<uint8_t>(first[2 + 6 * 1 + 4]), 40);  // colour 1 of "Default VGA": 0, 0, 40

  // The next start shows both, and saving again writes the same bytes.
  ASSERT_EQ(Run({}, Script({"shot start\n", kOpenOptions, kOpenPalettePage, kPaletteOk})), 0) << Stderr();
  EXPECT_EQ(ReadAll(prefs), first);
  const vpc::IndexedImage start = Shot("start");
  EXPECT_EQ(start.palette, PaletteOf({{{0, 0, 0}, {0, 0, 40}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42},
                                       {42, 21, 0}, {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {0, 63, 0},
                                       {0, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 0}, {63, 63, 63}}}));
  ReferenceScreen expected;
  vpc::SetFillPattern(DesktopPatterns[3], 5);
  vpc::Bar(0, 0, 639, 479);
  const std::vector<uint8_t> pattern = expected.Pixels();
  int differing = 0;
  for (int y = 250; y < 450; ++y) {
    for (int x = 0; x < 640; ++x) differing += start.pixels[y * 640 + x] != pattern[y * 640 + x] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "the desktop below its window shows pattern 3 in colour 5";
}

TEST_F(SystoolsScenarioTest, TheOptionsWindowShowsTheIconsOfItsFivePages) {
  ASSERT_EQ(Run({}, Script({kOpenOptions, "shot options\n"})), 0) << Stderr();
  const vpc::IndexedImage shot = Shot("options");
  // The client area of the options window is at (207, 140); the icons 2 pixels inside their
  // buttons. The keyboard's "_KLAWIATURA.BIN" is found as "_KLAWIAT.BIN".
  constexpr int kSlots[][2] = {{13, 10}, {75, 10}, {137, 10}, {199, 10}, {13, 69}};
  for (const auto& [bx, by] : kSlots) {
    int marks = 0;
    for (int y = 140 + by + 2; y < 140 + by + 34; ++y) {
      for (int x = 207 + bx + 2; x < 207 + bx + 34; ++x) marks += shot.pixels[y * 640 + x] != kFace ? 1 : 0;
    }
    EXPECT_GT(marks, 100) << "slot at (" << bx << ", " << by << ")";
  }
}

TEST_F(SystoolsScenarioTest, DefaultVgaThenCancelRestoresTheDac) {
  ASSERT_EQ(Run({}, Script({kOpenOptions, kOpenPalettePage, kDefaultVga, "shot vga\n", kPaletteCancel,
                            "shot back\n"})),
            0)
      << Stderr();
  EXPECT_NE(Shot("vga").palette, PaletteOf(DefaultScheme));
  EXPECT_EQ(Shot("back").palette, PaletteOf(DefaultScheme));
  EXPECT_FALSE(fs::exists(drive_c() / "TEMP" / "PREFS.PRF"));
}

TEST_F(SystoolsScenarioTest, TheButtonSwapActsAtOnceAndCancelUndoesIt) {
  // Swapped, only the right button presses "Anuluj"; after it the left one is primary again.
  ASSERT_EQ(Run({}, Script({kOpenOptions, "shot options\n", kOpenMousePage, kSwapBox, kMouseCancelRight,
                            "shot cancelled\n", kOpenMousePage, "shot again\n"})),
            0)
      << Stderr();
  const vpc::IndexedImage options = Shot("options");
  const vpc::IndexedImage cancelled = Shot("cancelled");
  const vpc::IndexedImage again = Shot("again");
  int closed_differs = 0;
  int reopened_differs = 0;
  // The mouse page covers (345, 151)..(600, 335).
  for (int y = 200; y < 330; ++y) {
    for (int x = 470; x < 595; ++x) {
      closed_differs += cancelled.pixels[y * 640 + x] != options.pixels[y * 640 + x] ? 1 : 0;
      reopened_differs += again.pixels[y * 640 + x] != options.pixels[y * 640 + x] ? 1 : 0;
    }
  }
  EXPECT_EQ(closed_differs, 0) << "the right button closed the page";
  EXPECT_GT(reopened_differs, 1000) << "the left button opened it again";
}

TEST_F(SystoolsScenarioTest, ATimeSetToAnotherHourShowsOnTheBottomBarAtOnce) {
  ASSERT_EQ(Run({"--date", "2001-02-03T10:25:50"},
                Script({kOpenOptions, kOpenClockPage, kHourUp, kClockSet, "shot set\n"})),
            0)
      << Stderr();
  ReferenceScreen expected;
  expected.Desktop("11:25");
  const std::vector<uint8_t> reference = expected.Pixels();
  const vpc::IndexedImage shot = Shot("set");
  int differing = 0;
  for (int y = 459; y <= 475; ++y) {
    for (int x = 32; x <= 80; ++x) differing += shot.pixels[y * 640 + x] != reference[y * 640 + x] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "the clock box shows 11:25";
}

TEST_F(SystoolsScenarioTest, TheSystemWindowShowsTheCmosMemoryAndExactlyTheMappedDrives) {
  const fs::path drive_e = dir_ / "e";
  fs::create_directories(drive_e);
  ASSERT_EQ(Run({"--drive", "E=" + drive_e.string()}, Script({kOpenSystemInfo, "wait 5000 ms\n", "shot info\n"})),
            0)
      << Stderr();
  const vpc::IndexedImage info = Shot("info");
  // CMOS 15h = 80h, 16h = 02h: 640 kB.
  EXPECT_EQ(FindText(info, Cp("Konwencjonalna: 655.360 B."), 0, 100, 100, 300, 250).size(), 1u);

  const auto c_line = FindText(info, "Dysk (C:)", 0, 100, 150, 300, 450);
  ASSERT_EQ(c_line.size(), 1u);
  const auto [x0, y0] = c_line.front();
  EXPECT_EQ(FindText(info, "Dysk (E:)", 0, x0, y0 + 28, x0, y0 + 28).size(), 1u);
  // D:, F: and G: are not mapped: their lines stay empty.
  for (int line : {1, 3, 4}) {
    int marks = 0;
    for (int y = y0 + 14 * line; y < y0 + 14 * line + 12; ++y) {
      for (int x = x0; x < x0 + 190; ++x) marks += info.pixels[y * 640 + x] != kFace ? 1 : 0;
    }
    EXPECT_EQ(marks, 0) << "line " << line;
  }
  // The sizes as DOS reports them (at most 2 GiB).
  for (const auto& [folder, y] : {std::pair{drive_c(), y0}, std::pair{drive_e, y0 + 28}}) {
    const fs::space_info host = fs::space(folder);
    const vpc::DosDiskSpace dos = vpc::DiskSpaceFor(host.capacity, host.available);
    const std::string size = IntToTextSeparated(static_cast<int32_t>(dos.total_bytes() / 1024)) + " kB";
    EXPECT_EQ(FindText(info, size, 0, x0 + 68, y, x0 + 68, y).size(), 1u) << size;
  }
}

}  // namespace
