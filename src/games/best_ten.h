#pragma once
// The list of the ten best results of a game ("Najlepsza dziesiątka"): its 25-byte entries and
// 250-byte file, the qualification rule, the stable sort, the play duration and the play time
// of a won game. Saper and the pairs game each keep one list in a file of their own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kBestTenSlots = 10;
inline constexpr int kScoreEntryBytes = 25;
inline constexpr int kBestTenFileBytes = kBestTenSlots * kScoreEntryBytes;  // 250
inline constexpr int kEntryTimeLength = 5;   // "mm:ss"
inline constexpr int kEntryNameLength = 16;

// One result, laid out in 25 bytes on disk: score (16-bit little-endian, 0 = empty slot),
// time (length byte and up to 5 characters), name (length byte and up to 16 characters, code
// page 852). Bytes past a string's length are kept as they are: they mean nothing, but a
// shorter text written over a longer one leaves the old tail, as the file always had.
struct ScoreEntry {
  uint16_t score = 0;
  std::array<uint8_t, 1 + kEntryTimeLength> time{};
  std::array<uint8_t, 1 + kEntryNameLength> name{};
};

// Slot 1 is slots[0]; kept in descending order of score.
struct BestTenList {
  std::array<ScoreEntry, kBestTenSlots> slots{};
};

// The text of an entry's time and name fields.
std::string_view EntryTime(const ScoreEntry& entry);
std::string_view EntryName(const ScoreEntry& entry);
// Stores text (cut to the field) into a field; the bytes past it stay.
void SetEntryTime(ScoreEntry& entry, std::string_view text);
void SetEntryName(ScoreEntry& entry, std::string_view text);

// The 250 bytes of the file and back. Decoding cuts a length byte that claims more than its
// field holds to the field's size, so a damaged file can never make a reader run past it.
std::array<uint8_t, kBestTenFileBytes> EncodeBestTen(const BestTenList& list);
BestTenList DecodeBestTen(const std::array<uint8_t, kBestTenFileBytes>& bytes);

// Every slot empty (25 zero bytes each).
void BestTenClear(BestTenList& list);
// Reads the list from the DOS file `path`: any file that cannot be read or whose size is not
// 250 bytes gives an empty list. The list is sorted once after reading, so a list left
// unsorted (by hand, or by an older run) cannot lose a high entry to the next result.
void BestTenLoad(BestTenList& list, const char* path);
// Writes the 250 bytes to `path` (created or truncated, replaced whole on close). A file that
// cannot be written is skipped silently. False when it was not written.
bool BestTenSave(const BestTenList& list, const char* path);

// Sorts by score, highest first, with one bubble sort: only a strictly greater score passes
// another, so of equal scores the older entry stays above.
void BestTenSort(BestTenList& list);
// The score is greater than slot 10's (unsigned): with an empty slot any score above 0.
bool BestTenQualifies(const BestTenList& list, uint16_t score);
// Puts `entry` into a sorted list in place of slot 10 and sorts it into place. False (list
// unchanged) when its score does not qualify.
bool BestTenInsert(BestTenList& list, const ScoreEntry& entry);

// End minus start of two DOS packed date-and-time values as a signed 32-bit number: the
// measure the games' score formulas use (not the elapsed time). Computed without overflow for
// any two values, those of 2044 and later (bit 31 set) included.
int32_t PlayDuration(uint32_t start, uint32_t end);
// The true time between two packed values in whole seconds, across midnight, month and year
// ends; 0 when the clock went back.
uint32_t ElapsedSeconds(uint32_t start, uint32_t end);
// "mm:ss" with two digits at least each, cut to 5 characters (a play of 100 minutes or more
// keeps its first five characters).
std::string PlayTimeText(uint32_t minutes, uint32_t seconds);

// The nearest whole number, an exact half to the even neighbour.
int64_t RoundHalfEven(double value);
// A score formula's result as the list keeps it: held to 0..65535, so it never wraps.
uint16_t ClampScore(int64_t value);
