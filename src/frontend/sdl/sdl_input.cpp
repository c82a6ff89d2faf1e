/*
 * Turns SDL key, text and mouse events into calls on the keyboard and mouse models that the
 * machine holds. A press expected to produce text leaves only its make code in pending_text_make_;
 * the Text call that follows joins that code to a character, while other presses go to the
 * keyboard at once. Mouse buttons are kept as a bit mask, and a release that follows its press too
 * quickly stays in a second mask until ApplyHeldReleases is called at or after the time
 * HeldReleaseDueUs gives. When a model is absent from the machine, its calls are skipped.
 */
#include "frontend/sdl/sdl_input.h"

#include <algorithm>

#include "codepage/cp852.h"
#include "frontend/sdl/sdl_keymap.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse_device.h"

namespace vpc {
namespace {

constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kEsc = 0x1B;
constexpr SDL_Keycode kDelete = 0x7F;

std::optional<Modifier> ModifierOf(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return Modifier::kLeftShift;
    case SDL_SCANCODE_RSHIFT: return Modifier::kRightShift;
    case SDL_SCANCODE_LCTRL: return Modifier::kLeftCtrl;
    case SDL_SCANCODE_RCTRL: return Modifier::kRightCtrl;
    case SDL_SCANCODE_LALT: return Modifier::kLeftAlt;
    case SDL_SCANCODE_RALT: return Modifier::kRightAlt;
    default: return std::nullopt;
  }
}

// SDL numbers the keypad 1 to 9 and then 0, so the range from SDLK_KP_1 to SDLK_KP_0 covers all
// ten digits.
bool IsKeypadDigit(SDL_Keycode sym) {
  return (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD;
}

// Whether the host will send a text event for this press.
bool TypesText(SDL_Keycode sym, Uint16 mod) {
  if (sym == SDLK_KP_DIVIDE || sym == SDLK_KP_MULTIPLY || sym == SDLK_KP_MINUS || sym == SDLK_KP_PLUS) return true;
  if (IsKeypadDigit(sym)) return (mod & KMOD_NUM) != 0;
  // Keycodes of character keys are the character's code point; others carry the scancode mask.
  return sym >= ' ' && sym != kDelete && (sym & SDLK_SCANCODE_MASK) == 0;
}

}  // namespace

void SdlInput::KeyDown(Machine& machine, const SDL_KeyboardEvent& event) {
  last_keydown_repeat_ = event.repeat != 0;
  // The keyboard model repeats held keys at the program's typematic rate itself.
  if (event.repeat) return;
  // Without this, the text of a later key could be paired with an older key's make code.
  pending_text_make_.reset();  // the previous key typed nothing after all
  swallow_text_ = false;
  Keyboard* keyboard = machine.Find<Keyboard>();
  if (!keyboard) return;

  const SDL_Scancode scancode = event.keysym.scancode;
  const Uint16 mod = event.keysym.mod;
  // Modifiers are reported as up or down states and return here, so they never reach the make code
  // lookup.
  if (const auto modifier = ModifierOf(scancode)) {
    keyboard->HostModifier(*modifier, true);
    return;
  }
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  if (scancode == SDL_SCANCODE_PAUSE && ctrl) {
    keyboard->HostCtrlBreak();
    return;
  }
  const uint8_t make = MakeCodeForSdlScancode(scancode);
  if (make == 0) return;
  const SDL_Keycode sym = event.keysym.sym;
  const bool left_alt = (mod & KMOD_LALT) != 0;
  // Right Alt is not tested here, so an AltGr letter still waits for its text. The model hears of
  // the press only from Text.
  if (!ctrl && !left_alt && TypesText(sym, mod)) {
    pending_text_make_ = make;
    return;
  }
  // Stays 0 for keys without a character, such as the function keys; the model then has only the
  // make code to go by.
  uint8_t character = 0;
  if (sym == kBackspace || sym == kTab || sym == kEnter || sym == kEsc) {
    character = static_cast<uint8_t>(sym);
  } else if ((ctrl || left_alt) && sym >= ' ' && sym < kDelete) {
    character = static_cast<uint8_t>(sym);
  }
  // Text may still arrive for this combination and would type the letter a second time; the flag
  // lasts until that text or the next fresh press.
  if (ctrl || left_alt) swallow_text_ = true;
  keyboard->HostKeyDown(make, character);
}

void SdlInput::KeyUp(Machine& machine, const SDL_KeyboardEvent& event) {
  Keyboard* keyboard = machine.Find<Keyboard>();
  if (!keyboard) return;
  const SDL_Scancode scancode = event.keysym.scancode;
  if (const auto modifier = ModifierOf(scancode)) {
    keyboard->HostModifier(*modifier, false);
    return;
  }
  const uint8_t make = MakeCodeForSdlScancode(scancode);
  if (make == 0) return;
  // A key let go before any text came must not lend its make code to later text. An empty optional
  // compares unequal to every make code.
  if (pending_text_make_ == make) pending_text_make_.reset();
  keyboard->HostKeyUp(make);
}

void SdlInput::Text(Machine& machine, std::string_view utf8) {
  // Text of the host's own auto-repeat, or of an Alt or Ctrl combination, is not typed.
  if (last_keydown_repeat_ || swallow_text_) {
    swallow_text_ = false;
    return;
  }
  Keyboard* keyboard = machine.Find<Keyboard>();
  if (!keyboard) return;
  size_t pos = 0;
  // The loop ends only because DecodeUtf8 moves pos forward, which it must do even when it yields
  // no code point.
  while (pos < utf8.size()) {
    const auto code_point = codepage::DecodeUtf8(utf8, pos);
    if (!code_point) continue;
    const auto character = codepage::UnicodeToCp852(*code_point);
    if (!character) continue;  // the code page has no such letter: nothing to type
    // Only the first character that maps to the code page can use the waiting make code; the rest
    // of a longer text goes through HostText. For example "a" is sent as a key press with its make
    // code, while "ą" (A5h in code page 852) drops the code and goes as text.
    if (pending_text_make_) {
      const uint8_t make = *pending_text_make_;
      pending_text_make_.reset();
      if (*character < 0x80) {
        keyboard->HostKeyDown(make, *character);
        continue;
      }
      // A letter beyond ASCII (often typed with AltGr, which the model would take for Alt).
    }
    keyboard->HostText(*character);
  }
}

void SdlInput::MouseMoved(Machine& machine, int x, int y) {
  if (MouseDriver* mouse = machine.Find<MouseDriver>()) {
    // Positions outside the screen are held to its edge: x to 0..639 and y to 0..479.
    mouse->HostMoveTo(std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1));
  }
}

