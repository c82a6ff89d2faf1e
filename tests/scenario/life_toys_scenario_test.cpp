// Life and the three toys as a user meets them through the desktop: the patterns and their
// cell counts, a blinker and a block, a glider at the edge, presses off the board, the quit
// question freezing the colony, the window put away on closing, the pupils of the eyes, and
// the line art and stars windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "codepage/cp852.h"
#include "platform/machine/machine.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"
#include "platform/video/video_fixture.h"
#include "scenario/program_run.h"
#include "toys/eyes.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

using scenario::ProgramRun;

// The Life icon's centre; the window opens 17 pixels up and left of the pointer, so its client
// area starts at (105, 84).
constexpr int kLifeIconX = 118;
constexpr int kLifeIconY = 77;
constexpr int kBoardX = 105;
constexpr int kBoardY = 84;

// Buttons (screen centres) and the pattern menu's rows below the "Kolonie" button.
constexpr int kStartX = kBoardX + 3 + 56, kStartY = kBoardY + 257 + 9;
constexpr int kColoniesX = kBoardX + 3 + 27, kColoniesY = kBoardY + 278 + 9;
constexpr int kMenuItemX = kColoniesX + 35;
constexpr int kMenuFirstItemY = kColoniesY + 10;
constexpr int kExitButtonX = 14, kExitButtonY = 467;

constexpr int kBlack = 0;
constexpr int kWhite = 15;

using Cell = std::pair<int, int>;  // (column, row)
using CellSet = std::set<Cell>;

std::string OpenLife() { return "wait 1500 ms\nclick " + std::to_string(kLifeIconX) + " " + std::to_string(kLifeIconY) + "\nwait 300 ms\n"; }

std::string ClickCell(int column, int row) {
  return "click " + std::to_string(kBoardX + 5 * (column - 1) + 2) + " " + std::to_string(kBoardY + 5 * (row - 1) + 2) +
         "\nwait 100 ms\n";
}

std::string Click(int x, int y, int wait_ms = 200) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait " + std::to_string(wait_ms) + " ms\n";
}

int Px(const vpc::IndexedImage& shot, int x, int y) { return shot.pixels[static_cast<size_t>(y) * shot.width + x]; }

// The live cells the board shows: a white 4 x 4 square with black on its right and bottom.
CellSet LiveCells(const vpc::IndexedImage& shot) {
  CellSet cells;
  for (int column = 1; column <= 70; ++column) {
    for (int row = 1; row <= 50; ++row) {
      const int x = kBoardX + 5 * (column - 1);
      const int y = kBoardY + 5 * (row - 1);
      bool live = Px(shot, x + 4, y + 4) == kBlack && Px(shot, x + 4, y) == kBlack;
      for (int dy = 0; dy < 4 && live; ++dy) {
        for (int dx = 0; dx < 4 && live; ++dx) live = Px(shot, x + dx, y + dy) == kWhite;
      }
      if (live) cells.insert({column, row});
    }
  }
  return cells;
}

bool SameRegion(const vpc::IndexedImage& a, const vpc::IndexedImage& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (Px(a, x, y) != Px(b, x, y)) return false;
    }
  }
  return true;
}

int CountColour(const vpc::IndexedImage& shot, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += Px(shot, x, y) == colour ? 1 : 0;
  }
  return n;
}

