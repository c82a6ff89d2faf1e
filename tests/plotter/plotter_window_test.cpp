// The plotter's window, dialogs and tools, played through scripted input.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/windows.h"
#include "codepage/cp852.h"
#include "help/printing.h"
#include "platform/input/scan_codes.h"
#include "plotter/plot_tools.h"
#include "plotter/plotter.h"
#include "plotter/plotter_dialogs.h"
#include "plotter/plotter_fixture.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

using plotter_testing::PlotterTest;

// Adds steps for typing and clicking in dialogs. The depth given to a step counts open windows:
// the fixture's own window is 1, a plotter window or dialog opened by the test is 2, and a box on
// top of that is 3. Waiting for a depth keeps input from reaching the wrong window.
class PlotterWindowTest : public PlotterTest {
 protected:
  void TypeText(const std::string& text) {
    // Going through uint8_t keeps codes above 127 from turning negative where char is signed.
    for (char c : text) keyboard.HostText(static_cast<uint8_t>(c));
  }
  Step Typed(int depth, const std::string& text) {
    // The text is captured by copy because the step runs later, when the caller's string may be
    // gone. Enter then finishes the field.
    return WhenDepth(depth, [this, text] {
      TypeText(text);
      Press(vpc::scan::kEnter, 13);
    });
  }
  Step ClickAt(int depth, int x, int y) {
    return WhenDepth(depth, [this, x, y] { ClickClient(x, y); });
  }
  // A client rectangle of the top window as text rows.
  std::vector<std::string> Capture(int x, int y, int w, int h) const { return Client(x, y, w, h); }
};

// Does nothing; its address serves as a recognisable hook, so the test can tell that PlotterRun
// puts back the one it found.
void NoExitHook() {}

TEST_F(PlotterWindowTest, PlotterRunShowsTheIntroAndTheFirstActionDrawsThePlot) {
  WritePicture("WERTOLAN/KRESJUN/kreslik.bin", 340, 255, 14);
  WriteText("WERTOLAN/KRESJUN/grafopis.gad", std::vector<std::string>(14, "Opis"));
  ExitHook = &NoExitHook;
  std::string title;
  char intro = 0;
  char after_first_action = 0;
  bool hook_installed = false;
  // A point of the plot area that the range dialog leaves uncovered.
  auto plot_point = [this] { return Client(4 + 330, 28 + 240, 1, 1)[0][0]; };
  EXPECT_TRUE(Play({WhenDepth(2,
                              [&] {
                                title = TopTitle();
                                intro = plot_point();
                                // This has to be read while the plotter is open, since the earlier
                                // hook is back once PlotterRun returns.
                                hook_installed = ExitHook == &PlotterCleanup;
                                ClickClient(349 + 25, 75 + 10);  // "Zakres"
                              }),
                    WhenDepth(3,
                              [&] {
                                // The dialog is over the plotter: the plotter's pixel by the
                                // screen position of its client area.
                                const WindowRecord& plotter = *TopWindow->next;
                                const int x = plotter.x1 + CurrentMetrics.border + 2 + 4 + 330;
                                const int y = plotter.y1 + CurrentMetrics.title_height +
                                              2 * CurrentMetrics.border + 2 + 28 + 240;
                                after_first_action = At(x, y, 1, 1)[0][0];
                                Esc();
                              }),
                    WhenDepth(2, [&] { Esc(); })},
                   [] { PlotterRun(50, 20); }));
  EXPECT_EQ(title, "Kreslik ver 2.01");
  EXPECT_EQ(intro, 'E');  // the intro picture in colour 14
  EXPECT_TRUE(hook_installed);
  EXPECT_EQ(after_first_action, 'F');  // the white plot background replaced it
  EXPECT_EQ(ExitHook, &NoExitHook);
  EXPECT_EQ(Depth(), 1);
  // The hook is global, so it is cleared here to keep it from staying set for later tests.
  ExitHook = nullptr;
}

