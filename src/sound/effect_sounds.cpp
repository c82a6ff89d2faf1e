// PlayEffectSound and StopSound: every tool's way to play its ".voc" and ".wav" effects.

#include "sound/effect_sounds.h"

#include <cstring>
#include <string>

#include "codepage/cp852.h"
#include "sound/sound_files.h"
#include "sound/sound_profile.h"
#include "sound/sound_settings.h"
#include "sound/sound_text.h"
#include "ui/dialogs.h"
#include "ui/text_convert.h"
#include "ui/timing.h"

// StopSound reads this to pick the player to stop. It keeps its value when a sound ends by itself,
// so it names the last type started and does not tell whether anything still plays.
uint8_t LastSoundType = kSoundTypeNone;

using codepage::Utf8ToCp852;

namespace {

constexpr size_t kTypeCharacters = 4;
constexpr size_t kMaxPathLength = 255;

// 0 ".voc", 1 ".wav", 2 anything else: the text from the last "." (at most four characters).
uint8_t SoundTypeOf(const char* path) {
  // The cut at four characters comes before the comparison, so "boom.wave" becomes ".wav" and
  // plays as a wave file, while "boom.wa" matches neither type.
  const char* dot = std::strrchr(path, '.');
  if (!dot) return kSoundTypeNone;
  const std::string extension = LowerText(std::string(dot).substr(0, kTypeCharacters));
  if (extension == ".voc") return kSoundTypeVoc;
  if (extension == ".wav") return kSoundTypeWav;
  return kSoundTypeNone;
}

const char* PlaybackTitle() { return SoundText("Błąd odtwarzania"); }

void ReportPlaybackError(int error) {
  if (!InGraphicsMode()) {
    AlarmBeep();
    return;
  }
  // Zero means there is no ready notice for this error, so the box below shows its bare number.
  if (const int notice = PlaybackNoticeNumber(error); notice != 0) {
    SoundNotice(PlaybackTitle(), notice);
    return;
  }
  const std::string line = Utf8ToCp852("Błąd odtwarzania nr: ") + IntToText(error);
  const char* lines[] = {line.c_str()};
  MessageBox(0, PlaybackTitle(), lines, 0);
}

}  // namespace

uint8_t SoundTypeOfPath(const char* path) { return path ? SoundTypeOf(path) : kSoundTypeNone; }

void PlayEffectSound(const char* path, uint8_t loop) {
  // Without a card the engine would wait for interrupts that never come: nothing plays.
  if (!SoundEnabled() || !path) return;
  const uint8_t type = SoundTypeOf(path);
  // The stop comes before the type check, so a path of unknown type still ends the previous sound.
  // It must also come before LastSoundType changes, or StopSound would address the wrong player.
  StopSound();
  if (type == kSoundTypeNone) {
    if (InGraphicsMode()) {
      SoundNotice(PlaybackTitle(), 29);
    } else {
      AlarmBeep();
    }
    return;
  }
  std::string name(path);
  if (name.size() > kMaxPathLength) name.resize(kMaxPathLength);
  const int result = type == kSoundTypeVoc ? PlayVocFile(name, 0, loop != 0, true, nullptr)
                                           : PlayWavFile(name, 0, loop != 0, true, nullptr);
  LastSoundType = type;
  if (result != 0) ReportPlaybackError(result);
}

void StopSound() {
  if (LastSoundType == kSoundTypeVoc) {
    StopVocFile();
  } else if (LastSoundType == kSoundTypeWav) {
    StopWavFile();
  }
}
