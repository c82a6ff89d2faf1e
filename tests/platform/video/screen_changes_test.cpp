/*
 * Checks the record of which 16 × 16 pixel cells of the screen have changed, 30 bands of 40 cells.
 * The first tests mark rectangles and plane bytes on a ScreenChanges alone. The later ones draw on
 * an emulated VGA, take its reported changes and compare them with what really differs between two
 * snapshots. A missed cell would leave stale pixels wherever only the reported cells are converted
 * again.
 */
#include "platform/video/screen_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/video/bgi.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

// The marked cells as (band, cell) pairs, for readable comparisons.
using Cells = std::vector<std::pair<int, int>>;
// Lists cells by band and then by cell, so expected lists must be written in that order to compare
// equal.
Cells MarkedCells(const ScreenChanges& changes) {
  Cells cells;
  for (int b = 0; b < ScreenChanges::kBands; ++b) {
    for (int c = 0; c < ScreenChanges::kCellsPerBand; ++c) {
      if (changes.cell(b, c)) cells.emplace_back(b, c);
    }
  }
  return cells;
}

TEST(ScreenChangesTest, RectanglesMarkTheCellsTheyTouchOnTheScreenOnly) {
  struct Case {
    int x1, y1, x2, y2;
    Cells cells;
  };
  // Both corners are inclusive: 15,15 to 16,16 crosses a cell border each way and touches four
  // cells. Parts off the screen are cut away, so -20,470 to 5,900 leaves x 0 to 5 in band 29.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, {{0, 0}}},
      {15, 15, 16, 16, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {639, 479, 639, 479, {{29, 39}}},
      {-20, 470, 5, 900, {{29, 0}}},
      {5, 5, 4, 5, {}},     // empty
      {640, 0, 700, 9, {}},  // beside the screen
      {0, -9, 9, -1, {}},    // above it
  };
  for (const Case& c : cases) {
    ScreenChanges changes;
    changes.MarkRect(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(MarkedCells(changes), c.cells) << c.x1 << "," << c.y1 << " .. " << c.x2 << "," << c.y2;
  }
  ScreenChanges all;
  all.MarkRect(-1, -1, 1000, 1000);
  EXPECT_TRUE(all.All());
}

TEST(ScreenChangesTest, PlaneBytesMarkTheirCellAndOffscreenMemoryNothing) {
  ScreenChanges changes;
  changes.MarkPlaneByte(0);
  changes.MarkPlaneByte(79);             // the end of row 0
  // A row has 80 bytes of 8 pixels. Byte 2 of row 16 starts at pixel 16, so band and cell are both
  // 16 / 16 = 1.
  changes.MarkPlaneByte(16 * 80 + 2);    // row 16, pixels 16..23
  EXPECT_EQ(MarkedCells(changes), (Cells{{0, 0}, {0, 39}, {1, 1}}));
  ScreenChanges beyond;
  // 80 * 480 is the first offset after the last visible row.
  beyond.MarkPlaneByte(80 * 480);  // video memory past the visible screen
  EXPECT_FALSE(beyond.Any());
}

TEST(ScreenChangesTest, AddMergesAndClearEmpties) {
  ScreenChanges a, b;
  a.MarkRect(0, 0, 0, 0);
  b.MarkRect(639, 479, 639, 479);
  a.Add(b);
  EXPECT_EQ(MarkedCells(a), (Cells{{0, 0}, {29, 39}}));
  a.Clear();
  EXPECT_FALSE(a.Any());
}

// Every pixel a drawing operation changes lies in a cell the VGA reports as changed, with and
// without a clipping viewport.
struct DrawCase {
  const char* name;
  // Runs with the viewport's corner at 100,90, so its coordinates are relative to that point.
  std::function<void()> draw;
};

class VgaChangeTrackingTest : public testing::GraphicsTest,
                              public ::testing::WithParamInterface<std::tuple<DrawCase, bool>> {};

// Compares snapshots taken before and after one operation. The check runs one way: a reported cell
// may hold no changed pixel, but a changed pixel in an unreported cell fails.
TEST_P(VgaChangeTrackingTest, EveryChangedPixelIsInAReportedCell) {
  const auto& [draw_case, clip] = GetParam();
  // On an even ground some operations, such as clearing the viewport, might change no pixel at
  // all.
  testing::FillNoise(vga);
  SetViewPort(100, 90, 400, 300, clip);
  SetColor(14);
  // Drops the changes noted while the noise was written; otherwise the whole screen would already
  // count as reported.
  vga.TakeFrameChanged();
  const std::vector<uint8_t> before = testing::Snapshot(vga);
  draw_case.draw();
  ScreenChanges reported;
  vga.TakeChanges(reported);
  const std::vector<uint8_t> after = testing::Snapshot(vga);
  int changed_pixels = 0;
  for (int y = 0; y < Vga::kHeight; ++y) {
    for (int x = 0; x < Vga::kWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * Vga::kWidth + x;
      if (before[i] == after[i]) continue;
      ++changed_pixels;
      ASSERT_TRUE(reported.cell(y / ScreenChanges::kCellPixels, x / ScreenChanges::kCellPixels))
          << draw_case.name << ": pixel " << x << "," << y << " changed in an unreported cell";
    }
  }
  // Without this, an operation that drew nothing would pass the loop unnoticed.
  EXPECT_GT(changed_pixels, 0) << draw_case.name << " drew nothing";
  // Marking every cell would satisfy the loop too, so that shortcut is ruled out here.
  EXPECT_FALSE(reported.All()) << draw_case.name << " reported the whole screen";
}

// Captured on first use, inside a running test, because GetImage needs graphics to be started.
// Later cases reuse the same bytes, 21 × 10 pixels of whatever the screen held then.
const std::vector<uint8_t>& SmallImage() {
  static const std::vector<uint8_t> image = [] {
    std::vector<uint8_t> bitmap(ImageSize(0, 0, 20, 9));
    GetImage(0, 0, 20, 9, bitmap.data());
    return bitmap;
  }();
  return image;
}

// The table is built before any machine exists, so the calls are wrapped in lambdas and run later.
// Several reach beyond the viewport: the bar starts at -30, which is screen x 70, and appears
// there only without clipping.
const DrawCase kDrawCases[] = {
    {"bar", [] { Bar(-30, 10, 50, 20); }},
    {"line", [] { Line(-50, 250, 350, 150); }},
    {"thick line", [] {
       SetLineStyle(kSolidLn, 0, kThickWidth);
       Line(10, 10, 10, 100);
     }},
    {"line to", [] {
       MoveTo(200, 5);
       LineTo(5, 40);
     }},
    {"thick rectangle", [] {
       // The corners are given in reverse order, right before left and bottom before top, so the
       // marking has to cope with that too.
       SetLineStyle(kSolidLn, 0, kThickWidth);
       Rectangle(150, 100, 20, 30);
     }},
    {"poly", [] {
       const PointType points[] = {{10, 10}, {60, 90}, {-20, 40}};
       DrawPoly(3, points);
     }},
    {"pixel", [] { PutPixel(299, 209, 3); }},
    {"xor image", [] { PutImage(33, 47, SmallImage().data(), kXorPut); }},
    {"image half outside", [] { PutImage(295, -4, SmallImage().data(), kXorPut); }},
    {"text", [] { OutTextXY(20, 30, "Ala ma kota"); }},
    {"vertical centred text", [] {
       SetTextStyle(0, kVertDir, 2);
       SetTextJustify(kCenterText, kCenterText);
       OutTextXY(150, 100, "Wertolan");
     }},
    {"pie slice", [] { PieSlice(80, 80, 30, 200, 40); }},
    {"viewport cleared", [] { ClearViewPort(); }},
};

// Pairs each operation with clipping off and on.
INSTANTIATE_TEST_SUITE_P(Operations, VgaChangeTrackingTest,
                         ::testing::Combine(::testing::ValuesIn(kDrawCases), ::testing::Bool()));

using VgaChangesTest = testing::GraphicsTest;

TEST_F(VgaChangesTest, ProgramWritesAndPaletteChangesAreReported) {
  vga.TakeFrameChanged();
  vga.Write(16 * 80 + 3, 0xFF);  // through the graphics controller: row 16, pixels 24..31
  ScreenChanges changes;
  vga.TakeChanges(changes);
  EXPECT_EQ(MarkedCells(changes), (Cells{{1, 1}}));

  SetRGBPalette(5, 10, 20, 30);  // every pixel may show another colour
  ScreenChanges after_palette;
  vga.TakeChanges(after_palette);
  EXPECT_TRUE(after_palette.All());
  // The previous TakeChanges emptied the record, so the full report below is due to ClearDevice
  // alone.
  ClearDevice();
  ScreenChanges after_clear;
  vga.TakeChanges(after_clear);
  EXPECT_TRUE(after_clear.All());
}

TEST_F(VgaChangesTest, RenderingMarkedCellsConvertsThoseAndLeavesTheRest) {
  testing::FillNoise(vga);
  const std::vector<uint8_t> full = testing::Snapshot(vga);
  // EEh cannot be a colour number, which ends at 15, so a byte that was never written stays
  // recognisable.
  std::vector<uint8_t> partial(full.size(), 0xEE);
  ScreenChanges cells;
  cells.MarkRect(16, 0, 47, 15);     // band 0, cells 1 and 2
  cells.MarkRect(624, 464, 639, 479);  // the last cell
  vga.RenderIndexed(partial.data(), cells);
  for (int y = 0; y < Vga::kHeight; ++y) {
    for (int x = 0; x < Vga::kWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * Vga::kWidth + x;
      const bool marked = cells.cell(y / 16, x / 16);
      ASSERT_EQ(partial[i], marked ? full[i] : 0xEE) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace vpc
