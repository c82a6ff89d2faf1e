// The option pages under scripted input: what takes effect at once on the mouse driver, the
// keyboard flags and the clock, what "Anuluj" puts back, and what "OK" stores.

#include "systools/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/dos_clock.h"
#include "systools/named_palettes.h"
#include "systools/page_window.h"
#include "systools/preferences.h"
#include "systools/systools_fixture.h"
#include "ui/keyboard.h"

namespace systools_testing {
namespace {

// A page function does not return until its window closes, so each test first queues clicks, keys
// and timed steps, then calls the page, which consumes them, and checks the results afterwards.
// Steps queued with Then look at live state between two inputs. They capture locals by reference,
// so those locals must live until the page has returned.
class OptionsPageTest : public SystoolsTest {
 protected:
  static constexpr int kPointer = 100;
  static constexpr uint64_t kMenuOpenUs = 300000;  // a pop-up menu draws itself first
  static constexpr uint64_t kBeepUs = 400000;      // the error beep holds the program 200 ms

  void SetUp() override {
    SystoolsTest::SetUp();
    mouse.HostMoveTo(kPointer, kPointer);
    MouseMotion();
  }

  // Where the client area of a w x h page window opened at the pointer lies.
  ScreenPoint PageClient(int w, int h) {
    EXPECT_TRUE(OpenWindow(kPointer - 17, kPointer - 17, static_cast<int16_t>(w), static_cast<int16_t>(h), "x"));
    const ScreenPoint at = ClientToScreen(0, 0);
    CloseWindow();
    return at;
  }
  // A click at client point (x, y) of the page.
  void ClickAt(ScreenPoint client, int x, int y, uint8_t button = vpc::MouseDriver::kLeftButton) {
    Click(client.x + x, client.y + y, button);
  }
  void ClickTimes(int n, ScreenPoint client, int x, int y) {
    for (int i = 0; i < n; ++i) ClickAt(client, x, y);
  }
  // Esc, noting whether a window was still open when it came (the page should have closed).
  void EscNoting(bool& still_open) {
    // The step runs after this function has returned; the capture stays valid because the
    // reference names the caller's variable. Callers start the flag at false, so a step that never
    // gets to run counts as a closed page. The Esc that follows ends a page that ignored its
    // button, so the test fails on the flag and does not wait for more input.
    Then(kStepUs, [&] { still_open = TopWindow != nullptr; });
    Esc();
  }
  // A missing file gives an empty vector, so tests check the size before they index into it.
  std::vector<uint8_t> PrefsFile() const {
    std::ifstream in(HostPath("TEMP/PREFS.PRF"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Asks the driver itself and not InputPrefs, which shows whether a choice has really reached the
  // driver. The two speeds are read only because the call returns all three values.
  uint16_t DriverThreshold() const {
    uint16_t h = 0, v = 0, t = 0;
    vpc::MouseGetSensitivity(&h, &v, &t);
    return t;
  }
};

TEST_F(OptionsPageTest, MouseAccelerationActsOnTheDriverAtOnceAndCancelPutsItBack) {
  const ScreenPoint c = PageClient(250, 158);
  uint16_t during = 0;
  ClickAt(c, 30, 65);  // "Turbo"
  // Queued between the two clicks, so it sees the threshold after "Turbo" (99) and before the
  // cancel brings back 50.
  Then(kStepUs, [&] { during = DriverThreshold(); });
  ClickAt(c, 95, 140);  // "Anuluj"
  bool still_open = false;
  EscNoting(still_open);
  MousePage();
  EXPECT_FALSE(still_open);
  EXPECT_EQ(during, 99);
  EXPECT_EQ(DriverThreshold(), 50);
  EXPECT_EQ(InputPrefs.mouse_threshold, 50);
  EXPECT_FALSE(std::filesystem::exists(HostPath("TEMP/PREFS.PRF")));
}

TEST_F(OptionsPageTest, TheButtonSwapTakesEffectAtOnceAndCancelUndoesIt) {
  const ScreenPoint c = PageClient(250, 158);
  // Neither 0 nor 1, so a step that did not run cannot pass for a real reading.
  int primary_during = -1;
  ClickAt(c, 13, 101);  // "Zamiana funkcji klawiszy"
  Then(kStepUs, [&] { primary_during = PrimaryButton; });
  // Swapped, the right button is the one that presses "Anuluj".
  ClickAt(c, 95, 140, vpc::MouseDriver::kRightButton);
  bool still_open = false;
  EscNoting(still_open);
  MousePage();
  EXPECT_EQ(primary_during, 1);
  EXPECT_FALSE(still_open);
  EXPECT_EQ(PrimaryButton, 0);
  EXPECT_EQ(InputPrefs.buttons_swapped, 0);
}

TEST_F(OptionsPageTest, APressOnTheMouseLightsItsButton) {
  const ScreenPoint c = PageClient(250, 158);
  int lit = -1;
  int after = -1;
  // Moving, pressing, sampling and releasing are separate steps, so the page has time to notice
  // each change and redraw before the pixel is read.
  Then(kStepUs, [&] { mouse.HostMoveTo(c.x + 150, c.y + 110); });
  Then(kStepUs, [&] { mouse.HostButtons(vpc::MouseDriver::kRightButton); });
  Then(kStepUs, [&] { lit = Px(c.x + 215, c.y + 28); });
  Then(kStepUs, [&] { mouse.HostButtons(0); });
  Then(kStepUs, [&] { after = Px(c.x + 215, c.y + 28); });
  Esc();
  MousePage();
  EXPECT_EQ(lit, 9);
  EXPECT_EQ(after, kColourFace);
}

TEST_F(OptionsPageTest, LockFlagsAndRepeatAreLiveOkKeepsThemCancelRestoresThem) {
  const ScreenPoint c = PageClient(268, 158);
  bool caps_during = false;
  uint16_t rate_during = 0;
  ClickAt(c, 183, 95);               // "Caps"
  // Works out to (107, 41) in the client area; one press takes the rate from 1 to 2.
  ClickAt(c, 13 + 102 - 8, 33 + 8);  // the rate bar's second arrow
  // Both values are read while the page is still open, before "OK", to show that they act at once.
  Then(kStepUs, [&] {
    caps_during = (ShiftState() & kCapsLock) != 0;
    rate_during = InputPrefs.repeat_rate;
  });
  ClickAt(c, 35, 140);  // "OK"
  bool still_open = false;
  EscNoting(still_open);
  KeyboardPage();
  EXPECT_FALSE(still_open);
  EXPECT_TRUE(caps_during);
  EXPECT_EQ(rate_during, 2);
  EXPECT_NE(ShiftState() & kCapsLock, 0);
  EXPECT_EQ(InputPrefs.repeat_rate, 2);
  ASSERT_EQ(PrefsFile().size(), kPreferencesSize);
  // The low byte of the repeat rate is at offset 108 of the saved record.
  EXPECT_EQ(PrefsFile()[108], 2);

}

TEST_F(OptionsPageTest, CancelPutsTheLockFlagsAndTheRepeatBack) {
  // Caps starts on and Num off, and the clicks reverse both, so the cancel has to restore one flag
  // in each direction.
  SetLockState(kCapsLock, true);
  const ScreenPoint c = PageClient(268, 158);
  ClickAt(c, 143, 95);               // "Num" on
  ClickAt(c, 183, 95);               // "Caps" off
  ClickAt(c, 13 + 102 - 8, 33 + 8);  // rate 2
  ClickAt(c, 95, 140);               // "Anuluj"
  bool still_open = false;
  EscNoting(still_open);
  KeyboardPage();
  EXPECT_FALSE(still_open);
  EXPECT_EQ(ShiftState() & kNumLock, 0);
  EXPECT_NE(ShiftState() & kCapsLock, 0);
  EXPECT_EQ(InputPrefs.repeat_rate, 1);
  EXPECT_FALSE(std::filesystem::exists(HostPath("TEMP/PREFS.PRF")));
}

TEST_F(OptionsPageTest, ATitleBarBelowTheCloseBoxIsRaisedToIt) {
  const ScreenPoint c = PageClient(250, 230);
  // Each click moves the value by one: 17 + 6 is 23 for the close box and 18 - 3 is 15 for the
  // title bar. The title bar may not be lower than the close box, so "OK" stores 23 for both.
  ClickTimes(6, c, 86, 127);  // "Zamek:" 17 -> 23
  ClickTimes(3, c, 86, 115);  // "Listwa:" 18 -> 15
  ClickAt(c, 35, 210);        // "OK"
  bool still_open = false;
  EscNoting(still_open);
  DesktopPage();
  EXPECT_FALSE(still_open);
  EXPECT_EQ(CurrentMetrics.close_box, 23);
  EXPECT_EQ(CurrentMetrics.title_height, 23);
  const std::vector<uint8_t> file = PrefsFile();
  ASSERT_EQ(file.size(), kPreferencesSize);
  EXPECT_EQ(file[100], 23);
  EXPECT_EQ(file[102], 23);
}

// A window's contents cannot be kept aside (here a folder stands where its file would go, as
// when the temporary folder cannot take it): the desktop is not repainted beneath the windows,
// the change is refused with a beep and nothing is saved.
TEST_F(OptionsPageTest, ADesktopChangeThatCannotHideTheWindowsIsRefused) {
  ASSERT_TRUE(OpenWindow(300, 250, 100, 50, "Pod spodem"));
  std::filesystem::create_directories(HostPath("TEMP/$G1.TMP"));
  // Taken before the page opens. The region is larger than the 100 x 50 window, so it also covers
  // the desktop along its right and bottom edges, and the page window overlaps part of it.
  const std::vector<std::string> beneath = vpc::testing::Region(vga, 300, 250, 120, 80);
  const ScreenPoint c = PageClient(250, 230);
  ClickTimes(6, c, 86, 127);  // "Zamek:" 17 -> 23
  ClickAt(c, 35, 210);        // "OK"
  // The list must match exactly: a single 700 Hz tone and no other during the whole page.
  EXPECT_EQ(TonesDuring([] { DesktopPage(); }), std::vector<int>{700});
  EXPECT_EQ(CurrentMetrics.close_box, 17);
  EXPECT_EQ(vpc::testing::Region(vga, 300, 250, 120, 80), beneath) << "the window stays as it was";
  EXPECT_FALSE(std::filesystem::exists(HostPath("TEMP/PREFS.PRF")));
  CloseWindow();
}

TEST_F(OptionsPageTest, StandardShowsExactlyWhileTheColourIsFiveAndCancelDiscards) {
  const ScreenPoint c = PageClient(250, 230);
  // Looks for any pixel that is not the face colour in the 71 x 13 area where the word is drawn;
  // one is enough.
  auto word_shown = [&] {
    for (int y = 88; y <= 100; ++y) {
      for (int x = 159; x <= 229; ++x) {
        if (Px(c.x + x, c.y + y) != kColourFace) return true;
      }
    }
    return false;
  };
  std::vector<bool> shown;
  Then(kStepUs, [&] { shown.push_back(word_shown()); });
  ClickAt(c, 149, 90);  // colour 6
  Then(kStepUs, [&] { shown.push_back(word_shown()); });
  ClickAt(c, 149, 98);  // colour 5
  Then(kStepUs, [&] { shown.push_back(word_shown()); });
  // Ends on a colour other than the starting 5, so that the cancel has a real change to discard.
  ClickAt(c, 149, 90);  // colour 6 again, then "Anuluj"
  ClickAt(c, 95, 210);
  bool still_open = false;
  EscNoting(still_open);
  DesktopPage();
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(still_open);
  EXPECT_EQ(DesktopPattern.colour, 5);
  EXPECT_FALSE(std::filesystem::exists(HostPath("TEMP/PREFS.PRF")));
}

TEST_F(OptionsPageTest, DefaultVgaThenCancelRestoresTheDac) {
  // Loads the current scheme into the DAC first, so that the state noted as "before" is the one
  // the cancel must bring back.
  SetPalette16(CurrentScheme);
  const std::vector<SchemeColour> before = Dac();
  const ScreenPoint c = PageClient(251, 198);
  std::vector<SchemeColour> during;
  ClickAt(c, 199, 124);  // "Palety"
  // An empty step that only lets time pass, so the keys arrive after the menu has been drawn.
  Then(kMenuOpenUs, [] {});
  // PgDn goes to the last entry and Enter takes it, which is why the result is compared with the
  // last of the named palettes.
  Key(vpc::scan::kPgDn, 0);
  Key(vpc::scan::kEnter, 13);
  Then(kStepUs, [&] { during = Dac(); });
  ClickAt(c, 95, 180);  // "Anuluj"
  bool still_open = false;
  EscNoting(still_open);
  PalettePage();
  EXPECT_FALSE(still_open);
  // This local name hides the fixture's own vga for the rest of the test.
  const ColourScheme& vga = NamedPalettes().back().scheme;
  ASSERT_EQ(during.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(during[i].red, vga[i].red) << i;
    EXPECT_EQ(during[i].blue, vga[i].blue) << i;
  }
  const std::vector<SchemeColour> after = Dac();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(after[i].red, before[i].red) << i;
    EXPECT_EQ(after[i].green, before[i].green) << i;
  }
  // Comparing the encoded records covers all stored fields at once: the cancelled page must leave
  // the defaults.
  EXPECT_EQ(EncodePreferences(CurrentPreferences()), EncodePreferences(Preferences{}));
}

TEST_F(OptionsPageTest, ARefusedDateBeepsAndKeepsThePageOpen) {
  const ScreenPoint c = PageClient(220, 158);
  // 9 - 7 is 2 and 7 + 24 is 31. The fields accept a day that the month does not have; the date is
  // refused only when it is set.
  ClickTimes(7, c, 98, 35);    // month 9 -> 2
  ClickTimes(24, c, 136, 27);  // day 7 -> 31
  ClickAt(c, 35, 140);         // "Ustaw": 31 February
  // The program is held up while it beeps, so the check for an open window must wait until that is
  // over.
  Then(kBeepUs, [] {});
  bool open_after_set = false;
  Then(kStepUs, [&] { open_after_set = TopWindow != nullptr; });
  ClickAt(c, 95, 140);  // "Anuluj"
  bool still_open = false;
  EscNoting(still_open);
  const std::vector<int> tones = TonesDuring([] { ClockPage(); });
  EXPECT_TRUE(open_after_set);
  EXPECT_FALSE(still_open);
  EXPECT_NE(std::find(tones.begin(), tones.end(), 700), tones.end());
  const vpc::DosDate date = vpc::DosGetDate();
  EXPECT_EQ(date.month, 9);
  EXPECT_EQ(date.day, 7);
}

TEST_F(OptionsPageTest, ADateChangeLeavesTheTimeRunning) {
  const ScreenPoint c = PageClient(220, 158);
  ClickAt(c, 60, 27);  // year 2000 -> 2001
  // Thirty seconds pass with the page open. If setting the date also wrote back the time shown at
  // opening, the seconds would read less than 30 at the end.
  Then(30'000'000, [] {});
  ClickAt(c, 35, 140);  // "Ustaw"
  bool still_open = false;
  EscNoting(still_open);
  ClockPage();
  EXPECT_FALSE(still_open);
  EXPECT_EQ(vpc::DosGetDate().year, 2001);
  const vpc::DosTime time = vpc::DosGetTime();
  EXPECT_EQ(time.hour, 12);
  EXPECT_EQ(time.minute, 0);
  EXPECT_GE(time.second, 30);
}

// The page and redraw callbacks capture nothing and so count in globals, which the test sets to
// zero before use.
int g_printer_page_runs = 0;
int g_redraws = 0;

TEST_F(OptionsPageTest, TheWindowShowsRegisteredSlotsRunsTheirPagesAndCallsTheRedrawHook) {
  g_printer_page_runs = 0;
  g_redraws = 0;
  OptionsUnitInit();
  RegisterOptionsSlot(7, Cp852Text("\\c\\nDrukarka"), "_DRUKUJ.BIN", [] { ++g_printer_page_runs; });
  constexpr int kX = 100;
  constexpr int kY = 100;
  const ScreenPoint c{kX + 4, kY + 25};  // the client area of a window at (100, 100)
  // Counts pixels other than the face colour in a strip 36 wide and 12 high that starts 34 pixels
  // below the slot's top edge, where its name is drawn. An empty slot gives 0.
  auto name_marks = [&](int bx, int by) {
    int marks = 0;
    for (int y = c.y + by + 34; y < c.y + by + 46; ++y) {
      for (int x = c.x + bx; x < c.x + bx + 36; ++x) marks += Px(x, y) != kColourFace ? 1 : 0;
    }
    return marks;
  };
  int slot6_marks = -1;
  int slot7_marks = -1;
  Then(kMenuOpenUs, [&] {
    slot6_marks = name_marks(75, 69);
    slot7_marks = name_marks(137, 69);
  });
  ClickAt(c, 75 + 18, 69 + 18);   // slot 6: nothing registered there
  ClickAt(c, 137 + 18, 69 + 18);  // slot 7
  ClickAt(c, 13 + 18, 10 + 18);   // slot 1, "Pulpit", opens 17 pixels up-left of the pointer
  Then(kMenuOpenUs, [] {});
  // The click on slot 1 left the pointer at (31, 28) in the client area; the page opens 17 pixels
  // up and left of that, and its own client area starts 4 right and 25 down.
  const ScreenPoint page{static_cast<int16_t>(c.x + 31 - 17 + 4), static_cast<int16_t>(c.y + 28 - 17 + 25)};
  ClickAt(page, 17 + 36 + 18, 20 + 18);  // pattern 1
  ClickAt(page, 35, 210);                // "OK"
  Then(kMenuOpenUs, [] {});
  // "OK" has already closed the desktop page, so this Esc closes the options window itself and
  // lets OptionsRun return.
  Esc();
  OptionsRun(kX, kY, [] { ++g_redraws; });
  EXPECT_EQ(slot6_marks, 0) << "an empty slot is hidden";
  EXPECT_GT(slot7_marks, 0) << "a registered slot shows its name";
  EXPECT_EQ(g_printer_page_runs, 1);
  EXPECT_EQ(DesktopPattern.index, 1);
  // One call in all, although two pages were run.
  EXPECT_EQ(g_redraws, 1);
  EXPECT_EQ(TopWindow, nullptr);
}

}  // namespace
}  // namespace systools_testing
