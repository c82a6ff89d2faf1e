// The picture files of the installation tree, as the build wrote them into WT_DATA_DIR.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Header, four planes per row with each plane rounded up to whole bytes, and two closing bytes.
// For 36 by 36 that is 4 + 36 * 4 * 5 + 2 = 726.
size_t ImageSize(int width, int height) {
  return 4 + static_cast<size_t>(height) * 4 * ((width + 7) / 8) + 2;
}

int Word(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

// The whole file, or nothing with a failure that says what is missing.
bool ReadDataFile(const std::string& name, std::vector<uint8_t>& bytes) {
  const char* dir = std::getenv("WT_DATA_DIR");
  // Has to come before the path is built, since a std::string cannot be made from a null pointer.
  // ADD_FAILURE does not leave the function, so false tells the caller to skip the file.
  if (dir == nullptr) {
    ADD_FAILURE() << "WT_DATA_DIR is not set; run the test through ctest";
    return false;
  }
  // Binary mode keeps the bytes as they are on systems that translate line ends.
  std::ifstream in(std::string(dir) + "/" + name, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << name << " is missing from " << dir << " (build the data target)";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

const struct {
  const char* file;
  int width;
  int height;
} kAnimations[] = {
    {"aKreslik.ani", 36, 36}, {"nutnik.ani", 36, 36},   {"life.ani", 36, 36},
    {"mine.ani", 36, 36},     {"gryzajac.ani", 36, 36}, {"mkalk.ani", 36, 36},
    {"kalkulat.ani", 36, 36}, {"oczko.ani", 36, 36},    {"linie.ani", 36, 36},
    {"gwiazdki.ani", 36, 36}, {"sysinfo.ani", 40, 38},  {"opcje.ani", 36, 36},
    {"pomoc.ani", 36, 36},    {"wtikon.ani", 38, 36},   {"wtflaga.ani", 52, 44},
};

TEST(PictureFilesTest, AnimationsAreWholeFramesOfTheirIconSize) {
  for (const auto& a : kAnimations) {
    SCOPED_TRACE(a.file);
    std::vector<uint8_t> bytes;
    // The failure is already recorded, so the loop goes on and reports every unreadable file in
    // one run.
    if (!ReadDataFile(a.file, bytes)) continue;
    const size_t frame = ImageSize(a.width, a.height);
    // A file must be a whole number of frames, which also keeps the header reads below inside it.
    // An empty file passes here with remainder 0 and fails on the lower limit of 6 frames.
    ASSERT_EQ(bytes.size() % frame, 0u) << bytes.size() << " bytes";
    const size_t frames = bytes.size() / frame;
    EXPECT_GE(frames, 6u);
    EXPECT_LE(frames, 12u);
    for (size_t i = 0; i < frames; ++i) {
      // Every frame repeats the header, so frame i begins at i * frame: the second 36 by 36 frame
      // starts at byte 726.
      EXPECT_EQ(Word(bytes, i * frame), a.width - 1) << "frame " << i + 1;
      EXPECT_EQ(Word(bytes, i * frame + 2), a.height - 1) << "frame " << i + 1;
    }
  }
}

TEST(PictureFilesTest, PicturesAreOneImageEach) {
  const struct {
    const char* file;
    int width;
    int height;
  } kPictures[] = {
      {"SYSDIR/_stop.bin", 32, 32},       {"SYSDIR/DialHelp.bin", 360, 200},
      {"WERTOLAN/ewt0.bin", 320, 200},    {"WERTOLAN/ewt1.bin", 320, 200},
      {"WERTOLAN/ewt2.bin", 320, 200},
  };
  for (const auto& p : kPictures) {
    SCOPED_TRACE(p.file);
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(p.file, bytes)) continue;
    // Exactly one image: 360 by 200 takes 4 + 200 * 4 * 45 + 2 = 36006 bytes. ASSERT, because the
    // header reads below need those bytes.
    ASSERT_EQ(bytes.size(), ImageSize(p.width, p.height));
    EXPECT_EQ(Word(bytes, 0), p.width - 1);
    EXPECT_EQ(Word(bytes, 2), p.height - 1);
  }
}

}  // namespace
