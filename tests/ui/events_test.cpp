/*
 * Checks what GetEvent reports for keyboard and mouse input, and what it does while it waits.
 * Input is either put in place before the call, so that several sources compete in one pass, or
 * scheduled for a later machine time, so that it arrives during the wait. Next wraps the call and
 * gathers its results. The hook tests count calls in two file-level counters, which SetUp clears
 * before each test.
 */
#include "ui/events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input/keyboard.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/scan_codes.h"
#include "platform/video/bgi.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/timing.h"
#include "ui/ui_fixture.h"

namespace {

using ui_testing::UiMachineTest;

struct Event {
  uint8_t event = 0;
  uint16_t code = 0;
  EventPoint point;
};

// Blocks until there is input or the idle wait runs out, so input has to be set or scheduled
// beforehand.
Event Next() {
  Event e;
  e.event = GetEvent(e.code, e.point);
  return e;
}

// The hooks take no arguments, so their counts live at file level.
int g_ticks_hooked = 0;
int g_idle_hooked = 0;
void CountTick() { ++g_ticks_hooked; }
void CountIdle() { ++g_idle_hooked; }

class EventsTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    MouseSetPos(320, 240);
    // Consumes the motion left by placing the pointer; otherwise the first event of a test would
    // be a mouse move.
    MouseMotion();
    g_ticks_hooked = 0;
    g_idle_hooked = 0;
  }
};

// A character of 0 marks a key without one, such as an arrow; such keys are reported by number or
// scan code.
struct Key {
  uint8_t scan;
  uint8_t character;
  bool shift = false;
};

struct PassCase {
  std::string name;
  bool move;
  uint8_t buttons;  // host buttons: bit 0 left, bit 1 right
  uint8_t primary;  // PrimaryButton
  std::optional<Key> key;
  uint8_t event;
  uint16_t code;
};

class EventPriorityTest : public EventsTest, public ::testing::WithParamInterface<PassCase> {};

// Sets up all the inputs of a case before a single call, so the event returned shows which source
// ranks first.
TEST_P(EventPriorityTest, FirstMatchOfThePassWins) {
  const PassCase& c = GetParam();
  PrimaryButton = c.primary;
  if (c.key) {
    if (c.key->shift) keyboard.HostModifier(vpc::Modifier::kLeftShift, true);
    keyboard.HostKeyPress(c.key->scan, c.key->character);
    // Shift is up again before GetEvent runs, so Shift+Tab must be recognised from the state at
    // the key press.
    if (c.key->shift) keyboard.HostModifier(vpc::Modifier::kLeftShift, false);
  }
  if (c.move) mouse.HostMoveTo(330, 245);
  if (c.buttons) mouse.HostButtons(c.buttons);
  const Event e = Next();
  EXPECT_EQ(e.event, c.event);
  EXPECT_EQ(e.code, c.code);
}

const Key kLetterA{vpc::scan::kA, 'a'};

