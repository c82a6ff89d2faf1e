/*
 * Runs the modal dialogs that change the formulas, styles and ranges of the two plot records. Each
 * one opens a window, swaps the status hint, fills a control table, draws its fields and hands
 * RunDialog a handler that gets a control number counted from 1 and returns false to end the
 * dialog. The formula dialogs edit the live record and put saved values back unless OK was chosen;
 * the range dialogs edit a copy and store it on OK. Zooming at a picked point works on the plot's
 * own range after the dialog has closed.
 */
#include "plotter/plotter_dialogs.h"

#include <array>
#include <cmath>

#include "help/help.h"
#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "plotter/dialog_loop.h"
#include "plotter/plot_range.h"
#include "plotter/plotter_pictures.h"
#include "plotter/plotter_sounds.h"
#include "plotter/plotter_texts.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

constexpr uint8_t kSmallDigitZero = 0xC8;
constexpr uint8_t kSmallDigitNine = 0xD1;
constexpr uint8_t kRootSign = 0xFB;
constexpr int kFieldHeight = 14;

void PutPicture(int x, int y, std::span<const uint8_t> picture) {
  MouseHide();
  vpc::PutImage(x, y, picture.data(), picture.size(), vpc::kCopyPut);
  MouseShow();
}

void Caption(int x, int y, std::string_view utf8) {
  MouseHide();
  DrawText(0, x, y, PlotterText(utf8));
  MouseShow();
}

// A number of a range field: at most 4 decimals.
std::string NumberText(long double v) { return RealToText(v, 4); }

void ShowNumber(int x, int y, long double v) { ShowField(x, y, 80, NumberText(v)); }

void ShowHelpPage() {
  PlaySystemSound("infoWin1.wav");
  const std::string path = ExeSubPath("KRESJUN\\", "helpFun.hyp");
  TextPage(kCentred, kCentred, 0, DialogText(StandardText::kHelp), path.c_str());
}

// --- The formula dialog ------------------------------------------------------------------

constexpr std::array<int, kFunctionCount> kFormulaRows = {10, 36, 62, 88, 116};
constexpr const char* kFunctionCaptions[kFunctionCount] = {"F(x)", "G(x)", "H(x)", "I(x)", "J(x)"};
// The values are control numbers, which are positions in the dialog's table counted from 1: the
// fields take 1..5, the check boxes 6..10 and the style buttons 11..15. The table index is the
// number less 1, so a new control means shifting the later numbers and the table size together.
enum FormulaControl {
  kFirstField = 1,
  kFirstCheck = 6,
  kFirstStyle = 11,
  kMainSelector = 16,
  kFormulaOk = 17,
  kFormulaCancel = 18,
  kFormulaHelp = 19,
};

// `i` runs from 1. y = 26 * i - 9 gives 17 for the first row, the middle of the 14-pixel field at
// 10; the fifth gives 121, beside the field at 116. The bar is 5 rows high, so it wipes a thick
// old line of 3 as well. Line width, colour and fill are then set to plain values, so the style
// does not leak into later drawing.
void DrawStyleSample(int i, const PlotStyle& style) {
  const int y = 26 * i - 9;
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourHighlight);
  vpc::Bar(259, y - 2, 297, y + 2);
  vpc::SetColor(style.colour);
  vpc::SetLineStyle(vpc::kSolidLn, 0, style.width);
  vpc::Line(263, y, 293, y);
  vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
  vpc::SetColor(kColourBlack);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  MouseShow();
}

void ShowMainFunction(const FunctionPlot& plot) {
  ShowField(107, 150, 45, kFunctionCaptions[plot.main_function - 1]);
}

}  // namespace

// Turns typed characters into formula notation: x, code 0xCA, a colon and 2 give "x^2/2", since
// 0xCA - 0xC8 = 2. One character can grow to two, or to five for the root sign, so the result is
// cut again. The limit equals the one in SetFunctionText, which therefore stores an accepted text
// as the dialog shows it.
std::string NormaliseFormulaText(std::string_view text) {
  std::string out;
  for (size_t n = 0; n < text.size() && n < kFormulaTextLength; ++n) {
    const uint8_t c = static_cast<uint8_t>(text[n]);
    if (c >= kSmallDigitZero && c <= kSmallDigitNine) {
      out += '^';
      out += static_cast<char>('0' + (c - kSmallDigitZero));
    } else if (c == ',') {
      out += '.';
    } else if (c == ':') {
      out += '/';
    } else if (c == kRootSign) {
      out += "sqrt ";
    } else {
      out += static_cast<char>(c);
    }
  }
  if (out.size() > kFormulaTextLength) out.resize(kFormulaTextLength);
  return out;
}

