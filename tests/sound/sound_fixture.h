#pragma once
// A machine with what the sound layer needs: BIOS timer, PIT, DOS with drive C: on a fresh host
// folder, the DMA controllers, XMS and a Sound Blaster in a chosen configuration; the card's
// DMA output is captured byte by byte. Also a spy that records the writes to chosen ports on
// their way to the device behind them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_fixture.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"
#include "platform/machine/pit.h"
#include "platform/sound/dma_controllers.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/xms.h"
#include "sound/sb_hardware.h"
#include "sound/sound_files.h"

namespace sound_test {

namespace fs = std::filesystem;

using vpc::testing::TempFolder;

inline std::vector<uint8_t> ReadHostBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteHostBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Records every write to the ports it covers and passes reads and writes on to `target`.
class PortSpy : public vpc::PortDevice {
 public:
  PortSpy(vpc::Machine& machine, vpc::PortDevice& target, std::vector<uint16_t> ports)
      : machine_(machine), target_(target), ports_(std::move(ports)) {
    for (const uint16_t p : ports_) machine_.io().Map(p, p, this);
  }
  ~PortSpy() override {
    for (const uint16_t p : ports_) machine_.io().Map(p, p, &target_);
  }
  uint8_t PortRead(uint16_t port) override { return target_.PortRead(port); }
  void PortWrite(uint16_t port, uint8_t value) override {
    writes.emplace_back(port, value);
    target_.PortWrite(port, value);
  }
  // The values written to `port`, in order.
  std::vector<uint8_t> ValuesAt(uint16_t port) const {
    std::vector<uint8_t> out;
    for (const auto& [p, v] : writes) {
      if (p == port) out.push_back(v);
    }
    return out;
  }
  std::vector<std::pair<uint16_t, uint8_t>> writes;

 private:
  vpc::Machine& machine_;
  vpc::PortDevice& target_;
  std::vector<uint16_t> ports_;
};

// The documented conversions, written out independently of the engine's converters.
inline int16_t Sample16(const std::vector<uint8_t>& d, size_t i) {
  return static_cast<int16_t>(d[2 * i] | (d[2 * i + 1] << 8));
}
inline uint8_t To8(int32_t s) { return static_cast<uint8_t>(static_cast<uint16_t>(s + 0x8000) >> 8); }

// What a card plays of `data` (format `format`) when it gets `target` at `step` (1, or 2 when
// every second frame is dropped).
inline std::vector<uint8_t> Converted(const std::vector<uint8_t>& data, int format, int target, size_t step) {
  const size_t bpf = format == 0 ? 1 : format == 3 ? 4 : 2;
  std::vector<uint8_t> out;
  for (size_t f = 0; f < data.size() / bpf; f += step) {
    switch (format * 4 + target) {
      case 0:  // 8-bit mono as it is
        out.push_back(data[f]);
        break;
      case 4:  // 8-bit stereo to mono: the average
        out.push_back(static_cast<uint8_t>((data[2 * f] + data[2 * f + 1]) / 2));
        break;
      case 5:  // 8-bit stereo as it is
        out.push_back(data[2 * f]);
        out.push_back(data[2 * f + 1]);
        break;
      case 8:  // 16-bit mono to 8-bit
        out.push_back(To8(Sample16(data, f)));
        break;
      case 12:  // 16-bit stereo to 8-bit mono
        out.push_back(To8((Sample16(data, 2 * f + 1) >> 1) + (Sample16(data, 2 * f) >> 1)));
        break;
      case 13:  // 16-bit stereo to 8-bit stereo
        out.push_back(To8(Sample16(data, 2 * f)));
        out.push_back(To8(Sample16(data, 2 * f + 1)));
        break;
      default:  // 16-bit data as it is
        for (size_t b = 0; b < bpf; ++b) out.push_back(data[f * bpf + b]);
        break;
    }
  }
  return out;
}

inline vpc::SoundBlasterConfig Card(vpc::SoundBlasterKind kind, uint16_t base = 0x220, int irq = 5, int dma8 = 1,
                                    int dma16 = 5) {
  vpc::SoundBlasterConfig c;
  c.kind = kind;
  c.base = base;
  c.irq = irq;
  c.dma8 = dma8;
  c.dma16 = dma16;
  return c;
}

inline CardKind KindOf(vpc::SoundBlasterKind kind) {
  switch (kind) {
    case vpc::SoundBlasterKind::kSb1:
      return kCardSb1;
    case vpc::SoundBlasterKind::kSb2:
      return kCardSb2;
    case vpc::SoundBlasterKind::kSbPro:
      return kCardSbPro;
    case vpc::SoundBlasterKind::kSb16:
      return kCardSb16;
    default:
      return kCardNone;
  }
}

class SoundFixture : public ::testing::Test {
 protected:
  struct Options {
    uint32_t xms_kb = 1024;
    std::vector<std::string> environment;
    uint32_t heap_kb = 400;
    std::optional<uint64_t> free_bytes_c;  // a disk with this much room
  };

