// Windows and the window stack: placement, the frame's geometry, titles, the background files
// of nested windows, refused windows, dragging, the close box and exit button, hiding and
// showing, the pop-up frame, and the pointer tests.

#include "ui/windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pictures/pointer_shapes.h"
#include "platform/dos/program_heap.h"
#include "platform/machine/current.h"
#include "platform/machine/pit.h"
#include "platform/video/bgi.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui_dos_fixture.h"

namespace {

using ui_testing::UiDosTest;
using vpc::testing::Snapshot;

// This colour differs from those a window draws itself with (0, 1, 2, 12, 13 and 15), so a pixel
// that still reads 7 was left untouched.
constexpr int kBackground = 7;
constexpr uint8_t kScanEsc = 1;  // the plain screen the geometry tests draw on
constexpr uint8_t kLeft = vpc::MouseDriver::kLeftButton;
constexpr uint8_t kRight = vpc::MouseDriver::kRightButton;

// The fixture gives tests a plain screen and undoes what they leave open or allocated. Helpers
// simulate a nearly full heap, list the temporary files as a digit string, and put the pointer and
// buttons into a state. Calls under test may block while they wait for a release or a key, so
// tests queue that input with Later before making the call.
class WindowsTest : public UiDosTest {
 protected:
  void SetUp() override {
    UiDosTest::SetUp();
    // The fill covers the whole screen, so geometry tests can expect kBackground wherever no frame
    // or shadow lies. Tests that check restoration overwrite it with noise.
    vpc::SetFillStyle(vpc::kSolidFill, kBackground);
    vpc::Bar(0, 0, MaxX, MaxY);
  }
  void TearDown() override {
    // The frame goes first because it may lie over windows and holds the screen beneath it. These
    // calls also run after tests that opened nothing or have already closed everything.
    ClosePopupFrame();
    CloseAllWindows();
    FreeHogs();
  }

  // Takes the heap's memory until only `leave` bytes remain in its largest block.
  void HogHeapBut(size_t leave) {
    // The subtraction is unsigned, so leave must not exceed MaxAvail(). The size is kept because
    // FreeMem needs it again.
    const size_t size = vpc::MaxAvail() - leave;
    void* block = vpc::GetMem(size);
    // A failed ASSERT returns only from this helper; the calling test goes on.
    ASSERT_NE(block, nullptr);
    hogs_.push_back(block);
    hog_sizes_.push_back(size);
  }

  void FreeHogs() {
    for (size_t i = 0; i < hogs_.size(); ++i) vpc::FreeMem(hogs_[i], hog_sizes_[i]);
    // Emptying both lists makes a second call harmless, so a test can free its blocks early and
    // TearDown can still call this.
    hogs_.clear();
    hog_sizes_.clear();
  }

  // The machine's temporary files of the window system, in the order asked.
  std::string TempFiles(const std::vector<std::string>& names) const {
    // One digit is added per name, 1 for a file that exists: "110" for three names means that the
    // first two are there and the third is not.
    std::string present;
    for (const std::string& name : names) present += TempFileExists(name) ? '1' : '0';
    return present;
  }

  void Press(int x, int y, uint8_t buttons) {
    // The pointer moves before the buttons change, so the press happens at the new place. The mask
    // replaces the whole button state, and 0 releases everything.
    mouse.HostMoveTo(x, y);
    mouse.HostButtons(buttons);
  }