// Whether the screen shows the markup line `utf8` as a message box draws it, in dark ink on the
// face colour, anywhere in the rectangle: the line is drawn on a machine of our own and its ink
// looked for, the ink alone (a longer number leaves more ink beside it).
bool ShowsLine(const vpc::IndexedImage& shot, const std::string& utf8, int x1, int y1, int x2, int y2) {
  vpc::Machine machine;
  vpc::Vga& vga = machine.Add(std::make_unique<vpc::Vga>(machine));
  machine.Add(std::make_unique<vpc::Bgi>(machine, vga));
  int driver = vpc::kDetect, mode = 0;
  vpc::InitGraph(driver, mode, "");
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(0, 0, vpc::GetMaxX(), vpc::GetMaxY());
  ResetTextDefaults();
  DefaultStyle = 0;  // as message boxes draw their lines
  constexpr int kWidth = 400, kHeight = 18, kMargin = 6;
  DrawMarkupText(kMargin, kMargin, kWidth, codepage::Utf8ToCp852(utf8));
  // The drawn line's bounding box, as ink (true) or face.
  int left = kWidth, right = -1, top = kHeight + 2 * kMargin, bottom = -1;
  for (int y = 0; y < kHeight + 2 * kMargin; ++y) {
    for (int x = 0; x < kWidth + 2 * kMargin; ++x) {
      if (vpc::testing::PlanePixel(vga, x, y) == kColourFace) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return false;
  std::vector<std::vector<bool>> ink(bottom - top + 1, std::vector<bool>(right - left + 1));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) ink[y - top][x - left] = vpc::testing::PlanePixel(vga, x, y) == kBlack;
  }
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  for (int oy = y1; oy + h - 1 <= y2; ++oy) {
    for (int ox = x1; ox + w - 1 <= x2; ++ox) {
      bool match = true;
      for (int y = 0; y < h && match; ++y) {
        for (int x = 0; x < w && match; ++x) {
          const int colour = Px(shot, ox + x, oy + y);
          match = ink[y][x] ? colour == kBlack : colour == kColourFace;
        }
      }
      if (match) return true;
    }
  }
  return false;
}

class LifeToysScenario : public ProgramRun {};

TEST_F(LifeToysScenario, PatternsShowTheirCellCountsOnTheBoardAndInTheStatistics) {
  struct Case {
    int item;
    size_t cells;
  };
  constexpr int kStatisticsX = kBoardX + 61 + 27, kStatisticsY = kColoniesY;
  for (const Case& c : {Case{3, 475}, Case{4, 231}, Case{2, 247}}) {
    SCOPED_TRACE(c.item);
    const std::string script = OpenLife() + Click(kColoniesX, kColoniesY) +
                               Click(kMenuItemX, kMenuFirstItemY + 20 * (c.item - 1), 300) + "shot pattern\n" +
                               Click(kStatisticsX, kStatisticsY, 400) + "shot statistics\n";
    ASSERT_EQ(Run({}, script), 0) << Stderr();
    EXPECT_EQ(LiveCells(Shot("pattern")).size(), c.cells);
    const auto statistics = Shot("statistics");
    EXPECT_TRUE(ShowsLine(statistics, "Ilość żywych bakterii: " + std::to_string(c.cells) + ".", 100, 150, 540, 330));
    EXPECT_FALSE(ShowsLine(statistics, "Ilość żywych bakterii: " + std::to_string(c.cells + 1) + ".", 100, 150, 540, 330));
    EXPECT_TRUE(ShowsLine(statistics, "Aktualne pokolenie: 0.", 100, 150, 540, 330));
  }
}

TEST_F(LifeToysScenario, BlinkerOscillatesAndBlockStaysStill) {
  std::string script = OpenLife();
  for (const Cell& c : {Cell{10, 20}, Cell{11, 20}, Cell{12, 20}, Cell{40, 30}, Cell{41, 30}, Cell{40, 31}, Cell{41, 31}}) {
    script += ClickCell(c.first, c.second);
  }
  script += "shot drawn\n" + Click(kStartX, kStartY, 5);
  for (int i = 0; i < 8; ++i) script += "wait " + std::to_string(3 + i) + " ms\nshot run" + std::to_string(i) + "\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();

  const CellSet block = {{40, 30}, {41, 30}, {40, 31}, {41, 31}};
  const CellSet across = {{10, 20}, {11, 20}, {12, 20}};
  const CellSet down = {{11, 19}, {11, 20}, {11, 21}};
  CellSet drawn = block;
  drawn.insert(across.begin(), across.end());
  EXPECT_EQ(LiveCells(Shot("drawn")), drawn);
  int seen_across = 0;
  int seen_down = 0;
  for (int i = 0; i < 8; ++i) {
    CellSet cells = LiveCells(Shot("run" + std::to_string(i)));
    for (const Cell& c : block) EXPECT_EQ(cells.erase(c), 1u) << "block cell " << c.first << "," << c.second;
    if (cells == across) ++seen_across;
    if (cells == down) ++seen_down;
    EXPECT_TRUE(cells == across || cells == down) << "shot " << i;
  }
  EXPECT_GT(seen_across, 0);
  EXPECT_GT(seen_down, 0);
}

