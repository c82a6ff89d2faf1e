// The page folder: PNG sheets numbered on from those already there, the raw stream appended,
// and the painted sheet's square pixels.

#include "frontend/printout/page_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/headless/png_file.h"
#include "frontend/printout/printout_page.h"

namespace printout {
namespace {

namespace fs = std::filesystem;

// Gives each test a new, empty directory of its own, so the sheet numbers it sees depend only on
// the files that test puts there.
class PageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "wt_pages_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
    // constant string.
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed clean-up there and does not throw out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  fs::path folder_;
};

// The length is given because the stream holds zero bytes: built from the pointer alone, the
// string would end after three characters.
const std::string kTwoSheets = std::string("\x1BK\x01\x00\x80\x0C\x1BK\x01\x00\x80", 11);

TEST_F(PageFolderTest, SheetsAreNumberedOnAndTheRawStreamIsAppended) {
  // Numbering goes on from the highest sheet present and leaves the gap below it: 7 exists, so the
  // new sheets are 8 and 9.
  std::ofstream(folder_ / "page-0007.png") << "earlier";
  std::ofstream(folder_ / kRawStreamName, std::ios::binary) << "old|";
  std::string why;
  auto pages = PageFolder::Open(folder_.string(), true, &why);
  ASSERT_NE(pages, nullptr) << why;
  const auto* bytes = reinterpret_cast<const uint8_t*>(kTwoSheets.data());
  // The form feed (0Ch) completes the first sheet; the dot after it has no form feed and waits for
  // Finish.
  EXPECT_TRUE(pages->Take({bytes, kTwoSheets.size()}));
  EXPECT_EQ(pages->pages_written(), 1);
  EXPECT_TRUE(pages->Finish());  // the second sheet, half printed
  EXPECT_EQ(pages->pages_written(), 2);
  EXPECT_EQ(Read(folder_ / "page-0007.png"), "earlier");
  EXPECT_TRUE(fs::exists(folder_ / "page-0008.png"));
  EXPECT_TRUE(fs::exists(folder_ / "page-0009.png"));
  EXPECT_EQ(Read(folder_ / kRawStreamName), "old|" + kTwoSheets);
}

TEST_F(PageFolderTest, APageOfNinePinDotsIsPaintedWithSquarePixels) {
  // One 120-dpi dot at column 10 on the 216-dpi grid: 1.8 pixels wide, a pin (3 rows) tall.
  PrintoutPage page(120, 216, kUnitsPerInch, kUnitsPerInch);
  // The dot starts at pixel 10 × 216 / 120 = 18, so pixel 17 must stay blank.
  page.Mark(10 * kUnitsPerInch / 120, 0, kUnitsPerInch / 120, kUnitsPerInch / 72);
  const fs::path path = folder_ / "sheet.png";
  ASSERT_TRUE(WritePagePng(path.string(), page));
  vpc::IndexedImage image;
  ASSERT_TRUE(vpc::ReadIndexedPng(path.string(), image));
  EXPECT_EQ(image.width, 216);
  EXPECT_EQ(image.height, 216);
  std::string column_18;
  for (int y = 0; y < 5; ++y) column_18 += image.pixels[static_cast<size_t>(y) * 216 + 18] ? '#' : '.';
  EXPECT_EQ(column_18, "###..");
  EXPECT_EQ(image.pixels[17], 0);
  EXPECT_EQ(image.palette[0], 0xFFFFFFu);
}

TEST_F(PageFolderTest, AFolderThatCannotBeMadeIsRefused) {
  std::ofstream(folder_ / "plik") << "x";
  std::string why;
  // A regular file stands where the parent folder would be, so creation fails whatever the user's
  // permissions.
  EXPECT_EQ(PageFolder::Open((folder_ / "plik" / "strony").string(), true, &why), nullptr);
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace printout
