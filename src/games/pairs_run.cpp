/*
 * Runs the pairs game window from loading to closing. PairsRun loads the list and pictures, opens
 * the window and loops over control events: a button starts, stops or closes the game, and a press
 * on the board goes through PairsClick, which uncovers a cell, to PairsJudgeTurn, which compares
 * it with the open first pick. The shared state is Pairs, with g_running reached through
 * Pairs.running, so PairsLoadData has to come before clicks can count. PairsNewGame must precede
 * PairsDrawBoard, which draws all cells covered.
 */
#include "games/pairs.h"

#include <array>
#include <string>

#include "games/best_ten_dialogs.h"
#include "games/best_ten_result.h"
#include "games/pairs_board.h"
#include "games/pairs_data.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/random.h"
#include "ui/screen.h"
#include "ui/text_convert.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kClientWidth = 218;
constexpr int16_t kClientHeight = 244;
constexpr int kWindowOffset = 17;
constexpr int kBoardLeft = 7;  // the board (7, 7)-(210, 210)
// Must stay kPairsSide x kCellSize, 6 x 34, or CellAt would give columns or rows past the sixth.
constexpr int kBoardSize = 204;
constexpr int kCellSize = 34;
constexpr const char* kListFile = "parkotek.gra";
constexpr const char* kPictureSetFile = "parkotek.rys";
constexpr const char* kPictureFile = "parkotek.bin";
constexpr uint16_t kMissClickHz = 3500;
constexpr uint16_t kMissClickMs = 20;  // rounds to no timer tick: a click
constexpr int kMissPauseSteps = 15;    // about 0.8 s, one tick each
constexpr uint16_t kMissPauseStepMs = 55;

bool g_running = false;
ExitRoutine g_previous_exit = nullptr;

struct PairsTexts {
  std::string title = "Parkotek 1.2";
  std::string info_title = "Info Parkotek";
  std::string hint = "\\bWitaj w grze Parkotek.";
  std::string start = "Start";
  std::string options = "Opcje";
  std::string close = "Zamknij";
  std::string stop = "Stop";
  std::array<std::string, 11> info = {
      GameText("Celem gry jest  odkrycie  wszystkich  pól  na"),
      GameText("zasłoniętej  szachwnicy  z  rysunkami.  Można"),
      GameText("tego  dokonać  odwracając  parami  dwa  pola."),
      GameText("W przpadku  gdy są tam takie same  rysunki to"),
      GameText("pozostają  one  już  odsłonięte, w przeciwnym"),
      GameText("przypadku po ułamku sekundy  ponownie zostają"),
      GameText("zakryte.  Lecz Ty,  jeżeli masz dobrą pamięć,"),
      GameText("będziesz już wiedział jakie obrazki kryją się"),
      GameText("pod tymi polami. Dzięki temu będziesz mógł je"),
      GameText("odkryć  kolejnym  razem."),
      GameText("\\bMiłej zabawy życzy Autor"),
  };
};
// The one copy lives until the program ends, so the c_str() pointers given to the controls and the
// info list stay valid.
const PairsTexts& T() {
  static const PairsTexts texts;
  return texts;
}

// Cell 8 is column 2 of row 1, so its corner is (2 x 34 + 7, 1 x 34 + 7) = (75, 41).
int CellX(int cell) { return kCellSize * (cell % kPairsSide) + kBoardLeft; }
int CellY(int cell) { return kCellSize * (cell / kPairsSide) + kBoardLeft; }

void DrawCellFrame(int cell, int kind) {
  Bevel(CellX(cell), CellY(cell), CellX(cell) + kCellSize - 1, CellY(cell) + kCellSize - 1, kind);
}

void DrawCellPicture(int cell) {
  // Two steps lead to the picture: the cell gives its pair number, and pair_block gives the store
  // block dealt to that pair.
  const uint8_t* block = Pairs.store[Pairs.pair_block[Pairs.cells[static_cast<size_t>(cell)].picture]];
  // The 32 pixel picture sits one pixel inside the 34 pixel cell, so the bevel stays visible
  // around it.
  if (block != nullptr) vpc::PutImage(CellX(cell) + 1, CellY(cell) + 1, block, kPairsRecordBytes, vpc::kCopyPut);
}

// A cell of a missed pair: filled solid in colour 2, then raised again.
void CoverCell(int cell) {
  Pairs.cells[static_cast<size_t>(cell)].uncovered = false;
  vpc::FillSettingsType fill;
  // Saved and put back because PairsDrawBoard and DrawStartPicture fill with whatever style is
  // current.
  vpc::GetFillSettings(fill);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(CellX(cell), CellY(cell), CellX(cell) + kCellSize - 1, CellY(cell) + kCellSize - 1);
  vpc::SetFillStyle(fill.pattern, fill.color);
  DrawCellFrame(cell, kBevelRaised);
}

