/*
 * Runs the plotter's two analysis tools, the definite integral and the search for roots. The
 * integral command lets the user place two vertical lines, turns their columns into world x
 * values, integrates between them and shows the result in a window; the lines are drawn in XOR
 * mode and vanish when drawn a second time. The roots dialog keeps the last list of roots while
 * its loop runs, shows it in a nested window and draws the markers after it has closed itself. The
 * accuracy and method chosen there are process-wide and outlast the dialog.
 */
#include "plotter/plot_tools.h"

#include <algorithm>
#include <string>

#include "help/help.h"
#include "platform/video/bgi.h"
#include "plotter/dialog_loop.h"
#include "plotter/plotter_pictures.h"
#include "plotter/plotter_sounds.h"
#include "plotter/plotter_texts.h"
#include "sound/playback_engine.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/random.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

// Also the fill of the root markers.
constexpr int kBoundColour = 9;
// Bound columns are window coordinates, 4 to 343; subtract kPlotX before handing one to WorldX.
constexpr int kFirstBoundColumn = kPlotX;
constexpr int kLastBoundColumn = kPlotX + kPlotLastColumn;  // 343
constexpr size_t kBoundTextLength = 60;
constexpr int kRootsPerRow = 6;
constexpr int kRootRowHeight = 14;

std::string HelpPath(const char* name) { return ExeSubPath("KRESJUN\\", name); }

// Waits until the primary button is up, so the next bound starts from a fresh press.
void WaitButtonUp() {
  // The state is read afresh on each pass, so the empty body is enough.
  while (MouseButtonDown(PrimaryButton)) {
  }
}

// Picks one bound: the line follows the pointer's column until any other event fixes it.
int PickBound(const PlotRange& range) {
  // The line is drawn before the first event, so the bound is visible even if the pointer does not
  // move.
  int column = std::clamp<int>(MouseLocalX(), kFirstBoundColumn, kLastBoundColumn);
  DrawBoundLine(column);
  uint16_t code = 0;
  EventPoint point;
  long double x = 0;
  long double y = 0;
  ShowMouseCoordinates(range, x, y);
  while (GetEvent(code, point) == kEventMouseMoved) {
    // Drawing at the old column removes the line there, so this must come before column changes.
    DrawBoundLine(column);
    column = std::clamp<int>(point.x, kFirstBoundColumn, kLastBoundColumn);
    DrawBoundLine(column);
    ShowMouseCoordinates(range, x, y);
  }
  // The line stays on the screen; the caller needs this column to erase it later.
  return column;
}

std::string BoundNumber(long double v) { return RealToText(v, 3); }

}  // namespace

// XOR makes this a toggle: a second call with the same column restores the picture. The pointer is
// hidden meanwhile so that its pixels do not mix with the line. Two bounds on one column cancel
// each other, and erasing both still leaves the picture as it was.
void DrawBoundLine(int column) {
  MouseHide();
  vpc::SetWriteMode(vpc::kXorPut);
  vpc::SetColor(kBoundColour);
  vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
  vpc::Line(column, kPlotY, column, kPlotY + kPlotLastRow);
  // Back to plain copying, or later drawing would be combined with what is on the screen.
  vpc::SetWriteMode(vpc::kCopyPut);
  vpc::SetColor(kColourBlack);
  MouseShow();
}

// The second line may stand left of the first, so a can exceed b. Integrate orders the two itself,
// while the text shows them as picked.
IntegrationBounds ChooseIntegrationBounds(const PlotRange& range) {
  MouseLoadShape(kShapeDrag, PlotBoundPointer);
  IntegrationBounds bounds;
  // A bound is the x of the column its line shows, also when the pointer left the plot.
  bounds.column_a = PickBound(range);
  // In the range -4..4, window column 4 is plot column 0 and gives -4; column 343 is plot column
  // 339 and gives 4.
  bounds.a = WorldX(range, bounds.column_a - kPlotX);
  WaitButtonUp();
  bounds.column_b = PickBound(range);
  bounds.b = WorldX(range, bounds.column_b - kPlotX);
  WaitButtonUp();
  MouseSetCursor(kShapeNormal);
  // The drag shape held the bound pointer during the picking; the cross takes its place again.
  MouseLoadShape(kShapeDrag, PlotCrossPointer);
  return bounds;
}

