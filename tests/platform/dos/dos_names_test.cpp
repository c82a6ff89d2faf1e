/*
 * Checks how names pass between typed text, the blank-padded form of 8 + 3 characters, and host
 * file names in UTF-8. ParseDosName makes the padded form, which FcbToText, FcbMatches and
 * DeviceNameOf then work on, while DosNameFromHost and HostNameFromDos translate between the two
 * systems. The tests are mostly tables in which a null pointer means that the name must be
 * refused.
 */
#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

namespace vpc {
namespace {

struct NameCase {
  const char* component;
  bool wildcards;
  const char* fcb;  // nullptr: not a name
};

TEST(DosNamesTest, ParsesComponentsAsDosDoes) {
  const NameCase cases[] = {
      {"saper.gra", false, "SAPER   GRA"},
      {"PREFS.PRF", false, "PREFS   PRF"},
      {"a", false, "A          "},
      {"abc.", false, "ABC        "},
      {"verylongname.text", false, "VERYLONGTEX"},  // cut to 8.3, as DOS 6 does
      {"$D1.tmp", false, "$D1     TMP"},
      {"__TEST.$$$", false, "__TEST  $$$"},
      {"\xA5\x88.txt", false, "\xA4\x9D      TXT"},  // ą ł become Ą Ł
      {"*.*", true, "???????????"},
      {"*", true, "????????   "},
      {"A*B.W?V", true, "A???????W?V"},
      {"*.wav", false, nullptr},
      {".txt", false, nullptr},
      {"", false, nullptr},
      {"a.b.c", false, nullptr},
      {"a b.txt", false, nullptr},
      {"a<b", false, nullptr},
      {"a|b", false, nullptr},
      {"a\x01", false, nullptr},
      {"..", false, nullptr},
  };
  for (const NameCase& c : cases) {
    const auto fcb = ParseDosName(c.component, c.wildcards);
    if (c.fcb == nullptr) {
      EXPECT_FALSE(fcb.has_value()) << c.component;
    } else {
      ASSERT_TRUE(fcb.has_value()) << c.component;
      // Compares the full field, so the padding blanks count too.
      EXPECT_EQ(std::string(fcb->data(), fcb->size()), c.fcb) << c.component;
    }
  }
}

TEST(DosNamesTest, TextFormDropsTheDotOfABlankExtension) {
  EXPECT_EQ(FcbToText(*ParseDosName("readme", false)), "README");
  EXPECT_EQ(FcbToText(*ParseDosName("a.wav", false)), "A.WAV");
}

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(DosNamesTest, WildcardsMatchTheBlankPaddedForm) {
  // A question mark also matches a padding blank. "A?.*" therefore accepts A.TXT as well as
  // AB.TXT, but not ABC.TXT, whose third character meets a blank in the pattern.
  const MatchCase cases[] = {
      {"*.*", "A.WAV", true},          {"*.*", "README", true},  {"*.WAV", "B.VOC", false},
      {"*.WAV", "LONGNAME.WAV", true}, {"*", "README", true},    {"*", "A.WAV", false},
      {"A?.*", "A.TXT", true},         {"A?.*", "AB.TXT", true}, {"A?.*", "ABC.TXT", false},
      {"*.WA", "X.WA", true},          {"*.W*", "X.WAV", true},  {"SAPER.GRA", "SAPER.GRA", true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(FcbMatches(*ParseDosName(c.pattern, true), *ParseDosName(c.name, false)), c.matches)
        << c.pattern << " against " << c.name;
  }
}

TEST(DosNamesTest, OnlyHostNamesThatAreAlready83AreVisible) {
  // Stricter than ParseDosName, which cuts long names and takes "abc."; a host file with such a
  // name is left out, not shortened.
  const std::pair<const char*, const char*> cases[] = {
      {"a.wav", "A.WAV"},
      {"Saper.Gra", "SAPER.GRA"},
      {"SOUND", "SOUND"},
      {"\xC5\xBC\xC3\xB3\xC5\x82w.txt", "\xBD\xE0\x9DW.TXT"},  // żółw.txt
      {"verylongname.txt", nullptr},
      {"a.b.c", nullptr},
      {"abc.", nullptr},
      {".hidden", nullptr},
      {"with space", nullptr},
      {"\xE6\x97\xA5.txt", nullptr},  // not in code page 852
      {"bad\xFF.txt", nullptr},       // not UTF-8
  };
  for (const auto& [host, dos] : cases) {
    const auto name = DosNameFromHost(host);
    if (dos == nullptr) {
      EXPECT_FALSE(name.has_value()) << host;
    } else {
      EXPECT_EQ(name.value_or("(none)"), dos) << host;
    }
  }
  // Upper case remains on the way back, so żółw.txt does not return under its original host name.
  EXPECT_EQ(HostNameFromDos("\xBD\xE0\x9DW.TXT"), "\xC5\xBB\xC3\x93\xC5\x81W.TXT");  // ŻÓŁW.TXT
}

TEST(DosNamesTest, DeviceNamesAreReservedWhateverTheExtension) {
  EXPECT_EQ(DeviceNameOf(*ParseDosName("lpt1", false)), DosDeviceName::kPrinter);
  EXPECT_EQ(DeviceNameOf(*ParseDosName("PRN.TXT", false)), DosDeviceName::kPrinter);
  EXPECT_EQ(DeviceNameOf(*ParseDosName("nul", false)), DosDeviceName::kNull);
  EXPECT_EQ(DeviceNameOf(*ParseDosName("CON", false)), DosDeviceName::kConsole);
  // Device names count only as a whole base name: COM1 is reserved though no such device exists,
  // while LPT1X is an ordinary name.
  EXPECT_EQ(DeviceNameOf(*ParseDosName("COM1", false)), DosDeviceName::kAbsent);
  EXPECT_EQ(DeviceNameOf(*ParseDosName("LPT1X", false)), DosDeviceName::kNone);
}

}  // namespace
}  // namespace vpc
