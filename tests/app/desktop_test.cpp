// The desktop: its opening (window, icons, animations and the hooks they decide), the hint line,
// the context menu at the pointer, the focus keys, the refusal beep, the icons' actions and a
// help topic whose link opens another page.

#include "app/desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/desktop_layout.h"
#include "app/desktop_tools.h"
#include "app/quit_dialog.h"
#include "app/shutdown.h"
#include "codepage/cp852.h"
#include "help/help.h"
#include "help/help_link.h"
#include "help/text_view.h"
#include "pictures/builtin_pictures.h"
#include "platform/input/scan_codes.h"
#include "platform/machine/current.h"
#include "ui/dialog_fixture.h"
#include "ui/bevels.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/text.h"
#include "ui/timing.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;
using ui_testing::DialogTest;

constexpr uint8_t kRight = vpc::MouseDriver::kRightButton;

// The installation tree the build made (the animations, help pages and pictures).
fs::path DataDir() {
  const char* dir = std::getenv("WT_DATA_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path();
}

std::string Cp(const char* utf8) { return codepage::Utf8ToCp852(utf8); }

// What a step saw of the window on top of the stack.
struct SeenWindow {
  std::string title;
  int h = -1;
  int depth = -1;
};

class DesktopTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_FALSE(DataDir().empty()) << "WT_DATA_DIR names the built data files";
    fs::copy(DataDir(), HostPath("WERTOLAN"), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    SetProgramPath("C:\\WERTOLAN\\WERTOLAN.EXE");
    SetTempDir("C:\\TEMP");
    // Saved sound settings without a card: the desktop's start opens no settings window.
    const char no_card[] = {0, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 0};
    std::ofstream(HostPath("TEMP/SOUND.PRF"), std::ios::binary).write(no_card, sizeof no_card);
    QuitHandler = &QuitDialog;
    HelpDepth = 0;
    HelpNesting = 0;
    DesktopAnimationHook = nullptr;
  }
  void TearDown() override {
    DialogTest::TearDown();
    DesktopExitRoutine();
    TickHook = nullptr;
    QuitHandler = nullptr;
  }

  // The desktop opened with the pointer resting on the screen's free part.
  void Open() {
    PointerAt(500, 400);
    DesktopOpen();
  }

  // The centre of icon n in viewport coordinates (the desktop's client area).
  static EventPoint IconCentre(int n) {
    const DesktopIconSpec& icon = DesktopIconOf(n);
    return {static_cast<int16_t>(icon.x + icon.w / 2), static_cast<int16_t>(icon.y + icon.h / 2)};
  }

  // Puts the pointer at viewport point (x, y) without a motion event left behind.
  void PointerAtClient(int x, int y) {
    const ScreenPoint at = Screen(x, y);
    PointerAt(at.x, at.y);
  }
  // Steps that only let time pass (Enter shows its button pressed for 150 ms).
  static void AddPause(std::vector<Step>& steps, int count = 6) {
    for (int i = 0; i < count; ++i) steps.push_back([] {});
  }

  // Moves the pointer to viewport point (x, y) and runs one pass of the desktop.
  uint8_t MoveAndStep(int x, int y) {
    const ScreenPoint at = Screen(x, y);
    mouse.HostMoveTo(at.x, at.y);
    return DesktopStep();
  }

  // The hint band under the icons, in screen rows, as text.
  std::vector<std::string> HintBand() const {
    return At(kDesktopClient.x + 17, kDesktopClient.y + 129, 373, 14);
  }
  int HintCount(int colour) const {
    return CountOf(colour, kDesktopClient.x + 17, kDesktopClient.y + 129, 373, 14);
  }

  Step Capture(std::vector<SeenWindow>& seen) {
    return [&seen] {
      ASSERT_NE(TopWindow, nullptr);
      seen.push_back({TopWindow->title, TopWindow->h, TopWindow->depth});
    };
  }
  Step RecordTickHook(std::vector<HookRoutine>& hooks) {
    return [&hooks] { hooks.push_back(TickHook); };
  }
  Step SecondaryPress(int screen_x, int screen_y) {
    return [this, screen_x, screen_y] {
      mouse.HostMoveTo(screen_x, screen_y);
      mouse.HostButtons(kRight);
    };
  }
  Step SecondaryRelease() {
    return [this] { mouse.HostButtons(0); };
  }

  // Where the desktop's client area lies on the screen (learnt once it is open).
  void LearnClient() { kDesktopClient = Screen(0, 0); }
  ScreenPoint kDesktopClient{};
};

