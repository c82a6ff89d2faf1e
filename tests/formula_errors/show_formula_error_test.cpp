/*
 * Checks how the four-line description of a formula error is taken from a text file and how the
 * error box is shown. The fixture writes its own file of numbered lines, so a result tells which
 * line it came from. The box test queues its steps first, because ShowFormulaError keeps control
 * until the box is closed.
 */
#include "formula_errors/show_formula_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "help/text_line.h"
#include "ui/dialog_fixture.h"
#include "ui/windows.h"

namespace {

class ShowFormulaErrorTest : public ui_testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ForgetTextLine();
  }

  // errOpis.inf with `codes` groups of five lines "code N line K", line 2 of code 2 long.
  void WriteDescriptions(int codes) {
    std::filesystem::create_directories(HostPath("WERTOLAN/ANALIZAT"));
    std::ofstream file(HostPath("WERTOLAN/ANALIZAT/ERROPIS.INF"), std::ios::binary);
    for (int code = 1; code <= codes; ++code) {
      for (int line = 1; line <= 5; ++line) {
        std::string text = "code " + std::to_string(code) + " line " + std::to_string(line);
        // 13 + 80 = 93 characters, well past the 55 that a description keeps of a line.
        if (code == 2 && line == 2) text += std::string(80, 'x');
        file << text << "\r\n";
      }
    }
  }
};

TEST_F(ShowFormulaErrorTest, DescriptionIsTheFourLinesOfTheCodesGroupCutTo55) {
  WriteDescriptions(3);
  // Groups take five lines, so code 2 starts after (2 - 1) * 5 = 5 lines; the group's fifth line
  // is left out.
  const auto lines = FormulaErrorDescription(2);
  EXPECT_EQ(lines[0], "code 2 line 1");
  EXPECT_EQ(lines[1].size(), 55u);
  EXPECT_EQ(lines[1].substr(0, 13), "code 2 line 2");
  EXPECT_EQ(lines[3], "code 2 line 4");
}

TEST_F(ShowFormulaErrorTest, MissingLinesAndCodeZeroAreEmpty) {
  WriteDescriptions(1);
  for (const std::string& line : FormulaErrorDescription(2)) EXPECT_EQ(line, "");
  for (const std::string& line : FormulaErrorDescription(0)) EXPECT_EQ(line, "");
}

TEST_F(ShowFormulaErrorTest, ShowsTheBoxTitledBladAndReturnsWhenClosed) {
  WriteDescriptions(15);
  std::string title_seen;
  Steps({[&] {
           ASSERT_NE(TopWindow, nullptr);
           title_seen = TopWindow->title;
         },
         Enter()});
  ShowFormulaError(7);
  EXPECT_EQ(title_seen, "B\x88\xA5" "d");  // "Błąd" in code page 852
  EXPECT_EQ(TopWindow, nullptr);
}

}  // namespace