void StylePopup(PlotStyle& style) {
  static const char* const kItems[] = {"@0",  "@8",  "@9", "@10", "@11", "@12",
                                       "@13", "@14", "-",  "#CC", "#GC"};
  // PopupChoice gets the index of the last entry. The tests below count the entries from 1 and
  // pass over the "-" one: "@10" is choice 4 and gives colour 4 + 6 = 10, while 9 and 10 are the
  // two entries after the dash. Another answer, such as 0, leaves the style as it was.
  const int chosen = PopupChoice(kItems, 10);
  if (chosen == 1) {
    style.colour = 0;
  } else if (chosen >= 2 && chosen <= 8) {
    style.colour = static_cast<uint16_t>(chosen + 6);
  } else if (chosen == 9) {
    style.width = vpc::kNormWidth;
  } else if (chosen == 10) {
    style.width = vpc::kThickWidth;
  }
}

// Edits the plot directly through SetFunctionText and SetFunctionEnabled, and returns true just
// for OK. Whatever the result, the shared formula may be left with the last text typed, so it must
// be set again before it is evaluated.
bool FormulaDialog(FunctionPlot& plot) {
  if (!OpenWindow(40, 40, 315, 210, PlotterText("Wzór funkcji"))) return false;
  const char* hint_before =
      SetStatusHint(PlotterText("Wprowadz nowy wzór funkcji jednej zmiennej."));
  const auto styles = plot.styles;
  const auto formulas = plot.formulas;
  const uint8_t main_function = plot.main_function;
  // The computed flags can be put back with the texts because nothing in the dialog overwrites the
  // samples: a changed text clears its flag, and after Cancel the old samples match the old text
  // again.
  const auto computed = plot.computed;
  const auto enabled = plot.enabled;

  std::array<ControlItem, 19> table{};
  for (int i = 0; i < kFunctionCount; ++i) {
    const int16_t y = static_cast<int16_t>(kFormulaRows[static_cast<size_t>(i)]);
    table[static_cast<size_t>(kFirstField - 1 + i)] = {44,           y,       140,
                                                       kFieldHeight, nullptr, kControlInvisible};
    table[static_cast<size_t>(kFirstCheck - 1 + i)] = {
        194, static_cast<int16_t>(y + 2), 9, 9, nullptr, kControlInvisible};
    table[static_cast<size_t>(kFirstStyle - 1 + i)] = {213,    static_cast<int16_t>(y - 4), 30, 0,
                                                       "Styl", kControlTextButton};
  }
  table[kMainSelector - 1] = {155, 148, 15, 17, nullptr, kControlFrameButton};
  table[kFormulaOk - 1] = {10, 185, 60, 0, DialogText(StandardText::kOk), kControlTextButton};
  table[kFormulaCancel - 1] = {
      80, 185, 60, 0, DialogText(StandardText::kCancel), kControlTextButton};
  table[kFormulaHelp - 1] = {150, 185, 60, 0, DialogText(StandardText::kHelp), kControlTextButton};
  ControlSet set;
  // The third argument is the number of the OK button, in this dialog and the others, so it has to
  // follow a change of the table.
  InitControls(table, 19, kFormulaOk, set);

  MouseHide();
  Panel(258, 10, 40, 121, 0);
  MouseShow();
  for (int i = 0; i < kFunctionCount; ++i) {
    const int y = kFormulaRows[static_cast<size_t>(i)];
    std::string caption(1, "FGHIJ"[i]);
    caption += "(x)=";
    Caption(7, y, caption);
    ShowField(44, y, 140, plot.formulas[static_cast<size_t>(i)]);
    CheckBox(194, y + 2, plot.enabled[static_cast<size_t>(i)] != 0);
    DrawStyleSample(i + 1, plot.styles[static_cast<size_t>(i)]);
  }
  Caption(7, 149, "Główna funkcja:");
  ShowMainFunction(plot);
  DrawControls(set);
  // Put after DrawControls, which would otherwise paint the button over the arrow.
  PutPicture(156, 149, DropDownArrowPicture);

  bool confirmed = false;
  // Returning true keeps the dialog open; false ends it, and `confirmed` tells OK from the other
  // ways out.
  RunDialog(set, [&](int n) {
    if (n >= kFirstField && n < kFirstField + kFunctionCount) {
      const int i = n - kFirstField + 1;
      const size_t k = static_cast<size_t>(i - 1);
      const int y = kFormulaRows[k];
      std::string result;
      EditLine(result, 44, y, 140, plot.formulas[k], kRuleSqueezeLowerCapitalise);
      const std::string text = NormaliseFormulaText(result);
      // An emptied field switches the function off but keeps its text, which is shown again and
      // can be enabled later with the check box.
      if (text.empty() || text == " ") {
        ShowField(44, y, 140, plot.formulas[k]);
        SetFunctionEnabled(plot, i, false);
        CheckBox(194, y + 2, false);
        return true;
      }
      ShowField(44, y, 140, text);
      PlayPlotterSound("funActiv.wav");
      if (SetFunctionText(plot, i, text)) {
        SetFunctionEnabled(plot, i, true);
        CheckBox(194, y + 2, true);
      }
      return true;
    }
    if (n >= kFirstCheck && n < kFirstCheck + kFunctionCount) {
      const int i = n - kFirstCheck + 1;
      const bool on = plot.enabled[static_cast<size_t>(i - 1)] == 0;
      SetFunctionEnabled(plot, i, on);
      CheckBox(194, kFormulaRows[static_cast<size_t>(i - 1)] + 2, on);
      return true;
    }
    if (n >= kFirstStyle && n < kFirstStyle + kFunctionCount) {
      const int i = n - kFirstStyle + 1;
      StylePopup(plot.styles[static_cast<size_t>(i - 1)]);
      DrawStyleSample(i, plot.styles[static_cast<size_t>(i - 1)]);
      return true;
    }
    switch (n) {
      case kMainSelector: {
        // The second argument is the last index, 4 for five captions, while the answer counts from
        // 1. An answer outside 1..5 keeps the main function.
        const int chosen = PopupChoice(kFunctionCaptions, kFunctionCount - 1);
        if (chosen >= 1 && chosen <= kFunctionCount) {
          plot.main_function = static_cast<uint8_t>(chosen);
          ShowMainFunction(plot);
        }
        return true;
      }
      case kFormulaOk:
        PlayPlotterSound("wykres2.wav");
        confirmed = true;
        return false;
      case kFormulaCancel:
        return false;
      case kFormulaHelp:
        ShowHelpPage();
        return true;
      default:
        return true;
    }
  });
  // Undoes the edits by hand, so a field that the dialog learns to change must be added both here
  // and to the copies above. The styles include the step flag, which SetFunctionText sets.
  if (!confirmed) {
    plot.styles = styles;
    plot.formulas = formulas;
    plot.main_function = main_function;
    plot.computed = computed;
    plot.enabled = enabled;
  }
  CloseWindow();
  SetStatusHint(hint_before);
  return confirmed;
}