TEST_F(PlotterWindowTest, TheDescriptionLineNamesTheControlUnderThePointer) {
  WritePicture("WERTOLAN/KRESJUN/kreslik.bin", 340, 255, 14);
  std::vector<std::string> lines;
  // Line n has n letters x, so descriptions of different controls give strips of different length
  // that can be told apart as pixels.
  for (int n = 1; n <= 14; ++n) lines.push_back("Opis " + std::string(n, 'x'));
  WriteText("WERTOLAN/KRESJUN/grafopis.gad", lines);
  std::vector<std::string> over_draw;
  std::vector<std::string> over_help;
  std::vector<std::string> off_controls;
  auto strip = [this] { return Client(4, 287, 397, 12); };
  auto move_to = [this](int x, int y) { mouse.HostMoveTo(ClientX(x), ClientY(y)); };
  EXPECT_TRUE(Play({WhenDepth(2, [&] { move_to(370, 35); }),  // "Rysuj"
                    Then([&] {
                      over_draw = strip();
                      move_to(370, 131);  // "Pomoc"
                    }),
                    Then([&] {
                      over_help = strip();
                      move_to(370, 200);  // no control
                    }),
                    Then([&] {
                      off_controls = strip();
                      Esc();
                    })},
                   [] { PlotterRun(50, 20); }));
  // A strip without text is 397 pixels of the face colour 2 in each row, so a single pixel of text
  // makes it count as not blank.
  const std::string face(397, '2');
  auto blank = [&face](const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      if (row != face) return false;
    }
    return true;
  };
  EXPECT_FALSE(blank(over_draw));
  EXPECT_FALSE(blank(over_help));
  EXPECT_NE(over_draw, over_help);  // lines 10 and 14 differ in length
  EXPECT_FALSE(blank(off_controls));  // the product line
  EXPECT_NE(off_controls, over_help);
}

TEST_F(PlotterWindowTest, ThePrintButtonPrintsThePlotAndPutsThePrintedColoursBack) {
  WritePicture("WERTOLAN/KRESJUN/kreslik.bin", 340, 255, 14);
  WriteText("WERTOLAN/KRESJUN/grafopis.gad", std::vector<std::string>(14, "Opis"));
  // Noted before the plotter opens, so the comparison at the end proves that the printed colours
  // are restored even though this print fails.
  const uint16_t colours = PrintedColourSet();
  // No printer answers here: the print fails, and the printer test box tells the user why.
  std::string title;
  EXPECT_TRUE(Play({WhenDepth(2, [&] { ClickClient(277 + 11, 1 + 11); }),
                    WhenDepth(3,
                              [&] {
                                title = TopTitle();
                                Esc();
                              }),
                    WhenDepth(2, [&] { Esc(); })},
                   [] { PlotterRun(50, 20); }));
  EXPECT_EQ(title, "Test drukarki");
  EXPECT_EQ(PrintedColourSet(), colours);
  EXPECT_EQ(Depth(), 1);
}

TEST_F(PlotterWindowTest, IntegralOfXAndSineOverBoundsPickedWithTheMouse) {
  struct Case {
    const char* formula;
    long double xmin;  // the x range is xmin .. xmin + 3.39: one column is 0.01 wide
    int column_a;      // client columns: the plot's column + 4
    int column_b;
    const char* integral;
    const char* area;
  };
  // A client column less 4 is the plot column, and a column is worth 0.01. Columns 4 and 204 thus
  // mean 0 and 2, and the integral of x is 2 in either order. Column 318 is 3.14, nearly π, so the
  // sine gives 2. With xmin at -2, columns 104 and 304 are -1 and 1: the integral cancels to 0 and
  // the area is 1.
  for (const Case& c : {Case{"x", 0, 4, 204, "2", "2"}, Case{"x", 0, 204, 4, "2", "2"},
                        Case{"Sin(x)", 0, 4, 318, "2", "2"}, Case{"x", -2, 104, 304, "0", "1"},
                        // Off the plot a bound is the column its line shows: the last one.
                        Case{"x", 0, 204, 380, "3.746", "3.746"}, Case{"x", 0, 1, 204, "2", "2"}}) {
    // Bounds off the plot are moved to its edge. Column 380 becomes plot column 339, or x = 3.39,
    // so the integral from 2 is (11.4921 - 4) / 2 = 3.746. Column 1 becomes plot column 0, or x =
    // 0.
    OnlyFunction(c.formula);
    plot.range = {c.xmin, c.xmin + 3.39L, -3, 3};
    const std::vector<std::string> before = Capture(c.column_b, 28, 1, 255);
    std::vector<std::string> integral_line;
    std::vector<std::string> area_line;
    EXPECT_TRUE(Play(
        {Then([&] { ClickClient(c.column_a, 100); }), Then([&] { ClickClient(c.column_b, 120); }),
         WhenDepth(2,
                   [&] {
                     integral_line = Capture(12, 25, 200, 12);
                     area_line = Capture(12, 40, 200, 12);
                     Esc();
                   })},
        [&] { IntegralCommand(plot); }));
    EXPECT_EQ(Depth(), 1);
    EXPECT_EQ(Capture(c.column_b, 28, 1, 255), before) << "the bound line is erased";
    // The same lines drawn by hand in a window of the same place and size.
    ASSERT_TRUE(OpenWindow(kCentred, 100, 280, 65, "Reference"));
    DrawText(0, 12, 25,
             codepage::Utf8ToCp852(std::string("Ž Całka oznaczona : ") + c.integral + "."));
    DrawText(0, 12, 40, codepage::Utf8ToCp852(std::string("Ž Pole powierzchni: ") + c.area + "."));
    EXPECT_EQ(integral_line, Capture(12, 25, 200, 12)) << c.formula << " " << c.column_b;
    EXPECT_EQ(area_line, Capture(12, 40, 200, 12)) << c.formula << " " << c.column_b;
    CloseWindow();
  }
}

