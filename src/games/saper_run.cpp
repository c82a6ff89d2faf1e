/*
 * Runs the mine game window from opening to closing. SaperRun installs the exit routine, loads the
 * start picture and the list, and loops over control events: buttons start, stop or close the
 * game, and a press on the board goes through SaperClick, which uncovers one cell or a flooded
 * region, to SaperCheckEnd, which detects a loss or a win. The shared state is Saper, with
 * g_running reached through Saper.running. SaperNewGame must run before SaperDrawBoard and the
 * first click, since it deals the board and resets the count that decides a win.
 */
#include "games/saper.h"

#include <array>
#include <string>

#include "games/best_ten_dialogs.h"
#include "games/best_ten_result.h"
#include "games/saper_board.h"
#include "games/saper_pictures.h"
#include "help/whole_file.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/random.h"
#include "ui/screen.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kClientWidth = 164;
constexpr int16_t kClientHeight = 190;
constexpr int kWindowOffset = 10;
constexpr int kPictureX = 1;
constexpr int kPictureY = 3;
constexpr int kBoardLeft = 7;       // the cells' square (7, 7)-(156, 156)
constexpr int kBoardSize = 150;
constexpr int kCellSize = 15;
// The number of uncovered cells that wins; it fits the board only while Saper.mine_count equals
// kSaperMines, as SaperRun sets it.
constexpr int kSafeCells = kSaperCells - kSaperMines;  // 84
constexpr const char* kListFile = "Saper.Gra";
constexpr const char* kPictureFile = "Saper.Bin";

bool g_running = false;
// Keeps the start picture loaded while the window is open, as EndGame draws it again after each
// game.
WholeFile g_picture;
ExitRoutine g_previous_exit = nullptr;

constexpr const char* kInfoTitle = "Info Saper";

// The window's texts in code page 852; controls and the hint point at them.
struct SaperTexts {
  std::string title = "Saper 1.2";
  std::string hint = "\\bWitaj w grze Saper";
  std::string start = "Start";
  std::string options = "Opcje";
  std::string close = "Zamknij";
  std::string stop = "Stop";
  std::array<std::string, 15> info = {
      GameText("\\lGra Saper jest  wzorowaną  na  grze pod Windows"),
      GameText("\\lłamigłówką logiczną, która  polega  na  odkryciu"),
      GameText("\\lwszystkich  pól  na  których nie ma bomb.  Jedyną"),
      GameText("\\lpodpowiedzią  jest  liczba mówiąca o ilości bomb"),
      GameText("\\lsąsiadujących z danym polem. Pod uwagę brane są"),
      GameText("\\lpola  sąsiadujące  na  długości  boku,  jak  i"),
      GameText("\\lsąsiadujęce z narożnikiem. Wynika z tego że dane"),
      GameText("\\lpole  może  sąsiadować  maksymalnie  z  ośmioma"),
      GameText("\\linnymi. W przypadku gdy odkryte  przez nas pole"),
      GameText("\\lnie siąsiaduje  z  żadną  bombą,  automatycznie"),
      GameText("\\lodkryte zastają wszystkie pobliskie pola, które "),
      GameText("\\lsąsiadują z jedną, dwoma lub żadną z bomb. Czasami"),
      GameText("\\ltaka operacja znaczne ułatwi nam grę, odkrywając"),
      GameText("\\lwiększą część pól."),
      GameText("\\bŻyczę miłej zabawy."),
  };
};
// The one copy lives until the program ends, so pointers into its strings stay valid for the
// controls.
const SaperTexts& T() {
  static const SaperTexts texts;
  return texts;
}

// Cell 37 is column 7 of row 3, so its corner is (7 x 15 + 7, 3 x 15 + 7) = (112, 52).
int CellX(int cell) { return kCellSize * (cell % kSaperSide) + kBoardLeft; }
int CellY(int cell) { return kCellSize * (cell / kSaperSide) + kBoardLeft; }

void DrawCellFrame(int cell, int kind) {
  // The corners are inclusive, so 14 is kCellSize - 1 and has to change with it.
  Bevel(CellX(cell), CellY(cell), CellX(cell) + 14, CellY(cell) + 14, kind);
}

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
}

uint8_t NumberColour(uint8_t content) {
  if (content == 1) return 12;
  if (content == 2) return 13;
  if (content == 3) return 8;
  if (content == 8) return 15;
  return 9;  // 4 to 7
}

// The digit in the library's own font at size 1; the window's text and colour come back.
void DrawNumber(int cell, uint8_t content) {
  // Text style, justification and colour are shared drawing state, so they are read here and put
  // back after the digit.
  vpc::TextSettingsType text;
  vpc::GetTextSettings(text);
  const int colour = vpc::GetColor();
  vpc::SetTextStyle(vpc::kDefaultFont, vpc::kHorizDir, 1);
  vpc::SetTextJustify(vpc::kLeftText, vpc::kTopText);
  vpc::SetColor(NumberColour(content));
  // One character is enough as the content is 1 to 8 here: 5 gives '0' + 5, the digit 5.
  vpc::OutTextXY(CellX(cell) + 4, CellY(cell) + 4, std::string(1, static_cast<char>('0' + content)));
  vpc::SetColor(colour);
  vpc::SetTextStyle(text.font, text.direction, text.char_size);
  vpc::SetTextJustify(text.horiz, text.vert);
}

