// libFuzzer target for the sound player's file list: each input line names a host entry
// ("/NAME" a directory) made in a fresh folder, which the player lists through DOS as it lists
// a drive; the list keeps its capacity, directories first and names in order, and is drawn
// with the directory line; every name goes back to the heap.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "fuzz_machine.h"
#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/program_heap.h"
#include "sound/sound_player.h"
#include "ui/text.h"

namespace {

constexpr char kFolder[] = "LISTA";

// The host folder holds one entry for each usable line (no "/" inside, no NUL, not "." or "..").
void MakeEntries(const std::filesystem::path& folder, std::string_view text) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const bool directory = !line.empty() && line[0] == '/';
    if (directory) line.remove_prefix(1);
    if (line.empty() || line == "." || line == ".." || line.find_first_of(std::string_view("/\0", 2)) != line.npos) {
      continue;
    }
    const std::filesystem::path entry = folder / std::string(line);
    if (directory) {
      std::filesystem::create_directory(entry, ignored);
    } else {
      std::ofstream(entry, std::ios::binary) << line;
    }
  }
}

bool IsDirectory(const PlayerFileEntry& e) { return (e.attributes & vpc::kDosAttrDirectory) != 0; }

void CheckList(const PlayerFileList& list, int count) {
  if (count != list.count || count < 0 || count > kPlayerListCapacity) __builtin_trap();
  for (int i = 0; i < count; ++i) {
    const PlayerFileEntry& e = list.entries[i];
    if (e.name == nullptr || std::strlen(e.name) > 12) __builtin_trap();
    if (i == 0) continue;
    const PlayerFileEntry& before = list.entries[i - 1];
    if (!IsDirectory(before) && IsDirectory(e)) __builtin_trap();
    if (before.attributes == e.attributes && std::strcmp(before.name, e.name) > 0) __builtin_trap();
  }
  for (int i = count; i < kPlayerListCapacity; ++i) {
    if (list.entries[i].name != nullptr) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  MakeEntries(m.folder() / "WERTOLAN" / kFolder, std::string_view(reinterpret_cast<const char*>(data), size));
  const auto held = m.Now();
  if (vpc::DosChangeDir(std::string("C:\\WERTOLAN\\") + kFolder) != vpc::kDosOk) __builtin_trap();
  PlayerFileList list;
  list.entries = static_cast<PlayerFileEntry*>(vpc::GetMem(sizeof(PlayerFileEntry) * kPlayerListCapacity));
  for (int i = 0; i < kPlayerListCapacity; ++i) list.entries[i] = PlayerFileEntry{};
  // The sound files from the top, then every file scrolled to the end of the list.
  CheckList(list, ScanSoundDirectory(".voc;.wav", list));
  DrawFileList(1, 10, 60, 180, list);
  CheckList(list, ScanSoundDirectory(".*", list));
  DrawFileList(list.count - kPlayerVisibleRows + 2, 10, 60, 180, list);
  DrawDirectoryLine(10, 40, 180);
  FitPathText(1, 40, std::string_view(reinterpret_cast<const char*>(data), std::min<size_t>(size, 300)));
  FreeListNames(list);
  vpc::FreeMem(list.entries, sizeof(PlayerFileEntry) * kPlayerListCapacity);
  if (vpc::DosChangeDir("C:\\") != vpc::kDosOk) __builtin_trap();
  m.CheckGivenBack(held);
  return 0;
}
