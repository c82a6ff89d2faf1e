// The plotter's main window: the toolbar, the side buttons, the read-out, the description line
// and the loop that drives the plot view, its dialogs and its numerical tools.

#include <array>
#include <new>
#include <string>

#include "help/help.h"
#include "help/printing.h"
#include "help/text_line.h"
#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "plotter/plot_range.h"
#include "plotter/plot_tools.h"
#include "plotter/plot_view.h"
#include "plotter/plotter.h"
#include "plotter/plotter_dialogs.h"
#include "plotter/plotter_pictures.h"
#include "plotter/plotter_sounds.h"
#include "plotter/plotter_texts.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/maker_contact.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/random.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

// Control numbers start at 1, so a control's table entry is at its number less one. The order
// matters: kZoomIn to kPrint and kDraw to kHelp are walked as unbroken runs, and the number also
// picks the line of the description file.
enum MainControl {
  kModeSelector = 1,
  kZoomIn,
  kZoomOut,
  kZoomPoint,
  kCentre,
  kGrid,
  kRoots,
  kIntegral,
  kPrint,
  kDraw,
  kFunction,
  kRange,
  kInfo,
  kHelp,
};
// Must equal the last control number, kHelp, because it sizes the control table.
constexpr int kControlCount = 14;
constexpr int kToolbarFirst = kZoomIn;
constexpr int kToolbarLast = kPrint;

// The plot area prints with every colour inked but the light face (3) and white (15).
constexpr uint16_t kPrintedPlotColours = 0xFFFF & ~(1u << 3) & ~(1u << 15);

// Both plots live side by side for the whole run, so switching the mode keeps the other plot's
// formulas and range.
struct PlotterState {
  FunctionPlot plot;
  ParametricPlot parametric;
  ControlSet set;
};

// Non-null exactly while a plotter holds its state; PlotterRun uses it to refuse a second one, and
// ReleaseState sets it back to null.
PlotterState* g_state = nullptr;
ExitRoutine g_previous_exit_hook = nullptr;
// The control whose description is on show, 0 for none. It changes together with
// g_description_shown.
int g_last_description = 0;
bool g_description_shown = false;

// Builds the control table for a mode. Positions are computed from the control numbers, so a new
// control inside a run shifts those after it; DrawToolbar repeats the same toolbar arithmetic and
// has to stay in step.
std::array<ControlItem, kControlCount> MainControls(uint16_t mode) {
  std::array<ControlItem, kControlCount> table{};
  table[kModeSelector - 1] = {383, 4, 15, 18, nullptr, kControlPictureButton};
  for (int n = kToolbarFirst; n <= kToolbarLast; ++n) {
    // Buttons are 23 pixels apart: kGrid is number 6, so its x is 116 + 23 * 4 = 208.
    table[static_cast<size_t>(n - 1)] = {static_cast<int16_t>(116 + 23 * (n - kToolbarFirst)),
                                         1,
                                         23,
                                         23,
                                         nullptr,
                                         kControlFlatButton};
  }
  // Roots and integral work on F(x) only. Their entries are emptied rather than removed, so the
  // later controls keep their numbers.
  if (mode == kModeParametric) {
    table[kRoots - 1].kind = kControlEmpty;
    table[kIntegral - 1].kind = kControlEmpty;
  }
  // In the order kDraw to kHelp, as the loop below indexes it by n - kDraw; kHelp, the fifth,
  // lands at y = 27 + 24 * 4 = 123.
  const char* captions[] = {"Rysuj", "Funkcja", "Zakres", "Info", DialogText(StandardText::kHelp)};
  for (int n = kDraw; n <= kHelp; ++n) {
    table[static_cast<size_t>(n - 1)] = {349,
                                         static_cast<int16_t>(27 + 24 * (n - kDraw)),
                                         50,
                                         0,
                                         captions[n - kDraw],
                                         kControlTextButton};
  }
  return table;
}

std::span<const uint8_t> ToolbarPicture(int n) {
  switch (n) {
    case kZoomIn:
      return ZoomInPicture;
    case kZoomOut:
      return ZoomOutPicture;
    case kZoomPoint:
      return ZoomPointPicture;
    case kCentre:
      return CentrePicture;
    case kGrid:
      return GridPicture;
    case kRoots:
      return RootsPicture;
    case kIntegral:
      return IntegralPicture;
    default:
      return PrintPicture;
  }
}

