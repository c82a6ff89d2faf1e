// PlayEffectSound and StopSound: the file type rule, sound off and no card, the second sound
// cutting the first, the failures outside graphics mode, and the release after a natural end.

#include "sound/effect_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sound/playback_engine.h"
#include "sound/sound_fixture.h"
#include "sound/sound_profile.h"

namespace {

using sound_test::Card;
using sound_test::SoundFixture;
using sound_test::WriteHostBytes;

// An 8-bit mono WAV at 22 050 Hz holding `samples`.
std::vector<uint8_t> Wav(const std::vector<uint8_t>& samples) {
  // The result is a 44-byte header followed by the samples. The lambdas only append, so the order
  // of the calls below is the layout of the file.
  std::vector<uint8_t> f;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(s[i]));
  };
  // Writes the low n bytes of v, lowest first: 22050 is 5622h, so le(22050, 4) appends 22h, 56h,
  // 00h, 00h.
  auto le = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  text("RIFF");
  // The RIFF size leaves out its own eight-byte start: 4 for "WAVE", 24 for the fmt chunk and 8
  // for the data chunk's header make 36.
  le(static_cast<uint32_t>(36 + samples.size()), 4);
  text("WAVE");
  text("fmt ");
  le(16, 4);
  le(1, 2);
  le(1, 2);
  le(22050, 4);
  // Bytes per second, equal to the rate because one mono 8-bit frame is one byte.
  le(22050, 4);
  le(1, 2);
  le(8, 2);
  text("data");
  le(static_cast<uint32_t>(samples.size()), 4);
  for (const uint8_t b : samples) f.push_back(b);
  return f;
}

// Each test starts with an SB16 configured, a profile naming that card and two sounds on the host
// directory. The sample values 20h and E0h differ from each other and from the silence value 80h,
// so a byte in the tap tells which sound it came from. At 22 050 Hz LONG.WAV lasts one second and
// SHORT.WAV about 136 ms.
class EffectSoundTest : public SoundFixture {
 protected:
  void SetUp() override {
    const auto card = Card(vpc::SoundBlasterKind::kSb16);
    BootAndConfigure(card);
    ResetSoundProfileState();
    CurrentSoundProfile = SoundProfile{kCardSb16, 0x220, 5, 1, 5, 1};
    WriteHostBytes(HostPath("LONG.WAV"), Wav(std::vector<uint8_t>(22050, 0x20)));
    WriteHostBytes(HostPath("SHORT.WAV"), Wav(std::vector<uint8_t>(3000, 0xE0)));
  }
  // Needed even when a sound has ended by itself, because the engine stays open until StopSound.
  void TearDown() override { StopSound(); }
};

TEST(EffectSoundType, TheTextFromTheLastDotDecides) {
  const struct {
    const char* path;
    uint8_t type;
  } cases[] = {
      {"C:\\SOUND\\SYS\\SysKlik.wav", kSoundTypeWav}, {"KLIK.WAV", kSoundTypeWav},
      {"klik.wave", kSoundTypeWav},                   {"A.B.VoC", kSoundTypeVoc},
      {"notes.txt", kSoundTypeNone},                  {"C:\\DIR.X\\NAME", kSoundTypeNone},
      {"noext", kSoundTypeNone},                      {"x.wa", kSoundTypeNone},
  };
  // In C:\DIR.X\NAME the last dot belongs to the directory, so the text compared is ".X\NAME" and
  // no type matches.
  for (const auto& c : cases) EXPECT_EQ(SoundTypeOfPath(c.path), c.type) << c.path;
}

TEST_F(EffectSoundTest, NothingPlaysWithTheSoundOffOrWithoutACard) {
  CurrentSoundProfile.sound_on = 0;
  PlayEffectSound("C:\\LONG.WAV", 0);
  EXPECT_EQ(SoundState(), 0);
  // Sound goes back on so that the missing card alone must keep the second call silent.
  CurrentSoundProfile.sound_on = 1;
  CurrentSoundProfile.card_kind = kCardNone;
  PlayEffectSound("C:\\LONG.WAV", 0);
  EXPECT_EQ(SoundState(), 0);
  EXPECT_EQ(LastSoundType, kSoundTypeNone);
  EXPECT_TRUE(tap.empty());
}

TEST_F(EffectSoundTest, TheSecondSoundCutsTheFirst) {
  PlayEffectSound("C:\\LONG.WAV", 0);
  EXPECT_EQ(SoundState(), 1);
  EXPECT_EQ(LastSoundType, kSoundTypeWav);
  // A tenth of a second is about 2205 of the 22050 samples, so the long sound is still under way
  // when the second one starts.
  Wait(100'000);
  Sync();
  // Taken after Sync, this size marks the boundary: bytes from this index on were played after the
  // cut.
  const size_t first_part = tap.size();
  ASSERT_GT(first_part, 0u);
  PlayEffectSound("C:\\SHORT.WAV", 0);
  WaitSoundEnd();
  Sync();
  ASSERT_GT(tap.size(), first_part + 3000);
  // After the cut only the short sound's bytes (and silence) follow.
  size_t short_bytes = 0;
  for (size_t i = first_part; i < tap.size(); ++i) {
    EXPECT_NE(tap[i], 0x20) << "the long sound went on at " << i;
    if (tap[i] == 0xE0) ++short_bytes;
  }
  EXPECT_EQ(short_bytes, 3000u);
}

TEST_F(EffectSoundTest, FailuresLeaveNothingPlayingAndUnknownTypesKeepTheLastType) {
  PlayEffectSound("C:\\NONE.WAV", 0);  // outside graphics mode: the alarm beep
  EXPECT_EQ(SoundState(), 0);
  EXPECT_FALSE(PlaybackEngine.open) << "the engine is released";
  // The type comes from the path and is recorded although the file could not be opened.
  EXPECT_EQ(LastSoundType, kSoundTypeWav);
  PlayEffectSound("C:\\SHORT.WAV", 1);
  EXPECT_EQ(SoundState(), 1);
  // The stop comes before the type is judged, so even a path that cannot be played ends the
  // current sound.
  PlayEffectSound("C:\\notes.txt", 0);
  EXPECT_EQ(SoundState(), 0) << "the previous sound is stopped";
  EXPECT_EQ(LastSoundType, kSoundTypeWav);
}

TEST_F(EffectSoundTest, StopAfterANaturalEndReleasesTheEngine) {
  PlayEffectSound("C:\\SHORT.WAV", 0);
  WaitSoundEnd();
  // State 0 says only that nothing is sounding; the open flag is separate and still set here.
  EXPECT_EQ(SoundState(), 0);
  EXPECT_TRUE(PlaybackEngine.open);
  StopSound();
  EXPECT_FALSE(PlaybackEngine.open);
}

}  // namespace
