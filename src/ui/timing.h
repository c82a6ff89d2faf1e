#pragma once
// Timing by the BIOS timer tick count (18.2 ticks a second) and the PC speaker (PIT channel 2
// and port 61h).

#include <cstdint>

// The BIOS tick count at 0040:006C.
uint32_t Ticks();

// Waits Round(ms / 54.945054945) changes of the tick count: 0 to 27 ms return at once.
void Delay(uint16_t ms);
// The number of tick changes Delay(ms) waits for.
uint32_t DelayTicks(uint16_t ms);

// Sounds `hz` (nothing below 19 Hz) until SpeakerOff.
void SpeakerOn(uint16_t hz);
void SpeakerOff();
// SpeakerOn(hz), Delay(ms), SpeakerOff: a frequency below 19 Hz is silent but still waits.
void Beep(uint16_t hz, uint16_t ms);
// 700 Hz for 200 ms.
void ErrorBeep();
// 440, 2200, 440, 2200 Hz, 40 ms each.
void AlarmBeep();
