/*
 * Checks that the display query follows the configured adapter and that setting text mode updates
 * the mode byte in the BIOS data area.
 */
#include "platform/dos/video_bios.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

class VideoBiosTest : public testing::DosFixture {};

TEST_F(VideoBiosTest, DisplayCombinationFollowsTheConfiguration) {
  EXPECT_EQ(BiosDisplayCombination().active, kDisplayVgaColour);
  EXPECT_EQ(BiosDisplayCombination().alternate, kDisplayNone);
  Boot([](DosConfig& config) { config.has_vga = false; });
  EXPECT_EQ(BiosDisplayCombination().active, kDisplayNone);
  // A machine with nothing added answers like one without VGA.
  Machine bare;
  EXPECT_EQ(BiosDisplayCombination().active, kDisplayNone);
}

TEST_F(VideoBiosTest, TextModeSetsTheBiosModeByte) {
  // Starts in another mode, so the 3 must come from SetTextMode.
  bios->set_video_mode(Bios::kVideoModeVga640x480);
  EXPECT_EQ(BiosGetVideoMode(), 0x12);
  SetTextMode();
  EXPECT_EQ(machine->memory().Read8(Bios::kVideoMode), 3);
  EXPECT_EQ(BiosGetVideoMode(), 3);
}

}  // namespace
}  // namespace vpc
