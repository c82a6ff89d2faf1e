// Text pages in their window: the scroll bar only when the file is longer than the page,
// paging from the keys and buttons, links that open their documents, F1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help.h"
#include "help/help_fixture.h"
#include "help/text_view.h"
#include "pictures/builtin_pictures.h"

namespace help_testing {
namespace {

constexpr int kSlotX = 4;
constexpr int kSlotWidth = 368;
constexpr int kSlotHeight = 13;
// Slots count from 1: slot 1 starts at y 5 and slot 19 at 5 + 13 * 18 = 239.
int SlotY(int i) { return 5 + 13 * (i - 1); }

class TextPageTest : public HelpTest {
 protected:
  // The number in each line makes its pixels differ from those of its neighbours, which is what
  // lets the tests recognise a file line by its picture. The returned path is the DOS one that the
  // page opens.
  std::string WriteLines(const std::string& relative, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Linia numer " + std::to_string(i));
    WriteText("WERTOLAN/" + relative, lines);
    return Doc(relative);
  }
  // Reads the screen, so it belongs inside a Play step while the page is the top window. Two
  // results are equal when the same line is drawn, whichever slots they came from.
  std::vector<std::string> SlotPixels(int i) const {
    return Client(kSlotX, SlotY(i), kSlotWidth, kSlotHeight);
  }
  // Height 0 asks for the default page, which has 19 lines.
  void Open(const std::string& path, int16_t height = 0) {
    TextPage(kCentred, kCentred, height, "Strona", path.c_str());
  }
};

TEST_F(TextPageTest, ExactlyAPageOfLinesHasNoScrollBar) {
  const std::string path = WriteLines("PELNA.HYP", 19);
  int width = 0;
  int height = 0;
  // Starts at -1 so that a step that never ran cannot pass for a count of zero.
  int marks = -1;
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                width = TopWindow->w;
                                height = TopWindow->h;
                                // Right of the text frame: face only, no bar, no page buttons.
                                marks = CountNot(kColourFace, 373, 0, 7, TopWindow->h);
                                Esc();
                              })},
                   [&] { Open(path); }));
  EXPECT_EQ(width, 380);
  // 19 slots of 13 pixels, 2 for the text frame and 31 for the rest of the window make 280.
  EXPECT_EQ(height, 13 * 19 + 2 + 31);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(Depth(), 0);
}

// The default page and the smallest one (5 lines), each with one line more than fits.
class OneLineMoreTest : public TextPageTest, public ::testing::WithParamInterface<int16_t> {};

// The file has n + 1 lines, so the top line can only be 1 or 2. Page Down would move by n - 1
// lines but is held at 2, the same place End goes to, and Home returns to 1.
TEST_P(OneLineMoreTest, ScrollsByOneLine) {
  const int16_t wished_height = GetParam();
  const int n = PageVisibleLines(wished_height);
  const std::string path = WriteLines("DLUZSZA.HYP", n + 1);
  int width = 0;
  int bar_marks = 0;
  std::vector<std::string> second;
  std::vector<std::string> first;
  std::vector<std::string> top_after_page_down;
  std::vector<std::string> top_after_end;
  std::vector<std::string> top_after_home;
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                width = TopWindow->w;
                                // The strip covers x 374 to 386, inside the 9 pixels by which this
                                // window is wider than one without a scroll bar and the edge
                                // beside them.
                                bar_marks = CountNot(kColourFace, 374, 4, 13, 13 * n - 2);
                                first = SlotPixels(1);
                                second = SlotPixels(2);
                                Press(vpc::scan::kPgDn);
                              }),
                    Then([&] {
                      // Each step reads the page left by the previous key before it presses the
                      // next one. Swapping the two would tie the picture to the wrong key.
                      top_after_page_down = SlotPixels(1);
                      Press(vpc::scan::kHome);
                    }),
                    Then([&] {
                      top_after_home = SlotPixels(1);
                      Press(vpc::scan::kEnd);
                    }),
                    Then([&] {
                      top_after_end = SlotPixels(1);
                      Esc();
                    })},
                   [&] { Open(path, wished_height); }));
  EXPECT_EQ(width, 389);
  EXPECT_GT(bar_marks, 100);  // the scroll bar and the page buttons
  // Without this check the comparisons below would also hold if both slots were blank or drew the
  // same line.
  EXPECT_NE(first, second);
  EXPECT_EQ(top_after_page_down, second);  // the last top line is 2
  EXPECT_EQ(top_after_home, first);
  EXPECT_EQ(top_after_end, second);
}