  void Boot(const vpc::SoundBlasterConfig& card) { Boot(card, Options{}); }
  void Boot(const vpc::SoundBlasterConfig& card, const Options& options) {
    spy.reset();
    machine.reset();
    ResetSoundLayer();
    machine = std::make_unique<vpc::Machine>();
    bios = &machine->Add(std::make_unique<vpc::Bios>(*machine, vpc::DateTime{2000, 9, 7, 12, 0, 0, 0}));
    mix = &machine->Add(std::make_unique<vpc::AudioMix>());
    pit = &machine->Add(std::make_unique<vpc::Pit>(*machine, mix));
    vpc::DosConfig config;
    vpc::DriveMapping drive_c{'C', c.path().string()};
    drive_c.free_bytes = options.free_bytes_c;
    config.drives.push_back(drive_c);
    config.environment = options.environment;
    config.heap_kb = options.heap_kb;
    dos = &machine->Add(std::make_unique<vpc::Dos>(*machine, config));
    dma = &machine->Add(std::make_unique<vpc::DmaControllers>(*machine));
    xms = &machine->Add(std::make_unique<vpc::Xms>(*machine, options.xms_kb));
    sb = &machine->Add(std::make_unique<vpc::SoundBlaster>(*machine, card, *dma, *mix));
    tap.clear();
    sb->SetOutputTap(&tap);
  }

  // The program's configuration matching the card.
  void ConfigureProgram(const vpc::SoundBlasterConfig& card) {
    SetSbParam(kSbParamBase, static_cast<int16_t>(card.base));
    SetCardKind(KindOf(card.kind));
    SetSbParam(kSbParamIrq, static_cast<int16_t>(card.irq));
    SetSbParam(kSbParamDma8, static_cast<int16_t>(card.dma8));
    SetSbParam(kSbParamDma16, static_cast<int16_t>(card.kind == vpc::SoundBlasterKind::kSb16 ? card.dma16 : -1));
    if (card.kind != vpc::SoundBlasterKind::kNone) SetDspVersion(sb->dsp_version());
  }

  void BootAndConfigure(const vpc::SoundBlasterConfig& card) {
    Boot(card);
    ConfigureProgram(card);
  }

  // Spies on the DSP write port.
  void SpyOnDsp() {
    const auto port = static_cast<uint16_t>(sb->config().base + vpc::SoundBlaster::kWrite);
    spy = std::make_unique<PortSpy>(*machine, *sb, std::vector<uint16_t>{port});
  }
  std::vector<uint8_t> DspBytes() const {
    return spy ? spy->ValuesAt(static_cast<uint16_t>(sb->config().base + vpc::SoundBlaster::kWrite))
               : std::vector<uint8_t>{};
  }

  void Wait(uint64_t us) {
    machine->AdvanceTo(machine->now_us() + us);
    mix->AdvanceTo(machine->now_us());
  }
  // Brings the card's capture up to the present.
  void Sync() { mix->AdvanceTo(machine->now_us()); }

  fs::path HostPath(const std::string& name) const { return c.path() / name; }

  TempFolder c;
  std::unique_ptr<vpc::Machine> machine;
  vpc::Bios* bios = nullptr;
  vpc::AudioMix* mix = nullptr;
  vpc::Pit* pit = nullptr;
  vpc::Dos* dos = nullptr;
  vpc::DmaControllers* dma = nullptr;
  vpc::Xms* xms = nullptr;
  vpc::SoundBlaster* sb = nullptr;
  std::unique_ptr<PortSpy> spy;
  std::vector<uint8_t> tap;
};

}  // namespace sound_test
