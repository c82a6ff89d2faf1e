#pragma once
// The plot view of the function plotter and the state behind it: up to five plain functions
// y = F(x) drawn from cached samples (mode 1), or one parametric curve (X(T), Y(T)) (mode 2),
// with the axes, the optional labelled grid and the live world read-out of the pointer.
// Drawing happens with the viewport set to the plot area of the plotter window's client area.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/video/bgi.h"
#include "plotter/plot_geometry.h"

class Formula;

inline constexpr int kFunctionCount = 5;
inline constexpr int kSampleCount = kPlotWidth;  // one sample per column
inline constexpr size_t kFormulaTextLength = 30;
// Variable codes: "x" of the plain functions, "t" of the parametric curve.
inline constexpr uint16_t kVariableX = 100;
inline constexpr uint16_t kVariableT = 102;

struct PlotStyle {
  uint16_t colour = 0;  // colour index 0..15
  uint8_t width = 1;    // 1 normal, 3 thick
  uint8_t step = 0;     // 1 = the curve as separate points
};

struct FunctionPlot {
  uint8_t grid = 1;
  uint8_t main_function = 1;  // 1..5: what integration and the root search work on
  PlotRange range;
  std::array<std::string, kFunctionCount> formulas;
  std::array<std::array<long double, kSampleCount>, kFunctionCount> samples{};  // SampleCache
  std::array<uint8_t, kFunctionCount> computed{};
  std::array<uint8_t, kFunctionCount> enabled{};
  std::array<PlotStyle, kFunctionCount> styles{};
  Formula* formula = nullptr;  // shared by the five functions, "x" registered
};

struct ParametricPlot {
  uint8_t grid = 1;
  PlotRange range;
  long double tmin = 0;
  long double tmax = 0;
  std::array<std::string, 2> formulas;  // X(T), Y(T)
  PlotStyle style;
  std::array<Formula*, 2> formula{};  // "t" registered in each
};

// 1 plain functions, 2 the parametric curve.
extern uint16_t PlotterMode;
inline constexpr uint16_t kModeFunctions = 1;
inline constexpr uint16_t kModeParametric = 2;

// The last formula error code EvaluateFunctionAt reported (process-wide, never cleared).
extern uint8_t LastReportedFormulaError;

// Initial values (formulas, range, styles; only function 1 enabled) and the shared formula.
// False (nothing left behind) when the formula cannot be made (error 2).
bool FunctionPlotInit(FunctionPlot& plot);
bool ParametricPlotInit(ParametricPlot& plot);
void FunctionPlotRelease(FunctionPlot& plot);
void ParametricPlotRelease(ParametricPlot& plot);

// The rule of the step flag: after blanks are squeezed and letters lowered, the text names
// "round", "frac", "int", "sgn" or "odd".
bool NeedsStepDrawing(std::string_view text);
// Compiles `text` (cut to 30 characters) into the shared formula. On an error: the error sound
// and box, false, function i unchanged. Otherwise stores it as formula i (1..5), clears its
// computed flag, sets or clears its step flag, opens the note on discontinuities for a text
// with "ctg", "tan" or "/", and returns true.
bool SetFunctionText(FunctionPlot& plot, int i, std::string_view text);
// Stores the flag; true (with the crowded-picture warning) when 4 or 5 functions are enabled.
bool SetFunctionEnabled(FunctionPlot& plot, int i, bool on);
// F(x) of the shared formula; with `report` a new error code is shown once.
long double EvaluateFunctionAt(FunctionPlot& plot, long double x, bool report);
// Sets the shared formula to the main function's text (for integration and roots).
void SelectMainFunction(FunctionPlot& plot);

void SampleFunctions(FunctionPlot& plot);
void DrawFunctionPlot(FunctionPlot& plot);
void DrawParametricPlot(ParametricPlot& plot);
void DrawGrid(const PlotRange& range);
// Draws the view of the current mode.
void DrawPlot(FunctionPlot& plot, ParametricPlot& parametric);

// Sets the viewport to the plot area of the current window's client area (clipping on) for
// its lifetime, then puts the client viewport back.
class PlotAreaScope {
 public:
  PlotAreaScope();
  ~PlotAreaScope();
  PlotAreaScope(const PlotAreaScope&) = delete;
  PlotAreaScope& operator=(const PlotAreaScope&) = delete;

 private:
  vpc::ViewPortType client_;
};

// Stores a new range; the samples go only when the x range changed.
void ApplyRange(FunctionPlot& plot, const PlotRange& range);
// Clears the five computed flags (after a zoom).
void ForgetSamples(FunctionPlot& plot);

// The pointer over the plot area: the plotter's cross, the world point in `x`, `y` and the
// read-out fields; true. Elsewhere: the normal pointer, the fields cleared once, false.
bool ShowMouseCoordinates(const PlotRange& range, long double& x, long double& y);
// Forgets whether the read-out fields show a point (a new window).
void ResetMouseCoordinates();

// Picks a point with the magnifier and zooms about it; false (ErrorBeep) when the pick was not
// over the plot area or the range is too narrow.
bool ZoomAtPoint(PlotRange& range);
