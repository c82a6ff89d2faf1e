#pragma once
// SDL's physical key positions (USB usage codes) to the PC keyboard's set-1 make codes.

#include <SDL.h>

#include <cstdint>

namespace vpc {

// The make code of the key at `scancode`, 0 for keys a PC keyboard lacks. The grey cursor
// block and keypad Enter share the make codes of their keypad twins (the E0h prefix is not
// modelled).
uint8_t MakeCodeForSdlScancode(SDL_Scancode scancode);

}  // namespace vpc
