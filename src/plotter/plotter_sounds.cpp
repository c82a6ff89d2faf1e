/*
 * Each sound goes through one helper that joins its folder to its name, so the switch tested there
 * silences both folders; names with a placeholder get a random digit first.
 */
#include "plotter/plotter_sounds.h"

#include "sound/effect_sounds.h"
#include "sound/playback_engine.h"
#include "ui/paths.h"
#include "ui/random.h"

namespace {

void PlayFrom(const char* directory, std::string_view name) {
  if (!kPlotterSoundsOn) return;
  const std::string file(name);
  PlayEffectSound(ExeSubPath(directory, file.c_str()), 0);
}

}  // namespace

void PlayPlotterSound(std::string_view name) { PlayFrom("KRESJUN\\SOUND\\", name); }

std::string SoundNameWithDigit(std::string_view name, int digit) {
  std::string out(name);
  const size_t at = out.find('X');
  // Only the first X changes, and a name without one comes back as it is: "funErrX.wav" with 1
  // gives "funErr1.wav".
  if (at != std::string::npos) out[at] = static_cast<char>('0' + digit);
  return out;
}

void PlayPlotterSoundOf(std::string_view name, int last_digit) {
  PlayPlotterSound(SoundNameWithDigit(name, Random(static_cast<uint16_t>(last_digit + 1))));
}

void PlaySystemSound(std::string_view name) { PlayFrom("SOUND\\SYS\\", name); }

void PlayClick() {
  PlaySystemSound("SysKlik.wav");
  WaitSoundEnd();
}
