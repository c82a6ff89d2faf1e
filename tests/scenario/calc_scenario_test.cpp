// The calculators run from the desktop, driven by keys and clicks on their key rectangles.
// Each case keys in a calculation, takes a shot, clears, keys in the expected result as plain
// entry and takes a second shot: the two screens must be the same, which checks the display
// without reading its digits.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "scenario/program_run.h"

namespace {

using scenario::ProgramRun;

// Icons 6 and 7 of the desktop; each calculator opens 15 pixels left of and above the pointer,
// and its client area starts 4 pixels right of and 24 below the window's corner.
constexpr int kMiniIconX = 265, kMiniIconY = 77;
constexpr int kEngIconX = 305, kEngIconY = 77;
constexpr int kMiniClientX = kMiniIconX - 15 + 4, kMiniClientY = kMiniIconY - 15 + 24;
constexpr int kEngClientX = kEngIconX - 15 + 4, kEngClientY = kEngIconY - 15 + 24;

std::string MiniKeyClick(int c, int r) {
  return "click " + std::to_string(kMiniClientX + c * 41 + 24) + " " + std::to_string(kMiniClientY + r * 29 + 61) +
         "\nwait 2 ticks\n";
}
// Keys typed before are still being pressed (each takes a tenth of a second): a click only
// counts once the calculator waits for input again.
std::string EngKeyClick(int c, int r) {
  return "wait 1000 ms\nclick " + std::to_string(kEngClientX + c * 41 + 24) + " " + std::to_string(kEngClientY + r * 26 + 59) +
         "\nwait 4 ticks\n";
}

// Types `text` one key at a time, slowly enough for the engineering calculator, which takes
// a tenth of a second for each key: the keyboard buffer would drop what a quick typist adds.
std::string Slow(const std::string& text) {
  std::string lines;
  for (char c : text) lines += std::string("key ") + c + "\nwait 200 ms\n";
  return lines;
}

// The pixels of a screen rectangle.
std::vector<uint8_t> Region(const vpc::IndexedImage& shot, int x, int y, int w, int h) {
  std::vector<uint8_t> out;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) out.push_back(shot.pixels[static_cast<size_t>(row * 640 + col)]);
  }
  return out;
}

struct ScreenCase {
  const char* what;
  std::string keys;      // script lines that do the calculation
  std::string expected;  // script lines that key in the expected display as plain entry
};

class CalcScenarioTest : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    WriteSilentSoundProfile();  // every key's spoken sound would shift the scripts' timing
  }

  // Runs the cases in one program run, each between `clear` lines, and compares the shots of
  // `region` (screen x, y, w, h).
  void RunCases(const std::string& open, const std::string& clear, const std::vector<ScreenCase>& cases, int x,
                int y, int w, int h) {
    std::string script = "wait 2000 ms\n" + open + "wait 500 ms\n";
    for (size_t i = 0; i < cases.size(); ++i) {
      script += clear + cases[i].keys + "wait 2000 ms\nshot got" + std::to_string(i) + "\n";
      script += clear + cases[i].expected + "wait 2000 ms\nshot want" + std::to_string(i) + "\n";
    }
    script += "key Esc\nwait 1000 ms\n";
    ASSERT_EQ(Run({}, script), 0) << Stderr();
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::vector<uint8_t> got = Region(Shot("got" + std::to_string(i)), x, y, w, h);
      const std::vector<uint8_t> want = Region(Shot("want" + std::to_string(i)), x, y, w, h);
      int differing = 0;
      const std::string where = scenario::Differences(got, want, &differing);
      EXPECT_EQ(differing, 0) << cases[i].what << " (positions relative to the region, row width " << w << ")\n"
                              << where;
    }
  }
};

