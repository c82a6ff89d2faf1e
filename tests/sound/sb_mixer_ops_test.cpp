/*
 * Checks the mixer calls against three kinds of emulated card: one on which the setters have no
 * effect, a Pro and an SB16. Each test boots its own card and matches the program's configuration
 * to it, then sets values and checks the getters, the raw registers or both, which pins down
 * scaling as well as bit layout.
 */
#include <gtest/gtest.h>

#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

class MixerOpsTest : public SoundFixture {};

TEST_F(MixerOpsTest, WithoutAMixerSettersDoNothingAndMastersReadThirtyOne) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSb2));
  SpyOnDsp();
  SetMasterVolume(5);
  SetTreble(3);
  SetStereoOutput(true);
  SetOutputFilter(false);
  EXPECT_EQ(GetMasterLeft(), 31);
  EXPECT_EQ(GetMasterRight(), 31);
  EXPECT_EQ(GetTrebleLeft(), 16);
  EXPECT_EQ(GetBassRight(), 16);
  EXPECT_EQ(MixerRead(0x22), 0);
  EXPECT_FALSE(OutputFilterOn());
  EXPECT_TRUE(DspBytes().empty());
}

TEST_F(MixerOpsTest, ProMasterKeepsThreeBitsPerSideInRegister22h) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSbPro));
  SetMasterLeft(31);
  SetMasterRight(8);
  // 31 keeps its top three bits as E0h and 8 becomes 010b in bits 3 to 1, which is 04h; the mask
  // leaves out bits 4 and 0. Read back, 7 * 4 gives 28.
  EXPECT_EQ(sb->mixer_register(0x22) & 0xEE, 0xE4);
  EXPECT_EQ(GetMasterLeft(), 28);
  EXPECT_EQ(GetMasterRight(), 8);
  SetMasterVolume(12);
  EXPECT_EQ(GetMasterLeft(), 12);
  EXPECT_EQ(GetMasterRight(), 12);
  // The Pro has no tone controls.
  SetTreble(3);
  EXPECT_EQ(GetTrebleLeft(), 16);
}

TEST_F(MixerOpsTest, Sb16MasterTrebleAndBass) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSb16));
  SetMasterLeft(20);
  SetMasterRight(7);
  EXPECT_EQ(sb->mixer_register(0x30), 20 * 8);
  EXPECT_EQ(sb->mixer_register(0x31), 7 * 8);
  EXPECT_EQ(GetMasterLeft(), 20);
  EXPECT_EQ(GetMasterRight(), 7);
  SetTreble(30);  // four bits: 30 * 8 = F0h
  EXPECT_EQ(sb->mixer_register(0x44), 0xF0);
  EXPECT_EQ(sb->mixer_register(0x45), 0xF0);
  EXPECT_EQ(GetTrebleLeft(), 30);
  SetBassLeft(4);
  SetBassRight(10);
  EXPECT_EQ(GetBassLeft(), 4);
  EXPECT_EQ(GetBassRight(), 10);
}

TEST_F(MixerOpsTest, ProStereoAndFilterInRegister0Eh) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSbPro));
  EXPECT_TRUE(OutputFilterOn());
  SetStereoOutput(true);
  SetOutputFilter(false);
  // 02h is the stereo bit and 20h switches the filter off, so the filter is on while its bit is
  // clear.
  EXPECT_EQ(sb->mixer_register(0x0E), 0x22);
  EXPECT_FALSE(OutputFilterOn());
  SetOutputFilter(true);
  SetStereoOutput(false);
  EXPECT_EQ(sb->mixer_register(0x0E), 0x00);
  EXPECT_TRUE(OutputFilterOn());
}

TEST_F(MixerOpsTest, UpdateChangesOnlyTheMaskedBits) {
  BootAndConfigure(Card(vpc::SoundBlasterKind::kSbPro));
  MixerWrite(0x0C, 0x5A);
  // 5Ah keeps its high digit 5 and takes 3 as its low digit.
  MixerUpdate(0x0C, 0x0F, 0x03);
  EXPECT_EQ(MixerRead(0x0C), 0x53);
}

}  // namespace
}  // namespace sound_test
