// sound-harness: plays one ".wav" or ".voc" file through the sound layer on a virtual PC with a
// Sound Blaster, to hear and check it outside the program. The card is found from BLASTER (or
// by autodetection), tested, and the file played with PlayWavFile / PlayVocFile. Headless (the
// default) the audio mix is written to a WAV file on a virtual clock; with --sdl it plays in
// real time on the host's audio device.

#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "frontend/headless/wav_writer.h"
#include "platform/dos/dos.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/current.h"
#include "platform/machine/machine.h"
#include "platform/machine/pit.h"
#include "platform/sound/dma.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/xms.h"
#include "sound/playback_engine.h"
#include "sound/sb_detect.h"
#include "sound/sb_hardware.h"
#include "sound/sound_files.h"
#if WT_HAVE_SDL
#include "frontend/sdl/sdl_host.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kExitPlayed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr uint64_t kTailUs = 200'000;

struct Options {
  std::string input;
  std::string out;
  vpc::SoundBlasterConfig card;
  uint32_t xms_kb = 16384;
  bool use_xms = true;
  bool detect = false;
  double loop_seconds = 0;
  bool sdl = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: sound-harness [options] FILE.wav|FILE.voc\n"
               "  --out FILE.wav        write the audio mix here (headless; the default run)\n"
               "  --sdl                 play in real time on the host's audio device instead\n"
               "  --sb none|sb1|sb2|sbpro|sb16   the card (default sb16)\n"
               "  --sb-base HEX --sb-irq N --sb-dma N --sb-hdma N   its resources (220 5 1 5)\n"
               "  --xms KB              extended memory (default 16384; 0: no XMS driver)\n"
               "  --conventional        load the samples into conventional memory, not XMS\n"
               "  --detect              find the card by autodetection instead of BLASTER\n"
               "  --loop SECONDS        play the file in a loop for this long, then stop\n");
}

bool ParseInt(const char* text, int base, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, base);
  return end && *end == '\0' && end != text;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long n = 0;
    if (a == "--out") {
      const char* v = next();
      if (!v) return std::nullopt;
      o.out = v;
    } else if (a == "--sdl") {
      o.sdl = true;
    } else if (a == "--conventional") {
      o.use_xms = false;
    } else if (a == "--detect") {
      o.detect = true;
    } else if (a == "--sb") {
      const char* v = next();
      const std::string kind = v ? v : "";
      if (kind == "none") o.card.kind = vpc::SoundBlasterKind::kNone;
      else if (kind == "sb1") o.card.kind = vpc::SoundBlasterKind::kSb1;
      else if (kind == "sb2") o.card.kind = vpc::SoundBlasterKind::kSb2;
      else if (kind == "sbpro") o.card.kind = vpc::SoundBlasterKind::kSbPro;
      else if (kind == "sb16") o.card.kind = vpc::SoundBlasterKind::kSb16;
      else return std::nullopt;
    } else if (a == "--sb-base" || a == "--sb-irq" || a == "--sb-dma" || a == "--sb-hdma" || a == "--xms") {
      const char* v = next();
      if (!v || !ParseInt(v, a == "--sb-base" ? 16 : 10, n) || n < 0) return std::nullopt;
      if (a == "--sb-base") o.card.base = static_cast<uint16_t>(n);
      if (a == "--sb-irq") o.card.irq = static_cast<int>(n);
      if (a == "--sb-dma") o.card.dma8 = static_cast<int>(n);
      if (a == "--sb-hdma") o.card.dma16 = static_cast<int>(n);
      if (a == "--xms") o.xms_kb = static_cast<uint32_t>(n);
    } else if (a == "--loop") {
      const char* v = next();
      if (!v) return std::nullopt;
      o.loop_seconds = std::atof(v);
      if (o.loop_seconds <= 0) return std::nullopt;
    } else if (!a.empty() && a[0] == '-') {
      return std::nullopt;
    } else if (o.input.empty()) {
      o.input = a;
    } else {
      return std::nullopt;
    }
  }
  if (o.input.empty() || (!o.sdl && o.out.empty())) return std::nullopt;
  return o;
}

