// Saper's window: presses on the board, what they uncover and add to the score, and the end of
// a game by a mine or by the last safe cell.
#include "games/saper.h"

#include <gtest/gtest.h>

#include "games/saper_board.h"
#include "games/saper_pictures.h"
#include "ui/windows.h"
#include "games/best_ten_game_fixture.h"
#include "ui/text_convert.h"

namespace {

class SaperRunTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    ASSERT_TRUE(OpenWindow(100, 50, 164, 190, "Saper 1.2"));
    running = true;
    Saper = SaperGame{};
    Saper.running = &running;
    SaperDrawBoard();
  }
  static int CellX(int cell) { return 15 * (cell % 10) + 7; }
  static int CellY(int cell) { return 15 * (cell / 10) + 7; }
  // A press on `cell`, released on `release_cell`.
  std::optional<SaperHit> Click(int cell, int release_cell) {
    const ScreenPoint at = Screen(CellX(cell) + 7, CellY(cell) + 7);
    mouse.HostMoveTo(at.x, at.y);
    mouse.HostButtons(kLeft);
    Steps({Release(CellX(release_cell) + 7, CellY(release_cell) + 7)});
    return SaperClick({static_cast<int16_t>(CellX(cell) + 7), static_cast<int16_t>(CellY(cell) + 7)});
  }
  std::optional<SaperHit> Click(int cell) { return Click(cell, cell); }
  // The top edge of a cell's frame: colour 15 raised, 0 sunken.
  int TopEdge(int cell) {
    const ScreenPoint at = Screen(CellX(cell) + 5, CellY(cell));
    return Px(at.x, at.y);
  }
};

TEST_F(SaperRunTest, APressReleasedOnAnotherCellUncoversNothing) {
  SaperSetMines(Saper, {99});
  EXPECT_FALSE(Click(0, 1).has_value());
  EXPECT_EQ(TopEdge(0), 15);
  EXPECT_EQ(Saper.revealed_count, 0);
  EXPECT_FALSE(Saper.cells[0].revealed);
}

TEST_F(SaperRunTest, NumbersClickedOneByOneCountAndThoseOfAFloodDoNot) {
  // A mine in the corner: cells 88, 89 and 98 touch it (1 each), everything else is 0.
  SaperSetMines(Saper, {99});
  const auto hit = Click(88);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->content, 1);
  EXPECT_EQ(Saper.clicked_sum, 1);
  EXPECT_EQ(Saper.revealed_count, 1);
  EXPECT_EQ(TopEdge(88), 0);

  EXPECT_FALSE(Click(88).has_value());  // an uncovered cell does nothing
  EXPECT_EQ(Saper.revealed_count, 1);

  ASSERT_TRUE(Click(0).has_value());  // the flood takes the rest, 89 and 98 included
  EXPECT_EQ(Saper.clicked_sum, 1);
  EXPECT_EQ(Saper.revealed_count, 99);
  EXPECT_TRUE(Saper.cells[98].revealed);
  EXPECT_FALSE(Saper.cells[99].revealed);
}

TEST_F(SaperRunTest, NoPressCountsWhileNoGameRuns) {
  SaperSetMines(Saper, {99});
  running = false;
  EXPECT_FALSE(SaperClick({14, 14}).has_value());
  running = true;
  EXPECT_FALSE(SaperClick({6, 14}).has_value());    // left of the cells
  EXPECT_FALSE(SaperClick({157, 14}).has_value());  // right of them
  EXPECT_EQ(Saper.revealed_count, 0);
}

TEST_F(SaperRunTest, AMineOnTheFirstClickLosesAndShowsEveryMine) {
  SaperSetMines(Saper, {0, 55, 99});
  const auto hit = Click(55);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->content, kSaperMine);
  Steps({Enter()});
  EXPECT_TRUE(SaperCheckEnd(hit->content, hit->cell));
  const ScreenPoint hit_at = Screen(CellX(55) + 1, CellY(55) + 1);
  EXPECT_TRUE(ShowsPicture(hit_at.x, hit_at.y, SaperHitMinePicture));
  const ScreenPoint other_at = Screen(CellX(99) + 2, CellY(99) + 2);
  EXPECT_TRUE(ShowsPicture(other_at.x, other_at.y, SaperMinePicture));
}

TEST_F(SaperRunTest, TheLastSafeCellWinsEvenByAFloodAndOffersTheList) {
  // Mines along the bottom row and six in row 8; every other cell uncovered but the top row.
  std::vector<int> mines;
  for (int n = 84; n < 100; ++n) mines.push_back(n);
  SaperSetMines(Saper, mines);
  for (int n = 10; n < 84; ++n) Saper.cells[static_cast<size_t>(n)].revealed = true;
  Saper.revealed_count = 84 - 10;
  Saper.start_moment = DateTimeNow();
  ASSERT_EQ(Saper.cells[0].content, 0);
  const auto hit = Click(0);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(Saper.revealed_count, 84);
  // The result box, the name, the list.
  Steps(WinSteps("Wygrany"));
  EXPECT_TRUE(SaperCheckEnd(hit->content, hit->cell));
  EXPECT_EQ(TopWindow->title, std::string("Saper 1.2"));
  EXPECT_EQ(EntryName(Saper.best_ten.slots[0]), "Wygrany");
  EXPECT_GE(Saper.best_ten.slots[0].score, 10000);  // a duration of a second or less
  EXPECT_EQ(EntryTime(Saper.best_ten.slots[0]), "00:00");
  const ScreenPoint cleared_at = Screen(CellX(90) + 2, CellY(90) + 2);
  EXPECT_TRUE(ShowsPicture(cleared_at.x, cleared_at.y, SaperClearedMinePicture));
}

}  // namespace

namespace {

class SaperWindowTest : public GameRunTest {};

TEST_F(SaperWindowTest, TheWindowChainsTheListsSavingIntoTheExitRoutineAndPutsItBack) {
  previous_exit_calls = 0;
  ExitHook = &CountingExitRoutine;
  const char* hint = SetStatusHint("hint");
  const auto list_file = HostPath("WERTOLAN/SAPER.GRA");
  bool saved_by_exit_routine = false;
  // No Saper.Bin here: its message comes first.
  Steps(AfterStartMessage([&] {
    ExitHook();  // what the program's end runs first
    saved_by_exit_routine = std::filesystem::file_size(list_file) == 250;
  }));
  SaperRun();
  EXPECT_TRUE(saved_by_exit_routine);
  EXPECT_EQ(previous_exit_calls, 1);
  EXPECT_EQ(ExitHook, &CountingExitRoutine);
  EXPECT_STREQ(CurrentStatusHint(), "hint");
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(std::filesystem::file_size(list_file), 250u);
  SetStatusHint(hint);
  ExitHook = nullptr;
}

}  // namespace
