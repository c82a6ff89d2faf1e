#pragma once
// DOS error codes as INT 21h returns them in AX with the carry flag set (the numbers a Pascal
// program sees in DosError and IOResult). 0 is success.

#include <cstdint>

namespace vpc {

using DosError = uint16_t;

inline constexpr DosError kDosOk = 0;
inline constexpr DosError kDosInvalidFunction = 1;
inline constexpr DosError kDosFileNotFound = 2;
inline constexpr DosError kDosPathNotFound = 3;
inline constexpr DosError kDosTooManyOpenFiles = 4;
inline constexpr DosError kDosAccessDenied = 5;
inline constexpr DosError kDosInvalidHandle = 6;
inline constexpr DosError kDosMemoryBlocksDestroyed = 7;
inline constexpr DosError kDosInsufficientMemory = 8;
inline constexpr DosError kDosInvalidBlock = 9;
inline constexpr DosError kDosInvalidAccessCode = 12;
inline constexpr DosError kDosInvalidData = 13;
inline constexpr DosError kDosInvalidDrive = 15;
inline constexpr DosError kDosRemoveCurrentDirectory = 16;
inline constexpr DosError kDosNotSameDevice = 17;
inline constexpr DosError kDosNoMoreFiles = 18;
inline constexpr DosError kDosWriteFault = 29;
inline constexpr DosError kDosReadFault = 30;
inline constexpr DosError kDosFileExists = 80;
inline constexpr DosError kDosNegativeSeek = 131;

}  // namespace vpc
