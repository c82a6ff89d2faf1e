#pragma once
// The desktop: the program's home window with fourteen animated icons in five groups, the
// animated logo and the hint line. Choosing an icon runs its tool inside the same process; the
// desktop never ends by itself (leaving goes through the quit question).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/controls.h"
#include "ui/events.h"
#include "ui/pictures.h"

// The fourteen icons and the logo.
inline constexpr int kDesktopIconCount = 14;
inline constexpr int kDesktopLogo = 15;  // number of the logo among the desktop's AnimIcons
inline constexpr int kDesktopAnimCount = 15;

// No hint shown yet.
inline constexpr uint8_t kNoDesktopHint = 0xFF;

// The desktop's state. The AnimIcons are numbered 1..15 (icons 1..14, then the logo):
// DesktopIcons[n - 1].
extern std::array<AnimIcon, kDesktopAnimCount> DesktopIcons;
extern ControlSet DesktopControls;
// The routine put into TickHook while the desktop waits; nil when animation is off.
extern HookRoutine DesktopAnimationHook;
// Number of the hint now shown (kNoDesktopHint: none).
extern uint8_t DesktopHintShown;

// Runs the desktop; never returns.
[[noreturn]] void RunDesktop();

// The desktop's opening, steps of RunDesktop before its event loop: the hints, the window, the
// icons and groups, the animations loaded (animation on only when all fifteen loaded).
void DesktopOpen();
// One pass of the desktop's event loop: waits for a control event and acts on it. Returns the
// event handled.
uint8_t DesktopStep();

// The hint line under the icons: n = 1..14 the icon's hint, 0 the credit line.
void ShowDesktopHint(int n);
// The tick hook: one animation step of every icon and of the logo.
void AnimateDesktopIcons();
// The desktop's QuitHandler: the quit question with the animation stopped.
void DesktopQuit();
// The desktop's ExitHook: stops the sound and frees the icons.
void DesktopExitRoutine();
// The "Co to jest?" box of the context menu: the maker, the contact and the free memory.
void AboutBox();
// Its fixed lines (UTF-8, markup included); the free-memory line follows them.
std::span<const std::string_view> AboutBoxTexts();
