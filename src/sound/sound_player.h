#pragma once
// "Nutnik", the sound-file player: a drive menu, the directory line, a list of the ".voc" and
// ".wav" files and subdirectories of the current directory, a file-name field, play, loop,
// pause, stop, delete and the auto-play window that plays every file of the list in turn.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/text.h"

inline constexpr int kPlayerListCapacity = 400;
inline constexpr int kPlayerVisibleRows = 11;

struct PlayerFileEntry {
  char* name = nullptr;  // zero-terminated copy on the heap, or nil
  uint32_t time = 0;     // DOS packed date and time
  uint8_t attributes = 0;
  uint32_t size = 0;
};

struct PlayerFileList {
  PlayerFileEntry* entries = nullptr;  // kPlayerListCapacity of them; nil when not taken
  int count = 0;
  int visible_rows = kPlayerVisibleRows;
};

// The current file name (at most 12 characters), kept from one opening to the next.
extern std::string PlayerFileName;

void SoundPlayerRun(int16_t x, int16_t y);

// Lists the current directory into `list` (freeing the previous names): directories not
// starting with ".", files whose extension text occurs in `filter` (any file for ".*"), at
// most 400; directories first, then by name. Returns the count.
int ScanSoundDirectory(std::string_view filter, PlayerFileList& list);
// Frees every name of the list (the block stays).
void FreeListNames(PlayerFileList& list);
// The 11 rows of the list from entry `top` (1-based) at (x, y).
void DrawFileList(int top, int x, int y, int width, const PlayerFileList& list);
// The current directory of the current drive at (x, y); returns "(C:)" for drive C:.
std::string DrawDirectoryLine(int x, int y, int width);
// `text` shortened to `width` pixels in `style`: characters from the fourth on are dropped and
// "..." stands in their place.
std::string FitPathText(TextStyle style, int width, std::string_view text);
// The list name of a directory entry: lower case, the first letter (the second after "_") a
// capital; files are all lower case.
std::string PlayerListName(std::string_view dos_name, bool directory);
// The date column of a DOS packed time: "2000:03:05".
std::string PlayerDateText(uint32_t packed);
// The auto-play window at (x, y).
void AutoPlayWindow(int16_t x, int16_t y);
// The program is left while the player is open.
void PlayerExitHook();
