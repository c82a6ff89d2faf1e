#pragma once
// Whole-file replacement on the host: a file that the program creates or truncates is written
// to a temporary host file in the same folder and renamed over its name when it is closed, so a
// crash or a kill in the middle leaves either the old contents or the new ones, never a torn
// file. The temporary names start with a dot and are longer than 8.3, so DOS never lists them.

#include <string>
#include <sys/types.h>

namespace vpc {

// Opens a new temporary file beside `host_path` for reading and writing, with the host mode
// `mode`; its name goes to `temp_path`. -1 (errno set) when it cannot be made.
int OpenReplacement(const std::string& host_path, mode_t mode, std::string& temp_path);

// Flushes `fd` to the disk and renames `temp_path` over `host_path`; the descriptor stays open
// for the caller to close. False when either step fails: the temporary file is then removed
// and `host_path` keeps what it held.
bool CommitReplacement(int fd, const std::string& temp_path, const std::string& host_path);

// Removes a temporary file that will not be committed.
void DiscardReplacement(const std::string& temp_path);

}  // namespace vpc
