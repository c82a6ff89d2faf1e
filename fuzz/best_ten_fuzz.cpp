// libFuzzer target for the best-ten lists ("Saper.Gra", "parkotek.gra"): a file of any other
// size than 250 bytes gives the empty list; a whole one gives its ten entries sorted (highest
// first, equal scores in file order) with texts inside their fields; the list saved and loaded
// again is the same list, and a new result sorts into it as the games add one.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "games/best_ten.h"

namespace {

using ListBytes = std::array<uint8_t, kBestTenFileBytes>;

bool IsEmpty(const BestTenList& list) { return EncodeBestTen(list) == ListBytes{}; }

uint16_t ScoreAt(const uint8_t* data, int slot) {
  return static_cast<uint16_t>(data[slot * kScoreEntryBytes] | data[slot * kScoreEntryBytes + 1] << 8);
}

// Sorted highest first; every text within its field.
bool WellFormed(const BestTenList& list) {
  for (int i = 0; i < kBestTenSlots; ++i) {
    const ScoreEntry& e = list.slots[static_cast<size_t>(i)];
    if (e.time[0] > kEntryTimeLength || e.name[0] > kEntryNameLength) return false;
    if (EntryTime(e).size() != e.time[0] || EntryName(e).size() != e.name[0]) return false;
    if (i > 0 && list.slots[static_cast<size_t>(i - 1)].score < e.score) return false;
  }
  return true;
}

// The list holds the file's entries: slot i is the stable sort's pick, compared as bytes with
// the length bytes held to their fields.
bool HoldsFileEntries(const BestTenList& list, const uint8_t* data) {
  std::array<int, kBestTenSlots> order{};
  for (int i = 0; i < kBestTenSlots; ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ScoreAt(data, a) > ScoreAt(data, b); });
  for (int i = 0; i < kBestTenSlots; ++i) {
    const ScoreEntry& e = list.slots[static_cast<size_t>(i)];
    const uint8_t* in = data + order[static_cast<size_t>(i)] * kScoreEntryBytes;
    if (e.score != ScoreAt(data, order[static_cast<size_t>(i)])) return false;
    if (e.time[0] != std::min<uint8_t>(in[2], kEntryTimeLength) || !std::equal(e.time.begin() + 1, e.time.end(), in + 3)) {
      return false;
    }
    if (e.name[0] != std::min<uint8_t>(in[8], kEntryNameLength) || !std::equal(e.name.begin() + 1, e.name.end(), in + 9)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine& m = fuzzing::FuzzMachine::Get();
  const auto held = m.Now();
  const std::string path = m.WriteInput("FUZZ.GRA", data, size);
  BestTenList list;
  SetEntryName(list.slots[0], "stale");  // what a load must not leave behind
  list.slots[0].score = 7;
  BestTenLoad(list, path.c_str());
  if (size != static_cast<size_t>(kBestTenFileBytes)) {
    if (!IsEmpty(list)) __builtin_trap();
  } else {
    if (!WellFormed(list) || !HoldsFileEntries(list, data)) __builtin_trap();
    if (!BestTenSave(list, path.c_str())) __builtin_trap();
    BestTenList again;
    BestTenLoad(again, path.c_str());
    if (EncodeBestTen(again) != EncodeBestTen(list)) __builtin_trap();
    // A new result one above the middle entry's score: in when it qualifies, the list still sorted.
    ScoreEntry entry;
    entry.score = static_cast<uint16_t>(list.slots[4].score + 1);
    SetEntryTime(entry, "99:59");
    SetEntryName(entry, "Nowy");
    const bool qualifies = BestTenQualifies(list, entry.score);
    if (BestTenInsert(list, entry) != qualifies || !WellFormed(list)) __builtin_trap();
  }
  m.CheckGivenBack(held);
  return 0;
}
