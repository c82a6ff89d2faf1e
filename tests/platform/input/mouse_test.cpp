/*
 * Works the mouse driver from both sides: host events enter through MouseDriver's Host calls, and
 * the program-side functions or Int33 registers read back the result. The fixture sets a graphics
 * mode and resets the driver, so its tests begin with a hidden pointer centred at (320, 240). The
 * program-side functions take no machine argument and act on the current Machine, which is why
 * building one is enough to redirect them. Reads of motion, overlay changes and warps consume what
 * they report, so tests drain them before measuring.
 */
#include "platform/input/mouse.h"
#include "platform/input/mouse_device.h"

#include <gtest/gtest.h>

#include "platform/machine/bios.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

class MouseTest : public ::testing::Test {
 protected:
  // The mode has to be set before the reset, because the reset takes the pointer's range and
  // centre from the current screen.
  void SetUp() override {
    bios.set_video_mode(Bios::kVideoModeVga640x480);
    ASSERT_TRUE(MouseReset());
  }

  std::pair<int, int> Position() {
    int16_t x = 0, y = 0;
    MouseGetState(&x, &y, nullptr);
    return {x, y};
  }

  // Reading clears the counters, so a second call at once gives (0, 0); a test must not call this
  // just to look.
  std::pair<int, int> Motion() {
    int16_t dx = 0, dy = 0;
    MouseReadMotion(&dx, &dy);
    return {dx, dy};
  }

  // Members are built in declaration order, and both devices take the machine in their
  // constructors, so it has to come first.
  Machine machine;
  Bios& bios = machine.Add(std::make_unique<Bios>(machine, DateTime{2000, 9, 7, 12, 0, 0, 0}));
  MouseDriver& mouse = machine.Add(std::make_unique<MouseDriver>(machine));
};

TEST_F(MouseTest, ResetGivesTheDefaults) {
  MouseShow();
  MouseSetPosition(10, 10);
  mouse.HostMoveTo(100, 100);
  const uint16_t masks[32] = {};
  MouseSetGraphicsCursor(5, 5, masks);
  // Sensitivity, shape, range and pending motion are all moved off their defaults first, otherwise
  // the checks after the reset would prove nothing.
  MouseSetSensitivity(10, 20, 30);
  MouseSetXRange(100, 200);

  uint16_t buttons = 0;
  EXPECT_TRUE(MouseReset(&buttons));
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(mouse.hide_counter(), -1);
  EXPECT_FALSE(mouse.overlay().visible);
  EXPECT_EQ(Position(), std::make_pair(320, 240));
  EXPECT_EQ(Motion(), std::make_pair(0, 0));
  EXPECT_EQ(mouse.overlay().shape, DefaultPointerShape());
  uint16_t h = 0, v = 0, threshold = 0;
  MouseGetSensitivity(&h, &v, &threshold);
  EXPECT_EQ(h, 50);
  EXPECT_EQ(v, 50);
  EXPECT_EQ(threshold, 50);
  EXPECT_EQ(mouse.threshold_mickeys_per_second(), 64);
  // Clipping to 0..639 and 0..479 shows that the reset also dropped the 100..200 range set above.
  MouseSetPosition(-5, 1000);
  EXPECT_EQ(Position(), std::make_pair(0, 479));
  MouseSetPosition(2000, -3);
  EXPECT_EQ(Position(), std::make_pair(639, 0));
}

TEST_F(MouseTest, ResetInTextModeUsesTheTextScreen) {
  // The pointer is not affected until the next reset, which then uses a 640 x 200 space even for
  // text: centre (320, 100), last point (639, 199).
  bios.set_video_mode(Bios::kVideoModeText);
  MouseReset();
  EXPECT_EQ(Position(), std::make_pair(320, 100));
  MouseSetPosition(700, 700);
  EXPECT_EQ(Position(), std::make_pair(639, 199));
}

TEST_F(MouseTest, HideCounterNestsAndShowStopsAtZero) {
  struct Step {
    bool show;
    int counter;
  };
  // The second show leaves the counter at 0 instead of raising it to 1, so a single hide is enough
  // to reach -1. After two hides, two shows are needed.
  const Step steps[] = {{true, 0}, {true, 0}, {false, -1}, {false, -2}, {true, -1}, {true, 0}, {false, -1}};
  bool was_visible = false;
  // Discards any change left over from the reset, so that the first step is judged on its own.
  mouse.TakeOverlayChanged();
  for (const Step& step : steps) {
    step.show ? MouseShow() : MouseHide();
    EXPECT_EQ(mouse.hide_counter(), step.counter);
    EXPECT_EQ(mouse.overlay().visible, step.counter == 0);
    // Front ends redraw only when the pointer appears or disappears.
    EXPECT_EQ(mouse.TakeOverlayChanged(), was_visible != (step.counter == 0));
    was_visible = step.counter == 0;
  }
}

