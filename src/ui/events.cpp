#include "ui/events.h"

#include "platform/machine/current.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/timing.h"

HookRoutine TickHook = nullptr;
HookRoutine IdleHook = nullptr;

namespace {

// How long an empty polling pass lets the machine rest while an IdleHook runs: a millisecond,
// so the hook (a running Life colony) still runs about a thousand times a second while the
// host gets to sleep in between instead of spinning. Without an IdleHook an empty pass rests
// until the next deadline (at most one timer tick), which keeps an idle program cheap.
constexpr uint64_t kIdleHookRestUs = 1000;

uint32_t g_last_tick = 0;

void RestAfterEmptyPass(bool idle_hook) {
  if (idle_hook) {
    vpc::CpuRelaxAtMost(kIdleHookRestUs);
  } else {
    vpc::CpuRelax();
  }
}

}  // namespace

uint8_t GetEvent(uint16_t& code, EventPoint& point) {
  // The hooks in force at entry are the ones called for this whole wait.
  const HookRoutine tick_hook = TickHook;
  const HookRoutine idle_hook = IdleHook;
  const int primary = PrimaryButton ? 1 : 0;
  const int secondary = 1 - primary;
  int passes = 0;

  bool key_read = false;
  uint8_t key = 0;
  bool moved = false;
  bool primary_down = false;
  bool secondary_down = false;
  bool idle = false;
  for (;;) {
    const uint32_t now = Ticks();
    if (now != g_last_tick) {
      ClockTick();
      if (tick_hook) tick_hook();
      g_last_tick = now;
      ++passes;
    }
    if (idle_hook) idle_hook();
    if (KeyPressed()) {
      key = ReadKey();
      key_read = true;
    }
    const ScreenPoint motion = MouseMotion();
    moved = motion.x != 0 || motion.y != 0;
    primary_down = MouseButtonDown(primary);
    secondary_down = MouseButtonDown(secondary);
    idle = passes > kIdleTicks;
    if (moved || primary_down || secondary_down || key_read || idle) break;
    RestAfterEmptyPass(idle_hook != nullptr);
  }

  const ScreenPoint local = MouseLocalPos();
  point = {local.x, local.y};
  code = 0;

  const bool mouse_wins = idle || moved || primary_down || secondary_down;
  if (mouse_wins) {
    // The key of this pass is lost; an extended key goes whole, so its scan code does not
    // come back later as a character.
    if (key_read && key == 0) ReadKey();
    if (idle) return kEventIdle;
    if (moved) return kEventMouseMoved;
    if (primary_down) return kEventPrimaryDown;
    return kEventSecondaryDown;
  }
  if (key == kKeyEsc) return kEventClose;  // code 0: Esc
  if (key != 0) {
    code = key;
    return kEventCharacter;
  }
  const uint8_t scan = ReadKey();
  if (scan >= kScanF1 && scan <= kScanF10) {
    code = static_cast<uint16_t>(scan - kScanF1 + 1);
    return kEventFunctionKey;
  }
  code = scan;
  return kEventExtendedKey;
}
