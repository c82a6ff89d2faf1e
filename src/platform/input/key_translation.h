#pragma once
// The BIOS keyboard interrupt's translation of a key press into a buffer entry, for the shift
// state in force: Alt+letter becomes character 0 with the key's scan code, Ctrl+letter the
// control character, shifted function keys their own extended codes, and so on (the AT BIOS
// tables for a 101-key keyboard).

#include <cstdint>
#include <optional>

#include "platform/input/scan_codes.h"

namespace vpc {

// `make_code` is the physical key; `character` what it types in the host's layout with Shift
// and Caps Lock applied (0 for keys that type nothing); `shift_flags` is the byte at
// 0040:0017. Codes above the last physical make code are taken as already translated and
// pass unchanged. Nothing when the BIOS ignores the combination (Ctrl with most punctuation).
std::optional<KeyCode> TranslateKey(uint8_t make_code, uint8_t character, uint8_t shift_flags);

}  // namespace vpc
