/*
 * Tests loading and playing VOC and WAV files on the emulated machine. Small builders put files
 * together byte by byte, valid or spoiled on purpose, and the fixture writes them to drive C:,
 * where the program reads them by DOS path. The header readers leave their results in the globals
 * VocInfo and WavInfo, which the tests inspect afterwards. Playback tests compare the captured
 * card output with an independent conversion; others check that memory, XMS and the interrupt
 * vector are held until a stop and given back on failure.
 */
#include "sound/sound_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos/dos_memory.h"
#include "sound/sb_hardware.h"
#include "sound/xms_client.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

using vpc::SoundBlasterKind;
using Bytes = std::vector<uint8_t>;

// Both file formats store numbers low byte first. The casts keep only the bits being written, so
// Put32 can hand over its whole value for the low word.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put24(Bytes& b, uint32_t v) {
  Put16(b, v);
  b.push_back(static_cast<uint8_t>(v >> 16));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v);
  Put16(b, v >> 16);
}
void PutText(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

// A Creative Voice File header: identification, first block at 26, version 1.10, check word.
Bytes VocHeader(uint16_t version = 0x010A, int check_error = 0) {
  Bytes b;
  // Twenty bytes of text and three words make 26, the offset stored as the first block's position.
  PutText(b, "Creative Voice File\x1A");
  Put16(b, 26);
  Put16(b, version);
  // For version 010Ah the sum is FEF5h + 1234h = 11129h, cut to 1129h by the cast. A nonzero
  // check_error spoils this word alone.
  Put16(b, static_cast<uint16_t>(~version + 0x1234 + check_error));
  return b;
}

Bytes Samples(size_t n) {
  Bytes v(n);
  // Steps of 7 modulo 128 run through all values from 40h to BFh before repeating, so data shifted
  // by one byte no longer matches.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(0x40 + (i * 7) % 128);
  return v;
}

Bytes VocType1(uint8_t tc, uint8_t packing, const Bytes& data) {
  Bytes b = VocHeader();
  b.push_back(1);
  // The block length counts the time constant and packing bytes along with the samples, but not
  // the four-byte block header or the terminator.
  Put24(b, static_cast<uint32_t>(data.size() + 2));
  b.push_back(tc);
  b.push_back(packing);
  b.insert(b.end(), data.begin(), data.end());
  b.push_back(0);  // terminator block
  return b;
}

Bytes VocType8(uint16_t tc, uint8_t packing, uint8_t mode, const Bytes& data) {
  Bytes b = VocHeader();
  b.push_back(8);
  Put24(b, 4);
  Put16(b, tc);
  b.push_back(packing);
  b.push_back(mode);
  // The type-1 block with the samples follows, holding only the high byte of the time constant and
  // packing 0. Packing and stereo mode are therefore visible in the type-8 block alone, whose
  // fields must win.
  b.push_back(1);
  Put24(b, static_cast<uint32_t>(data.size() + 2));
  b.push_back(static_cast<uint8_t>(tc >> 8));
  b.push_back(0);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes VocType9(uint32_t rate, uint8_t bits, uint8_t channels, uint16_t codec, const Bytes& data) {
  Bytes b = VocHeader();
  b.push_back(9);
  // 12 is the size of the fields ahead of the samples: rate 4, bits 1, channels 1, codec 2 and
  // four zero bytes.
  Put24(b, static_cast<uint32_t>(data.size() + 12));
  Put32(b, rate);
  b.push_back(bits);
  b.push_back(channels);
  Put16(b, codec);
  Put32(b, 0);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes VocOtherFirstBlock(uint8_t type) {
  Bytes b = VocHeader();
  b.push_back(type);
  Put24(b, 3);
  Put24(b, 0x001234);
  return b;
}

// The defaults describe a plain 8-bit mono PCM file at 22 050 Hz, which the player accepts; a test
// changes only the fields it is about.
struct WavSpec {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 8;
  bool list_before_data = false;
  const char* riff = "RIFF";
  int32_t length_error = 0;  // added to the data chunk's stated length
};

Bytes Wav(const WavSpec& s, const Bytes& data) {
  Bytes b;
  PutText(b, s.riff);
  Put32(b, static_cast<uint32_t>(36 + data.size()));
  PutText(b, "WAVE");
  PutText(b, "fmt ");
  Put32(b, 16);
  Put16(b, s.tag);
  Put16(b, s.channels);
  Put32(b, s.rate);
  Put32(b, s.rate * s.channels * s.bits / 8);
  Put16(b, static_cast<uint16_t>(s.channels * s.bits / 8));
  Put16(b, s.bits);
  if (s.list_before_data) {
    PutText(b, "LIST");
    Put32(b, 4);
    PutText(b, "INFO");
  }
  PutText(b, "data");
  // Only this length is falsified; the RIFF size above still comes from the real data size. The
  // sum is signed, so an error may also shorten the length.
  Put32(b, static_cast<uint32_t>(static_cast<int32_t>(data.size()) + s.length_error));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

class SoundFilesTest : public SoundFixture {
 protected:
  void SetUp() override { BootAndConfigure(Card(SoundBlasterKind::kSb16)); }
  // Writes `bytes` to C:\<name> and returns the DOS path.
  std::string File(const std::string& name, const Bytes& bytes) {
    WriteHostBytes(HostPath(name), bytes);
    return "C:\\" + name;
  }
  static fs::path FixtureDir() { return fs::path(SOUND_FIXTURE_DIR); }
  static bool HaveFixtures() { return fs::exists(FixtureDir() / "w8m22k.wav"); }
  // Copies a sox fixture onto C: and returns its DOS path.
  std::string Fixture(const std::string& name) {
    std::string upper = name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    fs::copy_file(FixtureDir() / name, HostPath(upper), fs::copy_options::overwrite_existing);
    return "C:\\" + upper;
  }
  static Bytes Raw(const std::string& name) { return ReadHostBytes(FixtureDir() / (name + ".raw")); }
  bool IsWav(const std::string& name) const { return name.find(".wav") != std::string::npos; }
  int Play(const std::string& path, bool wav, bool use_xms = true) {
    return wav ? PlayWavFile(path, 0, false, use_xms, nullptr) : PlayVocFile(path, 0, false, use_xms, nullptr);
  }
};

// GTEST_SKIP returns from the function it stands in, so this has to be a macro expanded in the
// test body; inside a helper it would leave only the helper.
#define SKIP_WITHOUT_SOX()                                                                             \
  if (!HaveFixtures()) GTEST_SKIP() << "sox was not found when the build was configured, so the sound " \
                                       "fixtures it writes are missing"

TEST_F(SoundFilesTest, HeadersOfFilesWrittenBySox) {
  SKIP_WITHOUT_SOX();
  struct Case {
    const char* name;
    int format;
    uint32_t rate;
  };
  // Formats are numbered 0 for 8-bit mono, 1 for 8-bit stereo, 2 for 16-bit mono and 3 for 16-bit
  // stereo.
  const Case cases[] = {
      {"w8m22k.wav", 0, 22050}, {"w8s11k.wav", 1, 11025},  {"w16m11k.wav", 2, 11025},
      {"w16s44k.wav", 3, 44100}, {"v8m22k.voc", 0, 22050}, {"v8m11k.voc", 0, 11025},
      {"v8s11k.voc", 1, 11025},  // a type-8 block with mode 1 and time constant D2A6h
      {"v16m22k.voc", 2, 22050}, {"v16s44k.voc", 3, 44100},
  };
  for (const Case& c : cases) {
    const std::string path = Fixture(c.name);
    const uint32_t raw_length = static_cast<uint32_t>(Raw(c.name).size());
    if (IsWav(c.name)) {
      ASSERT_EQ(ReadWavHeader(path), 0) << c.name;
      EXPECT_TRUE(WavInfo.valid);
      EXPECT_EQ(WavInfo.format, c.format) << c.name;
      EXPECT_EQ(WavInfo.rate, c.rate) << c.name;
      EXPECT_EQ(WavInfo.length, raw_length) << c.name;
      // 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header come before the
      // samples.
      EXPECT_EQ(WavInfo.data_offset, 44) << c.name;
    } else {
      ASSERT_EQ(ReadVocHeader(path), 0) << c.name;
      EXPECT_TRUE(VocInfo.valid);
      EXPECT_EQ(VocInfo.Format(), c.format) << c.name;
      EXPECT_EQ(VocInfo.rate, c.rate) << c.name;
      EXPECT_EQ(VocInfo.length, raw_length) << c.name;
    }
  }
}

TEST_F(SoundFilesTest, WhatPlaysIsWhatSoxReadsFromTheFile) {
  SKIP_WITHOUT_SOX();
  struct Case {
    const char* name;
    SoundBlasterKind card;
    int target;   // the format the card plays
    size_t step;  // 2 when every second frame is dropped
    bool use_xms;
  };
  const Case cases[] = {
      {"w8m22k.wav", SoundBlasterKind::kSb16, 0, 1, true},
      {"w8m22k.wav", SoundBlasterKind::kSb1, 0, 1, false},
      {"w8s11k.wav", SoundBlasterKind::kSb2, 0, 1, true},
      {"w8s11k.wav", SoundBlasterKind::kSbPro, 1, 1, true},
      {"w16m11k.wav", SoundBlasterKind::kSb16, 2, 1, false},
      {"w16m11k.wav", SoundBlasterKind::kSb2, 0, 1, true},
      {"w16s44k.wav", SoundBlasterKind::kSb16, 3, 1, true},
      {"w16s44k.wav", SoundBlasterKind::kSbPro, 1, 2, true},
      {"w16s44k.wav", SoundBlasterKind::kSb2, 0, 1, false},
      {"w16s22k.wav", SoundBlasterKind::kSbPro, 1, 1, true},
      {"v8m22k.voc", SoundBlasterKind::kSb2, 0, 1, true},
      {"v8m11k.voc", SoundBlasterKind::kSb1, 0, 1, true},
      {"v8s11k.voc", SoundBlasterKind::kSbPro, 1, 1, false},
      {"v16m22k.voc", SoundBlasterKind::kSb16, 2, 1, true},
      {"v16s44k.voc", SoundBlasterKind::kSb1, 0, 2, true},
  };
  for (const Case& c : cases) {
    const auto card = Card(c.card);
    // Booting again for every case empties the capture, so tap holds the output of this file
    // alone.
    BootAndConfigure(card);
    const std::string path = Fixture(c.name);
    const Bytes raw = Raw(c.name);
    const bool wav = IsWav(c.name);
    ASSERT_EQ(Play(path, wav, c.use_xms), 0) << c.name;
    WaitSoundEnd();
    // The wait lets the sound finish, and Sync then brings the capture up to the present; without
    // it the end of the samples could still be absent from tap.
    Sync();
    const int format = wav ? WavInfo.format : VocInfo.Format();
    // With target 1 and step 2, 4000 bytes of 16-bit stereo are 1000 frames; 500 are kept at two
    // bytes each, so 1000 bytes are expected.
    const Bytes expected = Converted(raw, format, c.target, c.step);
    // A Pro plays stereo after its one byte of silence.
    const size_t skip = c.card == SoundBlasterKind::kSbPro && c.target == 1 ? 1 : 0;
    // The capture may run on past the samples, so their length is only a lower bound, and the loop
    // below demands silence for the rest.
    ASSERT_GE(tap.size(), expected.size() + skip) << c.name;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), tap.begin() + static_cast<long>(skip)))
        << c.name << " on card kind " << static_cast<int>(c.card);
    const uint8_t silence = c.target >= 2 ? 0x00 : 0x80;
    for (size_t i = skip + expected.size(); i < tap.size(); ++i) ASSERT_EQ(tap[i], silence) << c.name << " " << i;
    wav ? StopWavFile() : StopVocFile();
    EXPECT_FALSE(wav ? WavPlaying() : VocPlaying());
  }
}

// The expected rates follow 256000000 / (65536 - tc), divided by the channels and rounded down:
// A000h leaves 24576 and gives 10416. Results close to 11025, 22050 or 44100 snap to that rate, so
// E951h, which computes to 44084, becomes 44100, while E950h with 44077 stays as it is. Constants
// with a zero low byte snap from further away: E900h computes to 43478 and still becomes 44100.
TEST_F(SoundFilesTest, VocRateFromTimeConstant) {
  const struct {
    uint16_t tc;
    int channels;
    uint32_t rate;
  } cases[] = {
      {0xE951, 1, 44100}, {0xE956, 1, 44100}, {0xE951, 2, 22050}, {0xE950, 1, 44077},
      {0xD2A0, 1, 22050}, {0xD2AD, 1, 22050}, {0xD2A6, 2, 11025}, {0xD200, 1, 22050},
      {0xD300, 1, 22050}, {0xA500, 1, 11025}, {0xA600, 1, 11025}, {0xE900, 1, 44100},
      {0xA000, 1, 10416}, {0x8000, 2, 3906},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VocRateFromTimeConstant(c.tc, c.channels), c.rate) << std::hex << c.tc << " " << c.channels;
  }
}

