// The pairs game's window: picks, matched and missed turns with their pause, and the win.
#include "games/pairs.h"

#include <gtest/gtest.h>

#include "games/pairs_board.h"
#include "games/pairs_data.h"
#include "platform/dos/program_heap.h"
#include "ui/windows.h"
#include "games/best_ten_game_fixture.h"
#include "ui/text_convert.h"
#include "ui/random.h"

namespace {

// Plays on a real window but calls PairsClick and PairsJudgeTurn directly, without the game's own
// loop. A click only yields a pick; judging it is a separate call, so tests can look at the state
// in between.
class PairsRunTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    ASSERT_TRUE(OpenWindow(100, 50, 218, 244, "Parkotek 1.2"));
    Pairs = PairsGame{};
    running = true;
    // Set after the assignment above, which would otherwise wipe the pointer.
    Pairs.running = &running;
    SetRandomSeed(1);
    PairsDeal(Pairs);  // pictures are nil: only frames are drawn
    PairsDrawBoard();
  }
  // Cells lie six to a row, 34 pixels apart, from an offset of 7. Cell 8 is column 2 of row 1, so
  // its corner is at (75, 41) in the window.
  static int CellX(int cell) { return 34 * (cell % 6) + 7; }
  static int CellY(int cell) { return 34 * (cell / 6) + 7; }
  // Presses at the middle of the cell and queues the release before calling PairsClick, since the
  // test cannot act until that call returns. The mouse gets screen coordinates, PairsClick window
  // ones.
  std::optional<PairsPick> Click(int cell) {
    const ScreenPoint at = Screen(CellX(cell) + 17, CellY(cell) + 17);
    mouse.HostMoveTo(at.x, at.y);
    mouse.HostButtons(kLeft);
    Steps({Release(CellX(cell) + 17, CellY(cell) + 17)});
    return PairsClick({static_cast<int16_t>(CellX(cell) + 17), static_cast<int16_t>(CellY(cell) + 17)});
  }
  // Two cells of one pair, and a cell of another.
  void PickCells(int& a, int& b, int& other) {
    // Cell 0 is always the first of the pair, and the loop finds its only partner. If that partner
    // is cell 1, cell 2 must show another picture, because a picture lies on just two cells.
    a = 0;
    for (int n = 1; n < kPairsCells; ++n) {
      if (Pairs.cells[static_cast<size_t>(n)].picture == Pairs.cells[0].picture) b = n;
    }
    other = b == 1 ? 2 : 1;
  }
  // A turn opened on cell a and a second pick that misses it, not judged yet.
  std::optional<PairsPick> PickAMiss(int& a, int& other) {
    // The first pick is judged here, which opens the turn. The second is returned unjudged so that
    // the caller can measure the pause inside PairsJudgeTurn.
    int b = 0;
    PickCells(a, b, other);
    const auto first = Click(a);
    PairsJudgeTurn(first->picture, first->cell);
    return Click(other);
  }
};

TEST_F(PairsRunTest, AMatchStaysAndTheOpenCellCannotBePickedAgain) {
  int a = 0, b = 0, other = 0;
  PickCells(a, b, other);
  auto pick = Click(a);
  ASSERT_TRUE(pick.has_value());
  // False means the game is not won yet; it says nothing about a match or a miss.
  EXPECT_FALSE(PairsJudgeTurn(pick->picture, pick->cell));
  EXPECT_EQ(Pairs.first_pick, Pairs.cells[static_cast<size_t>(a)].picture);
  EXPECT_FALSE(Click(a).has_value());  // the open first cell
  pick = Click(b);
  ASSERT_TRUE(pick.has_value());
  EXPECT_FALSE(PairsJudgeTurn(pick->picture, pick->cell));
  EXPECT_EQ(Pairs.first_pick, kPairsNoTurn);
  EXPECT_EQ(Pairs.uncovered_count, 2);
  EXPECT_EQ(Pairs.misses, 0);
}

TEST_F(PairsRunTest, AMissClicksPausesAndCoversBoth) {
  int a = 0, other = 0;
  const auto pick = PickAMiss(a, other);
  ASSERT_TRUE(pick.has_value());
  // The click: 3500 Hz for no whole tick, so the speaker's channel is set but never heard.
  constexpr uint32_t kDivisor3500 = 1193182 / 3500;
  const uint64_t start = machine.now_us();
  EXPECT_FALSE(PairsJudgeTurn(pick->picture, pick->cell));
  const uint64_t pause_us = machine.now_us() - start;
  // 1193182 / 3500 is 340 in whole numbers, the value the timer's channel 2 must be left with.
  EXPECT_EQ(pit.Reload(2), kDivisor3500);
  EXPECT_GE(pause_us, 750000u);
  EXPECT_LE(pause_us, 900000u);
  EXPECT_EQ(Pairs.misses, 1);
  EXPECT_EQ(Pairs.uncovered_count, 0);
  EXPECT_EQ(Pairs.first_pick, kPairsNoTurn);
  EXPECT_FALSE(Pairs.cells[static_cast<size_t>(a)].uncovered);
  EXPECT_FALSE(Pairs.cells[static_cast<size_t>(other)].uncovered);
  // Clearing the flags is not enough: the cell must also be painted over on screen.
  const ScreenPoint inside = Screen(CellX(a) + 17, CellY(a) + 17);
  EXPECT_EQ(Px(inside.x, inside.y), kColourFace);
}