  // The two lists run in parallel: entry i of hog_sizes_ is the size of block i, so they must grow
  // and shrink together.
  std::vector<void*> hogs_;
  std::vector<size_t> hog_sizes_;
};

// --- Placement ---

TEST_F(WindowsTest, PlacementCentresAndKeepsTheWindowOnTheScreen) {
  // x and y are the requested position and w and h the client size; x1 and y1 are the expected
  // outer corner. A window reaches to x1 + w + 12 and y1 + h + 32, shadow included. Asking for x =
  // 600 with w = 100 would end at 712, so it moves to 639 - 112 = 527. Asking for y = 440 with h =
  // 50 gives 453 - 82 = 371.
  struct Case {
    int16_t x, y, w, h;
    int x1, y1;
  };
  const Case cases[] = {
      {kCentred, kCentred, 240, 70, 194, 189},  // (639-248)/2-1, (479-96)/2-2
      {600, 10, 100, 50, 527, 10},              // moved left: x2 = MaxX
      {10, 440, 100, 50, 10, 371},              // moved up: y2 = WorkMaxY
      {-20, -5, 100, 50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window at " << c.x << ", " << c.y);
    ASSERT_TRUE(OpenWindow(c.x, c.y, c.w, c.h, "Okno"));
    const WindowRectangle r = WindowRect(*TopWindow);
    EXPECT_EQ(r.x1, c.x1);
    EXPECT_EQ(r.y1, c.y1);
    EXPECT_EQ(r.w, c.w);
    EXPECT_EQ(r.h, c.h);
    EXPECT_LE(TopWindow->x2, MaxX);
    EXPECT_LE(TopWindow->y2, WorkMaxY);
    EXPECT_EQ(TopWindow->x2, c.x1 + c.w + 12);
    EXPECT_EQ(TopWindow->y2, c.y1 + c.h + 32);
    CloseWindow();
  }
}

TEST_F(WindowsTest, OpenedWindowLeavesItsClientAreaAsTheDrawingState) {
  // Vertical text and an unclipped viewport differ from what an open window sets, so the checks
  // after closing can tell restored settings from leftover ones.
  vpc::SetTextStyle(vpc::kDefaultFont, vpc::kVertDir, 1);
  vpc::SetViewPort(10, 10, 300, 300, false);
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, ""));
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  // The client area starts 4 columns and 24 rows inside the outer corner: 100 + 4 = 104 and 100 +
  // 24 = 124. With inclusive ends, 200 x 100 pixels reach 303 and 223.
  EXPECT_EQ(view.x1, 104);
  EXPECT_EQ(view.y1, 124);
  EXPECT_EQ(view.x2, 303);
  EXPECT_EQ(view.y2, 223);
  EXPECT_TRUE(view.clip);
  vpc::TextSettingsType text;
  vpc::GetTextSettings(text);
  EXPECT_EQ(text.font, vpc::kSmallFont);
  EXPECT_EQ(text.direction, vpc::kHorizDir);
  EXPECT_EQ(text.char_size, 4);
  EXPECT_EQ(text.horiz, vpc::kLeftText);
  EXPECT_EQ(text.vert, vpc::kTopText);
  vpc::FillSettingsType fill;
  vpc::GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, vpc::kSolidFill);
  EXPECT_EQ(fill.color, 2);
  EXPECT_EQ(vpc::GetColor(), 0);

  // Closing gives the opener its settings back.
  CloseWindow();
  vpc::GetViewSettings(view);
  EXPECT_EQ(view.x1, 10);
  EXPECT_EQ(view.x2, 300);
  EXPECT_FALSE(view.clip);
  vpc::GetTextSettings(text);
  EXPECT_EQ(text.font, vpc::kDefaultFont);
  EXPECT_EQ(text.direction, vpc::kVertDir);
  vpc::GetFillSettings(fill);
  EXPECT_EQ(fill.color, kBackground);
}

// --- The frame ---

TEST_F(WindowsTest, FrameTitleBarAndShadowsLieWhereTheMetricsPutThem) {
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, ""));
  // The spots sit on both sides of the frame's edges, so a shift of a single pixel in an outline,
  // the title bar or the shadow changes at least one of them.
  struct Spot {
    int x, y, colour;
    const char* what;
  };
  const Spot spots[] = {
      {150, 100, 1, "outer outline, top"},
      {150, 101, 15, "inner outline, top"},
      {150, 227, 0, "outer outline, bottom"},
      {307, 150, 0, "outer outline, right"},
      {104, 104, 15, "close box bevel, top left"},
      {120, 120, 0, "close box bevel, bottom right"},
      {121, 110, 2, "between close box and title colour"},
      {130, 110, 13, "title bar, left part"},
      {300, 110, 12, "title bar, right part"},
      {303, 121, 12, "title bar, bottom right corner"},
      {200, 122, 2, "border below the title"},
      {200, 150, 2, "client area"},
      {313, 150, kBackground, "right of the shadow"},
      {150, 233, kBackground, "below the shadow"},
      {308, 104, kBackground, "above the right shadow"},
      {104, 230, kBackground, "left of the bottom shadow"},
  };
  for (const Spot& s : spots) EXPECT_EQ(Px(s.x, s.y), s.colour) << s.what;
  // The 50 % shadow: 5 columns right (308..312, rows 105..232) and 5 rows below (228..232).
  const int parity = Px(308, 105) == 0 ? (308 + 105) % 2 : 1 - (308 + 105) % 2;
  auto check_shadow = [&](int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        ASSERT_EQ(Px(x, y), (x + y) % 2 == parity ? 0 : kBackground) << x << ", " << y;
      }
    }
  };
  // The first strip includes the corner where the shadows meet, so the second stops at column 307.
  // Both use the same parity, which also proves that the pattern runs on unbroken from one strip
  // to the other.
  check_shadow(308, 105, 312, 232);
  check_shadow(105, 228, 307, 232);
}

// The bar of the narrow window spans x 104..183. Column 178 lies near its right end, where a wide
// title would already have the second colour.
TEST_F(WindowsTest, NarrowActiveTitleIsOneColourAndWideOneBlends) {
  ASSERT_TRUE(OpenWindow(100, 100, 80, 60, ""));  // not wider than close box + 64
  EXPECT_EQ(Px(178, 110), 13);
  CloseWindow();
  ASSERT_TRUE(OpenWindow(100, 100, 300, 60, ""));
  // The split lies at x0 + w/2 + K + 1 = 272, the 62-pixel strip from 241 to 302 blends.
  int thirteen = 0;
  int twelve = 0;
  // The exact mixture is left open: within the strip only the two title colours may occur, and
  // both must. The columns just outside it, 240 and 303, must already be pure.
  for (int x = 241; x <= 302; ++x) {
    for (int y = 104; y <= 121; ++y) {
      const int c = Px(x, y);
      ASSERT_TRUE(c == 12 || c == 13) << x << ", " << y;
      (c == 13 ? thirteen : twelve)++;
    }
  }
  EXPECT_GT(thirteen, 0);
  EXPECT_GT(twelve, 0);
  EXPECT_EQ(Px(240, 110), 13);
  EXPECT_EQ(Px(303, 110), 12);
}