TEST_F(DesktopTest, OpensItsWindowWithTheIconsTheFocusAndTheAnimation) {
  Open();
  LearnClient();
  ASSERT_NE(TopWindow, nullptr);
  EXPECT_STREQ(TopWindow->title, DesktopTitle());
  EXPECT_EQ(TopWindow->w, 390);
  EXPECT_EQ(TopWindow->h, 144);
  EXPECT_STREQ(CurrentStatusHint(), Cp("~Strzałki Selekcja  ~Enter Wybór  ~Esc Wyjście").c_str());

  EXPECT_EQ(DesktopControls.count, 14);
  EXPECT_EQ(DesktopControls.focus, 14);
  for (int n = 1; n <= kDesktopIconCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(DesktopControls.item(n).kind, kControlFlatButton);
    EXPECT_TRUE(DesktopIcons[n - 1].loaded);
    EXPECT_EQ(DesktopIcons[n - 1].ticks_per_frame, DesktopIconOf(n).ticks_per_frame);
  }
  // Animations are centred on (x + 18, y + 18) of their icons: a 40 x 38 one overhangs.
  EXPECT_EQ(DesktopIcons[0].x, 10);
  EXPECT_EQ(DesktopIcons[0].y, 15);
  EXPECT_EQ(DesktopIcons[10].x, 143 + 18 - 20);
  EXPECT_EQ(DesktopIcons[10].y, 78 + 18 - 19);
  // The logo (52 x 44) is centred on (360, 30).
  EXPECT_TRUE(DesktopIcons[kDesktopLogo - 1].loaded);
  EXPECT_EQ(DesktopIcons[kDesktopLogo - 1].x, 360 - 26);
  EXPECT_EQ(DesktopIcons[kDesktopLogo - 1].y, 30 - 22);

  EXPECT_EQ(DesktopAnimationHook, &AnimateDesktopIcons);
  EXPECT_EQ(TickHook, &AnimateDesktopIcons);
  EXPECT_EQ(QuitHandler, &DesktopQuit);

  // The green bullet and the credit line, in colour 1 (shadowed in colour 3).
  EXPECT_TRUE(ShowsPicture(kDesktopClient.x + 5, kDesktopClient.y + 132, GreenBallPicture));
  EXPECT_EQ(DesktopHintShown, 0);
  EXPECT_GT(HintCount(1), 0);
  EXPECT_EQ(HintCount(0), 0);
  EXPECT_LE(std::string(DesktopCreditLine()).size(), 45u);
}

TEST_F(DesktopTest, TheAnimationDrawsEveryIconAndTheLogoTickByTick) {
  Open();
  LearnClient();
  // Before the first tick the icons are empty face; a tick of the hook draws frame 1.
  const ScreenPoint logo{static_cast<int16_t>(kDesktopClient.x + 334), static_cast<int16_t>(kDesktopClient.y + 8)};
  EXPECT_EQ(CountOf(kColourFace, logo.x, logo.y, 52, 44), 52 * 44);
  AnimateDesktopIcons();
  EXPECT_LT(CountOf(kColourFace, logo.x, logo.y, 52, 44), 52 * 44);
  for (int n = 1; n <= kDesktopAnimCount; ++n) EXPECT_EQ(DesktopIcons[n - 1].current_frame, 1) << n;
  // Icon 6 changes its frame every 8 ticks.
  for (int tick = 0; tick < 8; ++tick) AnimateDesktopIcons();
  EXPECT_EQ(DesktopIcons[5].current_frame, 2);
  EXPECT_EQ(DesktopIcons[5].tick_counter, 0);
}

TEST_F(DesktopTest, APointerOverAnIconNamesItAndOffTheIconsShowsTheCreditLine) {
  Open();
  LearnClient();
  const EventPoint on3 = IconCentre(3);
  const EventPoint on4 = IconCentre(4);

  ASSERT_EQ(MoveAndStep(on3.x, on3.y), kEventMouseMoved);
  EXPECT_EQ(DesktopHintShown, 3);
  EXPECT_EQ(LastHoveredControl, 3);
  EXPECT_EQ(HintCount(1), 0);
  EXPECT_GT(HintCount(0), 0) << "an icon's hint is drawn in colour 0";
  const auto hint3 = HintBand();

  ASSERT_EQ(MoveAndStep(on4.x, on4.y), kEventMouseMoved);
  EXPECT_EQ(DesktopHintShown, 4);
  EXPECT_EQ(LastHoveredControl, 4);
  EXPECT_NE(HintBand(), hint3) << "the hint of icon 4 replaces that of icon 3";

  // Between the groups: no icon, the credit line again.
  ASSERT_EQ(MoveAndStep(132, 30), kEventMouseMoved);
  EXPECT_EQ(DesktopHintShown, 0);
  EXPECT_EQ(LastHoveredControl, 0);
  EXPECT_EQ(HintCount(0), 0);
  EXPECT_GT(HintCount(1), 0);

  // The hook is back after every hint.
  EXPECT_EQ(TickHook, &AnimateDesktopIcons);
}

