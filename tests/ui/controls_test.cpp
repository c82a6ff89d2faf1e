// The control table: copying, drawing at rest and pressed, the focus rectangle, hit-testing,
// focus stepping and replacing a table.

#include "ui/controls.h"

#include <array>
#include <vector>

#include "pictures/builtin_pictures.h"
#include "ui/controls_fixture.h"
#include "ui/text.h"

namespace ui_testing {
namespace {

using ControlsTest = ControlTest;

// --- InitControls ---

TEST_F(ControlsTest, InitControlsCopiesTheTableAndSetsTheFocus) {
  const ControlItem table[] = {
      {10, 10, 90, 0, "Jeden", kControlTextButton},   // height 0: the standard height
      {10, 40, 0, 0, nullptr, kControlEmpty},         // no width: stays 0 x 0
      {10, 70, 90, 25, "Trzy", kControlTextButton},
  };
  struct Case {
    int focus;
    int expected;
  };
  // Only 1 to 3 are valid here; 0, 4 and -1 all fall back to the last item.
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 3}, Case{4, 3}, Case{-1, 3}}) {
    SCOPED_TRACE(c.focus);
    ControlSet set;
    ASSERT_TRUE(InitControls(table, 3, c.focus, set));
    EXPECT_EQ(set.count, 3);
    EXPECT_EQ(set.focus, c.expected);
    EXPECT_EQ(set.user_flag, 1);
    EXPECT_EQ(set.focus_redraw, 1);
    EXPECT_EQ(set.chosen_was_focused, 0);
  }
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 3, 1, set));
  // Items are numbered from 1, which leaves 0 free to mean no item.
  EXPECT_EQ(set.item(1).w, 90);
  EXPECT_EQ(set.item(1).h, 20);
  EXPECT_EQ(set.item(2).h, 0);
  EXPECT_EQ(set.item(3).h, 25);
  EXPECT_STREQ(set.item(3).data, "Trzy");

  CurrentMetrics.button_height = 24;  // the standard height is the metrics' one
  // InitControlsLast takes the zero-based index of the last item instead of a count, so 0 asks for
  // one item. The height is looked up at each call, so the new metrics apply at once.
  ASSERT_TRUE(InitControlsLast(table, 0, 1, set));
  EXPECT_EQ(set.count, 1);
  EXPECT_EQ(set.item(1).h, 24);
}

TEST_F(ControlsTest, InitControlsRefusesCountsTheTableCannotHold) {
  // The table has 30 entries so that a count of 28 fits the table but not the set, which tests the
  // slot limit apart from the table's own size.
  std::vector<ControlItem> table(30, ControlItem{0, 0, 10, 10, nullptr, kControlInvisible});
  ControlSet set;
  ASSERT_TRUE(InitControls(std::span(table).first(2), 2, 2, set));
  // The set holds a copy, so this change to the source may show up only after a successful
  // InitControls. Reading x as 0 below proves that a refused call has copied nothing.
  table[0].x = 99;
  // More than the 27 slots, none at all, or more than the caller's table holds: refused,
  // and the set stays as it was.
  for (int count : {28, 30, 255, 0, -1}) {
    SCOPED_TRACE(count);
    EXPECT_FALSE(InitControls(table, count, 1, set));
    EXPECT_EQ(set.count, 2);
    EXPECT_EQ(set.focus, 2);
    EXPECT_EQ(set.item(1).x, 0);
  }
  // Here the slots would do, but the span ends after five items.
  EXPECT_FALSE(InitControls(std::span(table).first(5), 6, 1, set));
  // A last index of 27 means 28 items, one too many; 26 means 27 items and just fits.
  EXPECT_FALSE(InitControlsLast(table, 27, 1, set));
  EXPECT_TRUE(InitControls(table, 27, 1, set));
  EXPECT_EQ(set.count, 27);
  EXPECT_TRUE(InitControlsLast(table, 26, 1, set));
}

// --- Looks ---