TEST_F(MouseTest, RangesAreSwappedAndClipThePointer) {
  mouse.HostMoveTo(50, 400);
  // Bounds given in the wrong order are exchanged, giving x 100..500 and y 200..300. The pointer
  // at (50, 400) is therefore pulled to (100, 300) without waiting for a move.
  MouseSetXRange(500, 100);
  MouseSetYRange(300, 200);
  EXPECT_EQ(Position(), std::make_pair(100, 300));  // moved inside at once
  mouse.HostMoveTo(600, 250);
  EXPECT_EQ(Position(), std::make_pair(500, 250));
  MouseSetPosition(99, 199);
  EXPECT_EQ(Position(), std::make_pair(100, 200));
  MouseSetPosition(300, 250);
  EXPECT_EQ(Position(), std::make_pair(300, 250));
}

TEST_F(MouseTest, MotionCountersCountMickeysSinceTheLastRead) {
  mouse.HostMoveTo(330, 245);  // the host pointer started where the driver centred its own
  // Opposite moves cancel in the counters: down 5 pixels and up 2 is 10 - 4 = 6 mickeys, while 10
  // + 4 pixels across give 14.
  mouse.HostMoveTo(334, 243);
  EXPECT_EQ(Motion(), std::make_pair(14, 6));  // 8 mickeys per 8 pixels across, 16 down
  EXPECT_EQ(Motion(), std::make_pair(0, 0));
  MouseSetPosition(10, 10);  // the program's own placing is no motion
  EXPECT_EQ(Motion(), std::make_pair(0, 0));
  // At the edge of the range the mouse still moves, so the counters still count.
  MouseSetXRange(0, 334);
  // Motion is measured from the host's last position, x 334, not from the program's placing at x
  // 10: 400 - 334 = 66.
  mouse.HostMoveTo(400, 243);
  EXPECT_EQ(Position().first, 334);
  EXPECT_EQ(Motion(), std::make_pair(66, 0));
}

TEST_F(MouseTest, ExclusionAreaHidesThePointerUntilTheNextShow) {
  MouseShow();
  mouse.HostMoveTo(100, 100);
  MouseSetExclusionArea(300, 300, 200, 200);  // corners either way round
  EXPECT_TRUE(mouse.overlay().visible);
  mouse.HostMoveTo(184, 184);  // the 16 x 16 image ends at 199: still clear of the area
  EXPECT_TRUE(mouse.overlay().visible);
  mouse.HostMoveTo(190, 190);  // the image reaches into the area
  EXPECT_FALSE(mouse.overlay().visible);
  EXPECT_EQ(mouse.hide_counter(), -1);
  mouse.HostMoveTo(500, 50);
  EXPECT_FALSE(mouse.overlay().visible);  // leaving does not show it again
  // The area did its hiding through the ordinary counter, so one show takes it from -1 back to 0.
  MouseShow();
  EXPECT_TRUE(mouse.overlay().visible);
  EXPECT_FALSE(mouse.exclusion_area_active());
  mouse.HostMoveTo(250, 250);
  EXPECT_TRUE(mouse.overlay().visible);  // the show ended the area
}

TEST_F(MouseTest, ExclusionAreaOverThePointerHidesItAtOnceButNotWhenHidden) {
  MouseShow();
  mouse.HostMoveTo(250, 250);
  MouseSetExclusionArea(200, 200, 300, 300);
  EXPECT_EQ(mouse.hide_counter(), -1);
  // This show succeeds with the pointer still inside the area, because showing cancels the area.
  MouseShow();
  EXPECT_EQ(mouse.hide_counter(), 0);

  MouseHide();
  MouseSetExclusionArea(200, 200, 300, 300);
  EXPECT_EQ(mouse.hide_counter(), -1);  // a hidden pointer is not hidden twice
  MouseShow();
  EXPECT_EQ(mouse.hide_counter(), 0);
  EXPECT_TRUE(mouse.overlay().visible);
}