// Paints the picture of each toolbar button and the name of the mode. ChooseMode calls it again
// after a switch, so it must also wipe what the former mode left.
void DrawToolbar() {
  MouseHide();
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  for (int n = kToolbarFirst; n <= kToolbarLast; ++n) {
    const int x = 116 + 23 * (n - kToolbarFirst);
    const int y = 1;
    // Clears the button's inside first; for the two controls missing in parametric mode this blank
    // face is all that remains.
    vpc::Bar(x + 2, y + 2, x + 19, y + 19);
    if (PlotterMode == kModeParametric && (n == kRoots || n == kIntegral)) continue;
    const std::span<const uint8_t> picture = ToolbarPicture(n);
    vpc::PutImage(x + 4, y + 4, picture.data(), picture.size(), vpc::kCopyPut);
  }
  vpc::SetFillStyle(fill.pattern, fill.color);
  MouseShow();
  ShowField(306, 6, 74, PlotterMode == kModeParametric ? "Parametryczna" : "F(x) : 2D");
}

void DrawFrame() {
  MouseHide();
  Panel(kPlotX, kPlotY, kPlotWidth, kPlotHeight, kPanelEntryField);
  Bevel(1, 5, 54, 19, kBevelRaised);
  Bevel(14, 6, 53, 18, kBevelSunken);
  Bevel(59, 5, 112, 19, kBevelRaised);
  Bevel(72, 6, 111, 18, kBevelSunken);
  vpc::TextSettingsType text;
  vpc::GetTextSettings(text);
  vpc::SetTextStyle(vpc::kDefaultFont, vpc::kHorizDir, 1);
  vpc::SetColor(kColourBlack);
  vpc::OutTextXY(4, 9, "X");
  vpc::OutTextXY(62, 9, "Y");
  vpc::SetTextStyle(text.font, text.direction, text.char_size);
  MouseShow();
}

// Frees both plots and the state, and does nothing on a second call, so the normal end, the failed
// starts and the exit hook can all use it. After a failed start it also releases a plot whose
// initialisation failed or was not reached.
void ReleaseState() {
  if (g_state == nullptr) return;
  FunctionPlotRelease(g_state->plot);
  ParametricPlotRelease(g_state->parametric);
  delete g_state;
  g_state = nullptr;
}

// The reference follows PlotterMode at the moment of the call, so it has to be fetched again once
// the mode has changed.
PlotRange& CurrentRange(PlotterState& state) {
  return PlotterMode == kModeParametric ? state.parametric.range : state.plot.range;
}

void Redraw(PlotterState& state) { DrawPlot(state.plot, state.parametric); }

// Lets the user pick the plot type and refits the toolbar and controls to it. The item's position
// becomes PlotterMode directly, so the list must keep the order of the mode constants.
void ChooseMode(PlotterState& state, bool& first_action) {
  const char* hint = SetStatusHint(PlotterText("~Wybierz typ funkcji, ~Esc - Wyjście"));
  const char* items[] = {"Jednej zniennej F(x)", "Parametryczna"};
  const int chosen = PopupChoice(items, 1);
  // Put back before the cancel test, so that leaving without a choice restores the hint too.
  SetStatusHint(hint);
  if (chosen < 1 || chosen > 2) return;
  // Compared before PlotterMode is overwritten. After a real switch the picture still shows the
  // other mode, so the next action draws the plot first; picking the same mode needs no drawing.
  first_action = chosen != PlotterMode;
  PlotterMode = static_cast<uint16_t>(chosen);
  DrawToolbar();
  const auto table = MainControls(PlotterMode);
  ReplaceControls(table, kControlCount - 1, state.set);
}

// Swaps in the plot's own set of printed colours for this one job and restores the former set
// before a failure leads to the printer test.
void PrintPlot() {
  const uint16_t colours = PrintedColourSet();
  SetPrintedColourSet(kPrintedPlotColours);
  const bool printed = PrintScreenArea(kPlotX, kPlotY, kPlotWidth, kPlotHeight, true);
  SetPrintedColourSet(colours);
  if (!printed) PrinterTest();
}

void OpenPlotterHelp(const char* title, const char* file) {
  const std::string path = ExeSubPath("KRESJUN\\", file);
  OpenHelpDocument(kCentred, kCentred, 0, title, path.c_str());
}