TEST_F(SoundFilesTest, VocBlocksAndTheirFields) {
  // One-byte time constants of type-1 blocks: A6h snaps to 11 025 Hz, A0h does not.
  ASSERT_EQ(ReadVocHeader(File("A6.VOC", VocType1(0xA6, 0, Samples(100)))), 0);
  EXPECT_EQ(VocInfo.rate, 11025u);
  EXPECT_EQ(VocInfo.length, 100u);
  // 26 for the file header, 4 for the block header and 2 for the time constant and packing.
  EXPECT_EQ(VocInfo.data_offset, 32);
  EXPECT_EQ(VocInfo.version, 0x010A);
  ASSERT_EQ(ReadVocHeader(File("A0.VOC", VocType1(0xA0, 0, Samples(100)))), 0);
  EXPECT_EQ(VocInfo.rate, 10416u);
  // Type 8 before a type-1 block: mode 1 and D2A6h are stereo at 11 025 Hz.
  ASSERT_EQ(ReadVocHeader(File("T8.VOC", VocType8(0xD2A6, 0, 1, Samples(200)))), 0);
  EXPECT_EQ(VocInfo.channels, 2);
  EXPECT_EQ(VocInfo.rate, 11025u);
  EXPECT_EQ(VocInfo.Format(), kFormat8Stereo);
  EXPECT_EQ(VocInfo.length, 200u);
  EXPECT_EQ(VocInfo.data_offset, 26 + 4 + 4 + 6);
  // Type 9 with codec 4: 16-bit.
  ASSERT_EQ(ReadVocHeader(File("T9.VOC", VocType9(32000, 16, 1, 4, Samples(64)))), 0);
  EXPECT_EQ(VocInfo.Format(), kFormat16Mono);
  EXPECT_EQ(VocInfo.rate, 32000u);
  EXPECT_EQ(VocInfo.length, 64u);
  EXPECT_EQ(VocInfo.data_offset, 26 + 16);
}