TEST_F(PlotterWindowTest, IntegralBoundTextKeepsThePickedOrder) {
  // The larger bound stays first if it was picked first; nothing is sorted. Values are rounded to
  // three decimals and trailing zeros are dropped, so 0.12345 shows as 0.123 and 1.5 stays 1.5.
  EXPECT_EQ(IntegralBoundText(2, -1), codepage::Utf8ToCp852("\\nZakres całkowania: <~2¬, ~-1¬>."));
  EXPECT_EQ(IntegralBoundText(0.12345L, 1.5L),
            codepage::Utf8ToCp852("\\nZakres całkowania: <~0.123¬, ~1.5¬>."));
}

TEST_F(PlotterWindowTest, RootsAreComputedListedAndMarkedWithEitherMethod) {
  for (uint8_t method : {kRootBisection, kRootSecant}) {
    RootMethod = method;
    OnlyFunction("x^2-2");
    std::string result_title;
    // Computing comes first, as drawing needs a list of roots. The result window must be closed
    // before the second click can reach the dialog. Drawing closes the dialog itself, which is why
    // no step closes it and the depth is 1 afterwards.
    EXPECT_TRUE(Play({ClickAt(2, 105, 15),  // "Oblicz miejsca zerowe"
                      WhenDepth(3,
                                [&] {
                                  result_title = TopTitle();
                                  Esc();
                                }),
                      ClickAt(2, 105, 40)},  // "Rysuj miejsca zerowe"
                     [&] { RootsDialog(plot); }));
    EXPECT_EQ(result_title, "Pierwiastki");
    EXPECT_EQ(Depth(), 1);
    for (long double root : {-std::sqrt(2.0L), std::sqrt(2.0L)}) {
      const int column = ColumnOf(plot.range, root);
      EXPECT_EQ(CountInPlot('9', column - 1, 126, 3, 3), 9) << static_cast<double>(root);
    }
  }
}

TEST_F(PlotterWindowTest, DrawingRootsBeforeComputingThemExplains) {
  std::string title;
  // With no roots computed, the click opens a note and leaves the dialog open, so this test needs
  // a further click to close it.
  EXPECT_TRUE(Play({ClickAt(2, 105, 40),
                    WhenDepth(3,
                              [&] {
                                title = TopTitle();
                                Esc();
                              }),
                    ClickAt(2, 30, 155)},  // "Zamknij"
                   [&] { RootsDialog(plot); }));
  EXPECT_EQ(title, "Informacja");
  EXPECT_EQ(Depth(), 1);
}

TEST_F(PlotterWindowTest, AccuracyIsAcceptedOnlyBetweenZeroAndARangeFraction) {
  struct Case {
    const char* typed;
    long double accuracy;
  };
  // With the x range -4..4 the largest accepted accuracy is just under 0.04.
  for (const Case& c : {Case{"0.05", 1e-5L}, Case{"0.04", 1e-5L}, Case{"0", 1e-5L},
                        Case{"-0.001", 1e-5L}, Case{"0.039", 0.039L}, Case{"0.001", 0.001L}}) {
    // Set again for each case, so a refused entry must leave exactly this value and can't pass on
    // what an earlier case stored.
    RootAccuracy = 1e-5L;
    EXPECT_TRUE(Play({ClickAt(2, 160, 77), Typed(2, c.typed), ClickAt(2, 30, 155)},
                     [&] { RootsDialog(plot); }));
    EXPECT_EQ(RootAccuracy, c.accuracy) << c.typed;
  }
}

