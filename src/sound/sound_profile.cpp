/*
 * Keeps the sound card settings as one global record and moves it between the profile file, memory
 * and the hardware layer. Loading checks the whole record before it replaces the profile in memory
 * and is handed on; saving runs the other way and first takes the card kind, port and channels
 * back from the hardware layer. The sound-on switch is not read back from there, so a save writes
 * the value held in memory. SoundUnitInit has to run before the card test, because the test
 * depends on the emulation flag set there.
 */
#include "sound/sound_profile.h"

#include <string>
#include <string_view>

#include "platform/dos/dos_environment.h"
#include "platform/dos/dos_files.h"
#include "sound/sb_detect.h"
#include "sound/sb_hardware.h"
#include "sound/sound_settings.h"
#include "ui/options_slots.h"
#include "ui/paths.h"

SoundProfile CurrentSoundProfile;
bool EmulatedCard = false;

namespace {

constexpr int kVolumeSlot = 6;
// "\n\cDźwięk" in code page 852.
constexpr char kVolumeSlotName[] = "\\n\\cD\xAB" "wi\xA9k";
constexpr char kVolumeSlotIcon[] = "_DZWIEK.BIN";
// The new record is written beside the old one first.
constexpr char kProfileScratchName[] = "sound.$$$";

// The low byte comes first, so 20h 02h gives 220h. The cast to a signed word turns FFh FFh back
// into -1, the "none" of the 16-bit DMA.
int16_t Word(const SoundProfileBytes& b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

void PutWord(SoundProfileBytes& b, size_t at, int16_t value) {
  b[at] = static_cast<uint8_t>(value);
  // The value passes through uint16_t so that the shift works on the bare bit pattern: -1 is
  // stored as FFh FFh.
  b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

bool Valid8BitDma(int16_t channel) { return channel == 0 || channel == 1 || channel == 3; }

bool ValidProfile(const SoundProfile& p) {
  if (p.card_kind < kCardNone || p.card_kind > kCardSb16) return false;
  if (p.base_port < 0x210 || p.base_port > 0x280 || p.base_port % 0x10 != 0) return false;
  if (p.irq < 2 || p.irq > 15) return false;
  if (!Valid8BitDma(p.dma8)) return false;
  // Equal channels are valid because the settings window falls back to the 8-bit channel when the
  // 16-bit test fails, and that choice must load again.
  if (p.dma16 != -1 && p.dma16 != p.dma8 && (p.dma16 < 5 || p.dma16 > 7)) return false;
  return p.sound_on <= 1;
}

// Only the presence of a variable counts, not its value.
bool EnvironmentHas(std::string_view name) {
  for (const std::string& entry : vpc::DosGetEnvironment()) {
    // The size check keeps the index of "=" inside the entry, and the "=" itself rules out longer
    // names: "SBPCIX=1" does not count as SBPCI.
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=') {
      return true;
    }
  }
  return false;
}

bool WriteWhole(const char* path, const SoundProfileBytes& bytes) {
  uint16_t handle = 0;
  if (vpc::DosCreate(path, 0, handle) != vpc::kDosOk) return false;
  uint16_t done = 0;
  // DOS reports a full disk as a short count without an error, so the count is compared as well.
  const bool written = vpc::DosWrite(handle, bytes.data(), kSoundProfileBytes, done) == vpc::kDosOk &&
                       done == kSoundProfileBytes;
  // The file is closed even after a failed write, and a failed close also makes the result false.
  const bool closed = vpc::DosClose(handle) == vpc::kDosOk;
  return written && closed;
}

}  // namespace

SoundProfileBytes EncodeSoundProfile(const SoundProfile& p) {
  SoundProfileBytes b{};
  PutWord(b, 0, p.card_kind);
  PutWord(b, 2, p.base_port);
  PutWord(b, 4, p.irq);
  PutWord(b, 6, p.dma8);
  PutWord(b, 8, p.dma16);
  b[10] = p.sound_on;
  return b;
}

std::optional<SoundProfile> DecodeSoundProfile(const SoundProfileBytes& b) {
  SoundProfile p;
  p.card_kind = Word(b, 0);
  p.base_port = Word(b, 2);
  p.irq = Word(b, 4);
  p.dma8 = Word(b, 6);
  p.dma16 = Word(b, 8);
  p.sound_on = b[10];
  if (!ValidProfile(p)) return std::nullopt;
  return p;
}

void SoundUnitInit() {
  RegisterOptionsSlot(kVolumeSlot, kVolumeSlotName, kVolumeSlotIcon, &VolumeDialog);
  EmulatedCard = EnvironmentHas("CTSYN") || EnvironmentHas("SBPCI");
}

bool LoadSoundProfile() {
  uint16_t handle = 0;
  if (vpc::DosOpen(TempPath(kSoundProfileName), vpc::kDosOpenRead, handle) != vpc::kDosOk) return false;
  SoundProfileBytes bytes{};
  uint16_t done = 0;
  const bool read = vpc::DosRead(handle, bytes.data(), kSoundProfileBytes, done) == vpc::kDosOk &&
                    done == kSoundProfileBytes;
  // Closed before the result is looked at, so a short read does not leave the handle open.
  vpc::DosClose(handle);
  if (!read) return false;
  const std::optional<SoundProfile> loaded = DecodeSoundProfile(bytes);
  if (!loaded) return false;
  CurrentSoundProfile = *loaded;
  ApplySoundProfile();
  return true;
}

// The kind goes last: the mixer's place follows the base port when SetCardKind is called, so the
// new base must already be set.
void ApplySoundProfile() {
  SetSbParam(kSbParamBase, CurrentSoundProfile.base_port);
  SetSbParam(kSbParamIrq, CurrentSoundProfile.irq);
  SetSbParam(kSbParamDma8, CurrentSoundProfile.dma8);
  SetSbParam(kSbParamDma16, CurrentSoundProfile.dma16);
  SetCardKind(CurrentSoundProfile.card_kind);
}

bool SaveSoundProfile() {
  CurrentSoundProfile.card_kind = GetCardKind();
  CurrentSoundProfile.base_port = GetSbParam(kSbParamBase);
  CurrentSoundProfile.irq = GetSbParam(kSbParamIrq);
  CurrentSoundProfile.dma8 = GetSbParam(kSbParamDma8);
  CurrentSoundProfile.dma16 = GetSbParam(kSbParamDma16);
  const SoundProfileBytes bytes = EncodeSoundProfile(CurrentSoundProfile);
  const std::string scratch = TempPath(kProfileScratchName);
  const std::string target = TempPath(kSoundProfileName);
  if (!WriteWhole(scratch.c_str(), bytes)) {
    vpc::DosDelete(scratch);
    return false;
  }
  // DOS renames only onto a free name: the old record goes just before the new one takes its
  // place, so a failure in between leaves the complete new record under the scratch name.
  vpc::DosDelete(target);
  if (vpc::DosRename(scratch, target) == vpc::kDosOk) return true;
  // The rename failed and the old record is already deleted, so the same bytes go straight to the
  // final name and this second write decides the result.
  const bool written = WriteWhole(target.c_str(), bytes);
  vpc::DosDelete(scratch);
  return written;
}

int TestSavedCard() {
  // No card counts as a pass, so the settings window can save "Brak" without a test.
  if (CurrentSoundProfile.card_kind == kCardNone) return 0;
  return TestCard(true, !EmulatedCard, true, true);
}

void ResetCardIfAny() {
  if (CurrentSoundProfile.card_kind != kCardNone) DspReset();
}

bool SoundEnabled() { return CurrentSoundProfile.sound_on != 0 && CurrentSoundProfile.card_kind != kCardNone; }

// Only the memory state changes; the hardware layer keeps its values until ApplySoundProfile is
// called.
void ResetSoundProfileState() {
  CurrentSoundProfile = SoundProfile{};
  EmulatedCard = false;
}
