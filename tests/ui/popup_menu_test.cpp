// The pop-up menu: rows and the separator, the mouse and the keys, titled and untitled menus,
// the size rules, the 21-item limit, and the looks of the item marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pictures/builtin_pictures.h"
#include "platform/input/scan_codes.h"
#include "ui/dialog_fixture.h"
#include "ui/dialogs.h"
#include "ui/text.h"

namespace {

using ui_testing::DialogTest;
namespace scan = vpc::scan;

// A menu at (100, 100) without a title: its rows start at screen (101, 101).
constexpr int kMenuX = 100;
constexpr int kMenuY = 100;
constexpr int kRowsX = kMenuX + 1;
constexpr int kRowsY = kMenuY + 1;

// Five rows but four choices: the "-" row cannot be chosen and is not counted in the result.
const char* const kWithSeparator[] = {"Jeden", "Dwa", "-", "Trzy", "Cztery"};

// PopupMenu does not return until a choice is made or the menu is cancelled. The input is
// therefore queued with Steps beforehand, and a step that looks at the open menu leaves its
// findings in variables of the test.
class PopupMenuTest : public DialogTest {
 protected:
  uint8_t MenuAt(std::span<const char* const> items, uint8_t mode = kMenuAtPoint) {
    // The count is passed beside the items here, not the index of the last one as with
    // PopupChoice.
    return PopupMenu(mode, kMenuX, kMenuY, "Menu", items, static_cast<int>(items.size()));
  }
  // The size of the client area of the menu, as a step sees it.
  Step SeeSize(int& w, int& h) {
    // While the menu waits, the viewport is its client area. Its corners are inclusive, hence the
    // + 1. The step writes through references, so both variables must outlive the PopupMenu call.
    return [&w, &h] {
      vpc::ViewPortType view;
      vpc::GetViewSettings(view);
      w = view.x2 - view.x1 + 1;
      h = view.y2 - view.y1 + 1;
    };
  }
  Step Down() { return Key(scan::kDown); }
  Step Up() { return Key(scan::kUp); }
};

TEST_F(PopupMenuTest, ClickedRowsAfterTheSeparatorCountOneLess) {
  struct Case {
    int y;
    uint8_t result;
  };
  // Rows are 20 pixels high: row 3 (y 40..59) is the separator.
  for (const Case c : {Case{5, 1}, Case{39, 2}, Case{65, 3}, Case{60, 3}, Case{99, 4}, Case{45, 0}}) {
    // The row is y / 20 + 1, less one below the separator: y 65 is row 4 and answers 3. At y 45
    // the click falls on the separator and chooses nothing, so the menu stays open until the Esc
    // and answers 0.
    std::vector<Step> steps;
    AddClick(steps, 20, c.y);
    steps.push_back(Esc());
    Steps(steps);
    EXPECT_EQ(MenuAt(kWithSeparator), c.result) << "y " << c.y;
  }
}

TEST_F(PopupMenuTest, KeysMoveTheHighlightAndEnterChoosesIt) {
  struct Case {
    const char* name;
    std::vector<Step> keys;
    uint8_t result;
  };
  // Results are numbered without the separator: two Downs go from Jeden to Dwa and then over the
  // line to Trzy, which is 3. Four Downs pass 2, 3 and 4 and return to 1. The Page Up case moves
  // to the end first, since from the first item it would prove nothing.
  const Case cases[] = {
      {"Enter on the first item", {Enter()}, 1},
      {"Down over the separator", {Down(), Down(), Enter()}, 3},
      {"Up from the first wraps to the last", {Up(), Enter()}, 4},
      {"Down from the last wraps to the first", {Down(), Down(), Down(), Down(), Enter()}, 1},
      {"Page Down goes to the last", {Key(scan::kPgDn), Enter()}, 4},
      {"Page Up goes to the first", {Key(scan::kPgDn), Key(scan::kPgUp), Enter()}, 1},
      {"Esc chooses nothing", {Down(), Esc()}, 0},
      {"other keys do nothing", {Type("x"), Key(scan::kLeft), Enter()}, 1},
  };
  for (const Case& c : cases) {
    Steps(c.keys);
    EXPECT_EQ(MenuAt(kWithSeparator), c.result) << c.name;
  }
}

TEST_F(PopupMenuTest, HighlightSkipsTheSeparatorRowWhichShowsTwoLines) {
  int highlighted_row = 0;
  std::vector<int> separator_colours;
  Steps({Down(), Down(),
         [&] {
           for (int row = 1; row <= 5; ++row) {
             // Probes one pixel near the left edge at half the height of each row, where colour 9
             // marks the highlighted one.
             if (Px(kRowsX + 2, kRowsY + 20 * (row - 1) + 10) == 9) highlighted_row = row;
           }
           for (int y = 40; y < 60; ++y) separator_colours.push_back(Px(kRowsX + 10, kRowsY + y));
         },
         Esc()});
  MenuAt(kWithSeparator);
  // Two Downs from row 1 end on row 4, as row 3 is passed over.
  EXPECT_EQ(highlighted_row, 4);
  std::vector<int> expected(20, kColourFace);
  // The separator row covers y 40 to 59. The black line lies at y 49, index 9 here, and the light
  // one right below it at index 10.
  expected[60 - 11 - 40] = kColourBlack;
  expected[60 - 10 - 40] = kColourHighlight;
  EXPECT_EQ(separator_colours, expected);
}

TEST_F(PopupMenuTest, UntitledMenuIsCancelledByAPressBesideIt) {
  const std::vector<std::string> before = At(0, 0, 400, 300);
  // No Esc follows, so the press beside the menu has to close it by itself.
  Steps({PressScreen(400, 400), ReleaseScreen(400, 400)});
  EXPECT_EQ(MenuAt(kWithSeparator), 0);
  EXPECT_EQ(At(0, 0, 400, 300), before) << "the screen beneath came back";
}

TEST_F(PopupMenuTest, TitledMenuIsAWindowThatOnlyItsCloseBoxOrEscCloses) {
  std::string title;
  // The Enter tells the two outcomes apart: a menu still open after the outside press answers 1, a
  // cancelled one would have answered 0.
  Steps({[&] { title = TopWindow != nullptr ? TopWindow->title : ""; }, PressScreen(600, 400),
         ReleaseScreen(600, 400), Enter()});
  EXPECT_EQ(MenuAt(kWithSeparator, kMenuTitled | kMenuAtPoint), 1) << "a press beside it cancelled it";
  EXPECT_EQ(title, "Menu");
  EXPECT_EQ(TopWindow, nullptr);

  Steps({[this] {
    // Aims at the middle of the close box. The window has to be open for its corner to be known,
    // so this is computed in the step.
    const int x = TopWindow->x1 + CurrentMetrics.border + 2 + 8;
    const int y = TopWindow->y1 + CurrentMetrics.border + 2 + 8;
    PressScreen(x, y)();
    Later(kStepUs, ReleaseScreen(x, y));
  }});
  EXPECT_EQ(MenuAt(kWithSeparator, kMenuTitled | kMenuAtPoint), 0);
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(PopupMenuTest, WidthComesFromTheWidestItemOrTheTitle) {
  struct Case {
    const char* name;
    std::vector<const char*> items;
    uint8_t mode;
    int width;
  };
  // A titled menu must also fit its bold title, both borders and the close box. Like an item's
  // width, this measure then gets the 35 pixels that the cases add.
  const int title_width = TextWidth(kStyleBold, "Menu") + 2 * CurrentMetrics.border +
                          CurrentMetrics.close_box + 7;
  // The line and colour samples count as 70 pixels, whatever their short texts measure. The last
  // case repeats a one-letter item under a title, so there the title decides.
  const Case cases[] = {
      {"widest item", {"a", "Dłuższa pozycja"}, kMenuAtPoint, TextWidth(0, "Dłuższa pozycja") + 35},
      {"samples measure 70", {"ab", "#GC", "@4"}, kMenuAtPoint, 70 + 35},
      {"bold item", {"\\bGruba", "a"}, kMenuAtPoint, TextWidth(kStyleBold, "\\bGruba") + 35},
      {"the title of a titled menu", {"a"}, kMenuTitled | kMenuAtPoint, title_width + 35},
  };
  for (const Case& c : cases) {
    int w = 0;
    int h = 0;
    Steps({SeeSize(w, h), Esc()});
    MenuAt(c.items, c.mode);
    EXPECT_EQ(w, c.width) << c.name;
    EXPECT_EQ(h, 20 * static_cast<int>(c.items.size())) << c.name;
  }
}

// A menu file's line can be wider than the screen: the menu stops at the screen's edge, and
// the screen beneath comes back whole.
TEST_F(PopupMenuTest, AnItemWiderThanTheScreenKeepsTheMenuOnIt) {
  const std::string wide(120, 'W');
  const char* const items[] = {wide.c_str(), "a"};
  // Both forms are tried, since the untitled menu and the titled window are separate ways of
  // opening it.
  for (uint8_t mode : {uint8_t{kMenuAtPoint}, uint8_t{kMenuTitled | kMenuAtPoint}}) {
    const std::vector<std::string> before = At(0, 0, 640, 454);
    int w = 0;
    int h = 0;
    vpc::ViewPortType view{};
    Steps({SeeSize(w, h), [&] { vpc::GetViewSettings(view); }, Esc()});
    MenuAt(items, mode);
    EXPECT_GE(view.x1, 0) << int(mode);
    EXPECT_LE(view.x2, 639) << int(mode);
    // The menu must stay wide: fitting it to the screen may not shrink it to the short second
    // item.
    EXPECT_GT(w, 500) << int(mode);
    const std::vector<std::string> after = At(0, 0, 640, 454);
    int differing_rows = 0;
    for (size_t row = 0; row < after.size(); ++row) {
      // Counts differing rows, so a failure prints one number and not the whole screen.
      differing_rows += after[row] != before[row];
    }
    EXPECT_EQ(differing_rows, 0) << "mode " << int(mode) << ": the screen beneath came back";
  }
}

TEST_F(PopupMenuTest, MoreThan21ItemsShowOnly21WithABeep) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 25; ++i) texts.push_back("Pozycja " + std::to_string(i));
  std::vector<const char*> items;
  // Taken in a second loop, once `texts` is complete: growing the vector moves its strings and
  // would leave earlier pointers dangling.
  for (const std::string& t : texts) items.push_back(t.c_str());
  int w = 0;
  int h = 0;
  // Page Down goes to the last item shown, so Enter answers 21 if the items beyond the limit
  // cannot be reached.
  Steps({SeeSize(w, h), Key(scan::kPgDn), Enter()});
  uint8_t result = 0;
  const std::vector<int> tones = TonesDuring([&] { result = PopupMenu(kMenuAtPoint, 10, 10, nullptr, items, 25); });
  EXPECT_EQ(h, 21 * 20);
  EXPECT_EQ(result, 21);
  EXPECT_NE(std::find(tones.begin(), tones.end(), 700), tones.end());
}

