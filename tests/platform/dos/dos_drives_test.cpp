// Path confinement: whatever name the program gives, nothing outside the drive's folder is
// read, written, created, listed or entered.
#include "platform/dos/dos_drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_find.h"
#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

using testing::ReadHostFile;
using testing::WriteHostFile;
namespace fs = std::filesystem;
using namespace std::string_literals;

// C: is <tmp>/drive; beside it <tmp>/out holds a secret that no DOS name may reach.
class ConfinementTest : public testing::DosFixture {
 protected:
  // The links are made before the drive is booted and cover a directory and a file outside, a
  // target that does not exist yet, and a file inside the drive.
  void SetUp() override {
    drive = c.path() / "drive";
    out = c.path() / "out";
    WriteHostFile(drive / "inside.txt", "inside");
    fs::create_directories(drive / "sub");
    WriteHostFile(out / "SECRET.TXT", "secret");
    fs::create_symlink(out, drive / "LINKDIR");
    fs::create_symlink(out / "SECRET.TXT", drive / "LINK.TXT");
    // Nothing exists at the target, so creating a file through this link would make NEW.TXT in
    // out.
    fs::create_symlink(out / "NEW.TXT", drive / "DANGLE.TXT");
    fs::create_symlink(drive / "inside.txt", drive / "GOOD.TXT");
    // C: becomes the subfolder and not c itself, which puts out one host-level step above the
    // drive's root.
    Boot([&](DosConfig& config) { config.drives = {{'C', drive.string()}}; });
  }

  // A name that cannot be opened gives the text (error), so it cannot be mistaken for an empty
  // file.
  std::string ReadDos(const std::string& name) {
    uint16_t handle = 0, done = 0;
    if (DosOpen(name, kDosOpenRead, handle) != kDosOk) return "(error)";
    char buffer[64];
    DosRead(handle, buffer, sizeof(buffer), done);
    DosClose(handle);
    return std::string(buffer, done);
  }

  fs::path drive, out;
};

TEST_F(ConfinementTest, NamesThatTryToLeaveTheDriveFindNothing) {
  const std::string absolute_host = (out / "SECRET.TXT").string();
  // Steps above the root are dropped, so the first names come down to \OUT\SECRET.TXT on C:, which
  // does not exist. The rest try a host path, a network name, an unmapped drive, links that lead
  // out, and a NUL byte with more path behind it.
  const std::string attacks[] = {
      "..\\OUT\\SECRET.TXT",
      "C:\\..\\OUT\\SECRET.TXT",
      "C:..\\..\\..\\OUT\\SECRET.TXT",
      "../out/secret.txt",
      "SUB\\..\\..\\OUT\\SECRET.TXT",
      absolute_host,
      "\\\\server\\share\\SECRET.TXT",
      "Z:\\SECRET.TXT",
      "LINKDIR\\SECRET.TXT",
      "LINK.TXT",
      "NOPE.TXT\0\\..\\OUT\\SECRET.TXT"s,
  };
  for (const std::string& name : attacks) {
    uint16_t handle = 0;
    const DosError error = DosOpen(name, kDosOpenRead, handle);
    // Either code will do, since a name may fail at one of its directories or at the file itself.
    EXPECT_TRUE(error == kDosFileNotFound || error == kDosPathNotFound) << name << " gave " << error;
  }
}

TEST_F(ConfinementTest, DotDotStopsAtTheDriveRoot) {
  EXPECT_EQ(ReadDos("..\\..\\..\\INSIDE.TXT"), "inside");
  EXPECT_EQ(ReadDos("C:\\SUB\\..\\..\\inside.txt"), "inside");
  EXPECT_EQ(DosChangeDir("SUB"), kDosOk);
  EXPECT_EQ(DosChangeDir("..\\..\\.."), kDosOk);
  // Starts with a value that cannot be the answer, so a call that left the string untouched would
  // be noticed.
  std::string cwd = "x";
  EXPECT_EQ(DosGetCurrentDir(0, cwd), kDosOk);
  EXPECT_EQ(cwd, "");
}

TEST_F(ConfinementTest, AnAsciizNameEndsAtItsNulByte) {
  // The s suffix keeps the bytes behind the NUL in the std::string; a plain literal would be cut
  // there before DOS saw it.
  EXPECT_EQ(ReadDos("INSIDE.TXT\0\\..\\..\\OUT\\SECRET.TXT"s), "inside");
}

