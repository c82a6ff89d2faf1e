#pragma once
// The windows of the best-ten list: the list itself ("Najlepsi z najlepszych", with
// "Kasuj listę"), the question for the player's name ("Zapytanie") and the offer of a place
// in the list after a won game.

#include <cstdint>
#include <string>

#include "games/best_ten.h"

// How a game asks for the name: the entry area's height and control kind, and the longest
// name kept.
struct NameQuestion {
  int16_t area_height;
  uint8_t area_kind;
  size_t max_length;
};
inline constexpr NameQuestion kSaperNameQuestion = {12, 0, 15};
inline constexpr NameQuestion kPairsNameQuestion = {14, 1, 16};

// Sorts the list and shows it centred; "Kasuj listę" empties it and closes at once.
void BestTenShow(BestTenList& list);
// The player's name (code page 852): "Bezimienny" when cancelled, left empty or when the
// window cannot be opened.
std::string AskPlayerName(const NameQuestion& question);
// For a qualifying score: asks the name, puts the finished entry into the list in its sorted
// place and shows the list. The list takes the entry only once it is complete, so ending the
// program during the question saves the list as it was. False when the score does not qualify.
bool BestTenOffer(BestTenList& list, uint16_t score, uint32_t minutes, uint32_t seconds,
                  const NameQuestion& question);
