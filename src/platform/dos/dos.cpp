/*
 * Lays out DOS memory for one running program and keeps the file attributes that are recorded
 * beside the host's own. The constructor stacks blocks upwards from the first MCB: DOS data, the
 * environment, then the program's block with PSP, image and heap. Each block's segment follows
 * from the sizes before it, so the environment is measured before anything above it is placed.
 * Recorded attributes live in a map keyed by host path, which has to be kept in step when files
 * are renamed or deleted.
 */
#include "platform/dos/dos.h"

#include <algorithm>

#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint32_t kParagraphsPerKb = 64;
constexpr uint32_t kMaxEnvironmentBytes = 32768;
constexpr uint8_t kIntOpcode = 0xCD;
constexpr uint8_t kProgramTerminate = 0x20;  // a PSP starts with INT 20h
constexpr uint8_t kCarriageReturn = 0x0D;

// The program's name as DOS 4+ writes it into the block's header: the base name, upper case.
std::string ProgramName(const std::string& path) {
  // A path such as C:\APPS\Demo.exe gives DEMO; without a separator or a dot the whole text is
  // used.
  const size_t slash = path.find_last_of("\\/:");
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  name = name.substr(0, name.find('.'));
  if (name.size() > DosMemoryArena::kNameLength) name.resize(DosMemoryArena::kNameLength);
  for (char& c : name) c = static_cast<char>(DosUpperCase(static_cast<uint8_t>(c)));
  return name;
}

}  // namespace

Dos::Dos(Machine& machine, DosConfig config)
    : machine_(machine),
      config_(std::move(config)),
      drives_(config_.drives, config_.current_drive),
      files_(config_.max_handles),
      arena_(machine.memory(), kFirstMcb, config_.upper_memory) {
  arena_.AllocateAt(kFirstMcb, kDosDataParagraphs, DosMemoryArena::kOwnerDos);
  arena_.SetName(kFirstMcb + 1, "SD");

  // The environment block: the strings that fit in 32 KiB, an empty string, a count of 1 and
  // the program's path.
  std::vector<std::string> strings;
  // Counted in advance: the empty string, the 16-bit count, and the path with its terminating
  // zero.
  uint32_t bytes = 1 + 2 + static_cast<uint32_t>(config_.program_path.size()) + 1;
  for (const std::string& entry : config_.environment) {
    // Zero bytes separate the strings in the block, so an entry is cut at its first one.
    const std::string text = entry.substr(0, entry.find('\0'));
    // An entry that is too long is skipped rather than ending the loop, so a shorter one after it
    // can still fit.
    if (text.find('=') == std::string::npos || bytes + text.size() + 1 > kMaxEnvironmentBytes) continue;
    bytes += static_cast<uint32_t>(text.size()) + 1;
    strings.push_back(text);
  }
  // BuildEnvironment writes config_.environment, which must hold exactly the strings counted in
  // bytes or the block would overrun.
  config_.environment = strings;
  const uint16_t env_mcb = kFirstMcb + 1 + kDosDataParagraphs;
  // Rounded up to whole paragraphs: 100 bytes take 7.
  const uint16_t env_paragraphs = static_cast<uint16_t>((bytes + 15) / 16);
  const uint16_t program_mcb = static_cast<uint16_t>(env_mcb + 1 + env_paragraphs);
  // An MCB fills one paragraph and its block starts at the next. The PSP segment is needed already
  // here, because it is the owner of the environment block.
  psp_ = static_cast<uint16_t>(program_mcb + 1);
  environment_ = static_cast<uint16_t>(env_mcb + 1);
  arena_.AllocateAt(env_mcb, env_paragraphs, psp_);
  BuildEnvironment(environment_, env_paragraphs);

  // The program's block; the heap gives way when the whole does not fit.
  const uint32_t top = config_.upper_memory ? DosMemoryArena::kLinkMcb : DosMemoryArena::kConventionalEnd;
  const uint32_t room = top - psp_;
  // The image is served first and the heap gets what is left, possibly nothing; both leave room
  // for the PSP.
  uint32_t image = std::min(config_.program_image_kb * kParagraphsPerKb, room - kPspParagraphs);
  uint32_t heap = std::min(config_.heap_kb * kParagraphsPerKb, room - kPspParagraphs - image);
  const uint16_t program_paragraphs = static_cast<uint16_t>(kPspParagraphs + image + heap);
  arena_.AllocateAt(program_mcb, program_paragraphs, psp_);
  arena_.SetName(psp_, ProgramName(config_.program_path));
  heap_segment_ = static_cast<uint16_t>(psp_ + kPspParagraphs + image);
  heap_bytes_ = heap * 16;

  PhysicalMemory& memory = machine_.memory();
  const uint32_t psp = PhysicalMemory::Linear(psp_, 0);
  memory.Write8(psp, kIntOpcode);
  memory.Write8(psp + 1, kProgramTerminate);
  // The first segment past the program's block, heap included.
  memory.Write16(psp + kPspTopOfMemory, static_cast<uint16_t>(psp_ + program_paragraphs));
  memory.Write16(psp + kPspEnvironment, environment_);
  // An empty command tail: length 0, then the carriage return that ends it.
  memory.Write8(psp + kPspCommandTail, 0);
  memory.Write8(psp + kPspCommandTail + 1, kCarriageReturn);

  arena_.SetUpperLinked(config_.upper_memory_linked);
  // An invalid strategy in the configuration leaves strategy_ at its initial value.
  if (DosMemoryArena::ValidStrategy(config_.allocation_strategy)) strategy_ = config_.allocation_strategy;
}

