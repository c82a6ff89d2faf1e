/*
 * Converts the sound windows' texts through a cache and checks the video mode.
 */
#include "sound/sound_text.h"

#include <map>
#include <string>

#include "codepage/cp852.h"
#include "platform/dos/video_bios.h"
#include "platform/machine/bios.h"

const char* SoundText(const char* utf8) {
  static std::map<const char*, std::string> converted;
  // Keyed by address, so a reused buffer would get its first text back; map nodes stay put, so
  // returned pointers remain valid.
  auto [at, inserted] = converted.try_emplace(utf8);
  if (inserted) at->second = codepage::Utf8ToCp852(utf8);
  return at->second.c_str();
}

bool InGraphicsMode() { return vpc::BiosGetVideoMode() == vpc::Bios::kVideoModeVga640x480; }
