#pragma once
// Code page 852 (Central European DOS) and its conversion to and from Unicode.
// The program stores and shows every text in code page 852; sources and the host speak UTF-8.
// Codes 0..127 are ASCII and map to themselves (control codes included, since markup uses them).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

// The Unicode code point that code page 852 shows for `code`.
char32_t Cp852ToUnicode(uint8_t code);

// The code page 852 code for a code point, or nothing when the code page has no such character.
std::optional<uint8_t> UnicodeToCp852(char32_t code_point);

// Converts code page 852 bytes to UTF-8.
std::string Cp852ToUtf8(std::string_view text);

// Converts UTF-8 to code page 852. Characters the code page lacks, and malformed UTF-8, become
// `replacement`; `bad_count` (when given) receives how many there were.
std::string Utf8ToCp852(std::string_view text, char replacement = '?', int* bad_count = nullptr);

// Decodes one UTF-8 character starting at `pos`, advancing `pos`; nothing when malformed
// (then `pos` has moved past the bad byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace codepage
