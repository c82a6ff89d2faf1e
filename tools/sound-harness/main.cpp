// sound-harness: plays one ".wav" or ".voc" file through the sound layer on a virtual PC with a
// Sound Blaster, to hear and check it outside the program. The card is found from BLASTER (or
// by autodetection), tested, and the file played with PlayWavFile / PlayVocFile. Headless (the
// default) the audio mix is written to a WAV file on a virtual clock; with --sdl it plays in
// real time on the host's audio device. Each start is timed from the moment StartPlayback runs
// (the engine's first block callback comes from inside it): headless to the first audible frame
// of the mix, with --sdl to the moment the device plays it (WERTOLAN_AUDIO_STATS=1 prints it).

#include <algorithm>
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
#include "platform/sound/dma_controllers.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/xms.h"
#include "sound/playback_engine.h"
#include "sound/sb_detect.h"
#include "sound/sb_hardware.h"
#include "sound/sound_files.h"
#if WT_HAVE_SDL
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_host.h"
#endif

namespace fs = std::filesystem;

namespace {

// Plays one sound file through the sound layer on an assembled virtual PC and reports how it went.
// Parse turns the command line into Options, from which main builds a temporary drive C:, a host
// and the machine's devices, then configures the sound layer, tests the card and runs the plays.
// Headless, the mix flows through WatchingSink into the WAV writer, while NoteStart stores each
// start's machine time in g_start; main subtracts the two to get the delay. The devices must exist
// before the sound layer is set up, and both the sink and g_start must be armed before each play
// call.
constexpr int kExitPlayed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Machine time, 0.2 s, that main lets pass after stopping each play before it looks at what the
// sink has seen.
constexpr uint64_t kTailUs = 200'000;
constexpr int kMaxRepeat = 10000;

struct Options {
  std::string input;
  std::string out;
  vpc::SoundBlasterConfig card;
  uint32_t xms_kb = 16384;
  bool use_xms = true;
  bool detect = false;
  // Zero means no loop; --loop accepts only positive values, so the length also serves as the
  // flag.
  double loop_seconds = 0;
  int repeat = 1;
  double pause_seconds = 0.5;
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
               "  --loop SECONDS        play the file in a loop for this long, then stop\n"
               "  --repeat N            play it N times, each a new start (default 1)\n"
               "  --pause SECONDS       silence between those plays (default 0.5)\n");
}

// Succeeds only if strtol used at least one character and stopped at the terminator, so "" and
// "12x" both fail. The value is overwritten even on failure.
bool ParseInt(const char* text, int base, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, base);
  return end && *end == '\0' && end != text;
}

// Gives nothing for an unknown option, a missing or bad value or a second file name; main then
// prints the usage. A repeated option overwrites the earlier one.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i onto the option's value, so the loop's own increment moves on to the next option. At
    // the end of the arguments it returns null and leaves i alone.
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
      // A missing value becomes an empty string, which matches no kind and so ends in the same
      // rejection as an unknown one.
      const std::string kind = v ? v : "";
      if (kind == "none") o.card.kind = vpc::SoundBlasterKind::kNone;
      else if (kind == "sb1") o.card.kind = vpc::SoundBlasterKind::kSb1;
      else if (kind == "sb2") o.card.kind = vpc::SoundBlasterKind::kSb2;
      else if (kind == "sbpro") o.card.kind = vpc::SoundBlasterKind::kSbPro;
      else if (kind == "sb16") o.card.kind = vpc::SoundBlasterKind::kSb16;
      else return std::nullopt;
    } else if (a == "--sb-base" || a == "--sb-irq" || a == "--sb-dma" || a == "--sb-hdma" || a == "--xms") {
      const char* v = next();
      // Only the base port is read as hexadecimal: "--sb-base 220" gives 0x220, which is 544,
      // while "--sb-irq 10" gives ten.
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
      // atof returns 0 for text that is not a number, so this test rejects such text along with
      // zero and negative lengths.
      if (o.loop_seconds <= 0) return std::nullopt;
    } else if (a == "--repeat") {
      const char* v = next();
      if (!v || !ParseInt(v, 10, n) || n < 1 || n > kMaxRepeat) return std::nullopt;
      o.repeat = static_cast<int>(n);
    } else if (a == "--pause") {
      const char* v = next();
      if (!v) return std::nullopt;
      o.pause_seconds = std::atof(v);
      if (o.pause_seconds < 0) return std::nullopt;
    } else if (!a.empty() && a[0] == '-') {
      return std::nullopt;
    } else if (o.input.empty()) {
      o.input = a;
    } else {
      return std::nullopt;
    }
  }
  // A headless run has nowhere to put the mix without --out, while with --sdl the output name is
  // not needed.
  if (o.input.empty() || (!o.sdl && o.out.empty())) return std::nullopt;
  return o;
}

