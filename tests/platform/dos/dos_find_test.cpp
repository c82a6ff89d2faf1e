/*
 * Runs DOS file searches against a host folder that serves as drive C:. The folder is filled first
 * and a machine is booted on it; then DosFindFirst starts a search and DosFindNext continues it.
 * Both work through one DosSearchRec, which holds the current hit and is handed back unchanged to
 * get the next. Find turns a whole search into a list of names and attribute bytes, so order,
 * filtering and spelling are compared in one step.
 */
#include "platform/dos/dos_find.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_file_time.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_fixture.h"

namespace vpc {
namespace {

using testing::WriteHostFile;
namespace fs = std::filesystem;

class DosFindTest : public testing::DosFixture {
 protected:
  // Does not call the fixture's own SetUp, so the machine is booted once, here, with the host
  // files already in place and a volume label set.
  void SetUp() override {
    WriteHostFile(c.path() / "SOUNDS" / "a.wav", "1234");
    WriteHostFile(c.path() / "SOUNDS" / "B.VOC", "12");
    WriteHostFile(c.path() / "SOUNDS" / "notes.txt", "");
    WriteHostFile(c.path() / "SOUNDS" / "x.wa", "");
    WriteHostFile(c.path() / "SOUNDS" / "a very long name.wav", "");  // not 8.3: not listed
    WriteHostFile(c.path() / "SOUNDS" / "x.y.wav", "");               // not 8.3 either
    WriteHostFile(c.path() / "SOUNDS" / "README", "");
    fs::create_directories(c.path() / "SOUNDS" / "more");
    WriteHostFile(c.path() / "ROOT.TXT", "");
    Boot([](DosConfig& config) { config.drives[0].volume_label = "WERTOLAN"; });
  }