TEST_F(LifeToysScenario, GliderAtTheEdgeStopsAtTheFrameInsteadOfWrapping) {
  std::string script = OpenLife();
  for (const Cell& c : {Cell{61, 40}, Cell{62, 41}, Cell{60, 42}, Cell{61, 42}, Cell{62, 42}}) {
    script += ClickCell(c.first, c.second);
  }
  script += Click(kStartX, kStartY, 1000) + Click(kStartX, kStartY, 300) + "shot after\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const CellSet cells = LiveCells(Shot("after"));
  EXPECT_FALSE(cells.empty());
  EXPECT_LE(cells.size(), 4u);
  for (const Cell& c : cells) {
    EXPECT_GE(c.first, 60) << c.first << "," << c.second;
    EXPECT_GE(c.second, 40) << c.first << "," << c.second;
  }
}

TEST_F(LifeToysScenario, PressesOffTheBoardChangeNothing) {
  // Below the board, beside the buttons, and on the indicator.
  const std::string script = OpenLife() + ClickCell(35, 25) + "shot before\n" + Click(kBoardX + 300, kBoardY + 254) +
                             Click(kBoardX + 236, kBoardY + 270) + Click(kBoardX + 300, kBoardY + 280) + "shot after\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto before = Shot("before");
  const auto after = Shot("after");
  EXPECT_EQ(LiveCells(before), (CellSet{{35, 25}}));
  EXPECT_TRUE(SameRegion(before, after, kBoardX, kBoardY, kBoardX + 349, kBoardY + 297));
}

TEST_F(LifeToysScenario, QuitQuestionFreezesTheColonyAndNoResumesIt) {
  const std::string script = OpenLife() + Click(kColoniesX, kColoniesY) + Click(kMenuItemX, kMenuFirstItemY, 300) +
                             Click(kStartX, kStartY, 100) + Click(kExitButtonX, kExitButtonY, 300) + "shot asked\n" +
                             "wait 500 ms\nshot still_asked\nkey Esc\nwait 300 ms\nshot resumed\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto asked = Shot("asked");
  const auto still = Shot("still_asked");
  const auto resumed = Shot("resumed");
  EXPECT_TRUE(SameRegion(asked, still, kBoardX, kBoardY, kBoardX + 349, kBoardY + 249));
  EXPECT_FALSE(SameRegion(still, resumed, kBoardX, kBoardY, kBoardX + 349, kBoardY + 249));
}

TEST_F(LifeToysScenario, ClosingLifePutsTheScreenBack) {
  const std::string script = "wait 1500 ms\nmove " + std::to_string(kLifeIconX) + " " + std::to_string(kLifeIconY) +
                             "\nwait 200 ms\nshot before\n" + Click(kLifeIconX, kLifeIconY, 300) +
                             Click(kColoniesX, kColoniesY) + Click(kMenuItemX, kMenuFirstItemY, 300) +
                             Click(kStartX, kStartY, 300) + "key Esc\nwait 300 ms\nshot after\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto before = Shot("before");
  const auto after = Shot("after");
  // Below the desktop window, where nothing animates, and the bottom bar with its hint.
  EXPECT_TRUE(SameRegion(before, after, 90, 200, 470, 400));
  EXPECT_TRUE(SameRegion(before, after, 300, 455, 639, 479));
}

