// The printer languages on small hand-made streams: where the dots land on the sheet, when a
// sheet comes out, and that a stream split anywhere renders the same.

#include "frontend/printout/printout_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace printout {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(static_cast<uint8_t>(v));
  return b;
}
Bytes S(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Every dot of a page as (x, y).
std::vector<std::pair<int, int>> Dots(const PrintoutPage& page) {
  std::vector<std::pair<int, int>> dots;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.Dot(x, y)) dots.emplace_back(x, y);
  return dots;
}

using Points = std::vector<std::pair<int, int>>;

TEST(EscPTest, EightPinColumnsAtTheirPinsAndLineSpacing) {
  // ESC 3 24: lines of 24/216 inch. Column 0 pins 0 and 7, column 1 pin 1; then a line feed
  // and one more column, 5 blanks (half an inch) in.
  const Bytes stream = Cat({B({0x1B, '@', 0x1B, '3', 24}), B({0x1B, '*', 1, 2, 0, 0x81, 0x40}), B({0x0A}),
                            S("     "), B({0x1B, 'L', 1, 0, 0x80}), B({0x0C})});
  const std::vector<PrintoutPage> pages = RenderPrintout(stream);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].dpi_x, 120);
  EXPECT_EQ(pages[0].dpi_y, 216);
  EXPECT_EQ(pages[0].width, 1020);   // 8.5 inches
  EXPECT_EQ(pages[0].height, 2376);  // 11 inches
  EXPECT_EQ(Dots(pages[0]), (Points{{0, 0}, {1, 3}, {0, 21}, {60, 24}}));
}

TEST(EscPTest, SixtyDpiDotsFillTwoColumnsAndNineDotImagesUseTheNinthPin) {
  const Bytes stream = Cat({B({0x1B, 'K', 1, 0, 0x80}), B({0x1B, '^', 1, 1, 0, 0x00, 0x80}), B({0x0C})});
  const std::vector<PrintoutPage> pages = RenderPrintout(stream);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Dots(pages[0]), (Points{{0, 0}, {1, 0}, {2, 24}}));
}

TEST(EscPTest, FxPassesInterleaveOnTheMicroStepGrid) {
  // Pass 1 after 1/216, pass 2 after 1/216 more: rows 0, 1, 2 of the grid.
  const Bytes stream = Cat({B({0x0D, 0x1B, 'J', 0, 0x1B, 'L', 1, 0, 0x80}), B({0x0D, 0x1B, 'J', 1, 0x1B, 'L', 1, 0, 0x80}),
                            B({0x0D, 0x1B, 'J', 1, 0x1B, 'L', 1, 0, 0x40}), B({0x0C})});
  const std::vector<PrintoutPage> pages = RenderPrintout(stream);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Dots(pages[0]), (Points{{0, 0}, {0, 1}, {0, 5}}));
}

TEST(EscPTest, SheetsComeOutAtFormFeedsAndRunOnPastThePageLength) {
  // A page of 6 lines of 1/6 inch: the seventh line feed starts a second sheet.
  const Bytes dot = B({0x1B, 'K', 1, 0, 0x80});
  const Bytes six = B({0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A});
  const Bytes stream = Cat({B({0x1B, '2', 0x1B, 'C', 6}), dot, six, dot, B({0x0A}), dot});
  const std::vector<PrintoutPage> pages = RenderPrintout(stream);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].height, 216);  // one inch
  EXPECT_EQ(Dots(pages[0]), (Points{{0, 0}, {1, 0}}));
  EXPECT_EQ(Dots(pages[1]), (Points{{0, 0}, {1, 0}, {0, 36}, {1, 36}}));  // at its top, a line down
  // Sheets that stay blank as the paper runs on give no page; a page length under an inch is
  // refused.
  EXPECT_EQ(RenderPrintout(Cat({B({0x1B, 'C', 6}), six, six, six, dot})).size(), 1u);
  EXPECT_EQ(RenderPrintout(Cat({B({0x1B, '3', 0, 0x1B, 'C', 100}), dot, six, dot})).size(), 1u);
  // Nothing printed, nothing moved: a form feed gives no sheet; paper moved: a blank sheet.
  EXPECT_TRUE(RenderPrintout(B({0x1B, '@', 0x0C})).empty());
  EXPECT_EQ(RenderPrintout(B({0x0A, 0x0C})).size(), 1u);
}