// A row with an empty file name writes nothing, and the test then opens a path that does not
// exist. The name appears only in failure messages.
struct ErrorCase {
  const char* name;
  std::string file;
  Bytes bytes;
  int error;
};

TEST_F(SoundFilesTest, EverySoundErrorFromASmallFile) {
  WavSpec list;
  list.list_before_data = true;
  WavSpec riff;
  riff.riff = "RIFX";
  WavSpec float_tag;
  float_tag.tag = 3;
  float_tag.bits = 32;
  WavSpec bits24;
  bits24.bits = 24;
  WavSpec rate48;
  rate48.rate = 48000;
  WavSpec longer;
  longer.length_error = 100;
  Bytes short_voc = VocHeader();
  short_voc.resize(20);
  Bytes short_block = VocHeader();
  // Only the type byte follows the header, without the three bytes of block length.
  short_block.push_back(1);
  const ErrorCase cases[] = {
      {"missing file", "", {}, kSoundOpenFailed},
      {"VOC shorter than its header", "S.VOC", short_voc, kSoundReadFailed},
      {"VOC ending inside its first block header", "SB.VOC", short_block, kSoundReadFailed},
      {"VOC with a wrong check word", "C.VOC", VocHeader(0x010A, 1), kSoundVocBadCheck},
      {"VOC starting with a type-2 block", "B2.VOC", VocOtherFirstBlock(2), kSoundVocBadBlock},
      {"VOC starting with a type-5 block", "B5.VOC", VocOtherFirstBlock(5), kSoundVocBadBlock},
      {"packed type-1 VOC", "P.VOC", VocType1(0xA6, 1, Samples(10)), kSoundVocPacked},
      {"packed type-8 VOC", "P8.VOC", VocType8(0xD2A6, 1, 0, Samples(10)), kSoundVocPacked},
      {"type-9 VOC with codec 6", "C6.VOC", VocType9(11025, 8, 1, 6, Samples(10)), kSoundVocPacked},
      {"VOC shorter than its block promises", "L.VOC",
       [] {
         Bytes b = VocType1(0xA6, 0, Samples(1000));
         // The cut takes the terminator and 499 samples, so 501 of the promised 1000 are left.
         b.resize(b.size() - 500);
         return b;
       }(),
       kSoundReadFailed},
      {"WAV shorter than its header", "S.WAV", Bytes(30, 0), kSoundReadFailed},
      {"not RIFF", "R.WAV", Wav(riff, Samples(10)), kSoundWavNotRiff},
      {"a LIST chunk before data", "L.WAV", Wav(list, Samples(10)), kSoundWavNotRiff},
      {"format tag 3", "F.WAV", Wav(float_tag, Samples(16)), kSoundWavNotPcm},
      {"24 bits", "B.WAV", Wav(bits24, Samples(12)), kSoundWavNotPcm},
      {"48 000 Hz", "H.WAV", Wav(rate48, Samples(10)), kSoundRateTooHigh},
      {"data shorter than its chunk promises", "D.WAV", Wav(longer, Samples(100)), kSoundReadFailed},
  };
  for (const ErrorCase& c : cases) {
    for (const bool use_xms : {true, false}) {
      BootAndConfigure(Card(SoundBlasterKind::kSb16));
      ASSERT_TRUE(XmsInit());  // the driver's own conventional memory is taken once, up front
      const std::string path = c.file.empty() ? "C:\\NONE.WAV" : File(c.file, c.bytes);
      const bool wav = path.find(".WAV") != std::string::npos;
      // A request for FFFFh paragraphs cannot be met, so the call reports the largest free block
      // instead. It is measured after the file is written and XmsInit has run, so that a
      // difference afterwards comes from the play call.
      const uint16_t largest_before = [] {
        uint16_t s = 0, l = 0;
        vpc::DosAllocateMemory(0xFFFF, s, l);
        return l;
      }();
      EXPECT_EQ(Play(path, wav, use_xms), c.error) << c.name;
      // Nothing kept: no sound, the engine closed, every block given back.
      EXPECT_FALSE(wav ? WavPlaying() : VocPlaying()) << c.name;
      EXPECT_EQ(SoundState(), 0) << c.name;
      // Interrupt 0Dh belongs to IRQ 5, the line Card configures by default; a null entry means
      // that no handler is left there.
      EXPECT_EQ(machine->vectors().Get(0x0D), nullptr) << c.name;
      uint16_t s = 0, largest_after = 0;
      vpc::DosAllocateMemory(0xFFFF, s, largest_after);
      EXPECT_EQ(largest_after, largest_before) << c.name;
      EXPECT_EQ(xms->free_kb(), 1024u) << c.name;
    }
  }
}

