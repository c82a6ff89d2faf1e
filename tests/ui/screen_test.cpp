/*
 * Draws the desktop background, the status hint and the clock on an emulated VGA screen, then
 * reads pixels, palette and driver state back. The expected clock pictures are built from the font
 * table's bytes, so the clock is checked without its own drawing code. Settings such as
 * DesktopPattern and InputPrefs are globals that a test sets before the draw that reads them. The
 * hint tests draw the background first, because a hint is painted on its bottom bar. The clock
 * tests fill the clock area, set the BIOS tick count and then call ClockTick.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/fonts.h"
#include "pictures/builtin_pictures.h"
#include "platform/video/bgi.h"
#include "ui/input_preferences.h"
#include "ui/mouse.h"
#include "ui/text.h"
#include "ui/timing.h"
#include "ui/ui_fixture.h"

namespace {

using ui_testing::UiMachineTest;

class ScreenTest : public UiMachineTest {
 protected:
  // The pixels a text in font A covers at (x, y), read from the font table itself.
  static std::vector<std::pair<int, int>> GlyphPixels(int x, int y, const std::string& text) {
    std::vector<std::pair<int, int>> pixels;
    for (unsigned char c : text) {
      const uint8_t* glyph = FontGlyph(FontId::A, c);
      for (int row = 0; row < glyph[1]; ++row) {
        // A row is two bytes, low byte first, and bit 0 is the leftmost column: 05h, 00h covers
        // columns 0 and 2.
        const int bits = glyph[2 + 2 * row] | glyph[3 + 2 * row] << 8;
        for (int k = 0; k < 16; ++k) {
          if (bits >> k & 1) pixels.emplace_back(x + k, y + row);
        }
      }
      // Byte 0 holds the advance less one, so a stored 6 moves the next glyph 7 pixels on.
      x += glyph[0] + 1;
    }
    return pixels;
  }

  // True when the clock area shows exactly `text` in colour 0 on colour 2.
  ::testing::AssertionResult ClockShows(const std::string& text) {
    // Starts from a plain face of 17 rows by 40 columns and marks the glyph pixels with '.', the
    // sign for colour 0. The indexes are not checked, so `text` must fit that area.
    std::vector<std::string> expected(17, std::string(40, '2'));
    for (auto [x, y] : GlyphPixels(0, 0, text)) expected[y][x] = '.';
    const std::vector<std::string> actual = At(kClockTextX, kClockTextY, 40, 17);
    if (actual == expected) return ::testing::AssertionSuccess();
    std::string report = "clock area:\n";
    for (size_t i = 0; i < actual.size(); ++i) report += actual[i] + "   " + expected[i] + "\n";
    return ::testing::AssertionFailure() << report;
  }

  // ClockShows expects colour 2 wherever no glyph pixel lies, so this runs before the first
  // ClockTick. Bar includes both corners: +39 and +16 give the 40 x 17 area that ClockShows reads.
  void FillClockArea() {
    vpc::SetFillStyle(vpc::kSolidFill, 2);
    vpc::Bar(kClockTextX, kClockTextY, kClockTextX + 39, kClockTextY + 16);
  }

  // Builds the tick count the way the clock takes it apart, with 65543 ticks an hour and 1092 a
  // minute. The 5 extra ticks land inside the minute and not on its edge: 10:25 is 655430 + 27300
  // + 5 = 682735.
  void SetTime(int hour, int minute) { bios.set_tick_count(hour * 65543u + minute * 1092u + 5); }
};

TEST_F(ScreenTest, SetPalette16LoadsTheDacRegisterEachPaletteEntryNames) {
  ColourScheme scheme;
  // The three components follow different ramps, so swapped or shifted ones show up: colour 3 gets
  // (3, 6, 60).
  for (int i = 0; i < 16; ++i) scheme[i] = {uint16_t(i), uint16_t(2 * i), uint16_t(63 - i)};
  vpc::SetPalette(3, 0x25);  // colour 3 now shows DAC register 25h
  SetPalette16(scheme);
  vpc::PaletteType palette;
  vpc::GetPalette(palette);
  for (int i = 0; i < 16; ++i) {
    uint8_t r = 0, g = 0, b = 0;
    // Goes through the palette entry, so colour 3 is looked up in register 25h and not in register
    // 3.
    vga.GetDac(palette.colors[i], r, g, b);
    EXPECT_EQ(r, i) << "colour " << i;
    EXPECT_EQ(g, 2 * i) << "colour " << i;
    EXPECT_EQ(b, 63 - i) << "colour " << i;
  }
  EXPECT_EQ(palette.colors[3], 0x25);
}

struct PatternCase {
  uint8_t index;
  uint8_t colour;
};

class DesktopPatternTest : public ScreenTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(DesktopPatternTest, DrawsSetBitsInThePatternColourAndClearBitsInColour0) {
  DesktopPattern = {GetParam().index, GetParam().colour};
  DrawDesktopBackground(nullptr);
  const vpc::FillPatternType& pattern = DesktopPatterns[GetParam().index];
  for (int y = 0; y < 16; ++y) {
    for (int x = 100; x < 116; ++x) {
      // Bit 7 is the leftmost pixel of a pattern row. At x = 100, 100 % 8 is 4, so bit 3 decides.
      // The 16 x 16 area covers two repeats each way, which also checks that the pattern is
      // aligned to the screen's origin.
      const bool set = pattern[y % 8] >> (7 - x % 8) & 1;
      // ASSERT ends the test at the first wrong pixel; a wrong pattern could otherwise report up
      // to 256 of them.
      ASSERT_EQ(Px(x, y), set ? GetParam().colour : 0) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, DesktopPatternTest,
                         ::testing::Values(PatternCase{0, 5}, PatternCase{1, 9}, PatternCase{2, 5},
                                           PatternCase{3, 14}, PatternCase{4, 5}, PatternCase{5, 11}));

TEST_F(ScreenTest, DesktopBackgroundDrawsTheBottomBarExitButtonAndClockBox) {
  // A value the layout does not use, so the 459 below must come from the draw.
  CurrentMetrics.exit_button_y = 0;
  DrawDesktopBackground(nullptr);
  EXPECT_EQ(CurrentMetrics.exit_button_y, 459);
  // Must be read before the corner is reused for the reference picture below.
  EXPECT_EQ(vpc::GetPixel(0, 0), 5);  // pattern 0 in colour 5
  // The bar: RaisedPanel (3, 457, 634, 20).
  EXPECT_EQ(Px(1, 455), 1);
  EXPECT_EQ(Px(638, 455), 1);
  EXPECT_EQ(Px(2, 456), 15);
  EXPECT_EQ(Px(300, 470), 2);
  EXPECT_EQ(Px(300, 478), 0);
  EXPECT_EQ(Px(638, 470), 0);
  EXPECT_EQ(Px(637, 470), 1);
  EXPECT_EQ(Px(300, 479), 5);  // below the bar the pattern shows
  // The exit button: the 14 x 14 picture at (7, 460) inside a raised bevel (6, 459)-(22, 475).
  std::vector<uint8_t> picture(CloseBoxPicture.begin(), CloseBoxPicture.end());
  vpc::SetFillStyle(vpc::kSolidFill, 0);
  // The screen's corner takes a reference copy of the picture, so the button is compared with what
  // PutImage really paints.
  vpc::Bar(0, 0, 20, 20);
  vpc::PutImage(0, 0, picture.data(), picture.size(), vpc::kCopyPut);
  EXPECT_EQ(At(7, 460, 14, 14), At(0, 0, 14, 14));
  EXPECT_EQ(Px(6, 459), 15);
  EXPECT_EQ(Px(22, 459), 15);
  EXPECT_EQ(Px(6, 475), 15);
  EXPECT_EQ(Px(14, 475), 0);
  EXPECT_EQ(Px(22, 467), 0);
  // The clock box: a sunken bevel from (32, 459) to (TextWidth("88:88") + 37, 475).
  const int right = TextWidth(0, "88:88") + 37;
  EXPECT_EQ(Px(32, 467), 0);
  EXPECT_EQ(Px(40, 459), 0);
  EXPECT_EQ(Px(40, 475), 15);
  EXPECT_EQ(Px(right, 467), 15);
  EXPECT_EQ(Px(right + 1, 467), 2);
}

// The hook takes no arguments, so its count is kept in a global that the test clears first.
int g_repaints = 0;
void CountRepaint() { ++g_repaints; }

TEST_F(ScreenTest, DesktopBackgroundKeepsItsRepaintHookAndCallsItEveryTime) {
  g_repaints = 0;
  DrawDesktopBackground(nullptr);
  EXPECT_EQ(g_repaints, 0);
  DrawDesktopBackground(&CountRepaint);
  EXPECT_EQ(g_repaints, 1);
  // Null keeps the hook stored by the call before, so the count goes on to 2.
  DrawDesktopBackground(nullptr);
  EXPECT_EQ(g_repaints, 2);
}

TEST_F(ScreenTest, DesktopBackgroundAppliesTheInputPreferences) {
  // Six different values, so a preference sent to the wrong setting is noticed. The checks below
  // show the order: rate, delay, horizontal, vertical, threshold, primary button.
  InputPrefs = {5, 2, 30, 70, 99, 1};
  DrawDesktopBackground(nullptr);
  EXPECT_EQ(PrimaryButton, 1);
  uint16_t h = 0, v = 0, t = 0;
  vpc::MouseGetSensitivity(&h, &v, &t);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(v, 70);
  EXPECT_EQ(t, 99);
  EXPECT_EQ(keyboard.rate_code(), 5);
  EXPECT_EQ(keyboard.delay_code(), 2);
  EXPECT_EQ(mouse.hide_counter(), 0);  // every hide was paired with a show
}

TEST_F(ScreenTest, StatusHintIsRightAlignedAndErasesTheLongerOldHint) {
  DrawDesktopBackground(nullptr);
  // The hint is handed around as a pointer, and the checks compare addresses, not characters.
  // Static arrays give each hint one address that stays valid.
  static const char kLong[] = "~Esc Wyjscie z programu, bardzo dlugi opis";
  static const char kShort[] = "Krotki";
  EXPECT_EQ(SetStatusHint(kLong), nullptr);
  const int long_x = MaxX - MarkupWidth(0, kLong) - 10;
  EXPECT_EQ(Px(long_x, 470), 0);        // the sunken bevel's left edge, x = box left
  EXPECT_EQ(Px(long_x + 5, 458), 0);    // its top edge at MaxY - 21
  EXPECT_EQ(Px(MaxX - 4, 470), 15);     // right edge at MaxX - 4
  EXPECT_EQ(Px(long_x + 5, 475), 15);   // bottom edge at MaxY - 4
  EXPECT_EQ(Px(MaxX - 3, 470), 2);      // the box's face reaches MaxX - 3

  EXPECT_EQ(SetStatusHint(kShort), kLong);
  const int short_x = MaxX - MarkupWidth(0, kShort) - 10;
  // The long box began further left than the short one, so this column must be back to the bar's
  // face colour 2.
  EXPECT_EQ(Px(long_x, 470), 2);  // the old box is gone
  EXPECT_EQ(Px(short_x, 470), 0);
  EXPECT_EQ(CurrentStatusHint(), kShort);
  // Some text pixel lies in the box, drawn in colour 0 from (x + 3, MaxY - 19).
  bool text = false;
  for (int y = 460; y < 475; ++y) {
    // The scan starts three pixels inside the box and stops before its right edge, so the bevel's
    // own colour 0 cannot pass for text.
    for (int x = short_x + 3; x < MaxX - 5; ++x) text = text || Px(x, y) == 0;
  }
  EXPECT_TRUE(text);
  // Nesting: putting the old pointer back shows the old hint again.
  EXPECT_EQ(SetStatusHint(kLong), kShort);
  EXPECT_EQ(Px(long_x, 470), 0);
}

TEST_F(ScreenTest, StatusHintOfNilOrEmptyChangesNothing) {
  DrawDesktopBackground(nullptr);
  static const char kHint[] = "Podpowiedz";
  SetStatusHint(kHint);
  const std::vector<uint8_t> before = vpc::testing::Snapshot(vga);
  // Null and "" are refused: they return null and keep the current hint. Putting back the null
  // that the very first call returned therefore does not remove a hint.
  EXPECT_EQ(SetStatusHint(nullptr), nullptr);
  EXPECT_EQ(SetStatusHint(""), nullptr);
  EXPECT_EQ(CurrentStatusHint(), kHint);
  EXPECT_EQ(vpc::testing::Snapshot(vga), before);
}

TEST_F(ScreenTest, StatusHintKeepsTheCallersViewportAndFill) {
  DrawDesktopBackground(nullptr);
  // This viewport clips away the bar, and the fill is a user pattern; both differ from what
  // drawing a solid box at the bottom needs, so a missed restore is seen.
  vpc::SetViewPort(100, 100, 200, 200, true);
  const vpc::FillPatternType pattern = {1, 2, 3, 4, 5, 6, 7, 8};
  vpc::SetFillPattern(pattern, 9);
  SetStatusHint("Hint");
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  EXPECT_EQ(view.x1, 100);
  EXPECT_EQ(view.y2, 200);
  EXPECT_TRUE(view.clip);
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, vpc::kUserFill);
  EXPECT_EQ(fill.color, 9);
  vpc::FillPatternType now{};
  vpc::GetFillPattern(now);
  EXPECT_EQ(now, pattern);
  EXPECT_EQ(DefaultStyle, 4);
  EXPECT_EQ(DefaultAlign, 0);
}

TEST_F(ScreenTest, ClockDrawsAtOnceThenRecomputesEvery181Ticks) {
  FillClockArea();
  SetTime(10, 25);
  ClockTick();
  EXPECT_TRUE(ClockShows("10:25"));
  SetTime(9, 7);
  // The interval counts calls of ClockTick, not BIOS ticks: the tick count stands still here, yet
  // call 181 picks up 09:07.
  for (int i = 0; i < 180; ++i) ClockTick();
  EXPECT_TRUE(ClockShows("10:25"));
  ClockTick();
  EXPECT_TRUE(ClockShows("09:07"));
  EXPECT_EQ(mouse.hide_counter(), 0);
}

TEST_F(ScreenTest, ClockLeavesTheScreenAloneWhileTheMinuteStaysTheSame) {
  FillClockArea();
  SetTime(23, 59);
  ClockTick();
  // Cover the clock: a redraw would put its glyphs back.
  vpc::SetFillStyle(vpc::kSolidFill, 9);
  vpc::Bar(kClockTextX, kClockTextY, kClockTextX + 39, kClockTextY + 16);
  bios.set_tick_count(bios.tick_count() + 200);  // 11 s later, still 23:59
  // Enough calls to force a recomputation, so the untouched cover is due to the unchanged minute
  // and not to the interval.
  for (int i = 0; i < 181; ++i) ClockTick();
  EXPECT_EQ(At(kClockTextX, kClockTextY, 40, 17), std::vector<std::string>(17, std::string(40, '9')));
}

// The tick count's hour (65543 ticks) is longer than sixty clock minutes (1092 ticks each), and
// the day ends a few ticks after 24 whole hours.
struct ClockCase {
  uint32_t ticks;
  const char* shown;
};

class ClockEdgeTest : public ScreenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockEdgeTest, ShowsAValidTimeOfDay) {
  FillClockArea();
  bios.set_tick_count(GetParam().ticks);
  ClockTick();
  EXPECT_TRUE(ClockShows(GetParam().shown));
}

// An hour has 65543 ticks but sixty minutes only 65520, so its last 23 ticks would divide to
// minute 60 and must show 59. Likewise 24 * 65543 = 1573032 divides to hour 24 and must show
// 00:00.
INSTANTIATE_TEST_SUITE_P(
    HourAndDayEnds, ClockEdgeTest,
    ::testing::Values(ClockCase{10 * 65543u + 59 * 1092u, "10:59"},
                      ClockCase{10 * 65543u + 65520u, "10:59"},  // past sixty whole minutes
                      ClockCase{11 * 65543u - 1, "10:59"},       // the hour's last tick
                      ClockCase{11 * 65543u, "11:00"},
                      ClockCase{24 * 65543u - 1, "23:59"},
                      ClockCase{24 * 65543u, "00:00"},  // the day's last ticks before the wrap
                      ClockCase{1573039u, "00:00"}));

TEST_F(ScreenTest, ClockRedrawsWhenOnlyTheHourChanges) {
  FillClockArea();
  SetTime(10, 25);
  ClockTick();
  // The minute stays 25, so a clock that compared minutes alone would keep showing 10:25.
  SetTime(11, 25);
  for (int i = 0; i < 181; ++i) ClockTick();
  EXPECT_TRUE(ClockShows("11:25"));
}

TEST_F(ScreenTest, ViewWidthAndHeightAreThoseOfTheViewport) {
  // Both corners belong to the viewport: 109 - 10 + 1 = 100 and 69 - 20 + 1 = 50.
  vpc::SetViewPort(10, 20, 109, 69, true);
  EXPECT_EQ(ViewWidth(), 100);
  EXPECT_EQ(ViewHeight(), 50);
}

}  // namespace
