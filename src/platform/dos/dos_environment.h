#pragma once
// The DOS version (30h), the program's PSP (62h) and its environment block: the strings the
// machine was configured with (never the host's environment), followed by the program's full
// path, read back from the block in memory as a program finds them through PSP:2Ch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

struct DosVersionNumber {
  uint8_t major = 0;  // AL
  uint8_t minor = 0;  // AH
};

DosVersionNumber DosVersion();
uint16_t DosGetPsp();
uint16_t DosEnvironmentSegment();
// "NAME=VALUE" strings in the order of the block, code page 852.
std::vector<std::string> DosGetEnvironment();
// The value of the variable whose name is exactly `name` (DOS names are case-sensitive in the
// block: Windows puts "windir" in lower case), empty when there is none.
std::string DosGetEnv(std::string_view name);
// The program's full path as DOS passed it ("C:\WERTOLAN\WERTOLAN.EXE").
std::string DosProgramPath();

}  // namespace vpc