TEST_F(ControlsTest, TextButtonAtRestAndPressed) {
  const ControlItem table[] = {{100, 100, 80, 24, "OK", kControlTextButton}};
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 1, 1, set));
  set.focus = 0;  // no focus rectangle in the way
  // The last column and row of the button: 100 + 80 - 1 = 179 and 100 + 24 - 1 = 123.
  const int r = 179, b = 123;

  // The two flags are the pressed state and whether the inside is to be moved along with it. A
  // text button shifts its caption even without the second flag.
  DrawControl(1, false, false, set);
  EXPECT_EQ(Px(100, 100), 15);  // raised: light top and left
  EXPECT_EQ(Px(r, b), 0);       // dark bottom and right
  EXPECT_EQ(Px(r - 1, 110), 1); // the inner shadow on the right
  EXPECT_EQ(CountOf(15, 102, 102, 76, 20), 0);
  // The search area leaves out a border of two pixels, so the dark bevel at the edge is not taken
  // for the caption.
  const Box rest = BoundsOf(0, 102, 102, 76, 20);
  ASSERT_FALSE(rest.empty()) << "the caption is drawn in colour 0";

  DrawControl(1, true, false, set);
  EXPECT_EQ(Px(100, 100), 0);  // sunken
  EXPECT_EQ(Px(r, b), 15);
  EXPECT_EQ(Px(101, 110), 1);
  EXPECT_EQ(CountOf(0, 103, 103, 74, 18), 0) << "no dark caption left";
  const Box pressed = BoundsOf(15, 102, 102, 76, 20);
  // The caption turns white and moves one pixel right and down.
  EXPECT_EQ(pressed, (Box{rest.x1 + 1, rest.y1 + 1, rest.x2 + 1, rest.y2 + 1}));

  // Releasing must bring the caption back to its exact place, or each click would make it creep.
  DrawControl(1, false, false, set);
  EXPECT_EQ(BoundsOf(0, 102, 102, 76, 20), rest);
  EXPECT_EQ(CountOf(15, 102, 102, 76, 20), 0);
}

