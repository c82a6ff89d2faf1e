/*
 * Exercises the program's path helpers: splitting the program path, normalising the temporary
 * directory, joining names to both, and probing, testing and deleting files. SetProgramPath and
 * SetTempDir fill state that ExePath, ExeSubPath and TempPath read later, so a test sets the
 * directories before it builds a path. The pure string tests need no machine. The file helpers run
 * against an emulated DOS whose drives are host folders, so a result can be checked from both
 * sides.
 */
#include "ui/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "codepage/cp852.h"
#include "platform/dos/dos_fixture.h"
#include "ui/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using ui_testing::UiMachineTest;

// The path code works on single bytes of code page 852, so both inputs and expectations go through
// this conversion. "ŻÓŁW" is seven bytes in UTF-8 but four after it.
std::string Cp(const char* utf8) { return codepage::Utf8ToCp852(utf8); }

struct ProgramPathCase {
  const char* path;  // UTF-8
  const char* dir;
  const char* name;
  const char* extension;
};

class ProgramPathTest : public ::testing::TestWithParam<ProgramPathCase> {};

TEST_P(ProgramPathTest, SplitsIntoLowerCaseDirectoryAndCapitalisedName) {
  SetProgramPath(Cp(GetParam().path));
  EXPECT_EQ(ExeDir, Cp(GetParam().dir));
  EXPECT_EQ(ProgramName, Cp(GetParam().name));
  EXPECT_EQ(ProgramExtension, Cp(GetParam().extension));
}

// The directory keeps its final backslash or colon, so a name can be appended directly. The name
// is cut to eight characters, VERYLONGNAME giving "Verylong", while the extension keeps its dot
// and its case. A path without a directory or a dot yields empty parts.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramPathTest,
    ::testing::Values(ProgramPathCase{"C:\\WERTOLAN\\WERTOLAN.EXE", "c:\\wertolan\\", "Wertolan", ".EXE"},
                      ProgramPathCase{"D:\\GRY\\ŻÓŁW\\ŁÓDŹ.EXE", "d:\\gry\\żółw\\", "Łódź", ".EXE"},
                      ProgramPathCase{"C:\\X\\VERYLONGNAME.EXE", "c:\\x\\", "Verylong", ".EXE"},
                      ProgramPathCase{"C:WERT.COM", "c:", "Wert", ".COM"},
                      ProgramPathCase{"WERT", "", "Wert", ""}));

TEST(ProgramPath, AProgramPathOfAnyLengthIsKeptWhole) {
  // The directory is 3 + 300 + 1 = 304 characters, and appending "x.bin" must give 309.
  const std::string dir = "C:\\" + std::string(300, 'A') + "\\";
  SetProgramPath(dir + "W.EXE");
  EXPECT_EQ(ExeDir.size(), dir.size());
  EXPECT_EQ(std::string(ExePath("x.bin")).size(), dir.size() + 5);
}

struct TempCase {
  const char* temp;  // UTF-8; empty = not set
  const char* dir;
};

class TempDirTest : public ::testing::TestWithParam<TempCase> {};

TEST_P(TempDirTest, GetsAFinalBackslashAndLowerCase) {
  SetTempDir(Cp(GetParam().temp));
  EXPECT_EQ(TempDir, Cp(GetParam().dir));
}

// A backslash is added only where one is missing: "C:\TEMP" gains it, "D:\Tmp\" does not get a
// second one.
INSTANTIATE_TEST_SUITE_P(Values, TempDirTest,
                         ::testing::Values(TempCase{"", "c:\\"}, TempCase{"C:\\TEMP", "c:\\temp\\"},
                                           TempCase{"D:\\Tmp\\", "d:\\tmp\\"},
                                           TempCase{"C:\\ŚMIECI\\ŹRÓDŁA", "c:\\śmieci\\źródła\\"},
                                           TempCase{"E:", "e:\\"}));

// Only the stored directories are lower case; names and subdirectories passed in keep their case.
// A null subdirectory adds nothing, and one without a final backslash gets it.
TEST(PathBuilders, JoinTheDirectoriesAndNames) {
  SetProgramPath("C:\\WERTOLAN\\WERTOLAN.EXE");
  SetTempDir("C:\\TEMP");
  EXPECT_STREQ(ExePath("Saper.Gra"), "c:\\wertolan\\Saper.Gra");
  EXPECT_STREQ(ExeSubPath(nullptr, "a.bin"), "c:\\wertolan\\a.bin");
  EXPECT_STREQ(ExeSubPath("SYSDIR\\", "_stop.bin"), "c:\\wertolan\\SYSDIR\\_stop.bin");
  EXPECT_STREQ(ExeSubPath("KALK\\SOUND", "x.wav"), "c:\\wertolan\\KALK\\SOUND\\x.wav");
  EXPECT_STREQ(TempPath("$D1.tmp"), "c:\\temp\\$D1.tmp");
}

