/*
 * Checks that a screen rectangle saved to a file in four bands comes back pixel for pixel, and
 * that failing saves and restores leave nothing behind. The tests fill the screen with noise or
 * use it as it is, save through the DOS file layer, read or cut the file from the host side, and
 * restore. The program heap, the mouse hide counter and the count of open files are shared state,
 * so the tests look at them after success and failure alike.
 */
#include "ui/area_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"
#include "platform/video/bgi.h"
#include "ui/ui_fixture.h"

namespace {

namespace fs = std::filesystem;

class AreaFilesTest : public ui_testing::UiMachineTest {
 protected:
  std::string Read(const char* host_name) const { return vpc::testing::ReadHostFile(HostPath(host_name)); }
};

// Corners are inclusive: the size is x2 - x1 + 1 by y2 - y1 + 1.
struct Rectangle {
  int x1, y1, x2, y2;
};

class AreaRoundTripTest : public AreaFilesTest, public ::testing::WithParamInterface<Rectangle> {};

TEST_P(AreaRoundTripTest, FourBandsInTheGetImageLayoutDrawBackWhereTheyWereTaken) {
  const Rectangle r = GetParam();
  vpc::testing::FillNoise(vga);
  vpc::SetViewPort(0, 0, vpc::GetMaxX(), vpc::GetMaxY(), true);
  // Taken before the save, as the reference for the picture drawn back after the screen is
  // cleared.
  const std::vector<std::string> before = At(r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
  ASSERT_TRUE(SaveAreaToFile(r.x1, r.y1, r.x2, r.y2, "C:\\TEMP\\$D1.tmp"));

  // The file: exactly four images, bands of q + 1, q, q and the rest of the rows.
  const std::string file = Read("TEMP/$D1.TMP");
  // The last band takes what the division leaves over. For rows 0 to 453, q = 453 / 4 = 113, which
  // gives 114, 113, 113 and 453 - 339 = 114 rows, 454 in all.
  const int q = (r.y2 - r.y1) / 4;
  const int heights[4] = {q + 1, q, q, r.y2 - r.y1 - 3 * q};
  size_t offset = 0;
  int top = r.y1;
  for (int band = 0; band < 4; ++band) {
    ASSERT_LE(offset + 4, file.size());
    // Header words are little-endian: low byte first. An image starts with its width - 1 and
    // height - 1, which the next two checks rely on.
    const auto word = [&](size_t at) { return uint8_t(file[at]) | uint8_t(file[at + 1]) << 8; };
    EXPECT_EQ(word(offset), r.x2 - r.x1) << "band " << band;
    EXPECT_EQ(word(offset + 2), heights[band] - 1) << "band " << band;
    const uint32_t size = vpc::ImageSize(r.x1, top, r.x2, top + heights[band] - 1);
    std::vector<uint8_t> expected(size);
    // The screen still holds the noise here, so a fresh GetImage of the same band must give the
    // very bytes in the file.
    vpc::GetImage(r.x1, top, r.x2, top + heights[band] - 1, expected.data());
    EXPECT_EQ(file.substr(offset, size), std::string(expected.begin(), expected.end())) << "band " << band;
    offset += size;
    top += heights[band];
  }
  EXPECT_EQ(offset, file.size()) << "nothing after the fourth band";

  vpc::ClearDevice();
  ASSERT_TRUE(RestoreAreaFromFile(r.x1, r.y1, "C:\\TEMP\\$D1.tmp"));
  EXPECT_EQ(At(r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1), before);
  EXPECT_EQ(Px(r.x1, r.y2 + 1), 0) << "nothing drawn below";
  // Zero means each hide of the pointer was matched by a show; otherwise the pointer would stay
  // invisible or be drawn at the wrong time.
  EXPECT_EQ(mouse.hide_counter(), 0);
  EXPECT_GT(heap.free_bytes(), 0u);
  EXPECT_EQ(heap.free_bytes(), heap.size_bytes()) << "every band freed";
}

INSTANTIATE_TEST_SUITE_P(Rectangles, AreaRoundTripTest,
                         ::testing::Values(Rectangle{0, 0, 639, 453},    // a full-screen window
                                           Rectangle{13, 7, 90, 38},     // 32 rows: bands 8, 7, 7, 10
                                           Rectangle{101, 200, 102, 204}));  // the smallest: 2, 1, 1, 1 rows

TEST_F(AreaFilesTest, CoordinatesAreThoseOfTheViewport) {
  vpc::testing::FillNoise(vga);
  const std::vector<std::string> before = At(120, 80, 50, 40);
  vpc::SetViewPort(100, 50, 400, 300, true);
  // The viewport's origin (100, 50) plus (20, 30) is screen point (120, 80), and columns 20 to 69
  // by rows 30 to 69 make the 50 by 40 area read above.
  ASSERT_TRUE(SaveAreaToFile(20, 30, 69, 69, "C:\\TEMP\\AREA.TMP"));
  vpc::SetViewPort(0, 0, vpc::GetMaxX(), vpc::GetMaxY(), true);
  vpc::ClearDevice();
  // The restore must run under the same viewport as the save, because the file check above shows
  // only sizes and pixels in each band, not a position.
  vpc::SetViewPort(100, 50, 400, 300, true);
  ASSERT_TRUE(RestoreAreaFromFile(20, 30, "C:\\TEMP\\AREA.TMP"));
  EXPECT_EQ(At(120, 80, 50, 40), before);
}

TEST_F(AreaFilesTest, SaveFailsWithoutLeavingAFile) {
  EXPECT_FALSE(SaveAreaToFile(0, 0, 100, 100, "C:\\MISSING\\$D1.tmp"));
  EXPECT_FALSE(SaveAreaToFile(0, 0, 100, 100, nullptr));
  EXPECT_FALSE(SaveAreaToFile(0, 0, 100, 100, ""));

  // The heap cannot hold a band: the file is deleted again.
  const size_t hold_size = heap.largest_free_block() - 1000;
  // About 1000 bytes of the largest block stay free, far too few for a first band of 640 by 114
  // pixels.
  void* hold = vpc::GetMem(hold_size);
  ASSERT_NE(hold, nullptr);
  EXPECT_FALSE(SaveAreaToFile(0, 0, 639, 453, "C:\\TEMP\\$D1.tmp"));
  EXPECT_FALSE(fs::exists(HostPath("TEMP/$D1.TMP")));
  vpc::FreeMem(hold, hold_size);
  EXPECT_EQ(heap.free_bytes(), heap.size_bytes());
  EXPECT_EQ(mouse.hide_counter(), 0);
}

// Rows 10 to 13 give q = 3 / 4 = 0, so the second and third bands would have no rows. The second
// call has its left edge right of its right edge.
TEST_F(AreaFilesTest, SaveRefusesRectanglesTooSmallForFourBands) {
  // With fewer than five rows (or the corners the wrong way round) a band would be empty and
  // the bands would overlap when drawn back, painting rows outside the rectangle.
  EXPECT_FALSE(SaveAreaToFile(10, 10, 50, 13, "C:\\TEMP\\A.TMP"));
  EXPECT_FALSE(SaveAreaToFile(50, 10, 10, 40, "C:\\TEMP\\A.TMP"));
  EXPECT_FALSE(fs::exists(HostPath("TEMP/A.TMP")));
}

TEST_F(AreaFilesTest, RestoreFailsOnMissingEmptyAndTruncatedFiles) {
  // Counted first, so the last check shows that the failing paths close their files too.
  const int open_files = dos.files().open_count();
  EXPECT_FALSE(RestoreAreaFromFile(0, 0, "C:\\TEMP\\NONE.TMP"));
  vpc::testing::WriteHostFile(HostPath("TEMP/EMPTY.TMP"), "");
  EXPECT_FALSE(RestoreAreaFromFile(0, 0, "C:\\TEMP\\EMPTY.TMP"));

  ASSERT_TRUE(SaveAreaToFile(0, 0, 79, 99, "C:\\TEMP\\FULL.TMP"));
  const std::string full = Read("TEMP/FULL.TMP");
  // The cuts hit different reads: 3 bytes end inside the first four-byte header, half the file
  // ends in the third band, and the last cut takes one byte off the fourth.
  for (const size_t cut : {size_t{3}, full.size() / 2, full.size() - 1}) {
    vpc::testing::WriteHostFile(HostPath("TEMP/CUT.TMP"), full.substr(0, cut));
    EXPECT_FALSE(RestoreAreaFromFile(0, 0, "C:\\TEMP\\CUT.TMP")) << "cut at " << cut;
  }
  EXPECT_EQ(heap.free_bytes(), heap.size_bytes());
  EXPECT_EQ(mouse.hide_counter(), 0);
  EXPECT_EQ(dos.files().open_count(), open_files);
}

}  // namespace
