// A file the program creates or truncates is replaced whole when it is closed: until then the
// old contents stay, and a crash, a kill or a failing commit never leaves a torn file.
#include "platform/dos/dos_file_replace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/dos/dos_files.h"
#include "platform/dos/dos_find.h"
#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

using testing::ReadHostFile;
using testing::WriteHostFile;
namespace fs = std::filesystem;

// Drives the DOS file calls and looks at the same folder from two sides: the host listing shows
// every entry, temporaries included, while the DOS search shows what a program would see. Created
// files gather their contents in a temporary file, and closing the handle moves it over the real
// name. The fixture tests follow the order create, write, close, and break it off at different
// points by a commit fault, a kill or the end of the machine. The last test calls the open and
// commit steps directly, without a machine.
class DosFileReplaceTest : public testing::DosFixture {
 protected:
  // The host entries of C:\, by name.
  std::vector<std::string> HostNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(c.path())) names.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The names a DOS directory search shows in C:\.
  std::vector<std::string> DosNames() const {
    std::vector<std::string> names;
    DosSearchRec rec;
    // Any result but kDosOk ends the loop, so an empty folder simply gives an empty list.
    for (DosError error = DosFindFirst("C:\\*.*", 0, rec); error == kDosOk; error = DosFindNext(rec)) {
      names.push_back(rec.name);
    }
    return names;
  }
  // The length is passed as 16 bits, so text must stay below 64 KiB. A failed ASSERT leaves only
  // this helper, and the calling test goes on.
  static void Write(uint16_t handle, const std::string& text) {
    uint16_t done = 0;
    ASSERT_EQ(DosWrite(handle, text.data(), static_cast<uint16_t>(text.size()), done), kDosOk);
    ASSERT_EQ(done, text.size());
  }
};

TEST_F(DosFileReplaceTest, TheOldContentsStayUntilTheCloseReplacesThemWhole) {
  WriteHostFile(c.path() / "SAPER.GRA", "old list");
  uint16_t handle = 0;
  ASSERT_EQ(DosCreate("C:\\SAPER.GRA", 0, handle), kDosOk);
  Write(handle, "new ");
  EXPECT_EQ(ReadHostFile(c.path() / "SAPER.GRA"), "old list");
  EXPECT_EQ(DosNames(), std::vector<std::string>{"SAPER.GRA"});  // the temporary file is not listed
  Write(handle, "list, longer");
  uint32_t position = 0;  // the handle reads its own new contents
  // After two writes the position stands at 16, behind the new contents, so the read needs the
  // seek back to the start.
  ASSERT_EQ(DosSeek(handle, 0, DosSeekOrigin::kStart, position), kDosOk);
  char head[4] = {};
  uint16_t done = 0;
  ASSERT_EQ(DosRead(handle, head, 4, done), kDosOk);
  EXPECT_EQ(std::string(head, done), "new ");
  ASSERT_EQ(DosClose(handle), kDosOk);
  EXPECT_EQ(ReadHostFile(c.path() / "SAPER.GRA"), "new list, longer");
  EXPECT_EQ(HostNames(), std::vector<std::string>{"SAPER.GRA"});
}

TEST_F(DosFileReplaceTest, ANewFileAppearsOnlyWhenItIsClosed) {
  uint16_t handle = 0;
  ASSERT_EQ(DosCreate("C:\\PREFS.PRF", 0, handle), kDosOk);
  Write(handle, "prefs");
  EXPECT_FALSE(fs::exists(c.path() / "PREFS.PRF"));
  // The data already written sits in a temporary file at this point, yet the DOS search must not
  // show it.
  EXPECT_TRUE(DosNames().empty());
  ASSERT_EQ(DosClose(handle), kDosOk);
  EXPECT_EQ(HostNames(), std::vector<std::string>{"PREFS.PRF"});
  EXPECT_EQ(ReadHostFile(c.path() / "PREFS.PRF"), "prefs");
}

