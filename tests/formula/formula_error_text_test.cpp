#include "formula/formula_error_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "codepage/cp852.h"

namespace {

using Lines = std::array<std::string, 4>;

TEST(FormulaErrorTextTest, TakesTheFourLinesOfACode) {
  std::string file;
  for (int line = 1; line <= 10; ++line) file += "line " + std::to_string(line) + "\r\n";
  EXPECT_EQ(FormulaErrorLines(file, 1), (Lines{"line 1", "line 2", "line 3", "line 4"}));
  EXPECT_EQ(FormulaErrorLines(file, 2), (Lines{"line 6", "line 7", "line 8", "line 9"}));
  EXPECT_EQ(FormulaErrorLines(file, 3), (Lines{}));  // beyond the end
  EXPECT_EQ(FormulaErrorLines(file, 0), (Lines{}));
  EXPECT_EQ(FormulaErrorLines("", 1), (Lines{}));
}

TEST(FormulaErrorTextTest, LineEndsCutsAndEndOfText) {
  EXPECT_EQ(FormulaErrorLines("a\nb\rc\r\n\r\nz", 1), (Lines{"a", "b", "c", ""}));
  EXPECT_EQ(FormulaErrorLines("a\r\nb", 1), (Lines{"a", "b", "", ""}));
  EXPECT_EQ(FormulaErrorLines("a\r\nb\x1A\r\nc", 1), (Lines{"a", "b", "", ""}));
  std::string long_line(80, 'x');
  EXPECT_EQ(FormulaErrorLines(long_line, 1)[0], std::string(55, 'x'));
}

// The shipped file: five lines per code 1..15, code page 852 with CR LF, each description line
// within 55 characters and the first line of every code filled.
TEST(FormulaErrorTextTest, ShippedDescriptions) {
  const char* data_dir = std::getenv("WT_DATA_DIR");
  ASSERT_NE(data_dir, nullptr) << "run through CTest, which sets WT_DATA_DIR";
  std::ifstream in(std::string(data_dir) + "/ANALIZAT/errOpis.inf", std::ios::binary);
  ASSERT_TRUE(in) << "build the data target";
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // Every line ends in CR LF and holds at most 55 characters.
  size_t line_count = 0;
  size_t start = 0;
  for (size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1) {
    ++line_count;
    ASSERT_GT(end, start) << "line " << line_count << " lacks its CR";
    EXPECT_EQ(file[end - 1], '\r') << "line " << line_count;
    EXPECT_LE(end - 1 - start, kFormulaErrorLineLength) << "line " << line_count;
  }
  EXPECT_EQ(start, file.size()) << "text after the last line end";
  EXPECT_EQ(line_count, 75u);
  for (int code = 1; code <= 15; ++code) {
    SCOPED_TRACE(code);
    Lines lines = FormulaErrorLines(file, static_cast<uint8_t>(code));
    EXPECT_FALSE(lines[0].empty());
  }
  // Polish letters arrive as code page 852: "Dzielenie przez zero." opens code 10, and
  // "Brak pamięci." code 2.
  EXPECT_EQ(FormulaErrorLines(file, 10)[0], "Dzielenie przez zero.");
  EXPECT_EQ(codepage::Cp852ToUtf8(FormulaErrorLines(file, 2)[0]), "Brak pamięci.");
}

}  // namespace
