/*
 * Keeps a ten-slot score list in memory and in a fixed-size DOS file, and supplies the time and
 * score arithmetic that goes with it. Loading clears the list, checks the file's size, decodes the
 * bytes and sorts; saving encodes the slots in their present order without sorting. Qualification
 * and insertion look only at the last slot, so they depend on the list being sorted already. Play
 * time comes from DOS packed date-and-time values, either as a raw difference or as true seconds.
 */
#include "games/best_ten.h"

#include <algorithm>
#include <cmath>

#include "platform/dos/dos_files.h"

namespace {

// The score takes bytes 0 and 1, the time 6 bytes from 2, and the name 17 bytes from 8, which ends
// the entry at 25.
constexpr int kTimeOffset = 2;
constexpr int kNameOffset = 8;

// The view points into the field itself, so it must not outlive the entry, and it changes when the
// field is rewritten. The length byte is held to N - 1 in case it claims more.
template <size_t N>
std::string_view FieldText(const std::array<uint8_t, N>& field) {
  const size_t length = std::min<size_t>(field[0], N - 1);
  return std::string_view(reinterpret_cast<const char*>(field.data() + 1), length);
}

template <size_t N>
void SetFieldText(std::array<uint8_t, N>& field, std::string_view text) {
  const size_t length = std::min(text.size(), N - 1);
  field[0] = static_cast<uint8_t>(length);
  std::copy_n(reinterpret_cast<const uint8_t*>(text.data()), length, field.begin() + 1);
}

// Days from 1 March of year 0 of a proleptic Gregorian date: a count that runs on across month
// and year ends.
int64_t DayNumber(int year, int month, int day) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. So 29 February 2024 gives 739251 and 1 March 2024 gives 739252.
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  // The term with 153 gives the days in the months since March: 0 for March, 31 for April, 61 for
  // May.
  return 365LL * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + day;
}

int64_t SecondsOf(uint32_t packed) {
  const int year = 1980 + static_cast<int>(packed >> 25);
  const int month = static_cast<int>((packed >> 21) & 0x0F);
  const int day = static_cast<int>((packed >> 16) & 0x1F);
  const int hour = static_cast<int>((packed >> 11) & 0x1F);
  const int minute = static_cast<int>((packed >> 5) & 0x3F);
  // The packed value counts seconds in steps of two, so 29 means 58.
  const int second = static_cast<int>(packed & 0x1F) * 2;
  return DayNumber(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string AtLeastTwoDigits(uint32_t value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

}  // namespace

std::string_view EntryTime(const ScoreEntry& entry) { return FieldText(entry.time); }
std::string_view EntryName(const ScoreEntry& entry) { return FieldText(entry.name); }
void SetEntryTime(ScoreEntry& entry, std::string_view text) { SetFieldText(entry.time, text); }
void SetEntryName(ScoreEntry& entry, std::string_view text) { SetFieldText(entry.name, text); }

std::array<uint8_t, kBestTenFileBytes> EncodeBestTen(const BestTenList& list) {
  std::array<uint8_t, kBestTenFileBytes> bytes{};
  for (int i = 0; i < kBestTenSlots; ++i) {
    const ScoreEntry& entry = list.slots[static_cast<size_t>(i)];
    // Fields are copied one by one, so any padding in ScoreEntry stays out of the file.
    uint8_t* out = bytes.data() + i * kScoreEntryBytes;
    out[0] = static_cast<uint8_t>(entry.score & 0xFF);
    out[1] = static_cast<uint8_t>(entry.score >> 8);
    std::copy(entry.time.begin(), entry.time.end(), out + kTimeOffset);
    std::copy(entry.name.begin(), entry.name.end(), out + kNameOffset);
  }
  return bytes;
}

BestTenList DecodeBestTen(const std::array<uint8_t, kBestTenFileBytes>& bytes) {
  BestTenList list;
  for (int i = 0; i < kBestTenSlots; ++i) {
    ScoreEntry& entry = list.slots[static_cast<size_t>(i)];
    const uint8_t* in = bytes.data() + i * kScoreEntryBytes;
    // Low byte first: 2Ch, 01h gives 300.
    entry.score = static_cast<uint16_t>(in[0] | (in[1] << 8));
    std::copy_n(in + kTimeOffset, entry.time.size(), entry.time.begin());
    std::copy_n(in + kNameOffset, entry.name.size(), entry.name.begin());
    entry.time[0] = std::min<uint8_t>(entry.time[0], kEntryTimeLength);
    entry.name[0] = std::min<uint8_t>(entry.name[0], kEntryNameLength);
  }
  return list;
}

void BestTenClear(BestTenList& list) { list = BestTenList{}; }

void BestTenLoad(BestTenList& list, const char* path) {
  // Cleared before anything can fail, so every early return leaves an empty list.
  BestTenClear(list);
  uint16_t handle = 0;
  if (path == nullptr || vpc::DosOpen(path, vpc::kDosOpenRead, handle) != vpc::kDosOk) return;
  uint32_t size = 0;
  uint32_t position = 0;
  std::array<uint8_t, kBestTenFileBytes> bytes{};
  uint16_t done = 0;
  // The chain stops at the first failure. Seeking to the end yields the size, and the second seek
  // returns to the start for the read.
  const bool whole = vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kEnd, size) == vpc::kDosOk &&
                     size == kBestTenFileBytes &&
                     vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kStart, position) == vpc::kDosOk &&
                     vpc::DosRead(handle, bytes.data(), kBestTenFileBytes, done) == vpc::kDosOk &&
                     done == kBestTenFileBytes;
  vpc::DosClose(handle);
  if (!whole) return;
  list = DecodeBestTen(bytes);
  BestTenSort(list);
}

