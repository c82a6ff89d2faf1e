#pragma once
// The program's open files: the handle table of its PSP (handles 0-4 are the standard input,
// output, error, auxiliary and printer devices), each handle a host file or a DOS device.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vpc {

enum class DosAccess : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

struct DosOpenFile {
  enum class Kind { kFile, kConsole, kNull, kPrinter };
  Kind kind = Kind::kFile;
  DosAccess access = DosAccess::kRead;
  int fd = -1;  // host descriptor of a file
  int drive = 0;
  std::string host_path;
  bool written = false;   // the directory entry's time is stamped on close
  bool time_set = false;  // ... unless the program set it itself
  // A created or truncated file is written here and renamed over host_path on close (empty:
  // the handle writes host_path itself).
  std::string replacement_path;
};

class DosFileTable {
 public:
  static constexpr uint16_t kStdIn = 0, kStdOut = 1, kStdErr = 2, kStdAux = 3, kStdPrn = 4;

  explicit DosFileTable(int max_handles);
  ~DosFileTable();
  DosFileTable(const DosFileTable&) = delete;
  DosFileTable& operator=(const DosFileTable&) = delete;

  // The lowest free handle, or nothing when the table is full.
  std::optional<uint16_t> FreeHandle() const;
  void Put(uint16_t handle, DosOpenFile file);
  DosOpenFile* Get(uint16_t handle);
  // Closes the host descriptor and frees the handle.
  void Remove(uint16_t handle);
  int open_count() const;

  // Fault injection for tests: while set, committing a replaced file fails as a failing disk
  // would (the old file stays, the close reports a write fault).
  void set_commit_fault(bool fail) { commit_fault_ = fail; }
  bool commit_fault() const { return commit_fault_; }

 private:
  std::vector<std::optional<DosOpenFile>> slots_;
  bool commit_fault_ = false;
};

}  // namespace vpc
