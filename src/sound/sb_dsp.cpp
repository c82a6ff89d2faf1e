// DSP commands: each byte goes through the write port once the DSP is ready, followed by the
// pause the DSP needs before the next one.

#include <array>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"

namespace {

// Ports relative to the base port.
constexpr uint16_t kResetPort = 0x06;
constexpr uint16_t kReadPort = 0x0A;
constexpr uint16_t kWritePort = 0x0C;
constexpr uint16_t kReadStatusPort = 0x0E;
constexpr uint8_t kReadyBit = 0x80;
constexpr uint8_t kResetAnswer = 0xAA;

constexpr uint8_t kCmdTimeConstant = 0x40;
constexpr uint8_t kCmdOutputRate = 0x41;
constexpr uint8_t kCmdBlockSize = 0x48;
constexpr uint8_t kCmdSilence = 0x80;
constexpr uint8_t kCmdHalt8 = 0xD0;
constexpr uint8_t kCmdSpeakerOn = 0xD1;
constexpr uint8_t kCmdSpeakerOff = 0xD3;
constexpr uint8_t kCmdContinue8 = 0xD4;
constexpr uint8_t kCmdHalt16 = 0xD5;
constexpr uint8_t kCmdContinue16 = 0xD6;
constexpr uint8_t kCmdVersion = 0xE1;

constexpr std::array<uint8_t, 8> kSingleCycle8 = {0x24, 0x14, 0x75, 0x77, 0x17, 0x74, 0x76, 0x16};
constexpr std::array<uint8_t, 5> kAutoInit8 = {0x2C, 0x1C, 0x7D, 0x7F, 0x1F};
// The program starts high-speed transfers only in auto-init mode; the single-cycle ones are
// listed for completeness.
[[maybe_unused]] constexpr std::array<uint8_t, 2> kHighSpeedSingle = {0x99, 0x91};
constexpr std::array<uint8_t, 2> kHighSpeedAuto = {0x98, 0x90};
constexpr std::array<uint8_t, 8> kSb16SingleCycle = {0xC8, 0xC8, 0xB8, 0xB8, 0xC0, 0xC0, 0xB0, 0xB0};
constexpr std::array<uint8_t, 8> kSb16AutoInit = {0xCE, 0xCE, 0xBE, 0xBE, 0xC6, 0xC6, 0xB6, 0xB6};
constexpr std::array<uint8_t, 8> kSb16Mode = {0x00, 0x20, 0x10, 0x30, 0x00, 0x20, 0x10, 0x30};

constexpr uint32_t kPauseShortUs = 20;
constexpr uint32_t kPauseUs = 200;
constexpr uint32_t kPauseLongUs = 1000;
constexpr uint32_t kPauseSpeakerUs = 10000;
constexpr uint32_t kResetPulseUs = 40;
// Two timer ticks' worth of the reset loop's 200 us waits (a wait step is 19.3 us, so a wait is
// 193 us): the bound that holds when the tick cannot advance because interrupts are disabled
// (the engine's stop routine resets the DSP so).
constexpr int kResetLoopLimit = 2 * 54925 / 193;

uint16_t Port(uint16_t offset) { return static_cast<uint16_t>(SbConfig.base_port + offset); }

void WriteWithPause(uint8_t value, uint32_t pause_us) {
  DspWrite(value);
  if (pause_us) DelayMicroseconds(pause_us);
}

// (length - 1) low byte then high byte.
void WriteLength(uint32_t length, uint32_t pause_us) {
  const uint32_t n = length - 1;
  WriteWithPause(static_cast<uint8_t>(n), pause_us);
  WriteWithPause(static_cast<uint8_t>(n >> 8), pause_us);
}

}  // namespace

uint8_t DspRead() {
  for (int i = 0; i < kDspPollLimit; ++i) {
    if (vpc::In8(Port(kReadStatusPort)) & kReadyBit) return vpc::In8(Port(kReadPort));
  }
  return kDspReadTimeout;
}

void DspWrite(uint8_t value) {
  // A DSP that stays busy gets the byte anyway after the bound; it ignores it, as it would.
  for (int i = 0; i < kDspPollLimit && (vpc::In8(Port(kWritePort)) & kReadyBit); ++i) {
  }
  vpc::Out8(Port(kWritePort), value);
}

