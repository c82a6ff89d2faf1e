// System information: the CMOS read through its ports, the memory figures, the floppy and
// operating-system texts, the drive probe and the drive lines of the window.

#include "systools/system_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/program_heap.h"
#include "platform/video/video_fixture.h"
#include "systools/systools_fixture.h"
#include "ui/text_convert.h"

namespace systools_testing {
namespace {

using SystemInfoTest = SystoolsTest;

// The fixture's CMOS is set up with 640 kB of base and 15360 kB of extended memory, and every
// figure but the free one follows from these two.
TEST_F(SystemInfoTest, MemoryFiguresComeFromTheCmosRegisters) {
  // The base size is a 16-bit count of kilobytes, low byte first: 0x80 + 0x02 * 256 = 640, and 640
  // * 1024 = 655360 bytes.
  EXPECT_EQ(CmosRead(0x15), 0x80);
  EXPECT_EQ(CmosRead(0x16), 0x02);
  EXPECT_EQ(CmosRead(0x10), 0x45);  // A: 1.44 MB, B: 2.88 MB
  const MemoryFigures m = ReadMemoryFigures();
  EXPECT_EQ(m.conventional_bytes, 655360u);
  EXPECT_EQ(IntToTextSeparated(static_cast<int32_t>(m.conventional_bytes)), "655.360");
  EXPECT_EQ(m.extended_bytes, 15360u * 1024);
  // The total also counts the 384 kB between 640 kB and 1 MB: 640 + 384 + 15360 = 16384 kB, a
  // round 16 MB.
  EXPECT_EQ(m.total_bytes, 655360u + 15360u * 1024 + 393216u);
  EXPECT_EQ(m.free_bytes, vpc::MemAvail());
}

TEST(SystemInfoTextTest, EveryFloppyCodeHasAText) {
  const std::vector<std::string> expected = {"Nie zainstalowana", "5.25\" 360 kB", "5.25\" 1.2 MB",
                                             "3.5\"  720 kB",      "3.5\"  1.4 MB", "3.5\"  2.88 MB"};
  // A drive's type is one half of the byte at 0x10, so 16 codes are possible; 6 to 15 must give
  // the fallback text instead of reading past the known ones.
  for (uint8_t code = 0; code < 16; ++code) {
    const std::string text = codepage::Cp852ToUtf8(FloppyTypeText(code));
    EXPECT_EQ(text, code < expected.size() ? expected[code] : "Nieznany typ") << int{code};
  }
}

TEST(SystemInfoTextTest, TheOperatingSystemLineFollowsTheHostKind) {
  // The index is the host kind. Only kinds 0 and 1 show the version passed in; the others ignore
  // the 6 and 22.
  const std::vector<std::string> expected = {
      "Dos wersja: 6.22.",           "Windows 3.1x sesja Dos'a 6.22.", "Windows 95/98 bez środowiska API.",
      "Windows 95/98 sesja Dos'a.",  "Nieznany system operacyjny.",    "Windows NT 4.0.",
      "Windows 2000.",               "Nieznany system operacyjny."};
  for (uint8_t kind = 0; kind < expected.size(); ++kind) {
    EXPECT_EQ(codepage::Cp852ToUtf8(OperatingSystemLine(kind, 6, 22)), expected[kind]) << int{kind};
  }
  EXPECT_EQ(OperatingSystemLine(0, 7, 10), "Dos wersja: 7.10.");
}

TEST_F(SystemInfoTest, DrivesReportSizeFreeSpaceAndWritability) {
  struct Expected {
    uint8_t drive;
    bool present;
    bool writable;
    uint32_t size_kb;
    uint32_t free_kb;
  };
  // Drive numbers count from A: as 1, so 3 is C: and 5 is E:. Sizes are in kilobytes: 100 MiB
  // gives 102400 and 650 MiB gives 665600. An absent drive reports zeros.
  for (const Expected& e : {Expected{3, true, true, 102400, 30720}, Expected{4, false, false, 0, 0},
                            Expected{5, true, false, 665600, 0}, Expected{6, false, false, 0, 0}}) {
    const DriveLine line = ProbeDrive(e.drive);
    EXPECT_EQ(line.present, e.present) << int{e.drive};
    EXPECT_EQ(line.writable, e.writable) << int{e.drive};
    EXPECT_EQ(line.size_kb, e.size_kb) << int{e.drive};
    EXPECT_EQ(line.free_kb, e.free_kb) << int{e.drive};
  }
  EXPECT_FALSE(std::filesystem::exists(HostPath("__TEST.$$$")));
}

TEST_F(SystemInfoTest, TheProbeLeavesAUsersFileOfItsNameAlone) {
  const std::string contents = "the user's own notes";
  // The stream is a temporary, so the file is written out and closed before the probe runs.
  std::ofstream(HostPath("__TEST.$$$"), std::ios::binary) << contents;
  EXPECT_TRUE(ProbeDrive(3).writable);
  std::ifstream in(HostPath("__TEST.$$$"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), contents);
}

TEST_F(SystemInfoTest, TheWindowListsThePresentDrivesOnTheirFixedLines) {
  // While the window waits for input (after the speed test's four seconds), the screen is
  // read; then Esc closes the window.
  ScreenPoint client{};
  std::vector<std::vector<std::string>> lines;
  uint32_t free_c_kb = 0;  // the window's own save file takes room on C:
  // The step is queued first because SystemInfoRun returns only once the window is closed. It must
  // take its copies while the window is open, since the client corner comes from the current view
  // port.
  Then(5'000'000, [&] {
    client = ClientToScreen(0, 0);
    vpc::DosDiskSpace space;
    vpc::DosDiskFree(3, space);
    free_c_kb = space.free_bytes() / 1024;
    for (int n = 3; n <= 7; ++n) lines.push_back(Region(14 * n + 127, client));
  });
  Esc();
  SystemInfoRun(0);
  // Also proves that the scripted step ran; the rows are indexed below.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(TopWindow, nullptr);

  // The expected lines, drawn where the window's client area was.
  vpc::SetViewPort(client.x, client.y, 639, 479, false);
  struct Row {
    int n;
    const char* name;
    const char* size;
    std::string free;
  };
  // A figure below the configured 30720 kB shows that the line must hold the live value.
  ASSERT_LT(free_c_kb, 30720u);
  for (const Row& r : {Row{3, "Dysk (C:)", "102.400 kB", IntToTextSeparated(static_cast<int32_t>(free_c_kb)) + " kB."}, Row{4, nullptr, nullptr, ""},
                       Row{5, "CDRom (E:)", "665.600 kB", "0 kB."}, Row{6, nullptr, nullptr, ""},
                       Row{7, nullptr, nullptr, ""}}) {
    // Each drive owns its row, C: at 14 * 3 + 127 = 169, and an absent drive leaves its row blank
    // instead of moving the later ones up.
    const int y = 14 * r.n + 127;
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(0, y, 200, y + 13);
    if (r.name != nullptr) {
      DrawText(0, 5, y, r.name);
      DrawText(0, 73, y, r.size);
      DrawText(0, 142, y, r.free);
    }
    EXPECT_EQ(lines[static_cast<size_t>(r.n - 3)], Region(y, client)) << "drive line " << r.n;
  }
}

}  // namespace
}  // namespace systools_testing