// --- The parametric formula dialog ----------------------------------------------------------

bool ParametricFormulaDialog(ParametricPlot& plot) {
  if (!OpenWindow(55, 25, 260, 170, "Funkcja parametryczna")) return false;
  const char* hint_before =
      SetStatusHint(PlotterText("Wprowadz nowy wzór funkcji parametrycznej."));
  const ParametricPlot kept_values = plot;  // texts, ranges and style (the formulas are shared)
  const ControlItem table[] = {
      {45, 25, 200, kFieldHeight, nullptr, kControlInvisible},
      {45, 45, 200, kFieldHeight, nullptr, kControlInvisible},
      {45, 90, 80, kFieldHeight, nullptr, kControlInvisible},
      {45, 110, 80, kFieldHeight, nullptr, kControlInvisible},
      {162, 102, 40, 0, "Styl", kControlTextButton},
      {5, 145, 80, 0, DialogText(StandardText::kOk), kControlTextButton},
      {90, 145, 80, 0, DialogText(StandardText::kCancel), kControlTextButton},
      {175, 145, 80, 0, DialogText(StandardText::kHelp), kControlTextButton},
  };
  ControlSet set;
  InitControls(table, 8, 6, set);
  Caption(7, 5, "Funkcja parametryczna:");
  Caption(7, 25, "X(T)=");
  Caption(7, 45, "Y(T)=");
  Caption(7, 72, "Zakres zmian parametru:");
  Caption(7, 90, "Tmin:");
  Caption(7, 110, "Tmax:");
  ShowField(45, 25, 200, plot.formulas[0]);
  ShowField(45, 45, 200, plot.formulas[1]);
  ShowNumber(45, 90, plot.tmin);
  ShowNumber(45, 110, plot.tmax);
  auto draw_sample = [&plot] {
    MouseHide();
    Panel(208, 104, 35, 16, 0);
    vpc::SetColor(plot.style.colour);
    vpc::SetLineStyle(vpc::kSolidLn, 0, plot.style.width);
    vpc::Line(213, 112, 237, 112);
    vpc::SetLineStyle(vpc::kSolidLn, 0, vpc::kNormWidth);
    vpc::SetColor(kColourBlack);
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    MouseShow();
  };
  draw_sample();
  DrawControls(set);

  bool confirmed = false;
  RunDialog(set, [&](int n) {
    switch (n) {
      case 1:
      case 2: {
        const size_t k = static_cast<size_t>(n - 1);
        const int y = n == 1 ? 25 : 45;
        std::string result;
        EditLine(result, 45, y, 200, plot.formulas[k], 0);
        if (result.size() > kFormulaTextLength) result.resize(kFormulaTextLength);
        if (!result.empty()) plot.formulas[k] = result;
        ShowField(45, y, 200, plot.formulas[k]);
        return true;
      }
      case 3:
      case 4: {
        const int y = n == 3 ? 90 : 110;
        // A reference into the plot, so NormaliseTRange below works on the new bound and
        // ShowNumber shows what it left. The field starts from at most 4 decimals: a bound of 2 pi
        // is offered as 6.2832, and the digits beyond that are lost once the text is read back.
        long double& value = n == 3 ? plot.tmin : plot.tmax;
        std::string result;
        EditLine(result, 45, y, 80, NumberText(value), 0);
        value = TextToReal(result);
        NormaliseTRange(plot.tmin, plot.tmax);
        ShowNumber(45, y, value);
        return true;
      }
      case 5:
        StylePopup(plot.style);
        draw_sample();
        return true;
      case 6:
        confirmed = true;
        return false;
      case 7:
        return false;
      case 8:
        ShowHelpPage();
        return true;
      default:
        return true;
    }
  });
  if (!confirmed) {
    plot.formulas = kept_values.formulas;
    plot.range = kept_values.range;
    plot.tmin = kept_values.tmin;
    plot.tmax = kept_values.tmax;
    plot.style = kept_values.style;
  }
  CloseWindow();
  SetStatusHint(hint_before);
  return confirmed;
}