// The returned pointers stay in use across calls to the other builders. The pointer in temp is not
// read after the second TempPath call, since that call may overwrite its text.
TEST(PathBuilders, EachBuilderOverwritesOnlyItsOwnResult) {
  SetProgramPath("C:\\W\\W.EXE");
  SetTempDir("C:\\T");
  const char* exe = ExePath("a");
  const char* sub = ExeSubPath("S", "b");
  const char* temp = TempPath("c");
  EXPECT_STREQ(exe, "c:\\w\\a");
  EXPECT_STREQ(sub, "c:\\w\\S\\b");
  EXPECT_STREQ(temp, "c:\\t\\c");
  TempPath("d");
  EXPECT_STREQ(exe, "c:\\w\\a");
}

TEST(PathBuilders, LongTempAndNamesNeverOverflow) {
  SetTempDir("C:\\" + std::string(200, 'T'));
  const std::string name(100, 'N');
  // The result is 3 + 200 + 1 + 100 = 304 characters long.
  EXPECT_EQ(std::string(TempPath(name.c_str())), "c:\\" + std::string(200, 't') + "\\" + name);
}

class FileHelpersTest : public UiMachineTest {
 protected:
  void Write(const std::string& host_name, const std::string& content = "x") {
    vpc::testing::WriteHostFile(HostPath(host_name), content);
  }
};

TEST_F(FileHelpersTest, FileExistsOpensForReadingAndRestoresTheOpenMode) {
  Write("TEMP/HERE.TXT");
  // A value other than the one for reading, so that a helper that changes the mode and forgets to
  // restore it is noticed.
  FileMode = 2;
  EXPECT_TRUE(FileExists("C:\\TEMP\\HERE.TXT"));
  EXPECT_TRUE(FileExists("c:\\temp\\here.txt"));
  EXPECT_FALSE(FileExists("C:\\TEMP\\NONE.TXT"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(nullptr));
  EXPECT_EQ(FileMode, 2);
  // The deletion test expects mode 0 without setting it first.
  FileMode = 0;
}

TEST_F(FileHelpersTest, DeleteFileErasesWhatItCanOpenForWriting) {
  Write("TEMP/$D1.TMP");
  EXPECT_TRUE(DeleteFile("C:\\TEMP\\$D1.TMP"));
  EXPECT_FALSE(fs::exists(HostPath("TEMP/$D1.TMP")));
  EXPECT_FALSE(DeleteFile("C:\\TEMP\\$D1.TMP"));
  EXPECT_FALSE(DeleteFile(nullptr));
  EXPECT_EQ(FileMode, 0);
}

TEST_F(FileHelpersTest, DirWritableProbesTheDirectoryPartAndLeavesNothing) {
  EXPECT_TRUE(DirWritable("C:\\TEMP\\"));
  EXPECT_TRUE(DirWritable("C:\\TEMP\\prefs.prf"));  // the directory part of a file name
  // The probe has to create something to learn whether it can write, so the empty folder shows
  // that it also cleans up.
  EXPECT_TRUE(fs::is_empty(HostPath("TEMP")));
  EXPECT_FALSE(DirWritable("C:\\NOWHERE\\"));
  EXPECT_FALSE(DirWritable("Q:\\"));
}

TEST(FileHelpersReadOnly, DirWritableIsFalseOnAReadOnlyDrive) {
  // Declared before the machine so that it is destroyed after it; the folder must outlast the
  // drive mapped onto it.
  vpc::testing::TempFolder folder;
  vpc::Machine machine;
  vpc::DosConfig config;
  vpc::DriveMapping c{'C', folder.path().string()};
  c.read_only = true;
  config.drives.push_back(c);
  machine.Add(std::make_unique<vpc::Dos>(machine, config));
  EXPECT_FALSE(DirWritable("C:\\"));
  // Written through the host, which the read-only flag of the DOS drive does not affect. The file
  // can then be found for reading, but DeleteFile has to fail and leave it in place.
  vpc::testing::WriteHostFile(folder.path() / "F.TXT", "x");
  EXPECT_TRUE(FileExists("C:\\F.TXT"));
  EXPECT_FALSE(DeleteFile("C:\\F.TXT"));
  EXPECT_TRUE(fs::exists(folder.path() / "F.TXT"));
}

}  // namespace