TEST(EscP2Test, RasterPlainAndRunLengthGiveTheSameDots) {
  // Two rows of 16 dots at 1/180 inch, after a move of 240/360 inch.
  const Bytes move = B({0x1B, '(', 'U', 1, 0, 10, 0x1B, '(', 'v', 2, 0, 240, 0});
  const Bytes plain = Cat({move, B({0x1B, '.', 0, 20, 20, 2, 16, 0, 0xF0, 0xF0, 0x00, 0x80}), B({0x0C})});
  // A run of two F0 bytes (count 257 − 2), then two bytes as they are (count 1).
  const Bytes packed = Cat({move, B({0x1B, '.', 1, 20, 20, 2, 16, 0, 0xFF, 0xF0, 1, 0x00, 0x80}), B({0x0C})});
  const std::vector<PrintoutPage> a = RenderPrintout(plain);
  const std::vector<PrintoutPage> b = RenderPrintout(packed);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].dpi_x, 180);
  const Points expected = {{0, 120}, {1, 120}, {2, 120}, {3, 120}, {8, 120},
                           {9, 120}, {10, 120}, {11, 120}, {8, 121}};
  EXPECT_EQ(Dots(a[0]), expected);
  EXPECT_EQ(Dots(b[0]), expected);
}

TEST(EscPTest, PageLengthsOverTwentyTwoInchesAreRefused) {
  // Sheet heights on the 216-row-per-inch grid after each page-length command and a form feed
  // (the paper moved, so a blank sheet comes out).
  struct Case {
    Bytes command;
    int height;
  };
  const Case cases[] = {
      {B({0x1B, 'C', 0, 22}), 22 * 216},
      {B({0x1B, 'C', 0, 23}), 11 * 216},
      {B({0x1B, '3', 255, 0x1B, 'C', 127}), 11 * 216},  // 127 lines of 255/216 inch
      {B({0x1B, '(', 'U', 1, 0, 255, 0x1B, '(', 'C', 2, 0, 0xFF, 0xFF}), 11 * 216},
      {B({0x1B, '(', 'U', 1, 0, 10, 0x1B, '(', 'C', 2, 0, 0xF0, 0x1E}), 22 * 216},  // 7920/360
  };
  for (const Case& c : cases) {
    const std::vector<PrintoutPage> pages = RenderPrintout(Cat({c.command, B({0x0A, 0x0C})}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].height, c.height);
  }
}

TEST(EscP2Test, ARasterFinerThan720DpiIsDrawnOnThe720DpiGrid) {
  // One dot of 1/3600 inch: the sheet is the 720-dpi one, not a grid of a billion cells.
  const std::vector<PrintoutPage> pages = RenderPrintout(B({0x1B, '.', 0, 1, 1, 1, 1, 0, 0x80}));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].dpi_x, 720);
  EXPECT_EQ(pages[0].height, 11 * 720);
  EXPECT_EQ(Dots(pages[0]), (Points{{0, 0}}));
}

