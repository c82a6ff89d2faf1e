#pragma once
// DOS file names: the 8.3 form (a name of up to 8 characters, an extension of up to 3, upper
// case, code page 852), the 11-character blank-padded form DOS compares and matches wildcards
// in, the reserved device names, and the mapping between DOS names and host (UTF-8) names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vpc {

// "NAME    EXT": 8 name characters and 3 extension characters, padded with blanks; in a search
// pattern '?' matches any character (blanks included).
using FcbName = std::array<char, 11>;

// DOS's upper-case conversion of one code page 852 character: ASCII letters and the Polish
// letters (ą ć ę ł ń ó ś ź ż).
uint8_t DosUpperCase(uint8_t c);

// Parses one path component as DOS does: upper case, the name cut to 8 characters and the
// extension to 3 (DOS 6 truncates silently), "*" filling the rest of its part with '?'.
// Nothing when the component is not a file name (empty name, a second dot, a character that
// DOS names may not contain, a wildcard where none is allowed). "." and ".." are not names.
std::optional<FcbName> ParseDosName(std::string_view component, bool allow_wildcards);

// "NAME.EXT" (no dot when the extension is blank).
std::string FcbToText(const FcbName& name);

bool FcbHasWildcards(const FcbName& name);
bool FcbMatches(const FcbName& pattern, const FcbName& name);

// The DOS name under which a host directory entry is visible, or nothing when the host name is
// not a valid 8.3 name already (long names, several dots, characters outside code page 852):
// such entries are invisible to the program.
std::optional<std::string> DosNameFromHost(std::string_view host_name_utf8);

// The host name given to a file the program creates: its DOS name (upper case) in UTF-8.
std::string HostNameFromDos(std::string_view dos_name_cp852);

enum class DosDeviceName {
  kNone,
  kConsole,  // CON
  kNull,     // NUL
  kPrinter,  // PRN, LPT1
  kAbsent,   // AUX, COM1..COM4, LPT2, LPT3, CLOCK$: reserved, nothing attached
};

// Device names are reserved in every directory, whatever the extension (DOS ignores it).
DosDeviceName DeviceNameOf(const FcbName& name);

}  // namespace vpc
