// The player's list: which entries a directory scan keeps, their names and order, the 400-entry
// limit, the date column and the shortening of a long directory path.

#include "sound/sound_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_file_time.h"
#include "platform/dos/program_heap.h"
#include "sound/sound_fixture.h"
#include "ui/text.h"

namespace {

namespace fs = std::filesystem;
using sound_test::Card;
using sound_test::SoundFixture;

// Scans run on a real host directory seen as C:\S, while the entry array and the name copies live
// on the emulated program heap, so that leaks show in MemAvail.
class PlayerListTest : public SoundFixture {
 protected:
  void SetUp() override {
    Boot(Card(vpc::SoundBlasterKind::kSb16));
    // The heap must be added after Boot has set up the machine and before the first GetMem below.
    machine->Add(std::make_unique<vpc::ProgramHeap>(*machine, *dos));
    fs::create_directories(c.path() / "S");
    list.entries = static_cast<PlayerFileEntry*>(vpc::GetMem(sizeof(PlayerFileEntry) * kPlayerListCapacity));
    ASSERT_NE(list.entries, nullptr);
    // Every entry gets its default value first, since FreeListNames and a rescan work on the
    // entries' name pointers.
    for (int i = 0; i < kPlayerListCapacity; ++i) list.entries[i] = PlayerFileEntry{};
    ASSERT_EQ(vpc::DosChangeDir("C:\\S"), vpc::kDosOk);
  }
  void TearDown() override {
    // Names go first, because they are reached through the entries; the array is then freed with
    // the same size it was allocated with.
    FreeListNames(list);
    vpc::FreeMem(list.entries, sizeof(PlayerFileEntry) * kPlayerListCapacity);
  }
  void File(const std::string& name) { std::ofstream(c.path() / "S" / name) << "data"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i) names.emplace_back(list.entries[i].name);
    return names;
  }
  PlayerFileList list;
};

TEST_F(PlayerListTest, DirectoriesFirstThenSoundFilesByNameWithTheCaseRule) {
  for (const char* name : {"a.wav", "B.VOC", "notes.txt", "x.wa", "README", "z.wav"}) File(name);
  fs::create_directories(c.path() / "S" / "sounds");
  fs::create_directories(c.path() / "S" / "_priv");
  const int count = ScanSoundDirectory(".voc;.wav", list);
  // ".wa" occurs in the filter; a file without an extension is no sound file; "." and ".."
  // are not listed.
  const std::vector<std::string> expected = {"Sounds", "_Priv", "a.wav", "b.voc", "x.wa", "z.wav"};
  // The underscore (5Fh) sorts after a capital S (53h) but before a small s (73h), which is why
  // Sounds precedes _Priv.
  EXPECT_EQ(count, 6);
  EXPECT_EQ(Names(), expected);
  // The two directories plus all six files, now including notes.txt and README.
  EXPECT_EQ(ScanSoundDirectory(".*", list), 8) << "any file with the filter .*";
  EXPECT_EQ(ScanSoundDirectory(".voc;.wav", list), 6) << "a rescan frees and replaces the names";
}

TEST_F(PlayerListTest, AtMost400EntriesAreKept) {
  for (int i = 0; i < 405; ++i) File("f" + std::to_string(i) + ".wav");
  // Measured with the entry array already allocated, so the comparison below covers the name
  // copies alone.
  const size_t free_before = vpc::MemAvail();
  EXPECT_EQ(ScanSoundDirectory(".voc;.wav", list), kPlayerListCapacity);
  // TearDown calls this again on the same list, so a second call must find nothing left to free.
  FreeListNames(list);
  EXPECT_EQ(vpc::MemAvail(), free_before) << "every name copy is freed";
}

TEST(PlayerText, TheDateColumnAndTheNameRule) {
  EXPECT_EQ(PlayerDateText(vpc::PackDosDateTime(vpc::DateTime{2000, 3, 5, 10, 20, 30, 0})), "2000:03:05");
  EXPECT_EQ(PlayerListName("SOUNDS", true), "Sounds");
  // A leading underscore is passed over and the letter after it keeps its capital; a lone
  // underscore has no such letter and comes back as it is.
  EXPECT_EQ(PlayerListName("_SYS", true), "_Sys");
  EXPECT_EQ(PlayerListName("A.WAV", false), "a.wav");
  EXPECT_EQ(PlayerListName("_", true), "_");
}

TEST(PlayerText, ALongPathKeepsItsFirstThreeCharactersDotsAndItsEnd) {
  const std::string path = "c:\\wertolan\\sound\\sys\\kalk\\soundmin\\more";
  const int width = 100;
  const std::string fitted = FitPathText(1, width, path);
  EXPECT_LE(TextWidth(1, fitted), width);
  EXPECT_EQ(fitted.substr(0, 6), "c:\\...");
  // After the six characters "c:\..." the rest must be an unbroken tail of the path: a result of
  // 20 characters would end in the path's last 14.
  EXPECT_EQ(path.substr(path.size() - (fitted.size() - 6)), fitted.substr(6)) << fitted;
  EXPECT_EQ(FitPathText(1, 1000, path), path) << "a path that fits stays whole";
  // However narrow the room, at least six characters stay and nothing is written past them.
  EXPECT_EQ(FitPathText(1, 1, path), "c:\\...");
  // With only five characters there is nothing to shorten, so the path is returned whole even at
  // width 1.
  EXPECT_EQ(FitPathText(1, 1, "c:\\ab"), "c:\\ab");
}

}  // namespace