// The number for the T field of the BLASTER variable.
int BlasterType(vpc::SoundBlasterKind kind) {
  switch (kind) {
    case vpc::SoundBlasterKind::kSb1: return 1;
    case vpc::SoundBlasterKind::kSb2: return 3;
    case vpc::SoundBlasterKind::kSbPro: return 4;
    case vpc::SoundBlasterKind::kSb16: return 6;
    default: return 0;
  }
}

// Builds the environment entry the sound layer reads, such as "BLASTER=A220 I5 D1 H5 T6"; the port
// is hexadecimal, the rest decimal. Only the SB16 gets an H field for its 16-bit DMA channel.
// Without a card the result is empty and main adds no variable.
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

// Passes the mix on and notes when the first sound after Arm came out.
class WatchingSink : public vpc::AudioSink {
 public:
  explicit WatchingSink(vpc::AudioSink* next) : next_(next) {}
  // The value -1 means "still searching". The frame count is not reset, so a frame found later is
  // still numbered from the start of the whole mix.
  void Arm() { first_sound_frame_ = -1; }
  void Write(const int16_t* frames, size_t count) override {
    // Samples come as left and right pairs, and a frame counts as sound if either one is nonzero.
    // With 1000 frames already written, a first sound at i = 20 is frame 1020, so frames_ may grow
    // only after this search.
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

// Headless: a virtual clock that jumps to the next device deadline while the program waits, and
// the mix rendered as time passes (so the card's levels are taken while they are fresh).
class CaptureHost final : public vpc::Host {
 public:
  bool RealTime() const override { return false; }
  uint64_t HostNowUs() override { return 0; }
  void Service(vpc::Machine& machine) override { Render(machine); }
  void Idle(vpc::Machine& machine, uint64_t deadline_us) override {
    // A deadline that has already passed must not move the clock backwards; the mix is still
    // rendered up to the present.
    if (deadline_us > machine.now_us()) machine.AdvanceTo(deadline_us);
    Render(machine);
  }
  bool OpenDisplay(vpc::Machine& /*machine*/) override { return false; }
  void CloseDisplay(vpc::Machine& /*machine*/) override {}
  void Finish(vpc::Machine& machine, int /*exit_code*/) override { Render(machine); }

 private:
  static void Render(vpc::Machine& machine) {
    // The mix is looked up on each call because the host exists before main adds any device;
    // without one there is nothing to render.
    if (vpc::AudioMix* mix = machine.Find<vpc::AudioMix>()) mix->AdvanceTo(machine.now_us());
  }
};

// The moment of each start, noted by the engine's first block callback after the play call.
struct StartNote {
  // Set by main before each play and cleared by the first callback, so later blocks of the same
  // play cannot overwrite start_us.
  bool armed = false;
  uint64_t start_us = 0;
#if WT_HAVE_SDL
  vpc::AudioStartMarks* marks = nullptr;
#endif
};
// Global because NoteStart is passed as a plain function and receives nothing but an int, so it
// has no other way to reach main's data.
StartNote g_start;

void NoteStart(int /*more*/) {
  if (!g_start.armed) return;
  g_start.armed = false;
  g_start.start_us = vpc::Current().now_us();
#if WT_HAVE_SDL
  if (g_start.marks) g_start.marks->Mark(g_start.start_us);
#endif
}

// Owns a fresh folder and deletes it with its contents on destruction, which also covers main's
// early returns. An empty path means that the folder could not be made.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
    // constant.
    std::string pattern = (fs::temp_directory_path() / "sound_harness_XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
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
  // Lower case lets "A.WAV" pass too; the cast to unsigned char is needed because tolower is
  // undefined for negative values.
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

  // Declared before the machine so that it is destroyed after it, as the machine is given only a
  // raw pointer.
  std::unique_ptr<vpc::Host> host;
#if WT_HAVE_SDL
  if (o.sdl) host = std::make_unique<vpc::SdlHost>(vpc::SdlHostOptions{});
#endif
  if (o.sdl && !host) {
    std::fprintf(stderr, "sound-harness: built without SDL; --sdl is not available\n");
    return kExitUsage;
  }
  if (!o.sdl) host = std::make_unique<CaptureHost>();

  vpc::Machine machine(host.get());
  // The mix and, further down, the DMA controllers are added ahead of the devices that take
  // references or pointers to them.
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
  if (o.sdl) {
    g_start.marks = &machine.Add(std::make_unique<vpc::AudioStartMarks>());
    static_cast<vpc::SdlHost*>(host.get())->Attach(machine);
  }
#endif
  WatchingSink watch(o.sdl ? nullptr : &capture);
  // Connected before the sound layer starts, so the capture also holds whatever the card test puts
  // into the mix.
  if (!o.sdl) mix.SetSink(&watch);

  // The program's side, as the settings would leave it: configuration, then the card test.
  ResetSoundLayer();
  int found = o.detect ? AutoDetect(false) : ParseBlasterVariable();
  // The DSP version has its major number in the high byte and its minor number in the low one:
  // 0x0405 prints as 4.05.
  std::printf("card: %s %d, base %Xh, IRQ %d, DMA %d, 16-bit DMA %d, DSP %X.%02X\n",
              o.detect ? "autodetection" : "BLASTER", found, SbConfig.base_port, SbConfig.irq, SbConfig.dma8,
              SbConfig.dma16, SbConfig.dsp_version >> 8, SbConfig.dsp_version & 0xFF);
  int test = TestCard(true, true, true, true);
  // Only the result -4 gets a second try, with the 16-bit DMA channel set to the 8-bit one. Any
  // other failure is just printed, and the play is attempted all the same.
  if (test == -4) {
    SetSbParam(kSbParamDma16, GetSbParam(kSbParamDma8));  // as the settings window does
    test = TestCard(true, true, true, true);
  }
  if (test == 0 && !o.detect) DetectCardKind();
  std::printf("card test: %d\n", test);

  const std::string path = "C:\\" + dos_leaf;
  uint64_t played_us = 0;
  int heard = 0;
  double first_sum_ms = 0, first_max_ms = 0;
  for (int i = 0; i < o.repeat; ++i) {
    if (i > 0) {
      // The pause is measured in machine time, so a headless run does not have to wait it out in
      // real time.
      const uint64_t pause_end = machine.now_us() + static_cast<uint64_t>(o.pause_seconds * 1e6);
      while (machine.now_us() < pause_end) vpc::CpuRelax();
    }
    // Both must be armed before the play call, because the first block callback can come from
    // inside it.
    watch.Arm();
    g_start.armed = true;
    const uint64_t start_us = machine.now_us();
    const int result = wav ? PlayWavFile(path, 0, o.loop_seconds > 0, o.use_xms, &NoteStart)
                           : PlayVocFile(path, 0, o.loop_seconds > 0, o.use_xms, &NoteStart);
    if (result != 0) {
      std::printf("play: SoundError %d\n", result);
      return kExitFailed;
    }
    // The header details are printed after the play call, which fills them in, and once only since
    // every repeat plays the same file.
    if (i == 0 && wav) {
      std::printf("file: format %d, %u Hz, %u bytes\n", WavInfo.format, WavInfo.rate, WavInfo.length);
    } else if (i == 0) {
      std::printf("file: format %d, %u Hz, %u bytes\n", VocInfo.Format(), VocInfo.rate, VocInfo.length);
    }
    if (o.loop_seconds > 0) {
      // Ends at the time limit or as soon as the sound stops by itself; "--loop 2.5" sets the
      // limit 2,500,000 microseconds after the start.
      const uint64_t until = start_us + static_cast<uint64_t>(o.loop_seconds * 1e6);
      while (machine.now_us() < until && SoundState() != 0) vpc::CpuRelax();
    } else {
      WaitSoundEnd();
    }
    // Taken before the stop and the tail, so the total leaves out the tails and the pauses.
    played_us += machine.now_us() - start_us;
    wav ? StopWavFile() : StopVocFile();
    const uint64_t tail_end = machine.now_us() + kTailUs;
    while (machine.now_us() < tail_end) vpc::CpuRelax();
    // Renders the mix up to the present, so the sink has seen every frame of this play before it
    // is asked for the first sound.
    mix.AdvanceTo(machine.now_us());
    // If the callback never came, start_us would still belong to an earlier play, so such a start
    // is left out, as is one without any sound.
    if (!o.sdl && watch.first_sound_frame() >= 0 && !g_start.armed) {
      const double first_us =
          static_cast<double>(vpc::AudioMix::TimeOfFrameUs(static_cast<uint64_t>(watch.first_sound_frame())));
      // With a start at 1,000,000 and the first sound at 1,004,500 microseconds this gives 4.5 ms.
      const double ms = (first_us - static_cast<double>(g_start.start_us)) / 1000.0;
      ++heard;
      first_sum_ms += ms;
      first_max_ms = std::max(first_max_ms, ms);
    }
  }
  std::printf("played: %.3f s of machine time in %d start%s\n", static_cast<double>(played_us) / 1e6, o.repeat,
              o.repeat == 1 ? "" : "s");

  if (!o.sdl) {
    // The mean is taken over the starts that were heard, not over all repeats, and the test avoids
    // dividing by zero.
    if (heard > 0) {
      std::printf("first sound in the mix after StartPlayback: %.1f ms mean, %.1f ms max over %d starts\n",
                  first_sum_ms / heard, first_max_ms, heard);
    } else {
      std::printf("first sound in the mix: none\n");
    }
    // Detached before the writer is closed, because the host's Finish below advances the mix
    // again. The sink is also destroyed before the machine that owns the mix.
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