// Carries out one control's command, whether it came from the control itself or from F1. Commands
// that change the range or formula end in a redraw, and zooming drops the function plot's samples
// before it.
void Act(PlotterState& state, int n, bool& first_action) {
  // Until the first action the plot area holds the start picture or the former mode's plot, so the
  // current plot is drawn before the command works on it. kDraw is left out because it would draw
  // twice.
  if (first_action && n != kDraw) {
    Redraw(state);
    first_action = false;
  }
  const bool functions = PlotterMode == kModeFunctions;
  PlotRange& range = CurrentRange(state);
  switch (n) {
    case kModeSelector:
      ChooseMode(state, first_action);
      break;
    case kZoomIn:
      PlayClick();
      // Samples are dropped only if the range was really narrowed.
      if (ZoomInRange(range) && functions) ForgetSamples(state.plot);
      Redraw(state);
      PlayPlotterSound("lupap.wav");
      break;
    case kZoomOut:
      PlayClick();
      ZoomOutRange(range);
      if (functions) ForgetSamples(state.plot);
      Redraw(state);
      PlayPlotterSound("lupam.wav");
      break;
    case kZoomPoint:
      PlayClick();
      PlayPlotterSound("lupaZak.wav");
      // A false result leaves the range and the picture as they are.
      if (ZoomAtPoint(range)) {
        if (functions) ForgetSamples(state.plot);
        Redraw(state);
      }
      break;
    case kCentre: {
      PlayClick();
      // Centring works on a copy, so ApplyRange receives the new range while the plot still holds
      // its old one; the parametric plot simply takes the copy.
      PlotRange centred = range;
      CentreRangeOn(centred);
      if (functions) {
        ApplyRange(state.plot, centred);
      } else {
        range = centred;
      }
      Redraw(state);
      PlayPlotterSound("centruje.wav");
      break;
    }
    case kGrid: {
      PlayClick();
      // Each mode keeps its own grid flag.
      uint8_t& grid = functions ? state.plot.grid : state.parametric.grid;
      grid = grid != 0 ? 0 : 1;
      // Turning the grid on draws it over the picture; turning it off redraws the view.
      if (grid != 0) {
        DrawGrid(range);
        PlayPlotterSound("siatkaOn.wav");
      } else {
        Redraw(state);
        PlayPlotterSound("siatkaOf.wav");
      }
      break;
    }
    case kRoots:
      PlayClick();
      if (functions) RootsDialog(state.plot);
      break;
    case kIntegral:
      PlayClick();
      PlayPlotterSound("calkaZak.wav");
      if (functions) IntegralCommand(state.plot);
      break;
    case kPrint:
      PlayClick();
      if (functions) PrintPlot();
      break;
    case kDraw:
      // About one draw in ten gets the spoken sound, the others the beep.
      PlayPlotterSound(Random(10) == 0 ? "wykres.wav" : "wykrbeep.wav");
      Redraw(state);
      first_action = false;
      break;
    case kFunction: {
      PlayPlotterSoundOf("newfunX.wav", 1);
      const bool changed =
          functions ? FormulaDialog(state.plot) : ParametricFormulaDialog(state.parametric);
      if (changed) Redraw(state);
      break;
    }
    case kRange: {
      PlayPlotterSound("zakres.wav");
      const bool changed =
          functions ? RangeDialog(state.plot) : ParametricRangeDialog(state.parametric);
      if (changed) Redraw(state);
      break;
    }
    case kInfo:
      PlaySystemSound("infoWin3.wav");
      OpenPlotterHelp("Info Kreslik ver 2.01", "infoGraf.hyp");
      break;
    case kHelp:
      PlaySystemSound("infoWin1.wav");
      OpenPlotterHelp(DialogText(StandardText::kHelp), "helpGraf.hyp");
      break;
    default:
      break;
  }
}

// Shows the right-button help under the normal pointer, and brings the plot cross back only if it
// was active before.
void RightButtonMenu() {
  const bool cross = Mouse.current_shape == kShapeDrag;
  if (cross) MouseSetCursor(kShapeNormal);
  OpenPlotterHelp(DialogText(StandardText::kInformation), "RMouse.men");
  if (cross) MouseSetCursor(kShapeDrag);
}

}  // namespace