TEST_F(MouseTest, GraphicsCursorSetsShapeAndHotSpot) {
  // The first 16 words are the screen mask and the last 16 the cursor mask. Adding the row number
  // makes every row distinct, so a shifted or swapped copy would be noticed.
  uint16_t masks[32];
  for (int i = 0; i < 16; ++i) {
    masks[i] = static_cast<uint16_t>(0xFF00 + i);
    masks[16 + i] = static_cast<uint16_t>(0x00F0 + i);
  }
  mouse.TakeOverlayChanged();
  MouseSetGraphicsCursor(7, -2, masks);
  EXPECT_TRUE(mouse.TakeOverlayChanged());
  EXPECT_FALSE(mouse.TakeOverlayChanged());
  const PointerShape shape = mouse.overlay().shape;
  EXPECT_EQ(shape.hot_x, 7);
  EXPECT_EQ(shape.hot_y, -2);
  EXPECT_EQ(shape.screen_mask[3], 0xFF03);
  EXPECT_EQ(shape.cursor_mask[15], 0x00FF);
}

TEST_F(MouseTest, AbsoluteModeFollowsTheHostWhateverTheSensitivity) {
  // The two axes get very different settings, so scaling by either would show up in the positions
  // below.
  MouseSetSensitivity(100, 0, 99);
  mouse.HostMoveTo(400, 300);
  EXPECT_EQ(Position(), std::make_pair(400, 300));
  mouse.HostMoveTo(401, 299);
  EXPECT_EQ(Position(), std::make_pair(401, 299));
}

struct CapturedCase {
  const char* what;
  // At 50 one mickey moves one pixel; 75 doubles that and 25 halves it.
  uint16_t sensitivity;
  uint16_t threshold;
  int dx;
  int dy;
  uint64_t interval_us;  // since the previous report
  int moved_x;
  int moved_y;
};