TEST_F(ControlsTest, FrameAndSoftButtonBevels) {
  struct Case {
    uint8_t kind;
    int rest_top_left, rest_bottom_right, pressed_top_left, pressed_bottom_right;
  };
  // A press swaps the two bevel colours of a kind. The soft picture button does the same with the
  // weaker pair 3 and 1 in place of 15 and 0.
  const Case cases[] = {
      {kControlFrameButton, 15, 0, 0, 15},
      {kControlPictureButton, 15, 0, 0, 15},
      {kControlSoftPicture, 3, 1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Each kind starts from a clean screen, as the cases draw at the same place.
    FillScreen(kColourFace);
    const ControlItem table[] = {{50, 60, 30, 30, nullptr, c.kind}};
    ControlSet set;
    ASSERT_TRUE(InitControls(table, 1, 1, set));
    // Focus 0 matches no item, which keeps the dotted rectangle out of the sampled pixels.
    set.focus = 0;
    DrawControl(1, false, false, set);
    EXPECT_EQ(Px(50, 60), c.rest_top_left);
    EXPECT_EQ(Px(79, 89), c.rest_bottom_right);
    DrawControl(1, true, false, set);
    EXPECT_EQ(Px(50, 60), c.pressed_top_left);
    EXPECT_EQ(Px(79, 89), c.pressed_bottom_right);
  }
}

TEST_F(ControlsTest, PictureButtonsMoveTheirInsideWhilePressed) {
  for (uint8_t kind : {kControlPictureButton, kControlSoftPicture, kControlFlatButton}) {
    SCOPED_TRACE(static_cast<int>(kind));
    FillScreen(kColourFace);
    const ControlItem table[] = {{200, 200, 24, 24, "", kind}};
    ControlSet set;
    ASSERT_TRUE(InitControls(table, 1, 1, set));
    set.focus = 0;
    DrawControl(1, false, false, set);
    // The control code draws only the button; the picture is put on afterwards by its owner. A
    // press therefore has to move the pixels already on the screen, and a single marked pixel is
    // enough to follow them.
    vpc::PutPixel(206, 207, 14);  // the owner's picture
    DrawControl(1, true, true, set);
    EXPECT_EQ(Px(207, 208), 14);
    // The place the pixel came from is filled with the face colour, so no double image stays
    // behind.
    EXPECT_EQ(Px(206, 207), kColourFace);
    DrawControl(1, false, true, set);
    EXPECT_EQ(Px(206, 207), 14);
    EXPECT_EQ(Px(207, 208), kColourFace);
    // Without the move flag the inside stays where it is.
    DrawControl(1, true, false, set);
    // A press without the move flag must be paired with a release without it; a release that moved
    // the inside back would then shift a picture that had never moved.
    DrawControl(1, false, false, set);
    EXPECT_EQ(Px(206, 207), 14);
  }
}

TEST_F(ControlsTest, PictureButtonClickLeavesExactlyTheLookItHadBefore) {
  // Unlike the test before, the item keeps the focus here, so the press and release must also take
  // the rectangle off and put it back around the move.
  for (uint8_t kind : {kControlPictureButton, kControlSoftPicture, kControlFlatButton}) {
    SCOPED_TRACE(static_cast<int>(kind));
    FillScreen(kColourFace);
    const ControlItem table[] = {{200, 200, 24, 20, "", kind}};
    ControlSet set;
    ASSERT_TRUE(InitControls(table, 1, 1, set));
    DrawControl(1, false, false, set);
    DrawFocusRect(1, set);  // the owner paints its picture under the focus look
    for (int y = 202; y <= 217; ++y) {
      // The colours run from 4 to 14, clear of the bevel and face colours. They change by 1 to the
      // right and by 3 downwards, so a shift by one pixel in any direction shows up.
      for (int x = 202; x <= 221; ++x) vpc::PutPixel(x, y, 4 + (x + 3 * y) % 11);
    }
    // The rectangle is an XOR, so it has to be off while the picture is painted and then applied
    // to the new pixels. Painting over it would make the next toggle add dots instead of removing
    // them.
    DrawFocusRect(1, set);
    // The area reaches two pixels beyond the button on each side, which also catches drawing
    // outside it.
    const auto before = At(198, 198, 28, 24);
    // Taken before the press, so that memory borrowed from the program heap for the move must be
    // back after the release.
    const size_t free_before = vpc::MemAvail();
    DrawControl(1, true, true, set);
    // The pixel from (202, 202) has colour 4 + 808 % 11 = 9; had nothing moved, (203, 203) would
    // show 4 + 812 % 11 = 13.
    EXPECT_EQ(Px(203, 203), 4 + (202 + 3 * 202) % 11) << "shown one pixel lower right";
    DrawControl(1, false, true, set);
    EXPECT_EQ(At(198, 198, 28, 24), before);
    EXPECT_EQ(vpc::MemAvail(), free_before);
  }
}

TEST_F(ControlsTest, FlatButtonLooksAndBullets) {
  // The first character of a caption can choose a small picture: * red, & green, ^ blue and $ the
  // folder. The last item has no marker and serves as the plain caption to compare with.
  const ControlItem table[] = {
      {100, 100, 120, 20, "*Czerwona", kControlFlatButton},
      {100, 130, 120, 20, "&Zielona", kControlFlatButton},
      {100, 160, 120, 20, "^Niebieska", kControlFlatButton},
      {100, 190, 120, 20, "$Folder", kControlFlatButton},
      {100, 220, 120, 20, "Czerwona", kControlFlatButton},
  };
  FillScreen(7);  // the outline of a flat button at rest is the face colour
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 5, 1, set));
  set.focus = 0;
  DrawControls(set);
  EXPECT_EQ(Px(100, 100), kColourFace);
  EXPECT_EQ(Px(219, 119), kColourFace);
  EXPECT_EQ(Px(218, 118), kColourFace);
  // A ball stands at (x + 5, y + 6) of its button, the folder at (x + 1, y + 3).
  EXPECT_TRUE(ShowsPicture(105, 106, RedBallPicture));
  EXPECT_TRUE(ShowsPicture(105, 136, GreenBallPicture));
  EXPECT_TRUE(ShowsPicture(105, 166, BlueBallPicture));
  EXPECT_TRUE(ShowsPicture(101, 193, FolderPicture));
  // The marker is not shown: the marked caption at x + 16 is the plain one at x + 5.
  EXPECT_EQ(At(116, 103, 90, 14), At(105, 223, 90, 14));

  // Pressed (always with the inside moving along), then up again.
  const auto caption = At(100, 100, 120, 20);
  const auto rest_text = At(116, 103, 90, 12);
  // This copy ends well short of the right and bottom edges, where the shift loses pixels, so it
  // can be compared in full after the release.
  const auto caption_inside = At(102, 102, 110, 14);
  DrawControl(1, true, true, set);
  EXPECT_EQ(Px(100, 100), 0);    // sunken bevel
  EXPECT_EQ(Px(219, 119), 15);
  EXPECT_EQ(Px(101, 110), 1);    // the dark inner rectangle
  EXPECT_EQ(Px(110, 101), 1);
  EXPECT_EQ(At(117, 104, 90, 12), rest_text) << "the caption moves one pixel right and down";
  DrawControl(1, false, true, set);
  // Only the top row of the button is compared here, which is enough to show that the bevel has
  // gone.
  EXPECT_EQ(At(100, 100, 120, 20)[0], caption[0]) << "no outline";
  // The inside is back where it was (the shift loses only its last column and row).
  EXPECT_EQ(At(102, 102, 110, 14), caption_inside);
}

