// The best-ten list: its file layout byte by byte, reading damaged files, the order of the list,
// who qualifies, the play duration and time, and the score limits.
#include "games/best_ten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_fixture.h"

namespace {

using vpc::testing::ReadHostFile;
using vpc::testing::WriteHostFile;

// A DOS packed date and time.
uint32_t Packed(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<uint32_t>(year - 1980) << 25 | static_cast<uint32_t>(month) << 21 |
         static_cast<uint32_t>(day) << 16 | static_cast<uint32_t>(hour) << 11 |
         static_cast<uint32_t>(minute) << 5 | static_cast<uint32_t>(second / 2);
}

// One 25-byte entry as the file holds it, built by hand: score, time field, name field.
std::string EntryBytes(uint16_t score, const std::string& time_field, const std::string& name_field) {
  std::string bytes;
  bytes += static_cast<char>(score & 0xFF);
  bytes += static_cast<char>(score >> 8);
  bytes += time_field + std::string(6 - time_field.size(), '\0');
  bytes += name_field + std::string(17 - name_field.size(), '\0');
  return bytes;
}

class BestTenFileTest : public vpc::testing::DosFixture {
 protected:
  std::string Path() const { return "C:\\SAPER.GRA"; }
  std::string Host() const { return ReadHostFile(c.path() / "SAPER.GRA"); }
};

TEST_F(BestTenFileTest, AFileWrittenByHandAndOneWrittenByTheProgramReadTheSame) {
  // Slot 1: 12345 points in 03:07 by "Zoś" (code page 852 "ś" is 98h), with a stale tail
  // after the name; slot 2: 9999 by "Ala"; the rest empty.
  std::string file = EntryBytes(12345, "\x05" "03:07", "\x03Zo\x98" "ciekawski") +
                     EntryBytes(9999, "\x05" "10:00", "\x03" "Ala");
  for (int i = 2; i < kBestTenSlots; ++i) file += std::string(25, '\0');
  ASSERT_EQ(file.size(), 250u);
  WriteHostFile(c.path() / "SAPER.GRA", file);

  BestTenList list;
  BestTenLoad(list, Path().c_str());
  EXPECT_EQ(list.slots[0].score, 12345);
  EXPECT_EQ(EntryTime(list.slots[0]), "03:07");
  EXPECT_EQ(EntryName(list.slots[0]), "Zo\x98");
  EXPECT_EQ(list.slots[1].score, 9999);
  EXPECT_EQ(EntryName(list.slots[1]), "Ala");
  EXPECT_EQ(list.slots[2].score, 0);

  ASSERT_TRUE(BestTenSave(list, Path().c_str()));
  EXPECT_EQ(Host(), file);  // the stale tail included

  // The same list built in memory writes the same bytes.
  BestTenList built;
  SetEntryName(built.slots[0], "Zo\x98" "ciekawski");
  SetEntryName(built.slots[0], "Zo\x98");
  SetEntryTime(built.slots[0], PlayTimeText(3, 7));
  built.slots[0].score = 12345;
  SetEntryName(built.slots[1], "Ala");
  SetEntryTime(built.slots[1], PlayTimeText(10, 0));
  built.slots[1].score = 9999;
  const auto bytes = EncodeBestTen(built);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), file);
}

TEST_F(BestTenFileTest, AFileOfAnyOtherSizeOrNoFileGivesAnEmptyList) {
  for (size_t size : {0u, 1u, 249u, 251u, 500u}) {
    WriteHostFile(c.path() / "SAPER.GRA", std::string(size, '\x07'));
    BestTenList list;
    list.slots[3].score = 77;  // whatever the list held goes
    BestTenLoad(list, Path().c_str());
    const auto bytes = EncodeBestTen(list);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(250, '\0')) << size << " bytes";
  }
  BestTenList list;
  list.slots[0].score = 5;
  BestTenLoad(list, "C:\\NONE.GRA");
  EXPECT_EQ(list.slots[0].score, 0);
}

TEST_F(BestTenFileTest, LengthBytesThatClaimTooMuchAreCutToTheirFields) {
  std::string file = EntryBytes(500, "\xC8" "12:34", std::string("\xFF") + std::string(16, 'n'));
  for (int i = 1; i < kBestTenSlots; ++i) file += std::string(25, '\0');
  WriteHostFile(c.path() / "SAPER.GRA", file);
  BestTenList list;
  BestTenLoad(list, Path().c_str());
  EXPECT_EQ(EntryTime(list.slots[0]), "12:34");
  EXPECT_EQ(EntryName(list.slots[0]), std::string(16, 'n'));
  // Only the length bytes change; the characters stay as they were.
  const auto bytes = EncodeBestTen(list);
  std::string expected = file;
  expected[2] = 5;
  expected[8] = 16;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST_F(BestTenFileTest, AListThatCannotBeWrittenIsSkipped) {
  BestTenList list;
  EXPECT_FALSE(BestTenSave(list, "C:\\NO\\SUCH\\DIR\\SAPER.GRA"));
  EXPECT_FALSE(BestTenSave(list, nullptr));
}

// A list with these scores, slot 1 first, each entry named after its place of arrival.
BestTenList ListOf(const std::vector<uint16_t>& scores) {
  BestTenList list;
  for (size_t i = 0; i < scores.size(); ++i) {
    list.slots[i].score = scores[i];
    SetEntryName(list.slots[i], "p" + std::to_string(i + 1));
  }
  return list;
}

std::vector<std::string> Names(const BestTenList& list) {
  std::vector<std::string> names;
  for (const auto& entry : list.slots) {
    if (entry.score != 0) names.emplace_back(EntryName(entry));
  }
  return names;
}

TEST(BestTenOrderTest, TheSortIsStableAndHighestFirst) {
  BestTenList list = ListOf({100, 300, 100, 65535, 300, 0, 200});
  BestTenSort(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"p4", "p2", "p5", "p7", "p1", "p3"}));
  EXPECT_EQ(list.slots[6].score, 0);
}

