/*
 * Turns DOS paths into host paths under each drive's folder. Resolve works in two stages: it first
 * reduces the path to a list of DOS names, using the drive's current directory for relative paths,
 * and then walks those names from the drive root on the host. Each step of the walk goes through
 * Lookup, which searches the listing made by List, and then through Inside, which compares real
 * paths. Listings are read afresh on every call, while a drive's resolved root is kept once found.
 */
#include "platform/dos/dos_drives.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>

namespace vpc {

bool VisibleToDos(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return true;
  return S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= kDosMaxFileBytes;
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// An empty result stands for any failure, a missing path included, so callers treat empty as "not
// there".
std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return {};
  return buffer;
}

}  // namespace

int DriveIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

// The separator goes before every component but the first, since "C:\" already ends in one: drive
// 2 with no directory and no name gives "C:\", not "C:\\".
std::string ResolvedPath::DosText() const {
  std::string text(1, static_cast<char>('A' + drive));
  text += ":\\";
  for (size_t i = 0; i < directory.size(); ++i) {
    if (i > 0) text += '\\';
    text += directory[i];
  }
  if (has_name) {
    if (!directory.empty()) text += '\\';
    text += FcbToText(name);
  }
  return text;
}

// Mappings whose letter is not A-Z are skipped, and a later mapping of the same letter replaces an
// earlier one. The free figure is copied out of the mapping so that it can change while the
// configured value stays as given.
DosDrives::DosDrives(const std::vector<DriveMapping>& mappings, char current_letter) {
  for (const DriveMapping& mapping : mappings) {
    const int drive = DriveIndex(mapping.letter);
    if (drive < 0) continue;
    drives_[drive].mapped = true;
    drives_[drive].mapping = mapping;
    drives_[drive].free_bytes = mapping.free_bytes;
  }
  const int current = DriveIndex(current_letter);
  // Index 2 is C:, the fallback for a current letter that is no letter at all. Whether the drive
  // is mapped is not checked here; Resolve finds that out through IsReady.
  current_ = current >= 0 ? current : 2;
}

bool DosDrives::IsMapped(int drive) const {
  return drive >= 0 && drive < kDriveCount && drives_[drive].mapped;
}

bool DosDrives::IsReady(int drive) const { return IsMapped(drive) && !root(drive).empty(); }

// Only a successful resolution is stored, so a folder that appears later is still picked up on the
// next call. The index is not checked: callers pass 0-25, as IsReady ensures by asking IsMapped
// first.
const std::string& DosDrives::root(int drive) const {
  const Drive& d = drives_[drive];
  if (d.mapped && d.root.empty()) {
    struct stat info;
    const std::string real = RealPath(d.mapping.host_folder);
    if (!real.empty() && ::stat(real.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) d.root = real;
  }
  return d.root;
}

bool DosDrives::Inside(int drive, const std::string& host_path) const {
  const std::string& top = root(drive);
  if (top.empty()) return false;
  const std::string real = RealPath(host_path);
  if (real.empty()) return false;
  // A root of "/" needs its own case, because the test below expects a separator right after the
  // prefix and "/usr" has 'u' there.
  if (top == "/") return true;
  // The separator test keeps siblings out: with the root "/srv/c", the path "/srv/cd/x" shares the
  // prefix but has 'd' at index 6, so it is outside.
  return real == top ||
         (real.size() > top.size() && real.compare(0, top.size(), top) == 0 && real[top.size()] == '/');
}

std::vector<HostEntry> DosDrives::List(const std::string& host_directory) const {
  std::vector<HostEntry> entries;
  DIR* dir = ::opendir(host_directory.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view host_name = entry->d_name;
    if (host_name == "." || host_name == "..") continue;
    auto dos_name = DosNameFromHost(host_name);
    if (!dos_name) continue;
    // A host file named like a device could never be reached by its name.
    if (DeviceNameOf(*ParseDosName(*dos_name, false)) != DosDeviceName::kNone) continue;
    entries.push_back({std::move(*dos_name), std::string(host_name)});
  }
  ::closedir(dir);
  // readdir returns entries in no fixed order. Breaking ties by host name makes the duplicate that
  // survives the erase below predictable, and the order by DOS name is what Lookup's binary search
  // relies on.
  std::sort(entries.begin(), entries.end(), [](const HostEntry& a, const HostEntry& b) {
    return a.dos_name != b.dos_name ? a.dos_name < b.dos_name : a.host_name < b.host_name;
  });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const HostEntry& a, const HostEntry& b) { return a.dos_name == b.dos_name; }),
                entries.end());
  return entries;
}