TEST_F(SoundFilesTest, NoXmsDriverOrTooLittleOfItGivesMinusThree) {
  // 3000 samples take 3 KiB, so 1 KiB is refused with the same error as no XMS at all.
  for (const uint32_t kb : {0u, 1u}) {
    Options options;
    options.xms_kb = kb;
    Boot(Card(SoundBlasterKind::kSb16), options);
    ConfigureProgram(Card(SoundBlasterKind::kSb16));
    const std::string path = File("X.WAV", Wav(WavSpec{}, Samples(3000)));
    // There is no silent fallback: a caller that wants conventional memory must ask for it with
    // use_xms false.
    EXPECT_EQ(PlayWavFile(path, 0, false, true, nullptr), kSoundNoXms) << kb;
    EXPECT_EQ(machine->vectors().Get(0x0D), nullptr);
    // The same file plays from conventional memory.
    EXPECT_EQ(PlayWavFile(path, 0, false, false, nullptr), 0) << kb;
    StopWavFile();
  }
}

TEST_F(SoundFilesTest, NoConventionalMemoryGivesMinusTwo) {
  const std::string path = File("M.WAV", Wav(WavSpec{}, Samples(30000)));
  // Leave about 12 KiB: enough for the headers and the DMA buffer, not for the samples.
  uint16_t segment = 0, largest = 0;
  vpc::DosAllocateMemory(0xFFFF, segment, largest);
  uint16_t filler = 0;
  // 12 * 64 paragraphs are 12 KiB, while the 30000 samples need more than 29 KiB.
  ASSERT_EQ(vpc::DosAllocateMemory(static_cast<uint16_t>(largest - 12 * 64), filler, largest), vpc::kDosOk);
  EXPECT_EQ(PlayWavFile(path, 0, false, false, nullptr), kSoundNoMemory);
  EXPECT_EQ(machine->vectors().Get(0x0D), nullptr);
  // With nothing left even the header buffer cannot be had.
  vpc::DosAllocateMemory(0xFFFF, segment, largest);
  ASSERT_EQ(vpc::DosAllocateMemory(largest, segment, largest), vpc::kDosOk);
  EXPECT_EQ(ReadWavHeader(path), kSoundNoMemory);
  EXPECT_FALSE(WavInfo.valid);
}