TEST_F(WindowsTest, ClientBevelMetricDrawsASunkenLineAroundTheClientArea) {
  for (int bevel : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "client bevel " << bevel);
    // The metric is set before the window opens because the checks read what opening draws. With
    // the metric at 0 the same four pixels show the face colour 2.
    CurrentMetrics.client_bevel = static_cast<int16_t>(bevel);
    ASSERT_TRUE(OpenWindow(100, 100, 200, 100, ""));
    // Rectangle (103, 123) .. (304, 224): top and left dark, bottom and right white.
    EXPECT_EQ(Px(150, 123), bevel ? 1 : 2);
    EXPECT_EQ(Px(103, 150), bevel ? 1 : 2);
    EXPECT_EQ(Px(150, 224), bevel ? 15 : 2);
    EXPECT_EQ(Px(304, 150), bevel ? 15 : 2);
    CloseWindow();
  }
}

// Only the first menu prefix of a kind goes: "*a*b&c&" loses its first "*" and first "&" and keeps
// the later ones.
TEST_F(WindowsTest, TitleLosesMarkupMenuPrefixesAndExcessLength) {
  struct Case {
    std::string given;
    std::string kept;
  };
  // The string literals are split after \xA9 because the following "c" is itself a hex digit and
  // would be taken into the escape. In the last case the order of steps matters: 80 characters are
  // cut to 79, leaving one "$" to remove. Removing first would leave 79 characters with a "$" at
  // the end.
  const Case cases[] = {
      {"~Esc Zamkni\xA9" "cie", "Esc Zamkni\xA9" "cie"},
      {"$Folder", "Folder"},
      {"*a*b&c&", "a*bc&"},
      {"^>Menu>", "Menu>"},
      {"\\1\\cKolor", "Kolor"},
      {std::string(100, 'x'), std::string(kMaxTitleLength, 'x')},
      {std::string(78, 'x') + "$$", std::string(78, 'x')},  // cut to 79 first, then "$" removed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_TRUE(OpenWindow(10, 10, 100, 50, c.given.c_str()));
    EXPECT_EQ(std::string(TopWindow->title), c.kept);
    CloseWindow();
  }
}

TEST_F(WindowsTest, TitleTextIsCutToFitItsBar) {
  // Title bar of a window at (100, 100) with w = 120: x 104..223, y 104..121.
  auto count = [&](int colour, int x1, int x2) {
    int n = 0;
    for (int y = 104; y <= 121; ++y) {
      for (int x = x1; x <= x2; ++x) n += Px(x, y) == colour;
    }
    return n;
  };
  ASSERT_TRUE(OpenWindow(100, 100, 120, 60, std::string(kMaxTitleLength, 'W').c_str()));
  EXPECT_GT(count(15, 126, 223), 0);  // white text right of the close box
  EXPECT_EQ(count(15, 224, 226), 0);  // nothing beyond the bar
  // The second window does not overlap the first, so the changes counted below come from the first
  // one's title losing its active look.
  ASSERT_TRUE(OpenWindow(300, 300, 100, 60, ""));
  EXPECT_EQ(count(15, 121, 226), 0);  // inactive: the text is drawn in the face colour
  EXPECT_GT(count(2, 126, 223), 0);
  // One column over the rows 104..121 is 18 pixels, so the count proves that the column just past
  // the bar is entirely face colour.
  EXPECT_EQ(count(2, 224, 224), 18);  // the face beside the bar, untouched
}

TEST_F(WindowsTest, OnlyTheTopWindowHasAnActiveTitle) {
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, ""));
  // Keeps the whole 200 x 18 title bar for comparison after the other window closes. The windows
  // lie apart, so only the change of the active title can alter it.
  const auto first_active = At(104, 104, 200, 18);
  ASSERT_TRUE(OpenWindow(350, 250, 200, 100, ""));
  EXPECT_EQ(Px(130, 110), 1);  // the first window's title went inactive
  EXPECT_EQ(Px(380, 260), 13);
  CloseWindow();
  EXPECT_EQ(At(104, 104, 200, 18), first_active);
}

// --- The window stack and its files ---