// The DOS name matches the host file regardless of case. The replacement has to take the existing
// spelling, or a case-sensitive host would end up with both Sound.prf and SOUND.PRF. A rename also
// brings the mode of the temporary file along, so the old 0640 must be carried over to it.
TEST_F(DosFileReplaceTest, AReplacedFileKeepsItsHostNameAndMode) {
  WriteHostFile(c.path() / "Sound.prf", "old");
  ASSERT_EQ(::chmod((c.path() / "Sound.prf").c_str(), 0640), 0);
  uint16_t handle = 0;
  ASSERT_EQ(DosCreate("C:\\SOUND.PRF", 0, handle), kDosOk);
  Write(handle, "new");
  ASSERT_EQ(DosClose(handle), kDosOk);
  EXPECT_EQ(HostNames(), std::vector<std::string>{"Sound.prf"});
  EXPECT_EQ(ReadHostFile(c.path() / "Sound.prf"), "new");
  struct stat info;
  ASSERT_EQ(::stat((c.path() / "Sound.prf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(DosFileReplaceTest, AFailingCommitKeepsTheOldFileAndReportsAWriteFault) {
  WriteHostFile(c.path() / "PARKOTEK.GRA", "old list");
  // The fault strikes at the commit, so the writes still succeed and the error first appears in
  // the result of DosClose.
  dos->files().set_commit_fault(true);
  uint16_t handle = 0;
  ASSERT_EQ(DosCreate("C:\\PARKOTEK.GRA", 0, handle), kDosOk);
  Write(handle, "torn");
  EXPECT_EQ(DosClose(handle), kDosWriteFault);
  EXPECT_EQ(ReadHostFile(c.path() / "PARKOTEK.GRA"), "old list");
  // The second round has no old file to keep, so a failed commit must leave no entry at all.
  ASSERT_EQ(DosCreate("C:\\NEW.GRA", 0, handle), kDosOk);
  Write(handle, "torn");
  EXPECT_EQ(DosClose(handle), kDosWriteFault);
  EXPECT_EQ(HostNames(), std::vector<std::string>{"PARKOTEK.GRA"});  // nothing left behind
  // A failing close still releases the handle, so closing it again reports an invalid handle
  // instead of retrying the commit.
  EXPECT_EQ(DosClose(handle), kDosInvalidHandle);                     // the handle is free again

  dos->files().set_commit_fault(false);
  ASSERT_EQ(DosCreate("C:\\PARKOTEK.GRA", 0, handle), kDosOk);
  Write(handle, "new list");
  EXPECT_EQ(DosClose(handle), kDosOk);
  EXPECT_EQ(ReadHostFile(c.path() / "PARKOTEK.GRA"), "new list");
}

TEST_F(DosFileReplaceTest, AProgramKilledBetweenWriteAndCloseLeavesTheOldFile) {
  WriteHostFile(c.path() / "SAPER.GRA", std::string(250, 'o'));
  // The threadsafe style starts the child as a fresh process instead of continuing from a bare
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // SIGKILL cannot be caught, so neither DosClose nor a destructor gets to run. Only 125 bytes are
  // written against the old 250, so a file overwritten in place would differ in both length and
  // contents.
  const auto killed_mid_write = [] {
    uint16_t handle = 0, done = 0;
    const std::string half(125, 'n');
    DosCreate("C:\\SAPER.GRA", 0, handle);
    DosWrite(handle, half.data(), 125, done);
    ::raise(SIGKILL);
  };
  EXPECT_EXIT(killed_mid_write(), ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(ReadHostFile(c.path() / "SAPER.GRA"), std::string(250, 'o'));
  EXPECT_EQ(DosNames(), std::vector<std::string>{"SAPER.GRA"});  // a stray temporary is never listed
}

TEST_F(DosFileReplaceTest, FilesStillOpenWhenTheMachineEndsAreCommittedWhole) {
  WriteHostFile(c.path() / "PRINT.PRF", "old");
  uint16_t handle = 0;
  ASSERT_EQ(DosCreate("C:\\PRINT.PRF", 0, handle), kDosOk);
  Write(handle, "new");
  dos = nullptr;
  // The handle is never passed to DosClose; destroying the machine is what commits the file.
  machine.reset();
  EXPECT_EQ(ReadHostFile(c.path() / "PRINT.PRF"), "new");
  EXPECT_EQ(HostNames(), std::vector<std::string>{"PRINT.PRF"});
}

TEST(DosReplacementTest, AFailedRenameRemovesTheTemporaryFile) {
  testing::TempFolder folder;
  const std::string target = (folder.path() / "missing" / "FILE.DAT").string();
  std::string temp;
  // The temporary file is created in the target's own folder, which keeps the later rename within
  // one file system, so a missing folder already fails here.
  EXPECT_EQ(OpenReplacement(target, 0644, temp), -1);  // no folder to put it in
  const std::string real = (folder.path() / "FILE.DAT").string();
  const int fd = OpenReplacement(real, 0644, temp);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fs::path(temp).parent_path(), folder.path());
  fs::create_directory(real);  // a directory in the way: the rename fails
  // With an entry inside, the directory cannot be replaced as an empty one might be, so the target
  // stays blocked.
  fs::create_directory(fs::path(real) / "x");
  EXPECT_FALSE(CommitReplacement(fd, temp, real));
  ::close(fd);
  EXPECT_FALSE(fs::exists(temp));
}

}  // namespace
}  // namespace vpc