TEST_F(CalcScenarioTest, MiniCalculatorDisplays) {
  const std::string open = "click " + std::to_string(kMiniIconX) + " " + std::to_string(kMiniIconY) + "\n";
  const std::vector<ScreenCase> cases = {
      {"no precedence", "type 2+3*4=\n", "type 20\n"},
      {"percent of a sum", "type 200+10%\n", "type 220\n"},
      {"percent of a product", "type 50*10%\n", "type 5\n"},
      {"sign of a result", "type 5+3=\ntype M\n", "type 8M\n"},
      {"division by zero", "type 5/0=\ntype 123+\n", "type 7/0=\n"},
      {"14 integer digits", "type 9999999999999+1=\n", "type 1/0=\n"},
      {"the 14th digit is dropped", "type 12345678901234\n", "type 1234567890123\n"},
      {"keys clicked on the keypad",
       MiniKeyClick(0, 3) + MiniKeyClick(3, 3) + MiniKeyClick(1, 3) + MiniKeyClick(3, 1) + MiniKeyClick(2, 1) +
           MiniKeyClick(3, 4),
       "type 27\n"},  // 1 + 2 * 9 = 27
      {"Backspace and the point after a result", "type 5+3=\nkey Backspace\ntype .\n", "type 0.\n"},
  };
  // The display: the black area inside its frame.
  RunCases(open, "key Delete\n", cases, kMiniClientX + 9, kMiniClientY + 11, 153, 26);
}

TEST_F(CalcScenarioTest, EngineeringCalculatorDisplays) {
  const std::string open = "click " + std::to_string(kEngIconX) + " " + std::to_string(kEngIconY) + "\n";
  const std::string sin = EngKeyClick(0, 3);
  // The options window opens at the pointer; its second check box is at (10, 30) inside it.
  const std::string radians = "wait 1000 ms\nmove 100 100\nwait 1000 ms\nkey F2\nwait 1000 ms\nclick 118 158\nwait 2 ticks\n"
                              "key Esc\nwait 1000 ms\n";
  const std::vector<ScreenCase> cases = {
      {"Sin 30 in degrees", sin + Slow("30") + "key Enter\n", Slow("0.5")},
      {"an operator continues from the result", Slow("2+3") + "key Enter\ntype +\n", Slow("5+")},
      {"Ans", Slow("2+3") + "key Enter\nkey Delete\ntype 2*a\nkey Enter\n", Slow("10")},
      {"Del removes Sin as one item", Slow("2*") + sin + "key Backspace\n", Slow("2*")},
      {"Hyp Sin", EngKeyClick(1, 2) + sin + Slow("0") + "key Enter\n", Slow("0")},
      {"a constant from the menu", "key F3\nwait 1000 ms\nkey Enter\nwait 1000 ms\n", Slow("299792458")},
      {"an invalid expression stays for correction", Slow("2+") + "key Enter\nwait 1500 ms\nkey Esc\nwait 500 ms\n",
       Slow("2+")},
      // Beyond the extended range the engine goes on with infinity: refused as out of range.
      {"an overflow is an error, not a number", Slow("1e4932*10") + "key Enter\nwait 1500 ms\nkey Esc\nwait 500 ms\n",
       Slow("1e4932*10")},
      {"Sin 30 in radians after the switch", radians + sin + Slow("30") + "key Enter\n",
       Slow("-9.88031624092862e-01")},
  };
  // The display panel.
  RunCases(open, "key Delete\n", cases, kEngClientX + 9, kEngClientY + 12, 195, 24);
}

