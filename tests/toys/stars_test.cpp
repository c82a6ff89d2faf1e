// Gwiazdki: the wrap of a star's position and the ways out of the window.

#include "toys/stars.h"

#include <gtest/gtest.h>

#include "toys/toys_fixture.h"
#include "ui/screen.h"

namespace {

TEST(StarAdvanceTest, StarsWrapPast35712) {
  struct Case {
    uint16_t x;
    int16_t speed;
    uint16_t next;
  };
  const Case cases[] = {
      {35700, 100, 88},      // pixel 0 again
      {35612, 100, 35712},   // the last position kept (pixel 279)
      {0, 10, 10},
      {35839, 265, 392},     // the largest start and speed
  };
  for (const Case& c : cases) EXPECT_EQ(StarAdvance(c.x, c.speed), c.next) << c.x << " + " << c.speed;
  EXPECT_EQ(StarAdvance(35700, 100) / kStarUnitsPerPixel, 0);
}

using StarsRunTest = toys_testing::ToysTest;

TEST_F(StarsRunTest, EnterAndPressesInsideGoOnEscAndTheCloseBoxEnd) {
  for (bool by_close_box : {false, true}) {
    SCOPED_TRACE(by_close_box ? "close box" : "Esc");
    int open = 0;
    int lit = 0;
    std::vector<Step> steps = {
        [&] {
          // Stars shine in the black window.
          const int black = CountOf(kColourBlack, 204, 264, 280, 140);
          lit = 280 * 140 - black;
        },
        Key(kRightBracketScan, 0),
        NoteOpen(open),
        Key(kEnterScan, 13),
        NoteOpen(open),
    };
    AddClick(steps, 100, 100);
    steps.push_back(NoteOpen(open));
    if (by_close_box) {
      AddCloseBoxClick(steps);
    } else {
      steps.push_back(Esc());
    }
    Steps(steps);
    PointerAt(20, 20);
    StarsRun();
    EXPECT_EQ(open, 3);
    EXPECT_GT(lit, 100);
    EXPECT_LE(lit, kStarCount);
    EXPECT_EQ(TopWindow, nullptr);
    EXPECT_EQ(CountOf(kColourFace, 190, 230, 300, 170), 300 * 170);
  }
}

}  // namespace
