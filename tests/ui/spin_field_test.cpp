// The spin field: its width, its arrow boxes and the edit of its field.

#include <cstdint>

#include "platform/input/scan_codes.h"
#include "ui/controls.h"
#include "ui/controls_fixture.h"

namespace ui_testing {
namespace {

namespace scan = vpc::scan;

// Feeds a spin field scripted mouse and keyboard input. Later queues an action at a simulated
// time, and SpinEvent meets it while it follows the press, so a test queues its input before the
// call.
class SpinFieldTest : public ControlTest {
 protected:
  // The field at (100, 100): up box at (x + w + 3, 98), down box at (x + w + 3, 106).
  void Make(int minimum, int maximum, int step, int16_t start) {
    // Set before SpinInit, which clamps it in place through the pointer.
    value = start;
    SpinInit(100, 100, minimum, maximum, step, &value, spin);
    SpinDraw(spin);
  }
  // Five pixels into the boxes, which begin 3 pixels after the field; the field's width depends on
  // its range, so this is valid only after Make.
  int UpX() const { return 100 + spin.width + 3 + 5; }
  // A press in (x, y) held for one step; SpinEvent runs as the caller does after event 2.
  bool PressAt(int x, int y) {
    PointerAt(x, y);
    Buttons(vpc::MouseDriver::kLeftButton);
    Later(kStepUs, [this] { Buttons(0); });
    // Cleared so that a later kEventConsumed can only come from this press.
    code = 0;
    return SpinEvent(code, EventPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, spin);
  }

