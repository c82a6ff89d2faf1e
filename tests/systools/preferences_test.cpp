// The 119-byte preferences record: its byte layout, the ranges a read record must keep, and
// "prefs.prf" read into a scratch record and written whole.

#include "systools/preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "systools/systools_fixture.h"

namespace systools_testing {
namespace {

// A record unlike the defaults in every field.
Preferences Changed() {
  // The values must stay inside the accepted ranges, since tests decode this record and expect
  // success. Several sit right at a limit, such as rate 31, delay 3 and speeds 100 and 0, and the
  // title height (23) is not below the close box (21).
  Preferences p;
  p.pattern = {3, 12};
  for (size_t i = 0; i < p.scheme.size(); ++i) {
    // Each channel follows its own rule, so swapped channels or shifted colours show up: colour 15
    // is 15, 48, 30.
    p.scheme[i] = {static_cast<uint16_t>(i), static_cast<uint16_t>(63 - i), static_cast<uint16_t>(2 * i)};
  }
  p.border = 7;
  p.title_height = 23;
  p.close_box = 21;
  p.button_height = 27;
  p.client_bevel = 1;
  p.input = {31, 3, 100, 0, 99, 1};
  return p;
}

// Compares the encoded bytes, so only what the record stores counts as a difference.
bool Same(const Preferences& a, const Preferences& b) { return EncodePreferences(a) == EncodePreferences(b); }

TEST(PreferencesRecordTest, FieldsSitAtTheirOffsetsLittleEndian) {
  const PreferencesBytes bytes = EncodePreferences(Changed());
  struct Field {
    size_t offset;
    int low;
    // -1 marks a field of one byte, whose following byte belongs to the next field and is not
    // checked.
    int high;
  };
  // Offset of each field, its low and high byte.
  for (const Field& f : {Field{0, 3, -1}, Field{1, 12, -1}, Field{2, 0, 0}, Field{4, 63, 0}, Field{6, 0, 0},
                         Field{8, 1, 0}, Field{92, 15, 0}, Field{94, 48, 0}, Field{96, 30, 0}, Field{98, 7, 0},
                         Field{100, 23, 0}, Field{102, 21, 0}, Field{104, 27, 0}, Field{106, 1, 0},
                         Field{108, 31, 0}, Field{110, 3, 0}, Field{112, 100, 0}, Field{114, 0, 0},
                         Field{116, 99, 0}, Field{118, 1, -1}}) {
    // Colour i starts at offset 2 + 6 * i, three words each, so colour 15 is at 92, 94 and 96 and
    // the border follows at 98.
    EXPECT_EQ(bytes[f.offset], f.low) << "offset " << f.offset;
    if (f.high >= 0) {
      EXPECT_EQ(bytes[f.offset + 1], f.high) << "offset " << f.offset + 1;
    }
  }
  const std::optional<Preferences> back = DecodePreferences(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(Same(*back, Changed()));
}

TEST(PreferencesRecordTest, DefaultsAreThoseOfTheStartUp) {
  const PreferencesBytes bytes = EncodePreferences(Preferences{});
  // Fixed numbers and not a round trip, so a changed default is noticed even when encoding and
  // decoding still agree.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(bytes[8], 35);  // colour 1 red of "Standardowa"
  EXPECT_EQ(bytes[98], 2);
  EXPECT_EQ(bytes[100], 18);
  EXPECT_EQ(bytes[102], 17);
  EXPECT_EQ(bytes[104], 20);
  EXPECT_EQ(bytes[108], 1);
  EXPECT_EQ(bytes[112], 50);
  EXPECT_EQ(bytes[116], 50);
  EXPECT_TRUE(PreferencesValid(Preferences{}));
}

TEST(PreferencesRecordTest, AFieldOutOfItsRangeRefusesTheWholeRecord) {
  struct Bad {
    const char* what;
    size_t offset;
    uint16_t value;  // little-endian at offset (one byte for the byte fields)
    bool word;
  };
  // Some values are wrong only in context. Title 20 lies within the title's own range but is below
  // the close box of 21. Blue 0x100 has a low byte of 0, so only a check of the whole word refuses
  // it.
  const Bad cases[] = {
      {"pattern 6", 0, 6, false},          {"desktop colour 16", 1, 16, false},
      {"red 64", 2, 64, true},             {"blue of colour 15 above 255", 96, 0x100, true},
      {"border 11", 98, 11, true},         {"title 14", 100, 14, true},
      {"title 26", 100, 26, true},         {"title below the close box", 100, 20, true},
      {"close box 14", 102, 14, true},     {"close box 24", 102, 24, true},
      {"button 13", 104, 13, true},        {"button 28", 104, 28, true},
      {"bevel 2", 106, 2, true},           {"rate 32", 108, 32, true},
      {"delay 4", 110, 4, true},           {"horizontal 101", 112, 101, true},
      {"vertical 0xFFFF", 114, 0xFFFF, true}, {"threshold 0", 116, 0, true},
      {"threshold 49", 116, 49, true},     {"threshold 100", 116, 100, true},
      {"swap 2", 118, 2, false},
  };
  Preferences base = Changed();
  base.title_height = 21;  // equal to the close box: still valid
  const PreferencesBytes good = EncodePreferences(base);
  ASSERT_TRUE(DecodePreferences(good).has_value());
  for (const Bad& c : cases) {
    // Each case starts from a fresh copy of the good record, so only one field is wrong at a time.
    PreferencesBytes bytes = good;
    bytes[c.offset] = static_cast<uint8_t>(c.value & 0xFF);
    // For a byte field the next byte is another field, and for the swap flag at 118 it would lie
    // past the end of the 119-byte record.
    if (c.word) bytes[c.offset + 1] = static_cast<uint8_t>(c.value >> 8);
    EXPECT_FALSE(DecodePreferences(bytes).has_value()) << c.what;
  }
}

// Reads and writes the file directly on the host, so the tests can prepare broken files and see
// the saved bytes without going through PrefsLoad or PrefsSave.
class PrefsFileTest : public SystoolsTest {
 protected:
  std::filesystem::path File() const { return HostPath("TEMP/PREFS.PRF"); }
  void Write(const std::vector<uint8_t>& bytes) const {
    // Opening the stream this way empties an existing file first, so nothing of the previous case
    // remains.
    std::ofstream out(File(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> Read() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<uint8_t> Valid() {
    const PreferencesBytes b = EncodePreferences(Changed());
    return {b.begin(), b.end()};
  }
};

TEST_F(PrefsFileTest, AFileOfAnotherSizeOrWithABadFieldLeavesTheDefaults) {
  std::vector<uint8_t> bad_field = Valid();
  // Pattern 9 is out of range, so this file has the right size and must fail on its contents.
  bad_field[0] = 9;
  std::vector<uint8_t> longer = Valid();
  longer.push_back(0);
  std::vector<uint8_t> shorter = Valid();
  shorter.pop_back();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c : {Case{"empty", {}}, Case{"118 bytes", shorter}, Case{"120 bytes", longer},
                        Case{"a bad pattern", bad_field}}) {
    // The preferences in force are global, so each case puts the defaults back before it tries to
    // load.
    StorePreferences(Preferences{});
    Write(c.bytes);
    EXPECT_FALSE(PrefsLoad()) << c.what;
    EXPECT_TRUE(Same(CurrentPreferences(), Preferences{})) << c.what;
  }
  std::filesystem::remove(File());
  EXPECT_FALSE(PrefsLoad()) << "missing";
}

TEST_F(PrefsFileTest, AValidFileBecomesThePreferencesInForce) {
  Write(Valid());
  ASSERT_TRUE(PrefsLoad());
  EXPECT_TRUE(Same(CurrentPreferences(), Changed()));
  // Checks the separate globals too, since the rest of the program reads these; green of colour 15
  // is 63 - 15 = 48.
  EXPECT_EQ(DesktopPattern.index, 3);
  EXPECT_EQ(CurrentScheme[15].green, 48);
  EXPECT_EQ(CurrentMetrics.title_height, 23);
  EXPECT_EQ(InputPrefs.mouse_threshold, 99);
}

TEST_F(PrefsFileTest, SaveWritesTheRecordWholeAndLoadReadsItBack) {
  Write(std::vector<uint8_t>(300, 0xAA));  // an older, longer file is replaced, not patched
  StorePreferences(Changed());
  ASSERT_TRUE(PrefsSave());
  EXPECT_EQ(Read(), Valid());
  // Puts the defaults back, so the values compared at the end can only have come from the file.
  StorePreferences(Preferences{});
  ASSERT_TRUE(PrefsLoad());
  EXPECT_TRUE(Same(CurrentPreferences(), Changed()));
}

TEST_F(PrefsFileTest, ASaveThatCannotCreateTheFileFailsQuietly) {
  // The folder does not exist, and a failed save must not create it either.
  SetTempDir("C:\\NOSUCH");
  EXPECT_FALSE(PrefsSave());
  EXPECT_FALSE(std::filesystem::exists(HostPath("NOSUCH")));
}

}  // namespace
}  // namespace systools_testing
