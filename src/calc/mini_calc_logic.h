#pragma once
// The arithmetic of the mini calculator: a four-function pocket calculator with immediate
// execution (no operator precedence), percent, sign and backspace keys, a 13-character entry
// and an error state. The accumulator and every result have the precision of the 6-byte real.
// Nothing here draws; MiniCalcRun (calc/mini_calc.h) shows the state after every key.

#include <cstdint>
#include <string>

inline constexpr uint8_t kMiniShowing = 0;   // a result or the initial "0": a digit starts anew
inline constexpr uint8_t kMiniEntering = 1;  // a number is being typed
inline constexpr uint8_t kMiniError = 2;     // only "C" (or Delete) leaves this state

// Longest entry (digits and at most one ".") and the display's field (the sign before it).
inline constexpr size_t kMiniTextLength = 13;
inline constexpr size_t kMiniFieldLength = 14;

inline constexpr uint8_t kMiniBackspace = 8;
inline constexpr uint8_t kMiniEnter = 13;

struct MiniCalcState {
  uint8_t mode = kMiniShowing;
  std::string text = "0";  // digits and at most one "."; "Error" in the error state
  char sign = ' ';         // ' ' or '-'
  char pending = '=';      // the operator waiting for its second operand
  long double accumulator = 0;  // always a value of the 6-byte format
};

// Mode 0, text "0", sign " ", pending "="; the accumulator stays.
void MiniClear(MiniCalcState& state);
// Starts a new entry when a result is shown (mode 0 only).
void StartEntry(MiniCalcState& state);
// One key: a digit, Backspace, "," or ".", Enter, "%", "*", "+", "-", "/", "=", "C" or "c",
// "M", "m" or "_" (the sign). Other characters change nothing.
void ProcessMiniKey(MiniCalcState& state, uint8_t ch);
// Shows `value` (rounded to the 6-byte format) as the result, or the error state when it has
// 14 or more integer digits or lies beyond the format.
void ShowMiniResult(MiniCalcState& state, long double value);

// The number the display shows (the sign and the text), as a 6-byte real; 0 in the error state.
long double MiniShownValue(const MiniCalcState& state);
// The 14 display positions: blanks, the sign, the text right-aligned.
std::string MiniDisplayField(const MiniCalcState& state);
// True for the characters the calculator takes as keys.
bool IsMiniKey(uint8_t ch);