TEST(BestTenOrderTest, OnlyAScoreAboveSlotTenQualifies) {
  const BestTenList full = ListOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  const BestTenList partial = ListOf({900});
  struct Case {
    const BestTenList* list;
    uint16_t score;
    bool qualifies;
  };
  const Case cases[] = {
      {&full, 50, false}, {&full, 51, true},     {&full, 49, false}, {&full, 65535, true},
      {&partial, 1, true}, {&partial, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BestTenQualifies(*c.list, c.score), c.qualifies) << c.score;
  }
}

TEST(BestTenOrderTest, ANewEntryGoesBelowEqualScoresAndPushesOutTheLowest) {
  BestTenList list = ListOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  ScoreEntry entry;
  entry.score = 500;
  SetEntryName(entry, "new");
  EXPECT_TRUE(BestTenInsert(list, entry));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5", "new", "p6", "p7", "p8", "p9"}));
  entry.score = 100;  // equal to slot 10 now
  EXPECT_FALSE(BestTenInsert(list, entry));
  EXPECT_EQ(list.slots[9].score, 100);
}

TEST_F(BestTenFileTest, AnUnsortedFileIsSortedOnReadingSoNoHighEntryIsLost) {
  // A hand-edited file: the best result stands in slot 10.
  std::string file;
  for (int i = 0; i < 9; ++i) file += EntryBytes(static_cast<uint16_t>(100 + i), "\x05" "01:00", "\x01x");
  file += EntryBytes(9000, "\x05" "00:30", "\x04" "best");
  WriteHostFile(c.path() / "SAPER.GRA", file);
  BestTenList list;
  BestTenLoad(list, Path().c_str());
  EXPECT_EQ(EntryName(list.slots[0]), "best");
  ScoreEntry entry;
  entry.score = 105;
  ASSERT_TRUE(BestTenInsert(list, entry));
  EXPECT_EQ(list.slots[0].score, 9000);
  EXPECT_EQ(list.slots[9].score, 101);  // 100 left the list
}

TEST(PlayDurationTest, ThePackedDifferenceAndTheTrueTime) {
  struct Case {
    uint32_t start;
    uint32_t end;
    int32_t duration;
    uint32_t seconds;
  };
  const Case cases[] = {
      // The same day: 10:05:50 to 10:07:10 is 44 in packed units, 80 s in truth.
      {Packed(2000, 9, 7, 10, 5, 50), Packed(2000, 9, 7, 10, 7, 10), 44, 80},
      // Across midnight, a month's end and a leap day.
      {Packed(2000, 9, 7, 23, 59, 50), Packed(2000, 9, 8, 0, 0, 20), 65536 - (23 * 2048 + 59 * 32 + 25) + 10, 30},
      {Packed(2000, 2, 29, 23, 59, 0), Packed(2000, 3, 1, 0, 1, 0), static_cast<int32_t>(Packed(2000, 3, 1, 0, 1, 0) - Packed(2000, 2, 29, 23, 59, 0)), 120},
      // From 2043 into 2044: bit 31 becomes set, with no overflow.
      {Packed(2043, 12, 31, 23, 59, 58), Packed(2044, 1, 1, 0, 0, 2),
       static_cast<int32_t>(Packed(2044, 1, 1, 0, 0, 2) - Packed(2043, 12, 31, 23, 59, 58)), 4},
      // The clock moved back: a negative duration, no time.
      {Packed(2000, 9, 7, 10, 0, 0), Packed(2000, 9, 7, 9, 59, 0), -160, 0},
      // Over four hours: minutes of 256 and more.
      {Packed(2000, 9, 7, 6, 0, 0), Packed(2000, 9, 7, 11, 0, 4), 5 * 2048 + 2, 5 * 3600 + 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayDuration(c.start, c.end), c.duration) << std::hex << c.start << " " << c.end;
    EXPECT_EQ(ElapsedSeconds(c.start, c.end), c.seconds) << std::hex << c.start << " " << c.end;
  }
  EXPECT_EQ(PlayDuration(0xFFFFFFFFu, 0), 1);
  EXPECT_EQ(PlayDuration(0, 0xFFFFFFFFu), -1);
  EXPECT_EQ(PlayDuration(0x80000000u, 0), INT32_MIN);
}

TEST(PlayDurationTest, TheTimeTextHasTwoDigitsEachAndFiveCharactersAtMost) {
  struct Case {
    uint32_t minutes;
    uint32_t seconds;
    const char* text;
  };
  const Case cases[] = {
      {3, 7, "03:07"}, {0, 0, "00:00"}, {59, 59, "59:59"}, {100, 5, "100:0"}, {300, 9, "300:0"}, {70000, 1, "70000"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayTimeText(c.minutes, c.seconds), c.text);
}

TEST(ScoreLimitTest, RoundingIsHalfToEvenAndTheScoreStaysInSixteenBits) {
  EXPECT_EQ(RoundHalfEven(312.5), 312);
  EXPECT_EQ(RoundHalfEven(937.5), 938);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(ClampScore(-1), 0);
  EXPECT_EQ(ClampScore(-70000), 0);
  EXPECT_EQ(ClampScore(65535), 65535);
  EXPECT_EQ(ClampScore(65536), 65535);
  EXPECT_EQ(ClampScore(1234), 1234);
}

}  // namespace
