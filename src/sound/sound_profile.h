#pragma once
// The saved sound settings "sound.prf" in the temporary directory: an 11-byte little-endian
// record of the card kind, base port, IRQ, both DMA channels and the sound-on switch. Also the
// process-wide state around it: whether the card is a PCI card that emulates a Sound Blaster
// 16, and the card test and reset of the configured card.

#include <array>
#include <cstdint>
#include <optional>

#include "sound/card_kind.h"

struct SoundProfile {
  CardKind card_kind = kCardSbPro;
  int16_t base_port = 0x220;
  int16_t irq = 5;
  int16_t dma8 = 1;
  int16_t dma16 = 5;  // -1: none
  uint8_t sound_on = 1;
};

inline constexpr uint32_t kSoundProfileBytes = 11;
inline constexpr const char* kSoundProfileName = "sound.prf";

using SoundProfileBytes = std::array<uint8_t, kSoundProfileBytes>;

// The profile in memory: the one source of the sound-on switch.
extern SoundProfile CurrentSoundProfile;
// The card is a PCI card that emulates a Sound Blaster 16.
extern bool EmulatedCard;

SoundProfileBytes EncodeSoundProfile(const SoundProfile& profile);
// The record, or nothing when a field lies outside what the program can drive (kind 0..4, base
// 210h..280h in steps of 10h, IRQ 2..15, 8-bit DMA 0, 1 or 3, 16-bit DMA 5..7, none or the
// 8-bit one, sound 0 or 1): such a file counts as unreadable.
std::optional<SoundProfile> DecodeSoundProfile(const SoundProfileBytes& bytes);

// Registers the volume page of the program options and looks for CTSYN or SBPCI.
void SoundUnitInit();
// Reads "sound.prf" into the profile and applies it; false (profile unchanged) when it is
// missing, short or out of range.
bool LoadSoundProfile();
// Fills the profile from the hardware layer and writes "sound.prf" whole; an old file is
// replaced only once the new one has been written completely.
bool SaveSoundProfile();
// Hands the profile's ports, channels and kind to the hardware layer.
void ApplySoundProfile();
// 0 when the profile says no card; else the card test (without the interrupt test for an
// emulating PCI card): 0, -1 reset, -2 interrupt, -3 8-bit DMA, -4 16-bit DMA.
int TestSavedCard();
// Resets the DSP when the profile names a card.
void ResetCardIfAny();
// Sound plays only with the switch on and a card chosen.
bool SoundEnabled();
// The start-up values (tests; the start of a run).
void ResetSoundProfileState();
