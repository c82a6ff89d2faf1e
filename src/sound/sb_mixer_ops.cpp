// Mixer registers by DSP version: no stereo mixer below 3.00, the Pro's from 3.00, the SB16's
// from 4.00. Without a mixer port every setter does nothing and the read-backs give the values
// of a card without a mixer.

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"

namespace {

// Turns levels from 0 to 31 into masked writes of mixer registers and reads them back on the same
// scale. The level setters choose a register by DSP version and go through MixerUpdate, which
// joins MixerRead and MixerWrite so that the register's other bits survive. All of it depends on
// SbConfig, whose mixer port and DSP version must be filled in beforehand; a negative port means
// no mixer.
constexpr uint16_t kIndexPort = 0x04;
constexpr uint16_t kDataPort = 0x05;

constexpr uint8_t kRegMasterSb2 = 0x02;
constexpr uint8_t kRegOutput = 0x0E;
constexpr uint8_t kRegMasterPro = 0x22;
constexpr uint8_t kRegMasterLeft = 0x30;
constexpr uint8_t kRegMasterRight = 0x31;
constexpr uint8_t kRegTrebleLeft = 0x44;
constexpr uint8_t kRegTrebleRight = 0x45;
constexpr uint8_t kRegBassLeft = 0x46;
constexpr uint8_t kRegBassRight = 0x47;
constexpr uint8_t kStereoBit = 0x02;
constexpr uint8_t kFilterOffBit = 0x20;

constexpr int kNoMixerMaster = 31;
constexpr int kNeutralTone = 16;

bool HasMixer() { return SbConfig.mixer_port >= 0; }
bool Pro() { return SbConfig.dsp_version >= 0x0300 && SbConfig.dsp_version < 0x0400; }
bool Sb16() { return SbConfig.dsp_version >= 0x0400; }
uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

}  // namespace

void MixerWrite(uint8_t reg, uint8_t value) {
  if (!HasMixer()) return;
  // The index port selects the register that the data port then reaches, so the two writes must
  // stay together in this order.
  vpc::Out8(static_cast<uint16_t>(SbConfig.mixer_port + kIndexPort), reg);
  vpc::Out8(static_cast<uint16_t>(SbConfig.mixer_port + kDataPort), value);
}

uint8_t MixerRead(uint8_t reg) {
  if (!HasMixer()) return 0;
  vpc::Out8(static_cast<uint16_t>(SbConfig.mixer_port + kIndexPort), reg);
  return vpc::In8(static_cast<uint16_t>(SbConfig.mixer_port + kDataPort));
}

void MixerUpdate(uint8_t reg, uint8_t mask, uint8_t value) {
  if (!HasMixer()) return;
  const uint8_t old = MixerRead(reg);
  MixerWrite(reg, static_cast<uint8_t>((old & ~mask) | (value & mask)));
}

// The level is not clamped: 32 * 8 is 256, which Byte cuts to 0. The SB16 keeps all five bits, the
// Pro only the top three, so 31 is stored there as E0h and reads back as 28.
void SetMasterLeft(int level) {
  if (Sb16()) {
    MixerUpdate(kRegMasterLeft, 0xF8, Byte(level * 8));
  } else if (Pro()) {
    MixerUpdate(kRegMasterPro, 0xE0, Byte(level * 8));
  }
}

void SetMasterRight(int level) {
  if (Sb16()) {
    MixerUpdate(kRegMasterRight, 0xF8, Byte(level * 8));
  } else if (Pro()) {
    // The Pro holds both sides in register 22h, the right one in bits 1 to 3: 31 / 2 is 15, masked
    // to 14.
    MixerUpdate(kRegMasterPro, 0x0E, Byte(level / 2));
  }
}

void SetMasterVolume(int level) {
  if (Sb16() || Pro()) {
    SetMasterLeft(level);
    SetMasterRight(level);
  } else {
    MixerUpdate(kRegMasterSb2, 0x0E, Byte(level / 2));
  }
}

int GetMasterLeft() {
  if (!HasMixer()) return kNoMixerMaster;
  if (Sb16()) return MixerRead(kRegMasterLeft) / 8;
  if (Pro()) return (MixerRead(kRegMasterPro) & 0xE0) / 8;
  // One register serves both sides here, so left and right read alike.
  return (MixerRead(kRegMasterSb2) & 0x0E) * 2;
}

int GetMasterRight() {
  if (!HasMixer()) return kNoMixerMaster;
  if (Sb16()) return MixerRead(kRegMasterRight) / 8;
  if (Pro()) return (MixerRead(kRegMasterPro) & 0x0E) * 2;
  return (MixerRead(kRegMasterSb2) & 0x0E) * 2;
}

void SetTrebleLeft(int level) {
  // The mask keeps four bits, so an odd level drops to the even one below: 31 reads back as 30.
  if (Sb16()) MixerUpdate(kRegTrebleLeft, 0xF0, Byte(level * 8));
}
void SetTrebleRight(int level) {
  if (Sb16()) MixerUpdate(kRegTrebleRight, 0xF0, Byte(level * 8));
}
void SetTreble(int level) {
  SetTrebleLeft(level);
  SetTrebleRight(level);
}
int GetTrebleLeft() {
  return Sb16() && HasMixer() ? (MixerRead(kRegTrebleLeft) & 0xF0) / 8 : kNeutralTone;
}
int GetTrebleRight() {
  return Sb16() && HasMixer() ? (MixerRead(kRegTrebleRight) & 0xF0) / 8 : kNeutralTone;
}

void SetBassLeft(int level) {
  if (Sb16()) MixerUpdate(kRegBassLeft, 0xF0, Byte(level * 8));
}
void SetBassRight(int level) {
  if (Sb16()) MixerUpdate(kRegBassRight, 0xF0, Byte(level * 8));
}
void SetBass(int level) {
  SetBassLeft(level);
  SetBassRight(level);
}
int GetBassLeft() { return Sb16() && HasMixer() ? (MixerRead(kRegBassLeft) & 0xF0) / 8 : kNeutralTone; }
int GetBassRight() {
  return Sb16() && HasMixer() ? (MixerRead(kRegBassRight) & 0xF0) / 8 : kNeutralTone;
}

void SetStereoOutput(bool on) { MixerUpdate(kRegOutput, kStereoBit, on ? kStereoBit : 0); }

void SetOutputFilter(bool on) {
  // The bit is inverted: set means filter off. The mask spares the stereo bit in the same
  // register.
  if (Pro()) MixerUpdate(kRegOutput, kFilterOffBit, on ? 0 : kFilterOffBit);
}

bool OutputFilterOn() { return HasMixer() && !(MixerRead(kRegOutput) & kFilterOffBit); }