// --- The range dialogs ----------------------------------------------------------------------

int RangeMessage(int check, const char* lines[2]) {
  switch (static_cast<RangeCheck>(check)) {
    case RangeCheck::kSameBounds:
      lines[0] = PlotterText("Wprowadzono tą samą wartość dla przeciwległych granic zakresu!");
      lines[1] =
          PlotterText("Aby narysować wykres funkcji, należy zmienic jedną z wartości zakresu.");
      return 2;
    case RangeCheck::kReversed:
      lines[0] = PlotterText("Wprowadziłeś nieprawidłowe wartości dla granic zakresu:");
      lines[1] = PlotterText("Wartość minimalna jest większa od maksymalnej!");
      return 2;
    case RangeCheck::kOutsidePixels:
      lines[0] = PlotterText("Wprowadziłeś nieprawidłowe wartości dla granic zakresu!");
      return 1;
    case RangeCheck::kAccepted:
      break;
  }
  return 0;
}

namespace {

// Shows the refusal of a range in the box titled "Błąd"; true when the range was accepted.
bool AcceptRange(RangeCheck check) {
  const char* lines[2] = {nullptr, nullptr};
  const int count = RangeMessage(static_cast<int>(check), lines);
  if (count == 0) return true;
  // The last argument is the index of the last line: 1 for the two-line messages, 0 for the single
  // line, where the second entry stays null.
  MessageBox(0, DialogText(StandardText::kErrorTitle), std::span<const char* const>(lines, 2),
             count - 1);
  return false;
}

// Gives a writable place in the range; 0..3 follow the order of the rows and captions, and any
// other number means ymax.
long double& RangeValue(PlotRange& range, int n) {
  switch (n) {
    case 0:
      return range.xmin;
    case 1:
      return range.xmax;
    case 2:
      return range.ymin;
    default:
      return range.ymax;
  }
}

// Closes a range dialog; its zoom-at-a-point button picks the point on the plot only now, with
// the dialog gone. True when the range was zoomed.
bool CloseRangeDialog(const char* hint_before, bool zoom_at_point, PlotRange& range) {
  CloseWindow();
  SetStatusHint(hint_before);
  if (!zoom_at_point) return false;
  PlayPlotterSound("lupaZak.wav");
  return ZoomAtPoint(range);
}

void DrawZoomButtonCaption(int x, int y, std::span<const uint8_t> picture, std::string_view utf8) {
  PutPicture(x + 4, y + 4, picture);
  Caption(x + 22, y + 4, utf8);
}

}  // namespace

