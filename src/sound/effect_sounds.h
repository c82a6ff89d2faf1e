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