TEST_F(PairsRunTest, APressDuringThePauseShortensIt) {
  int a = 0, other = 0;
  const auto pick = PickAMiss(a, other);
  ASSERT_TRUE(pick.has_value());
  const uint64_t start = machine.now_us();
  // The press comes 150 ms into a pause that otherwise lasts at least 750 ms. The button stays
  // down until the call has returned and is let go by the test.
  Later(150000, [this] { mouse.HostButtons(kLeft); });
  EXPECT_FALSE(PairsJudgeTurn(pick->picture, pick->cell));
  mouse.HostButtons(0);
  EXPECT_LT(machine.now_us() - start, 400000u);
  EXPECT_EQ(Pairs.misses, 1);
  EXPECT_EQ(Pairs.uncovered_count, 0);
}

TEST_F(PairsRunTest, TheGameIsWonOnTheTurnThatUncoversTheLastCell) {
  int a = 0, b = 0, other = 0;
  PickCells(a, b, other);
  for (auto& cell : Pairs.cells) cell.uncovered = true;
  Pairs.cells[static_cast<size_t>(a)].uncovered = false;
  Pairs.cells[static_cast<size_t>(b)].uncovered = false;
  // The flags were set directly, so the count has to be matched by hand: 36 cells less the two
  // still covered.
  Pairs.uncovered_count = 34;
  Pairs.misses = 3;
  // The score comes from the time since this moment, so it must be set before the winning turn.
  Pairs.start_moment = DateTimeNow();
  auto pick = Click(a);
  EXPECT_FALSE(PairsJudgeTurn(pick->picture, pick->cell));
  pick = Click(b);
  // Queued before the judging call, because the dialogs of a win run inside it.
  Steps(WinSteps("Mistrz"));
  EXPECT_TRUE(PairsJudgeTurn(pick->picture, pick->cell));
  EXPECT_EQ(TopWindow->title, std::string("Parkotek 1.2"));
  EXPECT_EQ(EntryName(Pairs.best_ten.slots[0]), "Mistrz");
  // At d = 2 the score is 15000 - 6 = 14994, the lowest accepted here; at d = 1 it is 29994.
  EXPECT_GE(Pairs.best_ten.slots[0].score, 15000 - 6);  // d of 1 or 2, minus two per miss
}

}  // namespace

namespace {

// Goes through PairsRun from start to end, so loading, opening the window and cleaning up are
// tested together.
class PairsWindowTest : public GameRunTest {
 protected:
  // A picture set of 36 blank 32 x 32 pictures in the program directory.
  void WritePictureSet() {
    std::string record(kPairsRecordBytes, '\0');
    record[0] = 31;
    record[2] = 31;
    std::string file;
    for (int i = 0; i < kPairsStoreSize; ++i) file += record;
    vpc::testing::WriteHostFile(HostPath("WERTOLAN/PARKOTEK.RYS"), file);
  }
};

TEST_F(PairsWindowTest, WithoutItsPictureSetTheGameDoesNotOpen) {
  std::vector<std::string> titles;
  // PairsRun returns only after the message is closed, so the title is noted by a queued step
  // while the message is up, and Enter then closes it.
  Steps({[&] { titles.push_back(TopWindow ? TopWindow->title : ""); }, Enter()});
  PairsRun();
  EXPECT_EQ(titles, std::vector<std::string>{"Info Parkotek"});
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(PairsWindowTest, ThePicturesAreGivenBackWhenTheWindowCannotOpen) {
  WritePictureSet();
  // Room for the 36 pictures (518 bytes in 16-byte units) and nothing more.
  std::vector<void*> taken;
  while (vpc::MaxAvail() > 36 * 528) taken.push_back(vpc::GetMem(16));
  const size_t free_before = vpc::MemAvail();
  // Makes sure the pictures themselves still fit, so that it is the window that fails to open and
  // not the loading.
  ASSERT_GE(free_before, 36u * 528u);
  PairsRun();
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(vpc::MemAvail(), free_before);
  for (const uint8_t* block : Pairs.store) EXPECT_EQ(block, nullptr);
  for (void* block : taken) vpc::FreeMem(block, 16);
}

TEST_F(PairsWindowTest, TheExitRoutineSavesTheListAndGivesThePicturesBack) {
  WritePictureSet();
  previous_exit_calls = 0;
  // Installed before PairsRun, so the game's own exit routine has a previous one to pass on to and
  // to put back.
  ExitHook = &CountingExitRoutine;
  const size_t free_before = vpc::MemAvail();
  bool freed_by_exit_routine = false;
  // No parkotek.bin here: its message comes first.
  Steps(AfterStartMessage([&] {
    ExitHook();
    // Noted inside the step, because after PairsRun has returned the pictures are gone anyway. The
    // size is ten entries of 25 bytes.
    freed_by_exit_routine = Pairs.store[0] == nullptr &&
                            std::filesystem::file_size(HostPath("WERTOLAN/PARKOTEK.GRA")) == 250;
  }));
  PairsRun();
  EXPECT_TRUE(freed_by_exit_routine);
  EXPECT_EQ(previous_exit_calls, 1);
  EXPECT_EQ(ExitHook, &CountingExitRoutine);
  // Closing the game after its exit routine has already run must not free the pictures a second
  // time.
  EXPECT_EQ(vpc::MemAvail(), free_before);
  // The hook is global and would otherwise stay set for the tests that follow.
  ExitHook = nullptr;
}

}  // namespace