// Height 0 gives 19 lines and height 100 gives 5, so the files have 20 and 6 lines.
INSTANTIATE_TEST_SUITE_P(Heights, OneLineMoreTest, ::testing::Values(int16_t{0}, int16_t{100}));

// With 40 lines and 19 slots the last top line is 40 - 19 + 1 = 22. Paging moves by 18 lines, so
// the top goes from 1 to 19, then to 22 instead of 37, and back up to 4.
TEST_F(TextPageTest, PageDownShowsLines19To37ThenLines22To40) {
  const std::string path = WriteLines("DLUGA.HYP", 40);
  std::vector<std::string> line4, line19, line22_at_slot4, line40_at_slot19;
  std::vector<std::string> after_first, after_second, after_page_up, after_second_bottom;
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                line4 = SlotPixels(4);
                                line19 = SlotPixels(19);
                                Press(vpc::scan::kPgDn);
                              }),
                    Then([&] {
                      after_first = SlotPixels(1);
                      line22_at_slot4 = SlotPixels(4);
                      line40_at_slot19 = SlotPixels(19);
                      // The page-down button below the scroll bar.
                      ClickClient(380, 13 * 19 + 2 - 11 + 6);
                    }),
                    Then([&] {
                      after_second = SlotPixels(1);
                      after_second_bottom = SlotPixels(19);
                      // The page-up button above it.
                      ClickClient(380, 13 * 19 + 2 - 26 + 6);
                    }),
                    Then([&] {
                      after_page_up = SlotPixels(1);
                      Esc();
                    })},
                   [&] { Open(path); }));
  EXPECT_EQ(after_first, line19);
  EXPECT_EQ(after_second, line22_at_slot4);
  EXPECT_NE(after_second_bottom, line40_at_slot19);  // line 40 now, line 37 before
  EXPECT_EQ(after_page_up, line4);                   // 22 - 18
}

TEST_F(TextPageTest, ALinkOpensItsPageFromTheDocumentsDirectoryAndReturns) {
  // The link names its target without a directory, and INNY.HYP exists only in KRESJUN, so the
  // page opens only if the name is joined to the directory of the document that holds the link.
  WriteText("WERTOLAN/KRESJUN/GLOWNA.HYP", {"Zobacz $hyp'inny.hyp' teraz", "Druga linia"});
  WriteText("WERTOLAN/KRESJUN/INNY.HYP", {"Inna strona"});
  const std::string path = Doc("KRESJUN\\glowna.hyp");
  bool icon_shown = false;
  std::vector<std::string> before, after;
  int pointer_x = 0, pointer_y = 0;
  WindowRectangle inner{};
  std::string inner_title, outer_title;
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                // Seven characters stand before the marker, so the link is at
                                // column 8 and its icon is expected at x 48. The icon is 11 pixels
                                // wide, which puts the click at x 54 in its middle.
                                icon_shown = ShowsPicture(6 * 8, SlotY(1), TextLinkIcon);
                                before = Client(0, 0, TopWindow->w, TopWindow->h);
                                // The screen position is kept because the linked window is placed
                                // by the pointer, and by the time it is measured TopWindow is no
                                // longer the page that was clicked.
                                pointer_x = ClientX(54);
                                pointer_y = ClientY(SlotY(1) + 6);
                                ClickScreen(pointer_x, pointer_y);
                              }),
                    WhenDepth(2,
                              [&] {
                                inner = WindowRect(*TopWindow);
                                inner_title = TopTitle();
                                Esc();
                              }),
                    WhenDepth(1,
                              [&] {
                                outer_title = TopTitle();
                                // Taken after the linked page has closed; equality with the
                                // earlier picture shows that everything the inner window covered
                                // was drawn back.
                                after = Client(0, 0, TopWindow->w, TopWindow->h);
                                Esc();
                              })},
                   [&] { OpenHelpDocument(kCentred, kCentred, 0, "Pomoc", path.c_str()); }));
  EXPECT_TRUE(icon_shown);
  // The linked page: 18 lines, one line so not scrolling, its corner 15 up-left of the pointer.
  EXPECT_EQ(inner.x1, pointer_x - 15);
  EXPECT_EQ(inner.y1, pointer_y - 15);
  EXPECT_EQ(inner.w, 380);
  // A linked page has 18 slots instead of the default 19, giving a height of 234 + 2 + 31 = 267.
  EXPECT_EQ(inner.h, 13 * 18 + 2 + 31);
  EXPECT_EQ(inner_title, "Pomoc");
  EXPECT_EQ(outer_title, "Pomoc");
  EXPECT_EQ(after, before);
  // Both counters must be back at zero once the two pages have closed, or the next document would
  // start as if it were nested.
  EXPECT_EQ(HelpDepth, 0);
  EXPECT_EQ(HelpNesting, 0);
}

