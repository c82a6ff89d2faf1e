#pragma once
// The dialog machine for the toys: steps that look at the toy's window while it runs, and a
// click on the top window's close box.

#include <gtest/gtest.h>

#include "ui/dialog_fixture.h"
#include "ui/windows.h"

namespace toys_testing {

class ToysTest : public ui_testing::DialogTest {
 protected:
  // The close box of the window on top when the step runs.
  void AddCloseBoxClick(std::vector<Step>& steps) {
    steps.push_back([this] {
      ASSERT_NE(TopWindow, nullptr);
      mouse.HostMoveTo(TopWindow->x1 + 12, TopWindow->y1 + 12);
      mouse.HostButtons(kLeft);
    });
    steps.push_back([this] { mouse.HostButtons(0); });
  }
  // A step that notes whether a window is still open when it runs.
  Step NoteOpen(int& open_count) {
    return [&open_count] {
      if (TopWindow != nullptr) ++open_count;
    };
  }
  static constexpr uint8_t kEnterScan = 0x1C;
  static constexpr uint8_t kRightBracketScan = 0x1B;  // Alt+] gives 0 and then this, which is 27
};

}  // namespace toys_testing
