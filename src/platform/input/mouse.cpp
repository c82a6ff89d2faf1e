/*
 * Keeps a pointer's position, visibility, shape and motion counters in step between a host's mouse
 * and a program making INT 33h calls. Host events change the state through HostMoveTo, HostMoveBy
 * and HostButtons; the program changes or reads it through the free functions or Int33, which look
 * up the driver on the current machine. Moves go through MoveTo, which clips to the ranges and
 * then lets the exclusion area hide the pointer. Two one-shot results flow back to the front end:
 * the overlay-changed flag and the warp, which tells an uncaptured host where the program has put
 * the pointer.
 */
#include "platform/input/mouse_device.h"

#include <algorithm>
#include <cmath>

#include "platform/input/mouse.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"

namespace vpc {
namespace {

// A driver call costs a few microseconds, so a loop polling the mouse lets time pass.
constexpr uint64_t kServiceUs = 3;
// A PS/2 mouse reports at most about every 10 ms; motions closer together count as one report's.
constexpr uint64_t kMinReportIntervalUs = 10000;
constexpr int kScreenWidth = 640;
constexpr int kHideCounterFloor = -32768;  // the driver's counter is a signed word
constexpr int kSensitivityDoublingStep = 25;
constexpr uint8_t kHostButtonMask = MouseDriver::kLeftButton | MouseDriver::kRightButton | MouseDriver::kMiddleButton;
constexpr uint16_t kReportedButtonMask = MouseDriver::kLeftButton | MouseDriver::kRightButton;
constexpr int kShapeSize = 16;

// The virtual screen the driver assumes for a video mode: 640 wide, and as tall as the mode
// (text modes count 8 pixels per row of 25).
int ScreenHeightForMode(uint8_t mode) {
  switch (mode) {
    case 0x11:
    case Bios::kVideoModeVga640x480: return 480;
    case 0x0F:
    case 0x10: return 350;
    default: return 200;
  }
}

// Saturates instead of wrapping: a count of 40000 reads as 32767, where a plain cast would give
// -25536 and reverse the direction.
int16_t ToWord(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// Doubles for each 25 steps above the default and halves for each 25 below: 50 gives 1, 75 gives
// 2, 100 gives 4 and 0 gives 0.25. The floating-point division keeps the steps in between, so 60
// gives about 1.32.
double SpeedFactor(uint16_t sensitivity) {
  return std::exp2((static_cast<int>(sensitivity) - MouseDriver::kDefaultSensitivity) /
                   static_cast<double>(kSensitivityDoublingStep));
}

}  // namespace

// Starts at the centre of the default ranges, (0 + 639 + 1) / 2 = 320 and 240. The host position
// starts there too, so the first HostMoveTo counts its mickeys from the centre. No machine time is
// spent and no warp is queued, unlike in Reset.
MouseDriver::MouseDriver(Machine& machine) : machine_(machine), shape_(DefaultPointerShape()) {
  x_ = host_x_ = (x_min_ + x_max_ + 1) / 2;
  y_ = host_y_ = (y_min_ + y_max_ + 1) / 2;
}

void MouseDriver::Spend() { machine_.Spend(kServiceUs); }

// Button state, capture mode and the last host position survive a reset, since they describe the
// host and not the program's settings.
uint16_t MouseDriver::Reset() {
  Spend();
  hide_counter_ = -1;
  exclusion_.reset();
  shape_ = DefaultPointerShape();
  sensitivity_x_ = sensitivity_y_ = kDefaultSensitivity;
  threshold_ = kDefaultThreshold;
  motion_x_ = motion_y_ = 0;
  remainder_x_ = remainder_y_ = 0;
  last_report_us_.reset();
  const Bios* bios = machine_.Find<Bios>();
  // The height follows the mode set at the time of the call: mode 10h gives rows 0..349 and a
  // centre of 175. Without a Bios device 480 is used.
  const int height = bios ? ScreenHeightForMode(bios->video_mode()) : 480;
  x_min_ = 0;
  x_max_ = kScreenWidth - 1;
  y_min_ = 0;
  y_max_ = height - 1;
  x_ = kScreenWidth / 2;
  y_ = height / 2;
  // Without the warp the host pointer would stay where it was, and its next HostMoveTo would pull
  // the pointer away from the centre.
  if (!captured_) warp_ = std::make_pair(x_, y_);
  MarkChanged();
  return kButtonCount;
}

void MouseDriver::Show() {
  Spend();
  exclusion_.reset();
  // The counter stops at 0, so surplus shows are not saved up against later hides. From -2 it
  // takes two shows, and only the second changes the picture.
  if (hide_counter_ < 0 && ++hide_counter_ == 0) MarkChanged();
}

void MouseDriver::Hide() {
  Spend();
  // Only the step from 0 to -1 changes what is drawn; deeper hides just count.
  if (hide_counter_ == 0) MarkChanged();
  if (hide_counter_ > kHideCounterFloor) --hide_counter_;
}

void MouseDriver::GetState(int16_t* x, int16_t* y, uint16_t* buttons) {
  Spend();
  if (x) *x = ToWord(x_);
  if (y) *y = ToWord(y_);
  if (buttons) *buttons = buttons_ & kReportedButtonMask;
}

void MouseDriver::SetPosition(int x, int y) {
  Spend();
  MoveTo(x, y);
  // Uses the clipped position, not the arguments: with the range 0..639, a request for x = 700
  // sends the host to 639. The warp is queued even if the pointer did not move, because the host
  // pointer may be elsewhere.
  if (!captured_) warp_ = std::make_pair(x_, y_);
}

void MouseDriver::SetXRange(int a, int b) {
  Spend();
  // The ordering matters beyond convenience: std::clamp in MoveTo requires the lower bound not to
  // exceed the upper one.
  x_min_ = std::min(a, b);
  x_max_ = std::max(a, b);
  MoveTo(x_, y_);
}

void MouseDriver::SetYRange(int a, int b) {
  Spend();
  y_min_ = std::min(a, b);
  y_max_ = std::max(a, b);
  MoveTo(x_, y_);
}

void MouseDriver::SetGraphicsCursor(int hot_x, int hot_y, const uint16_t masks[32]) {
  Spend();
  shape_.hot_x = ToWord(hot_x);
  shape_.hot_y = ToWord(hot_y);
  // Null masks keep the present image and change only the hot spot.
  if (masks) {
    std::copy(masks, masks + kShapeSize, shape_.screen_mask.begin());
    std::copy(masks + kShapeSize, masks + 2 * kShapeSize, shape_.cursor_mask.begin());
  }
  MarkChanged();
  // A new hot spot shifts the image under an unmoved pointer, so it can now reach into the
  // exclusion area.
  CheckExclusionArea();
}

void MouseDriver::ReadMotion(int16_t* dx, int16_t* dy) {
  Spend();
  if (dx) *dx = ToWord(motion_x_);
  if (dy) *dy = ToWord(motion_y_);
  // Both counters are cleared even when the caller passed null for one of them.
  motion_x_ = motion_y_ = 0;
}

void MouseDriver::SetExclusionArea(int x1, int y1, int x2, int y2) {
  Spend();
  exclusion_ = Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  // A shown pointer already touching the area is hidden at once, without waiting for a move.
  CheckExclusionArea();
}

void MouseDriver::SetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold) {
  Spend();
  sensitivity_x_ = std::min(horizontal, kMaxSensitivity);
  sensitivity_y_ = std::min(vertical, kMaxSensitivity);
  threshold_ = std::min(threshold, kMaxSensitivity);
}

void MouseDriver::GetSensitivity(uint16_t* horizontal, uint16_t* vertical, uint16_t* threshold) {
  Spend();
  if (horizontal) *horizontal = sensitivity_x_;
  if (vertical) *vertical = sensitivity_y_;
  if (threshold) *threshold = threshold_;
}

// Speed is inversely proportional to the setting, rounded to nearest: 50 gives (3200 + 25) / 50 =
// 64, 100 gives 32 and 30 gives 107. Zero must return early, as it would otherwise be the divisor.
std::optional<int> MouseDriver::threshold_mickeys_per_second() const {
  if (threshold_ == 0) return std::nullopt;
  return (kDefaultThresholdMickeysPerSecond * kDefaultThreshold + threshold_ / 2) / threshold_;
}

// --- Position ---

void MouseDriver::MoveTo(int x, int y) {
  const int new_x = std::clamp(x, x_min_, x_max_);
  const int new_y = std::clamp(y, y_min_, y_max_);
  if (new_x != x_ || new_y != y_) {
    x_ = new_x;
    y_ = new_y;
    MarkChanged();
  }
  CheckExclusionArea();
}

// The area protects what the program draws there, so the pointer's whole image counts.
void MouseDriver::CheckExclusionArea() {
  if (!exclusion_ || hide_counter_ < 0) return;
  // Edges are inclusive: with x = 100 and a hot spot of 0 the image covers 100..115, so an area
  // starting at 115 overlaps and one starting at 116 does not.
  const int left = x_ - shape_.hot_x;
  const int top = y_ - shape_.hot_y;
  const bool overlaps = left <= exclusion_->x2 && left + kShapeSize - 1 >= exclusion_->x1 &&
                        top <= exclusion_->y2 && top + kShapeSize - 1 >= exclusion_->y1;
  if (!overlaps) return;
  // Counts as one hide, so one show brings the pointer back. Dropping the area here means that
  // moving out of it does not show the pointer again.
  --hide_counter_;
  exclusion_.reset();
  MarkChanged();
}

void MouseDriver::AddMickeys(int64_t mx, int64_t my) {
  motion_x_ = std::clamp<int64_t>(motion_x_ + mx, INT32_MIN, INT32_MAX);
  motion_y_ = std::clamp<int64_t>(motion_y_ + my, INT32_MIN, INT32_MAX);
}

// --- Host side ---

void MouseDriver::HostMoveTo(int x, int y) {
  // Motion is taken from the unclipped host position, so mickeys keep counting while the pointer
  // is held at the edge of its range. Moving 3 pixels down adds 3 * 16 / 8 = 6 mickeys.
  const int64_t dx = static_cast<int64_t>(x) - host_x_;
  const int64_t dy = static_cast<int64_t>(y) - host_y_;
  host_x_ = x;
  host_y_ = y;
  AddMickeys(dx * kMickeysPer8PixelsX / 8, dy * kMickeysPer8PixelsY / 8);
  MoveTo(x, y);
}

void MouseDriver::HostMoveBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  const int64_t mx = static_cast<int64_t>(dx) * kMickeysPer8PixelsX / 8;
  const int64_t my = static_cast<int64_t>(dy) * kMickeysPer8PixelsY / 8;
  AddMickeys(mx, my);

