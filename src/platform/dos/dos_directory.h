#pragma once
// INT 21h directory and drive services: make, remove and change directory, the current
// directory of a drive, the current drive. Drive numbers: 0 = A: for 0Eh/19h; for 47h, 0 is
// the current drive and 1 = A:, as DOS numbers them.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_errors.h"

namespace vpc {

DosError DosMakeDir(std::string_view path);    // 39h
DosError DosRemoveDir(std::string_view path);  // 3Ah: kDosRemoveCurrentDirectory for the current one
// 3Bh: sets the current directory of the drive the path names (not the current drive).
DosError DosChangeDir(std::string_view path);
// 47h: the current directory without the drive and the leading "\" ("WERTOLAN\SOUND"; empty
// at the root).
DosError DosGetCurrentDir(uint8_t drive, std::string& path);
uint8_t DosGetDrive();                // 19h
DosError DosSetDrive(uint8_t drive);  // 0Eh: kDosInvalidDrive when the letter is not mapped

}  // namespace vpc