void DrawStartPicture() {
  MouseHide();
  vpc::Bar(0, 0, 162, 163);
  // Null when the file could not be loaded; the cleared area is then all that shows.
  if (g_picture.data() != nullptr) {
    vpc::PutImage(kPictureX, kPictureY, g_picture.data(), g_picture.size(), vpc::kCopyPut);
  }
  MouseShow();
}

void SaveList() { BestTenSave(Saper.best_ten, ExePath(kListFile)); }

// Chained in front of the program's exit routine while the window is open.
void SaperExitRoutine() {
  SaveList();
  if (g_previous_exit != nullptr) g_previous_exit();
}

void LoadStartPicture() {
  // A missing or unreadable picture is reported, but the game can still be played.
  if (g_picture.Open(ExePath(kPictureFile)) && g_picture.Load() != nullptr) return;
  g_picture.Release();
  ShowMissingStartPicture(kPictureFile);
}

// The buttons get codes 1, 2 and 3 from the left, which the loop in SaperRun tests.
void IdleBar(ControlSet& set, bool first) {
  const ControlItem bar[] = {
      {5, 164, 48, 0, T().start.c_str(), kControlTextButton},
      {58, 164, 48, 0, T().options.c_str(), kControlTextButton},
      {111, 164, 48, 0, T().close.c_str(), kControlTextButton},
  };
  ShowGameBar(bar, first, set);
}

// Stop shares code 1 with Start; g_running tells SaperRun which one was pressed.
void RunningBar(ControlSet& set) {
  const ControlItem bar[] = {{22, 164, 120, 0, T().stop.c_str(), kControlTextButton}};
  ShowGameBar(bar, false, set);
}

void EndGame(ControlSet& set) {
  // Cleared first, so presses on the start picture uncover nothing.
  g_running = false;
  DrawStartPicture();
  IdleBar(set, false);
}

}  // namespace

void SaperNewGame() {
  Saper.revealed_count = 0;
  Saper.clicked_sum = 0;
  Saper.start_moment = DateTimeNow();
  Randomize();
  SaperDeal(Saper);
}

void SaperDrawBoard() {
  MouseHide();
  vpc::Bar(0, 0, 162, 156);
  // The sunken frame lies one pixel outside the cells' square, the raised one on its edge.
  Bevel(6, 6, 157, 157, kBevelSunken);
  Bevel(7, 7, 156, 156, kBevelRaised);
  for (int cell = 0; cell < kSaperCells; ++cell) DrawCellFrame(cell, kBevelRaised);
  MouseShow();
}

// Marks and draws one cell but does not count it; SaperClick and SaperFloodReveal add to
// revealed_count themselves.
void SaperRevealCell(int cell) {
  SaperCell& target = Saper.cells[static_cast<size_t>(cell)];
  target.revealed = true;
  MouseHide();
  DrawCellFrame(cell, kBevelSunken);
  if (target.content == kSaperMine) {
    PutPicture(CellX(cell) + 4, CellY(cell) + 4, SaperMinePicture);
  } else if (target.content > 0) {
    DrawNumber(cell, target.content);
  }
  MouseShow();
}

void SaperFloodReveal(int cell) {
  for (int n : SaperFloodRegion(Saper, cell)) {
    // The region may take in cells uncovered earlier; counting them again would bring the win too
    // soon.
    if (Saper.cells[static_cast<size_t>(n)].revealed) continue;
    SaperRevealCell(n);
    ++Saper.revealed_count;
  }
}

std::optional<SaperHit> SaperClick(const EventPoint& point) {
  const auto cell_at = [](int x, int y) -> int {
    // Must come before the division, which rounds towards zero and would take x = 6 for column 0.
    if (x < kBoardLeft || y < kBoardLeft || x >= kBoardLeft + kBoardSize || y >= kBoardLeft + kBoardSize) {
      return -1;
    }
    // The point (52, 40) gives row 33 / 15 = 2 and column 45 / 15 = 3, so cell 23.
    return (y - kBoardLeft) / kCellSize * kSaperSide + (x - kBoardLeft) / kCellSize;
  };
  if (Saper.running == nullptr || !*Saper.running) return std::nullopt;
  const int cell = cell_at(point.x, point.y);
  // An uncovered cell gives nothing, so its content cannot be added to the score twice.
  if (cell < 0 || Saper.cells[static_cast<size_t>(cell)].revealed) return std::nullopt;
  MouseHide();
  DrawCellFrame(cell, kBevelSunken);
  MouseShow();
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
  const ScreenPoint now = MouseLocalPos();
  // The click counts only when the button is released over the pressed cell; otherwise the frame
  // is raised again.
  if (cell_at(now.x, now.y) != cell) {
    MouseHide();
    DrawCellFrame(cell, kBevelRaised);
    MouseShow();
    return std::nullopt;
  }
  const uint8_t content = Saper.cells[static_cast<size_t>(cell)].content;
  // A mine passes here too and is counted; SaperCheckEnd tests for it first and SaperNewGame
  // clears both sums.
  if (content != 0) {
    SaperRevealCell(cell);
    ++Saper.revealed_count;
    Saper.clicked_sum = static_cast<uint16_t>(Saper.clicked_sum + content);
  } else {
    // Cells opened by the flood add nothing to clicked_sum, so numbers score only when clicked
    // directly.
    SaperFloodReveal(cell);
  }
  return SaperHit{content, static_cast<uint8_t>(cell)};
}