TEST_F(WindowsTest, NestedWindowsRestoreTheScreenAndTheirFilesComeAndGoInOrder) {
  // Noise makes nearly every misplaced or unrestored pixel visible, where a plain screen would
  // hide a background put back at the wrong offset.
  vpc::testing::FillNoise(vga);
  const auto before = Snapshot(vga);
  const std::vector<std::string> files = {"$D1.TMP", "$D2.TMP", "$D3.TMP"};
  // Measured before the first window opens; the same figure at the end shows that closing gave
  // back the records and any working memory.
  const size_t free_before = vpc::MemAvail();

  ASSERT_TRUE(OpenWindow(50, 40, 300, 200, "Pierwsze"));
  EXPECT_EQ(TempFiles(files), "100");
  ASSERT_TRUE(OpenWindow(kCentred, kCentred, 240, 70, "Drugie", true));
  EXPECT_EQ(TempFiles(files), "110");
  ASSERT_TRUE(OpenWindow(500, 400, 150, 90, "Trzecie"));  // moved left and up
  EXPECT_EQ(TempFiles(files), "111");
  EXPECT_EQ(TopWindow->depth, 3);
  // WindowDepth is the number the next window will get, so it is one more than the count of open
  // windows and returns to 1 when none is left.
  EXPECT_EQ(WindowDepth, 4);
  vpc::SetFillStyle(vpc::kSolidFill, 9);
  // The coordinates count from the client area's corner. Without clipping, the bar would reach
  // beyond the 150 x 90 area into pixels that this window's background file does not cover.
  vpc::Bar(0, 0, 400, 400);  // clipped to the client area

  CloseWindow();
  EXPECT_EQ(TempFiles(files), "110");
  CloseWindow();
  EXPECT_EQ(TempFiles(files), "100");
  CloseWindow();
  EXPECT_EQ(TempFiles(files), "000");
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(WindowDepth, 1);
  EXPECT_EQ(Snapshot(vga), before);
  EXPECT_EQ(vpc::MemAvail(), free_before);
  EXPECT_EQ(heap.invalid_frees(), 0);
}

// The windows overlap, so a later window's saved background contains parts of the earlier ones.
// Only closing from the top puts the original noise back.
TEST_F(WindowsTest, CloseAllWindowsClosesFromTheTop) {
  vpc::testing::FillNoise(vga);
  const auto before = Snapshot(vga);
  ASSERT_TRUE(OpenWindow(10, 10, 300, 200, "A"));
  ASSERT_TRUE(OpenWindow(100, 100, 300, 200, "B"));
  ASSERT_TRUE(OpenWindow(200, 200, 300, 200, "C"));
  CloseAllWindows();
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(WindowDepth, 1);
  EXPECT_EQ(TempFiles({"$D1.TMP", "$D2.TMP", "$D3.TMP"}), "000");
  EXPECT_EQ(Snapshot(vga), before);
}

// If closing with nothing open lowered the count, the next window would get depth 0 and a file
// name with a different number.
TEST_F(WindowsTest, CloseWindowWithoutAnOpenWindowKeepsTheDepthCount) {
  CloseWindow();
  EXPECT_EQ(WindowDepth, 1);
  ASSERT_TRUE(OpenWindow(10, 10, 100, 50, ""));
  EXPECT_EQ(TopWindow->depth, 1);
  EXPECT_TRUE(TempFileExists("$D1.TMP"));
}

// --- Refused windows ---

TEST_F(WindowsTest, WindowWhoseBackgroundCannotBeSavedIsRefused) {
  // arrange creates the shortage only after the lower window is open, so just the second window
  // meets it. The actions are lambdas because they work on members of the fixture.
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"temporary drive full", [this] { dos.drives().fake_free_bytes(2) = 2000; }},
      {"heap exhausted", [this] { HogHeapBut(1000); }},  // the record fits, no band does
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vpc::testing::FillNoise(vga);
    ASSERT_TRUE(OpenWindow(50, 50, 200, 100, "Pod spodem"));
    vpc::ViewPortType below_view;
    vpc::GetViewSettings(below_view);
    // Taken while the lower window is active, so the later comparison also proves that its title
    // was drawn as active again.
    const auto before = Snapshot(vga);
    const size_t free_before = vpc::MemAvail();
    c.arrange();
    // Measured after the shortage is arranged, because the hogged block itself lowers the figure.
    // The refused window must bring it back to exactly this value.
    const size_t free_arranged = vpc::MemAvail();

    bool opened = true;
    const std::vector<int> tones =
        TonesDuring([&] { opened = OpenWindow(150, 150, 300, 200, "Odmowa"); });
    EXPECT_FALSE(opened);
    ASSERT_FALSE(tones.empty());
    EXPECT_NEAR(tones.front(), 1300, 2);  // as near as the timer's divisor gets
    // Nothing is left of the refused window; the one below is active again.
    EXPECT_EQ(Snapshot(vga), before);
    EXPECT_EQ(TopWindow->depth, 1);
    EXPECT_EQ(WindowDepth, 2);
    EXPECT_FALSE(TempFileExists("$D2.TMP"));
    EXPECT_EQ(vpc::MemAvail(), free_arranged);
    vpc::ViewPortType view;
    vpc::GetViewSettings(view);
    EXPECT_EQ(view.x1, below_view.x1);
    EXPECT_EQ(view.y1, below_view.y1);

    dos.drives().fake_free_bytes(2).reset();
    FreeHogs();
    EXPECT_EQ(vpc::MemAvail(), free_before);
    // The same window opens once the shortage is over, with depth 2, so the refusal left no number
    // or file behind that would get in its way.
    ASSERT_TRUE(OpenWindow(150, 150, 300, 200, "Teraz"));
    EXPECT_EQ(TopWindow->depth, 2);
    CloseAllWindows();
  }
}

