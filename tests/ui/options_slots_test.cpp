/*
 * Checks the table of options pages behind RegisterOptionsSlot, OptionsSlotOf and
 * ClearOptionsSlots: a slot numbered 1 to 8 keeps what was registered, while the others read back
 * empty.
 */
#include "ui/options_slots.h"

#include <gtest/gtest.h>

namespace {

// Only its address matters; it is not called here.
void Page() {}

TEST(OptionsSlots, RegisteredSlotsAreKeptAndOthersStayHidden) {
  // Starts from an empty table, whatever was registered before.
  ClearOptionsSlots();
  RegisterOptionsSlot(7, "\\c\\nDrukarka", "_DRUKUJ.BIN", &Page);
  RegisterOptionsSlot(0, "zero", "X.BIN", &Page);  // outside 1..8: ignored
  RegisterOptionsSlot(9, "nine", "X.BIN", &Page);
  EXPECT_EQ(OptionsSlotOf(7).name, "\\c\\nDrukarka");
  EXPECT_EQ(OptionsSlotOf(7).icon_file, "_DRUKUJ.BIN");
  EXPECT_EQ(OptionsSlotOf(7).page, &Page);
  for (int n : {0, 1, 6, 8, 9}) {
    EXPECT_TRUE(OptionsSlotOf(n).name.empty()) << n;
    EXPECT_EQ(OptionsSlotOf(n).page, nullptr) << n;
  }
  ClearOptionsSlots();
  EXPECT_TRUE(OptionsSlotOf(7).name.empty());
}

}  // namespace
