/*
 * Feeds hand-built SDL key, text and mouse events to the input translator and checks what reaches
 * the emulated machine. Key presses and text end up as 16-bit codes in the keyboard's buffer,
 * while mouse events show in the mouse driver's position and button mask. Events go in the order
 * the host sends them: key down, then its text, then key up. No window is opened, and the tests
 * that depend on time move the machine's clock themselves.
 */
#include "frontend/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/input/keyboard_device.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

// Builds a key-down event with its other fields zero; for a release the caller changes the type to
// SDL_KEYUP.
SDL_KeyboardEvent Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_KeyboardEvent e{};
  e.type = SDL_KEYDOWN;
  e.repeat = repeat ? 1 : 0;
  e.keysym.scancode = scancode;
  e.keysym.sym = sym;
  e.keysym.mod = mod;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Bios comes first because the keyboard's constructor takes a reference to it.
    Bios& bios = machine_.Add(std::make_unique<Bios>(machine_, DateTime{}));
    keyboard_ = &machine_.Add(std::make_unique<Keyboard>(machine_, bios));
    mouse_ = &machine_.Add(std::make_unique<MouseDriver>(machine_));
  }
  // Down, the text the host sends for it (if any), up.
  void Press(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, const char* text = nullptr) {
    // The text has to arrive while its key is still down, so that the character can be joined with
    // that key's scan code.
    input_.KeyDown(machine_, Key(scancode, sym, mod));
    if (text) input_.Text(machine_, text);
    SDL_KeyboardEvent up = Key(scancode, sym, mod);
    up.type = SDL_KEYUP;
    input_.KeyUp(machine_, up);
  }
  // Empties the buffer as it reads, so a second call would return only later keys. Peek guards
  // each Read, which therefore runs only when a key is waiting.
  std::vector<uint16_t> Buffered() {
    std::vector<uint16_t> keys;
    while (auto key = keyboard_->Peek(true)) keys.push_back(keyboard_->Read(true));
    return keys;
  }

  Machine machine_;
  Keyboard* keyboard_ = nullptr;
  MouseDriver* mouse_ = nullptr;
  SdlInput input_;
};