int DspReset() {
  vpc::Out8(Port(kResetPort), 1);
  DelayMicroseconds(kResetPulseUs);
  vpc::Out8(Port(kResetPort), 0);
  int tries = 2;
  uint32_t ticks = ReadTicks();
  int loops = 0;
  while (tries > 0 && DspRead() != kResetAnswer) {
    if (++loops > kResetLoopLimit) {
      tries = 0;
      break;
    }
    DelayMicroseconds(kPauseUs);
    const uint32_t now = ReadTicks();
    if (now != ticks) {
      --tries;
      ticks = now;
    }
  }
  DelayMicroseconds(kPauseLongUs);
  return tries > 0 ? 0 : -1;
}

void DspSpeaker(bool on) { WriteWithPause(on ? kCmdSpeakerOn : kCmdSpeakerOff, kPauseSpeakerUs); }

void SetTimeConstant(uint8_t time_constant) {
  WriteWithPause(kCmdTimeConstant, kPauseUs);
  WriteWithPause(time_constant, kPauseLongUs);
}

uint8_t TimeConstantFor(uint16_t rate_hz, bool stereo) {
  const uint16_t channels = stereo ? 2 : 1;
  const uint16_t product = static_cast<uint16_t>(rate_hz * channels);  // modulo 65536
  // A product of 0 (a rate of 0, or 32 768 Hz stereo) would divide by zero; it gets the
  // slowest time constant.
  if (product == 0) return 0;
  const uint32_t quotient = 256000000u / product;
  return static_cast<uint8_t>(static_cast<uint16_t>(65536u - quotient) >> 8);
}

void SetRate(uint16_t rate_hz, bool stereo) { SetTimeConstant(TimeConstantFor(rate_hz, stereo)); }

void SetBlockSize(uint32_t length) {
  WriteWithPause(kCmdBlockSize, kPauseUs);
  WriteLength(length, kPauseUs);
}

void PlaySilence(uint32_t length) {
  WriteWithPause(kCmdSilence, kPauseUs);
  WriteLength(length, kPauseUs);
}

uint16_t GetDspVersion() {
  WriteWithPause(kCmdVersion, kPauseUs);
  const uint8_t major = DspRead();
  DelayMicroseconds(kPauseUs);
  const uint8_t minor = DspRead();
  DelayMicroseconds(kPauseUs);
  return static_cast<uint16_t>((major << 8) | minor);
}

void StartSingleCycle(int index, uint32_t length) {
  WriteWithPause(kSingleCycle8[static_cast<size_t>(index)], kPauseShortUs);
  WriteLength(length, kPauseShortUs);
}

void StartAutoInit(int index) { WriteWithPause(kAutoInit8[static_cast<size_t>(index)], kPauseUs); }

void StartHighSpeedAutoInit(int index) {
  WriteWithPause(kHighSpeedAuto[static_cast<size_t>(index)], kPauseUs);
}

void HaltDma8() { WriteWithPause(kCmdHalt8, kPauseUs); }
void ContinueDma8() { WriteWithPause(kCmdContinue8, kPauseUs); }
void HaltDma16() { DspWrite(kCmdHalt16); }
void ContinueDma16() { DspWrite(kCmdContinue16); }

void Sb16SetOutputRate(uint16_t rate_hz) {
  DspWrite(kCmdOutputRate);
  DspWrite(static_cast<uint8_t>(rate_hz >> 8));
  DspWrite(static_cast<uint8_t>(rate_hz));
}

void Sb16StartSingleCycle(int index, uint32_t count) {
  const auto i = static_cast<size_t>(index);
  DspWrite(kSb16SingleCycle[i]);
  DspWrite(kSb16Mode[i]);
  WriteLength(count, 0);
}

void Sb16StartAutoInit(int index, uint32_t count) {
  const auto i = static_cast<size_t>(index);
  DspWrite(kSb16AutoInit[i]);
  DspWrite(kSb16Mode[i]);
  WriteLength(count, 0);
}
