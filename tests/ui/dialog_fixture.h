#pragma once
// The user-interface machine for the dialog tests: a face-coloured screen, an empty window
// stack, and input scripted as steps that run one after another at later machine times while
// a dialog waits. A step works in the coordinates of the viewport in force when it runs (the
// client area of the dialog then open), so it can click on a box whose place it learns then.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/keyboard.h"
#include "platform/input/mouse_device.h"
#include "platform/input/scan_codes.h"
#include "platform/machine/pit.h"
#include "platform/video/bgi.h"
#include "ui/controls.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"

namespace ui_testing {

class DialogTest : public UiMachineTest {
 protected:
  static constexpr uint64_t kStepUs = 30000;  // between two steps
  // Before the first step: long enough for a window or menu to grow open (its frame takes
  // eleven retraces) and wait for input.
  static constexpr uint64_t kFirstStepUs = 400000;
  // A dialog still open this long after its last step waits for input that will never come.
  static constexpr uint64_t kWatchdogUs = 60000000;
  static constexpr uint8_t kLeft = vpc::MouseDriver::kLeftButton;

  using Step = std::function<void()>;

  void SetUp() override {
    UiMachineTest::SetUp();
    ResetWindowStack();
    QuitHandler = nullptr;
    LastHoveredControl = 0;
    FillScreen(kColourFace);
  }
  void TearDown() override {
    ClosePopupFrame();
    CloseAllWindows();
  }

  void FillScreen(int colour) {
    vpc::SetFillStyle(vpc::kSolidFill, colour);
    vpc::Bar(0, 0, MaxX, MaxY);
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  }

  // Runs the steps kStepUs apart, the first one kFirstStepUs from now. Steps left over from an
  // earlier call (its dialog ended before they ran) are dropped.
  void Steps(std::vector<Step> steps) {
    auto shared = std::make_shared<std::vector<Step>>(std::move(steps));
    ScheduleStep(shared, 0, ++generation_);
  }

  // The screen position of viewport point (x, y), as the viewport is now.
  static ScreenPoint Screen(int x, int y) {
    vpc::ViewPortType view;
    vpc::GetViewSettings(view);
    return {static_cast<int16_t>(view.x1 + x), static_cast<int16_t>(view.y1 + y)};
  }

  // Steps in viewport coordinates.
  Step MoveTo(int x, int y) {
    return [this, x, y] {
      const ScreenPoint at = Screen(x, y);
      mouse.HostMoveTo(at.x, at.y);
    };
  }
  Step Press(int x, int y) {
    return [this, x, y] {
      const ScreenPoint at = Screen(x, y);
      mouse.HostMoveTo(at.x, at.y);
      mouse.HostButtons(kLeft);
    };
  }
  Step Release(int x, int y) {
    return [this, x, y] {
      const ScreenPoint at = Screen(x, y);
      mouse.HostMoveTo(at.x, at.y);
      mouse.HostButtons(0);
    };
  }
  // Steps at a screen position.
  Step PressScreen(int x, int y) {
    return [this, x, y] {
      mouse.HostMoveTo(x, y);
      mouse.HostButtons(kLeft);
    };
  }
  Step ReleaseScreen(int x, int y) {
    return [this, x, y] {
      mouse.HostMoveTo(x, y);
      mouse.HostButtons(0);
    };
  }
  // A click is two steps: press, release at the same place.
  void AddClick(std::vector<Step>& steps, int x, int y) {
    steps.push_back(Press(x, y));
    steps.push_back(Release(x, y));
  }
  Step Key(uint8_t scan, uint8_t character = 0) {
    return [this, scan, character] { keyboard.HostKeyPress(scan, character); };
  }
  Step Type(std::string text) {
    return [this, text] {
      for (char c : text) keyboard.HostText(static_cast<uint8_t>(c));
    };
  }
  Step Esc() { return Key(vpc::scan::kEsc, 27); }
  Step Enter() { return Key(vpc::scan::kEnter, 13); }

  // Puts the pointer at a screen position without a motion event left behind.
  void PointerAt(int x, int y) {
    mouse.HostMoveTo(x, y);
    MouseMotion();
  }

  // Whether the screen at (x, y) shows `picture` (drawn for comparison on a spare strip).
  ::testing::AssertionResult ShowsPicture(int x, int y, std::span<const uint8_t> picture) {
    const int w = (picture[0] | picture[1] << 8) + 1;
    const int h = (picture[2] | picture[3] << 8) + 1;
    vpc::ViewPortType view;
    vpc::GetViewSettings(view);
    vpc::SetViewPort(0, 0, MaxX, MaxY, true);
    vpc::PutImage(kSpareX, kSpareY, picture.data(), picture.size(), vpc::kCopyPut);
    const auto expected = At(kSpareX, kSpareY, w, h);
    const auto actual = At(x, y, w, h);
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(kSpareX, kSpareY, kSpareX + w - 1, kSpareY + h - 1);
    vpc::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
    if (expected == actual) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "at (" << x << ", " << y << ")\n";
    for (size_t r = 0; r < expected.size(); ++r) failure << expected[r] << "   " << actual[r] << "\n";
    return failure;
  }

  int CountOf(int colour, int x, int y, int w, int h) const {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx) n += Px(xx, yy) == colour ? 1 : 0;
    }
    return n;
  }

  static constexpr int kSpareX = 560;
  static constexpr int kSpareY = 400;

 private:
  void ScheduleStep(std::shared_ptr<std::vector<Step>> steps, size_t index, int generation) {
    if (index >= steps->size()) {
      Later(kWatchdogUs, [this, generation] {
        if (generation != generation_) return;
        ADD_FAILURE() << "a dialog still waits a minute after its last step";
        std::fflush(nullptr);
        std::abort();
      });
      return;
    }
    Later(index == 0 ? kFirstStepUs : kStepUs, [this, steps, index, generation] {
      if (generation != generation_) return;
      (*steps)[index]();
      ScheduleStep(steps, index + 1, generation);
    });
  }

  int generation_ = 0;
};

}  // namespace ui_testing
