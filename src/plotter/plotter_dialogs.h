#pragma once
// The plotter's dialogs: the formulas of the plain functions with their styles, the parametric
// curve's formulas, and the two range dialogs. Each returns true when the plot must be redrawn.

#include <string>
#include <string_view>

#include "plotter/plot_view.h"

bool FormulaDialog(FunctionPlot& plot);
bool ParametricFormulaDialog(ParametricPlot& plot);
bool RangeDialog(FunctionPlot& plot);
bool ParametricRangeDialog(ParametricPlot& plot);

// The small digit glyphs C8h..D1h become "^0".."^9", "," ".", ":" "/", the root sign FBh
// "sqrt "; at most 30 characters.
std::string NormaliseFormulaText(std::string_view text);
// The colour and line-width pop-up; cancelling changes nothing.
void StylePopup(PlotStyle& style);
// The message lines of a refused range (empty for an accepted one), code page 852.
int RangeMessage(int check, const char* lines[2]);
