/*
 * Keeps the option pages in one static array indexed by n - 1; registering a slot again replaces
 * it.
 */
#include "ui/options_slots.h"

#include <array>
#include <utility>

namespace {

std::array<OptionsSlot, kOptionsSlotCount> slots;
const OptionsSlot kEmptySlot;

}  // namespace

void RegisterOptionsSlot(int n, std::string name_cp852, std::string icon_file, OptionsPage page) {
  if (n < 1 || n > kOptionsSlotCount) return;
  slots[static_cast<size_t>(n - 1)] = {std::move(name_cp852), std::move(icon_file), page};
}

const OptionsSlot& OptionsSlotOf(int n) {
  // A bad n still yields a valid reference, to a shared blank slot.
  if (n < 1 || n > kOptionsSlotCount) return kEmptySlot;
  return slots[static_cast<size_t>(n - 1)];
}

// References handed out earlier stay valid but now read as empty.
void ClearOptionsSlots() { slots = {}; }
