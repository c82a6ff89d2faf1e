/*
 * Converts between code page 852 and UTF-8 by way of Unicode code points. Codes below 80h map to
 * themselves; the rest go through one 128-entry table, indexed directly one way and searched the
 * other. Utf8ToCp852 walks its input with DecodeUtf8, which moves the caller's position forward.
 */
#include "codepage/cp852.h"

#include <array>

namespace codepage {
namespace {

// Codes 80h..FFh of code page 852, as IBM defines it.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

}  // namespace

char32_t Cp852ToUnicode(uint8_t code) {
  return code < 0x80 ? char32_t{code} : char32_t{kUpperHalf[code - 0x80]};
}

// Linear search: the table index plus 80h is the code, so U+0142 at index 8 gives 88h. Empty when
// the page lacks the character.
std::optional<uint8_t> UnicodeToCp852(char32_t code_point) {
  if (code_point < 0x80) return static_cast<uint8_t>(code_point);
  for (size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == code_point) return static_cast<uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

// Picks the sequence length by range; U+0142 becomes the two bytes C5 82.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp852ToUtf8(std::string_view text) {
  std::string out;
  // Two bytes per character is an estimate: box-drawing characters take three, and the string then
  // grows.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp852ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

// Needs pos < text.size(), since the lead byte is read unchecked. On success pos is just past the
// sequence; on failure it has still advanced by at least one byte, so a caller's loop ends.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks a sequence is not consumed, so the next call starts on it: C5 41 gives
    // one failure, then 'A'.
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  return cp;
}

std::string Utf8ToCp852(std::string_view text, char replacement, int* bad_count) {
  std::string out;
  out.reserve(text.size());
  int bad = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const auto cp = DecodeUtf8(text, pos);
    const auto code = cp ? UnicodeToCp852(*cp) : std::nullopt;
    if (code) {
      out += static_cast<char>(*code);
    } else {
      // A malformed sequence and a character outside the page each cost one replacement and one
      // count.
      out += replacement;
      ++bad;
    }
  }
  if (bad_count) *bad_count = bad;
  return out;
}

}  // namespace codepage