std::string IntegralBoundText(long double a, long double b) {
  std::string text = PlotterText("\\nZakres całkowania: <~");
  text += BoundNumber(a);
  text += PlotterText("¬, ~");
  text += BoundNumber(b);
  text += PlotterText("¬>.");
  // The limit applies to the assembled text, markup included, and counts bytes.
  if (text.size() > kBoundTextLength) text.resize(kBoundTextLength);
  return text;
}

void IntegralCommand(FunctionPlot& plot) {
  const char* hint_before = SetStatusHint(PlotterText("Za pomocą myszki podaj zakres całkowania."));
  const IntegrationBounds bounds = ChooseIntegrationBounds(plot.range);
  const std::string bound_text = IntegralBoundText(bounds.a, bounds.b);
  SetStatusHint(hint_before);
  const char* hint_plot = SetStatusHint(DialogText(StandardText::kEscHint));
  // Must run with the plotter's window active, because the lines were XORed onto its picture.
  auto erase_lines = [&bounds] {
    DrawBoundLine(bounds.column_b);
    DrawBoundLine(bounds.column_a);
  };
  if (!OpenWindow(kCentred, 100, 280, 65, PlotterText("Całka oznaczona"))) {
    // The plotter's window is active again: put its picture back as it was.
    erase_lines();
    SetStatusHint(hint_plot);
    return;
  }
  // The function is evaluated once the window is open, so a failed opening returns without any
  // computation.
  SelectMainFunction(plot);
  MouseSetCursor(kShapeBusy);
  PlotFunction f(plot, true);
  const IntegralResult result = Integrate(f, bounds.a, bounds.b);
  MouseSetCursor(kShapeNormal);

  MouseHide();
  DrawMarkupText(8, 5, 280, bound_text);
  DrawText(0, 12, 25,
           std::string(PlotterText("Ž Całka oznaczona : ")) + RealToText(result.integral, 3) + ".");
  DrawText(0, 12, 40,
           std::string(PlotterText("Ž Pole powierzchni: ")) + RealToText(result.area, 3) + ".");
  MouseShow();
  // Controls are numbered from 1 in table order: "Info" is 1 and the closing button 2.
  const ControlItem buttons[] = {
      {215, 10, 55, 0, "Info", kControlTextButton},
      {215, 35, 55, 0, DialogText(StandardText::kClose), kControlTextButton},
  };
  ControlSet set;
  InitControls(buttons, 2, 2, set);
  DrawControls(set);

  if (Random(3) < 2) PlayPlotterSoundOf("calkaObX.wav", 1);
  // Drawn even if neither sound follows, because the "Info" button reads it too.
  const bool spoken_key = Random(2) == 0;
  if (Random(2) == 0) {
    WaitSoundEnd();
    PlayPlotterSound(spoken_key ? "calkaKey.wav" : "calka.wav");
  }

  RunDialog(set, [spoken_key](int n) {
    if (n != 1) return false;  // "Zamknij"
    if (spoken_key) PlayPlotterSound("calkaInf.wav");
    const std::string path = HelpPath("calkInfo.hyp");
    OpenHelpDocument(kCentred, kCentred, 0, DialogText(StandardText::kInformation), path.c_str());
    return true;
  });
  // The window goes first; the erasing lines have to land on the plot beneath it.
  CloseWindow();
  erase_lines();
  SetStatusHint(hint_plot);
}

namespace {

// Serves both for measuring and for drawing, so the computed column width fits the text shown.
std::string RootText(long double root) { return RealToText(root, 3) + "; "; }

const char* NotFoundText() { return PlotterText("Nie znaleziono pierwiastków."); }

}  // namespace

