// A whole file in one block of the program heap.

#include "help/whole_file.h"

#include <algorithm>

#include "platform/dos/dos_files.h"
#include "platform/dos/program_heap.h"

namespace {

// The most DOS reads in one call here.
constexpr uint32_t kReadPiece = 0xFFF0;

}  // namespace

// Holds a DOS handle and, once loaded, one heap block with the file's bytes. Open learns the size
// by seeking to the end and back; Load allocates that many bytes and fills them piece by piece,
// and a second Load returns the same block. Release frees with size_, so size_ must keep its value
// while a block is held.
bool WholeFile::Open(const char* path) {
  Release();
  if (path == nullptr || *path == '\0') return false;
  if (vpc::DosOpen(path, vpc::kDosOpenRead, handle_) != vpc::kDosOk) return false;
  uint32_t end = 0;
  uint32_t start = 0;
  if (vpc::DosSeek(handle_, 0, vpc::DosSeekOrigin::kEnd, end) != vpc::kDosOk ||
      vpc::DosSeek(handle_, 0, vpc::DosSeekOrigin::kStart, start) != vpc::kDosOk) {
    vpc::DosClose(handle_);
    return false;
  }
  open_ = true;
  size_ = end;
  return true;
}

uint8_t* WholeFile::Load() {
  if (!open_) return nullptr;
  if (data_ != nullptr) return data_;
  auto* block = size_ > 0 ? static_cast<uint8_t*>(vpc::GetMem(size_)) : nullptr;
  bool read = block != nullptr;
  uint32_t position = 0;
  read = read && vpc::DosSeek(handle_, 0, vpc::DosSeekOrigin::kStart, position) == vpc::kDosOk;
  for (uint32_t done_total = 0; read && done_total < size_;) {
    // The count is 16 bits wide, hence the pieces: 100000 bytes are read as 65520 and then 34480.
    const auto piece = static_cast<uint16_t>(std::min(size_ - done_total, kReadPiece));
    uint16_t done = 0;
    // A short read counts as a failure, so a partly filled block is never handed out.
    read = vpc::DosRead(handle_, block + done_total, piece, done) == vpc::kDosOk && done == piece;
    done_total += piece;
  }
  if (!read) {
    // The block is not in data_ yet, so Release would miss it; it must go first, because Release
    // also zeroes size_.
    if (block != nullptr) vpc::FreeMem(block, size_);
    Release();
    return nullptr;
  }
  data_ = block;
  return data_;
}

void WholeFile::Release() {
  if (data_ != nullptr) vpc::FreeMem(data_, size_);
  data_ = nullptr;
  if (open_) vpc::DosClose(handle_);
  open_ = false;
  size_ = 0;
}
