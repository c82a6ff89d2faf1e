// The page "Kolory": the 16 colours of the scheme, edited live on the DAC, with the named
// palettes; "Anuluj" puts the scheme back as it was.

#include <array>
#include <string>

#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "systools/named_palettes.h"
#include "systools/options.h"
#include "systools/page_window.h"
#include "systools/preferences.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

constexpr int kPalettesButton = 1;
constexpr int kOkButton = 2;
constexpr int kCancelButton = 3;
constexpr int kSwatchWidth = 29;
constexpr int kSwatchHeight = 17;
constexpr int kSwatchesPerRow = 8;
// Top of the red, green and blue rows, in the order of Editor's values_. Labels and values are
// drawn at these heights, and each scroll bar sits 12 pixels lower, so the first bar starts at y
// 72.
constexpr int kComponentRows[] = {60, 89, 118};
constexpr int kValueX = 116;

struct SwatchPlace {
  int x;
  int y;
};

// Colours 0..7 fill the upper row and 8..15 the lower one. Colour 9 has column 9 % 8 = 1, so it
// lies at x = 10 + 29 = 39, y = 26. The rows touch, as 26 is 9 plus the swatch height.
SwatchPlace SwatchOf(int i) {
  return {10 + kSwatchWidth * (i % kSwatchesPerRow), i < kSwatchesPerRow ? 9 : 26};
}

// Takes its rectangles from SwatchOf, as DrawSwatch does, so moving a swatch moves its hit area
// too. A point outside all 16 gives -1.
int SwatchAt(const EventPoint& p) {
  for (int i = 0; i < 16; ++i) {
    const SwatchPlace s = SwatchOf(i);
    if (PointIn(s.x, s.y, kSwatchWidth, kSwatchHeight, p.x, p.y)) return i;
  }
  return -1;
}

// The fill is the colour's index, not its RGB value, so a later DAC change shows in the swatch
// without drawing it again. Bar includes both corners, hence the -1: the first swatch covers x
// 10..38, which is 29 pixels.
void DrawSwatch(int i, bool selected) {
  const SwatchPlace s = SwatchOf(i);
  const KeepFillAndColour keep;
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, i);
  vpc::Bar(s.x, s.y, s.x + kSwatchWidth - 1, s.y + kSwatchHeight - 1);
  Bevel(s.x, s.y, s.x + kSwatchWidth - 1, s.y + kSwatchHeight - 1, selected ? kBevelSunken : kBevelRaised);
  MouseShow();
}

// Filled by colour index like the swatches, so it follows the scroll bars through the DAC and
// needs redrawing only when another colour is selected.
void DrawPreview(int selected) {
  const KeepFillAndColour keep;
  MouseHide();
  Bevel(155, 55, 241, 88, kBevelRaised);
  Bevel(157, 57, 239, 86, kBevelSunken);
  vpc::SetFillStyle(vpc::kSolidFill, selected);
  vpc::Bar(158, 58, 238, 85);
  MouseShow();
}

// The colour's DAC register, the one its palette entry names.
void SetDacOf(int colour, const SchemeColour& c) {
  // In a 16-colour mode a palette entry may name a register with a different number, so using the
  // colour index directly could change the wrong register.
  vpc::PaletteType palette;
  vpc::GetPalette(palette);
  vpc::SetRGBPalette(palette.colors[colour], c.red, c.green, c.blue);
}

// Ties three scroll bars to one colour of CurrentScheme. Each bar writes its position straight
// into values_ through the address given to ScrollInit, so an Editor must stay where it was
// constructed: in a copy the bars would still point at the first object's values.
class Editor {
 public:
  Editor() {
    for (size_t i = 0; i < bars_.size(); ++i) {
      ScrollInit(19, kComponentRows[i] + 12, 110, false, 0, kMaxSchemeValue, &values_[i], bars_[i]);
    }
  }

  // Reloads values_ from the scheme and brings the bars into line. It must run whenever the
  // selection or CurrentScheme changes outside Press, because Press writes all three components
  // back from values_.
  void Take(int selected) {
    selected_ = selected;
    const SchemeColour& c = CurrentScheme[static_cast<size_t>(selected)];
    values_ = {static_cast<int16_t>(c.red), static_cast<int16_t>(c.green), static_cast<int16_t>(c.blue)};
    for (ScrollBar& bar : bars_) ScrollSync(bar);
    for (size_t i = 0; i < values_.size(); ++i) DrawValue(i);
  }

  void DrawAll() {
    for (ScrollBar& bar : bars_) ScrollDraw(bar);
    for (size_t i = 0; i < values_.size(); ++i) DrawValue(i);
  }

