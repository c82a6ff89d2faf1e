/*
 * Tests making, entering, removing and querying directories on emulated drives backed by host
 * folders. The folder behind C: is c, so a test can prepare it or look at it directly on the host.
 * Relative names start from a drive's current directory, which the calls themselves change, so
 * their order within a test matters.
 */
#include "platform/dos/dos_directory.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_files.h"
#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

namespace fs = std::filesystem;

class DosDirectoryTest : public testing::DosFixture {
 protected:
  // Drive 0 means the current drive here and 1 means A:, whereas DosGetDrive and DosSetDrive count
  // A: as 0. C: is therefore 3 for this call and 2 for those.
  std::string Cwd(uint8_t drive = 0) {
    std::string path;
    EXPECT_EQ(DosGetCurrentDir(drive, path), kDosOk);
    return path;
  }
};

TEST_F(DosDirectoryTest, MakeChangeAndRemoveDirectories) {
  EXPECT_EQ(DosMakeDir("C:\\WERTOLAN"), kDosOk);
  EXPECT_TRUE(fs::is_directory(c.path() / "WERTOLAN"));
  EXPECT_EQ(DosMakeDir("wertolan"), kDosAccessDenied);
  EXPECT_EQ(DosMakeDir("NONE\\SUB"), kDosPathNotFound);
  EXPECT_EQ(DosMakeDir("wertolan\\sound"), kDosOk);
  EXPECT_EQ(DosChangeDir("Wertolan\\Sound"), kDosOk);
  // The path comes back in upper case, without drive letter or leading backslash; at the root it
  // is empty.
  EXPECT_EQ(Cwd(), "WERTOLAN\\SOUND");
  EXPECT_EQ(DosChangeDir(".."), kDosOk);
  EXPECT_EQ(Cwd(3), "WERTOLAN");                          // 3 = C:
  EXPECT_EQ(DosRemoveDir("WERTOLAN"), kDosPathNotFound);  // C:\WERTOLAN\WERTOLAN
  // WERTOLAN still contains SOUND, yet the answer is that it is the current directory: that error
  // takes precedence over the one for a directory that is not empty.
  EXPECT_EQ(DosRemoveDir("C:\\WERTOLAN"), kDosRemoveCurrentDirectory);
  EXPECT_EQ(DosChangeDir("SOUND"), kDosOk);
  EXPECT_EQ(DosRemoveDir("C:\\WERTOLAN"), kDosAccessDenied);  // not empty
  EXPECT_EQ(DosRemoveDir("C:\\WERTOLAN\\SOUND"), kDosRemoveCurrentDirectory);
  EXPECT_EQ(DosChangeDir("\\"), kDosOk);
  EXPECT_EQ(Cwd(), "");
  EXPECT_EQ(DosRemoveDir("WERTOLAN\\SOUND"), kDosOk);
  EXPECT_EQ(DosRemoveDir("WERTOLAN\\SOUND"), kDosPathNotFound);
  EXPECT_EQ(DosChangeDir("MISSING"), kDosPathNotFound);
  EXPECT_EQ(DosChangeDir(""), kDosPathNotFound);
}

TEST_F(DosDirectoryTest, AFileIsNotADirectory) {
  uint16_t handle = 0;
  ASSERT_EQ(DosCreate("FILE.TXT", 0, handle), kDosOk);
  DosClose(handle);
  EXPECT_EQ(DosChangeDir("FILE.TXT"), kDosPathNotFound);
  EXPECT_EQ(DosRemoveDir("FILE.TXT"), kDosPathNotFound);
  EXPECT_EQ(DosMakeDir("FILE.TXT"), kDosAccessDenied);
}

TEST_F(DosDirectoryTest, EachDriveKeepsItsOwnCurrentDirectory) {
  testing::TempFolder d;
  fs::create_directories(d.path() / "DATA");
  fs::create_directories(c.path() / "TEMP");
  Boot([&](DosConfig& config) { config.drives.push_back({'D', d.path().string()}); });
  EXPECT_EQ(DosGetDrive(), 2);
  EXPECT_EQ(DosChangeDir("D:\\DATA"), kDosOk);  // changes D:'s directory, not the drive
  EXPECT_EQ(DosGetDrive(), 2);
  EXPECT_EQ(DosChangeDir("TEMP"), kDosOk);
  EXPECT_EQ(Cwd(), "TEMP");
  EXPECT_EQ(Cwd(4), "DATA");
  EXPECT_EQ(DosSetDrive(3), kDosOk);
  EXPECT_EQ(DosGetDrive(), 3);
  EXPECT_EQ(Cwd(), "DATA");
  EXPECT_EQ(DosSetDrive(5), kDosInvalidDrive);  // F: is not mapped
  EXPECT_EQ(DosGetDrive(), 3);
  std::string path;
  EXPECT_EQ(DosGetCurrentDir(6, path), kDosInvalidDrive);
  EXPECT_EQ(DosChangeDir("F:\\"), kDosPathNotFound);
}

TEST_F(DosDirectoryTest, TheCurrentDirectoryIsLimitedToWhatDosCanHold) {
  std::string path = "C:";
  for (int i = 0; i < 7; ++i) {
    path += "\\DIRNAME" + std::to_string(i);
    ASSERT_EQ(DosMakeDir(path), kDosOk);
  }
  EXPECT_EQ(DosChangeDir(path), kDosOk);  // 7 × 9 − 1 = 62 characters
  path += "\\X";
  // With \X the path grows to 64 characters. Such a directory can be made, but not entered.
  ASSERT_EQ(DosMakeDir(path), kDosOk);
  EXPECT_EQ(DosChangeDir(path), kDosPathNotFound);
}

}  // namespace
}  // namespace vpc
