#pragma once
// The extended-memory driver (XMS 3.0, as HIMEM provides it): memory outside the first
// megabyte, reached only through handles and the driver's move function. The program finds the
// driver through INT 2Fh (AX=4300h installation check, AX=4310h entry point) and calls the
// entry with the function number in AH, as a DOS program does. A size of 0 KiB means no driver
// is installed at all.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/machine/machine.h"

namespace vpc {

// The move record that DS:SI points at for function 0Bh. Handle 0 stands for conventional
// memory; its offset is then a real-mode address, segment in the high word.
struct XmsMoveRecord {
  uint32_t length = 0;
  uint16_t source_handle = 0;
  uint32_t source_offset = 0;
  uint16_t dest_handle = 0;
  uint32_t dest_offset = 0;
};

// The registers of a call to the driver entry. `move` stands for DS:SI (function 0Bh).
struct XmsRegisters {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t dx = 0;
  const XmsMoveRecord* move = nullptr;
};

using XmsDriverEntry = void (*)(XmsRegisters&);

class Xms final : public Device {
 public:
  // Functions (AH).
  static constexpr uint8_t kGetVersion = 0x00;
  static constexpr uint8_t kQueryFree = 0x08;
  static constexpr uint8_t kAllocate = 0x09;
  static constexpr uint8_t kFree = 0x0A;
  static constexpr uint8_t kMove = 0x0B;
  static constexpr uint8_t kLock = 0x0C;
  static constexpr uint8_t kUnlock = 0x0D;
  static constexpr uint8_t kHandleInfo = 0x0E;
  static constexpr uint8_t kReallocate = 0x0F;
  // Error codes (BL).
  static constexpr uint8_t kErrNotImplemented = 0x80;
  static constexpr uint8_t kErrNoMemory = 0xA0;
  static constexpr uint8_t kErrNoHandles = 0xA1;
  static constexpr uint8_t kErrBadHandle = 0xA2;
  static constexpr uint8_t kErrBadSourceHandle = 0xA3;
  static constexpr uint8_t kErrBadSourceOffset = 0xA4;
  static constexpr uint8_t kErrBadDestHandle = 0xA5;
  static constexpr uint8_t kErrBadDestOffset = 0xA6;
  static constexpr uint8_t kErrBadLength = 0xA7;
  static constexpr uint8_t kErrNotLocked = 0xAA;
  static constexpr uint8_t kErrLockFailed = 0xAD;

  static constexpr uint8_t kInstalled = 0x80;  // AL after INT 2Fh AX=4300h
  static constexpr uint16_t kVersion = 0x0300;
  static constexpr uint16_t kDriverRevision = 0x0350;
  static constexpr int kHandles = 32;  // HIMEM's default number of handles

  Xms(Machine& machine, uint32_t size_kb);

  bool installed() const { return size_kb_ > 0; }
  uint32_t size_kb() const { return size_kb_; }
  uint32_t free_kb() const { return size_kb_ - used_kb_; }
  // The driver's dispatcher: function in AH, results in AX/BX/DX as the XMS driver interface defines them.
  void Call(XmsRegisters& regs);
  // The bytes of a block (tests and the host side); empty when the handle is unknown.
  const std::vector<uint8_t>* Block(uint16_t handle) const;

 private:
  void Fail(XmsRegisters& regs, uint8_t error);
  void Allocate(XmsRegisters& regs);
  void Release(XmsRegisters& regs);
  void Move(XmsRegisters& regs);
  void Reallocate(XmsRegisters& regs);
  // Resolves one side of a move: a pointer to `length` bytes, or nullptr when out of range.
  uint8_t* Resolve(uint16_t handle, uint32_t offset, uint32_t length);

  Machine& machine_;
  uint32_t size_kb_;
  uint32_t used_kb_ = 0;
  std::map<uint16_t, std::vector<uint8_t>> blocks_;
};

// INT 2Fh AX=4300h: returns AL, 80h when an XMS driver is installed.
uint8_t XmsInstallationCheck();
// INT 2Fh AX=4310h: the driver's entry point (ES:BX); nullptr when there is no driver.
XmsDriverEntry XmsDriverAddress();

}  // namespace vpc