TEST_F(TextPageTest, AClickBesideTheLinkOpensNothing) {
  WriteText("WERTOLAN/GLOWNA.HYP", {"Zobacz $hyp'inny.hyp' teraz"});
  WriteText("WERTOLAN/INNY.HYP", {"Inna strona"});
  const std::string path = Doc("glowna.hyp");
  EXPECT_TRUE(
      Play({WhenDepth(1, [&] { ClickClient(54 + 20, SlotY(1) + 6); }), Then([&] { Esc(); })},
           [&] { Open(path); }));
  // The click lands at x 74, past the icon's last column at 58. The greatest depth reached is
  // checked because a page that opened and closed again would leave no other trace.
  EXPECT_EQ(max_depth_, 1);
}

TEST_F(TextPageTest, F1ShowsTheDialogHelpPictureAtThePagesCorner) {
  const std::string path = WriteLines("KROTKA.HYP", 3);
  std::string title;
  int width = 0;
  int height = 0;
  // The third step waits for depth 1 again, so its Esc goes to the text page and not to the help
  // window above it.
  EXPECT_TRUE(Play({WhenDepth(1, [&] { Press(vpc::scan::kF1); }),
                    WhenDepth(2,
                              [&] {
                                title = TopTitle();
                                width = TopWindow->w;
                                height = TopWindow->h;
                                Esc();
                              }),
                    WhenDepth(1, [&] { Esc(); })},
                   [&] { Open(path); }));
  EXPECT_EQ(title, "Pomoc");
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100 + 28);
}

TEST_F(TextPageTest, RightButtonMenuClosesThePage) {
  const std::string path = WriteLines("KROTKA.HYP", 3);
  // The menu has no depth check of its own: Enter takes its first item, and the page closing
  // without an Esc is the proof that the menu was there.
  EXPECT_TRUE(Play({WhenDepth(1, [&] { ClickClient(100, 40, vpc::MouseDriver::kRightButton); }),
                    Then([&] { Press(vpc::scan::kEnter, 13); })},  // item 1: close
                   [&] { Open(path); }));
  EXPECT_EQ(Depth(), 0);
}

TEST_F(TextPageTest, MissingFileShowsTheOpenErrorOnly) {
  std::string title;
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                title = TopTitle();
                                Esc();
                              })},
                   [&] { Open(Doc("brak.hyp")); }));
  EXPECT_EQ(title, "Błąd");
  // A depth of 1 means the error window stood alone, with no empty page opened beneath it.
  EXPECT_EQ(max_depth_, 1);
}

}  // namespace
}  // namespace help_testing