// --- The focus rectangle ---

TEST_F(ControlsTest, FocusRectangleHasTheInsetsOfItsKind) {
  struct Case {
    uint8_t kind;
    int inset;
  };
  // The inset is how far the rectangle lies inside the button on each side. With 2, a button from
  // 300 to 339 gets a line from 302 to 337.
  const Case cases[] = {{kControlInvisible, 0}, {kControlFrameButton, 1},
                        {kControlTextButton, 2}, {kControlPictureButton, 2},
                        {kControlSoftPicture, 1}, {kControlFlatButton, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    FillScreen(kColourFace);
    const ControlItem table[] = {{300, 200, 40, 20, nullptr, c.kind}};
    ControlSet set;
    ASSERT_TRUE(InitControls(table, 1, 1, set));
    // InitControls sets the focus but draws nothing, so this is still the bare face and shows what
    // two toggles must return to.
    const auto before = At(296, 196, 48, 28);
    DrawFocusRect(1, set);
    // XOR with colour 2 on the face gives black dots.
    EXPECT_EQ(BoundsOf(0, 296, 196, 48, 28),
              (Box{300 + c.inset, 200 + c.inset, 339 - c.inset, 219 - c.inset}));
    // Face pixels left in the top row are the gaps between the dots.
    EXPECT_GT(CountOf(kColourFace, 300 + c.inset, 200 + c.inset, 40 - 2 * c.inset, 1), 0)
        << "the line is dotted";
    DrawFocusRect(1, set);
    EXPECT_EQ(At(296, 196, 48, 28), before) << "drawn twice it is gone";
    // The drawing settings are left plain.
    vpc::LineSettingsType line;
    // The line style is shared by later drawing; if it stayed dotted, the next bevel or frame
    // would be dotted too.
    vpc::GetLineSettings(line);
    EXPECT_EQ(line.line_style, vpc::kSolidLn);
    EXPECT_EQ(vpc::GetColor(), 0);
  }
  // An empty item gets no rectangle even though it has a size and holds the focus.
  const ControlItem empty[] = {{300, 200, 40, 20, nullptr, kControlEmpty}};
  ControlSet set;
  ASSERT_TRUE(InitControls(empty, 1, 1, set));
  DrawFocusRect(1, set);
  EXPECT_TRUE(BoundsOf(0, 296, 196, 48, 28).empty());
}

TEST_F(ControlsTest, PressingTheFocusTakesItsRectangleAwayUntilItIsUp) {
  // An invisible control draws nothing of its own, so each black pixel found here belongs to the
  // focus rectangle.
  const ControlItem table[] = {{300, 200, 40, 20, nullptr, kControlInvisible}};
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 1, 1, set));
  DrawControls(set);
  EXPECT_FALSE(BoundsOf(0, 300, 200, 40, 20).empty());
  DrawControl(1, true, true, set);
  EXPECT_TRUE(BoundsOf(0, 300, 200, 40, 20).empty());
  DrawControl(1, false, true, set);
  EXPECT_EQ(BoundsOf(0, 300, 200, 40, 20), (Box{300, 200, 339, 219}));
}

