/*
 * Writes a few stereo frames to a file in a temporary directory, reads the file back as raw bytes
 * and compares the header fields and samples at fixed offsets. The sizes in the header are known
 * only at the end, so the file is read after Finish or after the writer's destructor.
 */
#include "frontend/headless/wav_writer.h"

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

// Each byte passes through uint8_t because char may be signed, and a byte from 80h up would then
// spread ones over the higher bits. The top byte is widened to 32 unsigned bits before its shift,
// which keeps bit 31 out of a signed int.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

class WavWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char pattern[] = "/tmp/wt_wav_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "out.wav").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(WavWriterTest, HeaderDescribesPcm44100StereoAndSizesAreFilledAtFinish) {
  WavWriter wav;
  ASSERT_TRUE(wav.Open(path_));
  const int16_t frames[] = {1, -1, 0x1234, -32768, 32767, 0};
  // The count is in frames of two samples. The two calls store 3 + 1 frames of 4 bytes, which
  // gives the 16 data bytes expected below.
  wav.Write(frames, 3);
  wav.Write(frames, 1);
  ASSERT_TRUE(wav.Finish());
  EXPECT_EQ(wav.frames_written(), 4u);

  const std::string b = ReadAll(path_);
  ASSERT_EQ(b.size(), 44u + 16u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 60 - 8 = 52 = 36 + 16.
  EXPECT_EQ(U32(b, 4), 36u + 16u);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1u);  // PCM
  EXPECT_EQ(U16(b, 22), 2u);
  EXPECT_EQ(U32(b, 24), 44100u);
  EXPECT_EQ(U32(b, 28), 44100u * 4);
  EXPECT_EQ(U16(b, 32), 4u);
  EXPECT_EQ(U16(b, 34), 16u);
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(U32(b, 40), 16u);
  // Little-endian samples in order.
  EXPECT_EQ(U16(b, 44), 1u);
  EXPECT_EQ(U16(b, 46), 0xFFFFu);
  EXPECT_EQ(U16(b, 48), 0x1234u);
  EXPECT_EQ(U16(b, 50), 0x8000u);
  EXPECT_EQ(U16(b, 56), 1u);  // the fourth frame is the first again
}

TEST_F(WavWriterTest, EmptyCaptureIsAValidFile) {
  {
    WavWriter wav;
    ASSERT_TRUE(wav.Open(path_));
  }  // the destructor finishes the file
  const std::string b = ReadAll(path_);
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(U32(b, 4), 36u);
  EXPECT_EQ(U32(b, 40), 0u);
}

TEST_F(WavWriterTest, UnwritablePathFailsToOpen) {
  WavWriter wav;
  EXPECT_FALSE(wav.Open((dir_ / "no" / "dir" / "x.wav").string()));
  EXPECT_FALSE(wav.is_open());
}

}  // namespace
}  // namespace vpc