TEST_F(DesktopTest, TheSecondaryButtonOpensTheContextMenuAtThePointer) {
  Open();
  std::vector<HookRoutine> hooks;
  int highlighted_at_pointer = 0;
  int highlighted_elsewhere = 0;
  // Anywhere on the screen, off the desktop's window too.
  PointerAt(420, 300);
  // The menu's frame grows open over some retraces before the menu is drawn.
  std::vector<Step> steps = {SecondaryPress(420, 300), SecondaryRelease()};
  AddPause(steps, 10);
  steps.insert(steps.end(), {RecordTickHook(hooks),
                             [&] {
                               // The first item's highlight (colour 9) starts at the pointer.
                               highlighted_at_pointer = CountOf(9, 420, 300, 60, 20);
                               highlighted_elsewhere = CountOf(9, 300, 200, 100, 90);
                             },
                             Esc()});
  Steps(steps);
  EXPECT_EQ(DesktopStep(), kEventSecondaryDown);
  EXPECT_GT(highlighted_at_pointer, 200);
  EXPECT_EQ(highlighted_elsewhere, 0);
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_EQ(hooks[0], nullptr) << "the icons stand still while the menu is open";
  EXPECT_EQ(TickHook, &AnimateDesktopIcons);
  EXPECT_STREQ(TopWindow->title, DesktopTitle()) << "the menu closed, the desktop is on top";
}

TEST_F(DesktopTest, TheContextMenusFirstItemShowsTheAboutBoxWithTheFreeMemory) {
  Open();
  std::vector<SeenWindow> seen;
  PointerAt(420, 300);
  std::vector<Step> steps = {SecondaryPress(420, 300), SecondaryRelease()};
  AddPause(steps, 10);
  steps.push_back(Enter());
  AddPause(steps, 10);
  steps.push_back(Capture(seen));
  steps.push_back(Esc());
  Steps(steps);
  EXPECT_EQ(DesktopStep(), kEventSecondaryDown);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Informacja");
  // Nine lines of 15 pixels over the button row: (8 + 1) * 15 + 20 + 16.
  EXPECT_EQ(seen[0].h, 171);
}

