/*
 * Runs the options window, a grid of eight slots whose icons open pages. OptionsUnitInit registers
 * the five pages and has to run before OptionsRun for them to appear. OptionsRun draws the named
 * slots and calls the chosen slot's page from its event loop; the page runs to its end there, and
 * the window then goes on with its own events. Meanwhile g_redraw holds the caller's hook, which
 * the desktop page fetches through CurrentOptionsRedrawHook.
 */
#include "systools/options.h"

#include <array>
#include <string>

#include "systools/page_window.h"
#include "ui/controls.h"
#include "ui/mouse.h"
#include "ui/options_slots.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

constexpr int kWindowWidth = 250;
constexpr int kWindowHeight = 130;
constexpr int kIconSide = 36;
constexpr int kIconInset = 2;
constexpr int kNameLeft = 44;   // the name starts this far left of its button
constexpr int kNameBelow = 34;  // and this far below its top
constexpr int kNameWidth = 125;
constexpr uint8_t kNameColour = 3;
// Two rows of four, 62 pixels apart across; slot n uses entry n - 1.
constexpr std::array<std::array<int16_t, 2>, kOptionsSlotCount> kSlotCorners = {{
    {13, 10}, {75, 10}, {137, 10}, {199, 10}, {13, 69}, {75, 69}, {137, 69}, {199, 69},
}};

OptionsRedrawHook g_redraw = nullptr;

void DrawSlot(int n) {
  const OptionsSlot& slot = OptionsSlotOf(n);
  if (slot.name.empty()) return;
  const auto [x, y] = kSlotCorners[static_cast<size_t>(n - 1)];
  // ExeSubPath's buffer is shared: the path is kept apart before drawing.
  const std::string icon = ExeSubPath("SYSDIR\\", slot.icon_file.c_str());
  MouseHide();
  ShowImageFile(x + kIconInset, y + kIconInset, icon.c_str());
  // DrawMarkupText is given no colour, so DefaultColour is changed for the call and then put back.
  const uint8_t colour = DefaultColour;
  DefaultColour = kNameColour;
  // The name area is centred on the button: for slot 1 it starts at 13 - 44 = -31 and is 125 wide,
  // so its middle is near 31, as is that of the 36-pixel button at 13.
  DrawMarkupText(x - kNameLeft, y + kNameBelow, kNameWidth, slot.name);
  DefaultColour = colour;
  MouseShow();
}

}  // namespace

OptionsRedrawHook CurrentOptionsRedrawHook() { return g_redraw; }

void OptionsUnitInit() {
  RegisterOptionsSlot(1, Cp852Text("\\c\\nPulpit"), "_PULPIT.BIN", &DesktopPage);
  RegisterOptionsSlot(2, Cp852Text("\\c\\nKolory"), "_PALETA.BIN", &PalettePage);
  RegisterOptionsSlot(3, Cp852Text("\\c\\nMyszka"), "_MYSZKA.BIN", &MousePage);
  // DOS cuts the name to its first eight letters: the file is "_KLAWIAT.BIN".
  RegisterOptionsSlot(4, Cp852Text("\\c\\nKlawiatura"), "_KLAWIATURA.BIN", &KeyboardPage);
  RegisterOptionsSlot(5, Cp852Text("\\c\\nZegar/Data"), "_ZEGAR.BIN", &ClockPage);
}

void OptionsRun(int16_t x, int16_t y, OptionsRedrawHook redraw) {
  if (!OpenWindow(x, y, kWindowWidth, kWindowHeight, Cp852Text("Opcje programu").c_str())) return;
  static const std::string hint = Cp852Text("~Strzałki Selekcja  ~Enter Wybór  ~Esc Wyjście");
  const char* previous_hint = SetStatusHint(hint.c_str());
  const OptionsRedrawHook previous_redraw = g_redraw;
  g_redraw = redraw;

  std::array<ControlItem, kOptionsSlotCount> table{};
  int focus = 0;
  for (int n = 1; n <= kOptionsSlotCount; ++n) {
    const bool shown = !OptionsSlotOf(n).name.empty();
    const auto [sx, sy] = kSlotCorners[static_cast<size_t>(n - 1)];
    // A slot without a name keeps its place as an empty control, so control code n still means
    // slot n.
    table[static_cast<size_t>(n - 1)] = {sx, sy, kIconSide, kIconSide, nullptr,
                                         shown ? kControlFlatButton : kControlEmpty};
    if (shown && focus == 0) focus = n;
  }
  ControlSet set;
  InitControls(table, kOptionsSlotCount, focus == 0 ? 1 : focus, set);
  DrawControls(set);
  // Icons and names go on top of the buttons DrawControls has just painted.
  for (int n = 1; n <= kOptionsSlotCount; ++n) DrawSlot(n);

  uint16_t code = 0;
  EventPoint point;
  uint8_t event = 0;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl && code >= 1 && code <= kOptionsSlotCount) {
      const OptionsPage page = OptionsSlotOf(code).page;
      if (page != nullptr) page();
    }
  } while (!EndControlEvent(event, code, point, set));

  g_redraw = previous_redraw;
  CloseWindow();
  SetStatusHint(previous_hint);
}
