// FIXME: stand-ins until the sound settings are built: effect sounds are silent.

#include "sound/effect_sounds.h"

void PlayEffectSound(const char* /*path*/, uint8_t /*loop*/) {}

void StopSound() {}
