#pragma once
// The DOS of the virtual PC: the drives and their current directories, the open files, the
// memory arena with the program's environment and PSP, and the date and time (kept by the BIOS
// clock). The services themselves are free functions in the headers beside this one
// (dos_files.h, dos_directory.h, dos_find.h, dos_disk.h, dos_clock.h, dos_environment.h,
// dos_memory.h); they act on the Dos device of the current machine.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_file_table.h"
#include "platform/dos/dos_memory_arena.h"
#include "platform/machine/machine.h"

namespace vpc {

struct DosConfig {
  std::vector<DriveMapping> drives;  // at least C:
  char current_drive = 'C';
  // "NAME=VALUE" strings in code page 852, in order; the host's own environment is never
  // passed in.
  std::vector<std::string> environment;
  // The program's full DOS path, code page 852 (it follows the environment in the block).
  std::string program_path = "C:\\WERTOLAN\\WERTOLAN.EXE";
  // The program's block in conventional memory: its PSP, then its image (code, data, stack)
  // and its heap (ProgramHeap). What does not fit below 640 KiB is cut from the heap.
  uint32_t program_image_kb = 96;
  uint32_t heap_kb = 400;
  bool upper_memory = true;  // upper memory blocks at D000h-EFFFh
  bool upper_memory_linked = false;
  uint8_t allocation_strategy = kDosFirstFit;
  // INT 10h reports a VGA with a colour display, or no display adapter at all.
  bool has_vga = true;
  int max_handles = 20;  // the PSP's handle table, handles 0-4 included
};

class Dos final : public Device {
 public:
  // DOS 6.22.
  static constexpr uint8_t kVersionMajor = 6;
  static constexpr uint8_t kVersionMinor = 22;
  static constexpr uint16_t kFirstMcb = 0x0250;
  static constexpr uint16_t kDosDataParagraphs = 0x00FF;  // buffers, files, drivers
  static constexpr uint16_t kPspParagraphs = 0x10;
  static constexpr uint32_t kPspTopOfMemory = 0x02;
  static constexpr uint32_t kPspEnvironment = 0x2C;
  static constexpr uint32_t kPspCommandTail = 0x80;
  static constexpr uint64_t kServiceUs = 3;  // what one INT 21h call costs the program

  Dos(Machine& machine, DosConfig config);
  ~Dos() override;

  Machine& machine() { return machine_; }
  const DosConfig& config() const { return config_; }
  DosDrives& drives() { return drives_; }
  DosFileTable& files() { return files_; }
  DosMemoryArena& arena() { return arena_; }

  uint16_t psp_segment() const { return psp_; }
  uint16_t environment_segment() const { return environment_; }
  // The program heap's place inside the program's block.
  uint16_t heap_segment() const { return heap_segment_; }
  uint32_t heap_size_bytes() const { return heap_bytes_; }

  uint8_t allocation_strategy() const { return strategy_; }
  void set_allocation_strategy(uint8_t strategy) { strategy_ = strategy; }

  // The attributes DOS shows for a host entry: directory and read-only from the host, hidden,
  // system and archive from what the program set during this run (archive by default for
  // files, as DOS sets it on every write).
  uint8_t AttributesOf(const std::string& host_path, bool is_directory, bool host_read_only) const;
  void SetExtraAttributes(const std::string& host_path, uint8_t attributes);
  void ForgetAttributes(const std::string& host_path);
  void MoveAttributes(const std::string& from, const std::string& to);

  // The device of the current machine, after the cost of a service call; nullptr without one.
  static Dos* Active(uint64_t cost_us = kServiceUs);

 private:
  void BuildEnvironment(uint16_t mcb, uint16_t paragraphs);

  Machine& machine_;
  DosConfig config_;
  DosDrives drives_;
  DosFileTable files_;
  DosMemoryArena arena_;
  uint16_t psp_ = 0;
  uint16_t environment_ = 0;
  uint16_t heap_segment_ = 0;
  uint32_t heap_bytes_ = 0;
  uint8_t strategy_ = kDosFirstFit;
  std::map<std::string, uint8_t> extra_attributes_;
};

// File attribute bits.
inline constexpr uint8_t kDosAttrReadOnly = 0x01;
inline constexpr uint8_t kDosAttrHidden = 0x02;
inline constexpr uint8_t kDosAttrSystem = 0x04;
inline constexpr uint8_t kDosAttrVolume = 0x08;
inline constexpr uint8_t kDosAttrDirectory = 0x10;
inline constexpr uint8_t kDosAttrArchive = 0x20;

}  // namespace vpc
