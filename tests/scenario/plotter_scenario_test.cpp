// The function plotter run whole, headless: opened from icon 1 of the desktop, driven by a
// script, checked in its shots against the geometry of the plot area.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plotter/plot_geometry.h"
#include "scenario/program_run.h"

namespace {

using scenario::ProgramRun;
// Each test joins the click strings below into one script, runs the program to its end, and only
// then reads the saved shots. PlotRange, ColumnOf and RowOf turn mathematical points into plot
// pixels, and CountInPlot or PlotArea checks the colours found there. The strings depend on screen
// state: the formula field and its OK button need the function dialog open, and the root commands
// need the roots button clicked first. Their waits give the program time to react before the next
// input.
class PlotterScenarioTest : public ProgramRun {
 protected:
  // The base call comes first because it creates the temporary folder and drive C:. It also writes
  // a profile with sound on, which the silent one then replaces.
  void SetUp() override {
    ProgramRun::SetUp();
    WriteSilentSoundProfile();  // the commentary would shift the scripts' timing
  }
};

// The plotter opens at (50, 20): its client area starts at (54, 44), the plot area at (58, 72).
constexpr int kPlotScreenX = 58;
constexpr int kPlotScreenY = 72;
constexpr long double kPi = 3.14159265358979323846L;

// Screen points of the controls the scripts use.
const char* const kOpen = "wait 2000 ms\nclick 42 76\nwait 1500 ms\n";
// The grid's black labels and coloured ticks would cover curve pixels on the axes.
const char* const kGridOff = "click 273 56\nwait 1000 ms\n";
const char* const kDraw = "click 428 80\nwait 1000 ms\n";
const char* const kZoomIn = "click 181 56\nwait 1000 ms\n";
const char* const kZoomOut = "click 204 56\nwait 1000 ms\n";
const char* const kFunctionDialog = "click 428 105\nwait 1000 ms\n";
const char* const kFirstFormulaField = "click 158 81\nwait 300 ms\n";
const char* const kFormulaOk = "click 84 259\nwait 1000 ms\n";
const char* const kRootsButton = "click 296 56\nwait 1000 ms\n";
const char* const kComputeRoots = "click 310 139\nwait 1000 ms\n";
const char* const kDrawRoots = "click 310 164\nwait 1000 ms\n";
const char* const kSecantMethod = "click 255 238\nwait 300 ms\n";

// Column and row count from the plot's top left corner, so (0, 0) in a shot 640 wide is index 72 *
// 640 + 58 = 46138. Nothing checks the range: a column past the edge reads the window beside the
// plot or another screen row.
int PlotPixel(const vpc::IndexedImage& shot, int column, int row) {
  return shot
      .pixels[static_cast<size_t>((kPlotScreenY + row) * shot.width + kPlotScreenX + column)];
}

// The rectangle is half open: row 126 with h = 3 covers rows 126 to 128.
int CountInPlot(const vpc::IndexedImage& shot, int colour, int column, int row, int w, int h) {
  int n = 0;
  for (int y = row; y < row + h; ++y) {
    for (int x = column; x < column + w; ++x) n += PlotPixel(shot, x, y) == colour ? 1 : 0;
  }
  return n;
}

// Row by row copy of the plot alone, so comparing two of them ignores changes in the buttons and
// the rest of the screen.
std::vector<uint8_t> PlotArea(const vpc::IndexedImage& shot) {
  std::vector<uint8_t> out;
  for (int y = 0; y < kPlotHeight; ++y) {
    for (int x = 0; x < kPlotWidth; ++x) out.push_back(static_cast<uint8_t>(PlotPixel(shot, x, y)));
  }
  return out;
}

TEST_F(PlotterScenarioTest, SineCrossesTheAxisAtKPiAndZoomInThenOutReturnsThePicture) {
  const std::string script = std::string(kOpen) + kGridOff + kDraw + "shot sine\n" + kZoomIn +
                             "shot zoomed\n" + kZoomOut + "shot back\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto sine = Shot("sine");
  const PlotRange range;
  for (int k = -1; k <= 1; ++k) {
    // The 3 x 3 box around each crossing allows the drawn curve to be one pixel off the computed
    // column.
    const int column = ColumnOf(range, k * kPi);
    EXPECT_GT(CountInPlot(sine, 0, column - 1, 126, 3, 3), 0) << "k = " << k;
  }
  EXPECT_GT(CountInPlot(sine, 0, ColumnOf(range, kPi / 2), RowOf(range, 1) - 1, 1, 3), 0);
  // At pi/2 the sine is at its peak, so rows 120 to 134 around the axis must hold no black; this
  // also shows that the grid is off.
  EXPECT_EQ(CountInPlot(sine, 0, ColumnOf(range, kPi / 2), 120, 1, 15), 0);
  // Zooming in changed the picture; zooming out again gives the same picture, pixel for pixel.
  EXPECT_NE(PlotArea(Shot("zoomed")), PlotArea(sine));
  EXPECT_EQ(PlotArea(Shot("back")), PlotArea(sine));
}

TEST_F(PlotterScenarioTest, RootsOfXSquaredMinusTwoAreMarkedWithBothMethods) {
  std::string script = std::string(kOpen) + kFunctionDialog + kFirstFormulaField +
                       "type x^2-2\nkey Enter\nwait 500 ms\n" + kFormulaOk;
  script += std::string(kRootsButton) + kComputeRoots + "key Esc\nwait 500 ms\n" + kDrawRoots +
            "shot bisection\n";
  // Drawing again must remove the first markers, otherwise they could satisfy the secant check by
  // themselves. The plain shot also shows that nothing else in the plot uses colour 9.
  script += std::string(kDraw) + "shot plain\n";
  script += std::string(kRootsButton) + kSecantMethod + kComputeRoots + "key Esc\nwait 500 ms\n" +
            kDrawRoots + "shot secant\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const PlotRange range;
  EXPECT_EQ(CountInPlot(Shot("plain"), 9, 0, 0, kPlotWidth, kPlotHeight), 0);
  for (const char* shot_name : {"bisection", "secant"}) {
    const auto shot = Shot(shot_name);
    for (long double root : {-std::sqrt(2.0L), std::sqrt(2.0L)}) {
      const int column = ColumnOf(range, root);
      // All nine pixels must have the marker colour, so a marker shifted by even one pixel fails.
      EXPECT_EQ(CountInPlot(shot, 9, column - 1, 126, 3, 3), 9) << shot_name;
    }
  }
}

TEST_F(PlotterScenarioTest, APoleLeavesABreakAndAFormulaErrorPlotsNothing) {
  // The grid goes off first because its black labels would count as curve pixels in the columns
  // around x = 0.
  std::string script = std::string(kOpen) + kGridOff + kFunctionDialog + kFirstFormulaField +
                       "type 1/x\nkey Enter\nwait 1000 ms\nshot note\nkey Esc\nwait 500 ms\n" +
                       kFormulaOk + "shot pole\n";
  script += std::string(kFunctionDialog) + kFirstFormulaField +
            "type 2x\nkey Enter\nwait 1000 ms\nshot error\nkey Enter\nwait 500 ms\n" + kFormulaOk +
            "shot after\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto pole = Shot("pole");
  // No curve pixel in the columns around x = 0, but the branches beside them.
  EXPECT_EQ(CountInPlot(pole, 0, 165, 0, 11, kPlotHeight), 0);
  // The three strips meet without overlapping: columns 0 to 164, 165 to 175 and 176 to 339.
  EXPECT_GT(CountInPlot(pole, 0, 0, 0, 165, kPlotHeight), 0);
  EXPECT_GT(CountInPlot(pole, 0, 176, 0, 164, kPlotHeight), 0);
  // The note and the error box each covered the plotter while they were open.
  EXPECT_NE(Shot("note").pixels, pole.pixels);
  EXPECT_NE(Shot("error").pixels, pole.pixels);
  // The rejected 2x must leave the picture of 1/x untouched, pixel for pixel.
  EXPECT_EQ(PlotArea(Shot("after")), PlotArea(pole));
}

TEST_F(PlotterScenarioTest, TheRightButtonOpensTheHelpMenu) {
  const std::string script = std::string(kOpen) + kDraw + "shot before\nclick 300 200 right\n" +
                             "wait 500 ms\nshot menu\nkey Esc\nwait 500 ms\nshot after\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  EXPECT_NE(PlotArea(Shot("menu")), PlotArea(Shot("before")));
  EXPECT_EQ(PlotArea(Shot("after")), PlotArea(Shot("before")));
}

TEST_F(PlotterScenarioTest, TheParametricModeDrawsTheInitialCircle) {
  // The first shot is taken before the mode changes, as the reference for the button pictures. The
  // script never clicks the draw button, so the circle has to appear without it.
  const std::string script = std::string(kOpen) + "shot functions\n" +
                             "click 444 57\nwait 500 ms\nkey Down\nkey Enter\nwait 500 ms\n" +
                             kGridOff + "shot circle\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto circle = Shot("circle");
  const PlotRange range;
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const long double t = degrees * kPi / 180;
    const int column = ColumnOf(range, std::cos(t));
    const int row = RowOf(range, std::sin(t));
    EXPECT_GT(CountInPlot(circle, 0, column - 1, row - 1, 3, 3), 0) << degrees;
  }
  // A square of 20 x 20 pixels starting 5 right of and 5 below the centre must stay free of black:
  // only the outline is drawn.
  EXPECT_EQ(CountInPlot(circle, 0, ColumnOf(range, 0) + 5, RowOf(range, 0) + 5, 20, 20), 0);
  // The roots and integral buttons (client (231, 1) and (254, 1)) lost their pictures.
  auto face_pixels = [](const vpc::IndexedImage& shot, int x) {
    int n = 0;
    for (int y = 44 + 5; y < 44 + 21; ++y) {
      for (int dx = 5; dx < 21; ++dx) {
        // Counts the face colour in a 16 x 16 square inside the button; for x = 231 that is screen
        // columns 290 to 305 and rows 49 to 64.
        n += shot.pixels[static_cast<size_t>(y * shot.width + 54 + x + dx)] == 2 ? 1 : 0;
      }
    }
    return n;
  };
  const auto functions = Shot("functions");
  for (int x : {231, 254}) {
    EXPECT_EQ(face_pixels(circle, x), 16 * 16) << x;
    // Fewer than 256 face pixels before the switch proves that a picture was there to lose.
    EXPECT_LT(face_pixels(functions, x), 16 * 16) << x;
  }
}

}  // namespace
