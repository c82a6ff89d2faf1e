#pragma once
// The plotter's effect sounds: its commentary from "KRESJUN\SOUND\" and the shared click and
// help-window sounds of "SOUND\SYS\". The plotter's own switch for them is always on.

#include <string>
#include <string_view>

inline constexpr bool kPlotterSoundsOn = true;

// Plays `name` from "KRESJUN\SOUND\".
void PlayPlotterSound(std::string_view name);
// Plays `name` with its "X" replaced by a random digit 0..last_digit ("funErrX.wav", 1).
void PlayPlotterSoundOf(std::string_view name, int last_digit);
// The name with its "X" replaced by `digit`.
std::string SoundNameWithDigit(std::string_view name, int digit);
// Plays `name` from "SOUND\SYS\".
void PlaySystemSound(std::string_view name);
// "SysKlik.wav", waited for to its end.
void PlayClick();
