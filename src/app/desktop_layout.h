#pragma once
// What the desktop shows and where: its window, the fourteen icons with their animations and
// hints, the logo, the five groups, and the texts of the desktop. Texts are code page 852.

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/controls.h"

// The desktop window: corner and client size.
inline constexpr int16_t kDesktopX = 10;
inline constexpr int16_t kDesktopY = 20;
inline constexpr int16_t kDesktopWidth = 390;
inline constexpr int16_t kDesktopHeight = 144;

// The icon that has the focus at first ("Wertolan Partner").
inline constexpr int kDesktopInitialFocus = 14;

struct DesktopIconSpec {
  int16_t x = 0;  // client coordinates of the icon's flat button
  int16_t y = 0;
  int16_t w = 0;
  int16_t h = 0;
  const char* animation = nullptr;  // file in the program directory
  uint8_t ticks_per_frame = 0;
};

// Icon n = 1..14.
const DesktopIconSpec& DesktopIconOf(int n);
// The icons as flat buttons with empty captions, items 1..14.
std::span<const ControlItem> DesktopIconControls();

// The logo: its animation is centred on this point.
inline constexpr int16_t kLogoCentreX = 360;
inline constexpr int16_t kLogoCentreY = 30;
inline constexpr uint8_t kLogoTicksPerFrame = 2;
inline constexpr char kLogoAnimation[] = "wtflaga.ani";

struct DesktopGroupSpec {
  int16_t x = 0;
  int16_t y = 0;
  int16_t w = 0;
  int16_t h = 0;
  std::string_view caption;
};
std::span<const DesktopGroupSpec> DesktopGroups();

// The title of the desktop window and of the help topics it opens.
const char* DesktopTitle();
// The bottom bar's hint while the desktop waits.
const char* DesktopStatusHint();
// The hint of icon n = 1..14 under the icons.
const char* DesktopIconHint(int n);
// The line under the icons when the pointer is on none (at most 45 characters).
const char* DesktopCreditLine();