TEST_F(WindowsTest, WindowWithoutMemoryForItsRecordIsRefusedWithoutDrawing) {
  ASSERT_TRUE(OpenWindow(50, 50, 200, 100, "Pod spodem"));
  const auto before = Snapshot(vga);
  // With nothing left in the largest block, even the window's record finds no room. The refusal
  // therefore comes before any drawing or file, unlike in the test above.
  HogHeapBut(0);
  EXPECT_FALSE(OpenWindow(150, 150, 300, 200, "Odmowa"));
  EXPECT_EQ(Snapshot(vga), before);
  EXPECT_EQ(TopWindow->depth, 1);
  EXPECT_FALSE(TempFileExists("$D2.TMP"));
}

// --- Dragging ---

TEST_F(WindowsTest, DraggingMovesTheWindowWithItsContentAndLeavesNoTrace) {
  vpc::testing::FillNoise(vga);
  const auto before = Snapshot(vga);
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, "Przesuwane"));
  vpc::SetFillStyle(vpc::kSolidFill, 9);
  vpc::Bar(10, 10, 49, 29);
  // Dragging shows a different pointer for a while. This copy lets the test compare the shape slot
  // byte for byte afterwards.
  const PointerShape drag_slot = Mouse.drag_shape;

  // The drag loop runs inside IsCloseEvent until the button comes up, so the moves and the release
  // are queued on the machine's clock before the call.
  Press(200, 110, kLeft);  // on the title bar, right of the close box
  int hot_x_while_dragging = -1;
  Later(20000, [&] { mouse.HostMoveTo(150, 300); });  // an outline on the way
  Later(40000, [&] {
    mouse.HostMoveTo(300, 200);
    hot_x_while_dragging = mouse.overlay().shape.hot_x;
  });
  Later(60000, [&] { mouse.HostButtons(0); });
  uint16_t code = 0;
  EXPECT_FALSE(IsCloseEvent(kEventPrimaryDown, code, EventPoint{}));

  EXPECT_EQ(hot_x_while_dragging, MovePointer.hot_x);
  EXPECT_EQ(Mouse.current_shape, kShapeNormal);
  EXPECT_EQ(std::memcmp(&Mouse.drag_shape, &drag_slot, sizeof drag_slot), 0);
  const WindowRectangle r = WindowRect(*TopWindow);
  // The pointer went from (200, 110) to (300, 200), so the window moves by +100 and +90, from
  // (100, 100) to (200, 190).
  EXPECT_EQ(r.x1, 200);
  EXPECT_EQ(r.y1, 190);
  EXPECT_EQ(Px(204 + 10, 214 + 10), 9);  // the content came along
  EXPECT_EQ(Px(204 + 9, 214 + 10), 2);
  EXPECT_FALSE(TempFileExists("$G1.TMP"));
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  EXPECT_EQ(view.x1, 204);
  EXPECT_EQ(view.y1, 214);
  CloseWindow();
  // The background must have been saved anew at the new position. Closing with the old one would
  // damage the noise in one place or the other.
  EXPECT_EQ(Snapshot(vga), before);
  EXPECT_FALSE(TempFileExists("$D1.TMP"));
}

TEST_F(WindowsTest, DraggingStopsWhereWindowAndShadowStayInside) {
  struct Case {
    int to_x, to_y;
    int x1, y1;
  };
  // Outline 208 x 128; with the shadow the window spans 212 x 132.
  const Case cases[] = {{639, 479, 639 - 212, 453 - 132}, {0, 0, 0, 0}, {639, 0, 427, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer to " << c.to_x << ", " << c.to_y);
    ASSERT_TRUE(OpenWindow(200, 150, 200, 100, "Okno"));
    Press(300, 160, kLeft);
    Later(20000, [&] { mouse.HostMoveTo(c.to_x, c.to_y); });
    Later(40000, [&] { mouse.HostButtons(0); });
    EXPECT_TRUE(DragWindow(*TopWindow));
    EXPECT_EQ(TopWindow->x1, c.x1);
    EXPECT_EQ(TopWindow->y1, c.y1);
    EXPECT_LE(TopWindow->x2, MaxX);
    EXPECT_LE(TopWindow->y2, WorkMaxY);
    CloseWindow();
  }
}

TEST_F(WindowsTest, PressesOffTheTitleBarOrWithoutMovingDoNotMoveTheWindow) {
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, "Okno"));
  const auto shown = Snapshot(vga);
  Press(200, 150, kLeft);  // client area
  // No release is queued for this press, so the refusal has to come at once, without waiting for
  // the button.
  EXPECT_FALSE(DragWindow(*TopWindow));
  Press(200, 110, 0);  // title bar, button up
  EXPECT_FALSE(DragWindow(*TopWindow));
  Press(200, 110, kLeft);  // pressed and released in place
  Later(20000, [&] { mouse.HostButtons(0); });
  // The result says that the title bar took the press, not that the window moved: a click in place
  // gives true and leaves position and screen unchanged.
  EXPECT_TRUE(DragWindow(*TopWindow));
  EXPECT_EQ(TopWindow->x1, 100);
  EXPECT_EQ(Snapshot(vga), shown);
  EXPECT_FALSE(TempFileExists("$G1.TMP"));
}

// --- Close box, exit button and the close test ---

