#pragma once
// The numerical tools of the plotter's window: the "Całka oznaczona" command with its bounds
// picked on the plot, and the "Miejsca zerowe" dialog with its result list and the markers on
// the x axis. Both work on the main function of the plain-function mode.

#include "plotter/plot_numerics.h"
#include "plotter/plot_view.h"

// The two bounds in the order picked; false when the picking was given up (no window below).
struct IntegrationBounds {
  long double a = 0;
  long double b = 0;
  int column_a = 0;  // columns of the two lines, in the window's client area
  int column_b = 0;
};
IntegrationBounds ChooseIntegrationBounds(const PlotRange& range);
// Draws (or, drawn again, erases) the exclusive-or bound line at a client column.
void DrawBoundLine(int column);
// The bound text "\nZakres całkowania: <~a¬, ~b¬>." (60 characters at most), code page 852.
std::string IntegralBoundText(long double a, long double b);
// The whole integral command.
void IntegralCommand(FunctionPlot& plot);

// The evaluator the tools use: the main function through EvaluateFunctionAt.
class PlotFunction : public RealFunction {
 public:
  PlotFunction(FunctionPlot& plot, bool report) : plot_(plot), report_(report) {}
  long double At(long double x) override { return EvaluateFunctionAt(plot_, x, report_); }

 private:
  FunctionPlot& plot_;
  bool report_;
};

// The "Pierwiastki" result window.
void ShowRoots(const RootList& list);
// The "Miejsca zerowe" dialog; markers are drawn when it closes through "Rysuj miejsca zerowe".
void RootsDialog(FunctionPlot& plot);
// Marks each root on the x axis of the plot area.
void DrawRootMarkers(const PlotRange& range, const RootList& list);
// The width of the result window for `list`.
int RootsWindowWidth(const RootList& list);
