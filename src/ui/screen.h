#pragma once
// The screen: its geometry, the window metrics, the 16-colour scheme and how it is loaded into
// the palette, the desktop background with its bottom bar (exit button, clock box, hint box),
// the status hint and the bottom-bar clock.

#include <array>
#include <cstdint>

#include "platform/video/bgi.h"

// --- Geometry, fixed once graphics has started ---
extern int16_t MaxX;      // 639
extern int16_t MaxY;      // 479
extern int16_t WorkMaxY;  // MaxY - 26: the strip below belongs to the bottom bar

// Width and height of the current viewport.
int ViewWidth();
int ViewHeight();

// --- Window metrics ---
struct ScreenMetrics {
  // The first five fields are preferences (saved with the options).
  int16_t border = 2;          // frame around a window's title bar and client area
  int16_t title_height = 18;   // height of a window's title bar
  int16_t close_box = 17;      // side of the square close box
  int16_t button_height = 20;  // height of buttons created with height 0
  int16_t client_bevel = 0;    // not 0: windows draw a sunken outline around their client area
  int16_t exit_button_x = 6;   // left edge of the bottom bar's exit button
  int16_t exit_button_y = 459;  // its top edge: MaxY - 20, recomputed by DrawDesktopBackground
};

extern ScreenMetrics CurrentMetrics;
extern const ScreenMetrics DefaultMetrics;

// --- Colours ---
struct SchemeColour {
  uint16_t red = 0;  // 0..63 each
  uint16_t green = 0;
  uint16_t blue = 0;
};
// Colour 0 first; 96 bytes, as stored with the preferences.
using ColourScheme = std::array<SchemeColour, 16>;
static_assert(sizeof(ColourScheme) == 96);

extern ColourScheme CurrentScheme;
extern const ColourScheme DefaultScheme;

// Fixed colour roles of the user interface.
inline constexpr int kColourBlack = 0;
inline constexpr int kColourDarkShadow = 1;
inline constexpr int kColourFace = 2;
inline constexpr int kColourLightFace = 3;
inline constexpr int kColourHighlight = 15;

// Loads the scheme into the palette: colour i gets the scheme's entry i in the DAC register
// that palette entry i names.
void SetPalette16(const ColourScheme& scheme);

// --- Desktop pattern ---
struct DesktopPatternChoice {
  uint8_t index = 0;   // 0..5 into DesktopPatterns
  uint8_t colour = 5;  // set bits in this colour, clear bits in colour 0
};
extern DesktopPatternChoice DesktopPattern;
inline constexpr int kDesktopPatternCount = 6;
extern const std::array<vpc::FillPatternType, kDesktopPatternCount> DesktopPatterns;

// --- Desktop background and bottom bar ---
using RepaintHook = void (*)();

// Repaints the whole screen: pattern, palette, bottom bar with the exit button and the clock
// box; a hook given here becomes the desktop repaint hook, and the repaint hook (if any) is
// called last to redraw the desktop's contents. Then the input preferences are applied.
void DrawDesktopBackground(RepaintHook hook);
// Paints the desktop pattern over the screen rectangle (x1, y1)..(x2, y2) alone, the viewport
// and fill settings left as they were (a window whose saved background is lost).
void FillDesktopArea(int x1, int y1, int x2, int y2);

// Shows `text` (markup allowed) in the hint box at the right end of the bottom bar. The string
// is referenced, not copied: it must outlive its use. Returns the text shown before, which
// the caller passes back when it is done, so hints nest. Nil or empty: nothing changes, nil is
// returned.
const char* SetStatusHint(const char* text);

// The text of the hint box now (nil when none was set).
const char* CurrentStatusHint();

// Forgets the repaint hook, the hint and the clock's state, as at start-up (tests).
void ResetScreenState();

// The bottom-bar clock, called by GetEvent once per timer tick: recomputes the time every 181
// ticks (the first call at once) and redraws it when the minute changed.
void ClockTick();

// Recomputes and redraws the clock's text at once (after the time was set).
void ClockRefresh();

// Screen position of the clock's text.
inline constexpr int kClockTextX = 35;
inline constexpr int kClockTextY = 461;
