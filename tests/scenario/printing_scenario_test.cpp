// Printing as a user meets it: with --printer DIR, the help page's "print all pages" comes out
// in DIR as a PNG sheet with the raw stream beside it, and printview turns that stream into
// the same sheet. Without a printer the printer test warns first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramRun;
using scenario::ReadAll;

// The "Pomoc" icon's first topic, then its print button (under the text, left of the help
// icon), the printer test box, and item 1 of the print menu: all pages.
constexpr char kPrintHelpTopic[] =
    "wait 1500 ms\n"
    "click 258 140\n"
    "wait 300 ms\n"
    "key Enter\n"
    "wait 700 ms\n"
    "click 190 376\n"
    "wait 500 ms\n"
    "shot box\n"
    "key Enter\n"
    "wait 300 ms\n"
    "key Enter\n"
    "wait 2000 ms\n"
    "key Esc\n"
    "wait 300 ms\n";

class PrintingScenarioTest : public ProgramRun {
 protected:
  fs::path pages() const { return dir_ / "wydruki"; }
};

TEST_F(PrintingScenarioTest, AllPagesOfAHelpTopicComeOutAsASheetThePrintViewerRendersAlike) {
  ASSERT_EQ(Run({"--printer", pages().string()}, kPrintHelpTopic), 0) << Stderr();
  ASSERT_TRUE(fs::exists(pages() / "page-0001.png")) << "no sheet printed";
  EXPECT_FALSE(fs::exists(pages() / "page-0002.png"));  // the topic's pages run on one sheet
  vpc::IndexedImage sheet;
  ASSERT_TRUE(vpc::ReadIndexedPng((pages() / "page-0001.png").string(), sheet));
  // Epson FX (the default) on 8.5 × 70/6 inches, at 216 dots per inch.
  EXPECT_EQ(sheet.width, 1836);
  EXPECT_EQ(sheet.height, 2520);
  int black = 0;
  for (uint8_t p : sheet.pixels) black += p;
  EXPECT_GT(black, 20000) << "the text of the page is printed";

  const fs::path again = dir_ / "ponownie";
  const std::string command = std::string("'") + WT_PRINTVIEW + "' '" + (pages() / "lpt1.raw").string() + "' '" +
                              again.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadAll(again / "page-0001.png"), ReadAll(pages() / "page-0001.png"));
}

TEST_F(PrintingScenarioTest, WithoutAPrinterTheTestBoxWarns) {
  ASSERT_EQ(Run({}, kPrintHelpTopic), 0) << Stderr();
  const vpc::IndexedImage off_line_box = Shot("box");
  ASSERT_EQ(Run({"--printer", pages().string()}, kPrintHelpTopic), 0) << Stderr();
  const vpc::IndexedImage ready_box = Shot("box");
  // Five lines of advice against one line: the boxes differ in many pixels.
  int differing = 0;
  for (size_t i = 0; i < ready_box.pixels.size(); ++i) differing += ready_box.pixels[i] != off_line_box.pixels[i];
  EXPECT_GT(differing, 2000);
  // Only the run with the printer printed: one sheet, from one run.
  EXPECT_TRUE(fs::exists(pages() / "page-0001.png"));
  EXPECT_FALSE(fs::exists(pages() / "page-0002.png"));
}

}  // namespace