void SdlInput::MouseButton(Machine& machine, uint8_t sdl_button, bool down, int x, int y) {
  uint8_t bit = 0;
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: bit = MouseDriver::kLeftButton; break;
    case SDL_BUTTON_RIGHT: bit = MouseDriver::kRightButton; break;
    case SDL_BUTTON_MIDDLE: bit = MouseDriver::kMiddleButton; break;
    default: return;
  }
  // The index into pressed_at_us_ must follow the order of the bits arrays in HeldReleaseDueUs and
  // ApplyHeldReleases: left, right, middle.
  const int index = bit == MouseDriver::kLeftButton ? 0 : bit == MouseDriver::kRightButton ? 1 : 2;
  const uint64_t now = machine.now_us();
  if (down) {
    pressed_at_us_[index] = now;
    // A new press cancels a release still being held, which would otherwise let the button go
    // while it is down on the host.
    held_releases_ &= static_cast<uint8_t>(~bit);
    // The bit stays in buttons_ during a held release. With a press at 1,000,000 and a release at
    // 1,010,000 the button goes up from 1,030,000 on; a release at 1,030,000 or later takes effect
    // at once.
    buttons_ |= bit;
  } else if (now - pressed_at_us_[index] < kShortestPressUs) {
    held_releases_ |= bit;  // ApplyHeldReleases lets it go
  } else {
    buttons_ &= static_cast<uint8_t>(~bit);
  }
  // The pointer is moved first, so the button change is seen at the place of the click.
  MouseMoved(machine, x, y);
  if (MouseDriver* mouse = machine.Find<MouseDriver>()) mouse->HostButtons(buttons_);
}

// Gives the earliest of the held releases. Each due time is at least kShortestPressUs, so 0 is
// free to mean that none is held.
uint64_t SdlInput::HeldReleaseDueUs() const {
  uint64_t due = 0;
  const uint8_t bits[3] = {MouseDriver::kLeftButton, MouseDriver::kRightButton, MouseDriver::kMiddleButton};
  for (int i = 0; i < 3; ++i) {
    if (!(held_releases_ & bits[i])) continue;
    const uint64_t at = pressed_at_us_[i] + kShortestPressUs;
    if (due == 0 || at < due) due = at;
  }
  return due;
}

void SdlInput::ApplyHeldReleases(Machine& machine) {
  if (held_releases_ == 0) return;
  const uint8_t bits[3] = {MouseDriver::kLeftButton, MouseDriver::kRightButton, MouseDriver::kMiddleButton};
  const uint64_t now = machine.now_us();
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    // Reaching the due time exactly is enough, so a caller that wakes at the time HeldReleaseDueUs
    // gave finds the release ready.
    if ((held_releases_ & bits[i]) && now - pressed_at_us_[i] >= kShortestPressUs) {
      held_releases_ &= static_cast<uint8_t>(~bits[i]);
      buttons_ &= static_cast<uint8_t>(~bits[i]);
      changed = true;
    }
  }
  if (!changed) return;
  if (MouseDriver* mouse = machine.Find<MouseDriver>()) mouse->HostButtons(buttons_);
}

void SdlInput::FocusGained(Machine& machine) {
  if (Keyboard* keyboard = machine.Find<Keyboard>()) {
    // The locks may have been toggled while another window had the keyboard, so their present
    // state is read from SDL.
    const SDL_Keymod mod = SDL_GetModState();
    keyboard->HostSetLocks((mod & KMOD_SCROLL) != 0, (mod & KMOD_NUM) != 0, (mod & KMOD_CAPS) != 0);
  }
}

// Releases all keys and buttons, so that nothing stays down in the models while the window is
// without focus.
void SdlInput::FocusLost(Machine& machine) {
  pending_text_make_.reset();
  if (Keyboard* keyboard = machine.Find<Keyboard>()) keyboard->HostReleaseAll();
  if (buttons_ != 0) {
    buttons_ = 0;
    // Cleared together with buttons_, so a release held from before is not applied after the focus
    // returns.
    held_releases_ = 0;
    if (MouseDriver* mouse = machine.Find<MouseDriver>()) mouse->HostButtons(0);
  }
}

}  // namespace vpc
