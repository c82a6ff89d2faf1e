// The program's start-up as a user meets it: every refusal with its message or screen and exit
// code 1, and a start that gets through to the desktop background.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scenario/program_run.h"
#include "scenario/reference_screen.h"
#include "ui/screen.h"

namespace {

using scenario::Differences;
using scenario::ProgramRun;
using scenario::ReferenceScreen;

constexpr char kTempMessage[] = "\a\nBłąd! W twoim systemie nie zdefiniowano zmiennej środowiskowej TEMP.\r\n";

using StartUpTest = ProgramRun;

TEST_F(StartUpTest, WithoutAVgaPrintsTheVgaMessage) {
  EXPECT_EQ(Run({"--no-vga"}, "shot never\n"), 1) << Stderr();
  EXPECT_EQ(Stdout(), "\a\nBłąd VGA.\r\n");
  EXPECT_FALSE(scenario::fs::exists(shots() / "never.png"));
}

struct TempCase {
  const char* name;
  std::vector<std::string> options;
};

class TempRefusalTest : public ProgramRun, public ::testing::WithParamInterface<TempCase> {};

TEST_P(TempRefusalTest, PrintsTheTempMessage) {
  EXPECT_EQ(Run(GetParam().options, ""), 1) << Stderr();
  EXPECT_EQ(Stdout(), kTempMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Temp, TempRefusalTest,
    ::testing::Values(TempCase{"MissingDirectory", {"--env", "TEMP=C:\\NOWHERE"}},
                      TempCase{"UnmappedDrive", {"--env", "TEMP=E:\\TEMP"}},
                      TempCase{"TooLong", {"--env", "TEMP=C:\\TEMP\\" + std::string(300, 'X')}}),
    [](const ::testing::TestParamInfo<TempCase>& info) { return info.param.name; });

TEST_F(StartUpTest, ATempWithoutBackslashInMixedCaseIsAccepted) {
  EXPECT_EQ(Run({"--env", "TEMP=c:\\Temp"}, "key Esc\n"), 0) << Stderr();
  EXPECT_EQ(Stdout(), "");
}

#ifdef WT_HAVE_SDL
TEST_F(StartUpTest, AWindowThatCannotOpenFailsInitGraph) {
  // The SDL front end without any display to open its window on.
  const pid_t pid = StartWindowed({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(Wait(pid), 1) << Stderr();
  EXPECT_EQ(Stdout(), "\a\nBłąd inicjalizacji grafiki.\r\nBłąd: -2;  Graphics hardware not detected\n\r\n");
}
#endif

// Another copy on the same drive holds the host's lock beside the drive folder while it runs.
class RunningCopy {
 public:
  explicit RunningCopy(const scenario::fs::path& drive) {
    fd_ = open((drive.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~RunningCopy() { close(fd_); }

 private:
  int fd_ = -1;
};

// The marker of a copy still running.
TEST_F(StartUpTest, AMarkerInTheTempDirectoryShowsTheSingleInstanceRefusal) {
  LayOutDriveC();
  RunningCopy other(drive_c());
  std::ofstream(drive_c() / "TEMP" / "$D1.TMP") << "";
  ASSERT_EQ(Run({"--audio-out", wav().string()}, "wait 10 ticks\nshot refusal\nkey Enter\nwait 10 ticks\nshot after\n"), 1)
      << Stderr();
  EXPECT_EQ(Stdout(), "");

  ReferenceScreen expected;
  expected.Refusal({
      {5, 15, "\\b\\8Nie możesz uruchamiać kilku programów z pakietu Wertolan jednocześnie!"},
      {5, 30, "\\8Zakończ jeden z programów zanim uruchomisz inny."},
      {5, 65, "\\b\\CUwaga:"},
      {5, 80, "Jeżeli występuje niniejszy komunikat, a ~nie ~uruchamiasz ~jednocześnie"},
      {5, 95, "~kilku ~programów z pakietu Wertolan, to najprawdopodobniej podczas"},
      {5, 110, "poprzedniej sesji program został ~nieprawidłowo ~zamknięty."},
      {5, 125, "W takim przypadku odinstaluj program kasując wszystkie pliki z katalogu"},
      {5, 140, "na który wskazuje zmienna TEMP (najczęściej C:\\WINDOWS\\TEMP)."},
  });
  const vpc::IndexedImage shot = Shot("refusal");
  int differing = 0;
  const std::string where = Differences(shot.pixels, expected.Pixels(), &differing);
  EXPECT_EQ(differing, 0) << where;
  EXPECT_EQ(shot.palette, expected.Palette(DefaultScheme));
  // The key ended the program at once: the script line after it never ran.
  EXPECT_FALSE(scenario::fs::exists(shots() / "after.png"));
  EXPECT_NE(Stderr().find("ended before script line 4"), std::string::npos) << Stderr();

  // The error beep: 700 Hz for four timer ticks.
  const std::vector<int16_t> audio = Audio();
  size_t first = 0, last = 0, rises = 0;
  for (size_t i = 1; i < audio.size(); ++i) {
    if (audio[i] == 0) continue;
    if (!first) first = i;
    last = i;
    if (audio[i] > 0 && audio[i - 1] < 0) ++rises;
  }
  const double seconds = (last - first) / 44100.0;
  EXPECT_NEAR(seconds, 4 * 0.0549, 0.056);
  EXPECT_NEAR(rises / seconds, 700, 10);
  // The marker is left alone: only the user may remove it.
  EXPECT_TRUE(scenario::fs::exists(drive_c() / "TEMP" / "$D1.TMP"));
}

TEST_F(StartUpTest, TheRefusalAlsoEndsOnThePrimaryButton) {
  LayOutDriveC();
  RunningCopy other(drive_c());
  std::ofstream(drive_c() / "TEMP" / "$D1.TMP") << "";
  EXPECT_EQ(Run({}, "wait 5 ticks\nclick 300 300\nwait 10 ticks\nshot after\n"), 1) << Stderr();
  EXPECT_FALSE(scenario::fs::exists(shots() / "after.png"));
}

// A marker that no running copy holds is left over from a crash: it is removed and the program
// starts, so an unclean end never locks the user out.
TEST_F(StartUpTest, AStaleMarkerIsRemovedAndTheProgramStarts) {
  LayOutDriveC();
  std::ofstream(drive_c() / "TEMP" / "$D1.TMP") << "left over";
  EXPECT_EQ(Run({}, "wait 30 ticks\nshot desktop\n"), 0) << Stderr();
  EXPECT_TRUE(scenario::fs::exists(shots() / "desktop.png"));
  EXPECT_FALSE(scenario::fs::exists(drive_c() / "TEMP" / "$D1.TMP"));
}

// Two copies at once: the second finds the first one's lock and is refused; the first one's
// marker stays until it ends.
TEST_F(StartUpTest, ARealSecondCopyIsRefused) {
  LayOutDriveC();
  const scenario::fs::path marker = drive_c() / "TEMP" / "$D1.TMP";
  // The headless clock is virtual: a long wait takes seconds of real time, and the first copy
  // is held still while the second one starts.
  const pid_t first = Start({}, "wait 200000 ticks\n");
  for (int i = 0; i < 500 && !scenario::fs::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(first, SIGSTOP);
  ASSERT_TRUE(scenario::fs::exists(marker));

  const scenario::fs::path second = dir_ / "second";
  scenario::fs::create_directories(second);
  std::ofstream(second / "script.txt") << "wait 10 ticks\nkey Enter\n";
  const pid_t pid = scenario::SpawnWertolan2(
      second, {"--drive", "C=" + drive_c().string(), "--headless", "--script", (second / "script.txt").string(),
               "--shots", second.string()});
  EXPECT_EQ(scenario::WaitForExit(pid), 1) << scenario::ReadAll(second / "stderr.txt");
  EXPECT_TRUE(scenario::fs::exists(marker));

  kill(first, SIGTERM);
  kill(first, SIGCONT);
  EXPECT_EQ(Wait(first), 0) << Stderr();
  EXPECT_FALSE(scenario::fs::exists(marker));
}

TEST_F(StartUpTest, WithoutAMouseShowsTheMouseRefusal) {
  ASSERT_EQ(Run({"--no-mouse"}, "wait 10 ticks\nshot refusal\nkey Space\n"), 1) << Stderr();
  EXPECT_EQ(Stdout(), "");
  ReferenceScreen expected;
  expected.Refusal({{15, 15, "\\b\\8Program pracuje tylko z komputerem wyposażonym w mysz."}});
  int differing = 0;
  const std::string where = Differences(Shot("refusal").pixels, expected.Pixels(), &differing);
  EXPECT_EQ(differing, 0) << where;
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(StartUpTest, TheEndOfTheScriptEndsARefusalToo) {
  EXPECT_EQ(Run({"--no-mouse"}, "wait 10 ticks\n"), 1) << Stderr();
}

}  // namespace
