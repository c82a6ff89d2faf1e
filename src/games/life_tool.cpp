// The Life window: opening, the event loop with its six buttons, editing with the mouse, the
// generation step and closing.

#include "games/life_tool.h"

#include <array>
#include <string>

#include "codepage/cp852.h"
#include "games/life_board.h"
#include "games/life_dialogs.h"
#include "games/life_draw.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/controls.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

constexpr int kClientWidth = 350;
constexpr int kClientHeight = 298;
// The window's corner goes this far left of and above the pointer: a pointer at (200, 150) opens
// it at (183, 133).
constexpr int kPointerOffset = 17;

// Control codes count from 1 in the row order of ButtonTable, so moving a row there means
// renumbering here.
constexpr int kStartButton = 1;
constexpr int kClearButton = 2;
constexpr int kParametersButton = 3;
constexpr int kColoniesButton = 4;
constexpr int kStatisticsButton = 5;
constexpr int kInformationButton = 6;
constexpr int kButtonCount = 6;

struct Texts {
  std::string title = codepage::Utf8ToCp852("Życie w kratkę, wersja 1.2");
  std::string hint = codepage::Utf8ToCp852("Narysuj kolonię komórek, ~Esc Wyjście");
  std::string start = "Start";
  std::string stop = "Stop";
  std::string clear = codepage::Utf8ToCp852("Czyść");
  std::string parameters = "Parametry";
  std::string colonies = "Kolonie";
  std::string statistics = "Statystyka";
  std::string information = "Informacja";
};

// Built on the first call and kept until the program ends, so the c_str() pointers handed to the
// buttons stay valid.
const Texts& Text() {
  static const Texts texts;
  return texts;
}

// The narrow buttons are 55 pixels wide with gaps of 3; a wide one spans two of them, 55 + 3 + 55
// = 113.
std::array<ControlItem, kButtonCount> ButtonTable() {
  const Texts& t = Text();
  return {{
      {3, 257, 113, 18, t.start.c_str(), kControlTextButton},
      {119, 257, 55, 18, t.clear.c_str(), kControlTextButton},
      {177, 257, 55, 18, t.parameters.c_str(), kControlTextButton},
      {3, 278, 55, 18, t.colonies.c_str(), kControlTextButton},
      {61, 278, 55, 18, t.statistics.c_str(), kControlTextButton},
      {119, 278, 113, 18, t.information.c_str(), kControlTextButton},
  }};
}

// The window's state besides the board.
HookRoutine g_idle_before = nullptr;   // the IdleHook found at opening; "removed" puts it back
QuitRoutine g_quit_before = nullptr;   // the QuitHandler found at opening
// Stays true while Paused or LifeQuit takes the step off for a moment; StepInstalled tells whether
// generations are being computed right now.
bool g_running = false;

bool StepInstalled() { return IdleHook == &LifeStep; }
void InstallStep() { IdleHook = &LifeStep; }
// Writes back the saved hook without looking at the current one, so LifeRun must have stored
// g_idle_before first.
void RemoveStep() { IdleHook = g_idle_before; }

// The quit question freezes the colony while it is open.
void LifeQuit() {
  // Read before the removal, so that a colony that stood still does not start moving when the
  // question is answered and the program goes on.
  const bool was_installed = StepInstalled();
  RemoveStep();
  if (g_quit_before) g_quit_before();
  if (was_installed) InstallStep();
}

// Changes just the pointer in the control; the new word shows at the next DrawControls.
void SetStartCaption(ControlSet& set, bool running) {
  set.item(kStartButton).data = running ? Text().stop.c_str() : Text().start.c_str();
}

void Freeze(ControlSet& set) {
  g_running = false;
  RemoveStep();
  SetStartCaption(set, false);
}

// Buttons 3..6 pause a running colony for their duration.
template <class Action>
void Paused(Action action) {
  // Tests the hook and leaves g_running alone, so the first button keeps its Stop meaning while
  // the action has its own event waits.
  const bool was_installed = StepInstalled();
  RemoveStep();
  action();
  if (was_installed) InstallStep();
}

