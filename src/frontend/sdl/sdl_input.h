#pragma once
// Host keyboard, text and mouse events into the keyboard and mouse models.
//
// Keys that type text wait for SDL's text event, so the character comes from the host's layout
// (a Polish keyboard types ą, ł, ż directly, as code page 852). Left Alt and Ctrl combinations
// go to the keyboard model with the key's US letter, which it turns into the BIOS's extended
// codes and control characters. Right Alt is AltGr on most European layouts: its letters come
// as text.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/machine/machine.h"

namespace vpc {

class SdlInput {
 public:
  // The screen the mouse moves over, in the coordinates the events carry.
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;

  void KeyDown(Machine& machine, const SDL_KeyboardEvent& event);
  void KeyUp(Machine& machine, const SDL_KeyboardEvent& event);
  void Text(Machine& machine, std::string_view utf8);
  void MouseMoved(Machine& machine, int x, int y);
  void MouseButton(Machine& machine, uint8_t sdl_button, bool down, int x, int y);
  // A release that came too soon after its press (both in one event pump) is held back, so the
  // program, which polls the buttons, sees the press; this applies it once its moment is due.
  void ApplyHeldReleases(Machine& machine);
  // When a held release is due (machine time), or 0 when none is held.
  uint64_t HeldReleaseDueUs() const;

  // The shortest press the program is sure to see: a few of its polling passes, and less than a
  // tick, so a click stays a click.
  static constexpr uint64_t kShortestPressUs = 30000;
  // The window gained or lost the keyboard and mouse.
  void FocusGained(Machine& machine);
  void FocusLost(Machine& machine);

 private:
  std::optional<uint8_t> pending_text_make_;  // a key whose text event has not come yet
  bool last_keydown_repeat_ = false;
  bool swallow_text_ = false;  // an Alt or Ctrl combination, whose text (if any) is not typed
  uint8_t buttons_ = 0;
  uint8_t held_releases_ = 0;   // buttons released on the host, still down for the program
  uint64_t pressed_at_us_[3] = {};  // machine time of each button's last press
};

}  // namespace vpc
