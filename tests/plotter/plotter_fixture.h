#pragma once
// The machine for the plotter's view and window tests: the help viewer's machine (scripted user,
// error-beep counter) with a window of the plotter's size open at the top-left corner, so the
// plot area lies at (4, 28) of its client area, and the two plotter records initialised.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula.h"
#include "help/help_fixture.h"
#include "plotter/plot_numerics.h"
#include "plotter/plot_view.h"
#include "sound/sound_profile.h"
#include "ui/windows.h"

namespace plotter_testing {

class PlotterTest : public help_testing::HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    // This machine has no sound card: the effects are off, as after "Brak" in the settings.
    CurrentSoundProfile.sound_on = 0;
    PlotterMode = kModeFunctions;
    LastReportedFormulaError = 0;
    RootAccuracy = 1e-5L;
    RootMethod = kRootBisection;
    WriteText("WERTOLAN/KRESJUN/infoErr.hyp", {"Bieguny"});
    ASSERT_TRUE(OpenWindow(0, 0, 401, 299, "Kreslik"));
    ASSERT_TRUE(FunctionPlotInit(plot));
    ASSERT_TRUE(ParametricPlotInit(parametric));
  }
  void TearDown() override {
    FunctionPlotRelease(plot);
    ParametricPlotRelease(parametric);
    HelpTest::TearDown();
  }

  // The colour letter of a pixel of the plot area ('.' is colour 0).
  char PlotPixel(int x, int y) const { return Client(4 + x, 28 + y, 1, 1)[0][0]; }
  // How many pixels of a rectangle of the plot area show `colour` (a letter as PlotPixel).
  int CountInPlot(char colour, int x, int y, int w, int h) const {
    int n = 0;
    for (const std::string& row : Client(4 + x, 28 + y, w, h)) {
      for (char c : row) n += c == colour ? 1 : 0;
    }
    return n;
  }
  // Only function 1, with `text`, no grid.
  void OnlyFunction(const std::string& text) {
    plot.formulas[0] = text;
    plot.computed.fill(0);
    plot.enabled = {1, 0, 0, 0, 0};
    plot.grid = 0;
  }

  FunctionPlot plot;
  ParametricPlot parametric;
};

}  // namespace plotter_testing
