/*
 * Keeps the time of day as a tick count in machine memory and the date in a member, and installs
 * the timer and IRQ 9 handlers. The handlers are static, so the timer handler looks up the Bios
 * object on the current machine before it counts the tick. The accessors go straight to memory, so
 * a program that changes the data area changes what they return.
 */
#include "platform/machine/bios.h"

#include "platform/machine/current.h"
#include "platform/machine/pic.h"

namespace vpc {
namespace {
constexpr uint8_t kNonSpecificEoi = 0x20;
constexpr uint64_t kTickNumerator = 1193182;  // clocks per second
constexpr uint64_t kTickDenominator = 65536;  // clocks per tick
}  // namespace

Bios::Bios(Machine& machine, const DateTime& start) : machine_(machine), date_(start) {
  machine_.vectors().Set(kTimerVector, &Bios::TimerInterrupt);
  machine_.vectors().Set(kIrq9Vector, &Bios::Irq9Redirect);
  // Unmask IRQ 9 on the slave, as the AT BIOS does, so cards wired to IRQ 2 still interrupt.
  Pic8259& slave = machine_.pic().slave();
  // Clears only bit 1 (IRQ 9 is the slave's second line) and keeps the other masks: FFh becomes
  // FDh.
  slave.WritePort(1, static_cast<uint8_t>(slave.mask() & ~(1u << (kIrq9 - 8))));
  set_tick_count(TicksForTime(start.hour, start.minute, start.second, start.hundredths));
  set_video_mode(kVideoModeText);
}

uint32_t Bios::TicksForTime(int hour, int minute, int second, int hundredths) {
  const uint64_t centiseconds =
      ((static_cast<uint64_t>(hour) * 60 + minute) * 60 + second) * 100 + hundredths;
  // Rounded up, so that reading the time back gives the time that was set.
  const uint64_t denominator = kTickDenominator * 100;
  // One second is 18.2 ticks. Rounded up to 19 it reads back as 1.04 s, while 18 would read back
  // as 0.98 s.
  return static_cast<uint32_t>((centiseconds * kTickNumerator + denominator - 1) / denominator);
}

void Bios::TimeOfDay(int& hour, int& minute, int& second, int& hundredths) const {
  // Widened first, because a late tick count times 6 553 600 far exceeds 32 bits.
  const uint64_t centiseconds = static_cast<uint64_t>(tick_count()) * kTickDenominator * 100 / kTickNumerator;
  hundredths = static_cast<int>(centiseconds % 100);
  const uint64_t seconds = centiseconds / 100;
  second = static_cast<int>(seconds % 60);
  minute = static_cast<int>(seconds / 60 % 60);
  hour = static_cast<int>(seconds / 3600 % 24);
}

void Bios::SetTimeOfDay(int hour, int minute, int second, int hundredths) {
  set_tick_count(TicksForTime(hour, minute, second, hundredths));
}

void Bios::set_date(int year, int month, int day) {
  date_.year = year;
  date_.month = month;
  date_.day = day;
}

uint32_t Bios::tick_count() const { return machine_.memory().Read32(kTickCount); }
void Bios::set_tick_count(uint32_t ticks) { machine_.memory().Write32(kTickCount, ticks); }
uint8_t Bios::shift_flags() const { return machine_.memory().Read8(kShiftFlags); }
void Bios::set_shift_flags(uint8_t flags) { machine_.memory().Write8(kShiftFlags, flags); }
uint8_t Bios::video_mode() const { return machine_.memory().Read8(kVideoMode); }
void Bios::set_video_mode(uint8_t mode) { machine_.memory().Write8(kVideoMode, mode); }

void Bios::TimerInterrupt() {
  Machine& machine = Current();
  if (Bios* bios = machine.Find<Bios>()) bios->OnTimerTick();
  // Called after the count is updated, so the user routine sees the new tick, and before the end
  // of interrupt, so the timer request is still in service while it runs.
  machine.CallInterrupt(kUserTickVector);
  machine.Out8(InterruptControllers::kMasterCommand, kNonSpecificEoi);
}

void Bios::Irq9Redirect() {
  Machine& machine = Current();
  // Only the slave is acknowledged here; the master's end of interrupt is left to the IRQ 2
  // handler called next.
  machine.Out8(InterruptControllers::kSlaveCommand, kNonSpecificEoi);
  machine.CallInterrupt(kIrq2Vector);
}

void Bios::OnTimerTick() {
  uint32_t ticks = tick_count() + 1;
  // Also catches a count that a program has set beyond the end of the day.
  if (ticks >= kTicksPerDay) {
    ticks = 0;
    machine_.memory().Write8(kMidnightFlag, 1);
    int year = 0, month = 0, day = 0;
    // Going through the day number carries month ends and leap years: 28 February 2000 becomes 29
    // February.
    CivilFromDays(DaysFromCivil(date_.year, date_.month, date_.day) + 1, year, month, day);
    set_date(year, month, day);
  }
  set_tick_count(ticks);
}

}  // namespace vpc
