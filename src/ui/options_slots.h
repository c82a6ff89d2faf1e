#pragma once
// The eight page slots of the options window "Opcje programu". Slots 1..5 are the options'
// own pages; other modules register theirs at start-up (6 the sound volume, 7 the printer).
// A slot without a name is hidden.

#include <string>

inline constexpr int kOptionsSlotCount = 8;

// A page of the options window; it returns when its window has closed.
using OptionsPage = void (*)();

struct OptionsSlot {
  std::string name;       // code page 852, with markup (for example "\c\nDrukarka")
  std::string icon_file;  // in "SYSDIR\", for example "_DRUKUJ.BIN"
  OptionsPage page = nullptr;
};

// Writes slot n = 1..8 (an n outside 1..8 is ignored).
void RegisterOptionsSlot(int n, std::string name_cp852, std::string icon_file, OptionsPage page);
// Slot n = 1..8.
const OptionsSlot& OptionsSlotOf(int n);
// Empties every slot (tests).
void ClearOptionsSlots();
