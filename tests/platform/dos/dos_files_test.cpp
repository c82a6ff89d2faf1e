/*
 * Runs DOS file calls against a machine whose drive C: is a host folder, then checks both the
 * answers and what lies on the host. The fixture boots a new machine before each test; tests that
 * need other drive settings boot again over the same folder. Calls return an error code and pass
 * the handle, byte count or position through an out parameter, so a call can succeed and still do
 * less than was asked. Handles lead to host files or to devices such as the printer and the
 * console.
 */
#include "platform/dos/dos_files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <vector>

#include "platform/dos/console.h"
#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_file_time.h"
#include "platform/dos/dos_find.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/printer.h"

namespace vpc {
namespace {

using testing::ReadHostFile;
using testing::WriteHostFile;
namespace fs = std::filesystem;

class DosFilesTest : public testing::DosFixture {
 protected:
  // Creates `name` with `content` through DOS.
  void MakeFile(const std::string& name, const std::string& content) {
    // The ASSERTs leave only this helper, so after a failure the calling test still runs on. An
    // existing file is emptied by DosCreate, and the content must stay below 65536 bytes because
    // the count is 16 bits wide.
    uint16_t handle = 0, done = 0;
    ASSERT_EQ(DosCreate(name, 0, handle), kDosOk) << name;
    ASSERT_EQ(DosWrite(handle, content.data(), static_cast<uint16_t>(content.size()), done), kDosOk);
    ASSERT_EQ(DosClose(handle), kDosOk);
  }
  // Does a single read from the current position, which moves on by the bytes read. Anything past
  // 256 bytes is left unread, so the tests keep their contents short.
  std::string ReadAll(uint16_t handle) {
    char buffer[256];
    uint16_t done = 0;
    EXPECT_EQ(DosRead(handle, buffer, sizeof(buffer), done), kDosOk);
    return std::string(buffer, done);
  }
};

TEST_F(DosFilesTest, WritesSeeksAndReadsBack) {
  uint16_t handle = 0, done = 0;
  uint32_t position = 0;
  ASSERT_EQ(DosCreate("C:\\DATA.BIN", 0, handle), kDosOk);
  EXPECT_GE(handle, 5);  // 0-4 are the standard devices
  ASSERT_EQ(DosWrite(handle, "0123456789", 10, done), kDosOk);
  EXPECT_EQ(done, 10);
  EXPECT_EQ(DosSeek(handle, 0, DosSeekOrigin::kStart, position), kDosOk);
  EXPECT_EQ(ReadAll(handle), "0123456789");
  // The read above left the position at 10, so -3 gives 7.
  EXPECT_EQ(DosSeek(handle, -3, DosSeekOrigin::kCurrent, position), kDosOk);
  EXPECT_EQ(position, 7u);
  EXPECT_EQ(ReadAll(handle), "789");
  EXPECT_EQ(DosSeek(handle, -4, DosSeekOrigin::kEnd, position), kDosOk);
  EXPECT_EQ(position, 6u);
  // A target before the start of the file is refused. The position must remain 6 for the next read
  // to return the last four bytes.
  EXPECT_EQ(DosSeek(handle, -7, DosSeekOrigin::kStart, position), kDosNegativeSeek);
  EXPECT_EQ(ReadAll(handle), "6789");  // the position stayed
  EXPECT_EQ(DosClose(handle), kDosOk);
  EXPECT_EQ(ReadHostFile(c.path() / "DATA.BIN"), "0123456789");
}

TEST_F(DosFilesTest, NewFilesGetTheirDosNameOnTheHostAndExistingOnesAreReused) {
  MakeFile("saper.gra", "new");
  EXPECT_TRUE(fs::exists(c.path() / "SAPER.GRA"));
  // The host name has mixed case. DOS names ignore case, so the create below must find this file
  // and empty it instead of adding a second one beside it.
  WriteHostFile(c.path() / "Prefs.Prf", "old contents");
  MakeFile("PREFS.PRF", "fresh");
  EXPECT_EQ(ReadHostFile(c.path() / "Prefs.Prf"), "fresh");
  EXPECT_FALSE(fs::exists(c.path() / "PREFS.PRF"));
  uint16_t handle = 0;
  EXPECT_EQ(DosCreateNew("prefs.prf", 0, handle), kDosFileExists);
}

TEST_F(DosFilesTest, OpenModesAndHandlesAreChecked) {
  MakeFile("A.TXT", "abc");
  fs::create_directories(c.path() / "DIR");
  uint16_t handle = 0, done = 0;
  char byte = 0;
  // The file exists, so only the access code can be the reason for the refusal.
  EXPECT_EQ(DosOpen("A.TXT", 3, handle), kDosInvalidAccessCode);
  EXPECT_EQ(DosOpen("MISSING.TXT", kDosOpenRead, handle), kDosFileNotFound);
  EXPECT_EQ(DosOpen("NODIR\\A.TXT", kDosOpenRead, handle), kDosPathNotFound);
  EXPECT_EQ(DosOpen("DIR", kDosOpenRead, handle), kDosAccessDenied);
  // Wildcards belong to searches. An open with one fails as a bad path, although A?.TXT could
  // match no file either.
  EXPECT_EQ(DosOpen("A?.TXT", kDosOpenRead, handle), kDosPathNotFound);

  ASSERT_EQ(DosOpen("A.TXT", kDosOpenRead | 0x40, handle), kDosOk);  // sharing bits ignored
  EXPECT_EQ(DosWrite(handle, "x", 1, done), kDosAccessDenied);
  DosClose(handle);
  ASSERT_EQ(DosOpen("A.TXT", kDosOpenWrite, handle), kDosOk);
  EXPECT_EQ(DosRead(handle, &byte, 1, done), kDosAccessDenied);
  EXPECT_EQ(DosClose(handle), kDosOk);
  uint32_t position = 0;
  // The variable still holds the number of the closed handle, so these calls use a stale entry,
  // while 99 lies past the end of the table.
  EXPECT_EQ(DosClose(handle), kDosInvalidHandle);
  EXPECT_EQ(DosRead(handle, &byte, 1, done), kDosInvalidHandle);
  EXPECT_EQ(DosWrite(99, &byte, 1, done), kDosInvalidHandle);
  EXPECT_EQ(DosSeek(handle, 0, DosSeekOrigin::kStart, position), kDosInvalidHandle);
}

TEST_F(DosFilesTest, TheHandleTableHasTwentyEntries) {
  MakeFile("A.TXT", "abc");
  // Opens the same file until DOS refuses and keeps the numbers, so that one particular entry can
  // be freed later.
  std::vector<uint16_t> handles;
  uint16_t handle = 0;
  while (DosOpen("A.TXT", kDosOpenRead, handle) == kDosOk) handles.push_back(handle);
  EXPECT_EQ(handles.size(), 15u);  // 20 less the five standard handles
  // The loop ends on any error, so the call is repeated to pin down which one it was.
  EXPECT_EQ(DosOpen("A.TXT", kDosOpenRead, handle), kDosTooManyOpenFiles);
  EXPECT_EQ(DosCreate("B.TXT", 0, handle), kDosTooManyOpenFiles);
  // A create that finds no free handle must fail before it touches the host, or an empty file
  // would stay behind.
  EXPECT_FALSE(fs::exists(c.path() / "B.TXT"));
  DosClose(handles[3]);
  EXPECT_EQ(DosOpen("A.TXT", kDosOpenRead, handle), kDosOk);
  // The closed entry is the only free one, so the next open has to take it.
  EXPECT_EQ(handle, handles[3]);
}

TEST_F(DosFilesTest, AReadOnlyFileCanOnlyBeRead) {
  MakeFile("RO.TXT", "keep");
  ASSERT_EQ(DosSetFileAttributes("RO.TXT", kDosAttrReadOnly), kDosOk);
  uint8_t attributes = 0;
  EXPECT_EQ(DosGetFileAttributes("ro.txt", attributes), kDosOk);
  EXPECT_EQ(attributes, kDosAttrReadOnly);
  uint16_t handle = 0;
  EXPECT_EQ(DosOpen("RO.TXT", kDosOpenReadWrite, handle), kDosAccessDenied);
  // Creating over an existing file would empty it, so the read-only attribute has to block this as
  // well as writing and deleting.
  EXPECT_EQ(DosCreate("RO.TXT", 0, handle), kDosAccessDenied);
  EXPECT_EQ(DosDelete("RO.TXT"), kDosAccessDenied);
  ASSERT_EQ(DosOpen("RO.TXT", kDosOpenRead, handle), kDosOk);
  EXPECT_EQ(ReadAll(handle), "keep");
  DosClose(handle);
  // Setting attributes replaces the old ones, so asking for archive alone clears read-only and the
  // delete can succeed.
  EXPECT_EQ(DosSetFileAttributes("RO.TXT", kDosAttrArchive), kDosOk);
  EXPECT_EQ(DosDelete("RO.TXT"), kDosOk);
}

TEST_F(DosFilesTest, CreatingWithTheReadOnlyAttributeStillGivesAWritableHandle) {
  uint16_t handle = 0, done = 0;
  ASSERT_EQ(DosCreate("LOCKED.DAT", kDosAttrReadOnly | kDosAttrHidden, handle), kDosOk);
  // The attribute binds later opens, not the handle that created the file. Otherwise a program
  // could never fill a file it creates as read-only.
  EXPECT_EQ(DosWrite(handle, "data", 4, done), kDosOk);
  EXPECT_EQ(done, 4);
  DosClose(handle);
  uint8_t attributes = 0;
  EXPECT_EQ(DosGetFileAttributes("LOCKED.DAT", attributes), kDosOk);
  // The archive bit was not asked for; it is added to a file that has been created and written.
  EXPECT_EQ(attributes, kDosAttrReadOnly | kDosAttrHidden | kDosAttrArchive);
  EXPECT_EQ(DosCreate("VOLUME", kDosAttrVolume, handle), kDosAccessDenied);
}

TEST_F(DosFilesTest, ADirectoryCanBeHiddenButStaysWritable) {
  fs::create_directories(c.path() / "DIR");
  ASSERT_EQ(DosSetFileAttributes("DIR", kDosAttrHidden | kDosAttrReadOnly), kDosOk);
  uint8_t attributes = 0;
  EXPECT_EQ(DosGetFileAttributes("DIR", attributes), kDosOk);
  // The read-only request is accepted but dropped, and the directory bit is reported without
  // having been set. Creating a file inside then shows that the host folder can still be written
  // to.
  EXPECT_EQ(attributes, kDosAttrDirectory | kDosAttrHidden);
  MakeFile("DIR\\INSIDE.TXT", "x");
  EXPECT_EQ(DosSetFileAttributes("DIR\\INSIDE.TXT", kDosAttrDirectory), kDosAccessDenied);
}

TEST_F(DosFilesTest, AReadOnlyDriveRefusesEveryChange) {
  // The contents are put there from the host side, since DOS will refuse to create them. Booting
  // again replaces the machine but keeps the folder.
  WriteHostFile(c.path() / "A.TXT", "abc");
  fs::create_directories(c.path() / "DIR");
  // The adjustment runs after C: has been added to the configuration, so drives[0] is C:.
  Boot([](DosConfig& config) { config.drives[0].read_only = true; });
  uint16_t handle = 0;
  EXPECT_EQ(DosCreate("NEW.TXT", 0, handle), kDosAccessDenied);
  EXPECT_EQ(DosOpen("A.TXT", kDosOpenWrite, handle), kDosAccessDenied);
  EXPECT_EQ(DosDelete("A.TXT"), kDosAccessDenied);
  EXPECT_EQ(DosRename("A.TXT", "B.TXT"), kDosAccessDenied);
  EXPECT_EQ(DosMakeDir("NEWDIR"), kDosAccessDenied);
  EXPECT_EQ(DosRemoveDir("DIR"), kDosAccessDenied);
  EXPECT_EQ(DosSetFileAttributes("A.TXT", kDosAttrHidden), kDosAccessDenied);
  EXPECT_EQ(DosOpen("A.TXT", kDosOpenRead, handle), kDosOk);
  EXPECT_EQ(ReadAll(handle), "abc");
  EXPECT_FALSE(fs::exists(c.path() / "NEW.TXT"));
}

TEST_F(DosFilesTest, AFullDiskGivesShortWritesAndDeletingGivesTheSpaceBack) {
  Boot([](DosConfig& config) {
    config.drives[0].free_bytes = 100;
    config.drives[0].total_bytes = 1 << 20;
  });
  uint16_t handle = 0, done = 0;
  const std::string data(150, 'x');
  ASSERT_EQ(DosCreate("BIG.DAT", 0, handle), kDosOk);
  // A full disk is not an error here. The call returns kDosOk and only the count tells: 150 bytes
  // asked for, 100 written, then 0 of the next 10.
  EXPECT_EQ(DosWrite(handle, data.data(), 150, done), kDosOk);
  EXPECT_EQ(done, 100);  // what fitted
  EXPECT_EQ(DosWrite(handle, data.data(), 10, done), kDosOk);
  EXPECT_EQ(done, 0);
  uint32_t position = 0;
  // Bytes 40 to 49 lie inside the 100 already stored, so the file does not grow and the full disk
  // does not matter.
  DosSeek(handle, 40, DosSeekOrigin::kStart, position);
  EXPECT_EQ(DosWrite(handle, data.data(), 10, done), kDosOk);
  EXPECT_EQ(done, 10);  // overwriting needs no new space
  DosClose(handle);
  EXPECT_EQ(fs::file_size(c.path() / "BIG.DAT"), 100u);
  // Drives count from 0 for A:, so 2 is C:.
  EXPECT_EQ(*dos->drives().fake_free_bytes(2), 0u);
  ASSERT_EQ(DosDelete("BIG.DAT"), kDosOk);
  EXPECT_EQ(*dos->drives().fake_free_bytes(2), 100u);
}

TEST_F(DosFilesTest, WritingNothingCutsTheFileAtThePosition) {
  MakeFile("CUT.TXT", "0123456789");
  uint16_t handle = 0, done = 0;
  uint32_t position = 0;
  ASSERT_EQ(DosOpen("CUT.TXT", kDosOpenReadWrite, handle), kDosOk);
  DosSeek(handle, 4, DosSeekOrigin::kStart, position);
  // In DOS a write of zero bytes sets the file's length to the current position, here 4. No bytes
  // are read, so the buffer may be null.
  EXPECT_EQ(DosWrite(handle, nullptr, 0, done), kDosOk);
  DosClose(handle);
  EXPECT_EQ(ReadHostFile(c.path() / "CUT.TXT"), "0123");
}

TEST_F(DosFilesTest, DeleteAndRenameFollowDosRules) {
  MakeFile("A.TXT", "a");
  MakeFile("B.TXT", "b");
  fs::create_directories(c.path() / "SUB");
  fs::create_directories(c.path() / "OTHER");
  EXPECT_EQ(DosDelete("MISSING.TXT"), kDosFileNotFound);
  EXPECT_EQ(DosDelete("*.TXT"), kDosPathNotFound);
  EXPECT_EQ(DosDelete("SUB"), kDosAccessDenied);
  EXPECT_EQ(DosRename("MISSING.TXT", "C.TXT"), kDosFileNotFound);
  // The target differs from B.TXT only in case, so it counts as existing, and a rename must not
  // overwrite it.
  EXPECT_EQ(DosRename("A.TXT", "b.txt"), kDosAccessDenied);
  // A file may move to another directory of the same drive by being renamed; the same request for
  // a directory is refused below.
  EXPECT_EQ(DosRename("A.TXT", "SUB\\MOVED.TXT"), kDosOk);
  EXPECT_EQ(ReadHostFile(c.path() / "SUB" / "MOVED.TXT"), "a");
  EXPECT_EQ(DosRename("SUB", "RENAMED"), kDosOk);
  EXPECT_TRUE(fs::exists(c.path() / "RENAMED" / "MOVED.TXT"));
  EXPECT_EQ(DosRename("RENAMED", "OTHER\\INNER"), kDosAccessDenied);  // directories do not move
  EXPECT_EQ(DosDelete("b.TXT"), kDosOk);
  EXPECT_FALSE(fs::exists(c.path() / "B.TXT"));
}

TEST_F(DosFilesTest, RenameStaysOnOneDrive) {
  testing::TempFolder d;
  // D: needs a folder of its own, so that the drive letter is what makes the rename fail.
  Boot([&](DosConfig& config) { config.drives.push_back({'D', d.path().string()}); });
  MakeFile("A.TXT", "a");
  EXPECT_EQ(DosRename("C:\\A.TXT", "D:\\A.TXT"), kDosNotSameDevice);
}

TEST_F(DosFilesTest, AWrittenFileGetsTheMachinesDateAndTime) {
  MakeFile("STAMP.TXT", "x");
  uint16_t handle = 0;
  uint32_t packed = 0;
  ASSERT_EQ(DosOpen("STAMP.TXT", kDosOpenRead, handle), kDosOk);
  EXPECT_EQ(DosGetFileTime(handle, packed), kDosOk);
  // This is the time the fixture gives the BIOS at boot. DOS stores seconds in steps of two, so a
  // little machine time passing before the write does not show.
  EXPECT_EQ(packed, PackDosDateTime({2000, 9, 7, 12, 0, 0, 0}));
  DosClose(handle);

  // The seconds are even, so they survive the packing unchanged. The write comes before the time
  // is set, so closing must not stamp the file again.
  const uint32_t chosen = PackDosDateTime({1999, 3, 5, 10, 5, 50, 0});
  uint16_t done = 0;
  ASSERT_EQ(DosOpen("STAMP.TXT", kDosOpenWrite, handle), kDosOk);
  DosWrite(handle, "y", 1, done);
  EXPECT_EQ(DosSetFileTime(handle, chosen), kDosOk);
  DosClose(handle);  // a time the program set is kept
  ASSERT_EQ(DosOpen("STAMP.TXT", kDosOpenRead, handle), kDosOk);
  DosGetFileTime(handle, packed);
  EXPECT_EQ(packed, chosen);
}

TEST_F(DosFilesTest, DeviceNamesReachTheDevices) {
  Printer& printer = machine->Add(std::make_unique<Printer>(*machine));
  printer.CaptureToMemory();
  Console& console = machine->Add(std::make_unique<Console>(*machine));
  std::string screen;
  // The sink collects text as the host sees it, already converted to UTF-8.
  console.SetSink([&](std::string_view text) { screen += text; });

  uint16_t handle = 0, done = 0;
  ASSERT_EQ(DosOpen("LPT1", kDosOpenWrite, handle), kDosOk);
  EXPECT_EQ(DosWrite(handle, "\x1B@", 2, done), kDosOk);
  DosClose(handle);
  // The device name wins over the rest of the path: neither the missing directory nor the
  // extension turns this into a disk file.
  ASSERT_EQ(DosCreate("C:\\NODIR\\..\\PRN.TXT", 0, handle), kDosOk);  // any extension
  EXPECT_EQ(DosWrite(handle, "\x0C", 1, done), kDosOk);
  DosClose(handle);
  EXPECT_EQ(DosWrite(DosFileTable::kStdPrn, "!", 1, done), kDosOk);
  // Bytes sent through LPT1, through PRN.TXT and through the standard printer handle arrive at one
  // printer in the order they were written.
  EXPECT_EQ(std::string(printer.captured().begin(), printer.captured().end()), "\x1B@\x0C!");

  ASSERT_EQ(DosOpen("CON", kDosOpenWrite, handle), kDosOk);
  // The literal is split because d is a hex digit and would otherwise become part of the \xA5
  // escape. Bytes 88h and A5h are ł and ą in code page 852.
  EXPECT_EQ(DosWrite(handle,
                     "B\x88\xA5"
                     "d ",
                     5, done),
            kDosOk);
  EXPECT_EQ(DosWrite(DosFileTable::kStdOut, "VGA.", 4, done), kDosOk);
  EXPECT_EQ(screen,
            "B\xC5\x82\xC4\x85"
            "d VGA.");  // "Błąd VGA."

  ASSERT_EQ(DosOpen("NUL", kDosOpenReadWrite, handle), kDosOk);
  EXPECT_EQ(DosWrite(handle, "gone", 4, done), kDosOk);
  EXPECT_EQ(done, 4);
  // NUL accepts all four bytes and keeps none, so reading it gives end of file at once.
  EXPECT_EQ(ReadAll(handle), "");
  EXPECT_EQ(DosOpen("COM1", kDosOpenWrite, handle), kDosAccessDenied);
  EXPECT_FALSE(fs::exists(c.path() / "PRN.TXT"));
  EXPECT_FALSE(fs::exists(c.path() / "NUL"));
}

TEST_F(DosFilesTest, APrinterThatIsNotReadyIsAWriteFault) {
  uint16_t handle = 0, done = 0;
  // Opening succeeds without a printer; the fault appears only when a byte is written.
  ASSERT_EQ(DosOpen("LPT1", kDosOpenWrite, handle), kDosOk);
  EXPECT_EQ(DosWrite(handle, "x", 1, done), kDosWriteFault);  // no printer at all
  machine->Add(std::make_unique<Printer>(*machine));          // one without a sink
  EXPECT_EQ(DosWrite(handle, "x", 1, done), kDosWriteFault);
  EXPECT_EQ(done, 0);
}

// Only regular files and directories are the drive's: a FIFO would block the program on
// opening, a socket cannot be read, and a file beyond 2 GiB is more than DOS can address.
TEST_F(DosFilesTest, WhatIsNotAPlainFileOrIsTooLargeIsNeitherListedNorOpened) {
  // Hides the fixture's folder object behind its path, hence the explicit this.
  const fs::path c = this->c.path();
  ASSERT_EQ(::mkfifo((c / "PIPE.HYP").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // The zeroed address supplies the terminator after the copied path, and the length check below
  // makes sure there is room for it.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string sock_path = (c / "SOCK.TXT").string();
  ASSERT_LT(sock_path.size(), sizeof(address.sun_path));
  std::copy(sock_path.begin(), sock_path.end(), address.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Sparse: no disk space is used.
  WriteHostFile(c / "HUGE.BIN", "");
  // 5 GiB cut to 32 bits would look like 1 GiB, so this size also catches a check made on a
  // truncated value.
  fs::resize_file(c / "HUGE.BIN", uint64_t{5} << 30);
  WriteHostFile(c / "EDGE.BIN", "");
  // A file of exactly the limit is still accepted, which fixes the comparison at its edge.
  fs::resize_file(c / "EDGE.BIN", kDosMaxFileBytes);

  uint16_t handle = 0;
  for (const char* name : {"C:\\PIPE.HYP", "C:\\SOCK.TXT", "C:\\HUGE.BIN"}) {
    EXPECT_EQ(DosOpen(name, kDosOpenRead, handle), kDosFileNotFound) << name;
    // Creating is refused with a different code than opening: the name is taken on the host, and
    // what holds it must not be replaced.
    EXPECT_EQ(DosCreate(name, 0, handle), kDosAccessDenied) << name;
  }
  ASSERT_EQ(DosOpen("C:\\EDGE.BIN", kDosOpenRead, handle), kDosOk);
  EXPECT_EQ(DosClose(handle), kDosOk);

  DosSearchRec rec;
  std::vector<std::string> listed;
  for (DosError e = DosFindFirst("C:\\*.*", 0, rec); e == kDosOk; e = DosFindNext(rec)) listed.push_back(rec.name);
  // Comparing the whole list shows that the pipe, the socket and the oversized file are left out
  // while the file at the limit is kept.
  EXPECT_EQ(listed, std::vector<std::string>{"EDGE.BIN"});
  ::close(sock);
}

}  // namespace
}  // namespace vpc