  const uint64_t now = machine_.now_us();
  // The first motion after a reset or a capture change has no predecessor and is treated as one
  // full interval. The lower bound also keeps two motions at the same machine time from dividing
  // by zero below.
  uint64_t interval_us = last_report_us_ ? now - *last_report_us_ : kMinReportIntervalUs;
  interval_us = std::max(interval_us, kMinReportIntervalUs);
  last_report_us_ = now;
  double factor = 1.0;
  if (const std::optional<int> threshold = threshold_mickeys_per_second()) {
    // One pixel sideways within 10 ms is 1 mickey, or 100 a second, which exceeds the default 64
    // and moves the pointer 2 pixels. The same pixel after 20 ms is 50 a second and moves it 1.
    const double speed = std::hypot(static_cast<double>(mx), static_cast<double>(my)) * 1e6 /
                         static_cast<double>(interval_us);
    if (speed > *threshold) factor = 2.0;
  }
  // Mickeys back to pixels at the ratio, then the sensitivity and the doubling.
  remainder_x_ += static_cast<double>(mx) * 8 / kMickeysPer8PixelsX * SpeedFactor(sensitivity_x_) * factor;
  remainder_y_ += static_cast<double>(my) * 8 / kMickeysPer8PixelsY * SpeedFactor(sensitivity_y_) * factor;
  // Truncation is towards zero, so the remainder keeps its sign and slow motion adds up equally in
  // both directions. At sensitivity 25 an undoubled one-pixel move gives 0.5: the first moves
  // nothing, the second completes a pixel.
  const double px = std::trunc(remainder_x_);
  const double py = std::trunc(remainder_y_);
  remainder_x_ -= px;
  remainder_y_ -= py;
  MoveTo(x_ + static_cast<int>(px), y_ + static_cast<int>(py));
}

