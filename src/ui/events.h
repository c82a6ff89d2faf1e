#pragma once
// The raw event wait: GetEvent polls the keyboard and the mouse until something happens, and
// while it waits runs the bottom-bar clock, the TickHook (once per timer tick) and the
// IdleHook (on every polling pass).

#include <cstdint>

// Event codes.
inline constexpr uint8_t kEventNone = 0;
inline constexpr uint8_t kEventMouseMoved = 1;
inline constexpr uint8_t kEventPrimaryDown = 2;
inline constexpr uint8_t kEventSecondaryDown = 4;
inline constexpr uint8_t kEventCharacter = 6;    // code = the character
inline constexpr uint8_t kEventFunctionKey = 8;  // code = 1..10 for F1..F10
inline constexpr uint8_t kEventExtendedKey = 10; // code = the scan code
inline constexpr uint8_t kEventControl = 12;     // code = the control number (controls)
inline constexpr uint8_t kEventClose = 14;       // code 0 = Esc, 1 = close box
inline constexpr uint8_t kEventIdle = 17;        // nothing happened for kIdleTicks ticks

inline constexpr uint16_t kCloseByEsc = 0;
inline constexpr uint16_t kCloseByBox = 1;

// Ticks without input after which GetEvent reports kEventIdle (about 29.7 s).
inline constexpr int kIdleTicks = 540;

// A point in viewport coordinates.
struct EventPoint {
  int16_t x = 0;
  int16_t y = 0;
};

using HookRoutine = void (*)();
// Whoever sets a hook keeps the previous value and puts it back. Hooks may draw (hiding the
// mouse themselves) but must not call GetEvent.
extern HookRoutine TickHook;
extern HookRoutine IdleHook;

// Waits for the next event; `code` and `point` (the pointer in viewport coordinates) go with it.
uint8_t GetEvent(uint16_t& code, EventPoint& point);
