/*
 * Builds a small installation tree in a temporary directory, lays out a drive C: folder from it
 * and looks at what was copied, kept or refused. Snapshots of the installation tree taken before
 * and after a layout show that it is left unchanged. Further cases check which folders count as
 * inside a tree, and how the default folder follows the environment. The environment case changes
 * the variables of the whole process, so it puts the saved values back at its end.
 */
#include "frontend/host/drive_layout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vpc {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A snapshot of a tree: every file's relative path, contents and write time.
std::string Snapshot(const fs::path& root) {
  std::ostringstream s;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    s << e.path().lexically_relative(root).string();
    // The write time is included so that a file rewritten with the same contents still changes the
    // snapshot.
    if (e.is_regular_file()) s << "=" << ReadAll(e.path()) << "@" << e.last_write_time().time_since_epoch().count();
    s << "\n";
  }
  return s.str();
}

class DriveLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/wt_layout_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    install_ = root_ / "install";
    WriteAll(install_ / "Saper.Gra", "installed scores");
    WriteAll(install_ / "SYSDIR" / "_stop.bin", "stop picture");
    WriteAll(install_ / "SOUND" / "SYS" / "klik.wav", "click");
    // Installed trees are often read-only.
    fs::permissions(install_ / "Saper.Gra", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  void TearDown() override {
    std::error_code ec;
    // The calls take an error code and so do not throw on a file system error, for instance when
    // SetUp stopped before the file existed.
    fs::permissions(install_ / "Saper.Gra", fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }
  fs::path root_;
  fs::path install_;
};

TEST_F(DriveLayoutTest, FirstUseLaysOutProgramAndTempDirectories) {
  const fs::path drive = root_ / "C";
  const std::string before = Snapshot(install_);
  const LayoutResult r = LayOutDriveC(drive, install_);
  ASSERT_TRUE(r.ok) << r.error;
  // SetUp installs three files at three depths, and each has to arrive at the same relative path
  // under WERTOLAN.
  EXPECT_EQ(r.files_copied, 3);
  EXPECT_TRUE(fs::is_directory(drive / "TEMP"));
  EXPECT_EQ(ReadAll(drive / "WERTOLAN" / "Saper.Gra"), "installed scores");
  EXPECT_EQ(ReadAll(drive / "WERTOLAN" / "SYSDIR" / "_stop.bin"), "stop picture");
  EXPECT_EQ(ReadAll(drive / "WERTOLAN" / "SOUND" / "SYS" / "klik.wav"), "click");
  // The copy of a read-only installed file can be written by the program (a score list).
  EXPECT_NE(fs::status(drive / "WERTOLAN" / "Saper.Gra").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(Snapshot(install_), before);
}

TEST_F(DriveLayoutTest, LaterUseFillsMissingFilesAndKeepsChangedOnes) {
  const fs::path drive = root_ / "C";
  ASSERT_TRUE(LayOutDriveC(drive, install_).ok);
  // The drive now differs from the installation in three ways: one file changed, one removed and
  // one added. Only the removed file may be copied again, so the count below is 1. Copying over
  // the changed file would lose the user's scores.
  WriteAll(drive / "WERTOLAN" / "Saper.Gra", "the user's best ten");
  fs::remove(drive / "WERTOLAN" / "SYSDIR" / "_stop.bin");
  WriteAll(drive / "WERTOLAN" / "own.txt", "mine");
  const std::string install_before = Snapshot(install_);

  const LayoutResult r = LayOutDriveC(drive, install_);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.files_copied, 1);
  EXPECT_EQ(ReadAll(drive / "WERTOLAN" / "Saper.Gra"), "the user's best ten");
  EXPECT_EQ(ReadAll(drive / "WERTOLAN" / "SYSDIR" / "_stop.bin"), "stop picture");
  EXPECT_EQ(ReadAll(drive / "WERTOLAN" / "own.txt"), "mine");
  EXPECT_EQ(Snapshot(install_), install_before);
}

TEST_F(DriveLayoutTest, MissingInstallTreeStillMakesTheDirectories) {
  // An absent installation tree is not an error: the layout succeeds with zero files and still
  // makes both directories.
  const LayoutResult r = LayOutDriveC(root_ / "C", root_ / "nowhere");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.files_copied, 0);
  EXPECT_TRUE(fs::is_directory(root_ / "C" / "WERTOLAN"));
  EXPECT_TRUE(fs::is_directory(root_ / "C" / "TEMP"));
}

TEST_F(DriveLayoutTest, UnwritableDriveIsReported) {
  // A regular file stands where a parent directory is needed, so creating the folder fails
  // whatever rights the test runs with.
  WriteAll(root_ / "file", "x");
  const LayoutResult r = LayOutDriveC(root_ / "file" / "C", install_);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("cannot create"), std::string::npos) << r.error;
}

TEST_F(DriveLayoutTest, InsideFollowsDotDotAndLinks) {
  fs::create_directories(install_ / "sub");
  fs::create_symlink(install_, root_ / "link");
  struct Case {
    fs::path folder;
    bool inside;
  };
  // The paths have to be resolved before they are compared. install/sub/../.. begins with the
  // installation path but leads to its parent, so it is outside. link/sub does not begin with that
  // path but leads into it, so it is inside. A plain comparison of prefixes would also accept
  // "installer".
  const std::vector<Case> cases = {
      {install_, true},
      {install_ / "sub", true},
      {install_ / "sub" / ".." / "..", false},
      {root_ / "link" / "sub", true},
      {root_ / "installer", false},  // a sibling sharing the prefix
      {root_, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInside(c.folder, install_), c.inside) << c.folder;
}

TEST(ProtectedTrees, TheSourceTreeIsProtectedButNotTheBuildTreeInIt) {
  const char* source = std::getenv("WT_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "WT_SOURCE_DIR is set by CTest";
  fs::path tree;
  EXPECT_TRUE(InProtectedTree(fs::path(source) / "src", {}, &tree));
  // On a match the third argument receives the root of the protected tree, not the folder that was
  // asked about.
  EXPECT_EQ(tree, fs::path(source));
  // This test runs from the build tree.
  const fs::path build_folder = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_FALSE(InProtectedTree(build_folder, {}, &tree)) << build_folder;
  // The second argument names a further tree to protect, and it counts even within the build tree,
  // which is otherwise exempt.
  EXPECT_TRUE(InProtectedTree(build_folder / "data", build_folder / "data", &tree));
}

TEST(DefaultDriveC, FollowsXdgDataHomeThenHome) {
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const char* old_home = std::getenv("HOME");
  // The values are copied because setenv and unsetenv may invalidate what getenv returned. After
  // this the two pointers serve only to tell whether a variable was set.
  const std::string saved_xdg = old_xdg ? old_xdg : "";
  const std::string saved_home = old_home ? old_home : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(DefaultDriveCFolder(), fs::path("/data/home/wertolan2/C"));
  // XDG_DATA_HOME takes precedence, so it has to be gone before HOME can decide the result.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(DefaultDriveCFolder(), fs::path("/home/someone/.local/share/wertolan2/C"));
  if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace vpc