// Up to one root, the width is that of the "not found" message. Otherwise six columns are sized by
// the widest entry: 48 pixels give 6 * 50 + 18 = 318.
int RootsWindowWidth(const RootList& list) {
  if (list.count < 2) return TextWidth(0, NotFoundText()) + 18;
  int widest = 0;
  for (int c = 0; c < list.count; ++c) {
    widest = std::max(widest, TextWidth(0, RootText(list.roots[static_cast<size_t>(c)])));
  }
  return kRootsPerRow * (widest + 2) + 18;
}

void ShowRoots(const RootList& list) {
  const int width = RootsWindowWidth(list);
  // 42 already includes one row of 14: up to 5 roots give 42, 6 to 11 give 56, and a full list of
  // 100 gives 266.
  const int height = (list.count / kRootsPerRow) * kRootRowHeight + 42;
  if (!OpenWindow(120, 120, static_cast<int16_t>(width), static_cast<int16_t>(height),
                  "Pierwiastki")) {
    return;  // the dialog beneath stays open
  }
  MouseHide();
  if (list.count > 0) {
    DrawText(0, 6, 4, "Znalezione pierwiastki:");
    Panel(7, 21, width - 13, height - 28, kPanelEntryField);
    for (int c = 0; c < list.count; ++c) {
      // With the width 318 the columns stand 318 / 6 - 2 = 51 pixels apart, 3 more than the widest
      // entry of 48.
      const int x = (width / kRootsPerRow - 2) * (c % kRootsPerRow) + 8;
      const int y = (c / kRootsPerRow) * kRootRowHeight + 22;
      DrawText(0, x, y, RootText(list.roots[static_cast<size_t>(c)]));
    }
  } else {
    DrawText(0, 8, 4, NotFoundText());
  }
  MouseShow();
  PlayPlotterSound("zeroWyn.wav");
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  // This loop runs inside the dialog's own action, so the dialog beneath handles no events until
  // this window closes.
  do {
    event = GetEvent(code, point);
  } while (!IsCloseEvent(event, code, point));
  CloseWindow();
}

void DrawRootMarkers(const PlotRange& range, const RootList& list) {
  // Must live until the last marker is drawn: the coordinates below are plot columns and rows,
  // without kPlotX and kPlotY added.
  const PlotAreaScope area;
  MouseHide();
  // The row of y = 0, where the markers sit: for -3..3 it is 254 - 127 = 127.
  const int q = kPlotLastRow - ClampToPixel(-range.ymin / ScaleY(range));
  vpc::FillSettingsType fill;
  // The fill style is shared drawing state; it is saved here and put back after the loop.
  vpc::GetFillSettings(fill);
  for (int n = 0; n < list.count; ++n) {
    const int c = ColumnOf(range, list.roots[static_cast<size_t>(n)]);
    // ClampToPixel gives its marker for NaN; in q it has already been flipped, hence the different
    // comparison.
    if (c == UndefinedPixel || q == kPlotLastRow - UndefinedPixel) continue;
    Bevel(c - 2, q - 2, c + 2, q + 2, kBevelRaised);
    vpc::SetFillStyle(vpc::kSolidFill, kBoundColour);
    vpc::Bar(c - 1, q - 1, c + 1, q + 1);
  }
  vpc::SetFillStyle(fill.pattern, fill.color);
  vpc::SetColor(kColourBlack);
  MouseShow();
}

namespace {

// The values follow the rows of the table in RootsDialog, starting at 1; reorder both together.
enum RootsControl {
  kCompute = 1,
  kDraw,
  kAccuracy,
  kBisection,
  kSecant,
  kCloseRoots,
  kHelpRoots,
};

// Shows the stored value, so a refused entry is replaced on the screen by the accuracy still in
// force.
void ShowAccuracy() { ShowField(130, 70, 67, RealToText(RootAccuracy, 5)); }

void ShowMethod() {
  const char* captions[] = {"Metoda bisekcji", "Metoda Siecznych"};
  RadioGroup(15, 85, captions, 1, RootMethod);
}

}  // namespace