  SpinField spin;
  // The spin field keeps a pointer to this and changes it during SpinEvent.
  int16_t value = 0;
  uint16_t code = 0;
};

TEST_F(SpinFieldTest, WidthHoldsTheWidestValue) {
  struct Case {
    int minimum, maximum, width;
  };
  // The width is 8 pixels for each digit of the larger magnitude, plus 8 for a sign when the
  // minimum is negative. So -50..100 needs 4 places although each limit has three characters.
  const Case cases[] = {
      {-50, 100, 32},  // three digits and a sign
      {0, 100, 24},    {0, 99, 16},     {1, 9, 8},       {-9, 5, 16},   {-100, 5, 32},
      {0, 0, 8},       // one digit, not the logarithm of 0
      {-5, 0, 16},     {-32768, 32767, 48},
  };
  for (const Case& c : cases) {
    SpinInit(0, 0, c.minimum, c.maximum, 1, &value, spin);
    EXPECT_EQ(spin.width, c.width) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(spin.active, 1);
  }
}

TEST_F(SpinFieldTest, InitClampsTheValue) {
  value = 500;
  SpinInit(0, 0, -50, 100, 1, &value, spin);
  EXPECT_EQ(value, 100);
  value = -500;
  SpinInit(0, 0, -50, 100, 1, &value, spin);
  EXPECT_EQ(value, -50);
}

TEST_F(SpinFieldTest, DrawsTheFieldAndTwoRaisedBoxes) {
  Make(0, 100, 1, 42);
  const int bx = 100 + spin.width + 3;
  EXPECT_EQ(Px(bx, 98), 15);
  EXPECT_EQ(Px(bx + 10, 105), 0);
  EXPECT_EQ(Px(bx, 106), 15);
  EXPECT_EQ(Px(bx + 10, 113), 0);
  EXPECT_EQ(Px(100 + spin.width + 2, 104), 1);
  EXPECT_EQ(Px(100, 100), 15) << "white field";
  EXPECT_FALSE(BoundsOf(0, 100, 100, spin.width, 14).empty()) << "the value's digits";
}

TEST_F(SpinFieldTest, ArrowBoxesStepWithinTheLimits) {
  struct Case {
    int16_t start;
    bool up;
    int16_t expected;
    bool changed;
  };
  // With step 5 a step past a limit stops on it: 98 + 5 becomes 100 and -48 - 5 becomes -50. A
  // press at the limit is still consumed but reports no change.
  const Case cases[] = {
      {50, true, 55, true},    {98, true, 100, true},  {100, true, 100, false},
      {50, false, 45, true},   {-48, false, -50, true}, {-50, false, -50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.up ? " up" : " down"));
    Make(-50, 100, 5, c.start);
    const bool changed = PressAt(UpX(), c.up ? 101 : 109);
    EXPECT_EQ(code, kEventConsumed);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(Px(100 + spin.width + 3, c.up ? 98 : 106), 15) << "raised again";
  }
}

TEST_F(SpinFieldTest, BoxIsPressedWhileHeld) {
  Make(0, 100, 1, 10);
  int look = -1;
  // Half a step lies between the press and its release, so this samples the box while it is held.
  Later(kStepUs / 2, [&] { look = Px(100 + spin.width + 3, 98); });
  PressAt(UpX(), 101);
  EXPECT_EQ(look, 0) << "sunken";
}

TEST_F(SpinFieldTest, PressesElsewhereAndInactiveFieldsDoNothing) {
  Make(0, 100, 1, 10);
  EXPECT_FALSE(PressAt(300, 300));
  EXPECT_EQ(code, 0);
  // The same press on the up box would now step the value; an inactive field leaves the code at 0
  // as well.
  spin.active = 0;
  EXPECT_FALSE(PressAt(UpX(), 101));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(value, 10);
}

TEST_F(SpinFieldTest, FieldOpensTheNumberEditorAndClampsItsResult) {
  struct Case {
    const char* typed;
    int16_t expected;
  };
  for (const Case c : {Case{"42", 42}, Case{"500", 100}, Case{"-7", 0}}) {
    SCOPED_TRACE(c.typed);
    Make(0, 100, 1, 10);
    // The release comes at one step and opens the editor, so the keys are queued after it. Typing
    // replaces the old 10: appending "42" would give 1042, clamped to 100.
    Later(2 * kStepUs, [this, c] {
      for (const char* p = c.typed; *p != '\0'; ++p) Character(*p);
      Key(scan::kEnter, 13);
    });
    const bool changed = PressAt(105, 105);
    EXPECT_EQ(code, kEventConsumed);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(changed, c.expected != 10);
  }
}

TEST_F(SpinFieldTest, EveryValueOfTheRangeCanBeTyped) {
  struct Case {
    int minimum, maximum;
    int16_t start;
    const char* typed;
    int16_t expected;
  };
  // The one-digit fields are 8 pixels wide and a digit is 6.
  for (const Case c : {Case{1, 8, 3, "5", 5}, Case{0, 9, 0, "9", 9}, Case{1, 8, 3, "8", 8},
                       Case{-5, 5, 0, "-5", -5}, Case{0, 99, 3, "99", 99}}) {
    SCOPED_TRACE(c.typed);
    // Each start differs from the typed value, so the press must report a change.
    Make(c.minimum, c.maximum, 1, c.start);
    Later(2 * kStepUs, [this, c] {
      for (const char* p = c.typed; *p != '\0'; ++p) Character(*p);
      Key(scan::kEnter, 13);
    });
    EXPECT_TRUE(PressAt(101, 105));
    EXPECT_EQ(value, c.expected);
  }
}

TEST_F(SpinFieldTest, ReleaseOutsideTheFieldOpensNothing) {
  Make(0, 100, 1, 10);
  PointerAt(105, 105);
  Buttons(vpc::MouseDriver::kLeftButton);
  // The pointer leaves before the button is released. The press is consumed all the same, because
  // it began on the field.
  Later(kStepUs, [this] { mouse.HostMoveTo(300, 300); });
  Later(2 * kStepUs, [this] { Buttons(0); });
  EXPECT_FALSE(SpinEvent(code, EventPoint{105, 105}, spin));
  EXPECT_EQ(code, kEventConsumed);
  EXPECT_EQ(value, 10);
}

}  // namespace
}  // namespace ui_testing