TEST_F(ControlsTest, DrawControlsDrawsEveryItemButEmptyOnes) {
  const ControlItem table[] = {
      {10, 10, 50, 20, "A", kControlTextButton},
      {10, 40, 50, 20, "B", kControlEmpty},
      {10, 70, 50, 20, "C", kControlFrameButton},
      {10, 100, 50, 20, "D", kControlInvisible},
  };
  // Colour 7 is not used by these buttons' faces, so a full count of it proves that an area was
  // not touched.
  FillScreen(7);
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 4, 1, set));
  DrawControls(set);
  EXPECT_EQ(Px(10, 10), 15);
  EXPECT_EQ(CountOf(7, 10, 40, 50, 20), 50 * 20);
  EXPECT_EQ(Px(10, 70), 15);
  // The invisible item would show only a focus rectangle, and the focus is on item 1.
  EXPECT_EQ(CountOf(7, 10, 100, 50, 20), 50 * 20);
  EXPECT_FALSE(BoundsOf(0, 12, 12, 46, 16).empty()) << "caption A";
  // The area leaves out the outer edge, whose dark side is itself colour 0.
  EXPECT_EQ(CountOf(0, 11, 71, 48, 18), 0) << "a frame button shows no caption";
}

// --- ControlAt ---

TEST_F(ControlsTest, ControlAtFindsTheFirstNonEmptyItemUnderThePoint) {
  // The items overlap on purpose: the first covers the corner but is empty, and the second lies
  // wholly inside the third, so table order decides which one is hit.
  const ControlItem table[] = {
      {0, 0, 50, 50, nullptr, kControlEmpty},
      {10, 10, 20, 20, nullptr, kControlInvisible},
      {0, 0, 100, 100, nullptr, kControlTextButton},
  };
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 3, 1, set));
  struct Case {
    int16_t x, y;
    int expected;
  };
  // A control includes its first pixel and excludes x + w and y + h: item 2 runs from 10 to 29, so
  // (30, 29) falls to item 3. A point outside all items gives 0.
  const Case cases[] = {
      {5, 5, 3},     {10, 10, 2},  {29, 29, 2}, {30, 29, 3}, {99, 99, 3},
      {100, 50, 0},  {50, 100, 0}, {-1, 5, 0},  {5, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlAt(EventPoint{c.x, c.y}, set), c.expected) << c.x << ", " << c.y;
  }
}

// --- FocusNext ---

TEST_F(ControlsTest, FocusNextWrapsAndSkipsEmptyItems) {
  const ControlItem table[] = {
      {10, 10, 50, 20, "A", kControlTextButton},
      {10, 40, 50, 20, nullptr, kControlEmpty},
      {10, 70, 50, 20, "C", kControlTextButton},
      {10, 100, 50, 20, nullptr, kControlEmpty},
  };
  struct Case {
    int from;
    bool forward;
    int expected;
  };
  // From 3 forward, item 4 is empty and the search wraps to 1; from 1 backward it wraps to 4,
  // passes it and stops at 3. The last case starts on an empty item, which InitControls accepts as
  // the focus.
  const Case cases[] = {{1, true, 3}, {3, true, 1}, {1, false, 3}, {3, false, 1}, {2, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.forward ? " forward" : " backward"));
    ControlSet set;
    ASSERT_TRUE(InitControls(table, 4, c.from, set));
    FocusNext(c.forward, set);
    EXPECT_EQ(set.focus, c.expected);
  }
}

TEST_F(ControlsTest, FocusNextMovesTheRectangle) {
  const ControlItem table[] = {
      {10, 10, 50, 20, nullptr, kControlInvisible},
      {10, 40, 50, 20, nullptr, kControlInvisible},
  };
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 2, 1, set));
  DrawControls(set);
  FocusNext(true, set);
  // The old rectangle must be toggled off before the focus changes, or the screen would show two.
  EXPECT_TRUE(BoundsOf(0, 10, 10, 50, 20).empty());
  EXPECT_EQ(BoundsOf(0, 10, 40, 50, 20), (Box{10, 40, 59, 59}));
}

