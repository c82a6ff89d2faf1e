// What a text page shows: visible lines, scrolling and paging, the memory check.

#include "help/text_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_fixture.h"
#include "platform/dos/program_heap.h"

namespace help_testing {
namespace {

struct LinesCase {
  int height;
  int lines;
};

class PageVisibleLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(PageVisibleLinesTest, FollowsTheHeight) {
  EXPECT_EQ(PageVisibleLines(GetParam().height), GetParam().lines)
      << "height " << GetParam().height;
}

// The cases fit (height - 26) / 13 rounded down and held between 5 and 27: 129 gives 7, 130 gives
// 8, and 26 or a negative height gives 5. Height 0 stands apart as the default of 19 lines.
INSTANTIATE_TEST_SUITE_P(Heights, PageVisibleLinesTest,
                         ::testing::Values(LinesCase{0, 19}, LinesCase{260, 18}, LinesCase{150, 9},
                                           LinesCase{129, 7}, LinesCase{130, 8}, LinesCase{26, 5},
                                           LinesCase{-40, 5}, LinesCase{377, 27},
                                           LinesCase{2000, 27}));

class TextViewTest : public HelpTest {
 protected:
  // A page file of `count` lines "Linia 1" ...
  std::string WriteLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Linia " + std::to_string(i));
    WriteText("WERTOLAN/STRONA.HYP", lines);
    return Doc("strona.hyp");
  }
  // Slots count from 1, as in ExpectShowsFrom; the text is read up to its terminating zero.
  static std::string Slot(const HelpTextView& view, int i) { return view.slot(i).text.data(); }
  // Every slot shows the file line top + i - 1.
  static void ExpectShowsFrom(const HelpTextView& view, int top) {
    // ASSERT leaves only this helper, not the test that called it. Stopping here avoids one
    // failure for every slot when the top line itself is wrong.
    ASSERT_EQ(view.top(), top);
    for (int i = 1; i <= view.visible_lines(); ++i) {
      const int line = top + i - 1;
      // Slots past the last file line must be empty, not keep the text of an earlier page.
      EXPECT_EQ(Slot(view, i), line <= view.line_count() ? "Linia " + std::to_string(line) : "")
          << "slot " << i;
    }
  }
};

// last_top is line_count - visible + 1, but at least 1: 40 lines in 19 slots give 22, and 3 lines
// give 1.
struct ScrollCase {
  int line_count;
  int visible;
  bool scrollable;
  int last_top;
};

class TextViewScrollTest : public TextViewTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TextViewScrollTest, ScrollsOnlyWithMoreLinesThanFit) {
  const ScrollCase& c = GetParam();
  HelpTextView view;
  ASSERT_EQ(view.Open(WriteLines(c.line_count).c_str(), c.visible), HelpTextView::OpenResult::kOk);
  EXPECT_EQ(view.line_count(), c.line_count);
  EXPECT_EQ(view.scrollable(), c.scrollable);
  EXPECT_EQ(view.last_top(), c.last_top);
  EXPECT_EQ(view.End(), c.last_top != 1);
  EXPECT_EQ(view.top(), c.last_top);
  ExpectShowsFrom(view, c.last_top);
}

INSTANTIATE_TEST_SUITE_P(Files, TextViewScrollTest,
                         ::testing::Values(ScrollCase{19, 19, false, 1},  // exactly n lines
                                           ScrollCase{20, 19, true, 2},   // n + 1 lines
                                           ScrollCase{40, 19, true, 22},
                                           ScrollCase{3, 19, false, 1}, ScrollCase{6, 5, true, 2}));

