#pragma once
// The input preferences that DrawDesktopBackground applies to the mouse driver and the
// keyboard: the options change them, the start-up takes the mouse values from the mouse state.

#include <cstdint>

struct InputPreferences {
  uint16_t repeat_rate = 1;   // typematic rate code 0..31, 0 fastest
  uint16_t repeat_delay = 0;  // typematic delay code 0..3, 0 shortest
  uint16_t mouse_horizontal = 50;  // sensitivity 0..100
  uint16_t mouse_vertical = 50;
  uint16_t mouse_threshold = 50;   // double-speed threshold
  uint8_t buttons_swapped = 0;     // 1: the right button is the primary one
};

extern InputPreferences InputPrefs;

// Sends the preferences to the mouse driver and the keyboard, and sets PrimaryButton.
void ApplyInputPreferences();
