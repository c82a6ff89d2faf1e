/*
 * Turns key names and single characters into scan code and character pairs by searching small
 * US-layout tables. KeyByName tries the forms in a fixed order: one UTF-8 character, then the
 * named keys, function keys and finally Alt or Ctrl with a letter. Letters are not in the symbol
 * table; their scan codes come from the position in three row strings, and LetterForScanCode
 * reverses that arithmetic. The code keeps no mutable state, and failure is an empty optional or a
 * 0.
 */
#include "platform/input/keyboard_names.h"

#include <array>
#include <cctype>
#include <string>

#include "codepage/cp852.h"

namespace vpc {
namespace {

// The three letter rows of the US layout, from their first make codes.
constexpr std::string_view kLetterRow1 = "qwertyuiop";  // 10h..19h
// The order of letters in each row matters: a letter's index is added to the row's first make
// code, so the strings must follow the physical key order without gaps.
constexpr std::string_view kLetterRow2 = "asdfghjkl";   // 1Eh..26h
constexpr std::string_view kLetterRow3 = "zxcvbnm";     // 2Ch..32h
constexpr uint8_t kRow1First = 0x10;
constexpr uint8_t kRow2First = 0x1E;
constexpr uint8_t kRow3First = 0x2C;

// One physical key with both characters it types; the two share a make code, so a lookup by either
// character gives the same scan code.
struct CharacterKey {
  char unshifted;
  char shifted;
  uint8_t scan;
};

// Non-letter typing keys of the US layout.
constexpr std::array<CharacterKey, 22> kSymbolKeys{{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35}, {' ', ' ', 0x39},
}};

struct NamedKey {
  std::string_view name;
  KeyCode code;
};

// Matched against the whole name without regard to case. Keys that type nothing carry character 0,
// and Shift+Tab differs from Tab only in that 0.
constexpr std::array<NamedKey, 16> kNamedKeys{{
    {"Enter", {scan::kEnter, 0x0D}},
    {"Esc", {scan::kEsc, 0x1B}},
    {"Tab", {scan::kTab, 0x09}},
    {"Shift+Tab", {scan::kTab, 0x00}},
    {"Backspace", {scan::kBackspace, 0x08}},
    {"Space", {scan::kSpace, 0x20}},
    {"Delete", {scan::kDelete, 0x00}},
    {"Insert", {scan::kInsert, 0x00}},
    {"Up", {scan::kUp, 0x00}},
    {"Down", {scan::kDown, 0x00}},
    {"Left", {scan::kLeft, 0x00}},
    {"Right", {scan::kRight, 0x00}},
    {"Home", {scan::kHome, 0x00}},
    {"End", {scan::kEnd, 0x00}},
    {"PgUp", {scan::kPgUp, 0x00}},
    {"PgDn", {scan::kPgDn, 0x00}},
}};

// The casts to unsigned char are required: std::tolower is undefined for negative values other
// than EOF, which a UTF-8 byte in a signed char would give.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Expects lower case; anything else falls through to 0. For example, 'e' is at index 2 of the
// first row, giving 10h + 2 = 12h.
uint8_t ScanCodeForLetter(char lower) {
  if (const size_t i = kLetterRow1.find(lower); i != std::string_view::npos) return kRow1First + i;
  if (const size_t i = kLetterRow2.find(lower); i != std::string_view::npos) return kRow2First + i;
  if (const size_t i = kLetterRow3.find(lower); i != std::string_view::npos) return kRow3First + i;
  return 0;
}

// "Alt+X" or "Ctrl+X" with one ASCII letter.
std::optional<KeyCode> ModifiedLetter(std::string_view name) {
  const bool alt = StartsWithIgnoringCase(name, "Alt+");
  const bool ctrl = StartsWithIgnoringCase(name, "Ctrl+");
  if (!alt && !ctrl) return std::nullopt;
  // Skips the four characters of "Alt+" or the five of "Ctrl+"; exactly one ASCII letter must
  // remain.
  const std::string_view rest = name.substr(alt ? 4 : 5);
  if (rest.size() != 1 || !std::isalpha(static_cast<unsigned char>(rest[0]))) return std::nullopt;
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
  const uint8_t scan = ScanCodeForLetter(lower);
  if (alt) return KeyCode{scan, 0};
  // For "Ctrl+C" the letter c is at index 2 of the third row, so the scan code is 2Eh, and the
  // character is 'c' - 'a' + 1 = 03h.
  return KeyCode{scan, static_cast<uint8_t>(lower - 'a' + 1)};  // Ctrl+A = 01h ... Ctrl+Z = 1Ah
}

std::optional<KeyCode> FunctionKey(std::string_view name) {
  // Two or three characters limit the number to two digits, so the accumulation below cannot
  // overflow.
  if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) return std::nullopt;
  int number = 0;
  for (char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // Rejects F0 and zero-padded forms such as F01, which would otherwise be read as F1.
  if (name[1] == '0') return std::nullopt;
  if (number >= 1 && number <= 10) return KeyCode{static_cast<uint8_t>(scan::kF1 + number - 1), 0};
  // F11 and F12 have their own constants because their codes do not continue the F1 to F10 run.
  if (number == 11) return KeyCode{scan::kF11, 0};
  if (number == 12) return KeyCode{scan::kF12, 0};
  return std::nullopt;
}

}  // namespace

uint8_t ScanCodeForCharacter(uint8_t character) {
  switch (character) {
    case 0x0D: return scan::kEnter;
    case 0x09: return scan::kTab;
    case 0x08: return scan::kBackspace;
    case 0x1B: return scan::kEsc;
    default: break;
  }
  if (character >= 'a' && character <= 'z') return ScanCodeForLetter(static_cast<char>(character));
  if (character >= 'A' && character <= 'Z') return ScanCodeForLetter(static_cast<char>(character - 'A' + 'a'));
  for (const CharacterKey& key : kSymbolKeys) {
    // Space has the same character on both sides. Codes of 80h and above match no entry here and
    // end at 0.
    if (key.unshifted == static_cast<char>(character) || key.shifted == static_cast<char>(character)) return key.scan;
  }
  return 0;
}

char LetterForScanCode(uint8_t scan) {
  // The upper bound is exclusive: the first row has ten letters, so 19h gives 'p' and 1Ah, the
  // bracket key, gives 0.
  if (scan >= kRow1First && scan < kRow1First + kLetterRow1.size()) return kLetterRow1[scan - kRow1First];
  if (scan >= kRow2First && scan < kRow2First + kLetterRow2.size()) return kLetterRow2[scan - kRow2First];
  if (scan >= kRow3First && scan < kRow3First + kLetterRow3.size()) return kLetterRow3[scan - kRow3First];
  return 0;
}

std::optional<KeyCode> KeyByName(std::string_view name) {
  // A single character first, so that "F" or "+" are characters rather than malformed names.
  size_t pos = 0;
  // The decoded character must use up the whole name; otherwise "Up" would be taken for the letter
  // U. Case survives on this path, so "a" and "A" share a scan code but keep different characters.
  if (const std::optional<char32_t> code_point = codepage::DecodeUtf8(name, pos); code_point && pos == name.size()) {
    const std::optional<uint8_t> character = codepage::UnicodeToCp852(*code_point);
    if (!character || *character == 0) return std::nullopt;
    return KeyCode{ScanCodeForCharacter(*character), *character};
  }
  for (const NamedKey& key : kNamedKeys) {
    if (EqualsIgnoringCase(name, key.name)) return key.code;
  }
  if (auto key = FunctionKey(name)) return key;
  return ModifiedLetter(name);
}

}  // namespace vpc