// A step is 18 lines for 19 slots, so the last line of one page is the first of the next. Going up
// from 4 would reach -14 and is held at 1. The return value is false when the top line stays where
// it was, which the calls at both ends check.
TEST_F(TextViewTest, PagingKeepsOneLineOfThePageBefore) {
  HelpTextView view;
  ASSERT_EQ(view.Open(WriteLines(40).c_str(), 19), HelpTextView::OpenResult::kOk);
  ExpectShowsFrom(view, 1);
  EXPECT_TRUE(view.PageDown());
  ExpectShowsFrom(view, 19);  // lines 19..37
  EXPECT_TRUE(view.PageDown());
  ExpectShowsFrom(view, 22);  // lines 22..40
  EXPECT_FALSE(view.PageDown());
  ExpectShowsFrom(view, 22);
  EXPECT_TRUE(view.PageUp());
  ExpectShowsFrom(view, 4);
  EXPECT_TRUE(view.PageUp());
  ExpectShowsFrom(view, 1);
  EXPECT_FALSE(view.PageUp());
  EXPECT_FALSE(view.Home());
  EXPECT_TRUE(view.End());
  ExpectShowsFrom(view, 22);
  EXPECT_TRUE(view.Home());
  ExpectShowsFrom(view, 1);
}

TEST_F(TextViewTest, OneLineStepsShiftTheSlotsAndReadTheNewLine) {
  HelpTextView view;
  ASSERT_EQ(view.Open(WriteLines(30).c_str(), 5), HelpTextView::OpenResult::kOk);
  // Single steps in both directions are mixed with jumps (2 to 12, 11 to 26), so a step is also
  // tried on slots that a jump has just filled. 30 lines in 5 slots make 26 the last top line.
  for (int top : {2, 3, 4, 3, 2, 1, 2, 12, 11, 26, 25, 26}) {
    view.SetTop(top);
    ExpectShowsFrom(view, top);
  }
  EXPECT_FALSE(view.SetTop(40));  // beyond the last top: held at 26
  ExpectShowsFrom(view, 26);
  EXPECT_TRUE(view.SetTop(-3));
  ExpectShowsFrom(view, 1);
}

TEST_F(TextViewTest, ShowFromWalksPastTheEndForPrinting) {
  HelpTextView view;
  ASSERT_EQ(view.Open(WriteLines(12).c_str(), 5), HelpTextView::OpenResult::kOk);
  // SetTop would stop at 12 - 5 + 1 = 8. ShowFrom does not hold the top line, so slots 3 to 5 lie
  // past the end of the file.
  view.ShowFrom(11);
  ExpectShowsFrom(view, 11);  // lines 11, 12, then empty slots
}

TEST_F(TextViewTest, MissingFileAndShortMemoryAreReported) {
  HelpTextView view;
  EXPECT_EQ(view.Open(Doc("brak.hyp").c_str(), 19), HelpTextView::OpenResult::kFileError);

  const std::string path = WriteLines(3);
  // Keep less than the store of 19 lines free.
  std::vector<std::pair<void*, size_t>> taken;
  // Takes blocks until the largest free one is at least 100 bytes short of a 19-line store. The
  // loop is needed because one request is limited to 32768 bytes, and the test is on the largest
  // block because the total free memory may lie in pieces.
  while (vpc::MaxAvail() > PageStoreBytes(19) - 100) {
    const size_t size = std::min<size_t>(vpc::MaxAvail() - (PageStoreBytes(19) - 100), 32768);
    void* block = vpc::GetMem(size);
    ASSERT_NE(block, nullptr);
    // The size is kept with the block because FreeMem has to be given both.
    taken.emplace_back(block, size);
  }
  EXPECT_EQ(view.Open(path.c_str(), 19), HelpTextView::OpenResult::kNoMemory);
  // The same view opens a smaller page straight after the failure, so a refused Open leaves it
  // usable.
  EXPECT_EQ(view.Open(path.c_str(), 5), HelpTextView::OpenResult::kOk);  // 773 bytes fit
  view.Close();
  for (const auto& [block, size] : taken) vpc::FreeMem(block, size);
  // With the blocks returned, the call that failed before succeeds, so memory alone was the
  // reason.
  EXPECT_EQ(view.Open(path.c_str(), 19), HelpTextView::OpenResult::kOk);
}

}  // namespace
}  // namespace help_testing
