/*
 * Checks what StartUp and GraphicsStart leave behind on simulated machines that differ in
 * environment, disk space, VGA, mouse and host. Tests that succeed run in the test process and
 * finish with RestoreBreakVectors and ClearFatalReport, which take back what StartUp installed.
 * Refusals end the program with exit code 1, so the machine is built and started inside a child
 * and the message on standard error is matched. StartUp comes before GraphicsStart throughout, and
 * the TEMP refusals are expected by the end of the second call.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_machine.h"
#include "app/host_kind.h"
#include "app/shutdown.h"
#include "pictures/pointer_shapes.h"
#include "platform/dos/dos_fixture.h"
#include "platform/machine/current.h"
#include "platform/machine/fatal_error.h"
#include "ui/input_preferences.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"

namespace {

using app_testing::AppMachine;
using app_testing::MachineSpec;

TEST(StartUp, SetsUpTheProgramsStateFromDosAndItsDefaults) {
  AppMachine m(MachineSpec{.environment = {"TEMP=C:\\Temp", "windir=C:\\WINDOWS"}});
  // These globals are given wrong values first, so the checks below prove that StartUp sets them
  // and does not merely find them at their defaults: border goes from 9 back to 2, the repeat rate
  // from 20 to 1.
  CurrentMetrics.border = 9;
  CurrentScheme[3] = {1, 2, 3};
  DesktopPattern = {4, 9};
  InputPrefs.repeat_rate = 20;
  const vpc::InterruptHandler ctrl_break = vpc::GetIntVec(0x1B);
  const vpc::InterruptHandler ctrl_c = vpc::GetIntVec(0x23);

  StartUp();
  EXPECT_EQ(ExeDir, "c:\\wertolan\\");
  EXPECT_EQ(ProgramName, "Wertolan");
  // The directory is lower-cased and gets a closing backslash, so "C:\Temp" becomes "c:\temp\" and
  // a file name can be appended directly.
  EXPECT_EQ(TempDir, "c:\\temp\\");
  EXPECT_EQ(WindowsKind, 1);  // DOS 6 with windir
  EXPECT_EQ(FileMode, 0);
  EXPECT_EQ(CurrentMetrics.border, 2);
  EXPECT_EQ(CurrentScheme[3].red, DefaultScheme[3].red);
  EXPECT_EQ(DesktopPattern.index, 0);
  EXPECT_EQ(DesktopPattern.colour, 5);
  EXPECT_EQ(InputPrefs.repeat_rate, 1);
  EXPECT_EQ(InputPrefs.repeat_delay, 0);
  EXPECT_EQ(PrimaryButton, 0);
  EXPECT_TRUE(vpc::HasFatalReport());

  // Ctrl-Break and Ctrl-C are caught by the program's own handlers, and given back at the end.
  EXPECT_NE(vpc::GetIntVec(0x1B), ctrl_break);
  EXPECT_NE(vpc::GetIntVec(0x23), ctrl_c);
  // Both interrupts are raised while the program's handlers are in place. Reaching the next lines
  // shows that the handlers return and do not end the process.
  m.keyboard->HostCtrlBreak();
  vpc::CallInterrupt(0x23);
  RestoreBreakVectors();
  EXPECT_EQ(vpc::GetIntVec(0x1B), ctrl_break);
  EXPECT_EQ(vpc::GetIntVec(0x23), ctrl_c);
  vpc::ClearFatalReport();
}

TEST(GraphicsStart, LeavesTheMouseReadyAndRecordsItsPreferences) {
  AppMachine m;
  StartUp();
  GraphicsStart();
  EXPECT_TRUE(m.vga->graphics_mode());
  EXPECT_EQ(MaxX, 639);
  EXPECT_EQ(MaxY, 479);
  EXPECT_EQ(WorkMaxY, 453);
  EXPECT_TRUE(m.mouse->visible());
  // The pointer starts in the middle of the work area, not of the screen: 639 / 2 = 319 and 453 /
  // 2 = 226, rounded down.
  EXPECT_EQ(m.mouse->x(), 319);
  EXPECT_EQ(m.mouse->y(), 226);
  EXPECT_EQ(m.mouse->overlay().shape.screen_mask[1], ArrowPointer.screen_mask[1]);
  EXPECT_EQ(Mouse.current_shape, kShapeNormal);
  // A position beyond the screen is held at its last pixel, (639, 479). The limit is the whole
  // screen, so the pointer can also reach the rows below WorkMaxY.
  m.mouse->HostMoveTo(700, 500);
  EXPECT_EQ(m.mouse->x(), 639);
  EXPECT_EQ(m.mouse->y(), 479);
  EXPECT_EQ(InputPrefs.mouse_horizontal, 50);
  EXPECT_EQ(InputPrefs.mouse_threshold, 50);
  EXPECT_EQ(InputPrefs.buttons_swapped, 0);
  EXPECT_TRUE(std::filesystem::is_empty(m.HostPath("TEMP"))) << "the probe file is gone";
  RestoreBreakVectors();
  vpc::ClearFatalReport();
}

// One machine whose TEMP must be refused. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct TempRefusal {
  const char* name;
  MachineSpec spec;
};

class TempRefusalTest : public ::testing::TestWithParam<TempRefusal> {};

// The expected text begins with a bell character and a new line. The pattern spells out only part
// of the message and lets ".*" cover the rest.
TEST_P(TempRefusalTest, EndsWithTheTempMessage) {
  EXPECT_EXIT(
      {
        AppMachine m(GetParam().spec);
        StartUp();
        GraphicsStart();
      },
      ::testing::ExitedWithCode(1), "\x07\nB.*zmiennej .*TEMP\\.\r\n$");
}

// Each entry spoils one thing about TEMP or its drive. NearlyFull is one byte short of the 262144
// that AcceptsATempDirectoryWithJustEnoughRoom passes with, so the two pin the limit from both
// sides.
INSTANTIATE_TEST_SUITE_P(
    Temp, TempRefusalTest,
    ::testing::Values(TempRefusal{"MissingDirectory", {.environment = {"TEMP=C:\\NOWHERE"}}},
                      TempRefusal{"UnmappedDrive", {.environment = {"TEMP=E:\\TEMP"}}},
                      TempRefusal{"RelativeName", {.environment = {"TEMP=TEMP"}}},
                      TempRefusal{"ReadOnlyDrive", {.read_only_c = true}},
                      TempRefusal{"NearlyFull", {.free_bytes_c = 262143}}),
    [](const ::testing::TestParamInfo<TempRefusal>& info) { return info.param.name; });

// A TEMP of `levels` directories "AAAAAAAA" below C:\TEMP, and the machine that makes them.
MachineSpec NestedTemp(int levels) {
  std::string dos = "TEMP=C:\\TEMP";
  std::string host = "TEMP";
  // Both spellings grow together, so the directory really exists and its length is the only thing
  // left to refuse. One level gives "C:\TEMP\AAAAAAAA" and "TEMP/AAAAAAAA", 9 characters more
  // each.
  for (int i = 0; i < levels; ++i) {
    dos += "\\AAAAAAAA";
    host += "/AAAAAAAA";
  }
  return MachineSpec{.environment = {dos}, .host_dirs = {host}};
}

// The inner block ends the accepted machine before the child builds the next one.
TEST(GraphicsStart, RefusesATempTooLongForADosPathInsteadOfCuttingIt) {
  {
    AppMachine m(NestedTemp(7));  // "c:\temp\" and 7 x 9 characters: 71, accepted
    StartUp();
    EXPECT_EQ(TempDir.size(), 71u);
    GraphicsStart();
    EXPECT_TRUE(m.vga->graphics_mode());
    RestoreBreakVectors();
    vpc::ClearFatalReport();
  }
  EXPECT_EXIT(
      {
        AppMachine m(NestedTemp(8));  // 80 characters: one more than a DOS path holds
        StartUp();
        GraphicsStart();
      },
      ::testing::ExitedWithCode(1), "zmiennej .*TEMP\\.\r\n$");
}

TEST(GraphicsStart, AcceptsATempDirectoryWithJustEnoughRoom) {
  AppMachine m(MachineSpec{.free_bytes_c = 262144});  // exactly the 40000h bytes asked for
  StartUp();
  GraphicsStart();
  EXPECT_TRUE(m.vga->graphics_mode());
  RestoreBreakVectors();
  vpc::ClearFatalReport();
}

// The leading anchor means that no other message may come before the one about the VGA.
TEST(GraphicsStart, WithoutAVgaEndsWithTheVgaMessage) {
  EXPECT_EXIT(
      {
        AppMachine m(MachineSpec{.vga = false});
        StartUp();
        GraphicsStart();
      },
      ::testing::ExitedWithCode(1), "^\x07\nB.*d VGA\\.\r\n$");
}

// A window that cannot be opened: InitGraph fails.
class NoDisplayHost final : public vpc::Host {
 public:
  bool RealTime() const override { return false; }
  uint64_t HostNowUs() override { return 0; }
  void Service(vpc::Machine&) override {}
  void Idle(vpc::Machine& machine, uint64_t deadline_us) override { machine.AdvanceTo(deadline_us); }
  // This refusal is the only unusual answer; the clock and idle functions still work, so waits on
  // the machine can end.
  bool OpenDisplay(vpc::Machine&) override { return false; }
  void CloseDisplay(vpc::Machine&) override {}
  void Finish(vpc::Machine&, int) override {}
};

// The program's own line comes first, then the library's error number, -2, with its text.
TEST(GraphicsStart, AFailingInitGraphEndsWithTheLibrarysError) {
  EXPECT_EXIT(
      {
        NoDisplayHost host;
        AppMachine m(MachineSpec{.host = &host});
        StartUp();
        GraphicsStart();
      },
      ::testing::ExitedWithCode(1),
      "^\x07\nB.*d inicjalizacji grafiki\\.\r\nB.*d: -2;  Graphics hardware not detected\n\r\n$");
}

// The marker is an empty file, so its presence alone counts. The key is queued before the start
// because the refusal waits for one. The pattern "^$" demands an empty standard error: this
// refusal is not reported there, unlike the TEMP and VGA ones.
TEST(GraphicsStart, AStaleMarkerShowsTheRefusalUntilAKeyAndEnds) {
  EXPECT_EXIT(
      {
        AppMachine m;
        vpc::testing::WriteHostFile(m.HostPath("TEMP/$D1.TMP"), "");
        m.keyboard->HostText('x');
        StartUp();
        GraphicsStart();
      },
      ::testing::ExitedWithCode(1), "^$");
}

TEST(GraphicsStart, WithoutAMouseShowsTheRefusalUntilAKeyAndEnds) {
  EXPECT_EXIT(
      {
        AppMachine m(MachineSpec{.mouse = false});
        m.keyboard->HostText('x');
        StartUp();
        GraphicsStart();
      },
      ::testing::ExitedWithCode(1), "^$");
}

}  // namespace
