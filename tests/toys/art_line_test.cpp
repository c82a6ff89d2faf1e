// Art Line: the bounce rule and the keys and presses that do or do not close the window.

#include "toys/art_line.h"

#include <gtest/gtest.h>

#include "toys/toys_fixture.h"
#include "ui/screen.h"

namespace {

struct MoveCase {
  const char* name;
  ArtLineCorner before;
  ArtLineCorner after;
};

TEST(ArtLineMoveTest, VelocityTurnsAtTheEdgesWithoutClamping) {
  const MoveCase cases[] = {
      {"corner (249, 90) with (3, 2) turns at once", {249, 90, 3, 2}, {252, 92, -3, 2}},
      {"one step beyond comes back", {252, 92, -3, 2}, {249, 94, -3, 2}},
      {"left and bottom edges", {1, 178, -2, 3}, {-1, 181, 2, -3}},
      {"exactly on the edge is inside", {248, 178, 1, 1}, {249, 179, 1, 1}},
      {"inside nothing turns", {100, 100, -1, -2}, {99, 98, -1, -2}},
  };
  for (const MoveCase& c : cases) {
    ArtLineCorner corner = c.before;
    ArtLineMove(corner);
    EXPECT_EQ(corner.x, c.after.x) << c.name;
    EXPECT_EQ(corner.y, c.after.y) << c.name;
    EXPECT_EQ(corner.dx, c.after.dx) << c.name;
    EXPECT_EQ(corner.dy, c.after.dy) << c.name;
  }
}

using ArtLineRunTest = toys_testing::ToysTest;

TEST_F(ArtLineRunTest, OnlyEscOrTheCloseBoxCloseTheWindow) {
  struct Case {
    const char* name;
    bool by_close_box;
  };
  for (const Case& c : {Case{"Esc", false}, Case{"close box", true}}) {
    SCOPED_TRACE(c.name);
    int open = 0;
    std::vector<Step> steps = {
        Key(kRightBracketScan, 0),  // Alt+]: its scan code is 27, never to be read as Esc
        NoteOpen(open),
        Key(kEnterScan, 13),
        NoteOpen(open),
    };
    AddClick(steps, 100, 100);  // inside the window, not on the close box
    steps.push_back(NoteOpen(open));
    if (c.by_close_box) {
      AddCloseBoxClick(steps);
    } else {
      steps.push_back(Esc());
    }
    Steps(steps);
    PointerAt(20, 20);
    ArtLineRun();
    EXPECT_EQ(open, 3);
    EXPECT_EQ(TopWindow, nullptr);
    EXPECT_EQ(CountOf(kColourFace, 150, 90, 270, 200), 270 * 200);  // the screen beneath is back
  }
}

}  // namespace