bool DrawStartPicture() {
  MouseHide();
  vpc::Bar(kBoardLeft, kBoardLeft, kBoardLeft + kBoardSize - 1, kBoardLeft + kBoardSize - 1);
  MouseShow();
  return ShowImageFile(kBoardLeft, kBoardLeft, ExePath(kPictureFile));
}

void SaveList() { BestTenSave(Pairs.best_ten, ExePath(kListFile)); }

// Does the saving and freeing of PairsRun's end when the program exits with the window still open,
// then passes control to the routine found before.
void PairsExitRoutine() {
  SaveList();
  PairsFreePictures(Pairs);
  if (g_previous_exit != nullptr) g_previous_exit();
}

void ShowLoadFailure(PairsLoadResult result) {
  static const std::array<std::array<std::string, 3>, 3> lines = {{
      {GameText("Z powodu braku pliku z danymi."), GameText("Gra Parkotek nie może być"), GameText("uruchomiona.")},
      {GameText("Z powodu uszkodzonego pliku"), GameText("z danymi. Gra Parkotek nie"),
       GameText("może być uruchomiona.")},
      {GameText("Z powodu niewystarczającej ilości"), GameText("pamięci, gra Parkotek nie może"),
       GameText("zostać uruchomiona.")},
  }};
  // Picks the row of lines; a result that is neither missing nor damaged gets the memory text, so
  // call this with failures only.
  const size_t which = result == PairsLoadResult::kMissingFile   ? 0
                       : result == PairsLoadResult::kDamagedFile ? 1
                                                                 : 2;
  const char* text[] = {lines[which][0].c_str(), lines[which][1].c_str(), lines[which][2].c_str()};
  MessageBox(0, T().info_title.c_str(), text, 2);
}

// The buttons get codes 1, 2 and 3 from the left, which the loop in PairsRun tests.
void IdleBar(ControlSet& set, bool first) {
  const ControlItem bar[] = {
      {9, 218, 60, 0, T().start.c_str(), kControlTextButton},
      {78, 218, 60, 0, T().options.c_str(), kControlTextButton},
      {147, 218, 60, 0, T().close.c_str(), kControlTextButton},
  };
  ShowGameBar(bar, first, set);
}

// Stop has code 1 like Start; PairsRun tells them apart by g_running.
void RunningBar(ControlSet& set) {
  const ControlItem bar[] = {{49, 218, 120, 0, T().stop.c_str(), kControlTextButton}};
  ShowGameBar(bar, false, set);
}

void EndGame(ControlSet& set) {
  // Cleared first, so presses on the start picture uncover nothing.
  g_running = false;
  DrawStartPicture();
  IdleBar(set, false);
}

int CellAt(int x, int y) {
  // Must come before the division, which rounds towards zero: x = 6 would give (6 - 7) / 34 = 0
  // and pass for column 0.
  if (x < kBoardLeft || y < kBoardLeft || x >= kBoardLeft + kBoardSize || y >= kBoardLeft + kBoardSize) return -1;
  // The point (80, 50) gives row 43 / 34 = 1 and column 73 / 34 = 2, so cell 8.
  return (y - kBoardLeft) / kCellSize * kPairsSide + (x - kBoardLeft) / kCellSize;
}

}  // namespace

bool PairsLoadData() {
  // Until this is set PairsClick ignores presses.
  Pairs.running = &g_running;
  BestTenLoad(Pairs.best_ten, ExePath(kListFile));
  const PairsLoadResult result = PairsReadPictures(Pairs, ExePath(kPictureSetFile));
  if (result == PairsLoadResult::kOk) return true;
  ShowLoadFailure(result);
  return false;
}

void PairsNewGame() {
  Pairs.misses = 0;
  Pairs.uncovered_count = 0;
  Pairs.start_moment = DateTimeNow();
  // A game stopped after the first pick of a turn leaves that pick behind; without the reset it
  // would be matched against the new board.
  Pairs.first_pick = kPairsNoTurn;
  Pairs.first_cell = kPairsNoCell;
  Randomize();
  PairsDeal(Pairs);
}

void PairsDrawBoard() {
  MouseHide();
  vpc::Bar(kBoardLeft, kBoardLeft, kBoardLeft + kBoardSize - 1, kBoardLeft + kBoardSize - 1);
  Bevel(kBoardLeft, kBoardLeft, kBoardLeft + kBoardSize - 1, kBoardLeft + kBoardSize - 1, kBevelRaised);
  for (int cell = 0; cell < kPairsCells; ++cell) DrawCellFrame(cell, kBevelRaised);
  MouseShow();
}