TEST_F(SoundFilesTest, ASecondPlayWithoutAStopIsRefusedAndTheFirstPlaysOn) {
  // 20000 samples at 11 025 Hz last about 1.8 s, so the sound is still running after the 200 ms
  // wait below.
  const std::string path = File("TWO.VOC", VocType1(0xA6, 0, Samples(20000)));
  ASSERT_EQ(PlayVocFile(path, 0, false, true, nullptr), 0);
  EXPECT_EQ(PlayVocFile(path, 0, false, true, nullptr), kSoundAlreadyPlaying);
  EXPECT_EQ(SoundState(), 1);
  Wait(200'000);
  EXPECT_EQ(SoundState(), 1);
  EXPECT_TRUE(VocPlaying());
  // Stopping the other file type changes nothing.
  SpyOnDsp();
  StopWavFile();
  EXPECT_TRUE(spy->writes.empty());
  EXPECT_EQ(SoundState(), 1);
  StopVocFile();
  EXPECT_EQ(SoundState(), 0);
  EXPECT_FALSE(VocPlaying());
  EXPECT_EQ(xms->free_kb(), 1024u);
  // After a stop it plays again.
  EXPECT_EQ(PlayVocFile(path, 0, false, true, nullptr), 0);
  StopVocFile();
}

TEST_F(SoundFilesTest, ANaturalEndKeepsTheBlockUntilTheStop) {
  const std::string path = File("END.WAV", Wav(WavSpec{}, Samples(3000)));
  ASSERT_EQ(PlayWavFile(path, 0, false, true, nullptr), 0);
  WaitSoundEnd();
  // SoundState and WavPlaying part ways here: the first drops to 0 when the sound ends, the second
  // stays true until StopWavFile. The stop is what frees the XMS block and clears the interrupt
  // vector, so it is needed after a natural end too.
  EXPECT_EQ(SoundState(), 0);
  EXPECT_TRUE(WavPlaying());
  EXPECT_EQ(xms->free_kb(), 1024u - 3);
  EXPECT_EQ(machine->vectors().Get(0x0D), &IrqEntry);
  StopWavFile();
  EXPECT_EQ(xms->free_kb(), 1024u);
  EXPECT_EQ(machine->vectors().Get(0x0D), nullptr);
}

TEST_F(SoundFilesTest, RateOverrideAndLoop) {
  SpyOnDsp();
  const std::string path = File("O.WAV", Wav(WavSpec{}, Samples(1000)));
  ASSERT_EQ(PlayWavFile(path, 11025, true, false, nullptr), 0);
  const Bytes bytes = DspBytes();
  // 2B11h is 11025, sent high byte first after command 41h; the file's own 22 050 Hz would show as
  // 5622h. The first byte sent is left out of the comparison.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 4), (Bytes{0x41, 0x2B, 0x11}));
  // One pass of 1000 samples takes about 91 ms, so without the loop the sound would be long over.
  Wait(1'000'000);
  EXPECT_EQ(SoundState(), 1);  // the loop goes on
  StopWavFile();
  EXPECT_EQ(SoundState(), 0);
}

TEST_F(SoundFilesTest, LoadToMemoryInPiecesAcrossSegments) {
  const Bytes data = Samples(70001);
  const std::string path = File("BIG.BIN", data);
  // 70001 bytes are more than the 65536 one segment value can reach, so the load has to move on to
  // a further segment.
  const FarPtr block = DosAlloc(70001);
  ASSERT_FALSE(block.null());
  EXPECT_EQ(LoadToMemory(path, block, 0, 70001), 70001);
  EXPECT_EQ(std::memcmp(block.data(), data.data(), data.size()), 0);
  // From an offset, and a count past the end comes back short.
  EXPECT_EQ(LoadToMemory(path, block, 70000, 10), 1);
  EXPECT_EQ(*block.data(), data[70000]);
  EXPECT_EQ(LoadToMemory("C:\\NONE.BIN", block, 0, 10), kSoundOpenFailed);
  DosFree(block);
}

TEST_F(SoundFilesTest, LoadToXmsMovesAnOddLastByteThroughItsWord) {
  const Bytes data = Samples(8192 + 5);
  const std::string path = File("ODD.BIN", data);
  ASSERT_TRUE(XmsInit());
  const uint16_t handle = XmsAlloc(9000);
  ASSERT_NE(handle, 0);
  // Mark the block, so that a word written back whole would show.
  const FarPtr marks = DosAlloc(16);
  std::memset(marks.data(), 0xEE, 16);
  // Handle 0 stands for conventional memory. The marks cover offsets 8192 to 8207, and the load
  // below overwrites the first five.
  ASSERT_TRUE(XmsMove(0, XmsConventional(marks), handle, 8192, 16));
  // XMS moves need an even length, so the last byte, at 8196, shares its word with the mark at
  // 8197, which must survive.
  EXPECT_EQ(LoadToXms(path, handle, 0, 0, 8192 + 5), 8192 + 5);
  const Bytes& block = *xms->Block(handle);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), block.begin()));
  EXPECT_EQ(block[8192 + 5], 0xEE);  // the other byte of the last word is kept
  // Into XMS at an odd total from an odd file offset.
  EXPECT_EQ(LoadToXms(path, handle, 100, 1, 3), 3);
  EXPECT_EQ(block[100], data[1]);
  EXPECT_EQ(block[102], data[3]);
  EXPECT_EQ(block[103], data[103]);
  EXPECT_EQ(LoadToXms("C:\\NONE.BIN", handle, 0, 0, 10), kSoundOpenFailed);
  DosFree(marks);
  XmsFree(handle);
}

}  // namespace
}  // namespace sound_test
