// The numeric spin field: a white field with the value and two small arrow boxes beside it.

#include <algorithm>
#include <string>

#include "pictures/builtin_pictures.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

constexpr int kDigitWidth = 8;
constexpr int kFieldHeight = 14;
constexpr int kArrowBoxWidth = 11;
constexpr int kArrowBoxHeight = 8;

// Decimal digits of m (m >= 0); 0 has one.
int DigitCount(int m) {
  int digits = 1;
  while (m >= 10) {
    m /= 10;
    ++digits;
  }
  return digits;
}

int Clamped(int value, int minimum, int maximum) {
  if (value > maximum) value = maximum;
  if (value < minimum) value = minimum;
  return value;
}

int ValueOf(const SpinField& spin) { return spin.value != nullptr ? *spin.value : 0; }

void Store(SpinField& spin, int value) {
  if (spin.value != nullptr) *spin.value = static_cast<int16_t>(value);
}

void ShowValue(const SpinField& spin) {
  ShowField(spin.x, spin.y, spin.width, std::to_string(ValueOf(spin)));
}

int ArrowBoxX(const SpinField& spin) { return spin.x + spin.width + 3; }

void DrawArrowBox(int x, int y, int kind) {
  MouseHide();
  Bevel(x, y, x + kArrowBoxWidth - 1, y + kArrowBoxHeight - 1, kind);
  MouseShow();
}

void WaitPrimaryUp() {
  while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
}

// The box is held down until the button comes up; then the value takes one step.
bool StepBy(SpinField& spin, int box_y, int delta) {
  const int box_x = ArrowBoxX(spin);
  DrawArrowBox(box_x, box_y, kBevelSunken);
  WaitPrimaryUp();
  const int old_value = ValueOf(spin);
  Store(spin, Clamped(old_value + delta, spin.minimum, spin.maximum));
  DrawArrowBox(box_x, box_y, kBevelRaised);
  return ValueOf(spin) != old_value;
}

}  // namespace

void SpinInit(int x, int y, int minimum, int maximum, int step, int16_t* value,
              SpinField& spin) {
  spin.active = 1;
  spin.x = static_cast<int16_t>(x);
  spin.y = static_cast<int16_t>(y);
  spin.minimum = static_cast<int16_t>(minimum);
  spin.maximum = static_cast<int16_t>(maximum);
  spin.step = static_cast<uint8_t>(step);
  spin.value = value;
  Store(spin, Clamped(ValueOf(spin), spin.minimum, spin.maximum));
  // Room for the widest value: the digits of the larger magnitude, and a sign when the range
  // goes below zero. Counted in integers, so a range of 0..0 still gets its one digit.
  const int magnitude = std::max(spin.minimum < 0 ? -spin.minimum : int{spin.minimum},
                                 int{spin.maximum});
  const int digits = DigitCount(std::max(magnitude, 0)) + (spin.minimum < 0 ? 1 : 0);
  spin.width = static_cast<int16_t>(kDigitWidth * digits);
}

void SpinDraw(SpinField& spin) {
  spin.active = 1;
  ShowValue(spin);
  const int box_x = ArrowBoxX(spin);
  const int colour = vpc::GetColor();
  MouseHide();
  Bevel(box_x, spin.y - 2, box_x + kArrowBoxWidth - 1, spin.y + 5, kBevelRaised);
  Bevel(box_x, spin.y + 6, box_x + kArrowBoxWidth - 1, spin.y + 13, kBevelRaised);
  vpc::SetColor(kColourDarkShadow);
  vpc::Line(spin.x + spin.width + 2, spin.y - 2, spin.x + spin.width + 2, spin.y + 13);
  vpc::PutImage(spin.x + spin.width + 5, spin.y, SpinUpPicture.data(), SpinUpPicture.size(),
                vpc::kCopyPut);
  vpc::PutImage(spin.x + spin.width + 5, spin.y + 8, SpinDownPicture.data(),
                SpinDownPicture.size(), vpc::kCopyPut);
  vpc::SetColor(colour);
  MouseShow();
}

bool SpinEvent(uint16_t& code, const EventPoint& point, SpinField& spin) {
  if (spin.active == 0) return false;
  const int box_x = ArrowBoxX(spin);
  bool changed = false;
  if (PointIn(box_x, spin.y - 2, kArrowBoxWidth, kArrowBoxHeight, point.x, point.y)) {
    code = kEventConsumed;
    changed = StepBy(spin, spin.y - 2, spin.step);
  } else if (PointIn(box_x, spin.y + 6, kArrowBoxWidth, kArrowBoxHeight, point.x, point.y)) {
    code = kEventConsumed;
    changed = StepBy(spin, spin.y + 6, -spin.step);
  } else if (PointIn(spin.x, spin.y, spin.width, kFieldHeight, point.x, point.y)) {
    code = kEventConsumed;
    WaitPrimaryUp();
    const ScreenPoint local = MouseLocalPos();
    if (PointIn(spin.x, spin.y, spin.width, kFieldHeight, local.x, local.y)) {
      const int old_value = ValueOf(spin);
      const int edited = EditNumber(spin.x, spin.y, spin.width, static_cast<int16_t>(old_value));
      Store(spin, Clamped(edited, spin.minimum, spin.maximum));
      // The editor leaves its own text in the field: always show the stored value.
      ShowValue(spin);
      return ValueOf(spin) != old_value;
    }
  }
  if (changed) ShowValue(spin);
  return changed;
}