std::optional<PairsPick> PairsClick(const EventPoint& point) {
  if (Pairs.running == nullptr || !*Pairs.running) return std::nullopt;
  const int cell = CellAt(point.x, point.y);
  // Skipping uncovered cells also keeps the first pick of a turn from being matched with itself.
  if (cell < 0 || Pairs.cells[static_cast<size_t>(cell)].uncovered) return std::nullopt;
  MouseHide();
  DrawCellFrame(cell, kBevelSunken);
  MouseShow();
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  const ScreenPoint now = MouseLocalPos();
  MouseHide();
  // The pick counts only when the button is released over the pressed cell; otherwise the frame is
  // raised again and nothing in Pairs has changed.
  if (CellAt(now.x, now.y) != cell) {
    DrawCellFrame(cell, kBevelRaised);
    MouseShow();
    return std::nullopt;
  }
  PairsCell& target = Pairs.cells[static_cast<size_t>(cell)];
  target.uncovered = true;
  DrawCellPicture(cell);
  MouseShow();
  ++Pairs.uncovered_count;
  return PairsPick{target.picture, static_cast<uint8_t>(cell)};
}

// Called once for each uncovered cell: the first call of a turn stores the pick, the second
// compares and closes the turn. Pair numbers run 0 to 17, so 254 can mark that no turn is open.
bool PairsJudgeTurn(uint8_t picture, uint8_t cell) {
  if (Pairs.first_pick == kPairsNoTurn) {
    Pairs.first_pick = picture;
    Pairs.first_cell = cell;
  } else if (picture == Pairs.first_pick) {
    // Both cells of a match stay uncovered and counted.
    Pairs.first_pick = kPairsNoTurn;
  } else {
    Pairs.first_pick = kPairsNoTurn;
    Beep(kMissClickHz, kMissClickMs);
    for (int step = 0; step < kMissPauseSteps; ++step) {
      Delay(kMissPauseStepMs);
      // A press cuts short the pause in which both pictures can be seen.
      if (MouseButtonDown(PrimaryButton)) break;
    }
    ++Pairs.misses;
    MouseHide();
    CoverCell(Pairs.first_cell);
    CoverCell(cell);
    MouseShow();
    // Takes back what PairsClick added for the two cells: with 10 found, the picks raise the count
    // to 12 and a miss returns it to 10.
    Pairs.uncovered_count = static_cast<uint8_t>(Pairs.uncovered_count - 2);
  }
  // A miss has already been subtracted here, so 36 is reached only by matching the last pair.
  if (Pairs.uncovered_count < kPairsCells) return false;

  // One moment serves both the time shown and the duration scored, so the two agree.
  const uint32_t now = DateTimeNow();
  const PlayTime time = PlayTimeSince(Pairs.start_moment, now);
  const uint16_t score = PairsScore(PlayDuration(Pairs.start_moment, now), Pairs.misses);
  BestTenSort(Pairs.best_ten);
  const bool qualifies = BestTenQualifies(Pairs.best_ten, score);
  ShowResultBox(T().info_title.c_str(), "Odkryłeś poprawnie wszystkie pola!", time, score, qualifies);
  if (qualifies) BestTenOffer(Pairs.best_ten, score, time.minutes, time.seconds, kPairsNameQuestion);
  return true;
}

void PairsRun(int16_t, int16_t) {
  // Loading comes before the window, so a failure shows its message and leaves no window or hook
  // to undo.
  if (!PairsLoadData()) return;
  const ScreenPoint pointer = MouseGetPos();
  if (!OpenWindow(static_cast<int16_t>(pointer.x - kWindowOffset), static_cast<int16_t>(pointer.y - kWindowOffset),
                  kClientWidth, kClientHeight, T().title.c_str())) {
    PairsFreePictures(Pairs);
    return;
  }
  g_previous_exit = ExitHook;
  ExitHook = &PairsExitRoutine;
  g_running = false;
  const char* previous_hint = SetStatusHint(T().hint.c_str());
  if (!DrawStartPicture()) ShowMissingStartPicture(kPictureFile);

  ControlSet set;
  IdleBar(set, true);
  std::array<const char*, 11> info{};
  for (size_t i = 0; i < info.size(); ++i) info[i] = T().info[i].c_str();
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl) {
      // Stop ends the game without a score or an offer for the list.
      if (code == 1 && g_running) {
        EndGame(set);
      } else if (code == 1) {
        g_running = true;
        RunningBar(set);
        PairsNewGame();
        PairsDrawBoard();
      } else if (code == 2) {
        GameOptionsMenu(T().info_title.c_str(), info, Pairs.best_ten);
      } else if (code == 3) {
        // Turns the Close button into a close event, so that EndControlEvent ends the loop as for
        // Esc.
        event = kEventClose;
        code = kCloseByEsc;
      }
    } else if (event == kEventPrimaryDown) {
      // The judge runs only if a cell was uncovered, and only a won game ends here.
      if (const auto pick = PairsClick(point); pick && PairsJudgeTurn(pick->picture, pick->cell)) EndGame(set);
    }
  } while (!EndControlEvent(event, code, point, set));

  g_running = false;
  SaveList();
  PairsFreePictures(Pairs);
  CloseWindow();
  SetStatusHint(previous_hint);
  ExitHook = g_previous_exit;
}
