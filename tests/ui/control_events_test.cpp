// GetControlEvent with scripted mouse and keyboard input, and EndControlEvent's hover look.

#include <cstdint>

#include "platform/input/scan_codes.h"
#include "ui/controls.h"
#include "ui/controls_fixture.h"
#include "ui/events.h"
#include "ui/windows.h"

namespace ui_testing {
namespace {

namespace scan = vpc::scan;

// Three text buttons in a row and a fourth, empty slot.
class ControlEventsTest : public ControlTest {
 protected:
  // Focus starts on button 1, which the tests below count on when they check chosen_was_focused or
  // the focus.
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(InitControls(kTable, 4, 1, set));
    DrawControls(set);
  }

  // Centre of item n in screen (= viewport) coordinates.
  int Cx(int n) const { return set.item(n).x + set.item(n).w / 2; }
  int Cy(int n) const { return set.item(n).y + set.item(n).h / 2; }
  // Reads the item's top-left corner: 15 is the light edge of a raised button, and a pressed one
  // shows 0 there.
  bool Raised(int n) const { return Px(set.item(n).x, set.item(n).y) == 15; }

  // Machine time runs on inside the call, so steps scripted with Later happen while it waits.
  uint8_t Next() { return GetControlEvent(code, point, set); }

  // The empty slot takes up index 4 but can hold no focus, which the wrap-around cases rely on.
  static constexpr ControlItem kTable[] = {
      {100, 100, 80, 24, "Jeden", kControlTextButton},
      {200, 100, 80, 24, "Dwa", kControlTextButton},
      {300, 100, 80, 24, "Trzy", kControlTextButton},
      {400, 100, 80, 24, nullptr, kControlEmpty},
  };
  ControlSet set;
  // A starting value that no test expects, so a call that fails to set the code is noticed.
  uint16_t code = 0xBEEF;
  EventPoint point;
};

// --- Mouse ---

TEST_F(ControlEventsTest, PressAndReleaseOnOneButtonChoosesIt) {
  bool pressed_look = false;
  ScriptClick(Cx(2), Cy(2));
  // The button is down from step 1 to step 3, so a look 5000 us after step 2 falls within the
  // press. It has to be taken from a callback, because Next returns only after the release.
  Later(2 * kStepUs + 5000, [&] { pressed_look = !Raised(2) && Px(200, 100) == 0; });
  EXPECT_EQ(Next(), kEventControl);
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(pressed_look) << "sunken while held";
  EXPECT_TRUE(Raised(2));
  EXPECT_EQ(set.chosen_was_focused, 0) << "button 2 is not the focus";

  ScriptClick(Cx(1), Cy(1));
  EXPECT_EQ(Next(), kEventControl);
  EXPECT_EQ(code, 1);
  // This time the chosen button already had the focus, so the flag is 1.
  EXPECT_EQ(set.chosen_was_focused, 1);
}

TEST_F(ControlEventsTest, PressOnOneButtonAndReleaseOnAnotherChoosesNothing) {
  // The pointer moves to button 3 at step 2 with the button still held, and the release follows at
  // step 3.
  ScriptClick(Cx(2), Cy(2), Cx(3), Cy(3));
  EXPECT_EQ(Next(), kEventPrimaryDown);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Raised(2)) << "button 2 is raised again";
  EXPECT_TRUE(Raised(3)) << "button 3 was never pressed";
}

TEST_F(ControlEventsTest, PressesOffTheControls) {
  ScriptClick(50, 300);
  EXPECT_EQ(Next(), kEventPrimaryDown);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(point.x, 50);
  EXPECT_EQ(point.y, 300);
  // Lets the release still scripted for the first click pass, so that it cannot fall into the
  // second half.
  Settle();

  PointerAt(Cx(1), Cy(1));
  Later(kStepUs, [this] { Buttons(vpc::MouseDriver::kRightButton); });
  Later(2 * kStepUs, [this] { Buttons(0); });
  EXPECT_EQ(Next(), kEventSecondaryDown) << "the secondary button never chooses";
  EXPECT_EQ(code, 0);
}

TEST_F(ControlEventsTest, PointerMovesAreReported) {
  // PointerAt uses up its own motion, so the first move reported is the scripted one to (20, 30).
  PointerAt(10, 10);
  Later(kStepUs, [this] { mouse.HostMoveTo(20, 30); });
  EXPECT_EQ(Next(), kEventMouseMoved);
  EXPECT_EQ(point.x, 20);
  EXPECT_EQ(point.y, 30);
}