int BlasterType(vpc::SoundBlasterKind kind) {
  switch (kind) {
    case vpc::SoundBlasterKind::kSb1: return 1;
    case vpc::SoundBlasterKind::kSb2: return 3;
    case vpc::SoundBlasterKind::kSbPro: return 4;
    case vpc::SoundBlasterKind::kSb16: return 6;
    default: return 0;
  }
}

std::string Blaster(const vpc::SoundBlasterConfig& c) {
  if (c.kind == vpc::SoundBlasterKind::kNone) return {};
  char text[64];
  if (c.kind == vpc::SoundBlasterKind::kSb16) {
    std::snprintf(text, sizeof(text), "BLASTER=A%X I%d D%d H%d T%d", c.base, c.irq, c.dma8, c.dma16,
                  BlasterType(c.kind));
  } else {
    std::snprintf(text, sizeof(text), "BLASTER=A%X I%d D%d T%d", c.base, c.irq, c.dma8, BlasterType(c.kind));
  }
  return text;
}

// Passes the mix on and notes when the first sound came out.
class WatchingSink : public vpc::AudioSink {
 public:
  explicit WatchingSink(vpc::AudioSink* next) : next_(next) {}
  void Write(const int16_t* frames, size_t count) override {
    for (size_t i = 0; i < count && first_sound_frame_ < 0; ++i) {
      if (frames[2 * i] != 0 || frames[2 * i + 1] != 0) first_sound_frame_ = static_cast<int64_t>(frames_ + i);
    }
    frames_ += count;
    if (next_) next_->Write(frames, count);
  }
  int64_t first_sound_frame() const { return first_sound_frame_; }

 private:
  vpc::AudioSink* next_;
  uint64_t frames_ = 0;
  int64_t first_sound_frame_ = -1;
};

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sound_harness_XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> parsed = Parse(argc, argv);
  if (!parsed) {
    Usage();
    return kExitUsage;
  }
  const Options& o = *parsed;
  std::string extension = fs::path(o.input).extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (extension != ".wav" && extension != ".voc") {
    std::fprintf(stderr, "sound-harness: %s is neither a .wav nor a .voc file\n", o.input.c_str());
    return kExitUsage;
  }
  const bool wav = extension == ".wav";

  // Drive C: holds only a copy of the file, under a DOS name.
  TempFolder drive;
  const std::string dos_leaf = wav ? "INPUT.WAV" : "INPUT.VOC";
  std::error_code ec;
  if (drive.path().empty() || !fs::copy_file(o.input, drive.path() / dos_leaf, ec)) {
    std::fprintf(stderr, "sound-harness: cannot read %s\n", o.input.c_str());
    return kExitFailed;
  }

  std::unique_ptr<vpc::Host> host;
#if WT_HAVE_SDL
  if (o.sdl) host = std::make_unique<vpc::SdlHost>(vpc::SdlHostOptions{});
#endif
  if (o.sdl && !host) {
    std::fprintf(stderr, "sound-harness: built without SDL; --sdl is not available\n");
    return kExitUsage;
  }

  vpc::Machine machine(host.get());
  vpc::AudioMix& mix = machine.Add(std::make_unique<vpc::AudioMix>());
  machine.Add(std::make_unique<vpc::Bios>(machine, vpc::DateTime{}));
  machine.Add(std::make_unique<vpc::Pit>(machine, &mix));
  vpc::DosConfig dos;
  dos.drives.push_back({'C', drive.path().string()});
  if (const std::string blaster = Blaster(o.card); !blaster.empty()) dos.environment.push_back(blaster);
  machine.Add(std::make_unique<vpc::Dos>(machine, dos));
  vpc::DmaControllers& dma = machine.Add(std::make_unique<vpc::DmaControllers>(machine));
  machine.Add(std::make_unique<vpc::Xms>(machine, o.xms_kb));
  machine.Add(std::make_unique<vpc::SoundBlaster>(machine, o.card, dma, mix));

  vpc::WavWriter capture;
  if (!o.sdl && !capture.Open(o.out)) {
    std::fprintf(stderr, "sound-harness: cannot write %s\n", o.out.c_str());
    return kExitFailed;
  }