void ShowControlDescription(int n) {
  if (n == g_last_description) return;
  MouseHide();
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  if (n != 0) {
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(4, 287, 400, 298);
    const std::string path = ExeSubPath("KRESJUN\\", "grafopis.gad");
    const std::string line = ReadTextLine(path.c_str(), n);
    // The same text is drawn twice, one pixel apart; the copy at the lower right must come first
    // so that it lies behind as a shadow.
    DrawText(24, 5, 286, line);
    DrawText(0, 4, 285, line);
    g_last_description = n;
    g_description_shown = true;
  } else if (g_description_shown) {
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(4, 287, 400, 298);
    DrawMarkupText(4, 285, 396, std::string("\\n\\dKreslik - ") + kMakerContact);
    g_last_description = 0;
    g_description_shown = false;
  }
  vpc::SetFillStyle(fill.pattern, fill.color);
  MouseShow();
}

// Exit hook for a program that ends while the plotter is open: it frees the state and then passes
// control to the hook that was installed before.
void PlotterCleanup() {
  ReleaseState();
  const ExitRoutine previous = g_previous_exit_hook;
  // Cleared before the call, so a second pass through here cannot run the earlier hook again.
  g_previous_exit_hook = nullptr;
  if (previous != nullptr) previous();
}

// Runs the plotter from opening its window to closing it. The state comes first, then the window,
// then the exit hook, so a failed start has only the state to undo.
void PlotterRun(int16_t x, int16_t y) {
  if (g_state != nullptr) return;  // one plotter at a time
  PlotterMode = kModeFunctions;
  g_state = new (std::nothrow) PlotterState;
  if (g_state == nullptr) return;
  if (!FunctionPlotInit(g_state->plot) || !ParametricPlotInit(g_state->parametric)) {
    ReleaseState();
    return;
  }
  if (!OpenWindow(x, y, 401, 299, "Kreslik ver 2.01")) {
    ReleaseState();
    return;
  }
  g_previous_exit_hook = ExitHook;
  ExitHook = &PlotterCleanup;
  PlotterState& state = *g_state;
  const auto table = MainControls(PlotterMode);
  InitControls(table, kControlCount, kDraw, state.set);
  const char* hint_before =
      SetStatusHint(PlotterText("~Strzałki Selekcja  ~Enter Wybór  ~Esc Wyjście"));
  // These outlive a run, so a reopened plotter would otherwise start with the last run's
  // description.
  g_last_description = 0;
  g_description_shown = false;
  ResetMouseCoordinates();

  DrawFrame();
  DrawToolbar();
  MouseHide();
  vpc::PutImage(384, 6, DropDownArrowPicture.data(), DropDownArrowPicture.size(), vpc::kCopyPut);
  MouseShow();
  ShowImageFile(362, 259, ExeSubPath("SYSDIR\\", "_wtico.bin"));
  DrawControls(state.set);
  // The drag slot is shared with the rest of the program; its shape is kept here and loaded back
  // when the loop ends.
  const PointerShape kept_shape = Mouse.drag_shape;
  MouseLoadShape(kShapeDrag, PlotCrossPointer);
  if (Random(2) == 0) PlayPlotterSound("opis.wav");
  ShowImageFile(kPlotX, kPlotY, ExeSubPath("KRESJUN\\", "kreslik.bin"));

  // The start picture has just been shown in place of a plot, so the first command has to draw
  // one.
  bool first_action = true;
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, state.set);
    switch (event) {
      case kEventMouseMoved: {
        ShowControlDescription(ControlAt(point, state.set));
        // The world coordinates are required by the call but not used here.
        long double wx = 0;
        long double wy = 0;
        ShowMouseCoordinates(CurrentRange(state), wx, wy);
        break;
      }
      case kEventSecondaryDown:
        RightButtonMenu();
        break;
      case kEventFunctionKey:
        // F1 acts as the help button, including the drawing on a first action.
        if (code == 1) Act(state, kHelp, first_action);
        break;
      case kEventControl:
        Act(state, code, first_action);
        break;
      default:
        break;
    }
  } while (!EndControlEvent(event, code, point, state.set));

  MouseSetCursor(kShapeNormal);
  MouseLoadShape(kShapeDrag, kept_shape);
  CloseWindow();
  SetStatusHint(hint_before);
  // The state goes while the hook is still in place; with g_state null the hook would find nothing
  // to free. Only then is the earlier hook reinstated.
  ReleaseState();
  ExitHook = g_previous_exit_hook;
  g_previous_exit_hook = nullptr;
}
