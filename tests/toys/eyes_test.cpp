// The eyes: where the pupils go, the window they live in, and the message without their picture.

#include "toys/eyes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "codepage/cp852.h"
#include "platform/video/bgi.h"
#include "toys/toys_fixture.h"
#include "ui/screen.h"

namespace {

struct PupilCase {
  const char* name;
  int px, py;
  int x, y;  // expected pupil centre
};

TEST(EyesPupilTest, PupilFollowsThePointerAtMostElevenPixelsAway) {
  const PupilCase cases[] = {
      {"on the centre", 31, 31, 31, 31},
      {"5 below", 31, 36, 31, 36},
      {"5 to the left", 26, 31, 26, 31},
      {"far to the right", 600, 31, 42, 31},
      {"far above", 31, -300, 31, 20},
      // dx² + dy² = 562 500 here: far beyond 16 bits.
      {"across the screen down and right", 631, 481, 40, 38},
      {"across the screen up and left", -569, -419, 22, 24},
      {"on the diagonal", 131, 131, 39, 39},
  };
  for (const PupilCase& c : cases) {
    const PupilCentre at = EyesPupilCentre(kEyeLeftX, kEyeY, c.px, c.py);
    EXPECT_EQ(at.x, c.x) << c.name;
    EXPECT_EQ(at.y, c.y) << c.name;
  }
}

class EyesRunTest : public toys_testing::ToysTest {
 protected:
  // A plain 112 x 64 picture in the face colour as "Oczy.bin".
  void InstallPicture() {
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(0, 0, 111, 63);
    std::vector<uint8_t> image(vpc::ImageSize(0, 0, 111, 63));
    vpc::GetImage(0, 0, 111, 63, image.data());
    std::ofstream(HostPath("WERTOLAN/OCZY.BIN"), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }

  // The centre of the black pixels near the left eye's centre, in window coordinates.
  PupilCentre LeftPupil() const {
    vpc::ViewPortType view;
    vpc::GetViewSettings(view);
    long sx = 0, sy = 0, n = 0;
    for (int y = kEyeY - 17; y <= kEyeY + 17; ++y) {
      for (int x = kEyeLeftX - 17; x <= kEyeLeftX + 17; ++x) {
        if (Px(view.x1 + x, view.y1 + y) != kColourBlack) continue;
        sx += x;
        sy += y;
        ++n;
      }
    }
    if (n == 0) return {-100, -100};
    return {static_cast<int>((sx + n / 2) / n), static_cast<int>((sy + n / 2) / n)};
  }
};

TEST_F(EyesRunTest, MissingPictureGivesTheFourLineMessageAndNoWindow) {
  std::string title;
  int depth_in_box = 0;
  Steps({[&] {
           if (TopWindow && TopWindow->title) title = codepage::Cp852ToUtf8(TopWindow->title);
           depth_in_box = WindowDepth;
         },
         Enter()});
  EyesRun(100, 100);
  EXPECT_EQ(title, "Błąd pliku");
  EXPECT_EQ(depth_in_box, 2);  // the message box alone
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(EyesRunTest, PupilsFollowThePointerAnywhereOnTheScreen) {
  InstallPicture();
  struct Seen {
    PupilCentre at_start, on_centre, below, far_away;
  } seen;
  int open = 0;
  Steps({[&] { seen.at_start = LeftPupil(); },
         [&] {
           const ScreenPoint p = Screen(kEyeLeftX, kEyeY + 5);
           mouse.HostMoveTo(p.x, p.y);
         },
         [&] { seen.below = LeftPupil(); },
         [&] { mouse.HostMoveTo(639, 479); },  // far below and to the right, outside the window
         [&] { seen.far_away = LeftPupil(); },
         [&] {
           const ScreenPoint p = Screen(kEyeLeftX, kEyeY);
           mouse.HostMoveTo(p.x, p.y);
         },
         [&] { seen.on_centre = LeftPupil(); }, NoteOpen(open), Esc()});
  PointerAt(20, 20);
  EyesRun(100, 100);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(seen.at_start.x, kEyeLeftX);
  EXPECT_EQ(seen.at_start.y, kEyeY);
  EXPECT_EQ(seen.below.x, kEyeLeftX);
  EXPECT_EQ(seen.below.y, kEyeY + 5);
  EXPECT_EQ(seen.on_centre.x, kEyeLeftX);
  EXPECT_EQ(seen.on_centre.y, kEyeY);
  // The window's client area starts at (104, 124): the pointer at (639, 479) is (535, 355) from
  // the corner, (504, 324) from the eye.
  const PupilCentre expected = EyesPupilCentre(kEyeLeftX, kEyeY, 535, 355);
  EXPECT_EQ(seen.far_away.x, expected.x);
  EXPECT_EQ(seen.far_away.y, expected.y);
  EXPECT_EQ(expected.x, kEyeLeftX + 9);
  EXPECT_EQ(expected.y, kEyeY + 6);
}

}  // namespace