TEST_F(SdlInputTest, TextKeysTakeTheirCharacterFromTheHostLayout) {
  Press(SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a");
  Press(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A");
  Press(SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, "z");  // a German layout: the character, not the position
  // AltGr+a on a Polish layout: ą (A5h), not the Alt+A of a held right Alt.
  input_.KeyDown(machine_, Key(SDL_SCANCODE_RALT, SDLK_RALT));
  Press(SDL_SCANCODE_A, SDLK_a, KMOD_RALT, "\xC4\x85");
  SDL_KeyboardEvent altgr_up = Key(SDL_SCANCODE_RALT, SDLK_RALT);
  altgr_up.type = SDL_KEYUP;
  input_.KeyUp(machine_, altgr_up);
  Press(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ");
  // The high byte is the scan code and the low byte the character: 157Ah joins the pressed
  // position 15h with 'z' (7Ah). The Polish letter comes with scan code 0.
  EXPECT_EQ(Buffered(), (std::vector<uint16_t>{0x1E61, 0x1E41, 0x157A, 0x00A5, 0x3920}));
}

TEST_F(SdlInputTest, KeysWithoutTextAndAltAndCtrlCombinations) {
  Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  Press(SDL_SCANCODE_UP, SDLK_UP);
  Press(SDL_SCANCODE_F1, SDLK_F1);
  input_.KeyDown(machine_, Key(SDL_SCANCODE_LALT, SDLK_LALT));
  Press(SDL_SCANCODE_X, SDLK_x, KMOD_LALT, "x");  // the text of Alt+X is not typed
  SDL_KeyboardEvent alt_up = Key(SDL_SCANCODE_LALT, SDLK_LALT);
  alt_up.type = SDL_KEYUP;
  input_.KeyUp(machine_, alt_up);
  input_.KeyDown(machine_, Key(SDL_SCANCODE_LCTRL, SDLK_LCTRL));
  // No text comes with Ctrl+C, so the code is made from the key itself: 'c' (63h) becomes control
  // character 03h, giving 2E03h.
  Press(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  EXPECT_EQ(Buffered(), (std::vector<uint16_t>{0x1C0D, 0x011B, 0x4800, 0x3B00, 0x2D00, 0x2E03}));
}

TEST_F(SdlInputTest, HostAutoRepeatIsLeftToTheTypematic) {
  input_.KeyDown(machine_, Key(SDL_SCANCODE_B, SDLK_b));
  input_.Text(machine_, "b");
  // Both the repeated key-down and its text must add nothing; accepting either would put a second
  // 'b' in the buffer.
  input_.KeyDown(machine_, Key(SDL_SCANCODE_B, SDLK_b, KMOD_NONE, true));
  input_.Text(machine_, "b");  // the host's repeat
  EXPECT_EQ(Buffered(), (std::vector<uint16_t>{0x3062}));
}

TEST_F(SdlInputTest, PastedTextArrivesWithoutKeys) {
  // With no key down before it, each character gets scan code 0, and its two UTF-8 bytes become
  // one code page 852 byte.
  input_.Text(machine_, "\xC5\x82\xC3\xB3");  // ł ó: 88h A2h
  EXPECT_EQ(Buffered(), (std::vector<uint16_t>{0x0088, 0x00A2}));
}

TEST_F(SdlInputTest, MouseFollowsAndButtonsCombine) {
  input_.MouseMoved(machine_, 100, 150);
  EXPECT_EQ(mouse_->x(), 100);
  input_.MouseButton(machine_, SDL_BUTTON_LEFT, true, 100, 150);
  input_.MouseButton(machine_, SDL_BUTTON_RIGHT, true, 100, 150);
  EXPECT_EQ(mouse_->buttons(), MouseDriver::kLeftButton | MouseDriver::kRightButton);
  // Lets the shortest press time pass, so that the release below takes effect at once and is not
  // held back.
  machine_.AdvanceTo(machine_.now_us() + SdlInput::kShortestPressUs);
  input_.MouseButton(machine_, SDL_BUTTON_LEFT, false, 100, 150);
  EXPECT_EQ(mouse_->buttons(), MouseDriver::kRightButton);
  input_.FocusLost(machine_);  // buttons held when the window loses the mouse come up
  EXPECT_EQ(mouse_->buttons(), 0);
}

TEST_F(SdlInputTest, AnInstantClickStaysDownUntilTheProgramCanSeeIt) {
  // Press and release in one event pump, as a quick tap or xdotool's click delivers them.
  input_.MouseButton(machine_, SDL_BUTTON_LEFT, true, 20, 470);
  input_.MouseButton(machine_, SDL_BUTTON_LEFT, false, 20, 470);
  EXPECT_EQ(mouse_->buttons(), MouseDriver::kLeftButton);
  // The due time counts from the press, which equals the current time here because the clock has
  // not moved since.
  EXPECT_EQ(input_.HeldReleaseDueUs(), machine_.now_us() + SdlInput::kShortestPressUs);
  // Stops 1000 µs short of the due time, where the button must still be down; the next step lands
  // exactly on it, and that already counts as due.
  machine_.AdvanceTo(machine_.now_us() + SdlInput::kShortestPressUs - 1000);
  input_.ApplyHeldReleases(machine_);
  EXPECT_EQ(mouse_->buttons(), MouseDriver::kLeftButton);
  machine_.AdvanceTo(machine_.now_us() + 1000);
  input_.ApplyHeldReleases(machine_);
  EXPECT_EQ(mouse_->buttons(), 0);
  // Zero means that no release is waiting.
  EXPECT_EQ(input_.HeldReleaseDueUs(), 0u);
}

}  // namespace
}  // namespace vpc