// --- Keyboard ---

TEST_F(ControlEventsTest, EnterShowsTheFocusPressedFor150Ms) {
  set.focus = 1;
  FocusNext(true, set);  // focus on button 2
  // Stays -1 if the callback never runs, which fails the check just as a raised button would.
  int looks_pressed_at_100ms = -1;
  const uint64_t start = machine.now_us();
  Key(scan::kEnter, 13);
  // 100 ms lies within the 150 ms for which the button shows pressed.
  Later(100000, [&] { looks_pressed_at_100ms = Raised(2) ? 0 : 1; });
  EXPECT_EQ(Next(), kEventControl);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(set.chosen_was_focused, 1);
  EXPECT_EQ(looks_pressed_at_100ms, 1);
  EXPECT_TRUE(Raised(2));
  // 150 ms are three timer ticks: at least two whole ones.
  EXPECT_GE(machine.now_us() - start, 110000u);
  // The focus rectangle is back on the raised button.
  EXPECT_FALSE(BoundsOf(0, 202, 102, 1, 20).empty());
}

TEST_F(ControlEventsTest, TabShiftTabAndArrowsMoveTheFocus) {
  struct Press {
    uint8_t scan;
    uint8_t character;
    bool shift;
  };
  struct Case {
    const char* name;
    int from;
    std::vector<Press> keys;
    int expected;
  };
  const Press tab{scan::kTab, 9, false};
  // Shift+Tab has Tab's scan code but character 0, and the shift key itself is held down as well.
  const Press shift_tab{scan::kTab, 0, true};
  const Case cases[] = {
      {"Tab", 1, {tab}, 2},
      {"Tab from the last wraps past the empty slot", 3, {tab}, 1},
      {"Shift+Tab from the first wraps to the last", 1, {shift_tab}, 3},
      {"Tab Tab Shift+Tab", 1, {tab, tab, shift_tab}, 2},
      {"Right", 1, {{scan::kRight, 0, false}}, 2},
      {"Down", 3, {{scan::kDown, 0, false}}, 1},
      {"Left", 1, {{scan::kLeft, 0, false}}, 3},
      {"Up", 2, {{scan::kUp, 0, false}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new set with its own first focus, so no case depends on the one
    // before.
    ASSERT_TRUE(InitControls(kTable, 4, c.from, set));
    FillScreen(kColourFace);
    DrawControls(set);
    for (const Press& p : c.keys) {
      // Sets the shift state anew for each key, so in the Tab, Tab, Shift+Tab case it is down for
      // the last key only. It is let go after the loop, before the plain character.
      keyboard.HostModifier(vpc::Modifier::kLeftShift, p.shift);
      Key(p.scan, p.character);
    }
    keyboard.HostModifier(vpc::Modifier::kLeftShift, false);
    Character('x');  // the keys above are consumed; this one comes back
    EXPECT_EQ(Next(), kEventCharacter);
    EXPECT_EQ(code, 'x');
    EXPECT_EQ(set.focus, c.expected);
    // Exactly one focus rectangle, on the new focus.
    for (int n = 1; n <= 3; ++n) {
      // Looks at a strip one pixel wide where the rectangle's left side would be, leaving out two
      // rows at the top and bottom.
      const bool has_rect = !BoundsOf(0, set.item(n).x + 2, set.item(n).y + 2, 1,
                                      set.item(n).h - 4)
                                 .empty();
      EXPECT_EQ(has_rect, n == c.expected) << "item " << n;
    }
  }
}

TEST_F(ControlEventsTest, OtherKeysComeBackAsTheyAre) {
  struct Case {
    const char* name;
    uint8_t scan;
    uint8_t character;
    uint8_t event;
    uint16_t code;
  };
  // The meaning of the code depends on the event: the close reason for Esc, the character for a,
  // the key's number for F1 and the scan code for Home.
  const Case cases[] = {
      {"Esc", scan::kEsc, 27, kEventClose, kCloseByEsc},
      {"a", scan::kA, 'a', kEventCharacter, 'a'},
      {"F1", scan::kF1, 0, kEventFunctionKey, 1},
      {"Home", scan::kHome, 0, kEventExtendedKey, scan::kHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key(c.scan, c.character);
    EXPECT_EQ(Next(), c.event);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(set.focus, 1);
  }
}

TEST_F(ControlEventsTest, EnterWithNothingFocusableIsAPlainKey) {
  // A set with nothing but an empty slot, so there is no focus for Enter to press.
  const ControlItem empty[] = {{10, 10, 20, 20, nullptr, kControlEmpty}};
  ASSERT_TRUE(InitControls(empty, 1, 1, set));
  Key(scan::kEnter, 13);
  EXPECT_EQ(Next(), kEventCharacter);
  EXPECT_EQ(code, 13);
  Key(scan::kTab, 9);  // and Tab finds nothing to go to, without hanging
  Character('x');
  EXPECT_EQ(Next(), kEventCharacter);
  EXPECT_EQ(code, 'x');
}

// --- Invisible items: the owner's redraw and the focus rectangle ---

TEST_F(ControlEventsTest, ChosenInvisibleFocusGetsItsRectangleBack) {
  // An invisible item leaves its look to its owner, so the focus rectangle is the only thing the
  // set draws for it.
  const ControlItem table[] = {{100, 200, 40, 30, nullptr, kControlInvisible}};
  // Runs with focus_redraw on and off: the rectangle must come back only when it is on.
  for (int gate : {1, 0}) {
    SCOPED_TRACE(gate);
    FillScreen(kColourFace);
    ASSERT_TRUE(InitControls(table, 1, 1, set));
    set.focus_redraw = static_cast<uint8_t>(gate);
    DrawControls(set);
    ScriptClick(120, 215);
    ASSERT_EQ(Next(), kEventControl);
    // The owner redraws its item, which wipes the rectangle.
    FillScreen(kColourFace);
    Character('x');
    // The choice was returned before the owner redrew its item, so the rectangle can only be put
    // back by this next call.
    ASSERT_EQ(Next(), kEventCharacter);
    EXPECT_EQ(BoundsOf(0, 100, 200, 40, 30).empty(), gate == 0);
    // The mark lasts for one choice: the next call has cleared it, with the gate on or off.
    EXPECT_EQ(set.chosen_was_focused, 0);
  }
}

// --- The window frame and the exit button ---

int quit_calls = 0;
// QuitHandler takes a plain function, so the count is kept outside the fixture and each test that
// uses it sets it to 0 first.
void CountQuit() { ++quit_calls; }

TEST_F(ControlEventsTest, CloseBoxOfTheWindowIsACloseEvent) {
  ASSERT_TRUE(OpenWindow(100, 100, 300, 200, "Okno"));
  const int box_x = TopWindow->x1 + CurrentMetrics.border + 2 + 5;
  const int box_y = TopWindow->y1 + CurrentMetrics.border + 2 + 5;
  ScriptClick(box_x, box_y);
  EXPECT_EQ(Next(), kEventClose);
  EXPECT_EQ(code, kCloseByBox);
  // True for the close event, while the hover tests below get false for pointer moves.
  EXPECT_TRUE(EndControlEvent(kEventClose, code, point, set));
}

TEST_F(ControlEventsTest, DragAndExitButtonAreHandledInside) {
  quit_calls = 0;
  QuitHandler = CountQuit;
  ASSERT_TRUE(OpenWindow(100, 100, 300, 200, "Okno"));
  // Copied before the drag, which changes the window's own x1.
  const int16_t x1 = TopWindow->x1;
  const int title_x = x1 + 100;
  const int title_y = TopWindow->y1 + CurrentMetrics.border + 5;
  // Drag the title bar 40 pixels right, then click the exit button, then type a key.
  PointerAt(title_x, title_y);
  Later(kStepUs, [this] { Buttons(vpc::MouseDriver::kLeftButton); });
  // The drag takes steps 1 to 3: press on the title bar, move by 40, release. The click on the
  // exit button waits until step 10 and the key until step 14, so the three actions do not
  // overlap.
  Later(2 * kStepUs, [this, title_x, title_y] { mouse.HostMoveTo(title_x + 40, title_y); });
  Later(3 * kStepUs, [this] { Buttons(0); });
  const int exit_x = CurrentMetrics.exit_button_x + 8;
  const int exit_y = CurrentMetrics.exit_button_y + 8;
  Later(10 * kStepUs, [this, exit_x, exit_y] {
    mouse.HostMoveTo(exit_x, exit_y);
    Buttons(vpc::MouseDriver::kLeftButton);
  });
  Later(11 * kStepUs, [this] { Buttons(0); });
  Later(14 * kStepUs, [this] { Character('q'); });
  // Neither the drag nor the exit click comes back as an event of its own, so the typed q is what
  // ends the wait.
  uint8_t event = Next();
  while (event == kEventMouseMoved) event = Next();  // the pointer's trip to the exit button
  EXPECT_EQ(event, kEventCharacter);
  EXPECT_EQ(code, 'q');
  EXPECT_EQ(TopWindow->x1, x1 + 40);
  EXPECT_EQ(quit_calls, 1);
}

// No window has been opened, so the exit button must work from the screen alone and again report
// nothing but the key.
TEST_F(ControlEventsTest, ExitButtonWithoutAWindow) {
  quit_calls = 0;
  QuitHandler = CountQuit;
  ScriptClick(CurrentMetrics.exit_button_x + 8, CurrentMetrics.exit_button_y + 8);
  Later(5 * kStepUs, [this] { Character('q'); });
  EXPECT_EQ(Next(), kEventCharacter);
  EXPECT_EQ(quit_calls, 1);
}

// --- Hover ---

TEST_F(ControlEventsTest, HoverMovesBetweenFlatButtonsOnly) {
  const ControlItem table[] = {
      {100, 200, 100, 20, "Pierwszy", kControlFlatButton},
      {100, 230, 100, 20, "Drugi", kControlFlatButton},
      {100, 260, 100, 20, "Trzeci", kControlTextButton},
  };
  FillScreen(kColourFace);
  ASSERT_TRUE(InitControls(table, 3, 1, set));
  // With no focus, DrawControls has no item on which to draw a focus rectangle.
  set.focus = 0;
  DrawControls(set);
  const auto text_button = At(100, 260, 100, 20);
  // The buttons are 100 by 20, so the corners are columns 100 and 199 and rows y and y + 19. Hover
  // shows 3 at the top left and 1 at the bottom right; at rest both are the face colour.
  auto hovered = [this](int y) { return Px(100, y) == 3 && Px(199, y + 19) == 1; };
  auto at_rest = [this](int y) {
    return Px(100, y) == kColourFace && Px(199, y + 19) == kColourFace;
  };

  struct Step {
    int16_t x, y;
    int last_hovered;
    bool first_hovered, second_hovered;
  };
  // The order matters: each step starts from the hover index the one before left, so the walk
  // covers entering, staying, changing buttons and leaving.
  const Step steps[] = {
      {150, 210, 1, true, false},   // onto the first
      {160, 212, 1, true, false},   // within it: nothing changes
      {150, 240, 2, false, true},   // to the second
      {150, 270, 3, false, false},  // to the text button: no hover look
      {150, 350, 0, false, false},  // off every control
      {150, 240, 2, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
    uint16_t c = 0;
    // Called directly with a made-up move event, so neither the pointer nor the script is
    // involved.
    EXPECT_FALSE(EndControlEvent(kEventMouseMoved, c, EventPoint{s.x, s.y}, set));
    // A text button is remembered as hovered like the others, although it gets no hover look.
    EXPECT_EQ(LastHoveredControl, s.last_hovered);
    EXPECT_EQ(hovered(200), s.first_hovered);
    EXPECT_EQ(at_rest(200), !s.first_hovered);
    EXPECT_EQ(hovered(230), s.second_hovered);
    EXPECT_EQ(at_rest(230), !s.second_hovered);
    EXPECT_EQ(At(100, 260, 100, 20), text_button);
  }
}

TEST_F(ControlEventsTest, HoverIndexFromAnotherSetIsHarmless) {
  LastHoveredControl = 20;  // left by a bigger set of an earlier window
  uint16_t c = 0;
  // Rows 0 to 199 hold the whole set, so the comparison shows that nothing was redrawn for an
  // index of 20 in a set of four.
  const auto before = At(0, 0, 640, 200);
  EXPECT_FALSE(EndControlEvent(kEventMouseMoved, c, EventPoint{5, 5}, set));
  EXPECT_EQ(LastHoveredControl, 0);
  EXPECT_EQ(At(0, 0, 640, 200), before);
}

}  // namespace
}  // namespace ui_testing
