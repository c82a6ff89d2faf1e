#pragma once
// The user-interface machine for the control tests: a face-coloured screen with no window,
// the hover index cleared, helpers that script the mouse and the keyboard at later machine
// times, and pixel helpers that compare the screen with the built-in pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/input/scan_codes.h"
#include "platform/video/bgi.h"
#include "ui/controls.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"

namespace ui_testing {

// A rectangle of pixels, corners inclusive.
struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool empty() const { return x2 < x1; }
  friend bool operator==(const Box&, const Box&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << ", " << b.y1 << ") .. (" << b.x2 << ", " << b.y2 << ")";
}

class ControlTest : public UiMachineTest {
 protected:
  static constexpr uint64_t kStepUs = 20000;  // between scripted input steps

  void SetUp() override {
    UiMachineTest::SetUp();
    ResetWindowStack();
    QuitHandler = nullptr;
    LastHoveredControl = 0;
    FillScreen(kColourFace);
  }
  void TearDown() override { CloseAllWindows(); }

  void FillScreen(int colour) {
    vpc::SetFillStyle(vpc::kSolidFill, colour);
    vpc::Bar(0, 0, 639, 479);
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  }

  // Puts the pointer at (x, y) without a motion event left behind.
  void PointerAt(int x, int y) {
    mouse.HostMoveTo(x, y);
    MouseMotion();
  }
  void Buttons(uint8_t mask) { mouse.HostButtons(mask); }

  // The primary button goes down at (x, y) one step from now and comes up at (rx, ry) two
  // steps later.
  void ScriptClick(int x, int y, int rx, int ry) {
    PointerAt(x, y);
    Later(kStepUs, [this] { Buttons(vpc::MouseDriver::kLeftButton); });
    Later(2 * kStepUs, [this, rx, ry] { mouse.HostMoveTo(rx, ry); });
    Later(3 * kStepUs, [this] { Buttons(0); });
  }
  void ScriptClick(int x, int y) { ScriptClick(x, y, x, y); }
  // Lets every scripted step still pending happen.
  void Settle() { machine.AdvanceTo(machine.now_us() + 5 * kStepUs); }

  void Key(uint8_t scan, uint8_t character) { keyboard.HostKeyPress(scan, character); }
  void Character(char c) { keyboard.HostText(static_cast<uint8_t>(c)); }

  // Whether the screen at (x, y) shows `picture` (drawn for comparison on a spare strip).
  ::testing::AssertionResult ShowsPicture(int x, int y, std::span<const uint8_t> picture) {
    const int w = (picture[0] | picture[1] << 8) + 1;
    const int h = (picture[2] | picture[3] << 8) + 1;
    vpc::PutImage(kSpareX, kSpareY, picture.data(), picture.size(), vpc::kCopyPut);
    const auto expected = At(kSpareX, kSpareY, w, h);
    const auto actual = At(x, y, w, h);
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(kSpareX, kSpareY, kSpareX + w - 1, kSpareY + h - 1);
    if (expected == actual) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "at (" << x << ", " << y << ")\n";
    for (size_t r = 0; r < expected.size(); ++r) {
      failure << expected[r] << "   " << actual[r] << "\n";
    }
    return failure;
  }

  // The smallest rectangle holding every pixel of `colour` in (x, y, w, h).
  Box BoundsOf(int colour, int x, int y, int w, int h) const {
    Box box{x + w, y + h, x - 1, y - 1};
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx) {
        if (Px(xx, yy) != colour) continue;
        box.x1 = std::min(box.x1, xx);
        box.y1 = std::min(box.y1, yy);
        box.x2 = std::max(box.x2, xx);
        box.y2 = std::max(box.y2, yy);
      }
    }
    return box;
  }
  int CountOf(int colour, int x, int y, int w, int h) const {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx) n += Px(xx, yy) == colour ? 1 : 0;
    }
    return n;
  }

  static constexpr int kSpareX = 600;
  static constexpr int kSpareY = 440;
};

}  // namespace ui_testing
