#include "ui/screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/input_preferences.h"
#include "ui/mouse.h"
#include "ui/text.h"
#include "ui/timing.h"

int16_t MaxX = vpc::kScreenMaxX;
int16_t MaxY = vpc::kScreenMaxY;
int16_t WorkMaxY = vpc::kScreenMaxY - 26;

const ScreenMetrics DefaultMetrics{};
ScreenMetrics CurrentMetrics{};

const ColourScheme DefaultScheme = {{
    {0, 0, 0},    {35, 31, 28}, {52, 48, 45}, {58, 55, 51}, {55, 47, 44}, {40, 30, 50},
    {60, 32, 0},  {0, 63, 63},  {40, 10, 10}, {63, 0, 0},   {0, 45, 0},   {0, 63, 0},
    {0, 0, 43},   {10, 20, 63}, {60, 60, 0},  {63, 61, 59},
}};
// A separate copy, so changing the current colours leaves the default scheme intact.
ColourScheme CurrentScheme = DefaultScheme;

DesktopPatternChoice DesktopPattern{};

const std::array<vpc::FillPatternType, kDesktopPatternCount> DesktopPatterns = {{
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x77, 0xAB, 0xDD, 0xBA, 0x77, 0xEA, 0xDD, 0xAE},
    {0x07, 0x8B, 0xDD, 0xB8, 0x70, 0xE8, 0xDD, 0x8E},
    {0xFF, 0xFE, 0xC2, 0xDE, 0xDE, 0xDE, 0xFE, 0x80},
    {0xEB, 0xF3, 0x37, 0x86, 0x61, 0xEC, 0xCF, 0xD7},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
}};

namespace {

// The bottom bar's geometry, from the bottom of the screen.
constexpr int kBarTopFromBottom = 22;   // the bar's panel starts at MaxY - 22
constexpr int kBarHeight = 20;
constexpr int kExitButtonFromBottom = 20;
constexpr int kExitButtonSide = 16;
constexpr int kClockBoxLeft = 32;
constexpr int kClockBoxRightMargin = 37;  // past the width of "88:88"
constexpr int kClockBoxTopFromBottom = 20;
constexpr int kClockBoxBottomFromBottom = 4;
constexpr int kHintMargin = 10;        // the hint box starts this far left of the text
constexpr int kHintRightInset = 3;     // the box ends at MaxX - 3
constexpr int kHintTextInset = 3;
constexpr int kHintTextFromBottom = 19;
constexpr size_t kHintMeasuredChars = 120;

// The clock is recomputed every 181 ticks (about 10 s); it starts due, so the first call draws.
constexpr int kClockPeriodTicks = 180;
constexpr uint32_t kTicksPerHour = 65543;
constexpr uint32_t kTicksPerMinute = 1092;

RepaintHook g_repaint_hook = nullptr;
// Not owned. The next SetStatusHint still reads this string to measure the old box, so it must
// stay valid until another hint has replaced it.
const char* g_hint = nullptr;

int g_clock_counter = kClockPeriodTicks;
// No computed time can equal "xx", so the first comparison in ClockTick always finds a change and
// draws.
std::string g_clock_hours = "xx";
std::string g_clock_minutes = "xx";

// Pads to at least two digits: 7 becomes "07", while longer numbers stay as they are.
std::string TwoDigits(uint32_t value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

// A null hint gives an empty view, so the old hint can be measured even when none was set. The
// limit applies to measuring only; the text is drawn from the full string.
std::string_view Measured(const char* text) {
  if (!text) return {};
  std::string_view view(text);
  return view.substr(0, std::min(view.size(), kHintMeasuredChars));
}

// The fill settings with the user pattern, to put back exactly.
struct SavedFill {
  vpc::FillSettingsType fill;
  vpc::FillPatternType pattern;
};

SavedFill SaveFill() {
  SavedFill saved;
  vpc::GetFillSettings(saved.fill);
  // The fill settings only record that a user pattern is active, not its bytes, so the pattern is
  // fetched separately.
  vpc::GetFillPattern(saved.pattern);
  return saved;
}

void RestoreFill(const SavedFill& saved) {
  if (saved.fill.pattern == vpc::kUserFill) {
    vpc::SetFillPattern(saved.pattern, saved.fill.color);
  } else {
    vpc::SetFillStyle(saved.fill.pattern, saved.fill.color);
  }
}

void RestoreViewPort(const vpc::ViewPortType& view) {
  vpc::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
}

}  // namespace

// Both corners belong to the viewport, hence the 1: from 0 to 639 is 640 pixels.
int ViewWidth() {
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  return view.x2 - view.x1 + 1;
}

int ViewHeight() {
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  return view.y2 - view.y1 + 1;
}

void SetPalette16(const ColourScheme& scheme) {
  vpc::PaletteType palette;
  vpc::GetPalette(palette);
  for (int i = 0; i < 16; ++i) {
    // The DAC register is looked up in the palette because a colour's number and its register need
    // not be the same.
    vpc::SetRGBPalette(palette.colors[i], scheme[i].red, scheme[i].green, scheme[i].blue);
  }
}

namespace {

void SetDesktopFill() {
  // SetFillPattern gives the pattern its colour; clear bits are drawn in colour 0. (This
  // library refuses the user pattern through SetFillStyle, so that call is left out.)
  const uint8_t pattern = DesktopPattern.index < kDesktopPatternCount ? DesktopPattern.index : 0;
  vpc::SetFillPattern(DesktopPatterns[pattern], DesktopPattern.colour & 0x0F);
}

}  // namespace

void FillDesktopArea(int x1, int y1, int x2, int y2) {
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  const SavedFill fill = SaveFill();
  vpc::SetViewPort(0, 0, MaxX, MaxY, true);
  SetDesktopFill();
  MouseHide();
  vpc::Bar(x1, y1, x2, y2);
  MouseShow();
  RestoreFill(fill);
  RestoreViewPort(view);
}

void DrawDesktopBackground(RepaintHook hook) {
  vpc::SetViewPort(0, 0, MaxX, MaxY, true);
  SetDesktopFill();
  MouseHide();
  vpc::Bar(0, 0, MaxX, MaxY);
  MouseShow();
  SetPalette16(CurrentScheme);

  CurrentMetrics.exit_button_y = static_cast<int16_t>(MaxY - kExitButtonFromBottom);
  const int ex = CurrentMetrics.exit_button_x;
  const int ey = CurrentMetrics.exit_button_y;
  MouseHide();
  Panel(3, MaxY - kBarTopFromBottom, MaxX - 5, kBarHeight, kPanelRaised);
  vpc::PutImage(ex + 1, ey + 1, CloseBoxPicture.data(), CloseBoxPicture.size(), vpc::kCopyPut);
  Bevel(ex, ey, ex + kExitButtonSide, ey + kExitButtonSide, kBevelRaised);
  Bevel(kClockBoxLeft, MaxY - kClockBoxTopFromBottom, TextWidth(0, "88:88") + kClockBoxRightMargin,
        MaxY - kClockBoxBottomFromBottom, kBevelSunken);
  MouseShow();

  if (hook) g_repaint_hook = hook;
  if (g_repaint_hook) g_repaint_hook();
  ApplyInputPreferences();
}

const char* SetStatusHint(const char* text) {
  if (!text || !*text) return nullptr;
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  const SavedFill fill = SaveFill();
  MouseHide();
  // The bar is addressed in screen coordinates, while callers may be drawing inside a window, so
  // the whole screen becomes the viewport until the end.
  vpc::SetViewPort(0, 0, MaxX, MaxY, false);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);

