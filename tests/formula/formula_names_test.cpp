#include "formula/formula_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormulaNamesTest, UpperCaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCaseName("sin_x1").View(), "SIN_X1");
  EXPECT_EQ(UpperCaseName("\xA5z").View(), "\xA5Z");  // code page 852 letters stay as they are
  EXPECT_EQ(UpperCaseName(std::string(300, 'a')).View(), std::string(255, 'A'));
}

TEST(FormulaNamesTest, ValidNames) {
  struct NameCase {
    const char* name;
    bool plain;     // as a variable, constant or function name
    bool operator_; // as an operator name
  };
  const NameCase cases[] = {
      {"x", true, true},
      {"Sin", true, true},
      {"_x1", true, true},
      {"x1", true, true},
      {"1x", false, true},  // a word operator may begin with a digit
      {"", false, false},
      {"a-b", false, false},
      {"x y", false, false},
      {"\xA5", false, true},  // a code page 852 letter is a symbol
      {"<=", false, true},
      {"!=", false, true},
      {"<>", false, true},
      {"*x", false, false},
      {"*(", false, false},
      {"* ", false, false},
      {"*-", false, true},  // only blank, brackets, digits, letters and "_" may not follow
      {"#", false, true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidName(c.name), c.plain);
    EXPECT_EQ(IsValidOperatorName(c.name), c.operator_);
  }
  EXPECT_TRUE(IsValidName(std::string(255, 'a')));
  EXPECT_FALSE(IsValidName(std::string(256, 'a')));
}

}  // namespace