TEST(AboutBoxTexts, ContactLinesLeadToTheReadmesSectionOnReportingProblems) {
  const char* source = std::getenv("WT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::string contact;
  for (std::string_view line : AboutBoxTexts()) contact += std::string(line) + "\n";
  EXPECT_NE(contact.find("\"Reporting problems\""), std::string::npos) << contact;
  EXPECT_NE(contact.find("README.md"), std::string::npos) << contact;
  for (const char* invented : {"example", "000-00", "Przykładowa"}) {
    EXPECT_EQ(contact.find(invented), std::string::npos) << invented;
  }
  std::ifstream in(fs::path(source) / "README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(readme.find("\n## Reporting problems\n"), std::string::npos);
}

TEST_F(DesktopTest, EnterOnTheInitialFocusShowsTheWhatIsThisPicture) {
  Open();
  std::vector<SeenWindow> seen;
  std::vector<HookRoutine> hooks;
  int help_depth = -1;
  std::vector<Step> steps = {Enter()};
  AddPause(steps);
  steps.insert(steps.end(), {Capture(seen), RecordTickHook(hooks), [&] { help_depth = HelpDepth; }, Esc()});
  Steps(steps);
  ASSERT_EQ(DesktopStep(), kEventControl);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Informacja");
  EXPECT_EQ(seen[0].depth, 2);
  EXPECT_EQ(help_depth, 1) << "through OpenHelpDocument";
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_EQ(hooks[0], nullptr);
  EXPECT_EQ(TickHook, &AnimateDesktopIcons) << "the animation resumes when the tool returns";
  EXPECT_EQ(HelpDepth, 0);
}

TEST_F(DesktopTest, TabAndTheArrowKeysMoveTheFocusAmongTheIcons) {
  Open();
  std::vector<int> focus;
  auto record = [&] { focus.push_back(DesktopControls.focus); };
  // Each key moves the focus without ending the pass; the pointer's move ends it.
  Steps({Key(vpc::scan::kTab, 9), record, Key(vpc::scan::kRight), record, Key(vpc::scan::kDown), record,
         Key(vpc::scan::kLeft), record, Key(vpc::scan::kUp), record, Key(vpc::scan::kUp), record,
         MoveTo(132, 30)});
  EXPECT_EQ(DesktopStep(), kEventMouseMoved);
  EXPECT_EQ(focus, (std::vector<int>{1, 2, 3, 2, 1, 14}));
}

// Whether icon n shows exactly its current frame with the focus rectangle and hover bevel that
// are due, and nothing else (no stray dotted rectangle, no face-coloured outline).
::testing::AssertionResult IconShowsItsLook(const vpc::Vga& vga, int n, bool focused, bool hovered) {
  const AnimIcon& icon = DesktopIcons[static_cast<size_t>(n - 1)];
  const ControlItem& item = DesktopControls.item(n);
  vpc::ViewPortType view;
  vpc::GetViewSettings(view);
  const int x = view.x1 + item.x;
  const int y = view.y1 + item.y;
  auto region = [&] { return vpc::testing::Region(vga, x, y, item.w, item.h); };
  const auto shown = region();
  MouseHide();
  IconDrawFrame(icon.current_frame != 0 ? icon.current_frame : icon.frame_count, icon);
  if (focused) DrawFocusRect(n, DesktopControls);
  if (hovered) Bevel(item.x, item.y, item.x + item.w - 1, item.y + item.h - 1, kBevelSoftRaised);
  MouseShow();
  if (region() == shown) return ::testing::AssertionSuccess();
  std::string report = "icon " + std::to_string(n) + " shows:\n";
  for (const std::string& row : shown) report += row + "\n";
  return ::testing::AssertionFailure() << report;
}

TEST_F(DesktopTest, FocusAndHoverLooksSurviveTheAnimationAndLeaveNoTrace) {
  Open();
  auto animate = [] {
    for (int tick = 0; tick < 12; ++tick) AnimateDesktopIcons();
  };
  animate();
  EXPECT_TRUE(IconShowsItsLook(vga, 14, true, false));
  FocusNext(true, DesktopControls);  // what Tab does: the focus goes to icon 1
  animate();
  EXPECT_TRUE(IconShowsItsLook(vga, 14, false, false));
  EXPECT_TRUE(IconShowsItsLook(vga, 1, true, false));

  const EventPoint on1 = IconCentre(1);
  ASSERT_EQ(MoveAndStep(on1.x, on1.y), kEventMouseMoved);
  animate();
  EXPECT_TRUE(IconShowsItsLook(vga, 1, true, true));
  const EventPoint on3 = IconCentre(3);
  ASSERT_EQ(MoveAndStep(on3.x, on3.y), kEventMouseMoved);
  EXPECT_TRUE(IconShowsItsLook(vga, 1, true, false)) << "the hover look is removed by redrawing";
  animate();
  EXPECT_TRUE(IconShowsItsLook(vga, 3, false, true));
  ASSERT_EQ(MoveAndStep(200, 140), kEventMouseMoved);  // off the icons
  EXPECT_TRUE(IconShowsItsLook(vga, 3, false, false));
}

// The click is too short (Delay (10) waits no tick) to be heard by sampling: the speaker's
// timer channel shows what it was set to.
TEST_F(DesktopTest, AKeyOrAPressBesideTheIconsClicksTheSpeakerAt3500Hz) {
  constexpr uint32_t kDivisor3500 = 1193180 / 3500;
  constexpr uint8_t kSpeakerBits = 0x03;
  Open();
  SpeakerOn(1000);
  SpeakerOff();
  ASSERT_NE(pit.Reload(2), kDivisor3500);
  keyboard.HostKeyPress(vpc::scan::kA, 'a');
  EXPECT_EQ(DesktopStep(), kEventCharacter);
  EXPECT_EQ(pit.Reload(2), kDivisor3500);
  EXPECT_EQ(vpc::In8(0x61) & kSpeakerBits, 0) << "and off again";

  SpeakerOn(1000);
  SpeakerOff();
  PointerAtClient(132, 30);
  Steps({Press(132, 30), Release(132, 30)});
  EXPECT_EQ(DesktopStep(), kEventPrimaryDown);
  EXPECT_EQ(pit.Reload(2), kDivisor3500);
}

TEST_F(DesktopTest, AMissingPomocAniStopsTheLoadingThereAndTurnsTheAnimationOff) {
  ASSERT_TRUE(fs::remove(HostPath("WERTOLAN/pomoc.ani")));
  Open();
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(DesktopIcons[n - 1].loaded) << n;
  for (int n = 13; n <= kDesktopAnimCount; ++n) {
    EXPECT_FALSE(DesktopIcons[n - 1].loaded) << n;
    EXPECT_EQ(DesktopIcons[n - 1].frames[0], nullptr) << n << " was never read";
  }
  EXPECT_EQ(DesktopAnimationHook, nullptr);
  EXPECT_EQ(TickHook, nullptr);
  EXPECT_EQ(QuitHandler, &QuitDialog);

  // Esc asks the quit question; cancelling it leaves the animation off.
  std::vector<SeenWindow> seen;
  Steps({Esc(), Capture(seen), Esc()});
  EXPECT_EQ(DesktopStep(), kEventClose);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Koniec");
  EXPECT_EQ(TickHook, nullptr);
}

TEST_F(DesktopTest, TheQuitQuestionStopsTheAnimationAndCancellingResumesIt) {
  Open();
  std::vector<HookRoutine> hooks;
  std::vector<SeenWindow> seen;
  Steps({Esc(), Capture(seen), RecordTickHook(hooks), Esc()});
  EXPECT_EQ(DesktopStep(), kEventClose);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Koniec");
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_EQ(hooks[0], nullptr);
  EXPECT_EQ(TickHook, &AnimateDesktopIcons);
  EXPECT_EQ(QuitHandler, &DesktopQuit);
}

TEST_F(DesktopTest, TheExitRoutineFreesEveryIcon) {
  Open();
  const size_t free_before = vpc::MemAvail();
  DesktopExitRoutine();
  EXPECT_GT(vpc::MemAvail(), free_before);
  for (const AnimIcon& icon : DesktopIcons) {
    EXPECT_FALSE(icon.loaded);
    EXPECT_EQ(icon.frames[0], nullptr);
  }
}

// The fifth help topic, "Status programu", links to the list of the program's files: a click
// on the link opens that page over the first, and closing it makes the first active again.
TEST_F(DesktopTest, AHelpTopicsLinkOpensTheLinkedPageAndClosingItReturnsToTheTopic) {
  Open();
  // The link of the topic page, where the viewer draws its icon.
  const fs::path topic = HostPath("WERTOLAN/status.hyp");
  std::string text = vpc::testing::ReadHostFile(topic);
  int link_line = 0;
  PageSlot slot;
  for (size_t start = 0, n = 1; start < text.size(); ++n) {
    const size_t end = text.find("\r\n", start);
    ParseHelpLine(std::string_view(text).substr(start, end - start), slot);
    if (slot.link.kind == LinkKind::kPage) {
      link_line = static_cast<int>(n);
      break;
    }
    start = end == std::string::npos ? text.size() : end + 2;
  }
  ASSERT_GT(link_line, 0) << "status.hyp links to a page";
  ASSERT_LE(link_line, kPageDefaultLines) << "the link shows without scrolling";
  const int link_x = 6 * slot.link.column + 5;
  const int link_y = 4 + 1 + 13 * (link_line - 1) + 5;

  std::vector<SeenWindow> seen;
  const EventPoint on13 = IconCentre(kHelpIcon);
  PointerAtClient(on13.x, on13.y);
  std::vector<Step> steps = {Press(on13.x, on13.y), Release(on13.x, on13.y)};
  AddPause(steps, 10);
  for (int i = 1; i < 5; ++i) steps.push_back(Key(vpc::scan::kDown));
  steps.push_back(Enter());
  AddPause(steps, 10);
  steps.push_back(Capture(seen));
  AddClick(steps, link_x, link_y);
  AddPause(steps, 10);
  steps.push_back(Capture(seen));
  steps.push_back(Esc());
  AddPause(steps, 10);
  steps.push_back(Capture(seen));
  steps.push_back(Esc());
  Steps(steps);
  ASSERT_EQ(DesktopStep(), kEventControl);

  ASSERT_EQ(seen.size(), 3u);
  // The topic: the desktop's title, 19 lines (13 * 19 + 2 + 31 pixels high), depth 2.
  EXPECT_EQ(seen[0].title, DesktopTitle());
  EXPECT_EQ(seen[0].h, 13 * 19 + 2 + 31);
  EXPECT_EQ(seen[0].depth, 2);
  // The linked page: the topic's title, 18 lines, above it.
  EXPECT_EQ(seen[1].title, DesktopTitle());
  EXPECT_EQ(seen[1].h, 13 * 18 + 2 + 31);
  EXPECT_EQ(seen[1].depth, 3);
  // Closed: the topic is on top again.
  EXPECT_EQ(seen[2].h, seen[0].h);
  EXPECT_EQ(seen[2].depth, 2);
  EXPECT_STREQ(TopWindow->title, DesktopTitle());
  EXPECT_EQ(TopWindow->depth, 1);
  EXPECT_EQ(HelpDepth, 0);
}

}  // namespace