// Returns whether the plot should be drawn again. The edits stay in `copy` until OK, so leaving in
// another way keeps plot.range, apart from the zoom at a point.
bool RangeDialog(FunctionPlot& plot) {
  if (!OpenWindow(40, 40, 266, 190, "Zmiana zakresu")) return false;
  const char* hint_before = SetStatusHint(PlotterText("Określ nowy zakres wartości"));
  PlotRange copy = plot.range;
  constexpr int kRows[4] = {25, 45, 65, 85};
  const ControlItem table[] = {
      {50, 25, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 45, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 65, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 85, 80, kFieldHeight, nullptr, kControlInvisible},
      {142, 28, 117, 23, nullptr, kControlPictureButton},
      {142, 62, 117, 23, nullptr, kControlPictureButton},
      {7, 114, 224, 23, nullptr, kControlPictureButton},
      {7, 165, 60, 0, DialogText(StandardText::kOk), kControlTextButton},
      {74, 165, 60, 0, DialogText(StandardText::kCancel), kControlTextButton},
  };
  ControlSet set;
  InitControls(table, 9, 8, set);
  Caption(6, 5, "Współrzędne określające granice zakresu:");
  const char* captions[4] = {"Xmin:", " max:", "Ymin:", " max:"};
  auto show_values = [&] {
    for (int n = 0; n < 4; ++n) ShowNumber(50, kRows[n], RangeValue(copy, n));
  };
  for (int n = 0; n < 4; ++n) Caption(6, kRows[n], captions[n]);
  show_values();
  DrawControls(set);
  DrawZoomButtonCaption(142, 28, ZoomInPicture, "Powiększa wykres");
  DrawZoomButtonCaption(142, 62, ZoomOutPicture, "Pomniejsza wykres");
  DrawZoomButtonCaption(7, 114, ZoomPointPicture, " Powiększa wskazany fragment wykresu");

  bool redraw = false;
  bool zoom_at_point = false;
  RunDialog(set, [&](int n) {
    if (n >= 1 && n <= 4) {
      long double& value = RangeValue(copy, n - 1);
      std::string result;
      EditLine(result, 50, kRows[n - 1], 80, NumberText(value), kRuleSqueeze);
      // Stored without a check, because the bounds are typed one at a time: moving -5..5 to 10..20
      // can pass through 10..5. The range is checked as a whole on OK.
      value = TextToReal(result);
      ShowNumber(50, kRows[n - 1], value);
      return true;
    }
    switch (n) {
      case 5:
        ZoomInRange(copy);
        show_values();
        return true;
      case 6:
        ZoomOutRange(copy);
        show_values();
        return true;
      case 7:
        // The values in `copy` are dropped: the zoom starts from plot.range once the window is
        // closed. A redraw is asked for even if the pick is then refused.
        zoom_at_point = true;
        redraw = true;
        return false;
      case 8:
        if (!AcceptRange(CheckTypedRange(copy))) return true;
        ApplyRange(plot, copy);
        redraw = true;
        return false;
      default:
        return false;
    }
  });
  // ZoomAtPoint writes into plot.range itself and bypasses ApplyRange, so the samples have to be
  // cleared here.
  if (CloseRangeDialog(hint_before, zoom_at_point, plot.range)) ForgetSamples(plot);
  return redraw;
}

