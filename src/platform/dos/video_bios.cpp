/*
 * Answers video BIOS calls from the current machine's devices: the display combination from its
 * DOS configuration, the video mode from its BIOS. Without the machine or device, queries return a
 * default and setting does nothing.
 */
#include "platform/dos/video_bios.h"

#include "platform/dos/dos.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

constexpr uint64_t kBiosCallUs = 2;

// Charges time before any device lookup, so even a default answer costs the caller time.
Machine* ActiveMachine() {
  if (!HasCurrent()) return nullptr;
  Current().Spend(kBiosCallUs);
  return &Current();
}

}  // namespace

DisplayCombination BiosDisplayCombination() {
  DisplayCombination combination;
  Machine* machine = ActiveMachine();
  if (machine == nullptr) return combination;
  if (const Dos* dos = machine->Find<Dos>(); dos != nullptr && dos->config().has_vga) {
    combination.active = kDisplayVgaColour;
  }
  return combination;
}

void SetTextMode() {
  Machine* machine = ActiveMachine();
  if (machine == nullptr) return;
  if (Bios* bios = machine->Find<Bios>()) bios->set_video_mode(Bios::kVideoModeText);
}

uint8_t BiosGetVideoMode() {
  Machine* machine = ActiveMachine();
  if (machine == nullptr) return 0;
  const Bios* bios = machine->Find<Bios>();
  return bios == nullptr ? 0 : bios->video_mode();
}

}  // namespace vpc
