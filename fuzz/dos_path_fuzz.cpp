// libFuzzer target for the DOS layer's drive and path names: every line of the input is a path
// the program could pass (code page 852, any bytes) to open, create, delete, search, change to
// or look up. Whatever it says, a name never reaches outside its drive's folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_machine.h"
#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_find.h"
#include "platform/dos/dos_host_path.h"
#include "platform/dos/dos_names.h"

namespace {

void TryPath(std::string_view path, const std::string& root) {
  if (const auto host = vpc::DosHostPath(path)) {
    if (host->compare(0, root.size(), root) != 0) __builtin_trap();
  }
  uint16_t handle = 0;
  if (vpc::DosOpen(path, vpc::kDosOpenRead, handle) == vpc::kDosOk) vpc::DosClose(handle);
  uint8_t attributes = 0;
  vpc::DosGetFileAttributes(path, attributes);
  vpc::DosSearchRec rec;
  int found = 0;
  for (vpc::DosError e = vpc::DosFindFirst(path, 0x16, rec); e == vpc::kDosOk && found < 50; e = vpc::DosFindNext(rec)) {
    ++found;
  }
  vpc::ParseDosName(path, true);
  vpc::ParseDosName(path, false);
  // Changes stay in the temporary directory's subtree of the drive, and are undone.
  if (vpc::DosChangeDir("C:\\TEMP") != vpc::kDosOk) __builtin_trap();
  if (vpc::DosMakeDir(path) == vpc::kDosOk) vpc::DosRemoveDir(path);
  if (vpc::DosCreateNew(path, 0, handle) == vpc::kDosOk) {
    vpc::DosClose(handle);
    vpc::DosDelete(path);
  }
  vpc::DosChangeDir(path);
  vpc::DosChangeDir("C:\\");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  static const std::string root = std::filesystem::canonical(m.folder()).string();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    TryPath(text.substr(start, end - start), root);
    start = end + 1;
  }
  m.CheckGivenBack(held);
  return 0;
}
