/*
 * Runs the converters that narrow sound data to 8 bits, fold stereo to mono or halve the frame
 * count through one table of inputs and exact expected bytes. Every row shares one call shape, so
 * a single loop serves them all: output pointer, input pointer, then the number of input frames.
 */
#include "sound/sample_converters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stores each sample low byte first, as the 16-bit converters read it: -32768 becomes 0x00, 0x80.
std::vector<uint8_t> Words(std::initializer_list<int> samples) {
  std::vector<uint8_t> out;
  for (int s : samples) {
    out.push_back(static_cast<uint8_t>(s & 0xFF));
    out.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
  }
  return out;
}

struct Case {
  const char* name;
  SampleConverter convert;
  std::vector<uint8_t> in;
  uint32_t frames;
  std::vector<uint8_t> out;
};

TEST(SampleConverters, EachConverterByTheDocumentedFormula) {
  // For the pair 0x1000, -0x1000 the halves cancel and leave 0x8000, so 0x80. The pair -1, -1
  // gives 0x7FFE and so 0x7F, because the shift rounds down.
  const Case cases[] = {
      // high byte of (R >> 1) + (L >> 1) + 8000h
      {"16-bit stereo to 8-bit mono", &Stereo16ToMono8,
       Words({0x7FFF, 0x7FFF, -32768, -32768, 0x1000, -0x1000, -1, -1}), 4, {0xFF, 0x00, 0x80, 0x7F}},
      {"16-bit stereo to 8-bit mono, every second frame", &Stereo16ToMono8Half,
       Words({0x7FFF, 0x7FFF, -32768, -32768, 0x1000, -0x1000, -1, -1}), 4, {0xFF, 0x80}},
      {"16-bit stereo to 8-bit stereo", &Stereo16ToStereo8, Words({0x1234, -0x1234, 0, -1}), 2,
       {0x92, 0x6D, 0x80, 0x7F}},
      {"16-bit stereo to 8-bit stereo, every second frame", &Stereo16ToStereo8Half,
       Words({0x1234, -0x1234, 0, -1, 0x7FFF, -32768, 5, 5}), 4, {0x92, 0x6D, 0xFF, 0x00}},
      {"16 to 8 bits", &Mono16ToMono8, Words({0, 0x7FFF, -32768, 0x00FF, -1}), 5, {0x80, 0xFF, 0x00, 0x80, 0x7F}},
      {"16 to 8 bits, every second frame", &Mono16ToMono8Half, Words({0, 0x7FFF, -32768, 0x00FF}), 4, {0x80, 0x00}},
      // (L + R) / 2 with a 9-bit sum
      {"stereo to mono", &Stereo8ToMono8, {0xFF, 0xFF, 0x00, 0xFF, 0x80, 0x81}, 3, {0xFF, 0x7F, 0x80}},
      {"stereo to mono, every second frame", &Stereo8ToMono8Half, {0xFF, 0xFF, 0x00, 0xFF, 0x10, 0x30, 1, 2}, 4,
       {0xFF, 0x20}},
      {"8-bit stereo, every second frame", &Stereo8Half, {1, 2, 3, 4, 5, 6, 7, 8}, 4, {1, 2, 5, 6}},
      {"8-bit mono, every second frame", &Mono8Half, {1, 2, 3, 4, 5, 6}, 6, {1, 3, 5}},
  };
  for (const Case& c : cases) {
    // The 0xEE bytes behind the expected size reveal a converter that writes too far.
    std::vector<uint8_t> out(c.out.size() + 4, 0xEE);
    c.convert(out.data(), c.in.data(), c.frames);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + c.out.size()), c.out) << c.name;
    EXPECT_EQ(out[c.out.size()], 0xEE) << c.name << ": wrote past its output";
  }
}

}  // namespace
