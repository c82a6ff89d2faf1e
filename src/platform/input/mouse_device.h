#pragma once
// The mouse driver (INT 33h) as the program calls it: reset, show and hide with the driver's
// hide counter, position and buttons, ranges, the graphics cursor, motion counters in mickeys,
// the exclusion area, sensitivity and the double-speed threshold.
//
// Host side: by default the pointer follows the host pointer exactly (HostMoveTo, absolute);
// in captured mode the host reports relative motion (HostMoveBy) and the driver moves the
// pointer by it with the sensitivity and the double-speed threshold, as on a real mouse.
// Motion counts as mickeys at the driver's default ratio: 8 mickeys per 8 pixels
// horizontally, 16 per 8 pixels vertically.
//
// A machine without a mouse simply has no MouseDriver: MouseReset then reports no driver.
//
// This is the device; the functions the program calls are declared in mouse.h.

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/input/pointer_overlay.h"
#include "platform/machine/machine.h"

namespace vpc {

class MouseDriver final : public Device {
 public:
  static constexpr uint16_t kInstalled = 0xFFFF;  // AX after function 0
  static constexpr uint16_t kButtonCount = 2;
  static constexpr uint8_t kLeftButton = 0x01;
  static constexpr uint8_t kRightButton = 0x02;
  static constexpr uint8_t kMiddleButton = 0x04;  // the host may have one; a 2-button driver ignores it
  static constexpr uint16_t kDefaultSensitivity = 50;  // function 1Ah scale 0..100, 50 = normal speed
  static constexpr uint16_t kDefaultThreshold = 50;    // 1Ah scale; 50 = 64 mickeys per second
  static constexpr uint16_t kMaxSensitivity = 100;
  static constexpr int kDefaultThresholdMickeysPerSecond = 64;
  static constexpr int kMickeysPer8PixelsX = 8;
  static constexpr int kMickeysPer8PixelsY = 16;

  explicit MouseDriver(Machine& machine);

  // --- INT 33h (each call takes a few microseconds of machine time) ---
  // 00h: resets the driver (pointer hidden with counter -1, centred, ranges of the video mode,
  // default arrow, sensitivity 50, threshold 50, counters cleared); returns the button count.
  uint16_t Reset();
  // 01h: the counter grows towards 0 (shown at 0); also ends an exclusion area.
  void Show();
  // 02h: the counter falls; each hide needs one show.
  void Hide();
  // 03h.
  void GetState(int16_t* x, int16_t* y, uint16_t* buttons);
  // 04h: clipped to the ranges.
  void SetPosition(int x, int y);
  // 07h, 08h: the ranges (given either way round); the pointer is moved inside.
  void SetXRange(int a, int b);
  void SetYRange(int a, int b);
  // 09h: hot spot and 32 words: 16 of screen mask, then 16 of cursor mask.
  void SetGraphicsCursor(int hot_x, int hot_y, const uint16_t masks[32]);
  // 0Bh: mickeys moved since the last call (then zero).
  void ReadMotion(int16_t* dx, int16_t* dy);
  // 10h: while the pointer is shown and inside this rectangle (corners either way round) the
  // driver hides it, as a hide would, until the next show (which also ends the area).
  void SetExclusionArea(int x1, int y1, int x2, int y2);
  // 1Ah, 1Bh: horizontal and vertical sensitivity (0..100: 50 moves one pixel per pixel of
  // mouse motion, each 25 up or down doubles or halves that) and the double-speed threshold
  // (0..100: higher values double the speed sooner; 50 = 64 mickeys per second, 0 = never).
  // Values above 100 are stored as 100. Both take effect in captured mode only.
  void SetSensitivity(uint16_t horizontal, uint16_t vertical, uint16_t threshold);
  void GetSensitivity(uint16_t* horizontal, uint16_t* vertical, uint16_t* threshold);

  // --- Host side (no machine time) ---
  // The host pointer is at (x, y) in screen pixels (640 x 480 in the graphics mode).
  void HostMoveTo(int x, int y);
  // Captured mode: the host mouse moved by (dx, dy) host pixels.
  void HostMoveBy(int dx, int dy);
  // Bit 0 left, bit 1 right, bit 2 middle.
  void HostButtons(uint8_t mask);
  void SetCaptured(bool captured);
  bool captured() const { return captured_; }

  // What front ends draw over the screen.
  PointerOverlay overlay() const;
  // True once after the overlay (visibility, position or shape) changed.
  bool TakeOverlayChanged();
  // True once after the program placed the pointer (function 4, or a reset) in absolute mode,
  // with where: a windowed host moves its own pointer there to keep the two together.
  bool TakeWarp(int* x, int* y);

  // --- State (for tests and front ends) ---
  int hide_counter() const { return hide_counter_; }
  bool visible() const { return hide_counter_ >= 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  uint8_t buttons() const { return buttons_; }
  bool exclusion_area_active() const { return exclusion_.has_value(); }
  // The threshold in mickeys per second; nothing when speed doubling is off.
  std::optional<int> threshold_mickeys_per_second() const;

 private:
  struct Rect {
    int x1, y1, x2, y2;
  };

  void Spend();
  void MoveTo(int x, int y);
  void ClipPosition();
  void CheckExclusionArea();
  void AddMickeys(int64_t mx, int64_t my);
  void MarkChanged() { overlay_changed_ = true; }

  Machine& machine_;
  int hide_counter_ = -1;
  int x_ = 0;
  int y_ = 0;
  int x_min_ = 0, x_max_ = 639;
  int y_min_ = 0, y_max_ = 479;
  uint8_t buttons_ = 0;
  PointerShape shape_;
  std::optional<Rect> exclusion_;
  uint16_t sensitivity_x_ = kDefaultSensitivity;
  uint16_t sensitivity_y_ = kDefaultSensitivity;
  uint16_t threshold_ = kDefaultThreshold;
  int64_t motion_x_ = 0;  // mickeys since the last function 0Bh
  int64_t motion_y_ = 0;
  // Host pointer last seen, in host pixels (absolute mode counts mickeys from it).
  int host_x_ = 0;
  int host_y_ = 0;
  bool captured_ = false;
  // Captured mode: fractions of a pixel carried between moves, and the last report's time.
  double remainder_x_ = 0;
  double remainder_y_ = 0;
  std::optional<uint64_t> last_report_us_;
  bool overlay_changed_ = true;
  std::optional<std::pair<int, int>> warp_;
};

}  // namespace vpc
