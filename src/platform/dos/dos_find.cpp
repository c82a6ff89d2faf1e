/*
 * Searches a directory without keeping it open between calls: the record holds the drive,
 * directory, pattern and the rank and name of the last entry handed out. DosFindFirst fills these
 * in, and each Search resolves the directory again, walks the label, the dot entries and the names
 * in order, and returns the first acceptable one beyond that point. Accept then moves the point
 * forward, so files may come and go between calls without an entry being repeated.
 */
#include "platform/dos/dos_find.h"

#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file_time.h"

namespace vpc {
namespace {

// Entries come in this order of kinds, each kind in name order.
enum Rank { kRankVolume = 0, kRankDot = 1, kRankDotDot = 2, kRankName = 3 };

constexpr uint8_t kSelectableBits = kDosAttrHidden | kDosAttrSystem | kDosAttrDirectory;

struct Candidate {
  int rank;
  std::string name;
  FcbName fcb;
  uint8_t attributes;
  uint32_t time;
  uint32_t size;
};

FcbName DotName(int dots) {
  FcbName name;
  name.fill(' ');
  for (int i = 0; i < dots; ++i) name[static_cast<size_t>(i)] = '.';
  return name;
}

// The volume label in the blank-padded form: the first 8 characters, then 3 more.
FcbName LabelName(const std::string& label) {
  FcbName name;
  name.fill(' ');
  for (size_t i = 0; i < label.size() && i < name.size(); ++i) {
    name[i] = static_cast<char>(DosUpperCase(static_cast<uint8_t>(label[i])));
  }
  return name;
}

// Orders by rank, then by name. A new record has rank -1, so every candidate comes after it.
bool After(const Candidate& c, const DosSearchRec& rec) {
  return c.rank > rec.last_rank || (c.rank == rec.last_rank && c.name > rec.last_name);
}

// Writes to the record only on a match, so a search that finds nothing more leaves the previous
// entry in place.
bool Accept(const Candidate& c, DosSearchRec& rec) {
  if (!After(c, rec) || !FcbMatches(rec.search_pattern, c.fcb)) return false;
  // Rejects an entry with a hidden, system or directory bit the search did not name: a hidden
  // directory needs both bits in the search attributes.
  if (c.rank != kRankVolume && (c.attributes & kSelectableBits & ~rec.search_attributes) != 0) return false;
  rec.last_rank = c.rank;
  rec.last_name = c.name;
  rec.attributes = c.attributes;
  rec.time = c.time;
  rec.size = c.size;
  rec.name = c.name;
  return true;
}

// Hands out the first entry after the last one handed out. Names are compared first, so only
// the entries that can be the answer are looked at on the host.
DosError Search(Dos& dos, DosSearchRec& rec) {
  // Drive 2 with "\DIR\SUB" becomes "C:\DIR\SUB\", and an empty directory gives the root, "C:\".
  std::string path(1, static_cast<char>('A' + rec.search_drive));
  path += ":" + rec.search_directory + "\\";
  ResolvedPath where;
  // A directory that has vanished since the last call simply ends the search.
  if (dos.drives().Resolve(path, PathUse::kDirectory, where) != kDosOk || where.has_name)
    return kDosNoMoreFiles;
  const bool at_root = where.directory.empty();
  const uint8_t wanted = rec.search_attributes;

  struct stat info;
  const std::string& label = dos.drives().mapping(where.drive).volume_label;
  if ((wanted & kDosAttrVolume) && at_root && !label.empty() &&
      Accept({kRankVolume, FcbToText(LabelName(label)), LabelName(label), kDosAttrVolume,
              DosDateTimeFromHost(0), 0},
             rec)) {
    return kDosOk;
  }
  if (wanted == kDosAttrVolume) return kDosNoMoreFiles;  // only the label was asked for
  if (!at_root && ::stat(where.host_directory.c_str(), &info) == 0) {
    // Both dot entries carry this directory's own time; the parent is not looked at.
    const uint32_t time = DosDateTimeFromHost(info.st_mtime);
    if (Accept({kRankDot, ".", DotName(1), kDosAttrDirectory, time, 0}, rec) ||
        Accept({kRankDotDot, "..", DotName(2), kDosAttrDirectory, time, 0}, rec)) {
      return kDosOk;
    }
  }
  // The list has to be in ascending name order: the first match is returned, and any smaller name
  // listed later would be skipped by the next call.
  for (const HostEntry& entry : dos.drives().List(where.host_directory)) {
    // Dereferenced unchecked, so each listed name must parse as 8.3.
    const FcbName fcb = *ParseDosName(entry.dos_name, false);
    if (!After({kRankName, entry.dos_name, fcb, 0, 0, 0}, rec) || !FcbMatches(rec.search_pattern, fcb))
      continue;
    const std::string host_path = where.host_directory + "/" + entry.host_name;
    if (::stat(host_path.c_str(), &info) != 0 || !dos.drives().Inside(where.drive, host_path)) continue;
    if (!VisibleToDos(info)) continue;  // sockets, pipes, devices, files too large
    const bool directory = S_ISDIR(info.st_mode);
    const uint8_t attributes = dos.AttributesOf(host_path, directory, (info.st_mode & S_IWUSR) == 0);
    const uint64_t size = directory ? 0 : static_cast<uint64_t>(info.st_size);
    if (Accept({kRankName, entry.dos_name, fcb, attributes, DosDateTimeFromHost(info.st_mtime),
                size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size)},
               rec)) {
      return kDosOk;
    }
  }
  return kDosNoMoreFiles;
}

}  // namespace

DosError DosFindFirst(std::string_view pattern, uint8_t attributes, DosSearchRec& rec) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  ResolvedPath target;
  if (const DosError error = dos->drives().Resolve(pattern, PathUse::kPattern, target)) return error;
  // Clears the results and position of an earlier search, so a reused record starts from the
  // beginning.
  rec = DosSearchRec{};
  rec.search_drive = static_cast<uint8_t>(target.drive);
  for (const std::string& name : target.directory) rec.search_directory += "\\" + name;
  rec.search_pattern = target.name;
  rec.search_attributes = attributes;
  return Search(*dos, rec);
}

DosError DosFindNext(DosSearchRec& rec) {
  Dos* dos = Dos::Active();
  if (dos == nullptr) return kDosInvalidFunction;
  // The program can change the record, so the drive is checked before it is turned into a letter.
  if (rec.search_drive >= DosDrives::kDriveCount) return kDosNoMoreFiles;
  return Search(*dos, rec);
}

}  // namespace vpc
