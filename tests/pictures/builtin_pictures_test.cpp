/*
 * Checks the pictures compiled into the program against a table of expected sizes and reads single
 * pixels back from their bytes. Each picture is a four-byte header followed by rows of four bit
 * planes. Word and PlaneBytes decode that layout, and PixelAt builds on them to give a colour
 * number. The table drives the checks of header, length and padding, while the colour checks name
 * their pictures directly.
 */
#include "pictures/builtin_pictures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

struct Expected {
  const char* name;
  std::span<const uint8_t> picture;
  int width;
  int height;
};

// Sizes are in pixels. The size and padding tests walk this table, so a picture gets those checks
// only by having a row here.
const Expected kPictures[] = {
    {"TitleBlendPicture", TitleBlendPicture, 62, 25},
    {"CloseBoxPicture", CloseBoxPicture, 14, 14},
    {"RadioEmptyPicture", RadioEmptyPicture, 14, 14},
    {"RadioFilledPicture", RadioFilledPicture, 14, 14},
    {"CheckEmptyPicture", CheckEmptyPicture, 12, 12},
    {"CheckCheckedPicture", CheckCheckedPicture, 12, 12},
    {"DropDownArrowPicture", DropDownArrowPicture, 13, 14},
    {"PrinterPicture", PrinterPicture, 16, 14},
    {"DialogHelpPicture", DialogHelpPicture, 15, 14},
    {"WhatIsThisPicture", WhatIsThisPicture, 15, 14},
    {"RedBallPicture", RedBallPicture, 8, 8},
    {"GreenBallPicture", GreenBallPicture, 8, 8},
    {"BlueBallPicture", BlueBallPicture, 8, 8},
    {"HighlightBallPicture", HighlightBallPicture, 8, 8},
    {"FolderPicture", FolderPicture, 13, 11},
    {"FolderHighlightPicture", FolderHighlightPicture, 13, 11},
    {"ScrollUpPicture", ScrollUpPicture, 13, 13},
    {"ScrollDownPicture", ScrollDownPicture, 13, 13},
    {"ScrollLeftPicture", ScrollLeftPicture, 13, 13},
    {"ScrollRightPicture", ScrollRightPicture, 13, 13},
    {"SpinUpPicture", SpinUpPicture, 7, 4},
    {"SpinDownPicture", SpinDownPicture, 7, 4},
    {"PictureLinkIcon", PictureLinkIcon, 11, 11},
    {"TextLinkIcon", TextLinkIcon, 11, 11},
    {"MenuLinkIcon", MenuLinkIcon, 11, 11},
    {"PageUpPicture", PageUpPicture, 11, 11},
    {"PageDownPicture", PageDownPicture, 11, 11},
};

// Low byte first. The caller must make sure that at + 1 is still inside the picture.
int Word(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

// Rounds up to whole bytes: a width of 62 takes 8 bytes, 11 takes 2 and 8 takes 1.
int PlaneBytes(int width) { return (width + 7) / 8; }

// The colour of one pixel, read back from the planes (plane 3 first in each row).
int PixelAt(std::span<const uint8_t> picture, int x, int y) {
  // The header holds the width less one, so 61 stands for 62 pixels.
  const int width = Word(picture, 0) + 1;
  // For a width of 62 a row is 4 * 8 = 32 bytes, so row 1 starts at 4 + 32 = 36.
  const size_t row = 4 + static_cast<size_t>(y) * 4 * PlaneBytes(width);
  int colour = 0;
  for (int plane = 3; plane >= 0; --plane) {
    const uint8_t byte = picture[row + static_cast<size_t>(3 - plane) * PlaneBytes(width) + x / 8];
    // The leftmost pixel is the highest bit: x 10 is bit 0x20 of the segment's second byte. Planes
    // 3, 2 and 0 set together give 8 + 4 + 1 = 13.
    if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

TEST(BuiltinPicturesTest, HeadersAndLengthsMatchTheirSizes) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    // The header words read four bytes, so a shorter picture has to end the test here.
    ASSERT_GE(e.picture.size(), 4u);
    EXPECT_EQ(Word(e.picture, 0), e.width - 1);
    EXPECT_EQ(Word(e.picture, 2), e.height - 1);
    // ImageSize: header, four plane segments per row, two unused bytes.
    EXPECT_EQ(e.picture.size(), 4u + static_cast<size_t>(e.height) * 4 * PlaneBytes(e.width) + 2);
  }
}

TEST(BuiltinPicturesTest, BitsPastTheRightEdgeAreClear) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    // A width that fills its last byte has no padding. The mask below would come out as 0xFF and
    // reject real pixels.
    if (e.width % 8 == 0) continue;
    // Width 62 leaves 6 pixels in the last byte, so the mask is 0xFF >> 6 = 3, the two lowest
    // bits.
    const uint8_t padding = static_cast<uint8_t>(0xFF >> (e.width % 8));
    for (int y = 0; y < e.height; ++y) {
      for (int plane = 0; plane < 4; ++plane) {
        const size_t last = 4 + (static_cast<size_t>(y) * 4 + plane) * PlaneBytes(e.width) +
                            PlaneBytes(e.width) - 1;
        EXPECT_EQ(e.picture[last] & padding, 0) << "row " << y << " plane segment " << plane;
      }
    }
  }
}

TEST(BuiltinPicturesTest, TitleBlendRunsFromColour13To12OnEveryRow) {
  for (int y = 0; y < 25; ++y) {
    EXPECT_EQ(PixelAt(TitleBlendPicture, 0, y), 13) << "row " << y;
    EXPECT_EQ(PixelAt(TitleBlendPicture, 61, y), 12) << "row " << y;
    for (int x = 0; x < 62; ++x) {
      const int colour = PixelAt(TitleBlendPicture, x, y);
      // ASSERT stops at the first wrong pixel; otherwise a bad picture could print up to 62 * 25 =
      // 1550 failures.
      ASSERT_TRUE(colour == 12 || colour == 13) << "x " << x << " y " << y;
    }
  }
}

// Bullets and folders are copied whole onto a menu row: their corners must match the row,
// face colour 2 normally and the red highlight bar 9 when highlighted.
TEST(BuiltinPicturesTest, BulletCornersMatchTheirRowColour) {
  const struct {
    const char* name;
    std::span<const uint8_t> picture;
    int background;
  } kCases[] = {
      {"RedBallPicture", RedBallPicture, 2},         {"GreenBallPicture", GreenBallPicture, 2},
      {"BlueBallPicture", BlueBallPicture, 2},       {"HighlightBallPicture", HighlightBallPicture, 9},
      {"FolderPicture", FolderPicture, 2},           {"FolderHighlightPicture", FolderHighlightPicture, 9},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The header's width less one is already the x of the last column, 12 for a folder 13 pixels
    // wide.
    const int right = Word(c.picture, 0);
    EXPECT_EQ(PixelAt(c.picture, 0, 0), c.background);
    EXPECT_EQ(PixelAt(c.picture, right, 0), c.background);
  }
}

}  // namespace