Dos::~Dos() = default;

void Dos::BuildEnvironment(uint16_t segment, uint16_t paragraphs) {
  PhysicalMemory& memory = machine_.memory();
  uint32_t at = PhysicalMemory::Linear(segment, 0);
  // The zeros written here serve as the terminators of the strings and of the path, so the steps
  // below just skip over them.
  for (uint32_t i = 0; i < paragraphs * 16u; ++i) memory.Write8(at + i, 0);
  for (const std::string& text : config_.environment) {
    memory.WriteBlock(at, text.data(), static_cast<uint32_t>(text.size()));
    at += static_cast<uint32_t>(text.size()) + 1;
  }
  at += 1;  // the empty string that ends the list
  memory.Write16(at, 1);
  at += 2;
  memory.WriteBlock(at, config_.program_path.data(), static_cast<uint32_t>(config_.program_path.size()));
}

uint8_t Dos::AttributesOf(const std::string& host_path, bool is_directory, bool host_read_only) const {
  uint8_t attributes = is_directory ? kDosAttrDirectory : 0;
  if (host_read_only) attributes |= kDosAttrReadOnly;
  const auto it = extra_attributes_.find(host_path);
  // A recorded entry replaces the default, even when it is 0; a file without one shows the archive
  // bit, a directory none.
  if (it != extra_attributes_.end()) {
    attributes |= it->second;
  } else if (!is_directory) {
    attributes |= kDosAttrArchive;
  }
  return attributes;
}

void Dos::SetExtraAttributes(const std::string& host_path, uint8_t attributes) {
  // Read-only and directory bits are dropped, since AttributesOf takes them from its arguments.
  extra_attributes_[host_path] = attributes & (kDosAttrHidden | kDosAttrSystem | kDosAttrArchive);
}

void Dos::ForgetAttributes(const std::string& host_path) { extra_attributes_.erase(host_path); }

void Dos::MoveAttributes(const std::string& from, const std::string& to) {
  // The entry itself and, for a directory, everything below it.
  std::map<std::string, uint8_t> moved;
  // The slash keeps a move of /a/b from also catching /a/bc.
  const std::string below = from + "/";
  for (auto it = extra_attributes_.begin(); it != extra_attributes_.end();) {
    if (it->first == from || it->first.compare(0, below.size(), below) == 0) {
      // Renamed entries wait in a separate map, so the loop cannot meet them again when the new
      // path lies in the range still to be walked.
      moved[to + it->first.substr(from.size())] = it->second;
      it = extra_attributes_.erase(it);
    } else {
      ++it;
    }
  }
  // merge keeps entries that already exist, so an old one at the target must go first or it would
  // win.
  extra_attributes_.erase(to);
  extra_attributes_.merge(moved);
}

Dos* Dos::Active(uint64_t cost_us) {
  if (!HasCurrent()) return nullptr;
  Machine& machine = Current();
  Dos* dos = machine.Find<Dos>();
  // Time is charged only when the current machine has a Dos; callers must expect nullptr
  // otherwise.
  if (dos != nullptr) machine.Spend(cost_us);
  return dos;
}

}  // namespace vpc