// Mouse and close events carry code 0, characters their byte, F1 to F10 their number, and extended
// keys a code such as 72 for Up. The case names become test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Passes, EventPriorityTest,
    ::testing::Values(PassCase{"MoveBeatsButtonsAndKeys", true, 0x03, 0, kLetterA, kEventMouseMoved, 0},
                      PassCase{"PrimaryBeatsSecondary", false, 0x03, 0, kLetterA, kEventPrimaryDown, 0},
                      PassCase{"SecondaryBeatsKeys", false, 0x02, 0, kLetterA, kEventSecondaryDown, 0},
                      PassCase{"SwappedRightIsPrimary", false, 0x02, 1, std::nullopt, kEventPrimaryDown, 0},
                      PassCase{"SwappedLeftIsSecondary", false, 0x01, 1, std::nullopt, kEventSecondaryDown, 0},
                      PassCase{"EscIsACloseRequest", false, 0, 0, Key{vpc::scan::kEsc, 27}, kEventClose, 0},
                      PassCase{"Character", false, 0, 0, kLetterA, kEventCharacter, 'a'},
                      PassCase{"PolishCharacter", false, 0, 0, Key{vpc::scan::kA, 0xA5}, kEventCharacter, 0xA5},
                      PassCase{"F1", false, 0, 0, Key{vpc::scan::kF1, 0}, kEventFunctionKey, 1},
                      PassCase{"F10", false, 0, 0, Key{vpc::scan::kF10, 0}, kEventFunctionKey, 10},
                      PassCase{"F11", false, 0, 0, Key{vpc::scan::kF11Make, 0}, kEventExtendedKey, 133},
                      PassCase{"F12", false, 0, 0, Key{vpc::scan::kF12Make, 0}, kEventExtendedKey, 134},
                      PassCase{"Up", false, 0, 0, Key{vpc::scan::kUp, 0}, kEventExtendedKey, 72},
                      PassCase{"PageDown", false, 0, 0, Key{vpc::scan::kPgDn, 0}, kEventExtendedKey, 81},
                      PassCase{"ShiftTab", false, 0, 0, Key{vpc::scan::kTab, 0, true}, kEventExtendedKey, 15}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST_F(EventsTest, AKeyReadInAPassTheMouseWinsIsLost) {
  // One plain and one extended key, because an extended key is read in two parts and the second
  // could be left behind.
  for (const Key key : {kLetterA, Key{vpc::scan::kUp, 0}}) {
    keyboard.HostKeyPress(key.scan, key.character);
    // Moves on from the current position, so the second round is a real movement too.
    mouse.HostMoveTo(mouse.x() + 5, 240);
    EXPECT_EQ(Next().event, kEventMouseMoved);
    // Nothing else comes: neither the key nor, for an extended key, its scan code as a character.
    const Event after = Next();
    EXPECT_EQ(after.event, kEventIdle) << "key " << int(key.scan) << " came back as " << int(after.event)
                                       << " code " << after.code;
    EXPECT_FALSE(KeyPressed());
  }
}

TEST_F(EventsTest, AHeldButtonGivesItsEventOnEveryCall) {
  mouse.HostButtons(0x01);
  // The button state is not consumed by a call: with no change from the host, the same event comes
  // three times.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Next().event, kEventPrimaryDown);
  mouse.HostButtons(0x00);
}

TEST_F(EventsTest, ThePointIsInViewportCoordinates) {
  vpc::SetViewPort(100, 50, 400, 300, true);
  mouse.HostMoveTo(130, 70);
  const Event e = Next();
  EXPECT_EQ(e.event, kEventMouseMoved);
  // The viewport starts at (100, 50), so the screen point (130, 70) becomes (30, 20).
  EXPECT_EQ(e.point.x, 30);
  EXPECT_EQ(e.point.y, 20);
}

TEST_F(EventsTest, Event17ComesAfter540TicksWithTheTickHookOncePerTick) {
  TickHook = &CountTick;
  const uint32_t start = Ticks();
  const Event e = Next();
  EXPECT_EQ(e.event, kEventIdle);
  EXPECT_EQ(e.code, 0);
  const uint32_t elapsed = Ticks() - start;
  // The starting tick is read outside the call, so one more tick may turn before the wait begins;
  // hence 540 or 541.
  EXPECT_GE(elapsed, 540u);
  EXPECT_LE(elapsed, 541u);
  EXPECT_EQ(g_ticks_hooked, 541) << "one call per tick change seen, the 541st ends the wait";
}

TEST_F(EventsTest, InputEndsTheWaitWithoutEvent17) {
  // Tick 364 falls well before the limit of 540, so the key must win over the idle event.
  Later(20000000, [this] { keyboard.HostKeyPress(vpc::scan::kA, 'a'); });  // after about 364 ticks
  const Event e = Next();
  EXPECT_EQ(e.event, kEventCharacter);
}

TEST_F(EventsTest, TheIdleHookRunsOnEveryPassManyTimesATick) {
  IdleHook = &CountIdle;
  TickHook = &CountTick;
  Later(1100000, [this] { keyboard.HostKeyPress(vpc::scan::kA, 'a'); });  // about 20 ticks
  EXPECT_EQ(Next().event, kEventCharacter);
  // An empty pass rests about a millisecond while an IdleHook runs.
  EXPECT_GT(g_idle_hooked, 20 * g_ticks_hooked);
  // The key comes after 1.1 seconds, so passes of about a millisecond give some 1,100 calls: above
  // 20 for each of about 20 ticks, and below 2,000. A busy loop without the rest would go past the
  // upper bound.
  EXPECT_LT(g_idle_hooked, 2000);
  // The second half repeats the wait without an idle hook; the counters restart so that its
  // figures stand alone.
  IdleHook = nullptr;
  g_idle_hooked = 0;
  g_ticks_hooked = 0;
  Later(1100000, [this] { keyboard.HostKeyPress(vpc::scan::kA, 'a'); });
  EXPECT_EQ(Next().event, kEventCharacter);
  EXPECT_EQ(g_idle_hooked, 0);
  EXPECT_GE(g_ticks_hooked, 19);
}

TEST_F(EventsTest, TheWaitRunsTheBottomBarClock) {
  vpc::SetFillStyle(vpc::kSolidFill, 2);
  vpc::Bar(kClockTextX, kClockTextY, kClockTextX + 39, kClockTextY + 16);
  // An hour is 65543 ticks and a minute 1092. Starting 1000 ticks into 10:25, the recompute at 362
  // falls 270 ticks into 10:26, so the wait has to carry the clock over a minute change.
  bios.set_tick_count(10 * 65543u + 25 * 1092u + 1000);  // 10:25, 92 ticks before 10:26
  Next();  // event 17: the clock is drawn at once and recomputed after 181 and 362 ticks
  // The clock now shows the minute of the last recompute.
  const uint32_t ticks = 10 * 65543u + 25 * 1092u + 1000 + 362;
  const uint32_t minute = ticks % 65543 / 1092;
  ASSERT_EQ(minute, 26u);
  std::vector<std::string> shown = At(kClockTextX, kClockTextY, 40, 17);
  // Draws the clock afresh on the same background at the tick of the last recompute, as the
  // reference for the pixels saved above.
  ResetScreenState();
  vpc::SetFillStyle(vpc::kSolidFill, 2);
  vpc::Bar(kClockTextX, kClockTextY, kClockTextX + 39, kClockTextY + 16);
  bios.set_tick_count(ticks);
  ClockTick();
  EXPECT_EQ(At(kClockTextX, kClockTextY, 40, 17), shown);
}

}  // namespace
