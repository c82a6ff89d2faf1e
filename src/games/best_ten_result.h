#pragma once
// What the two games share around a won game and their score lists: the result box, the
// true play time, the chaining of a list's saving into the program's exit routine, and the
// "Opcje" menu with its information box and the list.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "games/best_ten.h"
#include "ui/controls.h"

// The true play time of a game from `start` to now.
struct PlayTime {
  uint32_t minutes = 0;
  uint32_t seconds = 0;
};
PlayTime PlayTimeSince(uint32_t start, uint32_t now);

// The six lines of a won game's box: `first_line`, the play time, the score, and the closing
// wish ("Gratulujemy należysz do najlepszych." when the score qualifies). Code page 852.
std::array<std::string, 6> ResultLines(std::string_view first_line_utf8, const PlayTime& time,
                                       uint16_t score, bool qualifies);
// Shows them in a box titled `title` (code page 852).
void ShowResultBox(const char* title, std::string_view first_line_utf8, const PlayTime& time,
                   uint16_t score, bool qualifies);

// The "Opcje" menu at the pointer: the first item shows `info_lines` in a centred
// "Informacja" box, the second the list.
void GameOptionsMenu(const char* info_item, std::span<const char* const> info_lines,
                     BestTenList& list);

// Puts a game's button bar up: the first time drawn whole, later in place of the bar before.
void ShowGameBar(std::span<const ControlItem> bar, bool first, ControlSet& set);
// "Błąd pliku: " with "Brak pliku z rysunkiem wstępnym:" and the file's name.
void ShowMissingStartPicture(const char* file);

// `text` (UTF-8) in code page 852.
std::string GameText(std::string_view utf8);
