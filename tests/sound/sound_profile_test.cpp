// The saved sound settings: the record's bytes, which records are accepted, loading, saving
// beside the old file, the card test of the profile and the start of the sound unit.

#include "sound/sound_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "sound/sb_hardware.h"
#include "sound/sound_fixture.h"
#include "sound/sound_settings.h"
#include "ui/options_slots.h"
#include "ui/paths.h"

namespace {

using sound_test::Card;
using sound_test::ReadHostBytes;
using sound_test::SoundFixture;
using sound_test::WriteHostBytes;
using vpc::SoundBlasterKind;

// Kind 4, base 0x220, IRQ 5, 8-bit DMA 1, 16-bit DMA 5, sound on: five two-byte words with the low
// byte first (0x20, 0x02 is 0x220), then one byte for the switch, 11 in all.
const std::vector<uint8_t> kPartExample = {0x04, 0x00, 0x20, 0x02, 0x05, 0x00, 0x01, 0x00, 0x05, 0x00, 0x01};

// The copy has no bounds check, so the input must not be longer than the record; a shorter one
// leaves zeros at the end.
SoundProfileBytes Bytes(const std::vector<uint8_t>& v) {
  SoundProfileBytes b{};
  std::copy(v.begin(), v.end(), b.begin());
  return b;
}

class ProfileTest : public SoundFixture {
 protected:
  // The host folder must exist before anything is saved to C:\TEMP. The profile lives in globals,
  // so it is reset here; a test that starts several times in a loop depends on that.
  void Start(const vpc::SoundBlasterConfig& card, Options options = {}) {
    std::filesystem::create_directories(c.path() / "TEMP");
    Boot(card, options);
    ResetSoundProfileState();
    SetTempDir("C:\\TEMP");
  }
  // The tests write the name in lower case and the program may write it in upper case, which are
  // two different files on a case-sensitive host. The result is an empty path when neither is
  // there.
  std::filesystem::path ProfilePath() const {
    for (const char* name : {"SOUND.PRF", "sound.prf"}) {
      if (std::filesystem::exists(c.path() / "TEMP" / name)) return c.path() / "TEMP" / name;
    }
    return {};
  }
};

TEST(SoundProfileRecord, TheElevenBytesReadAndWriteLittleEndian) {
  const std::optional<SoundProfile> p = DecodeSoundProfile(Bytes(kPartExample));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->card_kind, kCardSb16);
  EXPECT_EQ(p->base_port, 0x220);
  EXPECT_EQ(p->irq, 5);
  EXPECT_EQ(p->dma8, 1);
  EXPECT_EQ(p->dma16, 5);
  EXPECT_EQ(p->sound_on, 1);
  // Encoding the decoded record must give back the same bytes, so the two functions cannot
  // disagree about the layout.
  EXPECT_EQ(EncodeSoundProfile(*p), Bytes(kPartExample));
}

TEST(SoundProfileRecord, OnlyRecordsTheProgramCanDriveAreAccepted) {
  struct Case {
    const char* name;
    SoundProfile profile;
    bool accepted;
  };
  // Starts from a record that is accepted and changes one field, so a refusal can only come from
  // that field.
  const auto with = [](auto change) {
    SoundProfile p{kCardSb16, 0x220, 5, 1, 5, 1};
    change(p);
    return p;
  };
  // The rows sit on both sides of each limit: bases 210h and 280h pass while 200h and 290h fail,
  // and 225h fails for not being a multiple of 10h. The 16-bit DMA rows rely on the 8-bit channel
  // being 1: the value 1 passes because it is the same channel, 3 fails, and -1 means none.
  const Case cases[] = {
      {"the start-up values", SoundProfile{}, true},
      {"no card", with([](SoundProfile& p) { p.card_kind = kCardNone; }), true},
      {"kind 5", with([](SoundProfile& p) { p.card_kind = 5; }), false},
      {"kind -1", with([](SoundProfile& p) { p.card_kind = -1; }), false},
      {"base 210h", with([](SoundProfile& p) { p.base_port = 0x210; }), true},
      {"base 280h", with([](SoundProfile& p) { p.base_port = 0x280; }), true},
      {"base 200h", with([](SoundProfile& p) { p.base_port = 0x200; }), false},
      {"base 290h", with([](SoundProfile& p) { p.base_port = 0x290; }), false},
      {"base 225h", with([](SoundProfile& p) { p.base_port = 0x225; }), false},
      {"IRQ 0, the timer", with([](SoundProfile& p) { p.irq = 0; }), false},
      {"IRQ 1, the keyboard", with([](SoundProfile& p) { p.irq = 1; }), false},
      {"IRQ 15", with([](SoundProfile& p) { p.irq = 15; }), true},
      {"IRQ 16", with([](SoundProfile& p) { p.irq = 16; }), false},
      {"8-bit DMA 0", with([](SoundProfile& p) { p.dma8 = 0; }), true},
      {"8-bit DMA 2, the diskette", with([](SoundProfile& p) { p.dma8 = 2; }), false},
      {"8-bit DMA 4, the cascade", with([](SoundProfile& p) { p.dma8 = 4; }), false},
      {"16-bit DMA 4, the cascade", with([](SoundProfile& p) { p.dma16 = 4; }), false},
      {"16-bit DMA 7", with([](SoundProfile& p) { p.dma16 = 7; }), true},
      {"16-bit DMA none", with([](SoundProfile& p) { p.dma16 = -1; }), true},
      {"16-bit DMA on the 8-bit channel", with([](SoundProfile& p) { p.dma16 = 1; }), true},
      {"16-bit DMA 3, not the 8-bit one", with([](SoundProfile& p) { p.dma16 = 3; }), false},
      {"sound 2", with([](SoundProfile& p) { p.sound_on = 2; }), false},
  };
  for (const Case& c : cases) {
    // Encoding does not judge the values, it only stores them. A -1 goes out as FF FF and has to
    // come back as a negative number for "none" to be accepted.
    EXPECT_EQ(DecodeSoundProfile(EncodeSoundProfile(c.profile)).has_value(), c.accepted) << c.name;
  }
}

