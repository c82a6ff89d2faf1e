#pragma once
// Windows and the window stack. A window is a raised panel with a title bar, a close box and a
// dithered shadow, opened over whatever is on the screen. Before it is drawn, the rectangle it
// covers is saved to its background file "$D<depth>.tmp" in the temporary directory; closing
// draws the file back and deletes it, so nothing beneath is ever repainted. While a window is
// hidden (moving, full-screen repaint) its client area waits in "$G<depth>.tmp". Only the top
// window is active; its client area is the viewport.
//
// Also here: the memory save-under of pop-up menus, dragging by the title bar, the close box and
// the bottom bar's exit button, and IsCloseEvent, the end test of every window loop.

#include <cstdint>

#include "platform/video/bgi.h"
#include "ui/events.h"

// x or y of this value centres a window (or pop-up frame) on the screen along that axis.
inline constexpr int16_t kCentred = 32767;

// Longest title kept (characters, after markup is removed).
inline constexpr int kMaxTitleLength = 79;

struct WindowRecord {
  int16_t x1 = 0;  // whole window rectangle, frame and shadow included
  int16_t y1 = 0;
  int16_t x2 = 0;  // x1 + w + 2*border + 8
  int16_t y2 = 0;  // y1 + h + title height + 3*border + 8
  int16_t w = 0;   // client area
  int16_t h = 0;
  bool explode = false;  // the frame grows open when shown
  char* title = nullptr; // zero-terminated, markup and menu prefixes removed; program heap
  // The opener's graphics settings, put back at closing.
  vpc::ViewPortType saved_viewport{};
  vpc::FillSettingsType saved_fill{};
  vpc::FillPatternType saved_fill_pattern{};  // kept too when the opener used a user pattern
  vpc::TextSettingsType saved_text{};
  int16_t depth = 0;               // n of "$Dn.tmp" and "$Gn.tmp"
  bool background_saved = false;   // the background file holds the screen under the window
  bool content_saved = false;      // the content file holds the client area (window hidden)
  WindowRecord* next = nullptr;    // the window below
};

// Top of the window stack (nullptr when no window is open) and the depth the next window gets.
extern WindowRecord* TopWindow;
extern int16_t WindowDepth;  // 1 with no window open

// Empties the window stack (start-up; tests). Does not touch the screen or any file.
void ResetWindowStack();

// Opens a window with a client area of w x h at (x, y) (kCentred centres); it is moved left or
// up to stay inside the screen and above the bottom bar. On success the client area is the
// viewport, with the small font (2, horizontal, size 4), solid fill in colour 2, colour 0 and
// left/top justification. False (nothing left behind, two beeps, the window below active
// again) when memory for the record or the background cannot be had.
bool OpenWindow(int16_t x, int16_t y, int16_t w, int16_t h, const char* title,
                bool explode = false);
// Closes the top window: draws its background back, deletes its file, puts the opener's
// graphics settings back and activates the window below.
void CloseWindow();
// Closes every window from the top (the program's end).
void CloseAllWindows();

// Redraw a window's title bar active or inactive; the caller's graphics settings stay.
void ActivateTitle(const WindowRecord& window);
void DeactivateTitle(const WindowRecord& window);

// Takes the window off the screen, keeping its client area in its content file; false (window
// stays) when that file cannot be written.
bool HideWindow(WindowRecord& window);
// Puts a window (back) on the screen at its corner: saves the background there, draws the frame
// and the kept content. False when the background cannot be saved.
bool ShowWindow(WindowRecord& window);
// Hides every window from the top down; ShowAllWindows shows them again from the bottom up,
// all titles but the top one inactive. False when some window could not be hidden: then every
// window is on the screen as before and the caller must not repaint beneath them.
bool HideAllWindows();
void ShowAllWindows();

// The window's corner and client size.
struct WindowRectangle {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t w = 0;
  int16_t h = 0;
};
WindowRectangle WindowRect(const WindowRecord& window);

// Moves the window by its title bar while the primary button is held, with an XOR outline and
// the move pointer. False when the press is not on the title bar (right of the close box).
bool DragWindow(WindowRecord& window);
// The close box was pressed and the primary button released inside it.
bool CloseBoxClicked(const WindowRecord& window);
// The bottom bar's exit button was pressed and released inside it.
bool ExitButtonClicked();

// The end test of a window loop: Esc or a close request, or a press on the top window's close
// box (code := kCloseByBox). A press that drags the window, or hits the exit button (which runs
// QuitHandler), is consumed; any other press off the controls waits for the buttons to come up.
bool IsCloseEvent(uint8_t event, uint16_t& code, const EventPoint& point);

// The program's quit request routine (the exit button): QuitDialog by default, set by the
// program at start; nil does nothing.
using QuitRoutine = void (*)();
extern QuitRoutine QuitHandler;

// Called first by ShutDown (the desktop stops sound and frees its icons; a tool whose window is
// open chains what must not be lost, such as saving a score list, in front of it). Whoever
// replaces it keeps the old value and calls it.
using ExitRoutine = void (*)();
extern ExitRoutine ExitHook;

// A pop-up frame (one at a time) over a client area of w x h at (x, y) (kCentred centres), with
// the screen beneath kept in memory. The client area becomes the viewport. False with two beeps
// (and "Brak pamięci" when memory remains for the box) when there is no memory.
bool OpenPopupFrame(int16_t x, int16_t y, int16_t w, int16_t h, bool draw_frame = true);
void ClosePopupFrame();

// The pointer's screen position lies in x <= px < x + w, y <= py < y + h.
bool MouseIn(int x, int y, int w, int h);
// The same test for (px, py), reduced to 15 bits first so that negative points never hit.
bool PointIn(int x, int y, int w, int h, int px, int py);
