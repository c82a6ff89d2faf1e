#pragma once
// INT 21h file services: create, open, read, write, seek, close, delete, rename, attributes
// and file times. Names are DOS paths in code page 852 ("C:\TEMP\PREFS.PRF", "..\X.DAT",
// "LPT1"), relative to the current drive and directory; each call returns a DOS error code
// (0 = success, dos_errors.h) and acts on the Dos device of the current machine.
//
// The devices CON, NUL, PRN and LPT1 can be opened by name in any directory; LPT1 writes to the
// Printer device. Handles 0-4 are open from the start (console in and out, error, auxiliary,
// printer). A new file is created on the host under its DOS name in upper case.

#include <cstdint>
#include <string_view>

#include "platform/dos/dos_errors.h"

namespace vpc {

// Open modes (AL of 3Dh); the sharing bits above them are accepted and ignored.
inline constexpr uint8_t kDosOpenRead = 0;
inline constexpr uint8_t kDosOpenWrite = 1;
inline constexpr uint8_t kDosOpenReadWrite = 2;

enum class DosSeekOrigin : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

// 3Ch: creates the file or truncates an existing one; the handle is open for reading and
// writing. `attributes`: read-only, hidden, system, archive.
DosError DosCreate(std::string_view path, uint8_t attributes, uint16_t& handle);
// 5Bh: as DosCreate, but kDosFileExists when the file is already there.
DosError DosCreateNew(std::string_view path, uint8_t attributes, uint16_t& handle);
// 3Dh.
DosError DosOpen(std::string_view path, uint8_t mode, uint16_t& handle);
// 3Fh: `done` < `count` at the end of the file.
DosError DosRead(uint16_t handle, void* buffer, uint16_t count, uint16_t& done);
// 40h: `done` < `count` when the disk is full. A count of 0 cuts (or extends) the file at the
// current position, as DOS does.
DosError DosWrite(uint16_t handle, const void* data, uint16_t count, uint16_t& done);
// 42h. A position before the start of the file is refused (kDosNegativeSeek); the position
// stays where it was.
DosError DosSeek(uint16_t handle, int32_t offset, DosSeekOrigin origin, uint32_t& position);
// 3Eh: a file that was written gets the machine's date and time as its modification time.
DosError DosClose(uint16_t handle);
// 41h (no wildcards).
DosError DosDelete(std::string_view path);
// 56h: on the same drive; a file may move to another directory, a directory only be renamed.
DosError DosRename(std::string_view from, std::string_view to);
// 4300h / 4301h (the directory and volume bits cannot be set; a directory keeps no read-only
// bit, which would not stop anything on DOS).
DosError DosGetFileAttributes(std::string_view path, uint8_t& attributes);
DosError DosSetFileAttributes(std::string_view path, uint8_t attributes);
// 5700h / 5701h: the packed date and time of an open file (dos_file_time.h).
DosError DosGetFileTime(uint16_t handle, uint32_t& packed);
DosError DosSetFileTime(uint16_t handle, uint32_t packed);

}  // namespace vpc