TEST_F(ProfileTest, LoadingAppliesAGoodRecordAndLeavesTheProfileForABadOne) {
  Start(Card(SoundBlasterKind::kSb16));
  EXPECT_FALSE(LoadSoundProfile()) << "no file";
  // Kind 3, base 0x240, IRQ 7, 8-bit DMA 3, no 16-bit DMA (FF FF is -1), sound off.
  const std::vector<uint8_t> stored = {0x03, 0x00, 0x40, 0x02, 0x07, 0x00, 0x03, 0x00, 0xFF, 0xFF, 0x00};
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"ten bytes", std::vector<uint8_t>(stored.begin(), stored.end() - 1)},
      {"IRQ 1", {0x03, 0x00, 0x40, 0x02, 0x01, 0x00, 0x03, 0x00, 0xFF, 0xFF, 0x00}},
      {"empty", {}},
  };
  for (const auto& b : bad) {
    WriteHostBytes(c.path() / "TEMP" / "sound.prf", b.bytes);
    EXPECT_FALSE(LoadSoundProfile()) << b.name;
    // The two layers differ before any load, 5 in the profile and 7 in the hardware layer, so a
    // refused load that still copied one into the other would show here.
    EXPECT_EQ(CurrentSoundProfile.irq, 5) << b.name << ": the profile stays";
    EXPECT_EQ(SbConfig.irq, 7) << b.name << ": the hardware layer stays";
  }
  WriteHostBytes(c.path() / "TEMP" / "sound.prf", stored);
  ASSERT_TRUE(LoadSoundProfile());
  EXPECT_EQ(CurrentSoundProfile.sound_on, 0);
  // These values are read through the hardware layer's getters, which shows that a load also
  // applies the record and does not stop at filling the profile.
  EXPECT_EQ(GetCardKind(), kCardSbPro);
  EXPECT_EQ(GetSbParam(kSbParamBase), 0x240);
  EXPECT_EQ(GetSbParam(kSbParamIrq), 7);
  EXPECT_EQ(GetSbParam(kSbParamDma8), 3);
  EXPECT_EQ(GetSbParam(kSbParamDma16), -1);
  EXPECT_EQ(GetSbParam(kSbParamMixer), 0x240) << "the mixer follows the stored base";
  // Every path closes the file: the next run can replace it.
  EXPECT_TRUE(SaveSoundProfile());
}

TEST_F(ProfileTest, SavingTakesTheHardwareLayerAndReplacesTheOldFileWhole) {
  Start(Card(SoundBlasterKind::kSb16));
  // The old file is as long as the new record and filled with one value, so any byte left over
  // from it would show in the comparison.
  WriteHostBytes(c.path() / "TEMP" / "sound.prf", std::vector<uint8_t>(11, 0x55));
  // The card values are set only in the hardware layer, and the sound switch only in the profile;
  // saving has to gather the record from both. Base 0x260 becomes 60 02 and IRQ 10 becomes 0A 00.
  SetSbParam(kSbParamBase, 0x260);
  SetCardKind(kCardSb2);
  SetSbParam(kSbParamIrq, 10);
  SetSbParam(kSbParamDma8, 0);
  SetSbParam(kSbParamDma16, -1);
  CurrentSoundProfile.sound_on = 1;
  ASSERT_TRUE(SaveSoundProfile());
  const std::vector<uint8_t> expected = {0x02, 0x00, 0x60, 0x02, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x01};
  EXPECT_EQ(ReadHostBytes(ProfilePath()), expected);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(c.path() / "TEMP")) {
    ++files;
    EXPECT_NE(entry.path().extension(), ".$$$") << "no scratch file is left";
  }
  // A count of one also rules out the old and the new file standing side by side under different
  // letter case.
  EXPECT_EQ(files, 1);
}

