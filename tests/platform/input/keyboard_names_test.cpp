/*
 * Checks the lookups between key names, characters and scan codes. KeyByName turns a name or a
 * single character into the pair the BIOS delivers, and the two scan code functions go between a
 * character and its key on the US layout, with 0 where there is none.
 */
#include "platform/input/keyboard_names.h"

#include <gtest/gtest.h>

#include <string>

namespace vpc {
namespace {

struct NameCase {
  std::string name;
  uint8_t scan;
  uint8_t character;
};

class KeyByNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyByNameTest, GivesThePairTheBiosDelivers) {
  const NameCase& c = GetParam();
  const std::optional<KeyCode> key = KeyByName(c.name);
  // Has to stop the test on an unknown name, because the lines below read through the optional.
  ASSERT_TRUE(key.has_value()) << c.name;
  EXPECT_EQ(key->scan, c.scan) << c.name;
  EXPECT_EQ(key->character, c.character) << c.name;
}

// Case does not matter in key names but does for a single character: a and A share scan code 1Eh
// and differ in the second byte.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyByNameTest,
    ::testing::Values(NameCase{"Enter", 0x1C, 0x0D}, NameCase{"Esc", 0x01, 0x1B}, NameCase{"Tab", 0x0F, 0x09},
                      NameCase{"Shift+Tab", 0x0F, 0x00}, NameCase{"Backspace", 0x0E, 0x08},
                      NameCase{"Delete", 0x53, 0}, NameCase{"Insert", 0x52, 0}, NameCase{"Up", 0x48, 0},
                      NameCase{"Down", 0x50, 0}, NameCase{"Left", 0x4B, 0}, NameCase{"Right", 0x4D, 0},
                      NameCase{"Home", 0x47, 0}, NameCase{"End", 0x4F, 0}, NameCase{"PgUp", 0x49, 0},
                      NameCase{"PgDn", 0x51, 0}, NameCase{"F1", 0x3B, 0}, NameCase{"F10", 0x44, 0},
                      NameCase{"F11", 0x85, 0}, NameCase{"F12", 0x86, 0}, NameCase{"Alt+A", 0x1E, 0},
                      NameCase{"Alt+Z", 0x2C, 0}, NameCase{"Ctrl+A", 0x1E, 0x01}, NameCase{"Ctrl+C", 0x2E, 0x03},
                      NameCase{"Ctrl+Z", 0x2C, 0x1A}, NameCase{"a", 0x1E, 'a'}, NameCase{"A", 0x1E, 'A'},
                      NameCase{"1", 0x02, '1'}, NameCase{"?", 0x35, '?'}, NameCase{"+", 0x0D, '+'},
                      NameCase{"F", 0x21, 'F'}, NameCase{"Space", 0x39, ' '},
                      NameCase{"enter", 0x1C, 0x0D}, NameCase{"alt+x", 0x2D, 0},
                      // Polish letters arrive in code page 852, with no key of the US layout.
                      NameCase{"ą", 0x00, 0xA5}, NameCase{"Ż", 0x00, 0xBD}, NameCase{"Ó", 0x00, 0xE0}));

TEST(KeyByName, RejectsUnknownNames) {
  // Function keys end at F12 and take no leading zero, a modifier needs a key after it, and Alt+1
  // is refused although TranslateKey has a code for it.
  for (const char* name : {"", "F0", "F13", "F01", "Alt+1", "Alt+", "Ctrl+Ą", "Enterr", "€", "ab"}) {
    EXPECT_FALSE(KeyByName(name).has_value()) << name;
  }
}

TEST(ScanCodeForCharacter, FindsTheUsKey) {
  EXPECT_EQ(ScanCodeForCharacter('q'), 0x10);
  EXPECT_EQ(ScanCodeForCharacter('M'), 0x32);
  // A shifted character gives the key it shares: ! sits on 1, scan code 02h.
  EXPECT_EQ(ScanCodeForCharacter('!'), 0x02);
  EXPECT_EQ(ScanCodeForCharacter('~'), 0x29);
  EXPECT_EQ(ScanCodeForCharacter(0x0D), 0x1C);
  EXPECT_EQ(ScanCodeForCharacter(0xA5), 0x00);
  EXPECT_EQ(LetterForScanCode(0x26), 'l');
  EXPECT_EQ(LetterForScanCode(0x27), 0);
}

}  // namespace
}  // namespace vpc