// The middle button is kept for buttons(), while GetState masks it out for the program.
void MouseDriver::HostButtons(uint8_t mask) { buttons_ = mask & kHostButtonMask; }

void MouseDriver::SetCaptured(bool captured) {
  captured_ = captured;
  // Fractions and timing from before the switch must not affect the first motion after it. A warp
  // still waiting is dropped on capture, since it applies to absolute mode only.
  remainder_x_ = remainder_y_ = 0;
  last_report_us_.reset();
  if (captured_) warp_.reset();
}

PointerOverlay MouseDriver::overlay() const {
  PointerOverlay overlay;
  overlay.visible = hide_counter_ >= 0;
  overlay.x = x_;
  overlay.y = y_;
  overlay.shape = shape_;
  return overlay;
}

// Reading clears the flag, so a second caller would miss the change.
bool MouseDriver::TakeOverlayChanged() {
  const bool changed = overlay_changed_;
  overlay_changed_ = false;
  return changed;
}

// Only the latest placement is kept: several between two calls give one warp, to the last
// position.
bool MouseDriver::TakeWarp(int* x, int* y) {
  if (!warp_) return false;
  if (x) *x = warp_->first;
  if (y) *y = warp_->second;
  // The host moves its pointer there, so its next position counts from here.
  host_x_ = warp_->first;
  // Without this the host's jump to the new place would be counted by HostMoveTo as mouse motion.
  host_y_ = warp_->second;
  warp_.reset();
  return true;
}

// --- Program-facing functions ---