bool BestTenSave(const BestTenList& list, const char* path) {
  uint16_t handle = 0;
  if (path == nullptr || vpc::DosCreate(path, 0, handle) != vpc::kDosOk) return false;
  const auto bytes = EncodeBestTen(list);
  uint16_t done = 0;
  const bool written = vpc::DosWrite(handle, bytes.data(), kBestTenFileBytes, done) == vpc::kDosOk &&
                       done == kBestTenFileBytes;
  // The file is closed even after a failed write, and a failed close also makes the save fail.
  const bool closed = vpc::DosClose(handle) == vpc::kDosOk;
  return written && closed;
}

void BestTenSort(BestTenList& list) {
  auto& slots = list.slots;
  // Each pass runs from the bottom up and carries the highest remaining score to slot i - 1, so
  // the slots above it are final. The numbers are 1-based, hence j - 2 and j - 1.
  for (int i = 2; i <= kBestTenSlots; ++i) {
    for (int j = kBestTenSlots; j >= i; --j) {
      ScoreEntry& upper = slots[static_cast<size_t>(j - 2)];
      ScoreEntry& lower = slots[static_cast<size_t>(j - 1)];
      if (upper.score < lower.score) std::swap(upper, lower);
    }
  }
}

bool BestTenQualifies(const BestTenList& list, uint16_t score) {
  return score > list.slots[kBestTenSlots - 1].score;
}

bool BestTenInsert(BestTenList& list, const ScoreEntry& entry) {
  if (!BestTenQualifies(list, entry.score)) return false;
  // The list must be sorted here, or the overwritten slot might not hold the lowest score. An
  // entry that ties with an older one comes to rest below it.
  list.slots[kBestTenSlots - 1] = entry;
  BestTenSort(list);
  return true;
}

// The packed fields leave gaps, so this is not a count of seconds: from 10:00:58 to 10:01:00 the
// minute adds 32 and the seconds field drops by 29, giving 3.
int32_t PlayDuration(uint32_t start, uint32_t end) {
  // Unsigned subtraction wraps modulo 2^32; the conversion gives the two's-complement value.
  return static_cast<int32_t>(end - start);
}

uint32_t ElapsedSeconds(uint32_t start, uint32_t end) {
  // Both times become seconds on one running scale, so 23:59:58 to 00:00:00 the next day gives 2.
  const int64_t seconds = SecondsOf(end) - SecondsOf(start);
  if (seconds <= 0) return 0;
  return static_cast<uint32_t>(std::min<int64_t>(seconds, UINT32_MAX));
}

std::string PlayTimeText(uint32_t minutes, uint32_t seconds) {
  std::string text = AtLeastTwoDigits(minutes) + ":" + AtLeastTwoDigits(seconds);
  // With 123 minutes and 45 seconds, "123:45" is cut to "123:4".
  if (text.size() > kEntryTimeLength) text.resize(kEntryTimeLength);
  return text;
}

// For example 2.5 gives 2 and 3.5 gives 4.
int64_t RoundHalfEven(double value) {
  return static_cast<int64_t>(std::nearbyint(value));  // the default rounding mode: half to even
}

// The clamp comes before the narrowing: 70000 becomes 65535, where the cast alone would give 4464,
// and -5 becomes 0.
uint16_t ClampScore(int64_t value) { return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 65535)); }
