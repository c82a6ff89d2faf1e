// The line reader: line ends, the line count, reading forward and back, and files that cannot
// be read.

#include "ui/line_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_fixture.h"
#include "platform/dos/dos_files.h"

namespace {

using vpc::testing::DosFixture;
using vpc::testing::WriteHostFile;

class LineFileTest : public DosFixture {
 protected:
  // Opens a file holding `content`; its lines 1..count as Get gives them.
  std::vector<std::string> LinesOf(const std::string& content) {
    // Written through the host folder behind drive C, then opened by its DOS path.
    WriteHostFile(c.path() / "LISTA.TXT", content);
    LineFile file;
    // EXPECT, because the ASSERT macros work only in functions that return void.
    EXPECT_TRUE(file.Open("C:\\LISTA.TXT"));
    std::vector<std::string> lines;
    for (int n = 1; n <= file.LineCount(); ++n) lines.push_back(file.Get(n));
    return lines;
  }
};

TEST_F(LineFileTest, LinesEndWithCrLfOrLfAndCtrlZEndsTheText) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not begin another, so "Dwa" gives the same two lines with or
  // without one after it. The Ctrl-Z literal is split in two because the D of "Dwa" would
  // otherwise be read as a further hex digit of the escape.
  const Case cases[] = {
      {"CR LF", "Jeden\r\nDwa\r\n", {"Jeden", "Dwa"}},
      {"last line without an end", "Jeden\r\nDwa", {"Jeden", "Dwa"}},
      {"LF alone", "Jeden\nDwa\n", {"Jeden", "Dwa"}},
      {"empty lines count", "\r\n\r\nTrzy\r\n", {"", "", "Trzy"}},
      {"empty file", "", {}},
      {"Ctrl-Z ends the text", "Jeden\r\n\x1A" "Dwa\r\n", {"Jeden"}},
      {"a CR inside a line stays", "a\rb\r\n", {"a\rb"}},
      {"code page 852 bytes pass", "\xA5\xA9\x88\r\n", {"\xA5\xA9\x88"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOf(c.content), c.lines) << c.name;
}

TEST_F(LineFileTest, LongLinesKeepTheirFirst255Characters) {
  const std::string long_line(300, 'x');
  // The 45 characters past the limit are dropped; they must not turn up as a line of their own
  // before "next".
  const std::vector<std::string> lines = LinesOf(long_line + "\r\nnext\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(LineFile::kMaxLineLength, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST_F(LineFileTest, LinesAreFoundInAnyOrderAndOutsideTheFileAreEmpty) {
  std::string content;
  for (int n = 1; n <= 40; ++n) content += "line " + std::to_string(n) + "\r\n";
  WriteHostFile(c.path() / "LISTA.TXT", content);
  LineFile file;
  ASSERT_TRUE(file.Open("C:\\LISTA.TXT"));
  EXPECT_EQ(file.LineCount(), 40);
  // Covers the next line, the same line twice, a jump back to the first, the last line, one step
  // back and longer jumps back.
  for (int n : {3, 4, 4, 1, 40, 39, 20, 2}) EXPECT_EQ(file.Get(n), "line " + std::to_string(n)) << n;
  // Lines count from 1, so 0 lies outside just as 41 does, the first number past the end.
  for (int n : {0, -1, 41, 1000}) EXPECT_EQ(file.Get(n), "") << n;
  EXPECT_EQ(file.Get(5), "line 5") << "after asking outside the file";
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Get(1), "");
  EXPECT_EQ(file.LineCount(), 0);
}

TEST_F(LineFileTest, MissingFileOrPathIsNotOpened) {
  LineFile file;
  EXPECT_FALSE(file.Open("C:\\BRAK.TXT"));
  EXPECT_FALSE(file.Open(""));
  EXPECT_FALSE(file.Open(nullptr));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Get(1), "");
}

TEST_F(LineFileTest, ClosingAndReopeningGivesTheHandleBack) {
  WriteHostFile(c.path() / "A.TXT", "a\r\n");
  WriteHostFile(c.path() / "B.TXT", "b\r\nc\r\n");
  // Far more opens than DOS has handles: each one is given back.
  for (int i = 0; i < 100; ++i) {
    LineFile file;
    ASSERT_TRUE(file.Open("C:\\A.TXT")) << i;
    // Opening a second file on the same object has to give back the handle of A.TXT; the handle of
    // B.TXT has to go back when the object ends with the round. If either were kept, the opens
    // would fail long before round 100.
    ASSERT_TRUE(file.Open("C:\\B.TXT")) << i;
    EXPECT_EQ(file.LineCount(), 2);
    EXPECT_EQ(file.Get(2), "c");
  }
  // The file was opened for reading only: it can be deleted while nothing holds it.
  EXPECT_EQ(vpc::DosDelete("C:\\B.TXT"), vpc::kDosOk);
}

}  // namespace