#if WT_HAVE_SDL
  if (o.sdl) static_cast<vpc::SdlHost*>(host.get())->Attach(machine);
#endif
  WatchingSink watch(o.sdl ? nullptr : &capture);
  if (!o.sdl) mix.SetSink(&watch);

  // The program's side, as the settings would leave it: configuration, then the card test.
  ResetSoundLayer();
  int found = o.detect ? AutoDetect(false) : ParseBlasterVariable();
  std::printf("card: %s %d, base %Xh, IRQ %d, DMA %d, 16-bit DMA %d, DSP %X.%02X\n",
              o.detect ? "autodetection" : "BLASTER", found, SbConfig.base_port, SbConfig.irq, SbConfig.dma8,
              SbConfig.dma16, SbConfig.dsp_version >> 8, SbConfig.dsp_version & 0xFF);
  int test = TestCard(true, true, true, true);
  if (test == -4) {
    SetSbParam(kSbParamDma16, GetSbParam(kSbParamDma8));  // as the settings window does
    test = TestCard(true, true, true, true);
  }
  if (test == 0 && !o.detect) DetectCardKind();
  std::printf("card test: %d\n", test);

  const std::string path = "C:\\" + dos_leaf;
  const uint64_t start_us = machine.now_us();
  const int result = wav ? PlayWavFile(path, 0, o.loop_seconds > 0, o.use_xms, nullptr)
                         : PlayVocFile(path, 0, o.loop_seconds > 0, o.use_xms, nullptr);
  if (result != 0) {
    std::printf("play: SoundError %d\n", result);
    return kExitFailed;
  }
  if (wav) {
    std::printf("file: format %d, %u Hz, %u bytes\n", WavInfo.format, WavInfo.rate, WavInfo.length);
  } else {
    std::printf("file: format %d, %u Hz, %u bytes\n", VocInfo.Format(), VocInfo.rate, VocInfo.length);
  }
  if (o.loop_seconds > 0) {
    const uint64_t until = start_us + static_cast<uint64_t>(o.loop_seconds * 1e6);
    while (machine.now_us() < until && SoundState() != 0) vpc::CpuRelax();
  } else {
    WaitSoundEnd();
  }
  const uint64_t played_us = machine.now_us() - start_us;
  wav ? StopWavFile() : StopVocFile();
  const uint64_t tail_end = machine.now_us() + kTailUs;
  while (machine.now_us() < tail_end) vpc::CpuRelax();
  mix.AdvanceTo(machine.now_us());
  std::printf("played: %.3f s of machine time\n", static_cast<double>(played_us) / 1e6);

  if (!o.sdl) {
    if (watch.first_sound_frame() >= 0) {
      const double first_us = static_cast<double>(vpc::AudioMix::TimeOfFrameUs(
          static_cast<uint64_t>(watch.first_sound_frame())));
      std::printf("first sound in the mix: %.1f ms after the play call\n",
                  (first_us - static_cast<double>(start_us)) / 1000.0);
    } else {
      std::printf("first sound in the mix: none\n");
    }
    mix.SetSink(nullptr);
    if (!capture.Finish()) {
      std::fprintf(stderr, "sound-harness: writing %s failed\n", o.out.c_str());
      return kExitFailed;
    }
    std::printf("wrote %s: %llu frames\n", o.out.c_str(), static_cast<unsigned long long>(capture.frames_written()));
  }
  if (host) host->Finish(machine, kExitPlayed);  // the SDL host reports its audio statistics
  return kExitPlayed;
}
