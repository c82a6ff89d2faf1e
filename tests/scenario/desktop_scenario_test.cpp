// The program once it has started: the desktop background with the bottom bar and the running
// clock, the ways out of the program through ShutDown, and the report after a fault.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "scenario/program_run.h"
#include "scenario/reference_screen.h"
#include "ui/screen.h"

namespace {

using scenario::ProgramRun;
using scenario::ReferenceScreen;

// Pixels of `actual` that differ from `expected` inside the rectangle, as text (a few).
std::string RegionDifferences(const vpc::IndexedImage& actual, const std::vector<uint8_t>& expected, int x1,
                              int y1, int x2, int y2, int* count) {
  std::string text;
  *count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int a = actual.pixels[y * 640 + x];
      const int e = expected[y * 640 + x];
      if (a == e) continue;
      if (++*count <= 10) {
        text += "(" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(a) + " instead of " +
                std::to_string(e) + "\n";
      }
    }
  }
  return text;
}

using DesktopTest = ProgramRun;

TEST_F(DesktopTest, TheBackgroundBottomBarAndClockRunBehindTheDesktop) {
  ASSERT_EQ(Run({"--date", "2001-02-03T10:25:50"},
                "wait 8 ticks\nshot first\nwait 250 ticks\nshot later\nmove 200 350\nwait 1 ticks\n"
                "shot pointer pointer\n"),
            0)
      << Stderr();
  struct Expected {
    const char* shot;
    const char* clock;
  };
  // The first shot follows the start-up test of the saved sound card (a few ticks). The clock
  // is drawn at once, then recomputed every 181 ticks (about 10 s). Compared: the
  // pattern below the desktop window, and the bottom bar left of the hint box.
  for (const Expected& e : {Expected{"first", "10:25"}, Expected{"later", "10:26"}}) {
    ReferenceScreen expected;
    expected.Desktop(e.clock);
    const std::vector<uint8_t> reference = expected.Pixels();
    const vpc::IndexedImage shot = Shot(e.shot);
    int differing = 0;
    std::string where = RegionDifferences(shot, reference, 0, 250, 639, 453, &differing);
    EXPECT_EQ(differing, 0) << e.shot << " pattern\n" << where;
    where = RegionDifferences(shot, reference, 0, 454, 300, 479, &differing);
    EXPECT_EQ(differing, 0) << e.shot << " bottom bar\n" << where;
    EXPECT_EQ(shot.palette, expected.Palette(DefaultScheme));
  }
  // The pointer: the arrow with its tip at the host pointer (compared below the desktop
  // window, whose icons move between the shots).
  const vpc::IndexedImage plain = Shot("later");
  const vpc::IndexedImage pointer = Shot("pointer");
  int changed = 0;
  for (int y = 250; y < 454; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (plain.pixels[y * 640 + x] == pointer.pixels[y * 640 + x]) continue;
      ++changed;
      EXPECT_TRUE(x >= 200 && x < 216 && y >= 350 && y < 366) << x << "," << y;
    }
  }
  EXPECT_GT(changed, 10);
  EXPECT_NE(pointer.pixels[350 * 640 + 200], 5) << "the arrow's tip is on its hot spot";
  // The script's end asked the program to terminate: ShutDown closed the desktop window.
  EXPECT_TRUE(TempFiles().empty());
}

// The tick count's hour (65 543 ticks) outlasts sixty clock minutes of 1092 ticks, and the day
// ends a few ticks after 24 such hours: started in those last ticks, the clock must still show
// a time of day, and the next hour or day once it has come.
struct ClockEdge {
  const char* date;
  const char* first;
  const char* later;
};

void PrintTo(const ClockEdge& edge, std::ostream* out) { *out << edge.date; }

class ClockEdgeTest : public ProgramRun, public ::testing::WithParamInterface<ClockEdge> {};

TEST_P(ClockEdgeTest, TheClockShowsATimeOfDayAcrossTheHourAndMidnight) {
  ASSERT_EQ(Run({"--date", GetParam().date}, "wait 8 ticks\nshot first\nwait 250 ticks\nshot later\n"), 0)
      << Stderr();
  for (const auto& [name, clock] : {std::pair{"first", GetParam().first}, std::pair{"later", GetParam().later}}) {
    ReferenceScreen expected;
    expected.Desktop(clock);
    int differing = 0;
    const std::string where = RegionDifferences(Shot(name), expected.Pixels(), 0, 454, 300, 479, &differing);
    EXPECT_EQ(differing, 0) << name << " should show " << clock << "\n" << where;
  }
}

INSTANTIATE_TEST_SUITE_P(HourAndDayEnds, ClockEdgeTest,
                         ::testing::Values(ClockEdge{"2001-02-03T10:59:59", "10:59", "11:00"},
                                           ClockEdge{"2001-02-03T23:59:59", "23:59", "00:00"}));

struct WayOut {
  const char* name;
  const char* script;
};

class WayOutTest : public ProgramRun, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, EndsThroughShutDownWithNothingLeft) {
  ASSERT_EQ(Run({}, std::string("wait 5 ticks\n") + GetParam().script + "wait 10 ticks\nshot too-late\n"), 0)
      << Stderr();
  EXPECT_EQ(Stdout(), "");
  EXPECT_FALSE(scenario::fs::exists(shots() / "too-late.png")) << "the program went on after the request";
  EXPECT_TRUE(TempFiles().empty());
}

// Each request to leave opens the quit question; Enter confirms it (OK has the focus).
INSTANTIATE_TEST_SUITE_P(Ways, WayOutTest,
                         ::testing::Values(WayOut{"Esc", "key Esc\nwait 5 ticks\nkey Enter\n"},
                                           WayOut{"ExitButton", "click 14 467\nwait 5 ticks\nkey Enter\n"},
                                           WayOut{"ExitButtonCorner", "click 22 475\nwait 5 ticks\nkey Enter\n"},
                                           WayOut{"WindowClosed", "quit\nwait 5 ticks\nkey Enter\n"},
                                           WayOut{"ExitButtonTwice", "click 14 467\nwait 5 ticks\nclick 14 467\n"}),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return info.param.name; });

TEST_F(DesktopTest, APressReleasedOffTheExitButtonAndCtrlCDoNotEndTheProgram) {
  ASSERT_EQ(Run({}, "wait 5 ticks\nclick 23 467\ndrag 14 467 100 300\nkey Ctrl+C\nwait 20 ticks\nshot still-here\n"), 0)
      << Stderr();
  EXPECT_TRUE(scenario::fs::exists(shots() / "still-here.png"));
}

TEST_F(DesktopTest, AFaultReportsDeletesTheMarkerAndEndsWithTheErrorNumber) {
  // A day of virtual time: the fault comes long before the script ends.
  const pid_t pid = Start({}, "wait 5 ticks\nshot up\nwait 86400000 ms\n");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!scenario::fs::exists(shots() / "up.png") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(scenario::fs::exists(shots() / "up.png"));
  // The desktop window is open: its save file is the single-instance marker.
  EXPECT_TRUE(scenario::fs::exists(drive_c() / "TEMP" / "$D1.TMP"));
  kill(pid, SIGSEGV);
  EXPECT_EQ(Wait(pid), 216) << Stderr();
  EXPECT_EQ(Stdout(), "\nNie przewidziany blad nr: 216.\r\nProgram \"Wertolan.EXE\" zostal przerwany. Esc - wyjscie.\r\n");
  EXPECT_FALSE(scenario::fs::exists(drive_c() / "TEMP" / "$D1.TMP"));
}

}  // namespace
