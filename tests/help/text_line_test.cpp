// ReadTextLine with its one-entry memory, and WholeFile.

#include "help/text_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "help/help_fixture.h"
#include "help/whole_file.h"
#include "platform/dos/program_heap.h"

namespace help_testing {
namespace {

// A beep stands for a failed open throughout these tests, so counting beeps with BeepsDuring tells
// whether ReadTextLine went to the file.
class TextLineTest : public HelpTest {};

TEST_F(TextLineTest, ReadsLineNOfTheFile) {
  // The third line is 130 characters long and comes back cut to 105. Lines count from 1, so 0 and
  // 4 both give an empty string for this three-line file.
  WriteText("WERTOLAN/KALK/OPISKALK.GAD", {"Pierwsza", "Druga linia", std::string(130, 'z')});
  const std::string path = Doc("KALK\\opisKalk.gad");
  EXPECT_EQ(ReadTextLine(path.c_str(), 2), "Druga linia");
  EXPECT_EQ(ReadTextLine(path.c_str(), 1), "Pierwsza");
  EXPECT_EQ(ReadTextLine(path.c_str(), 3), std::string(105, 'z'));
  EXPECT_EQ(ReadTextLine(path.c_str(), 0), "");
  EXPECT_EQ(ReadTextLine(path.c_str(), 4), "");
}

TEST_F(TextLineTest, TheSameLineAgainDoesNotOpenTheFile) {
  WriteText("WERTOLAN/OPIS.GAD", {"raz", "dwa"});
  const std::string path = Doc("opis.gad");
  EXPECT_EQ(ReadTextLine(path.c_str(), 2), "dwa");
  // With the file gone, an equal text and no beep can only come from the remembered line.
  std::filesystem::remove(Host("WERTOLAN/OPIS.GAD"));
  std::string again;
  EXPECT_EQ(BeepsDuring([&] { again = ReadTextLine(path.c_str(), 2); }), 0);
  EXPECT_EQ(again, "dwa");
  // Another line needs the file, which is gone now.
  std::string other = "?";
  EXPECT_EQ(BeepsDuring([&] { other = ReadTextLine(path.c_str(), 1); }), 1);
  EXPECT_EQ(other, "");
}

TEST_F(TextLineTest, MissingFileBeepsEveryTime) {
  const std::string path = Doc("brak.gad");
  for (int i = 0; i < 2; ++i) {
    std::string text = "?";
    EXPECT_EQ(BeepsDuring([&] { text = ReadTextLine(path.c_str(), 1); }), 1);
    EXPECT_EQ(text, "");
  }
}

TEST_F(TextLineTest, WholeFileHoldsTheFileInTheProgramHeap) {
  std::string content;
  // 7 is odd, so the bytes run through all 256 values, zero included, before repeating. 70000
  // bytes also exceed what a 16-bit size can count.
  for (int i = 0; i < 70000; ++i) content += static_cast<char>(i * 7);
  vpc::testing::WriteHostFile(Host("WERTOLAN/SAPER.BIN"), content);
  const size_t free_before = vpc::MemAvail();

  WholeFile file;
  ASSERT_TRUE(file.Open(Doc("saper.bin").c_str()));
  EXPECT_EQ(file.size(), content.size());
  const uint8_t* data = file.Load();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), content.size()), content);
  // Less than the old amount minus 70000 plus 1 means that at least 70000 bytes were taken.
  EXPECT_LT(vpc::MemAvail(), free_before - content.size() + 1);
  file.Release();
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(vpc::MemAvail(), free_before);
}

TEST_F(TextLineTest, WholeFileFailuresLeaveNothingBehind) {
  WholeFile file;
  EXPECT_FALSE(file.Open(Doc("brak.bin").c_str()));
  EXPECT_EQ(file.Load(), nullptr);

  vpc::testing::WriteHostFile(Host("WERTOLAN/PUSTY.BIN"), "");
  const size_t free_before = vpc::MemAvail();
  ASSERT_TRUE(file.Open(Doc("pusty.bin").c_str()));
  // An empty file opens normally; it is Load that refuses it, closing the file as it does so.
  EXPECT_EQ(file.Load(), nullptr);
  EXPECT_FALSE(file.is_open());  // given back and closed
  EXPECT_EQ(vpc::MemAvail(), free_before);

  // More than the heap holds.
  vpc::testing::WriteHostFile(Host("WERTOLAN/DUZY.BIN"), std::string(vpc::MaxAvail() + 1, 'x'));
  // The file is one byte larger than the largest free block. Open still succeeds, and the lack of
  // room shows only in Load.
  ASSERT_TRUE(file.Open(Doc("duzy.bin").c_str()));
  EXPECT_EQ(file.Load(), nullptr);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(vpc::MemAvail(), free_before);
}

}  // namespace
}  // namespace help_testing