TEST_F(LifeToysScenario, PupilsFollowThePointerOnTheCentreBelowItAndFarAway) {
  // The eyes icon at (42, 140): the window opens at (27, 125), its client area at (31, 149).
  constexpr int kClientX = 31, kClientY = 149;
  struct Case {
    const char* name;
    int px, py;  // screen
  };
  const Case cases[] = {
      {"centre", kClientX + kEyeLeftX, kClientY + kEyeY},
      {"below", kClientX + kEyeLeftX, kClientY + kEyeY + 5},
      {"far", 639, 479},
  };
  std::string script = "wait 1500 ms\n" + Click(42, 140, 300);
  for (const Case& c : cases) {
    script += "move " + std::to_string(c.px) + " " + std::to_string(c.py) + "\nwait 100 ms\nshot " + c.name + "\n";
  }
  script += "key Esc\nwait 200 ms\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  for (const Case& c : cases) {
    const auto shot = Shot(c.name);
    // The centre of the black pixels inside the left eye.
    long sx = 0, sy = 0, n = 0;
    for (int y = -16; y <= 16; ++y) {
      for (int x = -16; x <= 16; ++x) {
        if (x * x + y * y > 16 * 16) continue;
        if (Px(shot, kClientX + kEyeLeftX + x, kClientY + kEyeY + y) != kBlack) continue;
        sx += x;
        sy += y;
        ++n;
      }
    }
    ASSERT_GT(n, 0) << c.name;
    const PupilCentre expected = EyesPupilCentre(kEyeLeftX, kEyeY, c.px - kClientX, c.py - kClientY);
    EXPECT_EQ(std::lround(static_cast<double>(sx) / n), expected.x - kEyeLeftX) << c.name;
    EXPECT_EQ(std::lround(static_cast<double>(sy) / n), expected.y - kEyeY) << c.name;
  }
  EXPECT_EQ(EyesPupilCentre(kEyeLeftX, kEyeY, 639 - kClientX, 479 - kClientY).x, kEyeLeftX + 10);
}

TEST_F(LifeToysScenario, LineArtAndStarsDrawInTheirBlackWindowsAndEscClosesThem) {
  struct Case {
    const char* name;
    int icon_x;
    int x1, y1, x2, y2;  // the client area on the screen
  };
  const Case cases[] = {
      {"lines", 80, 161, 119, 161 + 249, 119 + 179},
      {"stars", 118, 204, 264, 204 + 279, 264 + 139},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = "wait 1500 ms\nmove 600 300\nwait 100 ms\nshot before\n" + Click(c.icon_x, 140, 2000) +
                               "move 600 300\nwait 100 ms\nshot running\nkey Enter\nwait 100 ms\nshot still\nkey Esc\n"
                               "wait 300 ms\nshot after\n";
    ASSERT_EQ(Run({}, script), 0) << Stderr();
    const auto running = Shot("running");
    const int area = (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1);
    const int black = CountColour(running, kBlack, c.x1, c.y1, c.x2, c.y2);
    EXPECT_GT(black, area / 2);
    EXPECT_LT(black, area);
    EXPECT_GT(CountColour(Shot("still"), kBlack, c.x1, c.y1, c.x2, c.y2), area / 2);  // Enter goes on
    EXPECT_TRUE(SameRegion(Shot("before"), Shot("after"), 150, 200, 490, 410));
  }
}

}  // namespace

namespace {

// The toys wait for the retrace, not for input: a request to leave (here the end of the script)
// still reaches the program and ends it in order while they animate.
TEST_F(LifeToysScenario, TheEndOfTheScriptEndsTheProgramWhileAToyAnimates) {
  for (int icon_x : {80, 118}) {
    SCOPED_TRACE(icon_x);
    ASSERT_EQ(Run({}, "wait 1500 ms\n" + Click(icon_x, 140, 500)), 0) << Stderr();
    EXPECT_TRUE(TempFiles().empty());  // every window's save file is gone
  }
}

}  // namespace
