/*
 * Checks how parsed command-line options become a machine: the DOS environment, the folders behind
 * the drives, and the set of devices with their settings. Most tests go through ParseOptions
 * first, then hand the result to PlanDrives or BuildMachine together with a small fake
 * installation. The fixture gives every test its own temporary tree and points XDG_DATA_HOME into
 * it, because the default drive C: is created under that folder. Failures are expected as an error
 * text naming the option or drive, not as exceptions.
 */
#include "frontend/host/machine_builder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "frontend/host/drive_layout.h"
#include "platform/dos/cmos.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_heap.h"
#include "platform/dos/printer.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/pit.h"
#include "platform/sound/dma_controllers.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/xms.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"

namespace vpc {
namespace {
namespace fs = std::filesystem;

// A host that does nothing and whose clock stands at 0, enough to build a machine on. The tests
// declare it before the build, so it outlives the machine that refers to it.
class NullHost final : public Host {
 public:
  bool RealTime() const override { return false; }
  uint64_t HostNowUs() override { return 0; }
  void Service(Machine&) override {}
  void Idle(Machine&, uint64_t) override {}
  bool OpenDisplay(Machine&) override { return true; }
  void CloseDisplay(Machine&) override {}
  void Finish(Machine&, int) override {}
};

TEST(BuildEnvironment, TempAndBlasterThenTheGivenVariables) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
  };
  const std::vector<Case> cases = {
      {{}, {"TEMP=C:\\TEMP", "BLASTER=A220 I5 D1 H5 T6"}},
      {{"--sb", "none"}, {"TEMP=C:\\TEMP"}},
      {{"--sb", "sbpro", "--sb-base", "240", "--sb-irq", "7", "--sb-dma", "3"},
       {"TEMP=C:\\TEMP", "BLASTER=A240 I7 D3 T4"}},
      {{"--sb", "sb1"}, {"TEMP=C:\\TEMP", "BLASTER=A220 I5 D1 T1"}},
      {{"--sb", "sb2", "--sb-irq", "2"}, {"TEMP=C:\\TEMP", "BLASTER=A220 I2 D1 T3"}},
      {{"--sb-hdma", "7", "--sb-base", "260"}, {"TEMP=C:\\TEMP", "BLASTER=A260 I5 D1 H7 T6"}},
      // --env sets a variable, replaces one of the same name, or (empty) removes it.
      {{"--env", "OS=Windows_NT", "--env", "BLASTER=A220 I7 D1 T4"},
       {"TEMP=C:\\TEMP", "OS=Windows_NT", "BLASTER=A220 I7 D1 T4"}},
      {{"--env", "TEMP=", "--env", "windir=C:\\WINDOWS"}, {"BLASTER=A220 I5 D1 H5 T6", "windir=C:\\WINDOWS"}},
  };
  // Whole vectors are compared, so order counts too. A replaced variable moves to its --env
  // position: BLASTER comes after OS in the case that sets both.
  for (const Case& c : cases) {
    HostOptions o;
    ASSERT_TRUE(ParseOptions(c.args, o).ok);
    EXPECT_EQ(BuildEnvironment(o), c.env) << ::testing::PrintToString(c.args);
  }
}

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/wt_builder_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    install_ = root_ / "install";
    fs::create_directories(install_ / "SYSDIR");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a test copies or looks for it.
    std::ofstream(install_ / "SYSDIR" / "_stop.bin") << "stop";
    // The old value is kept as an optional because an unset variable and an empty one must be
    // restored differently.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    saved_xdg_ = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    // Without this, the tests that give no --drive would create drive C: in the real user's data
    // folder.
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  }
  void TearDown() override {
    if (saved_xdg_) {
      setenv("XDG_DATA_HOME", saved_xdg_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    std::error_code ec;
    // The error_code form does not throw, so a failed removal cannot turn into an exception during
    // teardown.
    fs::remove_all(root_, ec);
  }
  HostOptions Options(const std::vector<std::string>& args) {
    HostOptions o;
    const OptionsResult r = ParseOptions(args, o);
    // A non-fatal check, since gtest's ASSERT macros can only be used in functions returning void.
    EXPECT_TRUE(r.ok) << r.error;
    return o;
  }
  fs::path root_;
  fs::path install_;
  std::optional<std::string> saved_xdg_;
};

TEST_F(BuilderTest, DefaultDriveCIsLaidOutUnderTheDataHome) {
  const DrivePlan plan = PlanDrives(Options({}), install_);
  ASSERT_TRUE(plan.ok) << plan.error;
  ASSERT_EQ(plan.drives.size(), 1u);
  EXPECT_EQ(plan.drives[0].letter, 'C');
  // With no --drive there is one drive, C:, in a folder made on demand, with the installation
  // under WERTOLAN and an added TEMP.
  EXPECT_EQ(plan.drives[0].folder, root_ / "xdg" / "wertolan2" / "C");
  EXPECT_TRUE(fs::exists(plan.drives[0].folder / "WERTOLAN" / "SYSDIR" / "_stop.bin"));
  EXPECT_TRUE(fs::is_directory(plan.drives[0].folder / "TEMP"));
}

TEST_F(BuilderTest, GivenDrivesAreLaidOutOnlyWhenEmpty) {
  fs::create_directories(root_ / "empty");
  fs::create_directories(root_ / "used");
  std::ofstream(root_ / "used" / "AUTOEXEC.BAT") << "@echo off";
  fs::create_directories(root_ / "d");

  // Both folders start empty, but only C: receives the installation; D: has to stay as it was.
  DrivePlan plan = PlanDrives(Options({"--drive", "C=" + (root_ / "empty").string(), "--drive",
                                       "D=" + (root_ / "d").string()}),
                              install_);
  ASSERT_TRUE(plan.ok) << plan.error;
  EXPECT_EQ(plan.drives.size(), 2u);
  EXPECT_TRUE(fs::exists(root_ / "empty" / "WERTOLAN" / "SYSDIR" / "_stop.bin"));
  EXPECT_TRUE(fs::is_empty(root_ / "d"));

  // One file, AUTOEXEC.BAT, is enough to make this folder count as used, so nothing is added to
  // it.
  plan = PlanDrives(Options({"--drive", "C=" + (root_ / "used").string()}), install_);
  ASSERT_TRUE(plan.ok) << plan.error;
  EXPECT_FALSE(fs::exists(root_ / "used" / "WERTOLAN"));
  EXPECT_FALSE(fs::exists(root_ / "xdg"));  // the default folder is not made when C: is given
}

TEST_F(BuilderTest, BadDriveFoldersAreRefused) {
  fs::create_directories(install_ / "inside");
  // A folder must exist and must not be the installation or lie within it. The last entry leads
  // back to the installation through "..", so comparing the texts of the paths would not be enough
  // to catch it.
  const std::vector<std::string> bad = {
      (root_ / "missing").string(),
      install_.string(),
      (install_ / "inside").string(),
      (install_ / "inside" / "..").string(),
  };
  for (const std::string& folder : bad) {
    const DrivePlan plan = PlanDrives(Options({"--drive", "E=" + folder}), install_);
    EXPECT_FALSE(plan.ok) << folder;
    // The message has to name the drive, so that a user who gave several can tell which was
    // refused.
    EXPECT_NE(plan.error.find("E:"), std::string::npos) << plan.error;
  }
  // The default folder itself may not lie in the installation tree either.
  setenv("XDG_DATA_HOME", (install_ / "xdg").c_str(), 1);
  // The refusal comes before any folder is made, which the next check confirms. TearDown restores
  // the variable whatever is set here.
  EXPECT_FALSE(PlanDrives(Options({}), install_).ok);
  EXPECT_FALSE(fs::exists(install_ / "xdg"));
}

TEST_F(BuilderTest, BuildsEveryDeviceTheOptionsAskFor) {
  NullHost host;
  MachineBuild build = BuildMachine(Options({"--lpt1", (root_ / "lpt1.prn").string()}), host, DateTime{}, install_);
  // The machine pointer is null when building fails, so the test stops here instead of
  // dereferencing it.
  ASSERT_TRUE(build.machine) << build.error;
  Machine& m = *build.machine;
  EXPECT_NE(m.Find<AudioMix>(), nullptr);
  EXPECT_NE(m.Find<Bios>(), nullptr);
  EXPECT_NE(m.Find<Pit>(), nullptr);
  EXPECT_NE(m.Find<Vga>(), nullptr);
  EXPECT_NE(m.Find<Bgi>(), nullptr);
  EXPECT_NE(m.Find<Keyboard>(), nullptr);
  EXPECT_NE(m.Find<MouseDriver>(), nullptr);
  EXPECT_NE(m.Find<Dos>(), nullptr);
  ASSERT_NE(m.Find<ProgramHeap>(), nullptr);
  EXPECT_EQ(m.Get<ProgramHeap>().size_bytes(), 400u * 1024);
  // The size is split over two CMOS bytes, low and high. In the next check << binds tighter than
  // |, so only the high byte is shifted: 16384 + 64 = 16448 KiB is 0x4040, 0x40 in each byte.
  ASSERT_NE(m.Find<Cmos>(), nullptr);
  // 16 MiB of XMS above the high memory area.
  EXPECT_EQ(m.Get<Cmos>().Read(Cmos::kExtendedMemoryLow) | m.Get<Cmos>().Read(Cmos::kExtendedMemoryHigh) << 8,
            16384 + 64);
  EXPECT_EQ(m.Get<Cmos>().Read(Cmos::kFloppyTypes), 0x40);  // A: 1.44 MB, B: none
  EXPECT_NE(m.Find<DmaControllers>(), nullptr);
  ASSERT_NE(m.Find<Xms>(), nullptr);
  EXPECT_EQ(m.Get<Xms>().size_kb(), 16384u);
  ASSERT_NE(m.Find<SoundBlaster>(), nullptr);
  EXPECT_EQ(m.Get<SoundBlaster>().config().kind, SoundBlasterKind::kSb16);
  ASSERT_NE(m.Find<Printer>(), nullptr);
  EXPECT_TRUE(m.Get<Printer>().Ready());
  EXPECT_EQ(m.Get<Dos>().config().program_path, "C:\\WERTOLAN\\WERTOLAN.EXE");
  EXPECT_EQ(m.Get<Dos>().config().environment,
            (std::vector<std::string>{"TEMP=C:\\TEMP", "BLASTER=A220 I5 D1 H5 T6"}));
}

TEST_F(BuilderTest, LeavesOutWhatTheOptionsTakeAway) {
  NullHost host;
  MachineBuild build =
      BuildMachine(Options({"--no-vga", "--no-mouse", "--sb", "none", "--xms", "0", "--heap", "100"}), host,
                   DateTime{}, install_);
  ASSERT_TRUE(build.machine) << build.error;
  Machine& m = *build.machine;
  EXPECT_EQ(m.Find<Vga>(), nullptr);
  EXPECT_EQ(m.Find<MouseDriver>(), nullptr);
  EXPECT_EQ(m.Find<SoundBlaster>(), nullptr);
  // With --xms 0 the device is still added and merely reports itself as not installed, hence Get
  // here where the devices above are looked up with Find.
  EXPECT_FALSE(m.Get<Xms>().installed());
  EXPECT_FALSE(m.Get<Dos>().config().has_vga);
  // The heap size reaches two places that must agree: DOS holds it in KiB, the heap itself in
  // bytes, 100 * 1024 = 102400.
  EXPECT_EQ(m.Get<Dos>().config().heap_kb, 100u);
  EXPECT_EQ(m.Get<ProgramHeap>().size_bytes(), 100u * 1024);
  EXPECT_FALSE(m.Get<Printer>().Ready());  // no --lpt1: nothing on line
}

TEST_F(BuilderTest, APrinterFolderTakesThePagesAndTheRawStream) {
  NullHost host;
  const fs::path pages = root_ / "wydruki";
  MachineBuild build = BuildMachine(Options({"--printer", pages.string()}), host, DateTime{}, install_);
  ASSERT_TRUE(build.machine) << build.error;
  Printer& printer = build.machine->Get<Printer>();
  EXPECT_TRUE(printer.Ready());
  // After ESC 'K' comes the column count, low byte first: 1 + 0 * 256 = 1, so 0x80 is the only
  // data byte.
  const uint8_t dot[] = {0x1B, 'K', 1, 0, 0x80};  // one column of graphics, then switched off
  EXPECT_EQ(printer.Write(dot, sizeof dot), sizeof dot);
  // No form feed was sent, so the page is still open; destroying the machine is what finishes it.
  // The `printer` reference is dead from here on.
  build.machine.reset();
  EXPECT_TRUE(fs::exists(pages / "page-0001.png"));
  // The raw stream keeps the bytes as sent, control codes included: 5 in all.
  EXPECT_EQ(fs::file_size(pages / "lpt1.raw"), sizeof dot);
  // A folder that cannot be made is refused by name.
  std::ofstream(root_ / "plik") << "x";
  // "plik" is a regular file, so no folder can be created beneath it, whatever rights the tests
  // run with.
  EXPECT_NE(BuildMachine(Options({"--printer", (root_ / "plik" / "x").string()}), host, DateTime{}, install_)
                .error.find("--printer"),
            std::string::npos);
}

TEST_F(BuilderTest, StartsTheClockAtTheGivenMoment) {
  NullHost host;
  DateTime start;
  // One minute before midnight on the last day of a year, a moment where a mistaken field or a
  // premature rollover would show in the date or the count.
  start.year = 1999;
  start.month = 12;
  start.day = 31;
  start.hour = 23;
  start.minute = 59;
  start.second = 0;
  MachineBuild build = BuildMachine(Options({}), host, start, install_);
  ASSERT_TRUE(build.machine) << build.error;
  const Bios& bios = build.machine->Get<Bios>();
  EXPECT_EQ(bios.date().year, 1999);
  // BIOS ticks count from midnight at about 18.2 a second, so 23:59:00 is some 1.57 million ticks.
  EXPECT_EQ(bios.tick_count(), Bios::TicksForTime(23, 59, 0, 0));
}

TEST_F(BuilderTest, UnwritablePrinterFileIsAnError) {
  NullHost host;
  MachineBuild build =
      BuildMachine(Options({"--lpt1", (root_ / "no" / "such" / "dir" / "lpt1.prn").string()}), host, DateTime{},
                   install_);
  EXPECT_FALSE(build.machine);
  EXPECT_NE(build.error.find("--lpt1"), std::string::npos) << build.error;
}

}  // namespace
}  // namespace vpc