// The comparison is exact, so `dos_name` must have the form List produces.
std::optional<HostEntry> DosDrives::Lookup(const std::string& host_directory,
                                           const std::string& dos_name) const {
  const std::vector<HostEntry> entries = List(host_directory);
  const auto it = std::lower_bound(entries.begin(), entries.end(), dos_name,
                                   [](const HostEntry& e, const std::string& n) { return e.dos_name < n; });
  if (it == entries.end() || it->dos_name != dos_name) return std::nullopt;
  return *it;
}

// kDosOk does not mean that the final name exists: callers must still look at `exists`,
// `forbidden` and `device`. After an error `out` may be partly filled.
DosError DosDrives::Resolve(std::string_view dos_path, PathUse use, ResolvedPath& out) const {
  out = ResolvedPath{};
  dos_path = dos_path.substr(0, dos_path.find('\0'));  // an ASCIIZ name ends at its NUL

  int drive = current_;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    drive = DriveIndex(dos_path[0]);
    dos_path.remove_prefix(2);
  }
  if (!IsReady(drive)) return kDosPathNotFound;
  out.drive = drive;

  const bool absolute = !dos_path.empty() && IsSeparator(dos_path[0]);
  if (absolute) dos_path.remove_prefix(1);
  // A relative path starts from the named drive's own directory, so "D:X" uses the one kept for
  // D:, whichever drive is current.
  std::vector<std::string> names = absolute ? std::vector<std::string>{} : drives_[drive].cwd;

  // Split into components; "." and ".." act on the DOS names, ".." stopping at the root.
  std::vector<std::string_view> parts;
  if (!dos_path.empty()) {
    size_t start = 0;
    // The loop runs one step past the end to push the last part: "DIR\" gives "DIR" and an empty
    // part, which makes DIR a directory to walk rather than a final name.
    for (size_t i = 0; i <= dos_path.size(); ++i) {
      if (i == dos_path.size() || IsSeparator(dos_path[i])) {
        parts.push_back(dos_path.substr(start, i - start));
        start = i + 1;
      }
    }
  }
  bool final_is_name = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const std::string_view part = parts[i];
    final_is_name = false;
    if (part.empty()) {
      if (!last) return kDosPathNotFound;  // "\\" inside a name
      continue;                            // a trailing separator
    }
    if (part == ".") continue;
    if (part == "..") {
      // The name is dropped before any host lookup, so in "A\..\B" the directory A need not exist.
      if (!names.empty()) names.pop_back();
      continue;
    }
    const auto fcb = ParseDosName(part, last && use == PathUse::kPattern);
    if (!fcb) return kDosPathNotFound;
    if (last) {
      out.name = *fcb;
      final_is_name = true;
    } else {
      names.push_back(FcbToText(*fcb));
    }
  }
  if (!final_is_name && use != PathUse::kDirectory) return kDosPathNotFound;
  out.has_name = final_is_name;

  // Walk the directories on the host, each one checked to lie inside the drive.
  std::string host = root(drive);
  // The stored current directory is walked again too, so one that has vanished from the host gives
  // kDosPathNotFound.
  for (const std::string& name : names) {
    const auto entry = Lookup(host, name);
    if (!entry) return kDosPathNotFound;
    const std::string next = host + "/" + entry->host_name;
    struct stat info;
    if (::stat(next.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !Inside(drive, next)) {
      return kDosPathNotFound;
    }
    host = next;
  }
  out.directory = std::move(names);
  out.host_directory = host;
  if (!out.has_name) {
    out.exists = true;
    out.is_directory = true;
    out.host_path = host;
    return kDosOk;
  }

  // Patterns and device names return with `exists` false and an empty `host_path`, though their
  // directory had to exist.
  if (FcbHasWildcards(out.name)) return kDosOk;
  out.device = DeviceNameOf(out.name);
  if (out.device != DosDeviceName::kNone) return kDosOk;

  const std::string text = FcbToText(out.name);
  if (const auto entry = Lookup(host, text)) {
    out.host_path = host + "/" + entry->host_name;
    struct stat info;
    if (!Inside(drive, out.host_path) || ::stat(out.host_path.c_str(), &info) != 0 || !VisibleToDos(info)) {
      out.forbidden = true;  // a link that leads outside or nowhere, or what DOS cannot have
    } else {
      out.exists = true;
      out.is_directory = S_ISDIR(info.st_mode);
    }
  } else {
    out.host_path = host + "/" + HostNameFromDos(text);
  }
  return kDosOk;
}

}  // namespace vpc
