/*
 * Checks the size, layout and drawing of images saved from the screen. ImageSize gives the buffer
 * length, GetImage fills the buffer from a rectangle, and PutImage draws it at a new position with
 * a chosen operation. A buffer holds a 4-byte header, then for each row four planes from 3 down to
 * 0, each padded to whole bytes, and a final unused word. Positions are relative to the viewport,
 * and pixels outside the image or the clipping area must stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/bgi.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using Rows = std::vector<std::string>;
using BgiImageTest = testing::GraphicsTest;

struct SizeCase {
  int x1, y1, x2, y2;
  uint32_t expected;
};

class BgiImageSizeTest : public testing::GraphicsTest,
                         public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BgiImageSizeTest, IsHeaderRowsOfFourPlanesAndTheUnusedWord) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.expected)
      << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

// 13 pixels need 2 bytes per plane, so 14 rows take 14 * 4 * 2 bytes. A 640-pixel row takes 320
// bytes: 204 rows come to 65286 bytes and fit, while 205 would need 65606, so the size is 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BgiImageSizeTest,
    ::testing::Values(SizeCase{0, 0, 0, 0, 4 + 1 * 4 * 1 + 2},
                      SizeCase{0, 0, 7, 0, 4 + 1 * 4 * 1 + 2},
                      SizeCase{0, 0, 8, 0, 4 + 1 * 4 * 2 + 2},
                      SizeCase{10, 10, 41, 41, 518},                   // 32 × 32: one .ani frame
                      SizeCase{100, 50, 112, 63, 4 + 14 * 4 * 2 + 2},  // 13 × 14
                      SizeCase{41, 41, 10, 10, 518},                   // corners reversed
                      SizeCase{0, 0, 639, 203, 4 + 204 * 4 * 80 + 2},  // most full rows
                      SizeCase{0, 0, 639, 204, 0}));                   // over 64 KiB

TEST_F(BgiImageTest, ImageOver64KiBIsAnError) {
  EXPECT_EQ(ImageSize(0, 0, 639, 479), 0u);
  EXPECT_EQ(GraphResult(), kGrError);
}

TEST_F(BgiImageTest, GetImageUsesThePlanarLayout) {
  // Pixels in a 10 × 2 rectangle at (3, 5): colour 8 at its (0, 0), 1 at (9, 0), 15 at (1, 1),
  // 6 at (8, 1).
  PutPixel(3, 5, 8);
  PutPixel(12, 5, 1);
  PutPixel(4, 6, 15);
  PutPixel(11, 6, 6);
  PutPixel(13, 5, 15);  // just outside: must not appear
  // The 0xCC filling exposes any byte GetImage leaves unwritten, the unused word included, which
  // must come out as 0.
  std::vector<uint8_t> image(ImageSize(3, 5, 12, 6), 0xCC);
  ASSERT_EQ(image.size(), 4u + 2 * 4 * 2 + 2);
  GetImage(3, 5, 12, 6, image.data());
  // Colour 8 sets only plane 3, giving 0x80 at column 0; colour 1 at column 9 is bit 6 of plane
  // 0's second byte, 0x40. In row 1, colour 6 at column 8 sets 0x80 in planes 2 and 1.
  const std::vector<uint8_t> expected = {
      9,    0,    1,    0,                             // width − 1, height − 1
      0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // row 0: planes 3, 2, 1, 0
      0x40, 0x00, 0x40, 0x80, 0x40, 0x80, 0x40, 0x00,  // row 1
      0,    0};
  EXPECT_EQ(image, expected);
}

TEST_F(BgiImageTest, GetImageIsRelativeToTheViewport) {
  PutPixel(50, 60, 7);
  SetViewPort(40, 50, 100, 100, true);
  std::vector<uint8_t> image(ImageSize(0, 0, 15, 15));
  // Viewport (10, 10) is screen (50, 60), where colour 7 has planes 2, 1 and 0 set; with one
  // pixel, bytes 4 to 7 are the four planes.
  GetImage(10, 10, 10, 10, image.data());
  EXPECT_EQ(image[4] >> 7, 0);  // plane 3
  EXPECT_EQ(image[5] >> 7, 1);
  EXPECT_EQ(image[6] >> 7, 1);
  EXPECT_EQ(image[7] >> 7, 1);
}

TEST_F(BgiImageTest, PutImageRoundTripsExactlyAtAnyAlignment) {
  testing::FillNoise(vga, 99);
  const std::vector<std::string> original = At(13, 7, 100, 100);
  std::vector<uint8_t> image(ImageSize(13, 7, 112, 106));
  GetImage(13, 7, 112, 106, image.data());
  // These start at pixels 5, 0, 3, 0 and 3 within a byte; 539 is also the largest x that leaves a
  // neighbour on the right, at column 639.
  for (int x : {13, 200, 203, 0, 539}) {
    SetFillStyle(kSolidFill, 0);
    Bar(x, 300, x + 99, 399);
    const int left = x > 0 ? Px(x - 1, 300) : -1;
    const int right = Px(x + 100, 399);
    PutImage(x, 300, image.data(), kCopyPut);
    EXPECT_EQ(At(x, 300, 100, 100), original) << "at x " << x;
    if (x > 0) {
      EXPECT_EQ(Px(x - 1, 300), left) << "at x " << x;
    }
    EXPECT_EQ(Px(x + 100, 399), right) << "at x " << x;
    std::vector<uint8_t> again(image.size());
    GetImage(x, 300, x + 99, 399, again.data());
    EXPECT_EQ(again, image) << "at x " << x;
  }
}

TEST_F(BgiImageTest, PutImageLeavesPixelsBesideTheImageAlone) {
  SetFillStyle(kSolidFill, 9);
  Bar(0, 0, 40, 10);
  std::vector<uint8_t> image(ImageSize(0, 0, 2, 0));
  SetFillStyle(kSolidFill, 4);
  Bar(100, 100, 102, 100);
  GetImage(100, 100, 102, 100, image.data());
  // Columns 6 to 8 straddle two screen bytes, and the 5 padding bits of the image's single-byte
  // planes must not reach the screen.
  PutImage(6, 5, image.data(), kCopyPut);
  EXPECT_EQ(At(4, 5, 7, 1)[0], "9944499");
}

TEST_F(BgiImageTest, PutImageOperationsCombineWithTheScreen) {
  struct Case {
    int op;
    int screen, image, expected;
  };
  for (const Case& c :
       {Case{kCopyPut, 0x6, 0xA, 0xA}, Case{kXorPut, 0x6, 0xA, 0xC}, Case{kOrPut, 0x6, 0xA, 0xE},
        Case{kAndPut, 0x6, 0xA, 0x2}, Case{kNotPut, 0x6, 0xA, 0x5}}) {
    PutPixel(200, 200, c.image);
    std::vector<uint8_t> image(ImageSize(0, 0, 0, 0));
    GetImage(200, 200, 200, 200, image.data());
    PutPixel(20, 20, c.screen);
    // This neighbour shares a screen byte with the target, so it would change if padding bits took
    // part: an AND with zeros would clear it.
    PutPixel(21, 20, 3);
    PutImage(20, 20, image.data(), c.op);
    EXPECT_EQ(Px(20, 20), c.expected) << "op " << c.op;
    EXPECT_EQ(Px(21, 20), 3) << "op " << c.op;
  }
}

TEST_F(BgiImageTest, XorPutTwiceRestoresTheScreen) {
  testing::FillNoise(vga, 5);
  std::vector<uint8_t> image(ImageSize(0, 0, 36, 20));
  GetImage(300, 100, 336, 120, image.data());
  const std::vector<uint8_t> before = testing::Snapshot(vga);
  PutImage(17, 33, image.data(), kXorPut);
  PutImage(17, 33, image.data(), kXorPut);
  EXPECT_EQ(testing::Snapshot(vga), before);
}

TEST_F(BgiImageTest, PutImageIsClippedAtTheScreenEdge) {
  SetFillStyle(kSolidFill, 12);
  Bar(0, 0, 19, 19);
  std::vector<uint8_t> image(ImageSize(0, 0, 19, 19));
  GetImage(0, 0, 19, 19, image.data());
  ClearDevice();
  PutImage(630, 470, image.data(), kCopyPut);
  // Only the image's last five columns, 15 to 19, land on the screen, at x 0 to 4.
  PutImage(-15, 100, image.data(), kCopyPut);
  EXPECT_EQ(Px(639, 479), 12);
  EXPECT_EQ(Px(630, 470), 12);
  EXPECT_EQ(Px(629, 470), 0);
  EXPECT_EQ(Px(0, 471), 0);  // nothing wrapped round to the next row
  EXPECT_EQ(Px(4, 100), 12);
  EXPECT_EQ(Px(5, 100), 0);
  EXPECT_EQ(Px(639, 99), 0);
}

TEST_F(BgiImageTest, PutImageIsClippedToTheViewportWhenClipping) {
  SetFillStyle(kSolidFill, 12);
  Bar(0, 0, 19, 19);
  std::vector<uint8_t> image(ImageSize(0, 0, 19, 19));
  GetImage(0, 0, 19, 19, image.data());
  ClearDevice();
  SetViewPort(100, 100, 109, 109, true);
  // The image starts at screen (105, 105), so only 5 of its 20 columns fit before the viewport
  // ends at 109.
  PutImage(5, 5, image.data(), kCopyPut);
  EXPECT_EQ(At(103, 105, 9, 1)[0], "..CCCCC..");
  EXPECT_EQ(Px(109, 110), 0);
}

TEST_F(BgiImageTest, SizedPutImageRefusesAHeaderLargerThanTheBuffer) {
  std::vector<uint8_t> image(ImageSize(0, 0, 9, 9));
  SetFillStyle(kSolidFill, 3);
  Bar(0, 0, 9, 9);
  GetImage(0, 0, 9, 9, image.data());
  ClearDevice();
  // The header and rows need 4 + 10 * 4 * 2 = 84 of the 86 bytes.
  PutImage(50, 50, image.data(), image.size() - 2, kCopyPut);  // the unused word may be missing
  EXPECT_EQ(GraphResult(), kGrOk);
  EXPECT_EQ(Px(59, 59), 3);
  // 201 rows would need 1612 bytes, so the call must fail before it draws a pixel.
  image[2] = 200;  // height 201 claimed
  PutImage(100, 100, image.data(), image.size(), kCopyPut);
  EXPECT_EQ(GraphResult(), kGrError);
  EXPECT_EQ(Px(100, 100), 0);
  // Three bytes cannot hold even the 4-byte header.
  PutImage(100, 100, image.data(), 3, kCopyPut);
  EXPECT_EQ(GraphResult(), kGrError);
}

}  // namespace
}  // namespace vpc
