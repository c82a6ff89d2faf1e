/*
 * Checks the configuration record, first as plain data and then against emulated cards. The plain
 * tests need only ResetSoundLayer, while the detection test boots a machine per card and resets
 * the DSP before asking for its kind. Setting a kind by hand and detecting it treat the mixer port
 * differently, and both behaviours are pinned here.
 */
#include <gtest/gtest.h>

#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

TEST(SbConfig, StartsAsTheInitialRecord) {
  ResetSoundLayer();
  EXPECT_EQ(GetSbParam(kSbParamBase), 0x220);
  EXPECT_EQ(GetSbParam(kSbParamIrq), 7);
  EXPECT_EQ(GetSbParam(kSbParamDma8), 1);
  EXPECT_EQ(GetSbParam(kSbParamDma16), -1);
  EXPECT_EQ(GetSbParam(kSbParamMixer), -1);
  EXPECT_EQ(SbConfig.type, -6);
  EXPECT_EQ(GetCardKind(), kCardSb2);
  EXPECT_EQ(SbConfig.dsp_version, 0x0201);
}

// The mixer port follows the base port set beforehand, so a kind with a mixer yields 0x240 here,
// and a kind without one yields -1.
TEST(SbConfig, SetCardKindSetsTheNominalVersionAndTheMixerPort) {
  ResetSoundLayer();
  SetSbParam(kSbParamBase, 0x240);
  SetCardKind(kCardSbPro);
  EXPECT_EQ(GetSbParam(kSbParamMixer), 0x240);
  EXPECT_EQ(SbConfig.dsp_version, 0x0301);
  SetCardKind(kCardSb2);
  EXPECT_EQ(GetSbParam(kSbParamMixer), -1);
  EXPECT_EQ(SbConfig.dsp_version, 0x0201);
  SetDspVersion(0x0302);
  SetCardKind(kCardNone);  // keeps the version
  EXPECT_EQ(SbConfig.dsp_version, 0x0302);
  EXPECT_EQ(GetSbParam(kSbParamMixer), -1);
  SetCardKind(kCardSb16);
  EXPECT_EQ(SbConfig.dsp_version, 0x0401);
  EXPECT_EQ(GetSbParam(kSbParamMixer), 0x240);
  SetCardKind(kCardSb1);
  EXPECT_EQ(SbConfig.dsp_version, 0x0101);
}

TEST(SbConfig, KindFromVersion) {
  // The limits lie between 0x0200 and 0x0201 for kinds 1 and 2, then at each major version. Major
  // 5 still counts as kind 4.
  const struct {
    uint16_t version;
    CardKind kind;
  } cases[] = {{0x0105, 1}, {0x0200, 1}, {0x0201, 2}, {0x02FF, 2}, {0x0300, 3},
               {0x0302, 3}, {0x03FF, 3}, {0x0404, 4}, {0x0500, 4}};
  for (const auto& c : cases) EXPECT_EQ(KindFromVersion(c.version), c.kind) << std::hex << c.version;
}

class DetectCardKindTest : public SoundFixture {};

TEST_F(DetectCardKindTest, TheKindFollowsTheHardware) {
  const struct {
    vpc::SoundBlasterKind card;
    CardKind kind;
    uint16_t version;
    int16_t dma16;
    int16_t mixer;
  } cases[] = {
      {vpc::SoundBlasterKind::kSb1, kCardSb1, 0x0105, -1, 0x77},
      {vpc::SoundBlasterKind::kSb2, kCardSb2, 0x0201, -1, 0x77},
      {vpc::SoundBlasterKind::kSbPro, kCardSbPro, 0x0302, -1, 0x220},
      {vpc::SoundBlasterKind::kSb16, kCardSb16, 0x0405, 5, 0x220},
  };
  for (const auto& c : cases) {
    Boot(Card(c.card));
    // These settings are planted so that changes show. Detection clears the 16-bit channel below
    // kind 4, but leaves the mixer port at 0x77 for kinds 1 and 2.
    SetCardKind(kCardSb16);
    SetSbParam(kSbParamDma16, 5);
    SetSbParam(kSbParamMixer, 0x77);
    ASSERT_EQ(DspReset(), 0);
    EXPECT_EQ(DetectCardKind(), c.kind);
    EXPECT_EQ(GetCardKind(), c.kind);
    EXPECT_EQ(SbConfig.dsp_version, c.version);
    EXPECT_EQ(GetSbParam(kSbParamDma16), c.dma16);
    EXPECT_EQ(GetSbParam(kSbParamMixer), c.mixer);
  }
}

}  // namespace
}  // namespace sound_test