namespace {

// Time is charged here only when there is no driver, because the driver's own services charge for
// themselves.
MouseDriver* FindMouse() {
  Machine& machine = Current();
  MouseDriver* mouse = machine.Find<MouseDriver>();
  if (!mouse) machine.Spend(kServiceUs);  // INT 33h into an empty vector still takes a moment
  return mouse;
}

}  // namespace

bool MouseReset(uint16_t* buttons) {
  MouseDriver* mouse = FindMouse();
  const uint16_t count = mouse ? mouse->Reset() : 0;
  if (buttons) *buttons = count;
  // Presence comes from the lookup, not from the button count.
  return mouse != nullptr;
}

void MouseShow() {
  if (MouseDriver* mouse = FindMouse()) mouse->Show();
}

void MouseHide() {
  if (MouseDriver* mouse = FindMouse()) mouse->Hide();
}

void MouseGetState(int16_t* x, int16_t* y, uint16_t* buttons) {
  if (MouseDriver* mouse = FindMouse()) {
    mouse->GetState(x, y, buttons);
    return;
  }
  if (x) *x = 0;
  if (y) *y = 0;
  if (buttons) *buttons = 0;
}

void MouseSetPosition(int16_t x, int16_t y) {
  if (MouseDriver* mouse = FindMouse()) mouse->SetPosition(x, y);
}

void MouseSetXRange(int16_t min_x, int16_t max_x) {
  if (MouseDriver* mouse = FindMouse()) mouse->SetXRange(min_x, max_x);
}

void MouseSetYRange(int16_t min_y, int16_t max_y) {
  if (MouseDriver* mouse = FindMouse()) mouse->SetYRange(min_y, max_y);
}

void MouseSetGraphicsCursor(int16_t hot_x, int16_t hot_y, const uint16_t masks[32]) {
  if (MouseDriver* mouse = FindMouse()) mouse->SetGraphicsCursor(hot_x, hot_y, masks);
}

void MouseReadMotion(int16_t* dx, int16_t* dy) {
  if (MouseDriver* mouse = FindMouse()) {
    mouse->ReadMotion(dx, dy);
    return;
  }
  if (dx) *dx = 0;
  if (dy) *dy = 0;
}

void MouseSetExclusionArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (MouseDriver* mouse = FindMouse()) mouse->SetExclusionArea(x1, y1, x2, y2);
}

void MouseSetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold) {
  if (MouseDriver* mouse = FindMouse()) mouse->SetSensitivity(horizontal, vertical, threshold);
}

void MouseGetSensitivity(uint16_t* horizontal, uint16_t* vertical, uint16_t* threshold) {
  if (MouseDriver* mouse = FindMouse()) {
    mouse->GetSensitivity(horizontal, vertical, threshold);
    return;
  }
  if (horizontal) *horizontal = 0;
  if (vertical) *vertical = 0;
  if (threshold) *threshold = 0;
}

void Int33(MouseRegisters& regs) {
  MouseDriver* mouse = FindMouse();
  if (!mouse) return;
  // These keep the 16 bits and change only their signedness: CX = FFFFh is passed on as -1, and a
  // negative coordinate goes back the same way.
  const auto word = [](int16_t value) { return static_cast<uint16_t>(value); };
  const auto signed_word = [](uint16_t value) { return static_cast<int16_t>(value); };
  switch (regs.ax) {
    case 0x00:
      regs.bx = mouse->Reset();
      // AX is both the function number and the result, so it is overwritten only after the
      // dispatch.
      regs.ax = MouseDriver::kInstalled;
      break;
    case 0x01: mouse->Show(); break;
    case 0x02: mouse->Hide(); break;
    case 0x03: {
      int16_t x = 0, y = 0;
      mouse->GetState(&x, &y, &regs.bx);
      regs.cx = word(x);
      regs.dx = word(y);
      break;
    }
    case 0x04: mouse->SetPosition(signed_word(regs.cx), signed_word(regs.dx)); break;
    case 0x07: mouse->SetXRange(signed_word(regs.cx), signed_word(regs.dx)); break;
    case 0x08: mouse->SetYRange(signed_word(regs.cx), signed_word(regs.dx)); break;
    case 0x09: mouse->SetGraphicsCursor(signed_word(regs.bx), signed_word(regs.cx), regs.es_dx); break;
    case 0x0B: {
      int16_t dx = 0, dy = 0;
      mouse->ReadMotion(&dx, &dy);
      regs.cx = word(dx);
      regs.dx = word(dy);
      break;
    }
    case 0x10:
      mouse->SetExclusionArea(signed_word(regs.cx), signed_word(regs.dx), signed_word(regs.si),
                              signed_word(regs.di));
      break;
    case 0x1A: mouse->SetSensitivity(regs.bx, regs.cx, regs.dx); break;
    case 0x1B: mouse->GetSensitivity(&regs.bx, &regs.cx, &regs.dx); break;
    default: break;
  }
}

}  // namespace vpc
