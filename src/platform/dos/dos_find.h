#pragma once
// INT 21h directory search (4Eh find first, 4Fh find next). Entries come as DOS shows them:
// 8.3 names in upper case (host entries whose names are not 8.3 are not listed), "." and ".."
// first in a subdirectory, the volume label in the root when asked for, then the names in
// order. Attribute matching is DOS's: ordinary files always match, hidden, system and
// directory entries only when the search attribute names them, and the read-only and archive
// bits never matter.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"

namespace vpc {

// The disk transfer area of a search. The search fields are what DOS keeps in the DTA's
// reserved part; DosFindNext resolves them again like any path, so changing them can never
// reach outside a drive.
struct DosSearchRec {
  uint8_t search_drive = 0;      // 0 = A:
  std::string search_directory;  // "\DIR\SUB"
  FcbName search_pattern{};
  uint8_t search_attributes = 0;
  int last_rank = -1;  // where the search stands: the last entry handed out
  std::string last_name;

  // The entry found.
  uint8_t attributes = 0;
  uint32_t time = 0;  // packed date and time (dos_file_time.h)
  uint32_t size = 0;
  std::string name;  // "NAME.EXT", code page 852
};

// kDosNoMoreFiles when nothing matches, kDosPathNotFound when the directory does not exist.
DosError DosFindFirst(std::string_view pattern, uint8_t attributes, DosSearchRec& rec);
DosError DosFindNext(DosSearchRec& rec);

}  // namespace vpc