  // The old box is erased at its own width, before g_hint changes. With an old text of 200 pixels
  // and a new one of 100, the boxes start at 429 and 529; without this step the strip between them
  // would remain.
  const int old_width = MarkupWidth(0, Measured(g_hint));
  vpc::Bar(MaxX - old_width - kHintMargin, MaxY - kBarTopFromBottom, MaxX - kHintRightInset,
           MaxY - kHintRightInset);
  const char* previous = g_hint;
  g_hint = text;

  const int x = MaxX - MarkupWidth(0, Measured(text)) - kHintMargin;
  // Filled again because a longer new text reaches further left than the area just erased.
  vpc::Bar(x, MaxY - kBarTopFromBottom, MaxX - kHintRightInset, MaxY - kHintRightInset);
  Bevel(x, MaxY - kBarTopFromBottom + 1, MaxX - kHintRightInset - 1, MaxY - kHintRightInset - 1,
        kBevelSunken);
  const uint8_t align = DefaultAlign;
  const uint8_t style = DefaultStyle;
  DefaultAlign = kAlignLeft;
  DefaultStyle = 0;
  DrawMarkupText(x + kHintTextInset, MaxY - kHintTextFromBottom, MaxX, text);
  DefaultAlign = align;
  DefaultStyle = style;

  MouseShow();
  RestoreFill(fill);
  RestoreViewPort(view);
  return previous;
}

void ClockTick() {
  if (++g_clock_counter <= kClockPeriodTicks) return;
  g_clock_counter = 0;
  const uint32_t ticks = Ticks();
  // An hour is 65543 ticks but 60 minutes of 1092 ticks are only 65520, so the last ticks of
  // an hour would read as minute 60; and the count reaches 24 hours in the day's last tick.
  const std::string hours = TwoDigits(ticks / kTicksPerHour % 24);
  const std::string minutes =
      TwoDigits(std::min<uint32_t>(ticks % kTicksPerHour / kTicksPerMinute, 59));
  if (minutes == g_clock_minutes && hours == g_clock_hours) return;
  MouseHide();
  PaintGlyphs(kClockTextX, kClockTextY, kColourFace, g_clock_hours + ":" + g_clock_minutes, FontId::A);
  PaintGlyphs(kClockTextX, kClockTextY, kColourBlack, hours + ":" + minutes, FontId::A);
  RestoreGraphicsRegisters();
  g_clock_hours = hours;
  g_clock_minutes = minutes;
  MouseShow();
}

void ClockRefresh() {
  // The text on the screen is painted over now; with no minute remembered, the next tick is
  // due at once and always draws the new text.
  MouseHide();
  PaintGlyphs(kClockTextX, kClockTextY, kColourFace, g_clock_hours + ":" + g_clock_minutes, FontId::A);
  RestoreGraphicsRegisters();
  MouseShow();
  g_clock_hours = "xx";
  g_clock_minutes = "xx";
  g_clock_counter = kClockPeriodTicks;
  ClockTick();
}

const char* CurrentStatusHint() { return g_hint; }

// Resets variables only and draws nothing; the metrics, colour scheme and desktop pattern keep
// their values. The full counter makes the next ClockTick recompute at once.
void ResetScreenState() {
  g_repaint_hook = nullptr;
  g_hint = nullptr;
  g_clock_counter = kClockPeriodTicks;
  g_clock_hours = "xx";
  g_clock_minutes = "xx";
}