TEST_F(WindowsTest, CloseBoxClosesOnlyWhenReleasedInside) {
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, "Okno"));
  struct Case {
    int release_x, release_y;
    bool closes;
  };
  // The press is inside the box both times and only the release point differs, so the release
  // decides.
  const Case cases[] = {{150, 150, false}, {112, 112, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "released at " << c.release_x << ", " << c.release_y);
    Press(110, 110, kLeft);
    int pressed_corner = -1;
    Later(20000, [&] {
      // The corner is read before the pointer moves away, while the box is still held down.
      pressed_corner = Px(104, 104);
      mouse.HostMoveTo(c.release_x, c.release_y);
    });
    Later(40000, [&] { mouse.HostButtons(0); });
    uint16_t code = 0;
    EXPECT_EQ(IsCloseEvent(kEventPrimaryDown, code, EventPoint{}), c.closes);
    EXPECT_EQ(code, c.closes ? kCloseByBox : 0);
    EXPECT_EQ(pressed_corner, 0);  // sunken while held
    EXPECT_EQ(Px(104, 104), 15);   // raised again
    // IsCloseEvent only reports the request. Closing the window is left to the caller, so the loop
    // can use the same window again.
    EXPECT_NE(TopWindow, nullptr);
  }
}

TEST_F(WindowsTest, OtherPressesWaitForTheButtonsToComeUp) {
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, "Okno"));
  Press(400, 400, kRight);
  // The release time is worked out before the call. If the clock has reached it on return, the
  // call really waited the 0.3 seconds for the button.
  const uint64_t release_us = machine.now_us() + 300000;
  Later(300000, [&] { mouse.HostButtons(0); });
  uint16_t code = 0;
  EXPECT_FALSE(IsCloseEvent(kEventSecondaryDown, code, EventPoint{}));
  EXPECT_GE(machine.now_us(), release_us);
  EXPECT_FALSE(mouse.buttons() & kRight);
}

TEST_F(WindowsTest, ExitButtonRunsTheQuitHandler) {
  // The handler is a lambda without captures, so it can only reach a counter with static storage.
  // The reset makes a repeated run start from 0.
  static int quit_requests = 0;
  quit_requests = 0;
  QuitHandler = [] { ++quit_requests; };
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, "Okno"));
  Press(CurrentMetrics.exit_button_x + 8, CurrentMetrics.exit_button_y + 8, kLeft);
  Later(20000, [&] { mouse.HostButtons(0); });
  uint16_t code = 0;
  // The exit button is not a close request for the window: the call answers false and the window
  // stays open, while the handler alone learns of the press.
  EXPECT_FALSE(IsCloseEvent(kEventPrimaryDown, code, EventPoint{}));
  EXPECT_EQ(quit_requests, 1);
  EXPECT_NE(TopWindow, nullptr);
}

TEST_F(WindowsTest, CloseTestAcceptsCloseRequestsOnly) {
  struct Case {
    uint8_t event;
    uint16_t code;
    bool closes;
  };
  // The Esc character by itself does not close; it takes a kEventClose. The code must come back
  // unchanged in these cases, whatever the answer.
  const Case cases[] = {
      {kEventClose, kCloseByEsc, true},   {kEventClose, kCloseByBox, true},
      {kEventCharacter, 27, false},       {kEventMouseMoved, 0, false},
      {kEventPrimaryDown, 3, false},  // a press on control 3
      {kEventIdle, 0, false},
  };
  Press(110, 110, kLeft);  // on the close box: only a press event off the controls looks
  Later(20000, [&] { mouse.HostButtons(0); });
  ASSERT_TRUE(OpenWindow(100, 100, 200, 100, "Okno"));
  for (const Case& c : cases) {
    uint16_t code = c.code;
    EXPECT_EQ(IsCloseEvent(c.event, code, EventPoint{}), c.closes) << int(c.event);
    EXPECT_EQ(code, c.code);
  }
}

// --- Hiding and showing ---

TEST_F(WindowsTest, HidingAndShowingAllWindowsGivesTheSameScreen) {
  vpc::testing::FillNoise(vga);
  const auto background = Snapshot(vga);
  ASSERT_TRUE(OpenWindow(50, 50, 300, 200, "Spodnie"));
  // The coloured bars are content that redrawing a frame could not bring back, so an identical
  // screen proves that the client areas were saved too.
  vpc::SetFillStyle(vpc::kSolidFill, 4);
  vpc::Bar(5, 5, 100, 50);
  ASSERT_TRUE(OpenWindow(200, 30, 250, 150, "Wierzchnie"));  // over the title below
  vpc::SetFillStyle(vpc::kSolidFill, 5);
  vpc::Bar(20, 20, 60, 60);
  const auto shown = Snapshot(vga);

  HideAllWindows();
  EXPECT_EQ(Snapshot(vga), background);
  // While windows are hidden, their $D files still hold the backgrounds and the $G files hold the
  // windows' own images. Showing them again uses up only the $G files.
  EXPECT_EQ(TempFiles({"$D1.TMP", "$D2.TMP", "$G1.TMP", "$G2.TMP"}), "1111");
  ShowAllWindows();
  EXPECT_EQ(Snapshot(vga), shown);
  EXPECT_EQ(TempFiles({"$D1.TMP", "$D2.TMP", "$G1.TMP", "$G2.TMP"}), "1100");
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  EXPECT_EQ(view.x1, 204);  // the top window's client area

  CloseAllWindows();
  EXPECT_EQ(Snapshot(vga), background);
}

