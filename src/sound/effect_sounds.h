#pragma once
// Effect sounds: the one call by which every tool plays its ".wav" and ".voc" effects, and the
// stop. A tool builds the path with ExeSubPath and calls PlayEffectSound; to let the effect
// finish before it goes on, it calls WaitSoundEnd (sound/playback_engine.h) right after.

#include <cstdint>

// Plays the file at `path` (zero-terminated, code page 852): loop 0 once, 1 again and again
// until stopped. Stops whatever sound played before. Nothing plays while sound is off.
void PlayEffectSound(const char* path, uint8_t loop);
// Stops the sound now playing, if any.
void StopSound();

// The file type of the last sound PlayEffectSound started.
inline constexpr uint8_t kSoundTypeVoc = 0;
inline constexpr uint8_t kSoundTypeWav = 1;
inline constexpr uint8_t kSoundTypeNone = 2;
extern uint8_t LastSoundType;
// The type a path plays as: the text from its last "." (four characters at most), any case.
uint8_t SoundTypeOfPath(const char* path);