  // "NAME attributes" for every entry of a search.
  std::vector<std::string> Find(const std::string& pattern, uint8_t attributes) {
    std::vector<std::string> found;
    DosSearchRec rec;
    // Stops on whatever is not kDosOk, so a wrong path gives the same empty list as a search
    // without matches. Tests of error codes therefore call DosFindFirst directly.
    for (DosError e = DosFindFirst(pattern, attributes, rec); e == kDosOk; e = DosFindNext(rec)) {
      char text[8];
      std::snprintf(text, sizeof(text), " %02X", rec.attributes);
      found.push_back(rec.name + text);
    }
    return found;
  }
};

TEST_F(DosFindTest, ListsDotEntriesFirstThenNamesIn83Form) {
  EXPECT_EQ(Find("C:\\SOUNDS\\*.*", kDosAttrDirectory),
            (std::vector<std::string>{". 10", ".. 10", "A.WAV 20", "B.VOC 20", "MORE 10", "NOTES.TXT 20",
                                      "README 20", "X.WA 20"}));
}

TEST_F(DosFindTest, DirectoriesHiddenAndSystemEntriesNeedTheirBits) {
  ASSERT_EQ(DosSetFileAttributes("C:\\SOUNDS\\B.VOC", kDosAttrHidden), kDosOk);
  // Setting attributes replaces the old ones: the archive bit 20h is gone afterwards, and README
  // reads 05h, system 04h plus read-only 01h.
  ASSERT_EQ(DosSetFileAttributes("C:\\SOUNDS\\README", kDosAttrSystem | kDosAttrReadOnly), kDosOk);
  EXPECT_EQ(Find("C:\\SOUNDS\\*.*", 0), (std::vector<std::string>{"A.WAV 20", "NOTES.TXT 20", "X.WA 20"}));
  // Read-only and archive do not narrow a search; the result is the same as with 0.
  EXPECT_EQ(Find("C:\\SOUNDS\\*.*", kDosAttrReadOnly | kDosAttrArchive),
            (std::vector<std::string>{"A.WAV 20", "NOTES.TXT 20", "X.WA 20"}));
  EXPECT_EQ(Find("C:\\SOUNDS\\*.*", kDosAttrHidden),
            (std::vector<std::string>{"A.WAV 20", "B.VOC 02", "NOTES.TXT 20", "X.WA 20"}));
  // 33h is 20h + 10h + 02h + 01h. The system bit 04h is missing, so README stays out even though
  // its read-only bit is in the mask.
  EXPECT_EQ(Find("C:\\SOUNDS\\*.*", 0x33),  // what the sound-file player asks for
            (std::vector<std::string>{". 10", ".. 10", "A.WAV 20", "B.VOC 02", "MORE 10", "NOTES.TXT 20",
                                      "X.WA 20"}));
  EXPECT_EQ(Find("C:\\SOUNDS\\README", kDosAttrSystem), (std::vector<std::string>{"README 05"}));
}

TEST_F(DosFindTest, WildcardsSelectNames) {
  EXPECT_EQ(Find("C:\\SOUNDS\\*.WAV", 0), (std::vector<std::string>{"A.WAV 20"}));
  EXPECT_EQ(Find("c:\\sounds\\?.*", 0), (std::vector<std::string>{"A.WAV 20", "B.VOC 20", "X.WA 20"}));
  // A pattern without a dot has a blank extension, and README is the one ordinary file here that
  // has none.
  EXPECT_EQ(Find("C:\\SOUNDS\\*", 0), (std::vector<std::string>{"README 20"}));
  EXPECT_EQ(Find("C:\\SOUNDS\\NOTES.TXT", 0), (std::vector<std::string>{"NOTES.TXT 20"}));
}

TEST_F(DosFindTest, TheVolumeLabelIsInTheRootWhenAskedFor) {
  // The label bit on its own shuts out ordinary files, so ROOT.TXT is missing here; 3Fh lists it
  // beside the label.
  EXPECT_EQ(Find("C:\\*.*", kDosAttrVolume), (std::vector<std::string>{"WERTOLAN 08"}));
  EXPECT_EQ(Find("C:\\*.*", 0x3F), (std::vector<std::string>{"WERTOLAN 08", "ROOT.TXT 20", "SOUNDS 10"}));
  EXPECT_EQ(Find("C:\\SOUNDS\\*.*", kDosAttrVolume), (std::vector<std::string>{}));
}

TEST_F(DosFindTest, ReportsSizeTimeAndErrors) {
  DosSearchRec rec;
  ASSERT_EQ(DosFindFirst("C:\\SOUNDS\\A.WAV", 0, rec), kDosOk);
  EXPECT_EQ(rec.size, 4u);
  EXPECT_EQ(DosFindNext(rec), kDosNoMoreFiles);
  EXPECT_EQ(DosFindFirst("C:\\SOUNDS\\*.XYZ", 0, rec), kDosNoMoreFiles);
  // A missing directory, or a path that ends without a name, is a path error; a good directory
  // without a match is kDosNoMoreFiles, even on the first call.
  EXPECT_EQ(DosFindFirst("C:\\NOWHERE\\*.*", 0, rec), kDosPathNotFound);
  EXPECT_EQ(DosFindFirst("C:\\SOUNDS\\", 0, rec), kDosPathNotFound);

  uint16_t handle = 0, done = 0;
  ASSERT_EQ(DosCreate("C:\\SOUNDS\\NEW.DAT", 0, handle), kDosOk);
  DosWrite(handle, "abc", 3, done);
  DosClose(handle);
  ASSERT_EQ(DosFindFirst("C:\\SOUNDS\\NEW.DAT", 0, rec), kDosOk);
  EXPECT_EQ(rec.time, PackDosDateTime({2000, 9, 7, 12, 0, 0, 0}));  // the machine's clock
}

// The search must not resume by counting entries: once A.WAV is deleted, B.VOC moves to the front,
// and going on with "the second entry" would skip it.
TEST_F(DosFindTest, DeletingWhileSearchingLosesNoEntry) {
  std::vector<std::string> found;
  DosSearchRec rec;
  for (DosError e = DosFindFirst("C:\\SOUNDS\\*.*", 0, rec); e == kDosOk; e = DosFindNext(rec)) {
    found.push_back(rec.name);
    EXPECT_EQ(DosDelete("C:\\SOUNDS\\" + rec.name), kDosOk);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"A.WAV", "B.VOC", "NOTES.TXT", "README", "X.WA"}));
}

TEST_F(DosFindTest, SearchesTheCurrentDirectoryAndKeepsToItsOwn) {
  ASSERT_EQ(DosChangeDir("SOUNDS"), kDosOk);
  DosSearchRec rec;
  ASSERT_EQ(DosFindFirst("*.VOC", 0, rec), kDosOk);
  EXPECT_EQ(rec.name, "B.VOC");
  // Reuses the record of the *.VOC search, which starts afresh. The first hit is A.WAV, so B.VOC
  // must follow; a search that moved to the root would meet ROOT.TXT instead.
  ASSERT_EQ(DosFindFirst("*.*", 0, rec), kDosOk);
  ASSERT_EQ(DosChangeDir("\\"), kDosOk);  // a search goes on where it started
  ASSERT_EQ(DosFindNext(rec), kDosOk);
  EXPECT_EQ(rec.name, "B.VOC");
}

}  // namespace
}  // namespace vpc