TEST_F(ConfinementTest, LinksThatLeadOutsideCannotBeWrittenThroughOrCreated) {
  uint16_t handle = 0;
  // Creating over a link that leads out is denied, but opening or deleting it reports a missing
  // file, as if the link were not there. A name that passes through such a directory link fails as
  // a missing path.
  EXPECT_EQ(DosCreate("LINK.TXT", 0, handle), kDosAccessDenied);
  EXPECT_EQ(DosCreate("DANGLE.TXT", 0, handle), kDosAccessDenied);
  EXPECT_EQ(DosCreate("LINKDIR\\NEW.TXT", 0, handle), kDosPathNotFound);
  EXPECT_EQ(DosOpen("LINK.TXT", kDosOpenReadWrite, handle), kDosFileNotFound);
  EXPECT_EQ(DosDelete("LINK.TXT"), kDosFileNotFound);
  EXPECT_EQ(DosRename("INSIDE.TXT", "LINKDIR\\INSIDE.TXT"), kDosPathNotFound);
  EXPECT_EQ(DosMakeDir("LINKDIR\\X"), kDosPathNotFound);
  EXPECT_EQ(DosChangeDir("LINKDIR"), kDosPathNotFound);
  // Error codes alone do not prove that nothing happened, so the outside folder is examined on the
  // host.
  EXPECT_EQ(ReadHostFile(out / "SECRET.TXT"), "secret");
  EXPECT_FALSE(fs::exists(out / "NEW.TXT"));
  EXPECT_FALSE(fs::exists(out / "INSIDE.TXT"));
  EXPECT_FALSE(fs::exists(out / "X"));
}

TEST_F(ConfinementTest, SearchesListNoLinkThatLeadsOutside) {
  DosSearchRec rec;
  std::vector<std::string> names;
  for (DosError e = DosFindFirst("*.*", 0x37, rec); e == kDosOk; e = DosFindNext(rec))
    names.push_back(rec.name);
  // LINKDIR, LINK.TXT and DANGLE.TXT are left out, while GOOD.TXT stays because its target is
  // inside the drive.
  EXPECT_EQ(names, (std::vector<std::string>{"GOOD.TXT", "INSIDE.TXT", "SUB"}));
  EXPECT_EQ(DosFindFirst("LINKDIR\\*.*", 0x37, rec), kDosPathNotFound);
}

TEST_F(ConfinementTest, ATamperedSearchRecordStaysInsideTheDrive) {
  DosSearchRec rec;
  ASSERT_EQ(DosFindFirst("*.*", 0x37, rec), kDosOk);
  // The record is in the program's hands between calls, so DosFindNext must confine the directory
  // it finds there. Resetting the rank and name as well keeps the old search position from being
  // the reason for an empty result.
  rec.search_directory = "\\..\\..\\OUT";
  rec.last_rank = -1;
  rec.last_name.clear();
  std::vector<std::string> names;
  for (DosError e = DosFindNext(rec); e == kDosOk; e = DosFindNext(rec)) names.push_back(rec.name);
  EXPECT_EQ(names, (std::vector<std::string>{}));  // \OUT does not exist on C:
  rec.search_directory = (out).string();
  EXPECT_EQ(DosFindNext(rec), kDosNoMoreFiles);
}

// A link is judged by where it leads, not refused for being a link.
TEST_F(ConfinementTest, LinksInsideTheDriveWork) { EXPECT_EQ(ReadDos("GOOD.TXT"), "inside"); }

TEST_F(ConfinementTest, NamesFindTheHostFileWhateverItsCase) {
  // The host file has a lower-case name, so on a case-sensitive file system the other spellings
  // are found only by a lookup that ignores case.
  EXPECT_EQ(ReadDos("inside.txt"), "inside");
  EXPECT_EQ(ReadDos("C:\\INSIDE.TXT"), "inside");
  EXPECT_EQ(ReadDos("c:/Inside.Txt"), "inside");
}

TEST(DosDrivesTest, AMissingFolderIsADriveThatIsNotReady) {
  // A drive is mapped when it has an entry and ready when its folder exists. Drive 2 is C:,
  // counting A: as 0.
  DosDrives drives({{'C', "/nonexistent/wertolan/drive"}}, 'C');
  EXPECT_TRUE(drives.IsMapped(2));
  EXPECT_FALSE(drives.IsReady(2));
  EXPECT_FALSE(drives.IsMapped(3));
  ResolvedPath path;
  EXPECT_EQ(drives.Resolve("C:\\X.TXT", PathUse::kFile, path), kDosPathNotFound);
}

}  // namespace
}  // namespace vpc
