// Check boxes and radio groups.

#include <array>

#include "pictures/builtin_pictures.h"
#include "ui/controls.h"
#include "ui/controls_fixture.h"
#include "ui/text.h"

namespace ui_testing {
namespace {

using CheckRadioTest = ControlTest;

TEST_F(CheckRadioTest, CheckBoxShowsItsPictureUpAndLeftOfThePoint) {
  CheckBox(50, 60, true);
  // The picture's corner lies at (x - 1, y - 2) of the point given.
  EXPECT_TRUE(ShowsPicture(49, 58, CheckCheckedPicture));
  CheckBox(50, 60, false);
  EXPECT_TRUE(ShowsPicture(49, 58, CheckEmptyPicture));
}

TEST_F(CheckRadioTest, RadioGroupRowsAndSelection) {
  const std::array<const char*, 3> captions = {"Jeden", "Dwa", "Trzy"};
  struct Case {
    int selected;
    int filled_row;  // -1: none
  };
  // Selection counts from 1 while rows count from 0; 0 and 4 match no row, so all three circles
  // stay empty.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{0, -1}, Case{4, -1}}) {
    SCOPED_TRACE(c.selected);
    FillScreen(kColourFace);
    RadioGroup(100, 100, captions, 2, c.selected);
    for (int row = 0; row < 3; ++row) {
      EXPECT_TRUE(ShowsPicture(101, 100 + 20 * row + 1,
                               row == c.filled_row ? RadioFilledPicture : RadioEmptyPicture))
          << "row " << row;
      // Captions are drawn in colour 0, which the cleared face does not contain.
      EXPECT_FALSE(BoundsOf(0, 119, 100 + 20 * row + 2, 60, 14).empty()) << "caption " << row;
    }
    EXPECT_TRUE(BoundsOf(0, 100, 160, 100, 20).empty()) << "no fourth row";
  }
}

TEST_F(CheckRadioTest, RadioGroupPutsTheTextDefaultsBack) {
  // RadioGroup must hand these globals back as the caller set them, or text drawn later would
  // change its look.
  DefaultStyle = 4;
  ShadowColour = 1;
  const std::array<const char*, 2> captions = {"A", nullptr};
  // The null caption still gets its circle, filled at row 10 + 20 + 1 = 31, and drawing stops
  // after the two rows the array holds.
  RadioGroup(10, 10, captions, 5, 2);  // more rows asked for than captions given
  EXPECT_EQ(DefaultStyle, 4);
  EXPECT_EQ(ShadowColour, 1);
  EXPECT_TRUE(ShowsPicture(11, 31, RadioFilledPicture));
  EXPECT_TRUE(BoundsOf(0, 10, 50, 60, 60).empty());
}

}  // namespace
}  // namespace ui_testing