TEST(PclTest, RasterRowsInEachCompressionAndScaledResolutions) {
  const Bytes start = S("\x1B" "E\x1B*t300R\x1B*r1A");
  struct Case {
    const char* name;
    Bytes rows;
  };
  const Case cases[] = {
      {"unencoded", S("\x1B*b0M\x1B*b2W\xC0\x01")},
      {"run-length", Cat({S("\x1B*b1M\x1B*b4W"), B({0, 0xC0, 0, 0x01})})},
      {"PackBits", Cat({S("\x1B*b2M\x1B*b3W"), B({1, 0xC0, 0x01})})},
      // Two bytes at offset 0 over the empty seed row of a new raster.
      {"delta row", Cat({S("\x1B*b3M\x1B*b3W"), B({0x20, 0xC0, 0x01})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PrintoutPage> pages = RenderPrintout(Cat({start, c.rows, S("\x1B*rC\x0C")}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].dpi_x, 300);
    EXPECT_EQ(pages[0].width, 2481);
    EXPECT_EQ(Dots(pages[0]), (Points{{0, 150}, {1, 150}, {15, 150}}));
  }
  // 150 dpi: each dot 2 × 2 (two cells wide, each cell two rows tall); a raster width of 1
  // cuts the row.
  const std::vector<PrintoutPage> coarse =
      RenderPrintout(S("\x1B" "E\x1B*t150R\x1B*r1S\x1B*r1A\x1B*b1W\xC0\x1B*b1W\x80\x0C"));
  ASSERT_EQ(coarse.size(), 1u);
  EXPECT_EQ(Dots(coarse[0]), (Points{{0, 150}, {1, 150}, {0, 152}, {1, 152}}));
  EXPECT_EQ(coarse[0].cells[150 * static_cast<size_t>(coarse[0].width)], 2);
}

TEST(PclTest, DeltaRowsChangeTheRowBefore) {
  // FF 01; then its byte 0 replaced by C0; then an empty delta row: the row before again.
  const std::vector<PrintoutPage> pages =
      RenderPrintout(Cat({S("\x1B" "E\x1B*t300R\x1B*r1A\x1B*b2W"), B({0xFF, 0x01}), S("\x1B*b3M\x1B*b2W"),
                          B({0x00, 0xC0}), S("\x1B*b0W\x0C")}));
  ASSERT_EQ(pages.size(), 1u);
  const Points expected = {{0, 150}, {1, 150}, {2, 150}, {3, 150}, {4, 150}, {5, 150}, {6, 150}, {7, 150}, {15, 150},
                           {0, 151}, {1, 151}, {15, 151}, {0, 152}, {1, 152}, {15, 152}};
  EXPECT_EQ(Dots(pages[0]), expected);
}

TEST(PclTest, AnOversizedRunLengthRowIsCutToThePage) {
  // 70 000 pairs of 256 black bytes would be 17 MB of row: the sheet gets one full black row.
  Bytes row = S("\x1B" "E\x1B*t300R\x1B*r1A\x1B*b1M\x1B*b140000W");
  for (int i = 0; i < 70000; ++i) row.insert(row.end(), {0xFF, 0xFF});
  const std::vector<PrintoutPage> pages = RenderPrintout(Cat({row, S("\x0C")}));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].dot_count, pages[0].width);
}

TEST(PclTest, ResetAndPaperSourceZeroEjectAPrintedPage) {
  const Bytes row = S("\x1B*b1W\x80");
  // The DeskJet job without its form feed: the finishing ESC &l0H ejects the sheet.
  EXPECT_EQ(RenderPrintout(Cat({S("\x1B" "E\x1B*r1A"), row, S("\x1B*rC\r\n\x1B&l0H")})).size(), 1u);
  // Two jobs, each starting with a reset: two sheets; a feed on the emptied page adds none.
  EXPECT_EQ(RenderPrintout(Cat({S("\x1B" "E"), row, S("\x1B" "E"), row, S("\x0C\x1B&l0H")})).size(), 2u);
}

TEST(PclTest, RasterPastTheFootOfThePageGoesOnOnANewSheet) {
  // A4 at 300 dpi has rows 0..3506: the row after row 3506 starts the next sheet at the top
  // margin.
  const std::vector<PrintoutPage> pages =
      RenderPrintout(S("\x1B" "E\x1B*t300R\x1B*p3506Y\x1B*r1A\x1B*b1W\x80\x1B*b1W\x40\x1B*rC\x0C"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Dots(pages[0]), (Points{{0, 3506}}));
  EXPECT_EQ(Dots(pages[1]), (Points{{1, 150}}));
}

TEST(PersonalityTest, APclResetAfterEpsonOutputStartsANewSheet) {
  const Bytes stream = Cat({B({0x1B, '@', 0x1B, 'K', 1, 0, 0x80}), S("\x1B" "E\x1B*b1W\x80\x0C")});
  const std::vector<PrintoutPage> pages = RenderPrintout(stream);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].dpi_y, 216);
  EXPECT_EQ(pages[1].dpi_y, 300);
}

TEST(RendererTest, AStreamSplitAnywhereRendersTheSame) {
  const Bytes stream = Cat({B({0x1B, '@', 0x1B, '3', 24, 0x1B, 'l', 2}), B({0x1B, '*', 1, 3, 0, 0x81, 0x42, 0x24}),
                            B({0x0A, 0x0D, 0x1B, '.', 1, 20, 20, 1, 8, 0, 0xFE, 0x55}), B({0x0C}),
                            S("\x1B" "E\x1B*r1A\x1B*b2M\x1B*b2W\xFF\xAA\x1B*rC\x0C")});
  const std::vector<PrintoutPage> whole = RenderPrintout(stream);
  ASSERT_EQ(whole.size(), 2u);
  std::vector<PrintoutPage> split;
  PrintoutRenderer renderer([&](PrintoutPage&& page) { split.push_back(std::move(page)); });
  for (uint8_t byte : stream) renderer.Feed({&byte, 1});
  renderer.Finish();
  ASSERT_EQ(split.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(Dots(split[i]), Dots(whole[i])) << "sheet " << i;
}

TEST(RendererTest, ACommandCutOffAtTheEndIsDroppedAndAPrintedSheetComesOutAtFinish) {
  const Bytes stream = Cat({B({0x1B, 'K', 1, 0, 0x80}), B({0x1B, '*', 1, 100, 0, 0xFF, 0xFF})});
  const std::vector<PrintoutPage> pages = RenderPrintout(stream);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].dot_count, 2);
}

}  // namespace
}  // namespace printout
