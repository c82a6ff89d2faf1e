#pragma once
// What one opening of the engineering calculator's window holds, and the operations that the
// window, its keys and its options window share.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class Formula;

struct CalcSession {
  int16_t x = 0;  // the window's position as given to EngineeringCalcRun
  int16_t y = 0;
  Formula* formula = nullptr;
  std::string buffer;   // the keyed-in items, each after a "#" marker
  std::string display;  // what the display shows, before the markers are removed
  bool shift = false;
  // ShowKeyDescription's memory: the key described last (kNoCalcKey for none, -2 before any).
  int described = -2;
  bool maker_line_shown = false;  // the line shown once while descriptions are off
};

// One key press's work; returns the text the display shows next.
std::string ProcessCalcKey(CalcSession& session, int k);
// Appends `text` to the buffer when its stripped form fits the display and the buffer's
// length; otherwise the buffer stays and ErrorBeep sounds (with the warning option).
void AppendToken(CalcSession& session, std::string_view text);
// Evaluates the expression; (result text, failed). A failure has been shown to the user.
std::pair<std::string, bool> EvaluateExpression(CalcSession& session, std::string_view text);

// Drawing (each hides the pointer itself).
void DrawCalcKey(const CalcSession& session, int c, int r, bool pressed);
void DrawAllCalcKeys(const CalcSession& session);
void ShowCalcDisplay(std::string_view text);
void SetMemoryIndicator(bool on);
void ShowAngleIndicator();
void ShowKeyDescription(CalcSession& session, int k);

// The "Mode" window with the five options.
void CalcOptionsDialog(CalcSession& session);

// Plays a spoken hint of "KALK\SOUND\".
void PlayCalcHint(const char* name);
// The help picture "KalkKey.bin", 50 pixels right of and below the window's corner.
void ShowCalcHelp(const CalcSession& session);
