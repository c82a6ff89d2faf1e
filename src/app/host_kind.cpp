/*
 * Turns the DOS major version and the presence of a few environment variables into the host code.
 */
#include "app/host_kind.h"

#include <string>

#include "platform/dos/dos_environment.h"

uint8_t WindowsKind = 3;

namespace {
constexpr uint8_t kFirstWindows9xDos = 7;
}

uint8_t ClassifyHost(const HostEnvironment& host) {
  if (host.dos_major < kFirstWindows9xDos) {
    if (host.os == "Windows_NT") return 5;
    return host.windir ? 1 : 0;
  }
  // From DOS 7 on, winbootdir is tested before APPDATA, so with both set the result is 2 or 3, not
  // 6.
  if (host.winbootdir) return host.windir ? 3 : 2;
  return host.appdata ? 6 : 4;
}

uint8_t ClassifyCurrentHost() {
  const std::string os = vpc::DosGetEnv("OS");
  HostEnvironment host;
  host.dos_major = vpc::DosVersion().major;
  host.os = os;
  host.windir = !vpc::DosGetEnv("windir").empty();
  host.winbootdir = !vpc::DosGetEnv("winbootdir").empty();
  host.appdata = !vpc::DosGetEnv("APPDATA").empty();
  return ClassifyHost(host);
}
