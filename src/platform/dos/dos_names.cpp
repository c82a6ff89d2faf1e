/*
 * Converts between typed DOS names, the blank-padded 11-character form and host names in UTF-8.
 * ParseDosName builds the padded form, which the matching, device and text functions then take as
 * already upper case. Host names pass through code page 852 and the same parser, and are accepted
 * only if they come back unchanged apart from case.
 */
#include "platform/dos/dos_names.h"

#include <algorithm>
#include <cstring>

#include "codepage/cp852.h"

namespace vpc {
namespace {

// Together these must equal the size of FcbName, because the extension starts at offset
// kNameLength.
constexpr size_t kNameLength = 8;
constexpr size_t kExtensionLength = 3;

// Code page 852 lower- and upper-case Polish letters: ą ć ę ł ń ó ś ź ż.
constexpr std::array<std::array<uint8_t, 2>, 9> kPolishCase = {{
    {0xA5, 0xA4},
    {0x86, 0x8F},
    {0xA9, 0xA8},
    {0x88, 0x9D},
    {0xE4, 0xE3},
    {0xA2, 0xE0},
    {0x98, 0x97},
    {0xAB, 0x8D},
    {0xBE, 0xBD},
}};

bool IsNameCharacter(uint8_t c) {
  // Also keeps zero away from strchr, which would find it as the string's terminator.
  if (c < 0x20 || c == 0x7F) return false;
  if (c >= 0x80) return true;
  return std::strchr(" \"*+,./:;<=>?[\\]|", c) == nullptr;
}

// Fills one part (name or extension) of the blank-padded form.
bool FillPart(std::string_view part, char* out, size_t length, bool allow_wildcards) {
  // Runs over the whole part, not just `length` characters, so a forbidden character in the
  // cut-off tail still rejects the name.
  for (size_t i = 0; i < part.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(part[i]);
    if (allow_wildcards && c == '*') {
      for (size_t j = i; j < length; ++j) out[j] = '?';
      return true;  // what follows the star in this part does not count
    }
    if (allow_wildcards && c == '?') {
      if (i < length) out[i] = '?';
      continue;
    }
    if (!IsNameCharacter(c)) return false;
    if (i < length) out[i] = static_cast<char>(DosUpperCase(c));
  }
  return true;
}

}  // namespace

uint8_t DosUpperCase(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  for (const auto& pair : kPolishCase) {
    if (pair[0] == c) return pair[1];
  }
  // Other accented letters stay as they are, so their two cases remain different names.
  return c;
}

std::optional<FcbName> ParseDosName(std::string_view component, bool allow_wildcards) {
  const size_t dot = component.find('.');
  const std::string_view name = component.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
  // This also rejects "." and "..", whose name part is empty, while "NAME." passes with a blank
  // extension.
  if (name.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  FcbName out;
  out.fill(' ');
  if (!FillPart(name, out.data(), kNameLength, allow_wildcards)) return std::nullopt;
  if (!FillPart(extension, out.data() + kNameLength, kExtensionLength, allow_wildcards)) {
    return std::nullopt;
  }
  return out;
}

std::string FcbToText(const FcbName& name) {
  std::string text(name.data(), kNameLength);
  // For an all-blank part the search gives npos, and npos + 1 is 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  std::string extension(name.data() + kNameLength, kExtensionLength);
  extension.erase(extension.find_last_not_of(' ') + 1);
  if (!extension.empty()) text += "." + extension;
  return text;
}

bool FcbHasWildcards(const FcbName& name) { return std::find(name.begin(), name.end(), '?') != name.end(); }

bool FcbMatches(const FcbName& pattern, const FcbName& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Only the pattern's '?' is a wildcard. As blanks match it too, "A?" also finds "A".
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

std::optional<std::string> DosNameFromHost(std::string_view host_name_utf8) {
  int bad = 0;
  const std::string cp852 = codepage::Utf8ToCp852(host_name_utf8, '?', &bad);
  // Has to come before parsing, as a replaced character no longer identifies the host file.
  if (bad != 0) return std::nullopt;
  const auto fcb = ParseDosName(cp852, false);
  if (!fcb) return std::nullopt;
  std::string upper = cp852;
  for (char& c : upper) c = static_cast<char>(DosUpperCase(static_cast<uint8_t>(c)));
  // Only names that are already 8.3: a long host name must not pass for its truncation.
  std::string text = FcbToText(*fcb);
  // "readme.txt" passes as "README.TXT", but "notes.text" would be cut to "NOTES.TEX" and is
  // refused. Host names that differ only in case give the same DOS name.
  if (text != upper) return std::nullopt;
  return text;
}

std::string HostNameFromDos(std::string_view dos_name_cp852) { return codepage::Cp852ToUtf8(dos_name_cp852); }

DosDeviceName DeviceNameOf(const FcbName& name) {
  // Leaves out the extension, so "NUL.TXT" is still the null device.
  std::string base(name.data(), kNameLength);
  base.erase(base.find_last_not_of(' ') + 1);
  if (base == "CON") return DosDeviceName::kConsole;
  if (base == "NUL") return DosDeviceName::kNull;
  if (base == "PRN" || base == "LPT1") return DosDeviceName::kPrinter;
  if (base == "AUX" || base == "COM1" || base == "COM2" || base == "COM3" || base == "COM4" ||
      base == "LPT2" || base == "LPT3" || base == "CLOCK$") {
    return DosDeviceName::kAbsent;
  }
  return DosDeviceName::kNone;
}

}  // namespace vpc
