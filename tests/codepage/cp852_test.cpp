/*
 * Checks the code page 852 conversions: Polish letters against fixed bytes in both directions, the
 * 256 codes through Unicode and back, and text without a code, which is replaced and counted.
 */
#include "codepage/cp852.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp852, PolishLettersRoundTrip) {
  // Both cases of every Polish letter, with their code page 852 codes.
  const std::string utf8 = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
  const std::string cp852 = "\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD";
  EXPECT_EQ(codepage::Utf8ToCp852(utf8), cp852);
  EXPECT_EQ(codepage::Cp852ToUtf8(cp852), utf8);
}

TEST(Cp852, EveryCodeRoundTrips) {
  for (int code = 0; code < 256; ++code) {
    const auto back = codepage::UnicodeToCp852(codepage::Cp852ToUnicode(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp852, UnknownAndMalformedBecomeReplacement) {
  int bad = 0;
  // The euro sign has no code here and \xC3 is a lead byte without its continuation; each becomes
  // one '?' and adds one to bad.
  EXPECT_EQ(codepage::Utf8ToCp852("a€b\xC3", '?', &bad), "a?b?");
  EXPECT_EQ(bad, 2);
}

}  // namespace
