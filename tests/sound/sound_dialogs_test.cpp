// The windows of the sound settings, driven by scripted input: the volume window's channel lock
// and its "Anuluj", and the card settings' "Brak" and OK.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "platform/sound/dma_controllers.h"
#include "platform/sound/sound_blaster.h"
#include "sound/effect_sounds.h"
#include "sound/sb_hardware.h"
#include "sound/sound_files.h"
#include "sound/sound_profile.h"
#include "sound/sound_settings.h"
#include "ui/dialog_fixture.h"
#include "ui/windows.h"

namespace {

using ui_testing::DialogTest;

class SoundDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ResetSoundLayer();
    ResetSoundProfileState();
    LockChannels = true;
    PointerAt(150, 150);
  }
  // A Sound Blaster 16 at 220h, IRQ 5, DMA 1 and `dma16`, and the profile that names it.
  void AddCard(int dma16 = 5) {
    vpc::SoundBlasterConfig card;
    card.kind = vpc::SoundBlasterKind::kSb16;
    card.dma16 = dma16;
    dma = &machine.Add(std::make_unique<vpc::DmaControllers>(machine));
    sb = &machine.Add(std::make_unique<vpc::SoundBlaster>(machine, card, *dma, mix));
    CurrentSoundProfile = SoundProfile{kCardSb16, 0x220, 5, 1, 5, 1};
    ApplySoundProfile();
  }
  std::vector<uint8_t> SavedProfile() const {
    std::ifstream in(HostPath("TEMP/SOUND.PRF"), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  vpc::DmaControllers* dma = nullptr;
  vpc::SoundBlaster* sb = nullptr;
};

TEST_F(SoundDialogTest, LockedSlidersMoveTogetherAndAnulujPutsBackEveryLevel) {
  AddCard();
  SetMasterLeft(20);
  SetMasterRight(24);
  SetBassLeft(20);
  SetBassRight(12);
  std::vector<Step> steps;
  AddClick(steps, 46, 118);  // master right one step quieter: the left one follows
  steps.push_back([] {
    EXPECT_EQ(GetMasterLeft(), 23);
    EXPECT_EQ(GetMasterRight(), 23) << "both from the moved slider's value";
  });
  AddClick(steps, 18, 159);  // unlock
  // Bass right alone, two steps quieter (the tone controls have 16 levels, two steps each).
  AddClick(steps, 126, 118);
  AddClick(steps, 126, 118);
  steps.push_back([] {
    EXPECT_EQ(GetBassLeft(), 20);
    EXPECT_EQ(GetBassRight(), 10);
  });
  AddClick(steps, 183, 190);  // "Anuluj"
  Steps(steps);
  VolumeDialog();
  EXPECT_EQ(GetMasterLeft(), 20);
  EXPECT_EQ(GetMasterRight(), 24);
  EXPECT_EQ(GetBassLeft(), 20);
  EXPECT_EQ(GetBassRight(), 12);
  EXPECT_TRUE(LockChannels) << "the lock is put back too";
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(SoundDialogTest, BrakSetsProfileAndCardTogetherAndOkSavesIt) {
  AddCard();
  std::vector<Step> steps;
  AddClick(steps, 20, 26);  // "Brak"
  steps.push_back([] {
    EXPECT_EQ(CurrentSoundProfile.card_kind, kCardNone);
    EXPECT_EQ(GetCardKind(), kCardNone);
    EXPECT_EQ(CurrentSoundProfile.sound_on, 0);
  });
  AddClick(steps, 9 + 4, 157 + 4);  // sound on again: still nothing may play without a card
  AddClick(steps, 40, 198);         // OK
  Steps(steps);
  SoundSettingsDialog(false);
  const std::vector<uint8_t> expected = {0, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 1};
  EXPECT_EQ(SavedProfile(), expected);
  EXPECT_FALSE(SoundEnabled());
}

TEST_F(SoundDialogTest, WhenSixteenBitTransfersFailOkTriesThemOnTheEightBitChannel) {
  AddCard(1);  // a 16 that moves its 16-bit data on the 8-bit channel
  std::vector<Step> steps;
  AddClick(steps, 40, 198);  // OK: the 16-bit test on channel 5 fails, on channel 1 it passes
  Steps(steps);
  SoundSettingsDialog(false);
  const std::vector<uint8_t> expected = {4, 0, 0x20, 2, 5, 0, 1, 0, 1, 0, 1};
  EXPECT_EQ(SavedProfile(), expected);
  EXPECT_EQ(TopWindow, nullptr) << "saved and closed without a notice";
}

TEST_F(SoundDialogTest, TheEightBitChannelStepsOverTwoAndTheMixerFollowsTheBase) {
  AddCard();
  // The spin fields' arrow boxes lie at x 284..294 (up: y - 2, down: y + 6).
  std::vector<Step> steps;
  AddClick(steps, 289, 76);  // 8-bit DMA up from 1
  steps.push_back([] {
    EXPECT_EQ(GetSbParam(kSbParamDma8), 3) << "channel 2 is stepped over";
    EXPECT_EQ(CurrentSoundProfile.dma8, 3);
  });
  AddClick(steps, 289, 84);  // and down again
  steps.push_back([] { EXPECT_EQ(GetSbParam(kSbParamDma8), 1); });
  AddClick(steps, 289, 26);  // base up: 220 shown becomes 230
  steps.push_back([] {
    EXPECT_EQ(GetSbParam(kSbParamBase), 0x230);
    EXPECT_EQ(GetSbParam(kSbParamMixer), 0x230) << "the mixer is at the new base";
    EXPECT_EQ(CurrentSoundProfile.base_port, 0x230);
  });
  AddClick(steps, 105, 198);  // "Anuluj"
  Steps(steps);
  SoundSettingsDialog(false);
  EXPECT_EQ(GetSbParam(kSbParamBase), 0x220);
  EXPECT_EQ(GetSbParam(kSbParamMixer), 0x220);
  EXPECT_EQ(GetSbParam(kSbParamDma8), 1);
  EXPECT_FALSE(std::filesystem::exists(HostPath("TEMP/SOUND.PRF"))) << "nothing saved";
}

}  // namespace
