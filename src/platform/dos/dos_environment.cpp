/*
 * Answers a program's questions about its environment by reading the block back out of the
 * emulated machine's memory at each call, so nothing is cached here. Strings and program path
 * share one walk, because the path can only be located by first passing the strings before it.
 * Without an active Dos device the segments come back as 0 and the texts empty.
 */
#include "platform/dos/dos_environment.h"

#include "platform/dos/dos.h"

namespace vpc {
namespace {

constexpr uint32_t kMaxEnvironmentBytes = 32768;

// Reads the block: the strings up to the empty one, then the count word and the path.
void ReadBlock(Dos& dos, std::vector<std::string>* strings, std::string* path) {
  const PhysicalMemory& memory = dos.machine().memory();
  const uint32_t start = PhysicalMemory::Linear(dos.environment_segment(), 0);
  const uint32_t end = start + kMaxEnvironmentBytes;
  uint32_t at = start;
  // Steps past the terminating zero as well, so the next call starts at the following string. The
  // bound on `at` ends the walk even when no terminator turns up.
  auto read_string = [&]() {
    std::string text;
    while (at < end && memory.Read8(at) != 0) text += static_cast<char>(memory.Read8(at++));
    ++at;
    return text;
  };
  while (at < end) {
    std::string text = read_string();
    if (text.empty()) break;
    if (strings != nullptr) strings->push_back(std::move(text));
  }
  if (path != nullptr && memory.Read16(at) >= 1) {
    at += 2;
    *path = read_string();
  }
}

}  // namespace

DosVersionNumber DosVersion() {
  Dos::Active();
  return {Dos::kVersionMajor, Dos::kVersionMinor};
}

uint16_t DosGetPsp() {
  Dos* dos = Dos::Active();
  return dos == nullptr ? 0 : dos->psp_segment();
}

uint16_t DosEnvironmentSegment() {
  Dos* dos = Dos::Active();
  return dos == nullptr ? 0 : dos->environment_segment();
}

std::vector<std::string> DosGetEnvironment() {
  std::vector<std::string> strings;
  if (Dos* dos = Dos::Active()) ReadBlock(*dos, &strings, nullptr);
  return strings;
}

std::string DosGetEnv(std::string_view name) {
  for (const std::string& entry : DosGetEnvironment()) {
    const size_t equals = entry.find('=');
    // Only the first equals sign separates, so "A=B=C" is the variable A with the value "B=C".
    if (equals != std::string::npos && std::string_view(entry).substr(0, equals) == name) {
      return entry.substr(equals + 1);
    }
  }
  return {};
}

std::string DosProgramPath() {
  std::string path;
  if (Dos* dos = Dos::Active()) ReadBlock(*dos, nullptr, &path);
  return path;
}

}  // namespace vpc
