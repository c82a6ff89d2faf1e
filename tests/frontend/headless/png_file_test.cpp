/*
 * Checks the writing and reading of PNG pictures whose pixels are palette indexes. A fixture gives
 * each test an empty temporary directory and builds one sample picture. The tests write it and
 * read it back, compare the bytes of two separate writes, and expect false for a bad pixel, an
 * unusable path or a damaged file.
 */
#include "frontend/headless/png_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vpc {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/wt_png_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static IndexedImage Sample() {
    IndexedImage image;
    image.width = 640;
    image.height = 480;
    image.pixels.resize(640 * 480);
    for (int y = 0; y < 480; ++y) {
      // Blocks of 40 by 30 pixels give 16 columns and 16 rows, so all 16 colour numbers occur; the
      // last block has (15 + 15) % 16 = 14.
      for (int x = 0; x < 640; ++x) image.pixels[y * 640 + x] = static_cast<uint8_t>((x / 40 + y / 30) % 16);
    }
    // The extra i makes blue differ from red, so swapped channels would show: entry 15 is
    // 0xF0F0FF.
    for (int i = 0; i < 16; ++i) image.palette.push_back(static_cast<uint32_t>(i * 0x101010 + i));
    return image;
  }
  std::filesystem::path dir_;
};

TEST_F(PngFileTest, PixelValuesAreColourNumbersAndThePaletteTheirColours) {
  const IndexedImage image = Sample();
  ASSERT_TRUE(WriteIndexedPng(Path("a.png"), image));
  IndexedImage back;
  std::string error;
  ASSERT_TRUE(ReadIndexedPng(Path("a.png"), back, &error)) << error;
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_EQ(back.palette, image.palette);
  EXPECT_EQ(back.pixels, image.pixels);
  // An indexed 8-bit PNG: IHDR colour type 3, bit depth 8.
  const std::string bytes = ReadAll(Path("a.png"));
  // Bytes 24 and 25 are read below: 8 of signature, 4 of length, 4 of type, then 4 each for width
  // and height come before them.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<int>(bytes[24]), 8);
  EXPECT_EQ(static_cast<int>(bytes[25]), 3);
}

TEST_F(PngFileTest, SameImageSameBytes) {
  ASSERT_TRUE(WriteIndexedPng(Path("a.png"), Sample()));
  ASSERT_TRUE(WriteIndexedPng(Path("b.png"), Sample()));
  EXPECT_EQ(ReadAll(Path("a.png")), ReadAll(Path("b.png")));
}

TEST_F(PngFileTest, BadImagesAndFilesAreRefused) {
  IndexedImage image = Sample();
  image.pixels[5] = 16;  // outside the 16-entry palette
  std::string error;
  EXPECT_FALSE(WriteIndexedPng(Path("bad.png"), image, &error));
  EXPECT_NE(error.find("palette"), std::string::npos) << error;
  EXPECT_FALSE(WriteIndexedPng(Path("missing/dir/x.png"), Sample(), &error));

  IndexedImage back;
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before it is read. It has a valid signature but ends before a whole IHDR.
  std::ofstream(Path("short.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0";
  EXPECT_FALSE(ReadIndexedPng(Path("short.png"), back, &error));
  std::ofstream(Path("text.png"), std::ios::binary) << "not a png at all";
  EXPECT_FALSE(ReadIndexedPng(Path("text.png"), back, &error));
  EXPECT_FALSE(ReadIndexedPng(Path("none.png"), back, &error));
}

}  // namespace
}  // namespace vpc
