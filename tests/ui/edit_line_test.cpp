// The entry field: the selected initial text, the keys that type and remove, the Polish
// letters and small digits of the Alt and function keys, the width limit, the blinking
// cursor, the text rules, the pointer; the number entry and the plain field.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/pointer_shapes.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/scan_codes.h"
#include "ui/dialog_fixture.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/text.h"
#include "ui/text_convert.h"

namespace {

using ui_testing::DialogTest;
namespace scan = vpc::scan;

// A field away from the screen origin, so an offset mistaken for a screen position shows up in the
// pixel checks.
constexpr int kFieldX = 100;
constexpr int kFieldY = 100;
constexpr int kFieldWidth = 120;

// The make codes of A, C, E, L, N, O, S, X, Z: with Alt they type ą ć ę ł ń ó ś ź ż.
constexpr uint8_t kAltLetterKeys[9] = {0x1E, 0x2E, 0x12, 0x26, 0x31, 0x18, 0x1F, 0x2D, 0x2C};

// A field call blocks until some input ends it, so a test queues its steps first and then calls;
// the steps run on machine time while the field waits.
class EditLineTest : public DialogTest {
 protected:
  // The steps must finish with something that closes the field, such as Enter, Esc or a primary
  // press; otherwise the fixture's watchdog aborts the run. The result starts as "not set", so a
  // call that never assigns it cannot pass for one that returned an empty text.
  std::string Edit(const std::string& initial, std::vector<Step> steps, uint16_t rule = 0,
                   int width = kFieldWidth) {
    Steps(std::move(steps));
    std::string result = "not set";
    EditLine(result, kFieldX, kFieldY, width, initial, rule);
    return result;
  }
  Step Backspace() { return Key(scan::kBackspace, 8); }
  // Press and release of Alt share one step, so no machine time passes between them and the field
  // cannot read the key until Alt is up again. The Alt state has to be taken when the key is
  // pressed.
  Step Alt(uint8_t key) {
    return [this, key] {
      keyboard.HostModifier(vpc::Modifier::kLeftAlt, true);
      keyboard.HostKeyPress(key, 0);
      keyboard.HostModifier(vpc::Modifier::kLeftAlt, false);
    };
  }
  // Down and up are separate steps, so Shift can stay held across the keys queued between them.
  Step Shift(bool down) {
    return [this, down] { keyboard.HostModifier(vpc::Modifier::kLeftShift, down); };
  }
  // Typing `text` in steps of a few characters each, as the keyboard buffer holds 15.
  void AddTyping(std::vector<Step>& steps, const std::string& text) {
    // A text of 25 characters becomes steps of 10, 10 and 5; the 30 ms between steps give the
    // field time to empty the buffer.
    for (size_t i = 0; i < text.size(); i += 10) steps.push_back(Type(text.substr(i, 10)));
  }
  // The lock stays as set after the field closes, so a test that turns it on queues a step that
  // turns it off.
  Step Caps(bool on) {
    return [this, on] { keyboard.HostSetLocks(false, false, on); };
  }
};

TEST_F(EditLineTest, KeysEditTheTextAndTheFirstTypedKeyReplacesTheSelection) {
  struct Case {
    const char* name;
    std::vector<Step> keys;
    std::string result;
  };
  // The field opens with "abc" selected in each case. A key that types nothing still ends the
  // selection: in the last case 0xB0 is refused, yet 0xA5 is then appended to "abc" instead of
  // replacing it.
  const Case cases[] = {
      {"Enter keeps the initial text", {Enter()}, "abc"},
      {"a typed key replaces it", {Type("x"), Enter()}, "x"},
      {"typing goes on after the first key", {Type("xyz"), Enter()}, "xyz"},
      {"Backspace removes the last character", {Backspace(), Enter()}, "ab"},
      {"Left removes the last character", {Key(scan::kLeft), Key(scan::kLeft), Enter()}, "a"},
      {"Delete removes the last character", {Key(scan::kDelete), Enter()}, "ab"},
      {"a removal drops the selection", {Backspace(), Type("x"), Enter()}, "abx"},
      {"another key drops the selection", {Key(scan::kRight), Type("x"), Enter()}, "abcx"},
      {"removing past the start leaves it empty", {Backspace(), Backspace(), Backspace(), Backspace(), Enter()}, ""},
      {"Esc gives back the initial text", {Type("xyz"), Esc()}, "abc"},
      {"Esc after removals too", {Backspace(), Backspace(), Esc()}, "abc"},
      {"control characters type nothing", {Type("\x01\x7F"), Enter()}, "abc"},
      {"Polish letters are typed as they come", {Type("\xA5\x9D"), Enter()}, "\xA5\x9D"},
      {"other characters above 126 type nothing", {Type("\xB0\xA5"), Enter()}, "abc\xA5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Edit("abc", c.keys), c.result) << c.name;
}

TEST_F(EditLineTest, AltLettersTypePolishLettersCapitalWithShiftOrCapsLock) {
  std::string small;
  std::string capital;
  for (int i = 0; i < 9; ++i) {
    // The table holds pairs, capital first, in the order of kAltLetterKeys: key 0 takes entries 1
    // and 0, key 8 takes entries 17 and 16.
    small += static_cast<char>(kPolishCp852[static_cast<size_t>(2 * i + 1)]);
    capital += static_cast<char>(kPolishCp852[static_cast<size_t>(2 * i)]);
  }
  std::vector<Step> plain;
  std::vector<Step> caps{Caps(true)};
  std::vector<Step> shift{Shift(true)};
  for (uint8_t key : kAltLetterKeys) {
    plain.push_back(Alt(key));
    caps.push_back(Alt(key));
    shift.push_back(Alt(key));
  }
  plain.push_back(Enter());
  // Caps Lock, and Shift below, go off before Enter, so that neither carries over into the next
  // edit on the same machine.
  caps.push_back(Caps(false));
  caps.push_back(Enter());
  shift.push_back(Shift(false));
  shift.push_back(Enter());
  EXPECT_EQ(Edit("", plain), small) << "ą ć ę ł ń ó ś ź ż";
  EXPECT_EQ(Edit("", caps), capital) << "with Caps Lock";
  EXPECT_EQ(Edit("", shift), capital) << "with Shift";
  // Compares with a literal byte, so this check does not depend on the order of kPolishCp852.
  EXPECT_EQ(Edit("", {Caps(true), Alt(0x2C), Caps(false), Enter()}), "\xBD") << "Alt+Z with Caps Lock: Ż";
}

TEST_F(EditLineTest, FunctionKeysTypeTheSmallDigitsAndF11TheRootSign) {
  // F10 stands for zero and comes first: 0xC8, then F1 to F9 give 0xC9 to 0xD1. The expected text
  // has no "abc", as the first small digit replaces the selection like a typed letter.
  std::vector<Step> keys{Key(scan::kF10)};
  std::string expected = "\xC8";
  for (int n = 1; n <= 9; ++n) {
    keys.push_back(Key(static_cast<uint8_t>(scan::kF1 + n - 1)));
    expected += static_cast<char>(0xC8 + n);
  }
  keys.push_back(Key(scan::kF11Make));
  expected += '\xFB';
  keys.push_back(Key(scan::kF12Make));  // types nothing
  keys.push_back(Enter());
  EXPECT_EQ(Edit("abc", keys), expected);
}

TEST_F(EditLineTest, TextStaysWithinTheFieldAndAtMost80Characters) {
  std::vector<Step> steps;
  AddTyping(steps, std::string(20, 'M'));
  steps.push_back(Enter());
  const std::string narrow = Edit("", steps, 0, 40);
  // The room for text is the width less 2, here 38 pixels. The pair of checks pins the limit from
  // both sides: the text fits, and one more M would not.
  EXPECT_LE(TextWidth(0, narrow), 40 - 2);
  EXPECT_GT(TextWidth(0, narrow + "M"), 40 - 2);
  EXPECT_EQ(narrow.find_first_not_of('M'), std::string::npos);

  steps.clear();
  AddTyping(steps, std::string(100, 'i'));
  steps.push_back(Enter());
  // With 598 pixels of room the narrow letters reach the length limit before the width limit, so
  // 80 of the 100 remain.
  const std::string long_text = Edit("", steps, 0, 600);
  EXPECT_EQ(long_text, std::string(kEntryMaxLength, 'i'));
}

TEST_F(EditLineTest, TextAsWideAsTheFieldRoomCanBeTypedAndKeepsTheCursorInside) {
  // One digit (6 pixels) fills the room of an 8-pixel field exactly.
  ASSERT_EQ(TextWidth(0, "5"), 8 - 2);
  // The 5 replaces the selected 3 and fills the room, so the 7 is refused.
  const std::string digit = Edit("3", {Type("57"), Enter()}, 0, 8);
  EXPECT_EQ(digit, "5");
  // The cursor never paints the field's grey frame column right of the white inside.
  const Step idle = [] {};
  // The empty steps just let time pass: seven gaps of 30 ms keep the field open for 210 ms between
  // the digit and Enter.
  Steps({Type("5"), idle, idle, idle, idle, idle, idle, Enter()});  // a few cursor blinks
  std::string result;
  EditLine(result, kFieldX, kFieldY, 8, "", 0);
  // The field covers columns 100 to 107, so column 108 is the first one past it.
  for (int y = kFieldY; y < kFieldY + kEntryFieldHeight; ++y) EXPECT_EQ(Px(kFieldX + 8, y), 2) << y;
}

TEST_F(EditLineTest, LongInitialTextIsCutForEditingButEscGivesItBackWhole) {
  const std::string initial(40, 'M');
  const std::string cut = FitText(0, 58, initial);
  // Without a real cut, the Enter and Esc checks would expect the same string and could not tell
  // the two paths apart.
  ASSERT_LT(cut.size(), initial.size());
  EXPECT_EQ(Edit(initial, {Enter()}, 0, 60), cut);
  EXPECT_EQ(Edit(initial, {Esc()}, 0, 60), initial);
}

TEST_F(EditLineTest, RuleAppliesToTheInitialAndTheFinalText) {
  EXPECT_EQ(Edit("abc", {Enter()}, kRuleUpper), "ABC");
  EXPECT_EQ(Edit("abc", {Type("xy"), Enter()}, kRuleUpper), "XY");
  // Esc discards "xy" but returns the initial text with the rule already applied, not the "abc"
  // passed in.
  EXPECT_EQ(Edit("abc", {Type("xy"), Esc()}, kRuleUpper), "ABC");
  EXPECT_EQ(Edit("", {Type("  dwa   slowa "), Enter()}, kRuleSqueeze), "dwa slowa");
}

TEST_F(EditLineTest, PrimaryPressEndsWithTheEditedText) {
  // The point lies well outside the field and no Enter follows, so the press alone must end the
  // edit.
  EXPECT_EQ(Edit("abc", {Type("xy"), PressScreen(400, 400), ReleaseScreen(400, 400)}), "xy");
}

TEST_F(EditLineTest, CursorBlinksInTwoColoursBehindTheText) {
  std::vector<int> colours;
  std::vector<Step> steps{Type("ab")};
  const int cursor_x = kFieldX + TextWidth(0, "ab") + 1;
  // 36 samples 30 ms apart span 1.05 seconds, about 19 ticks, which covers two full nine-tick
  // blinks whatever the phase at the start.
  for (int i = 0; i < 36; ++i) {
    steps.push_back([&, cursor_x] {
      // Packs two neighbouring pixels into one number: both 15 gives 1515, both 9 gives 909.
      colours.push_back(Px(cursor_x, kFieldY + 6) * 100 + Px(cursor_x + 1, kFieldY + 6));
    });
  }
  steps.push_back(Enter());
  Edit("", steps);
  // Two pixels wide, 15 for four ticks of nine and 9 for five: both show within a second.
  int on = 0;
  int off = 0;
  for (int c : colours) {
    if (c == 1515) ++on;
    if (c == 909) ++off;
  }
  EXPECT_GT(on, 0);
  EXPECT_GT(off, on);
  // A sample with two different pixels, such as 1509, or with the background showing, counts as
  // neither and fails here.
  EXPECT_EQ(on + off, static_cast<int>(colours.size()));
}

TEST_F(EditLineTest, TextPointerShowsWhileEditingAndTheSlotIsGivenBack) {
  // Puts a known shape in the drag slot first, so the checks at the end can tell whether the field
  // restored it.
  MouseLoadShape(kShapeDrag, MovePointer);
  uint8_t shape_inside = 0;
  bool text_pointer_inside = false;
  // The step writes to locals by reference, which holds because EditLine does not return before
  // the Enter step has run.
  Steps({[&] {
           shape_inside = Mouse.current_shape;
           text_pointer_inside = std::equal(std::begin(Mouse.drag_shape.cursor_mask),
                                            std::end(Mouse.drag_shape.cursor_mask),
                                            std::begin(TextPointer.cursor_mask));
         },
         Enter()});
  std::string result;
  EditLine(result, kFieldX, kFieldY, kFieldWidth, "abc", 0);
  EXPECT_EQ(shape_inside, kShapeDrag);
  EXPECT_TRUE(text_pointer_inside);
  EXPECT_EQ(Mouse.current_shape, kShapeNormal);
  EXPECT_TRUE(std::equal(std::begin(Mouse.drag_shape.cursor_mask), std::end(Mouse.drag_shape.cursor_mask),
                         std::begin(MovePointer.cursor_mask)));
}

TEST_F(EditLineTest, EditNumberReopensUntilTheTextIsANumberAndTakesEmptyAsZero) {
  struct Case {
    const char* name;
    int16_t value;
    std::vector<Step> keys;
    int16_t result;
  };
  // A rejected text is dropped and the field opens again with the original value. After "12a" it
  // shows 5, so one Backspace empties it and Enter gives 0; had "12a" stayed, the result would be
  // 12. "40000" likewise falls back to 5.
  const Case cases[] = {
      {"Enter keeps the value", 5, {Enter()}, 5},
      {"a typed number", 5, {Type("-123"), Enter()}, -123},
      {"an empty field is 0", 5, {Backspace(), Enter()}, 0},
      {"12a opens the field again", 5, {Type("12a"), Enter(), Backspace(), Enter()}, 0},
      {"12a and then a number", 5, {Type("12a"), Enter(), Type("7"), Enter()}, 7},
      {"beyond 16 bits opens it again", 5, {Type("40000"), Enter(), Enter()}, 5},
      {"the 16-bit limits", 0, {Type("-32768"), Enter()}, -32768},
      {"Esc keeps the value", 9, {Type("3"), Esc()}, 9},
  };
  for (const Case& c : cases) {
    Steps(c.keys);
    EXPECT_EQ(EditNumber(kFieldX, kFieldY, 60, c.value), c.result) << c.name;
  }
}

TEST_F(EditLineTest, ShowFieldDrawsTheTextCutToTheFieldAndKeepsTheFill) {
  // An arbitrary fill colour, set beforehand so that a fill left behind by ShowField would be
  // noticed.
  vpc::SetFillStyle(vpc::kSolidFill, 5);
  ShowField(kFieldX, kFieldY, 30, "MMMMMMMMMM");
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  EXPECT_EQ(fill.color, 5);
  // The bottom left and top right corners: the field is 14 rows high and 30 columns wide.
  EXPECT_EQ(Px(kFieldX, kFieldY + 13), kColourHighlight);
  EXPECT_EQ(Px(kFieldX + 29, kFieldY), kColourHighlight);
  EXPECT_GT(CountOf(kColourBlack, kFieldX, kFieldY, 30, 14), 0);
  EXPECT_EQ(CountOf(kColourBlack, kFieldX + 32, kFieldY, 100, 14), 0) << "text beyond the field";
}

TEST_F(EditLineTest, MarksOfCapitalsStayClearOfTheFieldTop) {
  const std::string capitals = "\xBD\xE0\x97";  // Ż Ó Ś in code page 852
  ShowField(kFieldX, kFieldY, 60, capitals);
  EXPECT_EQ(CountOf(kColourBlack, kFieldX, kFieldY, 60, 1), 0) << "the field's first row";
  EXPECT_GT(CountOf(kColourBlack, kFieldX, kFieldY + 1, 60, 1), 0) << "the marks";
  // The same marks again through the editing path, which draws the text itself; the pixels are
  // read after the field has closed.
  Steps({Enter()});
  std::string result;
  EditLine(result, kFieldX, kFieldY, 60, capitals, 0);
  EXPECT_EQ(CountOf(kColourBlack, kFieldX, kFieldY, 60, 1), 0);
  // "gy": the descenders still end inside the white field.
  ShowField(kFieldX, kFieldY, 60, "gy");
  // Row 13 is the last row of the field, so black pixels there show that the descenders reach it.
  EXPECT_GT(CountOf(kColourBlack, kFieldX, kFieldY + 13, 60, 1), 0);
}

}  // namespace