TEST_F(WindowsTest, HidingAllThatFailsPartWayLeavesEveryWindowOnTheScreen) {
  vpc::testing::FillNoise(vga);
  ASSERT_TRUE(OpenWindow(50, 50, 300, 200, "Spodnie"));
  vpc::SetFillStyle(vpc::kSolidFill, 4);
  vpc::Bar(5, 5, 100, 50);
  ASSERT_TRUE(OpenWindow(200, 30, 60, 40, "Wierzch"));  // over the title below
  vpc::SetFillStyle(vpc::kSolidFill, 5);
  vpc::Bar(10, 10, 30, 30);
  const auto shown = Snapshot(vga);
  vpc::ViewPortType top_view;
  vpc::GetViewSettings(top_view);
  // Room for the small top window's content, not for the large one's.
  dos.drives().fake_free_bytes(2) = 4000;
  EXPECT_FALSE(HideAllWindows());
  // The top window's content fits and the lower one's does not, so the failure can come after the
  // top window has left the screen. It must then be put back, along with its $D file and the
  // viewport.
  EXPECT_EQ(Snapshot(vga), shown);
  EXPECT_EQ(TempFiles({"$D1.TMP", "$D2.TMP", "$G1.TMP", "$G2.TMP"}), "1100");
  EXPECT_TRUE(TopWindow->background_saved);
  EXPECT_TRUE(TopWindow->next->background_saved);
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  EXPECT_EQ(view.x1, top_view.x1);
  EXPECT_EQ(view.y1, top_view.y1);
  // Nothing was hidden, so showing all changes nothing either.
  ShowAllWindows();
  EXPECT_EQ(Snapshot(vga), shown);
  dos.drives().fake_free_bytes(2).reset();
  // With the drive's limit lifted, hiding works, so the earlier failure left no window marked as
  // hidden.
  EXPECT_TRUE(HideAllWindows());
  ShowAllWindows();
  EXPECT_EQ(Snapshot(vga), shown);
}

TEST_F(WindowsTest, WindowWhoseBackgroundFileVanishedLeavesTheDesktopPattern) {
  ASSERT_TRUE(OpenWindow(50, 50, 200, 100, "Okno"));
  // A copy is needed because the rectangle is used after CloseWindow, when the record behind
  // TopWindow is gone.
  const WindowRecord window = *TopWindow;
  ASSERT_TRUE(std::filesystem::remove(HostPath("TEMP/$D1.TMP")));
  CloseWindow();
  // The pattern over the whole rectangle, as a full repaint of the desktop would draw it.
  const auto after_close = At(window.x1, window.y1, window.x2 - window.x1 + 1, window.y2 - window.y1 + 1);
  // The full-screen viewport lets the desktop be drawn from the screen's origin. Comparing against
  // that repaint catches a pattern that started at the window's corner instead. The + 1 in the
  // sizes is there because x2 and y2 are inclusive.
  vpc::SetViewPort(0, 0, MaxX, MaxY, true);
  DrawDesktopBackground(nullptr);
  EXPECT_EQ(after_close,
            At(window.x1, window.y1, window.x2 - window.x1 + 1, window.y2 - window.y1 + 1));
}

TEST_F(WindowsTest, WindowClosedWhileHiddenLeavesNoFiles) {
  ASSERT_TRUE(OpenWindow(50, 50, 300, 200, "Okno"));
  ASSERT_TRUE(HideWindow(*TopWindow));
  CloseWindow();
  // A hidden window owns two files, its background and its image, and closing must remove both.
  EXPECT_EQ(TempFiles({"$D1.TMP", "$G1.TMP"}), "00");
}

TEST_F(WindowsTest, WindowStaysWhenItsContentCannotBeSaved) {
  ASSERT_TRUE(OpenWindow(50, 50, 300, 200, "Okno"));
  const auto shown = Snapshot(vga);
  // With so little space the image cannot be stored. The window must therefore stay in place, keep
  // its saved background and leave no partial $G1.TMP.
  dos.drives().fake_free_bytes(2) = 100;
  EXPECT_FALSE(HideWindow(*TopWindow));
  EXPECT_EQ(Snapshot(vga), shown);
  EXPECT_TRUE(TopWindow->background_saved);
  EXPECT_FALSE(TempFileExists("$G1.TMP"));
}

// --- The pop-up frame ---