void RootsDialog(FunctionPlot& plot) {
  const char* hint_before =
      SetStatusHint(PlotterText("Wybierz metodę wyszukiwania miejsc zerowych"));
  if (!OpenWindow(kCentred, 100, 215, 170, "Miejsca zerowe")) {
    SetStatusHint(hint_before);
    return;
  }
  const ControlItem table[] = {
      {5, 5, 205, 0, "Oblicz miejsca zerowe", kControlTextButton},
      {5, 30, 205, 0, "Rysuj miejsca zerowe", kControlTextButton},
      {130, 70, 67, 14, nullptr, kControlInvisible},
      {15, 85, 60, 18, nullptr, kControlInvisible},
      {15, 105, 60, 18, nullptr, kControlInvisible},
      {5, 145, 55, 0, DialogText(StandardText::kClose), kControlTextButton},
      {65, 145, 55, 0, DialogText(StandardText::kHelp), kControlTextButton},
  };
  ControlSet set;
  // 7 is the number of table rows and must change with them. The three invisible controls lie over
  // the accuracy field and the two method buttons, which are drawn separately.
  InitControls(table, 7, kCompute, set);
  MouseHide();
  GroupBox(5, 60, 205, 70, "Opcje obliczania");
  DrawText(0, 15, 70, PlotterText("Dokładność obliczeń:"));
  MouseShow();
  ShowAccuracy();
  ShowMethod();
  DrawControls(set);
  PlayPlotterSound("zeroMet.wav");

  RootList list;
  // Kept apart from list.count, since a search that finds nothing still counts as computed.
  bool computed = false;
  bool draw_markers = false;
  RunDialog(set, [&](int n) {
    switch (n) {
      case kCompute: {
        SelectMainFunction(plot);
        MouseSetCursor(kShapeBusy);
        PlotFunction f(plot, false);
        // The search covers the visible x range, and its result replaces the previous list as a
        // whole.
        list = RootMethod == kRootSecant ? FindRootsSecant(f, plot.range.xmin, plot.range.xmax)
                                         : FindRootsBisection(f, plot.range.xmin, plot.range.xmax);
        MouseSetCursor(kShapeNormal);
        ShowRoots(list);
        computed = true;
        return true;
      }
      case kDraw: {
        if (computed) {
          // Only noted here: the markers belong on the plot, so the dialog has to close first.
          draw_markers = true;
          return false;
        }
        const char* lines[] = {
            PlotterText("Aby narysować miejsca zerowe musisz najpierw jej obliczyć!"),
            PlotterText("W tym celu naciśnij guzik ~Oblicz ~miejsca ~zerowe.")};
        MessageBox(0, DialogText(StandardText::kInformation), lines, 1);
        return true;
      }
      case kAccuracy: {
        std::string text;
        EditLine(text, 130, 70, 67, RealToText(RootAccuracy, 5), kRuleSqueeze);
        const long double v = TextToReal(text);
        // The accuracy must stay below half of one of the 100 search subintervals: in -4..4 that
        // is 0.04, so 0.01 is taken and 0.05 ignored.
        if (v > 0 && v < (plot.range.xmax - plot.range.xmin) / 200) RootAccuracy = v;
        ShowAccuracy();
        return true;
      }
      case kBisection:
      case kSecant:
        // Takes effect at the next computation; a list already found is kept.
        RootMethod = n == kBisection ? kRootBisection : kRootSecant;
        ShowMethod();
        return true;
      case kHelpRoots: {
        PlaySystemSound("infoWin1.wav");
        const std::string path = HelpPath("zeroInfo.hyp");
        OpenHelpDocument(kCentred, kCentred, 0, DialogText(StandardText::kInformation),
                         path.c_str());
        return true;
      }
      case kCloseRoots:
        return false;
      default:
        return true;
    }
  });
  CloseWindow();
  SetStatusHint(hint_before);
  // After an empty search the dialog still closes, but neither markers nor sound follow.
  if (draw_markers && list.count > 0) {
    DrawRootMarkers(plot.range, list);
    PlayPlotterSound("zerowe.wav");
  }
}
