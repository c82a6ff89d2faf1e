#pragma once
// The input script of a headless run: one command per line, read before anything runs.
//
//   move X Y                 the pointer to a screen position
//   press left|right         release left|right
//   click X Y [left|right]   move, press, one timer tick, release
//   drag X1 Y1 X2 Y2         move, press, one tick, move, one tick, release (left button)
//   key NAME                 Enter, Esc, F1, Alt+X, Ctrl+C, Shift+Tab, a single character ...
//   type TEXT                the rest of the line, UTF-8, typed key by key
//   wait N ms | wait N ticks virtual time passes
//   shot NAME [pointer]      the screen to SHOTS/NAME.png (with the mouse pointer when asked)
//   quit                     ask the program to leave, as closing the window does
//
// A line whose first non-blank character is '#' is a comment, and so is the rest of a line
// from a word that starts with '#' (not in `type` text, whose '#' are typed, nor as the
// character of `key #`).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

enum class ScriptOp { kMove, kPress, kRelease, kClick, kDrag, kKey, kType, kWait, kShot, kQuit };
enum class ScriptButton { kLeft, kRight };

struct ScriptCommand {
  ScriptOp op = ScriptOp::kQuit;
  int line = 0;
  int x = 0, y = 0;    // move, click, drag start
  int x2 = 0, y2 = 0;  // drag end
  ScriptButton button = ScriptButton::kLeft;
  std::string text;    // key: the key name; type: code page 852 text; shot: the file name
  bool pointer = false;  // shot: draw the mouse pointer
  uint64_t wait_us = 0;
};

struct ScriptParseResult {
  bool ok = false;
  int error_line = 0;
  std::string error;  // "line N: ..." when !ok
  std::vector<ScriptCommand> commands;
};

// One BIOS timer tick: 65 536 clocks of the 1 193 182 Hz timer, about 54.9 ms.
uint64_t TicksToUs(uint64_t ticks);

ScriptParseResult ParseScript(std::string_view text);
// Reads and parses a script file; an unreadable file is reported as line 0.
ScriptParseResult ParseScriptFile(const std::string& path);

}  // namespace vpc
