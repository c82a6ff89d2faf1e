// The player's file list: the directory scan with its case rule and sort, the list rows, the
// directory line and the path shortening.

#include <cstring>
#include <string>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_file_time.h"
#include "platform/dos/dos_find.h"
#include "platform/dos/program_heap.h"
#include "sound/sound_player.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"

namespace {

// System files and volume labels are not asked for, so the scan does not list them.
constexpr uint8_t kSearchAttributes = vpc::kDosAttrReadOnly | vpc::kDosAttrHidden | vpc::kDosAttrDirectory |
                                      vpc::kDosAttrArchive;
constexpr int kRowHeight = 13;
constexpr int kSizeColumn = 92;
constexpr int kDateColumn = 139;
constexpr size_t kKeptLead = 3;  // FitPathText keeps the first three characters
constexpr char kEllipsis[] = "...";
constexpr TextStyle kListStyle = 0;
constexpr TextStyle kPathStyle = 1;

bool IsDirectory(const PlayerFileEntry& e) { return (e.attributes & vpc::kDosAttrDirectory) != 0; }

// The extension text from the first "." (empty without one).
std::string ExtensionText(const std::string& name) {
  const size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Directories pass whatever the filter says, except those starting with a dot, so "." and ".." do
// not appear. The filter is searched as one text and may hold several extensions, such as
// ".voc.wav"; it must be lower case, because only the file's extension is lowered here.
bool Keep(const vpc::DosSearchRec& rec, std::string_view filter) {
  if (rec.attributes & vpc::kDosAttrDirectory) return !rec.name.empty() && rec.name[0] != '.';
  if (filter == ".*") return true;
  const std::string extension = LowerText(ExtensionText(rec.name));
  // An empty text occurs in every filter: a file without an extension is no sound file.
  return !extension.empty() && filter.find(extension) != std::string_view::npos;
}

// The block is one byte longer than the text, and FreeListNames works out the same size from the
// string's length, so a stored name must not be shortened or extended in place. Null when the heap
// is full.
char* HeapCopy(const std::string& text) {
  auto* copy = static_cast<char*>(vpc::GetMem(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// True when b belongs before a. Two files with different attributes, such as archive and
// read-only, are left as they stand whatever their names, so this is no strict ordering and cannot
// serve std::sort.
bool SwapNeeded(const PlayerFileEntry& a, const PlayerFileEntry& b) {
  if (!IsDirectory(a) && IsDirectory(b)) return true;
  return a.attributes == b.attributes && std::strcmp(a.name, b.name) > 0;
}

}  // namespace

std::string PlayerListName(std::string_view dos_name, bool directory) {
  std::string name = LowerText(dos_name);
  if (directory && !name.empty()) {
    // A leading underscore is skipped when choosing the capital: "_TEMP" becomes "_Temp" and
    // "MUSIC" becomes "Music", while a lone "_" stays. File names are all lower case.
    const size_t first = name[0] == '_' && name.size() > 1 ? 1 : 0;
    name[first] = static_cast<char>(UpperChar(static_cast<uint8_t>(name[first])));
  }
  return name;
}

void FreeListNames(PlayerFileList& list) {
  if (!list.entries) return;
  // Goes through the full capacity and not just count, so each entry must hold either a heap name
  // or null from the moment the array is allocated. The array itself stays allocated for the next
  // scan.
  for (int i = 0; i < kPlayerListCapacity; ++i) {
    PlayerFileEntry& e = list.entries[i];
    if (e.name) vpc::FreeMem(e.name, std::strlen(e.name) + 1);
    e = PlayerFileEntry{};
  }
  list.count = 0;
}

int ScanSoundDirectory(std::string_view filter, PlayerFileList& list) {
  // The old names go first, so the scan has their memory to use; without an entries array the
  // result is 0.
  FreeListNames(list);
  if (!list.entries) return 0;
  vpc::DosSearchRec rec;
  int count = 0;
  for (vpc::DosError found = vpc::DosFindFirst("*.*", kSearchAttributes, rec);
       found == vpc::kDosOk && count < kPlayerListCapacity; found = vpc::DosFindNext(rec)) {
    if (!Keep(rec, filter)) continue;
    const bool directory = (rec.attributes & vpc::kDosAttrDirectory) != 0;
    char* name = HeapCopy(PlayerListName(rec.name, directory));
    if (!name) break;  // out of memory: the list holds what was found so far
    list.entries[count] = PlayerFileEntry{name, rec.time, rec.attributes, rec.size};
    ++count;
  }
  list.count = count;
  // A bubble sort: directories first, then entries of equal attributes by name.
  for (int j = 1; j < count; ++j) {
    for (int b = count - 1; b >= j; --b) {
      if (SwapNeeded(list.entries[b - 1], list.entries[b])) std::swap(list.entries[b - 1], list.entries[b]);
    }
  }
  return count;
}

std::string PlayerDateText(uint32_t packed) {
  const vpc::DateTime t = vpc::UnpackDosDateTime(packed);
  return std::to_string(t.year) + ":" + TwoDigits(static_cast<uint8_t>(t.month)) + ":" +
         TwoDigits(static_cast<uint8_t>(t.day));
}

// Top is the 1-based number of the entry in the first row. Each row is cleared before the bounds
// check, so rows past the end of the list lose their old text.
void DrawFileList(int top, int x, int y, int width, const PlayerFileList& list) {
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourHighlight);
  for (int row = 0; row < kPlayerVisibleRows; ++row) {
    const int ry = y + row * kRowHeight;
    vpc::Bar(x, ry, x + width - 1, ry + kRowHeight - 1);
    const int index = top + row;  // 1-based
    if (!list.entries || index < 1 || index > list.count) continue;
    const PlayerFileEntry& e = list.entries[index - 1];
    if (!e.name) continue;
    DrawText(kListStyle, x + 1, ry, e.name);
    DrawText(kListStyle, x + kSizeColumn, ry, IsDirectory(e) ? "<DIR>" : std::to_string(e.size));
    DrawText(kListStyle, x + kDateColumn, ry, PlayerDateText(e.time));
  }
  static const std::string empty = [] {
    // "(brak plików)" in code page 852.
    return std::string("(brak plik\xA2w)");
  }();
  if (list.count == 0) DrawText(kListStyle, x + 1, y, empty);
  // Leaves the fill in the face colour for whatever is drawn next.
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  MouseShow();
}

// Characters go from the fourth place on, so the drive and the end of the path stay visible. If
// only ten characters of equal width fit, "c:\games\sound" loses "game" and becomes "c:\s\sound";
// then the dots overwrite three characters, giving "c:\...ound".
std::string FitPathText(TextStyle style, int width, std::string_view text) {
  std::string fitted(text);
  bool shortened = false;
  // Never below six characters: the first three and the three dots.
  while (TextWidth(style, fitted) > width && fitted.size() > kKeptLead + sizeof(kEllipsis) - 1) {
    fitted.erase(kKeptLead, 1);
    shortened = true;
  }
  if (shortened) fitted.replace(kKeptLead, sizeof(kEllipsis) - 1, kEllipsis);
  return fitted;
}

std::string DrawDirectoryLine(int x, int y, int width) {
  const uint8_t drive = vpc::DosGetDrive();
  std::string directory;
  vpc::DosGetCurrentDir(0, directory);
  // Drive numbers count from 0 for A:, so 2 gives "C". The path is drawn in lower case, but the
  // returned text keeps the capital, as in "(C:)".
  const char letter = static_cast<char>('A' + drive);
  const std::string path = LowerText(std::string(1, letter) + ":\\" + directory);
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(x, y, x + width - 1, y + kRowHeight - 1);
  DrawText(kPathStyle, x, y, FitPathText(kPathStyle, width, path));
  MouseShow();
  return std::string("(") + letter + ":)";
}
