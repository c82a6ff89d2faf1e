#pragma once
// The host system the program runs under, as far as DOS and the environment tell.

#include <cstdint>
#include <string_view>

// 0 DOS, 1 Windows 3.x, 2 Windows 9x in DOS mode, 3 Windows 9x, 4 DOS 7 or later, 5 Windows NT,
// 6 a newer Windows that looks like DOS 7 (APPDATA set). Initially 3.
extern uint8_t WindowsKind;

struct HostEnvironment {
  uint8_t dos_major = 0;
  std::string_view os;          // OS
  bool windir = false;          // windir is set
  bool winbootdir = false;      // winbootdir is set
  bool appdata = false;         // APPDATA is set
};

uint8_t ClassifyHost(const HostEnvironment& host);
// ClassifyHost for the current machine's DOS version and environment.
uint8_t ClassifyCurrentHost();
