/*
 * Keeps the program's open files in a fixed number of slots, with the handle as the index and an
 * empty slot meaning a free handle. A caller takes a number from FreeHandle, fills it with Put and
 * reaches it through Get until Remove.
 */
#include "platform/dos/dos_file_table.h"

#include <unistd.h>

#include "platform/dos/dos_file_replace.h"

namespace vpc {

// At least five slots are made, so the standard handles set below always have a place.
DosFileTable::DosFileTable(int max_handles) : slots_(static_cast<size_t>(max_handles < 5 ? 5 : max_handles)) {
  using Kind = DosOpenFile::Kind;
  slots_[kStdIn] = DosOpenFile{Kind::kConsole, DosAccess::kRead};
  slots_[kStdOut] = DosOpenFile{Kind::kConsole, DosAccess::kWrite};
  slots_[kStdErr] = DosOpenFile{Kind::kConsole, DosAccess::kWrite};
  slots_[kStdAux] = DosOpenFile{Kind::kNull, DosAccess::kReadWrite};  // nothing on COM1
  slots_[kStdPrn] = DosOpenFile{Kind::kPrinter, DosAccess::kWrite};
}

// Files still open when the machine goes away are closed as DOS closes them at the end of a
// program: a replaced file is committed whole.
DosFileTable::~DosFileTable() {
  for (auto& slot : slots_) {
    if (!slot || slot->fd < 0) continue;
    // The commit comes before the close because it flushes through the still open descriptor.
    if (!slot->replacement_path.empty()) {
      CommitReplacement(slot->fd, slot->replacement_path, slot->host_path);
    }
    ::close(slot->fd);
  }
}

// The lowest free number wins, as in DOS: after handle 1 is removed, the next open gets 1 if 0 is
// in use.
std::optional<uint16_t> DosFileTable::FreeHandle() const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) return static_cast<uint16_t>(i);
  }
  return std::nullopt;
}

// `handle` must be within the table, and a descriptor already in the slot is not closed.
void DosFileTable::Put(uint16_t handle, DosOpenFile file) { slots_[handle] = std::move(file); }

DosOpenFile* DosFileTable::Get(uint16_t handle) {
  if (handle >= slots_.size() || !slots_[handle]) return nullptr;
  return &*slots_[handle];
}

// A pending replacement is not committed here, so that has to happen earlier. Pointers from Get to
// this slot end with it.
void DosFileTable::Remove(uint16_t handle) {
  if (DosOpenFile* file = Get(handle)) {
    if (file->fd >= 0) ::close(file->fd);
    slots_[handle].reset();
  }
}

int DosFileTable::open_count() const {
  int count = 0;
  for (const auto& slot : slots_) count += slot ? 1 : 0;
  return count;
}

}  // namespace vpc
