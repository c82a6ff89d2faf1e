// The Life window's own operations on a small machine: editing with the mouse, the generation
// step with its repaint and delay, and the statistics lines.

#include "games/life_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "codepage/cp852.h"
#include "games/life_board.h"
#include "games/life_dialogs.h"
#include "games/life_draw.h"
#include "ui/dialog_fixture.h"
#include "ui/timing.h"

namespace {

class LifeToolTest : public ui_testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    LifeResetBoard(Life);
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  }

  // Holds the primary button down at screen (x, y), as if pressed there a moment ago.
  void HoldAt(int x, int y) {
    mouse.HostMoveTo(x, y);
    mouse.HostButtons(kLeft);
    MouseMotion();
  }

  // The colours of cell (column, row)'s 5 x 5 square, row by row.
  std::vector<std::string> CellPixels(int column, int row) const {
    return At(5 * (column - 1), 5 * (row - 1), 5, 5);
  }
};

// "F" is colour 15, "." colour 0, "2" the face: a live cell is a white 4 x 4 square with a black
// line along its right and bottom edges.
const std::vector<std::string> kLiveCell = {"FFFF.", "FFFF.", "FFFF.", "FFFF.", "....."};
const std::vector<std::string> kDeadCell = {"22222", "22222", "22222", "22222", "22222"};

TEST_F(LifeToolTest, PressAtTheRightEdgeSetsTheCellPressedEvenWhenThePointerHasLeft) {
  // The pointer is already beyond the board when the press is handled, then goes further.
  HoldAt(360, 100);
  Later(30000, [this] { mouse.HostMoveTo(420, 102); });
  Later(60000, [this] { mouse.HostMoveTo(500, 104); });
  Later(90000, [this] { mouse.HostButtons(0); });
  LifeEditWithMouse({349, 100});
  EXPECT_TRUE(LifeCellAlive(Life, 70, 21));
  EXPECT_EQ(Life.LiveCount, 1);
  for (int column = 71; column < kLifeSide; ++column) {
    for (int row = 0; row < kLifeSide; ++row) {
      ASSERT_EQ(Life.current_cells[LifeCellIndex(column, row)], 0) << column << "," << row;
    }
  }
  EXPECT_EQ(CellPixels(70, 21), kLiveCell);
}

TEST_F(LifeToolTest, PressOutsideTheBoardChangesNothing) {
  const EventPoint outside[] = {{350, 100}, {100, 250}, {-1, 10}, {10, -1}};
  for (const EventPoint& p : outside) {
    HoldAt(p.x < 0 ? 0 : p.x, p.y < 0 ? 0 : p.y);
    Later(30000, [this] { mouse.HostButtons(0); });
    LifeEditWithMouse(p);
    EXPECT_EQ(Life.LiveCount, 0) << p.x << "," << p.y;
  }
}

TEST_F(LifeToolTest, DraggingPaintsEveryCellPassedWithTheFirstCellsNewState) {
  struct Case {
    const char* name;
    bool start_alive;  // the pressed cell's state before the press
    bool painted;
  };
  const Case cases[] = {{"drawing", false, true}, {"erasing", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LifeResetBoard(Life);
    LifeSetCell(Life, 10, 10, c.start_alive);
    LifeSetCell(Life, 12, 10, true);  // met on the way; passed twice
    HoldAt(47, 47);                   // cell (10, 10)
    Later(30000, [this] { mouse.HostMoveTo(52, 47); });
    Later(60000, [this] { mouse.HostMoveTo(57, 47); });
    Later(90000, [this] { mouse.HostMoveTo(62, 47); });
    Later(120000, [this] { mouse.HostMoveTo(52, 48); });
    Later(150000, [this] { mouse.HostMoveTo(400, 48); });  // off the board: ignored
    Later(180000, [this] { mouse.HostButtons(0); });
    LifeEditWithMouse({47, 47});
    for (int column = 10; column <= 13; ++column) {
      EXPECT_EQ(LifeCellAlive(Life, column, 10), c.painted) << column;
      EXPECT_EQ(CellPixels(column, 10), c.painted ? kLiveCell : kDeadCell) << column;
    }
    EXPECT_EQ(Life.LiveCount, c.painted ? 4 : 0);
  }
}

TEST_F(LifeToolTest, StepRepaintsTheNextGenerationAndCountsIt) {
  LifeSetCell(Life, 10, 20, true);
  LifeSetCell(Life, 11, 20, true);
  LifeSetCell(Life, 12, 20, true);
  LifeRedraw(Life);
  EXPECT_EQ(CellPixels(10, 20), kLiveCell);
  LifeStep();
  EXPECT_EQ(Life.Generation, 1u);
  EXPECT_EQ(Life.LiveCount, 3);
  EXPECT_EQ(CellPixels(10, 20), kDeadCell);
  EXPECT_EQ(CellPixels(11, 19), kLiveCell);
  EXPECT_EQ(CellPixels(11, 21), kLiveCell);
  // The generation counter is 32 bits and wraps.
  Life.Generation = 0xFFFFFFFFu;
  LifeStep();
  EXPECT_EQ(Life.Generation, 0u);
}

TEST_F(LifeToolTest, StepDelayIsCountedInTimerTicks) {
  struct Case {
    uint16_t delay_ms;
    uint32_t ticks;
  };
  for (const Case& c : {Case{0, 0}, Case{30, 1}, Case{950, 17}}) {
    Life.StepDelayMs = c.delay_ms;
    const uint32_t before = Ticks();
    LifeStep();
    EXPECT_EQ(Ticks() - before, c.ticks) << c.delay_ms;
  }
}

TEST_F(LifeToolTest, ClearEmptiesTheBoardAndItsArea) {
  LifeSetCell(Life, 1, 1, true);
  LifeSetCell(Life, 70, 50, true);
  Life.Generation = 12;
  Life.StepDelayMs = 40;
  LifeRedraw(Life);
  LifeClear();
  EXPECT_EQ(Life.LiveCount, 0);
  EXPECT_EQ(Life.Generation, 0u);
  EXPECT_EQ(Life.StepDelayMs, 40);
  EXPECT_EQ(CountOf(kColourFace, 0, 0, 350, 250), 350 * 250);
}

TEST_F(LifeToolTest, StatisticsLinesWriteBothCountsWithSeparators) {
  struct Case {
    uint32_t generation;
    uint16_t live;
    const char* generation_text;
    const char* live_text;
  };
  const Case cases[] = {
      {0, 0, "0", "0"},
      {1234, 475, "1234", "475"},
      {12345, 3500, "12.345", "3500"},
      {2147483647u, 231, "2.147.483.647", "231"},
      // Beyond the signed range the count stays a count.
      {2147483648u, 1, "2.147.483.648", "1"},
      {4294967295u, 2, "4.294.967.295", "2"},
  };
  for (const Case& c : cases) {
    LifeBoard board;
    board.Generation = c.generation;
    board.LiveCount = c.live;
    const auto lines = LifeStatisticsLines(board);
    EXPECT_EQ(lines[0], std::string("\\lAktualne pokolenie: ") + c.generation_text + ".");
    EXPECT_EQ(codepage::Cp852ToUtf8(lines[1]), std::string("\\lIlość żywych bakterii: ") + c.live_text + ".");
  }
}

}  // namespace
