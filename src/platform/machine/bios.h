#pragma once
// The BIOS data area at 0040:0000 and the BIOS's timer interrupt (INT 08h), which counts timer
// ticks at 0040:006C, flags midnight at 0040:0070 and calls the user tick INT 1Ch.

#include <cstdint>

#include "platform/machine/date_time.h"
#include "platform/machine/machine.h"

namespace vpc {

class Bios final : public Device {
 public:
  static constexpr uint32_t kDataArea = 0x400;
  static constexpr uint32_t kShiftFlags = 0x417;
  static constexpr uint32_t kVideoMode = 0x449;
  static constexpr uint32_t kTickCount = 0x46C;
  static constexpr uint32_t kMidnightFlag = 0x470;
  static constexpr uint32_t kTicksPerDay = 0x1800B0;  // 1 573 040: 24 h of 65 536-clock ticks
  static constexpr uint8_t kTimerVector = 0x08;
  static constexpr uint8_t kUserTickVector = 0x1C;
  // On an AT the old IRQ 2 line arrives as IRQ 9; the BIOS passes it on to the IRQ 2 vector.
  static constexpr uint8_t kIrq2Vector = 0x0A;
  static constexpr uint8_t kIrq9Vector = 0x71;
  static constexpr int kIrq9 = 9;
  static constexpr uint8_t kVideoModeText = 0x03;
  static constexpr uint8_t kVideoModeVga640x480 = 0x12;

  // Installs the timer handler and sets the tick count from the time of day of `start`.
  Bios(Machine& machine, const DateTime& start);

  uint32_t tick_count() const;
  void set_tick_count(uint32_t ticks);
  uint8_t shift_flags() const;
  void set_shift_flags(uint8_t flags);
  uint8_t video_mode() const;
  void set_video_mode(uint8_t mode);

  // The date the machine's clock keeps; it advances when the tick count passes midnight.
  const DateTime& date() const { return date_; }
  void set_date(int year, int month, int day);
  // Time of day from the tick count.
  void TimeOfDay(int& hour, int& minute, int& second, int& hundredths) const;
  void SetTimeOfDay(int hour, int minute, int second, int hundredths);

  static uint32_t TicksForTime(int hour, int minute, int second, int hundredths);

 private:
  static void TimerInterrupt();
  static void Irq9Redirect();
  void OnTimerTick();

  Machine& machine_;
  DateTime date_;
};

}  // namespace vpc