  // A press on one of the bars; true when it took the press.
  bool Press(uint16_t& code, const EventPoint& point) {
    for (size_t i = 0; i < bars_.size(); ++i) {
      // ScrollEvent changes the value through the bar's pointer, so the old one is kept to tell a
      // real change from a press that moved nothing.
      const int16_t before = values_[i];
      ScrollEvent(point, code, bars_[i]);
      // The bar reports that it took the press by setting the code, so the code must not already
      // be kEventConsumed on entry, or the first bar would seem to have taken it.
      if (code != kEventConsumed) continue;
      if (values_[i] != before) {
        SchemeColour& c = CurrentScheme[static_cast<size_t>(selected_)];
        // The two untouched components still hold what Take loaded, so writing the whole triple
        // changes only the moved one.
        c = {static_cast<uint16_t>(values_[0]), static_cast<uint16_t>(values_[1]), static_cast<uint16_t>(values_[2])};
        SetDacOf(selected_, c);
        ScrollSync(bars_[i]);
        DrawValue(i);
      }
      return true;
    }
    return false;
  }

 private:
  void DrawValue(size_t i) {
    const int y = kComponentRows[i];
    // The old number is wiped first, since text drawn over it would leave its pixels showing.
    PageFill(kValueX, y, kValueX + 16, y + 10, kColourFace);
    MouseHide();
    DrawText(0, kValueX, y, TwoDigits(static_cast<uint8_t>(values_[i])));
    MouseShow();
  }

  std::array<int16_t, 3> values_{};
  std::array<ScrollBar, 3> bars_{};
  int selected_ = 0;
};

void ChoosePalette() {
  // Converted once and kept for the whole run, so the c_str() pointers handed to the popup stay
  // valid.
  static const std::array<std::string, kNamedPaletteCount> names = [] {
    std::array<std::string, kNamedPaletteCount> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = Cp852Text(NamedPalettes()[i].name);
    return out;
  }();
  std::array<const char*, kNamedPaletteCount> items{};
  for (size_t i = 0; i < items.size(); ++i) items[i] = names[i].c_str();
  const int chosen = PopupChoice(items, kNamedPaletteCount - 1);
  // Choices count from 1 while the table counts from 0: choice 1 takes entry 0. A result outside
  // 1..kNamedPaletteCount leaves the scheme alone.
  if (chosen < 1 || chosen > kNamedPaletteCount) return;
  CurrentScheme = NamedPalettes()[static_cast<size_t>(chosen - 1)].scheme;
  SetPalette16(CurrentScheme);
}

}  // namespace

void PalettePage() {
  // Must be taken before any editing, as the bars and the named palettes write directly into
  // CurrentScheme.
  const ColourScheme backup = CurrentScheme;
  PageWindow window(251, 198, "Kolory");
  if (!window.is_open()) return;
  static const std::string palettes = Cp852Text("Palety");
  // The order of the entries gives the button codes: the palettes button is 1, OK is 2 and Cancel
  // is 3, matching the constants above.
  const std::array<ControlItem, 3> table = {{
      {156, 114, 86, 0, palettes.c_str(), kControlTextButton},
      OkButton(170),
      CancelButton(170),
  }};
  ControlSet set;
  InitControls(table, 3, kOkButton, set);
  DrawControls(set);

  int selected = 0;
  for (int i = 0; i < 16; ++i) DrawSwatch(i, i == selected);
  DrawPreview(selected);
  PageFrame(10, 53, 130, 101, "Składowe");
  constexpr const char* kLetters[] = {"R", "G", "B"};
  constexpr const char* kWords[] = {"czerwona", "zielona", "niebieska"};
  for (size_t i = 0; i < 3; ++i) {
    PageLabel(20, kComponentRows[i], kLetters[i], 1);
    PageLabel(33, kComponentRows[i], kWords[i]);
  }
  Editor editor;
  editor.Take(selected);
  editor.DrawAll();

  const bool keep = RunPageLoop(set, kCancelButton, [&](uint8_t event, uint16_t& code, const EventPoint& point) {
    if (event == kEventControl) {
      if (code == kOkButton) return PageStep::kAccept;
      if (code == kPalettesButton) {
        ChoosePalette();
        // Without this the bars would keep the old palette's values, and the next press would
        // write them into the new scheme.
        editor.Take(selected);
      }
    } else if (event == kEventPrimaryDown) {
      // The bars are offered the press first; only one they leave is tested against the swatches.
      if (editor.Press(code, point)) return PageStep::kGoOn;
      const int hit = SwatchAt(point);
      if (hit < 0) return PageStep::kGoOn;
      code = kEventConsumed;
      if (hit != selected) {
        // The old swatch is raised before selected changes, so just one swatch is left sunken.
        DrawSwatch(selected, false);
        selected = hit;
      }
      DrawSwatch(selected, true);
      while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
      editor.Take(selected);
      DrawPreview(selected);
    }
    return PageStep::kGoOn;
  });

  if (keep) {
    // The scheme is already in CurrentScheme and on the DAC, so only the file remains to be
    // written.
    PrefsSave();
  } else {
    // Edits reached both memory and the DAC, so both have to be put back.
    CurrentScheme = backup;
    SetPalette16(CurrentScheme);
  }
}
