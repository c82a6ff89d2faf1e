#pragma once
// The engineering calculator's options, its state that outlives the window, and its key table.
// A key is k = c * 10 + r for column c (0..4) and row r (0..8).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kCalcColumns = 5;
inline constexpr int kCalcRows = 9;
inline constexpr int kNoCalcKey = -1;

// Longest expression buffer and last answer (characters, markers included).
inline constexpr size_t kCalcBufferLength = 160;

// The five options of the "Mode" window, kept while the program runs.
struct CalcOptionSet {
  bool engraved_labels = false;   // 1 "Czcionka wklęsła"
  bool degrees = true;            // 2 "Argumenty w stopniach"
  bool key_click = true;          // 3 "Sygnał dźwiękowy"
  bool warning_beeps = true;      // 4 "Sygnał ostrzegawczy"
  bool context_help = true;       // 5 "Pomoc kontekstowa"
};
extern CalcOptionSet CalcOptions;

// Kept from one opening of the window to the next.
struct CalcStateRecord {
  long double memory = 0;
  bool memory_in_use = false;
  bool just_recalled = false;  // the last key recalled the memory
  bool result_shown = false;   // the display shows the result of the last evaluation
  bool hyp = false;
  std::string last_answer;
};
extern CalcStateRecord CalcState;

// Puts the options and the state back to their initial values (the program's start).
void EngineeringCalcUnitInit();

// One key of the table: its label in font C (code page 852), the text it inserts ("&" for
// none) and its face colour.
struct CalcKey {
  const char* label;
  const char* text;
  uint8_t colour;
};
inline constexpr char kNoText[] = "&";

// The key of column c, row r; with `shifted`, row 3 gives the shifted functions.
const CalcKey& CalcKeyOf(int c, int r, bool shifted);
// The fixed descriptions of the shifted row 3 (code page 852).
const char* ShiftedDescription(int c);

// `text` without its "#" item markers.
std::string StripMarkers(std::string_view text);
// The buffer without its last item: up to and including the last "#" (all of it without one).
std::string DeleteLastItem(std::string_view buffer);

// The key a typed character presses (the table of the keyboard), or kNoCalcKey.
int CalcKeyOfCharacter(uint8_t ch);
