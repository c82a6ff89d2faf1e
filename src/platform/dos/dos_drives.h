#pragma once
// The drives A: to Z: as host folders, the current drive and the current directory of each
// drive, and the resolution of DOS path names to host paths.
//
// Confinement: a DOS name can never reach outside its drive's folder. ".." is applied to the
// DOS names before anything touches the host and stops at the drive root; a name is looked up
// among the entries of a host directory (so no separator, absolute host path or NUL byte ever
// reaches a host call); and every directory on the way and every existing final entry is
// checked with the host's real path to lie inside the drive folder, so a host link that points
// outside is treated as absent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"

struct stat;  // the host's file status (sys/stat.h)

namespace vpc {

// One drive of the machine configuration.
struct DriveMapping {
  char letter = 'C';
  std::string host_folder;  // a host path (UTF-8)
  // Every change on the drive is refused with "access denied" (a write-protected disk).
  bool read_only = false;
  // A fake free-space figure in bytes (writes beyond it come out short, as on a full disk);
  // nothing: the host's own figure.
  std::optional<uint64_t> free_bytes;
  // A fake total size in bytes; nothing: the host's own figure.
  std::optional<uint64_t> total_bytes;
  std::string volume_label;  // up to 11 characters, code page 852; empty: none
};

// A visible entry of a host directory: its DOS name and the host name behind it.
struct HostEntry {
  std::string dos_name;   // "NAME.EXT", upper case, code page 852
  std::string host_name;  // UTF-8
};

// What a DOS path names, once resolved.
struct ResolvedPath {
  int drive = 0;                       // 0 = A:
  std::vector<std::string> directory;  // DOS names from the root to the directory holding `name`
  std::string host_directory;          // that directory on the host (inside the drive)
  bool has_name = false;               // false: the path names `directory` itself (a root, "..")
  FcbName name{};                      // the final name (a pattern when wildcards were allowed)
  DosDeviceName device = DosDeviceName::kNone;
  // Set when the final name exists as an entry the program may see.
  bool exists = false;
  bool is_directory = false;
  std::string host_path;  // the entry's host path, or where a new entry of that name goes
  // The entry exists on the host but leads outside the drive (a link): not to be touched.
  bool forbidden = false;

  std::string DosText() const;  // "C:\DIR\NAME.EXT"
};

// The largest file DOS can address (its seeks and sizes are signed 32-bit); a larger host
// file is not shown.
inline constexpr uint64_t kDosMaxFileBytes = 0x7FFFFFFF;

// Whether a host entry can be a DOS file or directory: only regular files up to
// kDosMaxFileBytes and directories are; FIFOs, sockets and devices never are, since opening or
// reading them could block or never end.
bool VisibleToDos(const struct ::stat& info);

enum class PathUse {
  kFile,       // a final name without wildcards
  kPattern,    // a final name that may hold wildcards
  kDirectory,  // a directory: a final name is optional (a root, "..", a trailing "\")
};

class DosDrives {
 public:
  static constexpr int kDriveCount = 26;

  DosDrives(const std::vector<DriveMapping>& mappings, char current_letter);

  bool IsMapped(int drive) const;
  // Mapped and its host folder exists.
  bool IsReady(int drive) const;
  const DriveMapping& mapping(int drive) const { return drives_[drive].mapping; }
  // The drive's folder, resolved to the host's real path; empty when it does not exist.
  const std::string& root(int drive) const;

  int current_drive() const { return current_; }
  void set_current_drive(int drive) { current_ = drive; }
  const std::vector<std::string>& current_directory(int drive) const { return drives_[drive].cwd; }
  void set_current_directory(int drive, std::vector<std::string> dir) { drives_[drive].cwd = std::move(dir); }

  // The free-space figure of a drive configured with a fake one (it shrinks as files grow).
  std::optional<uint64_t>& fake_free_bytes(int drive) { return drives_[drive].free_bytes; }

  // Resolves a DOS path (code page 852; it ends at the first NUL byte, as an ASCIIZ name
  // does). Errors: kDosPathNotFound for a malformed name, an unmapped drive or a missing
  // directory on the way.
  DosError Resolve(std::string_view dos_path, PathUse use, ResolvedPath& out) const;

  // The visible entries of a host directory, one per DOS name (of host names that
  // differ only in case, the first in byte order), sorted by DOS name.
  std::vector<HostEntry> List(const std::string& host_directory) const;

  // True when the host path, with links resolved, lies inside the drive's folder.
  bool Inside(int drive, const std::string& host_path) const;

 private:
  struct Drive {
    bool mapped = false;
    DriveMapping mapping;
    std::vector<std::string> cwd;
    std::optional<uint64_t> free_bytes;
    mutable std::string root;  // resolved on first use
  };

  std::optional<HostEntry> Lookup(const std::string& host_directory, const std::string& dos_name) const;

  Drive drives_[kDriveCount];
  int current_ = 2;
};

// The drive number (0 = A:) of a letter, or -1.
int DriveIndex(char letter);

}  // namespace vpc