void HandleButton(int button, ControlSet& set) {
  switch (button) {
    case kStartButton:
      // One button serves both ways and g_running tells which; Start on a board without live cells
      // changes nothing.
      if (g_running) {
        Freeze(set);
        LifeRedraw(Life);
        LifeShowStatus(false);
      } else if (Life.LiveCount != 0) {
        LifeShowStatus(true);
        InstallStep();
        SetStartCaption(set, true);
        LifeRedraw(Life);
        g_running = true;
      }
      DrawControls(set);
      break;
    case kClearButton:
      // Comes first so that no generation follows onto the cleared board and DrawControls already
      // finds the Start caption.
      Freeze(set);
      DrawControls(set);
      LifeRedraw(Life);
      LifeShowStatus(false);
      LifeClear();
      break;
    case kParametersButton:
      Paused(LifeParametersDialog);
      break;
    case kColoniesButton:
      Paused([] {
        LifePlacePattern();
        LifeRedraw(Life);
      });
      break;
    case kStatisticsButton:
      Paused(LifeStatistics);
      break;
    case kInformationButton:
      Paused(LifeInformation);
      break;
    default:
      break;
  }
}

}  // namespace

void LifeStep() {
  // The next generation is worked out whole, then painted and counted, and LifeAdvance makes it
  // the current one last.
  LifeComputeNext(Life);
  Life.LiveCount = LifeRepaintNext(Life);
  LifeAdvance(Life);
  // Runs inside the event wait, so a long delay also holds up the answer to the buttons.
  Delay(Life.StepDelayMs);
  ++Life.Generation;  // wraps to 0 after 2^32 generations
}

void LifeClear() {
  LifeClearCells(Life);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  MouseHide();
  vpc::Bar(0, 0, kClientWidth, kLifeBoardBottom + 1);
  MouseShow();
}

void LifeEditWithMouse(const EventPoint& press) {
  if (!LifeInBoardArea(press.x, press.y)) return;
  // The cell is the one under the checked press, not wherever the pointer has gone since.
  const int column = press.x / kLifeCellPixels + 1;
  // Cells count from 1, hence the + 1: y = 0 lies in row 1.
  const int row = press.y / kLifeCellPixels + 1;
  // Fixed for the whole stroke: one begun on a dead cell draws and one begun on a live cell
  // erases, and crossing a cell twice does not flip it back.
  const bool paint = !LifeCellAlive(Life, column, row);
  LifeSetCell(Life, column, row, paint);
  LifeDrawCell(column, row, paint);
  while (MouseButtonDown(PrimaryButton)) {
    const ScreenPoint motion = MouseMotion();
    if (motion.x != 0 || motion.y != 0) {
      const ScreenPoint at = MouseLocalPos();
      // Leaving the board does not end the stroke; painting goes on when the pointer comes back
      // with the button still down.
      if (LifeInBoardArea(at.x, at.y)) {
        const int c = at.x / kLifeCellPixels + 1;
        const int r = at.y / kLifeCellPixels + 1;
        LifeSetCell(Life, c, r, paint);
        LifeDrawCell(c, r, paint);
      }
    }
    vpc::CpuRelax();
  }
}

void LifeRun() {
  const ScreenPoint at = MouseGetPos();
  const Texts& t = Text();
  // On a failed opening nothing has been changed yet, so there is nothing to put back.
  if (!OpenWindow(static_cast<int16_t>(at.x - kPointerOffset), static_cast<int16_t>(at.y - kPointerOffset),
                  kClientWidth, kClientHeight, t.title.c_str())) {
    return;
  }
  MouseHide();
  ShowImageFile(0, 0, ExePath("lifelogo.bin"));
  MouseShow();
  const char* hint_before = SetStatusHint(t.hint.c_str());

  const auto table = ButtonTable();
  ControlSet set;
  InitControls(table, kButtonCount, kStartButton, set);
  DrawControls(set);

  LifeResetBoard(Life);
  g_running = false;
  // Must be stored before the first RemoveStep, which Freeze, Paused and the closing code all use.
  g_idle_before = IdleHook;
  LifeDrawSeparators();
  LifeShowStatus(false);

  g_quit_before = QuitHandler;
  QuitHandler = &LifeQuit;

  bool start_picture_shown = true;
  uint8_t event = 0;
  uint16_t code = 0;
  EventPoint point;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl) {
      HandleButton(code, set);
    } else if (event == kEventPrimaryDown) {
      // The logo covers the board until the first press, which wipes it and then edits its own
      // cell as well.
      if (start_picture_shown) {
        LifeClear();
        start_picture_shown = false;
      }
      LifeEditWithMouse(point);
    }
  } while (!EndControlEvent(event, code, point, set));

  CloseWindow();
  SetStatusHint(hint_before);
  SetStartCaption(set, false);
  g_running = false;
  // Needed even when the colony was left running at closing, or LifeStep would go on being called
  // without its window.
  RemoveStep();
  QuitHandler = g_quit_before;
}
