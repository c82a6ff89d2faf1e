#pragma once
// Controls and the control-level event loop. A window describes its clickable things with a
// ControlSet: a table of up to 27 rectangles (client coordinates), each with a kind and a
// caption. This module draws the table, keeps the keyboard focus, shows the hover and pressed
// looks and turns raw events into control events (kEventControl with the control number).
// Also here: the small controls a tool places by hand (check box, radio group, spin field,
// scroll bar).
//
// A window loop:
//   InitControls(...); DrawControls(set);
//   do { event = GetControlEvent(code, point, set); ...act... }
//   while (!EndControlEvent(event, code, point, set));

#include <cstdint>
#include <span>

#include "ui/events.h"

// Control kinds.
inline constexpr uint8_t kControlEmpty = 0;          // not drawn, never hit, skipped by focus
inline constexpr uint8_t kControlInvisible = 1;      // hit and focusable; the owner draws it
inline constexpr uint8_t kControlFrameButton = 2;    // raised bevel; the owner draws the inside
inline constexpr uint8_t kControlTextButton = 3;     // face, bevel frame, centred caption
inline constexpr uint8_t kControlPictureButton = 4;  // the owner's picture in a bevel frame
inline constexpr uint8_t kControlSoftPicture = 5;    // as 4 with the soft bevel
inline constexpr uint8_t kControlFlatButton = 6;     // outline only when hovered; bullet caption

// Number of slots in a control table.
inline constexpr int kMaxControls = 27;

// Code set by the small controls when they consumed a press.
inline constexpr uint16_t kEventConsumed = 32767;

struct ControlItem {
  int16_t x = 0;  // client coordinates
  int16_t y = 0;
  int16_t w = 0;
  int16_t h = 0;  // 0 (with w not 0): the standard button height of the screen metrics
  const char* data = nullptr;  // caption (zero-terminated, may carry markup) or nullptr
  uint8_t kind = kControlEmpty;
};

struct ControlSet {
  ControlItem items[kMaxControls] = {};  // item n (1..count) is items[n - 1]
  uint8_t count = 0;                     // 1..27 (0 only before InitControls)
  uint8_t focus = 0;                     // number of the focused item
  uint8_t chosen_was_focused = 0;        // the last chosen item was the focused one
  uint8_t user_flag = 0;                 // set to 1 by InitControls; the owner may toggle it
  uint8_t focus_redraw = 0;              // set to 1 by InitControls; gates the focus redraw

  ControlItem& item(int n) { return items[n - 1]; }
  const ControlItem& item(int n) const { return items[n - 1]; }
};

// The item under the pointer that last got the hover look (0 = none), shared by all sets.
extern uint8_t LastHoveredControl;

// Copies `count` items of `table` (at most its size, at most 27) into the set; a focus outside
// 1..count becomes count. False (set left unchanged) when count is 0, more than 27 or more
// than the table holds.
bool InitControls(std::span<const ControlItem> table, int count, int focus, ControlSet& set);
// The same with the last index (count - 1).
bool InitControlsLast(std::span<const ControlItem> table, int last_index, int focus,
                      ControlSet& set);

// Draws every item of non-zero kind at rest (the focus with its rectangle).
void DrawControls(const ControlSet& set);
// Draws item n pressed or at rest; `move_picture` shifts the inside of kinds 4..6 one pixel
// right and down (pressed) or back (at rest).
void DrawControl(int n, bool pressed, bool move_picture, const ControlSet& set);
// Draws (or, drawn twice, removes) the XOR focus rectangle of item n.
void DrawFocusRect(int n, const ControlSet& set);

// Erases (colour 2) every item that differs from the table's item at its place, then takes the
// new table with the focus kept and draws it. False (nothing changed) for a bad last index.
bool ReplaceControls(std::span<const ControlItem> table, int last_index, ControlSet& set);

// The first item (1..count) of non-zero kind containing the point, or 0.
int ControlAt(const EventPoint& point, const ControlSet& set);
// Moves the focus one item forward or backward (wrapping, skipping empty items).
void FocusNext(bool forward, ControlSet& set);
// Shows the item under the point pressed until the primary button is up; the item number when
// it was released on the same item, else 0.
int PressControl(const EventPoint& point, ControlSet& set);

// The control-level event wait: kEventControl with code = the item for a click (press and
// release on one item) or Enter on the focus; Tab, Shift+Tab and arrows move the focus; the
// close box gives kEventClose with kCloseByBox; dragging and the exit button are handled here.
uint8_t GetControlEvent(uint16_t& code, EventPoint& point, ControlSet& set);
// The end test of a control loop: hover feedback for pointer moves, then IsCloseEvent.
bool EndControlEvent(uint8_t event, uint16_t& code, const EventPoint& point,
                     const ControlSet& set);

// The 12 x 12 check box picture, checked or empty, for a box at (x, y).
void CheckBox(int x, int y, bool checked);
// Radio buttons with captions in rows 20 pixels apart; `selected` counts from 1 (0: none).
void RadioGroup(int x, int y, std::span<const char* const> captions, int last_index,
                int selected);

struct SpinField {
  uint8_t active = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;  // field width in pixels
  int16_t minimum = 0;
  int16_t maximum = 0;
  uint8_t step = 1;
  int16_t* value = nullptr;
};

void SpinInit(int x, int y, int minimum, int maximum, int step, int16_t* value,
              SpinField& spin);
void SpinDraw(SpinField& spin);
// Handles a primary press at `point`: the arrow boxes step the value, the field opens the
// number editor. code := kEventConsumed when the press was used. True when the value changed.
bool SpinEvent(uint16_t& code, const EventPoint& point, SpinField& spin);

struct ScrollBar {
  int16_t x = 0;
  int16_t y = 0;
  int16_t length = 0;
  uint8_t vertical = 0;
  int16_t track_length = 0;  // length - 46
  int16_t minimum = 0;
  int16_t maximum = 0;
  double value_per_pixel = 0;
  int16_t thumb = 0;  // thumb position in track pixels
  int16_t* value = nullptr;
};

// ScrollEvent results.
inline constexpr int kScrollNone = 0;
inline constexpr int kScrollIncreased = 1;  // second arrow
inline constexpr int kScrollDecreased = 2;  // first arrow
inline constexpr int kScrollDragRose = 3;   // thumb dragged, the value rose
inline constexpr int kScrollDragFell = 4;   // thumb dragged, the value fell

void ScrollInit(int x, int y, int length, bool vertical, int minimum, int maximum,
                int16_t* value, ScrollBar& bar);
void ScrollDraw(ScrollBar& bar);
// Takes a new value pointer, clamps the value and recomputes the thumb (not drawn).
void ScrollSetValue(int16_t* value, ScrollBar& bar);
// Recomputes the thumb from the value and redraws it.
void ScrollSync(ScrollBar& bar);
// Handles a primary press at `point`; code := kEventConsumed when the press was on the bar.
int ScrollEvent(const EventPoint& point, uint16_t& code, ScrollBar& bar);