TEST_F(PopupMenuTest, ItemMarksDrawTheirPicturesAndSamples) {
  // Row k starts at y = 20 (k - 1) of the client area; row 1 is highlighted.
  auto picture = [this](int x, int y, std::span<const uint8_t> image) {
    return ShowsPicture(kRowsX + x, kRowsY + y, image);
  };
  auto count = [this](int colour, int x1, int y1, int x2, int y2) {
    // The checks name inclusive corners, CountOf wants a width and a height, hence the + 1.
    return CountOf(colour, kRowsX + x1, kRowsY + y1, x2 - x1 + 1, y2 - y1 + 1);
  };
  struct Check {
    const char* name;
    std::function<::testing::AssertionResult()> check;
  };
  // Reports the number found when it is wrong. It holds a copy of `count`, and the checks below
  // call it only once the menu is on the screen.
  auto counted = [count](int colour, int x1, int y1, int x2, int y2, int n) {
    const int found = count(colour, x1, y1, x2, y2);
    if (found == n) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << found << " pixels of colour " << colour << ", not " << n;
  };
  const char* const marks[] = {"*Czerwona", "&Zielona", "^Niebieska", "$Katalog", "@4", "#NC", "#GC", "#NK"};
  // The checks are stored as functions because the menu is not open yet. The sample of row 5
  // starts at y 80 and covers x 14 to 55 and y 83 to 96, which makes 42 * 14 pixels of colour 4.
  const std::vector<Check> mark_checks = {
      {"highlighted ball", [&] { return picture(5, 6, HighlightBallPicture); }},
      {"green ball", [&] { return picture(5, 26, GreenBallPicture); }},
      {"blue ball", [&] { return picture(5, 46, BlueBallPicture); }},
      {"folder", [&] { return picture(3, 64, FolderPicture); }},
      {"colour sample", [&] { return counted(4, 14, 83, 55, 96, 42 * 14); }},
      {"thin solid line", [&] { return counted(0, 14, 103, 55, 116, 38); }},
      {"thick line", [&] { return counted(0, 14, 129, 55, 131, 3 * 38); }},
      {"sample box is white", [&] { return counted(15, 14, 123, 55, 128, 42 * 6); }},
      {"dotted line", [&] {
         // Some but not all of the 38 pixels of the line must be black, and the whole sample must
         // hold no others, so the dots lie in a single row.
         const int found = count(0, 14, 150, 55, 150);
         if (found > 0 && found < 38 && count(0, 14, 143, 55, 156) == found) {
           return ::testing::AssertionSuccess();
         }
         return ::testing::AssertionFailure() << found << " of 38 pixels set";
       }},
  };
  // Only the first row is highlighted, so a second menu with the order changed shows the
  // highlighted folder and the plain red ball.
  const char* const folder_first[] = {"$Katalog", "*Czerwona"};
  const std::vector<Check> folder_checks = {
      {"highlighted folder", [&] { return picture(3, 4, FolderHighlightPicture); }},
      {"red ball", [&] { return picture(5, 26, RedBallPicture); }},
  };
  for (const auto& [items, checks_of_items] : {std::pair{std::span<const char* const>(marks), &mark_checks},
                                      std::pair{std::span<const char* const>(folder_first), &folder_checks}}) {
    const std::vector<Check>* checks = checks_of_items;  // a plain variable, which lambdas may capture
    std::vector<::testing::AssertionResult> results;
    // The pictures can be compared only while the menu is open; the results are kept and judged
    // after it has closed.
    Steps({[&] {
             for (const Check& c : *checks) results.push_back(c.check());
           },
           Esc()});
    MenuAt(items);
    // If the step did not run there are no results, and this stops the loop below from passing
    // without a check.
    ASSERT_EQ(results.size(), checks->size());
    for (size_t i = 0; i < results.size(); ++i) EXPECT_TRUE(results[i]) << (*checks)[i].name;
  }
}