bool SaperCheckEnd(uint8_t content, uint8_t cell) {
  // Has to be tested before the count: 83 safe cells and then a mine also make 84, yet the game is
  // lost.
  if (content == kSaperMine) {
    MouseHide();
    for (int n = 0; n < kSaperCells; ++n) {
      if (Saper.cells[static_cast<size_t>(n)].content != kSaperMine) continue;
      if (n == cell) {
        // The 13 pixel picture starts 1 pixel in and the 11 pixel one 2 pixels in, so both are
        // centred in the 15 pixel cell.
        PutPicture(CellX(n) + 1, CellY(n) + 1, SaperHitMinePicture);
      } else {
        PutPicture(CellX(n) + 2, CellY(n) + 2, SaperMinePicture);
      }
    }
    MouseShow();
    static const std::string hit = GameText("Trafiłeś na minę!");
    static const std::string glory = GameText("Śmierć na polu chwały.");
    const char* lines[] = {hit.c_str(), glory.c_str()};
    MessageBox(0, kInfoTitle, lines, 1);
    return true;
  }
  if (Saper.revealed_count < kSafeCells) return false;

  // Taken before the result box, so the time spent reading it is not scored, and used for both the
  // time shown and the duration.
  const uint32_t now = DateTimeNow();
  const int32_t duration = PlayDuration(Saper.start_moment, now);
  const PlayTime time = PlayTimeSince(Saper.start_moment, now);
  MouseHide();
  for (int n = 0; n < kSaperCells; ++n) {
    if (Saper.cells[static_cast<size_t>(n)].content == kSaperMine) {
      PutPicture(CellX(n) + 2, CellY(n) + 2, SaperClearedMinePicture);
    }
  }
  MouseShow();
  const uint16_t score = SaperScore(duration, Saper.clicked_sum);
  BestTenSort(Saper.best_ten);
  const bool qualifies = BestTenQualifies(Saper.best_ten, score);
  ShowResultBox(kInfoTitle, "Zlokalizowałeś wszystkie miny!", time, score, qualifies);
  if (qualifies) BestTenOffer(Saper.best_ten, score, time.minutes, time.seconds, kSaperNameQuestion);
  return true;
}

void SaperRun(int16_t, int16_t) {
  const ScreenPoint pointer = MouseGetPos();
  // A failed opening returns before any hook, hint or picture has been set.
  if (!OpenWindow(static_cast<int16_t>(pointer.x - kWindowOffset), static_cast<int16_t>(pointer.y - kWindowOffset),
                  kClientWidth, kClientHeight, T().title.c_str())) {
    return;
  }
  g_previous_exit = ExitHook;
  ExitHook = &SaperExitRoutine;
  const char* previous_hint = SetStatusHint(T().hint.c_str());
  LoadStartPicture();
  DrawStartPicture();

  ControlSet set;
  IdleBar(set, true);
  g_running = false;
  Saper.running = &g_running;
  // Must be set before SaperNewGame, whose deal reads it.
  Saper.mine_count = kSaperMines;
  BestTenLoad(Saper.best_ten, ExePath(kListFile));

  std::array<const char*, 15> info{};
  for (size_t i = 0; i < info.size(); ++i) info[i] = T().info[i].c_str();
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl) {
      // Start sets the flag before the deal; SaperClick accepts presses from then on.
      if (code == 1 && !g_running) {
        g_running = true;
        RunningBar(set);
        SaperNewGame();
        SaperDrawBoard();
      } else if (code == 1) {
        EndGame(set);
      } else if (code == 2) {
        GameOptionsMenu(kInfoTitle, info, Saper.best_ten);
      } else if (code == 3) {
        // Turns the Close button into a close event, so that EndControlEvent ends the loop as for
        // Esc.
        event = kEventClose;
        code = kCloseByEsc;
      }
    } else if (event == kEventPrimaryDown) {
      // SaperCheckEnd runs only after a hit, and the start picture returns once a lost or won game
      // has shown its box.
      if (const auto hit = SaperClick(point); hit && SaperCheckEnd(hit->content, hit->cell)) EndGame(set);
    }
  } while (!EndControlEvent(event, code, point, set));

  g_running = false;
  g_picture.Release();
  SaveList();
  CloseWindow();
  SetStatusHint(previous_hint);
  // Put back last, so until then the exit routine still saves the list if the program ends.
  ExitHook = g_previous_exit;
}