TEST_F(CalcScenarioTest, EngineeringMemorySurvivesAClose) {
  const std::string open = "click " + std::to_string(kEngIconX) + " " + std::to_string(kEngIconY) + "\nwait 500 ms\n";
  const std::string script = "wait 2000 ms\nshot desktop\n" + open + "shot fresh\ntype 6+1\nkey m\nwait 2000 ms\nshot stored\n"
                             "key Esc\nwait 300 ms\n" + open + "shot reopened\ntype 2*\nkey r\nwait 2000 ms\n"
                             "shot recalled\nkey Delete\ntype 2*7\nwait 2000 ms\nshot typed\n"
                             "key Delete\ntype 2+\nkey Enter\nwait 2000 ms\nshot error\nkey Esc\nwait 300 ms\n"
                             "key Delete\ntype 2)\nkey Enter\nwait 2000 ms\nshot error2\nkey Esc\nwait 300 ms\n"
                             "key Esc\nwait 1000 ms\nshot closed\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  // Colours 6, 7 and 8 of the keys hold their own values while the window is open only.
  const vpc::IndexedImage desktop = Shot("desktop");
  const vpc::IndexedImage fresh = Shot("fresh");
  for (int colour : {6, 7, 8}) EXPECT_NE(fresh.palette[colour], desktop.palette[colour]) << colour;
  EXPECT_EQ(fresh.palette[8], 0xE34545u) << "(56, 17, 17) in 8-bit components";
  EXPECT_EQ(Shot("closed").palette, desktop.palette);
  // The memory indicator: off at each opening, on after "Mem".
  const int ix = kEngClientX + 67, iy = kEngClientY + 41;
  EXPECT_EQ(Region(Shot("fresh"), ix, iy, 40, 9), Region(Shot("reopened"), ix, iy, 40, 9));
  EXPECT_NE(Region(Shot("fresh"), ix, iy, 40, 9), Region(Shot("stored"), ix, iy, 40, 9));
  // "MR/C" after reopening brings the 7 back.
  const int dx = kEngClientX + 9, dy = kEngClientY + 12;
  EXPECT_EQ(Region(Shot("recalled"), dx, dy, 195, 24), Region(Shot("typed"), dx, dy, 195, 24));
  // An invalid expression: the engine's error box covers the middle of the screen, with the
  // description of its error ("2+" ends too soon, "2)" closes a bracket never opened).
  const std::vector<uint8_t> no_box = Region(Shot("typed"), 220, 200, 200, 60);
  EXPECT_NE(Region(Shot("error"), 220, 200, 200, 60), no_box);
  EXPECT_NE(Region(Shot("error2"), 220, 200, 200, 60), no_box);
  EXPECT_NE(Region(Shot("error"), 220, 200, 200, 60), Region(Shot("error2"), 220, 200, 200, 60));
}

TEST_F(CalcScenarioTest, MiniCalculatorWithoutItsKeypadSaysSoAndCloses) {
  // An empty keypad file cannot be shown (a missing one would be laid out again).
  LayOutDriveC();
  bool emptied = false;
  for (const auto& entry : scenario::fs::directory_iterator(drive_c() / "WERTOLAN" / "KALK")) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "minikalk.bin") continue;
    std::ofstream(entry.path(), std::ios::trunc).flush();
    emptied = scenario::fs::file_size(entry.path()) == 0;
  }
  ASSERT_TRUE(emptied);
  const std::string open = "click " + std::to_string(kMiniIconX) + " " + std::to_string(kMiniIconY) + "\n";
  ASSERT_EQ(Run({}, "wait 2000 ms\nshot desktop\n" + open + "wait 1000 ms\nshot box\nkey Esc\nwait 1000 ms\n"
                    "shot after\n"),
            0)
      << Stderr();
  const vpc::IndexedImage desktop = Shot("desktop");
  // While the error box is up the window has no keys: the second key row is bare face.
  const std::vector<uint8_t> row = Region(Shot("box"), kMiniClientX + 7, kMiniClientY + 79, 157, 22);
  EXPECT_EQ(row, std::vector<uint8_t>(row.size(), 2));
  // Once the box is closed, so is the calculator, with the display colour given back
  // (compared below the desktop window, whose icons move).
  EXPECT_EQ(Region(Shot("after"), 240, 200, 200, 100), Region(desktop, 240, 200, 200, 100));
  EXPECT_EQ(Shot("after").palette, desktop.palette);
}

}  // namespace