TEST_F(WindowsTest, PopupFrameKeepsTheScreenBeneathInMemory) {
  vpc::testing::FillNoise(vga);
  const auto before = Snapshot(vga);
  const size_t free_before = vpc::MemAvail();
  // An unclipped viewport away from the origin is easy to tell from the frame's own, so the last
  // checks show that closing restores the opener's settings.
  vpc::SetViewPort(20, 30, 400, 300, false);

  ASSERT_TRUE(OpenPopupFrame(100, 100, 80, 40));
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  EXPECT_EQ(view.x1, 101);
  EXPECT_EQ(view.y1, 101);
  EXPECT_EQ(view.x2, 180);
  EXPECT_EQ(view.y2, 140);
  EXPECT_TRUE(view.clip);
  EXPECT_EQ(Px(120, 120), 2);  // the panel's face
  EXPECT_LT(vpc::MemAvail(), free_before);
  // The second call must leave the first frame's saved image alone; closing afterwards still has
  // to restore the whole screen and the free memory.
  EXPECT_FALSE(OpenPopupFrame(300, 300, 50, 50));  // one at a time

  ClosePopupFrame();
  EXPECT_EQ(Snapshot(vga), before);
  EXPECT_EQ(vpc::MemAvail(), free_before);
  vpc::GetViewSettings(view);
  EXPECT_EQ(view.x1, 20);
  EXPECT_EQ(view.y2, 300);
  EXPECT_FALSE(view.clip);
}

TEST_F(WindowsTest, PopupFramePlacement) {
  struct Case {
    int16_t x, y, w, h;
    int view_x1, view_y1;
  };
  // The last argument, false, gives a border 3 pixels wide, against 1 in the test above, so an 80
  // x 40 view needs 86 x 46 pixels. Asking for x = 600 puts the outer corner at 639 - 85 = 554 and
  // the view at 557; for y = 440 it is 453 - 45 = 408 and 411.
  const Case cases[] = {
      {kCentred, kCentred, 80, 40, 278, 217},  // (639-86)/2-1+3, (479-46)/2-2+3
      {600, 440, 80, 40, 557, 411},            // kept left of MaxX and above WorkMaxY
      {0, 0, 80, 40, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ASSERT_TRUE(OpenPopupFrame(c.x, c.y, c.w, c.h, false));
    vpc::ViewPortType view;
    vpc::GetViewSettings(view);
    EXPECT_EQ(view.x1, c.view_x1);
    EXPECT_EQ(view.y1, c.view_y1);
    EXPECT_EQ(view.x2, c.view_x1 + c.w - 1);
    ClosePopupFrame();
  }
}

TEST_F(WindowsTest, PopupFrameWithoutMemoryIsRefusedWithBeeps) {
  const auto before = Snapshot(vga);
  HogHeapBut(200);
  bool opened = true;
  const std::vector<int> tones = TonesDuring([&] { opened = OpenPopupFrame(100, 100, 80, 40); });
  EXPECT_FALSE(opened);
  ASSERT_FALSE(tones.empty());
  EXPECT_NEAR(tones.front(), 1200, 2);
  EXPECT_EQ(Snapshot(vga), before);
}

TEST_F(WindowsTest, PopupFrameTooLargeForOneImageBeepsAndSaysSo) {
  const auto before = At(0, 0, MaxX + 1, WorkMaxY + 1);
  std::string title_seen;
  // The message box waits for input inside OpenPopupFrame, so its title has to be read while it is
  // up, and the queued Esc ends the wait.
  Later(300000, [&] {
    if (TopWindow != nullptr) title_seen = TopWindow->title;
    keyboard.HostKeyPress(kScanEsc, 27);
  });
  bool opened = true;
  const std::vector<int> tones =
      TonesDuring([&] { opened = OpenPopupFrame(kCentred, kCentred, 600, 400); });
  EXPECT_FALSE(opened);
  ASSERT_FALSE(tones.empty());
  EXPECT_NEAR(tones.front(), 1200, 2);
  EXPECT_EQ(title_seen, DialogText(StandardText::kErrorTitle));  // the "Brak pamięci" box
  EXPECT_EQ(TopWindow, nullptr);
  // The box's event wait keeps the bottom bar's clock going: compare the work area only.
  EXPECT_EQ(At(0, 0, MaxX + 1, WorkMaxY + 1), before);
}

// --- Pointer tests ---

TEST_F(WindowsTest, MouseInAndPointInTestHalfOpenRectangles) {
  struct Case {
    int px, py;
    bool in;
  };
  // The rectangle covers columns 10..39 and rows 20..59. The edges 10 + 30 = 40 and 20 + 40 = 60
  // are already outside.
  const Case cases[] = {{10, 20, true},  {39, 59, true},  {40, 30, false}, {20, 60, false},
                        {9, 30, false},  {20, 19, false}, {-1, 30, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(PointIn(10, 20, 30, 40, c.px, c.py), c.in) << c.px << ", " << c.py;
    // The simulated pointer is only moved to points on the screen, so the negative case tests
    // PointIn alone.
    if (c.px >= 0) {
      mouse.HostMoveTo(c.px, c.py);
      EXPECT_EQ(MouseIn(10, 20, 30, 40), c.in) << c.px << ", " << c.py;
    }
  }
  // Negative coordinates are reduced to 15 bits and never hit a rectangle on the screen.
  EXPECT_FALSE(PointIn(-10, -10, 20, 20, -1, -1));
  // Reduced to 15 bits, -1 becomes 32767, the last point inside a rectangle of 32768 x 32768 at
  // the origin. In the check before, the rectangle ends at 9, so 32767 misses it.
  EXPECT_TRUE(PointIn(0, 0, 32768, 32768, -1, -1));
}

}  // namespace
