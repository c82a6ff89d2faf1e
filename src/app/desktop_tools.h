#pragma once
// What each desktop icon runs, in one table.

#include <cstdint>
#include <span>

// Where the desktop puts a tool's window.
enum class ToolPlace : uint8_t {
  kOwn,        // the tool places itself (x and y unused)
  kCorner,     // at (x, y)
  kCentred,    // centred (kCentred, kCentred)
  kAtPointer,  // at the pointer's screen position minus (x, y)
};

// A tool: called with its window's corner (kCentred for a centred axis). Returns when its
// window has closed.
using ToolRoutine = void (*)(int16_t x, int16_t y);

struct DesktopTool {
  ToolRoutine run = nullptr;
  ToolPlace place = ToolPlace::kOwn;
  int16_t x = 0;
  int16_t y = 0;
};

// The tool of icon n = 1..14.
const DesktopTool& DesktopToolOf(int n);
// Runs the tool of icon n at its place.
void RunDesktopTool(int n);

// Icon 13: the menu of the five help topics; the chosen one opens centred in the desktop's
// title.
void DesktopHelpMenu(int16_t x, int16_t y);
// The help topics: menu captions and their files in the program directory.
struct HelpTopic {
  const char* caption;  // code page 852
  const char* file;
};
std::span<const HelpTopic> DesktopHelpTopics();

// The secondary button's menu: "Co to jest?" (the about box) and "Opcje..." (the options at
// the pointer).
void DesktopContextMenu();

// Icon and menu numbers the desktop refers to.
inline constexpr int kOptionsIcon = 12;
inline constexpr int kHelpIcon = 13;
inline constexpr int kPartnerIcon = 14;