TEST_F(PlotterWindowTest, FormulaDialogStoresTypedFormulasAndCancelRestoresEverything) {
  // Anuluj: check boxes and a new formula are all put back.
  bool changed = true;
  // Two check boxes are toggled and a formula is typed before cancelling, so the dialog has to
  // undo both kinds of change. Its return value false tells the caller that nothing changed.
  EXPECT_TRUE(Play({ClickAt(2, 198, 42), ClickAt(2, 198, 94), ClickAt(2, 100, 17), Typed(2, "x"),
                    ClickAt(2, 110, 195)},
                   [&] { changed = FormulaDialog(plot); }));
  EXPECT_FALSE(changed);
  EXPECT_EQ(plot.enabled, (std::array<uint8_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(plot.formulas[0], "Sin (x)");
  // OK: a typed formula is normalised and enabled; F2 types the small 2, stored as "^2".
  EXPECT_TRUE(Play({ClickAt(2, 100, 69),
                    WhenDepth(2,
                              [&] {
                                TypeText("x");
                                Press(vpc::scan::kF1 + 1);
                                TypeText("+1,5");
                                Press(vpc::scan::kEnter, 13);
                              }),
                    ClickAt(2, 40, 195)},
                   [&] { changed = FormulaDialog(plot); }));
  EXPECT_TRUE(changed);
  EXPECT_EQ(plot.formulas[2], "X^2+1.5");
  EXPECT_EQ(plot.enabled[2], 1);
}

TEST_F(PlotterWindowTest, ClearingAFormulaFieldDisablesItAndKeepsItsText) {
  plot.enabled[1] = 1;
  // A lone blank counts as an empty field. The function is switched off, but its old text stays,
  // so the record never holds an empty formula in this case.
  EXPECT_TRUE(Play({ClickAt(2, 100, 43), Typed(2, " "), ClickAt(2, 40, 195)},
                   [&] { FormulaDialog(plot); }));
  EXPECT_EQ(plot.enabled[1], 0);
  EXPECT_EQ(plot.formulas[1], "Tan (x)");
}

TEST_F(PlotterWindowTest, RangeDialogRefusesBadRangesAndKeepsTheDialogOpen) {
  struct Case {
    int field_y;  // Xmin 25, Xmax 45, Ymin 65, Ymax 85
    const char* typed;
    bool refused;
  };
  // The initial range is -4..4 by -3..3. An Xmax of -4 makes the x bounds equal, an Xmin of 5 puts
  // them in reverse, and an Xmax of 9000 passes the pixel limit of 8191. That limit doesn't apply
  // to y, so a Ymax of 9000 is accepted.
  for (const Case& c : {Case{45, "-4", true}, Case{25, "5", true}, Case{45, "9000", true},
                        Case{85, "9000", false}}) {
    // The accepted case writes its range into the plot, so each case starts again from the initial
    // one.
    plot.range = PlotRange{};
    std::string title;
    bool redraw = false;
    std::vector<Step> steps = {ClickAt(2, 90, c.field_y + 7), Typed(2, c.typed),
                               ClickAt(2, 37, 175)};  // "OK"
    // A refused range needs two more steps: one closes the error box, the other cancels the dialog
    // that is still open beneath it. If the dialog had closed with the box, the cancel click would
    // have no window at depth 2 to go to.
    if (c.refused) {
      steps.push_back(WhenDepth(3, [&] {
        title = TopTitle();
        Esc();
      }));
      steps.push_back(ClickAt(2, 104, 175));  // "Anuluj"
    }
    EXPECT_TRUE(Play(steps, [&] { redraw = RangeDialog(plot); })) << c.typed;
    EXPECT_EQ(redraw, !c.refused) << c.typed;
    EXPECT_EQ(title, c.refused ? "Błąd" : "") << c.typed;
    EXPECT_EQ(plot.range.ymax, c.refused ? 3 : 9000) << c.typed;
  }
}

TEST_F(PlotterWindowTest, ParametricFormulaDialogRepairsTheTRangeAndCancelRestoresIt) {
  struct Case {
    const char* tmin;
    const char* tmax;
    long double want_min;
    long double want_max;
  };
  // A typed T range is repaired, not refused: 2..2 is widened by 360 to 2..362 and 5..1 is swapped
  // to 1..5. No error box is expected, so OK closes the dialog in both cases.
  for (const Case& c : {Case{"2", "2", 2, 362}, Case{"5", "1", 1, 5}}) {
    parametric.tmin = 0;
    parametric.tmax = 6.25L;
    bool redraw = false;
    EXPECT_TRUE(Play({ClickAt(2, 85, 97), Typed(2, c.tmin), ClickAt(2, 85, 117), Typed(2, c.tmax),
                      ClickAt(2, 45, 155)},  // "OK"
                     [&] { redraw = ParametricFormulaDialog(parametric); }));
    EXPECT_TRUE(redraw);
    EXPECT_EQ(parametric.tmin, c.want_min) << c.tmin << ".." << c.tmax;
    EXPECT_EQ(parametric.tmax, c.want_max) << c.tmin << ".." << c.tmax;
  }
  // "Anuluj" puts the texts and the T range back.
  EXPECT_TRUE(Play({ClickAt(2, 100, 32), Typed(2, "t"), ClickAt(2, 85, 97), Typed(2, "-1"),
                    ClickAt(2, 130, 155)},
                   [&] { ParametricFormulaDialog(parametric); }));
  EXPECT_EQ(parametric.formulas[0], "Sin (t)");
  // The last case of the loop left 1..5, so cancelling must bring back 1, not the typed -1 or the
  // 0 set at the start of each case.
  EXPECT_EQ(parametric.tmin, 1);
}

TEST_F(PlotterWindowTest, ParametricRangeDialogRefusesAZeroSpan) {
  std::string title;
  // Starts as true, so the check for false proves that the dialog really returned a value.
  bool redraw = true;
  // Typing -4 makes Xmax equal to Xmin. Unlike the T range, a plot range without width is refused:
  // the box opens, the dialog stays until it is cancelled, and xmax keeps its 4.
  EXPECT_TRUE(Play({ClickAt(2, 90, 52), Typed(2, "-4"), ClickAt(2, 60, 224),
                    WhenDepth(3,
                              [&] {
                                title = TopTitle();
                                Esc();
                              }),
                    ClickAt(2, 172, 224)},
                   [&] { redraw = ParametricRangeDialog(parametric); }));
  EXPECT_FALSE(redraw);
  EXPECT_EQ(title, "Błąd");
  EXPECT_EQ(parametric.range.xmax, 4);
}

TEST_F(PlotterWindowTest, NormaliseFormulaTextReplacesTypedSigns) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  // Raised digits become a caret and the plain digit, each with its own caret, so two in a row
  // give "^0^9". Comma and colon become a point and a slash. The limit of 30 characters applies
  // after the replacement: 28 letters and the five characters of "sqrt " make 33, so only "sq" of
  // the root sign is left.
  for (const Case& c : {Case{"x\xCA+1", "x^2+1"}, Case{"x\xC9", "x^1"}, Case{"1,5*x", "1.5*x"},
                        Case{"1:x", "1/x"}, Case{"\xFBx", "sqrt x"}, Case{"x\xC8\xD1", "x^0^9"},
                        Case{std::string(40, 'x'), std::string(30, 'x')},
                        Case{std::string(28, 'x') + "\xFB", std::string(28, 'x') + "sq"}}) {
    EXPECT_EQ(NormaliseFormulaText(c.typed), c.stored) << c.typed;
  }
}

TEST_F(PlotterWindowTest, ResultWindowWidthForOneRootIsThatOfTheNotFoundText) {
  RootList none;
  RootList one;
  one.roots[0] = 1.5L;
  one.count = 1;
  // A single root doesn't narrow the window: its width is the same as for an empty list, whatever
  // the root's own text needs.
  EXPECT_EQ(RootsWindowWidth(one), RootsWindowWidth(none));
  RootList two = one;
  two.roots[1] = -12.25L;
  two.count = 2;
  // From two roots on, the longest entry sets the width. Here that is "-12.25; ", with its sign
  // and separator, rather than the shorter text of 1.5.
  EXPECT_EQ(RootsWindowWidth(two), 6 * (TextWidth(0, "-12.25; ") + 2) + 18);
}

}  // namespace