TEST_F(MouseTest, CapturedModeAppliesSensitivityAndDoubleSpeed) {
  // Doubling depends on speed. At threshold 50 the limit is 64 mickeys a second: 3 in 0.1 s is 30
  // a second and stays 3, while 10 is 100 a second and becomes 20. Vertically, 4 counts as 8
  // mickeys, or 80 a second, so it doubles too. Threshold 99 already doubles at 40 a second,
  // whereas threshold 1 does not at 1000.
  const CapturedCase cases[] = {
      {"normal, no doubling", 50, 0, 10, 5, 100'000, 10, 5},
      {"faster by 25", 75, 0, 10, 5, 100'000, 20, 10},
      {"slower by 25", 25, 0, 10, 6, 100'000, 5, 3},
      {"slow motion under 64 mickeys a second", 50, 50, 3, 0, 100'000, 3, 0},
      {"fast motion over the threshold doubles", 50, 50, 10, 0, 100'000, 20, 0},
      {"vertical motion counts double mickeys toward the threshold", 50, 50, 0, 4, 100'000, 0, 8},
      {"threshold 1 barely ever doubles", 50, 1, 10, 0, 10'000, 10, 0},
      {"threshold 99 doubles sooner", 50, 99, 4, 0, 100'000, 8, 0},
  };
  for (const CapturedCase& c : cases) {
    mouse.SetCaptured(true);
    MouseSetSensitivity(c.sensitivity, c.sensitivity, c.threshold);
    mouse.HostMoveBy(2, 2);  // a first report, so that the interval below is measured
    // Placing the pointer also throws away what the first report moved, so the result depends on
    // the measured report alone.
    MouseSetPosition(320, 240);
    machine.AdvanceTo(machine.now_us() + c.interval_us);
    mouse.HostMoveBy(c.dx, c.dy);
    EXPECT_EQ(Position(), std::make_pair(320 + c.moved_x, 240 + c.moved_y)) << c.what;
  }
}

TEST_F(MouseTest, CapturedModeCarriesFractionsOfAPixel) {
  mouse.SetCaptured(true);
  MouseSetSensitivity(25, 25, 0);  // half speed
  // Each report is worth half a pixel. If the fraction were dropped each time, the pointer would
  // never leave 320; carried over, five reports make 2.5 and show as 2. The counters stay unscaled
  // at 5.
  for (int i = 0; i < 5; ++i) {
    machine.AdvanceTo(machine.now_us() + 50'000);
    mouse.HostMoveBy(1, 0);
  }
  EXPECT_EQ(Position(), std::make_pair(322, 240));  // 2.5 pixels so far
  EXPECT_EQ(Motion(), std::make_pair(5, 0));
}

TEST_F(MouseTest, ProgramPlacingAsksTheHostToFollowOnlyWhenAbsolute) {
  int x = 0, y = 0;
  EXPECT_TRUE(mouse.TakeWarp(&x, &y));  // the reset centred the pointer
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(320, 240));
  MouseSetPosition(100, 50);
  EXPECT_TRUE(mouse.TakeWarp(&x, &y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(100, 50));
  // A warp request is handed out once, so the front end does not keep dragging the host pointer
  // back.
  EXPECT_FALSE(mouse.TakeWarp(&x, &y));
  mouse.HostMoveTo(100, 50);  // the host pointer arriving there is no motion
  EXPECT_EQ(Motion(), std::make_pair(0, 0));
  mouse.SetCaptured(true);
  MouseSetPosition(10, 10);
  EXPECT_FALSE(mouse.TakeWarp(&x, &y));
}

TEST_F(MouseTest, ButtonsAreReportedForTwoButtons) {
  uint16_t buttons = 0;
  // The middle button is filtered out, in line with the two buttons that the reset reports.
  mouse.HostButtons(MouseDriver::kRightButton | MouseDriver::kMiddleButton);
  MouseGetState(nullptr, nullptr, &buttons);
  EXPECT_EQ(buttons, MouseDriver::kRightButton);
  mouse.HostButtons(0);
  MouseGetState(nullptr, nullptr, &buttons);
  EXPECT_EQ(buttons, 0);
}

TEST_F(MouseTest, PollingLoopLetsTimePass) {
  // The button goes down only once machine time gets there, so the loop below ends only because
  // MouseGetState itself advances the clock.
  machine.scheduler().Schedule(2'000, [&] { mouse.HostButtons(MouseDriver::kLeftButton); });
  uint16_t buttons = 0;
  while (buttons == 0) MouseGetState(nullptr, nullptr, &buttons);
  EXPECT_GE(machine.now_us(), 2'000u);
}

TEST_F(MouseTest, RegisterInterfaceDispatchesByFunction) {
  MouseRegisters regs;
  regs.ax = 0x00;
  Int33(regs);
  EXPECT_EQ(regs.ax, 0xFFFF);
  EXPECT_EQ(regs.bx, 2);

  // Function 7 sets the horizontal range, again with its bounds reversed. The x of -16 placed next
  // is read as signed and clipped to 20; taken as unsigned 65520 it would end at 600.
  regs = {.ax = 0x07, .cx = 600, .dx = 20};
  Int33(regs);
  regs = {.ax = 0x04, .cx = 0xFFF0, .dx = 100};  // x = -16
  Int33(regs);
  regs = {.ax = 0x03};
  Int33(regs);
  EXPECT_EQ(regs.cx, 20);
  EXPECT_EQ(regs.dx, 100);

  uint16_t masks[32] = {};
  // Word 16 is the first row of the cursor mask, hence cursor_mask[0] below.
  masks[16] = 0x8000;
  regs = {.ax = 0x09, .bx = 1, .cx = 2, .es_dx = masks};
  Int33(regs);
  EXPECT_EQ(mouse.overlay().shape.hot_x, 1);
  EXPECT_EQ(mouse.overlay().shape.cursor_mask[0], 0x8000);

  regs = {.ax = 0x1A, .bx = 60, .cx = 40, .dx = 200};
  Int33(regs);
  regs = {.ax = 0x1B};
  Int33(regs);
  EXPECT_EQ(regs.bx, 60);
  EXPECT_EQ(regs.cx, 40);
  EXPECT_EQ(regs.dx, 100);  // kept within 0..100

  // The host was last known at x 320, where the reset centred it, so the count is -290 even though
  // the program had placed the pointer at 20.
  mouse.HostMoveTo(30, 100);
  regs = {.ax = 0x0B};
  Int33(regs);
  EXPECT_EQ(static_cast<int16_t>(regs.cx), 30 - 320);

  regs = {.ax = 0x01};
  Int33(regs);
  // The area spans (0, 0) to (100, 200) and covers the pointer at (30, 100), so it is hidden
  // immediately.
  regs = {.ax = 0x10, .cx = 0, .dx = 0, .si = 100, .di = 200};
  Int33(regs);
  EXPECT_FALSE(mouse.overlay().visible);
}

// With no driver added, outputs are still written as zero; they start non-zero here so that an
// untouched one would fail. Machine time moves on as well, so a program polling an absent mouse
// does not freeze the clock.
TEST(MouseAbsent, ResetReportsNoDriver) {
  Machine machine;
  uint16_t buttons = 7;
  EXPECT_FALSE(MouseReset(&buttons));
  EXPECT_EQ(buttons, 0);
  int16_t x = 1, y = 1;
  uint16_t state = 1;
  MouseShow();
  MouseGetState(&x, &y, &state);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(state, 0);
  MouseRegisters regs;
  Int33(regs);
  EXPECT_EQ(regs.ax, 0);  // function 0 into an empty vector: not installed
  EXPECT_GT(machine.now_us(), 0u);
}

}  // namespace
}  // namespace vpc