TEST_F(PopupMenuTest, SubmenuMarkBecomesATriangle) {
  const char* items[] = {"a", "Dalej>"};
  int w = 0;
  int h = 0;
  std::vector<std::string> triangle;
  int text_right = 0;
  Steps({SeeSize(w, h),
         [&] {
           // The width comes from the step before this one, so SeeSize has to stay first.
           triangle = At(kRowsX + w - 16, kRowsY + 20, 5, 20);
           // The text ends where "Dalej" ends: no ">" after it.
           for (int x = 15; x < w - 17; ++x) {
             // Finds the rightmost black pixel of the second row. The scan stops short of column w
             // - 16, where the triangle begins, so the triangle is not taken for text.
             for (int y = 20; y < 40; ++y) {
               if (Px(kRowsX + x, kRowsY + y) == kColourBlack) text_right = std::max(text_right, x);
             }
           }
         },
         Esc()});
  MenuAt(items);
  // Five columns, the first from y 5 to 13, each one pixel shorter at both ends, in black on
  // the face colour of a row that is not highlighted.
  std::vector<std::string> expected;
  for (int y = 0; y < 20; ++y) {
    std::string row;
    // Column 0 is black from y 5 to 13, nine pixels, and column 4 only at y 9. In these strings
    // "." is black and "2" the face colour.
    for (int i = 0; i < 5; ++i) row += y >= 5 + i && y <= 13 - i ? '.' : '2';
    expected.push_back(row);
  }
  EXPECT_EQ(triangle, expected);
  EXPECT_LT(text_right, 15 + TextWidth(0, "Dalej>")) << "the > is drawn";
}

TEST_F(PopupMenuTest, PopupChoiceIsAnUntitledMenuAtThePointer) {
  const char* items[] = {"Tak", "Nie", "Może"};
  PointerAt(200, 150);
  int w = 0;
  int h = 0;
  ScreenPoint origin;
  // Client y 25 lies in the second row, which runs from 20 to 39, so the click answers 2.
  Steps({SeeSize(w, h), [&] { origin = Screen(0, 0); }, Press(10, 25), Release(10, 25)});
  // The 2 passed here is the index of the last of three items; the 2 expected is the number of the
  // chosen one, counted from 1.
  EXPECT_EQ(PopupChoice(items, 2), 2);
  EXPECT_EQ(h, 60);
  // The menu's corner is at the pointer and its rows start one pixel further in, as with the menu
  // at (100, 100).
  EXPECT_EQ(origin.x, 201);
  EXPECT_EQ(origin.y, 151);
  EXPECT_EQ(TopWindow, nullptr);
}

}  // namespace