// Like RangeDialog, but with the bounds of T as fifth and sixth value. These are copied as well,
// so Cancel leaves the plot unchanged.
bool ParametricRangeDialog(ParametricPlot& plot) {
  if (!OpenWindow(55, 25, 232, 240, "Zmiana zakresu")) return false;
  const char* hint_before = SetStatusHint(PlotterText("Określ nowe pole prezentacji funkcji"));
  PlotRange copy = plot.range;
  long double tmin = plot.tmin;
  long double tmax = plot.tmax;
  constexpr int kRows[6] = {25, 45, 65, 86, 123, 143};
  const ControlItem table[] = {
      {50, 25, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 45, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 65, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 86, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 123, 80, kFieldHeight, nullptr, kControlInvisible},
      {50, 143, 80, kFieldHeight, nullptr, kControlInvisible},
      {170, 23, 23, 23, nullptr, kControlPictureButton},
      {170, 57, 23, 23, nullptr, kControlPictureButton},
      {10, 169, 66, 30, nullptr, kControlPictureButton},
      {122, 187, 100, 0, "Standard", kControlTextButton},
      {10, 214, 100, 0, DialogText(StandardText::kOk), kControlTextButton},
      {122, 214, 100, 0, DialogText(StandardText::kCancel), kControlTextButton},
  };
  ControlSet set;
  InitControls(table, 12, 11, set);
  // The return type is written out because a lambda otherwise returns by value, and the handler
  // needs a reference to store the typed number.
  auto value_of = [&](int n) -> long double& {
    if (n < 4) return RangeValue(copy, n);
    return n == 4 ? tmin : tmax;
  };
  Caption(6, 5, "Współrzędne określające zakres:");
  const char* captions[6] = {"Xmin:", " max:", "Ymin:", " max:", "Tmin:", "Tmax:"};
  for (int n = 0; n < 6; ++n) Caption(6, kRows[n], captions[n]);
  Caption(6, 106, "Zakres zmian parametru:");
  auto show_values = [&] {
    for (int n = 0; n < 6; ++n) ShowNumber(50, kRows[n], value_of(n));
  };
  show_values();
  DrawControls(set);
  PutPicture(173, 27, ZoomInPicture);
  PutPicture(173, 61, ZoomOutPicture);
  PutPicture(14, 176, ZoomPointPicture);
  Caption(34, 171, "Zakres");
  Caption(34, 184, "mysz");

  bool redraw = false;
  bool zoom_at_point = false;
  RunDialog(set, [&](int n) {
    if (n >= 1 && n <= 6) {
      long double& value = value_of(n - 1);
      std::string result;
      EditLine(result, 50, kRows[n - 1], 80, NumberText(value), 0);
      value = TextToReal(result);
      if (n >= 5) NormaliseTRange(tmin, tmax);
      ShowField(50, kRows[n - 1], 80, result);  // the text as typed stays on the screen
      return true;
    }
    switch (n) {
      case 7:
        ZoomInRange(copy);
        show_values();
        return true;
      case 8:
        ZoomOutRange(copy);
        show_values();
        return true;
      case 9:
        zoom_at_point = true;
        redraw = true;
        return false;
      case 10:
        // Goes back to the values that ParametricPlotInit sets, a default range and T from 0 to 2
        // pi, still in the copies only.
        copy = PlotRange{};
        tmin = 0;
        tmax = 6.283185307179586476925286766559L;
        show_values();
        return true;
      case 11:
        // A range without width would divide by zero in every mapping.
        if (CheckTypedRange(copy) == RangeCheck::kSameBounds &&
            !AcceptRange(RangeCheck::kSameBounds)) {
          return true;
        }
        // Reversed bounds and a range outside the pixels get through here, unlike in RangeDialog,
        // which refuses both.
        plot.range = copy;
        plot.tmin = tmin;
        plot.tmax = tmax;
        redraw = true;
        return false;
      default:
        return false;
    }
  });
  // The result is not needed: the parametric curve has no stored samples and is evaluated again on
  // each redraw.
  CloseRangeDialog(hint_before, zoom_at_point, plot.range);
  return redraw;
}