TEST_F(ControlsTest, FocusNextInASetOfEmptyItemsStaysPut) {
  const ControlItem table[] = {{10, 10, 50, 20, nullptr, kControlEmpty},
                               {10, 40, 50, 20, nullptr, kControlEmpty}};
  ControlSet set;
  ASSERT_TRUE(InitControls(table, 2, 1, set));
  // With nothing to stop at, the search must still end after one round, in both directions, and
  // leave the focus where it was.
  FocusNext(true, set);
  EXPECT_EQ(set.focus, 1);
  FocusNext(false, set);
  EXPECT_EQ(set.focus, 1);
  EXPECT_TRUE(BoundsOf(0, 0, 0, 100, 100).empty());
}

// --- ReplaceControls ---

TEST_F(ControlsTest, ReplaceControlsErasesOnlyWhatChanged) {
  const ControlItem before[] = {
      {10, 10, 60, 0, nullptr, kControlFrameButton},
      {10, 40, 60, 20, nullptr, kControlFrameButton},
      {10, 70, 60, 20, nullptr, kControlFrameButton},
  };
  ControlItem after[] = {before[0], before[1], before[2]};
  // A different kind alone makes the item count as changed, though its place and size stay the
  // same.
  after[1].kind = kControlEmpty;
  // A frame button leaves its inside alone, so colour 7 there means untouched and the face colour
  // means erased.
  FillScreen(7);
  ControlSet set;
  ASSERT_TRUE(InitControls(before, 3, 3, set));
  DrawControls(set);

  // The second argument is the index of the last item, as in InitControlsLast. The set already
  // holds height 20 for item 1 where the table says 0, so the two may be compared only after the
  // standard height is filled in; otherwise the item would be erased as changed.
  ASSERT_TRUE(ReplaceControls(after, 2, set));
  // Item 1 (height 0 in the table) is the same button: its inside keeps the owner's colour.
  EXPECT_EQ(Px(40, 20), 7);
  EXPECT_EQ(Px(10, 10), 15);
  // Item 2 became empty: erased in the face colour, outline included.
  EXPECT_EQ(CountOf(kColourFace, 10, 40, 60, 20), 60 * 20);
  EXPECT_EQ(set.item(2).kind, kControlEmpty);
  EXPECT_EQ(set.focus, 3);
  // The unchanged focus keeps its rectangle (colour 7 XOR 2).
  EXPECT_EQ(BoundsOf(5, 10, 70, 60, 20), (Box{11, 71, 68, 88}));
}

TEST_F(ControlsTest, ReplaceControlsMovesTheFocusOffAnErasedItem) {
  const ControlItem before[] = {
      {10, 10, 60, 20, "A", kControlTextButton},
      {10, 40, 60, 20, "B", kControlTextButton},
      {10, 70, 60, 20, "C", kControlTextButton},
      {10, 100, 60, 20, "D", kControlTextButton},
  };
  struct Case {
    int focus;
    std::array<uint8_t, 4> new_kinds;
    int expected;
  };
  // In new_kinds a 0 marks an item that is gone. The search for a new focus only goes forward and
  // does not wrap as FocusNext does: with item 4 gone there is nothing after it, so the focus
  // stays there.
  const Case cases[] = {
      {2, {3, 0, 3, 3}, 3},  // to the next item
      {2, {3, 0, 0, 3}, 4},  // past the items that are gone too
      {4, {3, 3, 3, 0}, 4},  // the last one keeps it
      {1, {3, 3, 3, 0}, 1},  // an unchanged focus stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    ControlItem after[4];
    // Place, size and caption are kept, so the kind is the only difference between the tables.
    for (int i = 0; i < 4; ++i) {
      after[i] = before[i];
      after[i].kind = c.new_kinds[i];
    }
    ControlSet set;
    ASSERT_TRUE(InitControls(before, 4, c.focus, set));
    DrawControls(set);
    ASSERT_TRUE(ReplaceControls(after, 3, set));
    EXPECT_EQ(set.focus, c.expected);
  }
  ControlSet set;
  ASSERT_TRUE(InitControls(before, 4, 1, set));
  // As a last index, 27 asks for 28 items, more than the slots, and 4 asks for five from a table
  // of four. Both are refused before the set is changed.
  EXPECT_FALSE(ReplaceControls(before, 27, set));
  EXPECT_FALSE(ReplaceControls(before, 4, set)) << "more than the table holds";
  EXPECT_EQ(set.count, 4);
}

}  // namespace
}  // namespace ui_testing
