/*
 * Samples and draws the plotter's curves and grid, and shows the world point under the pointer.
 * The five plain functions share one compiled formula, so a function's text must be set in it
 * before evaluation; the values go into a sample cache guarded by the computed flags, and redraws
 * read from that cache. The parametric curve has two formulas and is evaluated afresh on each
 * redraw. Both views pass through one frame that sets the viewport, paints the background, draws
 * the curves and adds the grid last. Formula errors are taken after each evaluation, so none
 * reaches a later check.
 */
#include "plotter/plot_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "formula/formula.h"
#include "formula_errors/show_formula_error.h"
#include "help/help.h"
#include "platform/video/bgi.h"
#include "plotter/plot_range.h"
#include "plotter/plotter_pictures.h"
#include "plotter/plotter_sounds.h"
#include "sound/playback_engine.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/timing.h"
#include "ui/windows.h"

uint16_t PlotterMode = kModeFunctions;
uint8_t LastReportedFormulaError = 0;

namespace {

constexpr const char* kInitialFormulas[kFunctionCount] = {"Sin (x)", "Tan (x)", "2*x", "3-x",
                                                          "0.5*x^2-2"};
constexpr PlotStyle kInitialStyles[kFunctionCount] = {
    {0, 1, 0}, {9, 1, 0}, {13, 1, 0}, {10, 3, 0}, {1, 1, 0}};
constexpr long double kTwoPi = 6.283185307179586476925286766559L;
constexpr int kCurveSegments = 360;
constexpr uint16_t kDottedPattern = 0xAAAA;
constexpr size_t kLabelLength = 27;

// The read-out fields of the plotter window: the insides of its two sunken bevels.
struct Field {
  int x1, y1, x2, y2;
};
constexpr Field kReadoutX = {15, 7, 52, 17};
constexpr Field kReadoutY = {73, 7, 110, 17};
bool g_readout_shown = false;

// Makes a formula with one variable registered; the caller owns it and must release it. Code 2 is
// fatal both after the creation and after the compile, and whatever was made is then destroyed.
// Another code from the compile is taken and dropped, so it does not show up as an error of the
// first real text.
Formula* MakeFormula(const char* variable, uint16_t code) {
  Formula* formula = FormulaCreate("");
  if (formula == nullptr || FormulaErrorCode == 2) {
    TakeFormulaError();
    if (formula != nullptr) FormulaDestroy(formula);
    return nullptr;
  }
  FormulaAddVariable(formula, variable, code);
  FormulaCompile(formula);
  if (TakeFormulaError() == 2) {
    FormulaDestroy(formula);
    return nullptr;
  }
  return formula;
}

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool OppositeSigns(long double a, long double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

// The white area with the axes in colour 2 where the range holds zero strictly inside.
void DrawPlotBackground(const PlotRange& range) {
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  vpc::SetFillStyle(vpc::kSolidFill, kColourHighlight);
  vpc::Bar(0, 0, kPlotLastColumn, kPlotLastRow);
  vpc::SetFillStyle(fill.pattern, fill.color);
  vpc::SetColor(kColourFace);
  vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
  if (OppositeSigns(range.xmin, range.xmax)) {
    const int column = ClampToPixel(-range.xmin / ScaleX(range));
    vpc::Line(column, 1, column, kPlotLastRow - 1);
  }
  if (OppositeSigns(range.ymin, range.ymax)) {
    const int row = kPlotLastRow - ClampToPixel(-range.ymin / ScaleY(range));
    vpc::Line(1, row, kPlotLastColumn - 1, row);
  }
}

void RestoreLines() {
  vpc::SetColor(kColourBlack);
  vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
}

std::string GridLabel(long double k) {
  std::string label = RealToText(k, 3);
  if (label.size() > kLabelLength) label.resize(kLabelLength);
  return label;
}

// A world coordinate of the read-out: 5 decimals, its first 6 characters.
std::string ReadoutText(long double v) {
  // A value too long for the 64 characters makes to_chars fail and shows as a question mark. The
  // cut does not round: 3.14159 shows as 3.1415 and -12.5 as -12.50.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 5);
  std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : "?";
  if (text.size() > 6) text.resize(6);
  return text;
}

// The frame of every redraw: the busy pointer, the plot area with its background and axes, the
// curves drawn by `draw`, then the normal pointer and the grid when it is on.
template <typename Draw>
void DrawView(const PlotRange& range, uint8_t grid, Draw draw) {
  // The scope ends before DrawGrid, which opens its own: nested scopes would add the plot offset
  // twice. The pointer is shown again before the curves are drawn, as `draw` hides it itself and
  // may first spend time on sampling with the busy shape in view.
  MouseSetCursor(kShapeBusy);
  {
    const PlotAreaScope area;
    MouseHide();
    DrawPlotBackground(range);
    MouseShow();
    draw();
    RestoreLines();
  }
  MouseSetCursor(kShapeNormal);
  if (grid != 0) DrawGrid(range);
}

void ClearReadout(int colour) {
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  vpc::SetFillStyle(vpc::kSolidFill, colour);
  vpc::Bar(kReadoutX.x1, kReadoutX.y1, kReadoutX.x2, kReadoutX.y2);
  vpc::Bar(kReadoutY.x1, kReadoutY.y1, kReadoutY.x2, kReadoutY.y2);
  vpc::SetFillStyle(fill.pattern, fill.color);
}

}  // namespace

bool FunctionPlotInit(FunctionPlot& plot) {
  // Overwrites the whole record, the formula pointer included, so a plot already in use must go
  // through FunctionPlotRelease first.
  plot = FunctionPlot{};
  plot.formula = MakeFormula("x", kVariableX);
  if (plot.formula == nullptr) return false;
  for (int i = 0; i < kFunctionCount; ++i) {
    plot.formulas[i] = kInitialFormulas[i];
    plot.styles[i] = kInitialStyles[i];
  }
  SetFunctionEnabled(plot, 1, true);
  return true;
}

bool ParametricPlotInit(ParametricPlot& plot) {
  plot = ParametricPlot{};
  plot.tmin = 0;
  plot.tmax = kTwoPi;
  plot.formulas = {"Sin (t)", "Cos (t)"};
  for (Formula*& formula : plot.formula) {
    formula = MakeFormula("t", kVariableT);
    if (formula == nullptr) {
      ParametricPlotRelease(plot);
      return false;
    }
  }
  return true;
}

void FunctionPlotRelease(FunctionPlot& plot) {
  if (plot.formula != nullptr) FormulaDestroy(plot.formula);
  plot.formula = nullptr;
}

void ParametricPlotRelease(ParametricPlot& plot) {
  for (Formula*& formula : plot.formula) {
    if (formula != nullptr) FormulaDestroy(formula);
    formula = nullptr;
  }
}

// Looks for the words anywhere in the text, also inside a longer word: "2*Int(x)" is lowered to
// "2*int(x)" and matches "int".
bool NeedsStepDrawing(std::string_view text) {
  const std::string rule = TransformText(text, kRuleSqueezeLower);
  for (std::string_view word : {"round", "frac", "int", "sgn", "odd"}) {
    if (Contains(rule, word)) return true;
  }
  return false;
}

bool SetFunctionText(FunctionPlot& plot, int i, std::string_view text) {
  if (i < 1 || i > kFunctionCount) return false;
  // The text is cut before it is compiled, so what is stored is what was checked.
  const std::string_view cut = text.substr(0, std::min(text.size(), kFormulaTextLength));
  TakeFormulaError();
  // From here the shared formula holds this text, even if it is refused. Code that evaluates later
  // must set its own text again, as SampleFunctions and SelectMainFunction do.
  FormulaSetText(plot.formula, cut);
  const uint8_t code = TakeFormulaError();
  if (code != 0) {
    PlayPlotterSoundOf("funErrX.wav", 1);
    ShowFormulaError(code);
    return false;
  }
  const size_t n = static_cast<size_t>(i - 1);
  plot.formulas[n] = std::string(cut);
  plot.computed[n] = 0;
  plot.styles[n].step = NeedsStepDrawing(cut) ? 1 : 0;
  const std::string rule = TransformText(cut, kRuleSqueezeLower);
  if (Contains(rule, "ctg") || Contains(rule, "tan") || Contains(rule, "/")) {
    const std::string path = ExeSubPath("KRESJUN\\", "infoErr.hyp");
    OpenHelpDocument(kCentred, kCentred, 0, DialogText(StandardText::kInformation), path.c_str());
  }
  return true;
}

// The result tells of crowding, not of success, and an index outside 1..5 also gives false. The
// count is taken after the change, so going from five functions to four gives true and the sound
// too.
bool SetFunctionEnabled(FunctionPlot& plot, int i, bool on) {
  if (i < 1 || i > kFunctionCount) return false;
  plot.enabled[static_cast<size_t>(i - 1)] = on ? 1 : 0;
  int count = 0;
  for (uint8_t flag : plot.enabled) count += flag != 0 ? 1 : 0;
  if (count < 4) return false;
  WaitSoundEnd();
  PlayPlotterSoundOf("duzoWykX.wav", 3);
  return true;
}

// Evaluates whatever text the shared formula holds, so the caller sets it first. The error code is
// taken even when it is not reported. Only the last reported code is remembered: starting from 0
// with reporting on, the codes 4, 4, 7, 4 bring up boxes for 4, 7 and 4.
long double EvaluateFunctionAt(FunctionPlot& plot, long double x, bool report) {
  FormulaSetVariable(plot.formula, kVariableX, x);
  const long double value = FormulaEvaluate(plot.formula);
  const uint8_t code = TakeFormulaError();
  if (code != 0 && report && code != LastReportedFormulaError) {
    PlayPlotterSoundOf("funErrX.wav", 1);
    ShowFormulaError(code);
    LastReportedFormulaError = code;
  }
  return value;
}

void SelectMainFunction(FunctionPlot& plot) {
  const int main = std::clamp<int>(plot.main_function, 1, kFunctionCount);
  FormulaSetText(plot.formula, plot.formulas[static_cast<size_t>(main - 1)]);
  TakeFormulaError();
}

void SampleFunctions(FunctionPlot& plot) {
  // Sample j belongs to column j: the step is one column wide, so sample 0 lies at xmin and sample
  // kPlotLastColumn at xmax, up to the rounding of the repeated addition.
  const long double step = (plot.range.xmax - plot.range.xmin) / kPlotLastColumn;
  for (size_t i = 0; i < kFunctionCount; ++i) {
    if (plot.enabled[i] == 0 || plot.computed[i] != 0) continue;
    FormulaSetText(plot.formula, plot.formulas[i]);
    TakeFormulaError();
    long double x = plot.range.xmin;
    for (long double& sample : plot.samples[i]) {
      // Reporting is off, as a function such as 1/x could otherwise open an error box in the
      // middle of a redraw.
      sample = EvaluateFunctionAt(plot, x, false);
      x += step;
    }
    plot.computed[i] = 1;
  }
}

void DrawFunctionPlot(FunctionPlot& plot) {
  DrawView(plot.range, plot.grid, [&plot] {
    SampleFunctions(plot);
    MouseHide();
    for (size_t i = 0; i < kFunctionCount; ++i) {
      if (plot.enabled[i] == 0) continue;
      const PlotStyle& style = plot.styles[i];
      vpc::SetColor(style.colour);
      vpc::SetLineStyle(vpc::kSolidLn, 0, style.width);
      int last_row = UndefinedPixel;
      for (int j = 0; j < kSampleCount; ++j) {
        const int row = SampleRow(plot.range, plot.samples[i][static_cast<size_t>(j)]);
        // With the step flag set, a column gets at most a single pixel, so a jump is not joined by
        // a steep line: int(x) going from 0 to 1 shows two separate levels.
        if (style.step != 0) {
          if (row != UndefinedPixel) vpc::PutPixel(j, row, style.colour);
        } else if (j > 0 && SegmentVisible(last_row, row)) {
          vpc::Line(j - 1, last_row, j, row);
        }
        last_row = row;
      }
    }
    MouseShow();
  });
}

void DrawGrid(const PlotRange& range) {
  const PlotAreaScope area;
  MouseHide();
  const int axis_row = RowOf(range, 0);
  const int axis_column = ColumnOf(range, 0);
  for (long double k : GridValues(range.xmin, range.xmax, 10)) {
    const int px = ColumnOf(range, k);
    if (px == UndefinedPixel) continue;
    vpc::SetColor(kColourFace);
    vpc::SetLineStyle(vpc::kUserBitLn, kDottedPattern, vpc::kNormWidth);
    vpc::Line(px, 1, px, kPlotLastRow - 1);
    if (axis_row == UndefinedPixel) continue;
    vpc::SetColor(13);
    vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
    const int ry = axis_row;
    vpc::Line(px - 1, ry - 1, px - 1, ry + 1);
    vpc::Line(px, ry - 2, px, ry + 2);
    vpc::Line(px + 1, ry - 1, px + 1, ry + 1);
    const std::string label = GridLabel(k);
    // The label starts 3 pixels to the left for each character, so "2.5" begins at px - 9, and it
    // is left out when its place is too near an edge of the plot area. The tick has been drawn by
    // then.
    if (px >= 7 && px <= 332 && 6 < ry + 5 && ry + 5 < 248) {
      DrawSmallDigits(px - 3 * static_cast<int>(label.size()), ry + 5, label);
    }
  }
  for (long double k : GridValues(range.ymin, range.ymax, 8)) {
    const int py = RowOf(range, k);
    if (py == UndefinedPixel) continue;
    vpc::SetColor(kColourFace);
    vpc::SetLineStyle(vpc::kUserBitLn, kDottedPattern, vpc::kNormWidth);
    vpc::Line(1, py, kPlotLastColumn - 1, py);
    const std::string label = GridLabel(k);
    if (label.empty() || label[0] == '0' || axis_column == UndefinedPixel) continue;
    vpc::SetColor(10);
    vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
    const int cx = axis_column;
    vpc::Line(cx - 1, py - 1, cx + 1, py - 1);
    vpc::Line(cx - 2, py, cx + 2, py);
    vpc::Line(cx - 1, py + 1, cx + 1, py + 1);
    if (cx + 4 >= 7 && cx + 4 <= 332 && 6 < py && py < 248) DrawSmallDigits(cx + 4, py - 3, label);
  }
  MouseShow();
  RestoreLines();
}

void DrawParametricPlot(ParametricPlot& plot) {
  DrawView(plot.range, plot.grid, [&plot] {
    for (size_t n = 0; n < 2; ++n) {
      FormulaSetText(plot.formula[n], plot.formulas[n]);
      TakeFormulaError();
    }
    struct Point {
      int column;
      int row;
      bool defined;
    };
    auto point_at = [&plot](long double t) {
      long double value[2];
      for (size_t n = 0; n < 2; ++n) {
        FormulaSetVariable(plot.formula[n], kVariableT, t);
        value[n] = FormulaEvaluate(plot.formula[n]);
        TakeFormulaError();
      }
      // A value that is not finite has no pixel: the curve breaks there.
      if (!std::isfinite(value[0]) || !std::isfinite(value[1])) return Point{0, 0, false};
      return Point{ColumnOf(plot.range, value[0]), RowOf(plot.range, value[1]), true};
    };
    // The points go by index, t = Tmin + i dt, so a full turn closes and an empty span ends.
    const long double dt = (plot.tmax - plot.tmin) / kCurveSegments;
    Point last = point_at(plot.tmin);
    vpc::SetColor(plot.style.colour);
    vpc::SetLineStyle(vpc::kSolidLn, 0, plot.style.width);
    MouseHide();
    for (int i = 1; i <= kCurveSegments; ++i) {
      // For Sin (t), Cos (t) and T from 0 to 2 pi, i = 90 gives t = pi / 2 and the point (1, 0); i
      // = 360 returns to the start (0, 1).
      const Point next = point_at(plot.tmin + i * dt);
      if (last.defined && next.defined) vpc::Line(last.column, last.row, next.column, next.row);
      last = next;
    }
    MouseShow();
  });
}

void DrawPlot(FunctionPlot& plot, ParametricPlot& parametric) {
  if (PlotterMode == kModeParametric) {
    DrawParametricPlot(parametric);
  } else {
    DrawFunctionPlot(plot);
  }
}

void ApplyRange(FunctionPlot& plot, const PlotRange& range) {
  // Compared before the range is stored, as afterwards the two would be equal. Samples depend on x
  // alone: changing ymin from -5 to -10 keeps them, and the next redraw only maps them to other
  // rows.
  const bool x_changed = range.xmin != plot.range.xmin || range.xmax != plot.range.xmax;
  plot.range = range;
  if (x_changed) ForgetSamples(plot);
}

void ForgetSamples(FunctionPlot& plot) { plot.computed.fill(0); }

// Expects the client viewport to be current: SetViewPort takes screen coordinates, so the plot
// offset is added to the saved corner. The destructor puts back the saved corners and clipping
// flag.
PlotAreaScope::PlotAreaScope() {
  vpc::GetViewSettings(client_);
  vpc::SetViewPort(client_.x1 + kPlotX, client_.y1 + kPlotY, client_.x1 + kPlotX + kPlotLastColumn,
                   client_.y1 + kPlotY + kPlotLastRow, true);
}

PlotAreaScope::~PlotAreaScope() {
  vpc::SetViewPort(client_.x1, client_.y1, client_.x2, client_.y2, client_.clip);
}

bool ShowMouseCoordinates(const PlotRange& range, long double& x, long double& y) {
  const ScreenPoint local = MouseLocalPos();
  // Outside the plot area `x` and `y` are left unchanged, so callers must look at the result
  // before they use them.
  if (!PointIn(kPlotX, kPlotY, kPlotWidth, kPlotHeight, local.x, local.y)) {
    MouseSetCursor(kShapeNormal);
    if (g_readout_shown) {
      MouseHide();
      ClearReadout(kColourFace);
      MouseShow();
      g_readout_shown = false;
    }
    return false;
  }
  MouseSetCursor(kShapeDrag);
  x = WorldX(range, local.x - kPlotX);
  y = WorldY(range, local.y - kPlotY);
  MouseHide();
  ClearReadout(kColourLightFace);
  DrawText(MakeTextStyle(kColourBlack, 0), kReadoutX.x1 + 2, kReadoutX.y1, ReadoutText(x));
  DrawText(MakeTextStyle(kColourBlack, 0), kReadoutY.x1 + 2, kReadoutY.y1, ReadoutText(y));
  MouseShow();
  g_readout_shown = true;
  return true;
}

void ResetMouseCoordinates() { g_readout_shown = false; }

bool ZoomAtPoint(PlotRange& range) {
  const PointerShape kept = Mouse.drag_shape;
  // ShowMouseCoordinates selects kShapeDrag over the plot, so loading the magnifier into that slot
  // is enough to show it; the shape kept above goes back at the end.
  MouseLoadShape(kShapeDrag, PlotMagnifierPointer);
  long double x = 0;
  long double y = 0;
  bool over = ShowMouseCoordinates(range, x, y);
  uint16_t code = 0;
  EventPoint point;
  while (GetEvent(code, point) == kEventMouseMoved) over = ShowMouseCoordinates(range, x, y);
  // The event that ended the loop may have come at another place, so the point is read once more.
  over = ShowMouseCoordinates(range, x, y);
  // Outside the plot the range is not touched. After a zoom the caller must clear the samples of a
  // function plot, as RangeDialog does.
  const bool zoomed = over && ZoomRangeAt(range, x, y);
  if (!zoomed) ErrorBeep();
  MouseSetCursor(kShapeNormal);
  MouseLoadShape(kShapeDrag, kept);
  return zoomed;
}