TEST_F(ProfileTest, AFullDiskKeepsTheOldProfileWhole) {
  Options options;
  // Five free bytes cannot hold the 11-byte record, so the save must fail part way.
  options.free_bytes_c = 5;
  Start(Card(SoundBlasterKind::kSb16), options);
  WriteHostBytes(c.path() / "TEMP" / "sound.prf", kPartExample);
  // Makes the record to be saved differ from the file, otherwise an overwritten file could look
  // like a kept one.
  SetCardKind(kCardNone);
  EXPECT_FALSE(SaveSoundProfile());
  EXPECT_EQ(ReadHostBytes(ProfilePath()), kPartExample);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(c.path() / "TEMP")) {
    ++files;
    EXPECT_NE(entry.path().extension(), ".$$$");
  }
  EXPECT_EQ(files, 1);
}

TEST_F(ProfileTest, TheProfileCardTest) {
  // The card answers on IRQ 5; the profile says 7.
  Start(Card(SoundBlasterKind::kSb16, 0x220, 5, 1, 5));
  CurrentSoundProfile = SoundProfile{kCardSb16, 0x220, 7, 1, 5, 1};
  ApplySoundProfile();
  EXPECT_EQ(TestSavedCard(), -2);
  EmulatedCard = true;  // a PCI card is not asked for the silence block's interrupt
  EXPECT_EQ(TestSavedCard(), -3) << "the interrupt test is skipped; the transfer still needs the line";
  CurrentSoundProfile.irq = 5;
  // Changing the profile does not reach the hardware layer by itself; it must be applied before
  // the card is tested on the new line.
  ApplySoundProfile();
  EXPECT_EQ(TestSavedCard(), 0);
  // The profile is not applied again here and its switch is still 1, so SoundEnabled has to take
  // the missing card from the profile itself.
  CurrentSoundProfile.card_kind = kCardNone;
  EmulatedCard = false;
  EXPECT_EQ(TestSavedCard(), 0) << "no card, nothing to test";
  EXPECT_FALSE(SoundEnabled()) << "no card, no sound, even with the switch on";
}

TEST_F(ProfileTest, TheUnitRegistersTheVolumePageAndFindsAnEmulatingCardByPresence) {
  // The name must match up to the equals sign: "CTSYN=" counts even with no value, "CTSYNX=1" does
  // not. The empty string stands for a start with no variable set.
  for (const char* variable : {"CTSYN=", "SBPCI=C:\\SB", "CTSYNX=1", ""}) {
    Options options;
    if (variable[0]) options.environment = {variable};
    Start(Card(SoundBlasterKind::kSb16), options);
    // Without this, slot 6 could still hold the entry registered in the previous round of the
    // loop.
    ClearOptionsSlots();
    SoundUnitInit();
    const bool emulated = std::string(variable).rfind("CTSYN=", 0) == 0 || std::string(variable).rfind("SBPCI=", 0) == 0;
    EXPECT_EQ(EmulatedCard, emulated) << variable;
    EXPECT_EQ(OptionsSlotOf(6).name, codepage::Utf8ToCp852("\\n\\cDźwięk"));
    EXPECT_EQ(OptionsSlotOf(6).icon_file, "_DZWIEK.BIN");
    // Compares the function's address; the dialog itself is not run.
    EXPECT_EQ(OptionsSlotOf(6).page, &VolumeDialog);
  }
}

TEST(SoundNoticeNumbers, TestAndPlaybackResultsMapToTheirNotices) {
  EXPECT_EQ(TestNoticeNumber(-1), 3);
  EXPECT_EQ(TestNoticeNumber(-4), 6);
  EXPECT_EQ(TestNoticeNumber(0), 0);
  // The two arrays are paired by index. A code can mean different notices in the two functions: -4
  // gives 6 after a test and 18 after playback. Codes without a playback notice, here -53 and -1,
  // give 0.
  const int errors[] = {-2, -3, -4, -5, -31, -32, -51, -52, -61, -62, -53, -1};
  const int notices[] = {16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 0, 0};
  for (size_t i = 0; i < std::size(errors); ++i) EXPECT_EQ(PlaybackNoticeNumber(errors[i]), notices[i]) << errors[i];
}

}  // namespace
