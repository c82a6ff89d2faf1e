/*
 * Holds the shared input preferences and passes them to the mouse and keyboard; a changed field
 * reaches them when ApplyInputPreferences runs.
 */
#include "ui/input_preferences.h"

#include "ui/keyboard.h"
#include "ui/mouse.h"

InputPreferences InputPrefs{};

void ApplyInputPreferences() {
  MouseSetSpeed(InputPrefs.mouse_horizontal, InputPrefs.mouse_vertical, InputPrefs.mouse_threshold);
  PrimaryButton = InputPrefs.buttons_swapped ? 1 : 0;
  SetTypematic(static_cast<uint8_t>(InputPrefs.repeat_rate), static_cast<uint8_t>(InputPrefs.repeat_delay));
}
