#include "frontend/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_input.h"
#include "frontend/sdl/sdl_screen.h"
#include "platform/input/mouse_device.h"
#include "platform/input/pointer_overlay.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/machine.h"
#include "platform/video/vga.h"

namespace vpc {
namespace {

constexpr int kWidth = Vga::kWidth;
constexpr int kHeight = Vga::kHeight;
constexpr int kColours = 16;
constexpr char kWindowTitle[] = "Wertolan 2";
// Host events are fetched at most this often while the program is busy (it may call Service
// every millisecond); waiting picks them up at once.
constexpr uint64_t kPumpIntervalUs = 4000;
// While sound plays the host wakes at least this often to render the mix, so the ring the
// audio device reads holds its target level to within one step (about 44 frames).
constexpr uint64_t kAudioIdleStepUs = 1000;
// Sound counts as playing for this long after the mix last carried a signal or a device
// changed what it sounds.
constexpr uint64_t kAudioActiveUs = 500000;
// Room for the window frame when the default scale is chosen.
constexpr int kWindowFrameAllowance = 48;
constexpr uint64_t kNoFrame = UINT64_MAX;

uint64_t FrameStartUs(uint64_t frame) { return (frame * 1000000 + Vga::kFrameHz - 1) / Vga::kFrameHz; }

}  // namespace

struct SdlHost::Impl : AudioSink {
  explicit Impl(const SdlHostOptions& o) : options(o), fullscreen(o.fullscreen) {}

  // --- Audio: the mix's sink ---
  void Write(const int16_t* stereo_frames, size_t frames) override {
    // Rendered outside FeedAudio: a device changed what it sounds; and any signal counts.
    bool active = !feeding;
    if (!active) {
      active = std::any_of(stereo_frames, stereo_frames + frames * AudioMix::kChannels,
                           [](int16_t v) { return v != 0; });
    }
    if (!machine) return;
    if (active) last_audio_activity_us = machine->now_us();
    // A harness that marks when it starts sounds gets the latency from those moments.
    uint64_t start_us = 0;
    if (AudioStartMarks* marks = machine->Find<AudioStartMarks>(); marks && marks->Take(&start_us)) {
      audio.MarkStart(start_us);
    }
    const AudioMix* mix = machine->Find<AudioMix>();
    audio.Write(stereo_frames, frames, mix ? mix->rendered_frames() : 0);
  }

  void FeedAudio(Machine& m) {
    AudioMix* mix = m.Find<AudioMix>();
    if (!mix) return;
    audio.NoteMachineTime(m.now_us());
    feeding = true;
    mix->AdvanceTo(m.now_us());
    feeding = false;
  }

  bool AudioActive(uint64_t now_us) const {
    return audio.is_open() && now_us - last_audio_activity_us < kAudioActiveUs;
  }

  // --- Window ---
  int DefaultScale() const {
    if (options.scale > 0) return options.scale;
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
    return std::max(1, std::min(bounds.w / kWidth, (bounds.h - kWindowFrameAllowance) / kHeight));
  }

  bool CreateWindow() {
    // The window's own surface, straight to the display system (X11 shared memory), not an
    // OpenGL renderer: presenting sends only the rectangles that changed, scaled on the CPU,
    // which costs far less than redrawing the whole window for a blinking icon (and, without a
    // GPU, spares a software rasteriser).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!RealDisplay()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    const int scale = DefaultScale();
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                              kHeight * scale, flags);
    if (!window || !SDL_GetWindowSurface(window)) {
      DestroyWindow();
      return false;
    }
    SDL_SetWindowMinimumSize(window, kWidth, kHeight);
    SDL_ShowCursor(SDL_DISABLE);  // over our window only: the driver's pointer is drawn instead
    SDL_StartTextInput();
    ForcePresent();
    return true;
  }

  // Without a display SDL falls back to drivers that show nothing (an invisible off-screen
  // window): the program would run unseen. Those count only when asked for by name.
  static bool RealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && name == requested;
  }

  void DestroyWindow() {
    if (window) {
      SDL_StopTextInput();
      SDL_DestroyWindow(window);
    }
    window = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void ToggleFullscreen() {
    if (!window) return;
    fullscreen = !fullscreen;
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    ForcePresent();
  }

  void ForcePresent() {
    dirty = true;
    last_present_frame = kNoFrame;
    pending.MarkAll();
    screen.Invalidate();
  }

  // --- Presentation ---
  void CollectChanges(Machine& m) {
    if (Vga* vga = m.Find<Vga>()) {
      vga->TakeChanges(pending);
      if (pending.Any()) dirty = true;
    }
    if (MouseDriver* mouse = m.Find<MouseDriver>()) {
      if (mouse->TakeOverlayChanged()) dirty = true;
      int x = 0, y = 0;
      if (mouse->TakeWarp(&x, &y) && window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) {
        int wx = 0, wy = 0;
        screen.ScreenToWindow(x, y, &wx, &wy);
        SDL_WarpMouseInWindow(window, wx, wy);
      }
    }
  }

  void PresentIfDue(Machine& m) {
    if (!window || !dirty) return;
    const uint64_t frame = Vga::FrameNumber(m.now_us());
    if (frame == last_present_frame) return;  // at most once per retrace
    Present(m);
    last_present_frame = frame;
    dirty = false;
    CountPresent();
  }

  // With WERTOLAN_PRESENT_STATS in the environment, the frames presented in each 5 seconds go
  // to standard error (the benchmarks read the rate from there).
  void CountPresent() {
    if (!present_stats) return;
    ++presented_frames;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - present_period_start).count();
    if (seconds < kPresentStatsSeconds) return;
    std::fprintf(stderr, "wertolan2 present: %d frames in %.2f s (%.1f a second)\n", presented_frames, seconds,
                 presented_frames / seconds);
    presented_frames = 0;
    present_period_start = now;
  }

  // `indexed` always holds the whole frame as last presented, pointer included; only the cells
  // that changed are converted again: those the VGA reports, and those under the pointer where
  // it was drawn and where it is now.
  void Present(Machine& m) {
    PointerOverlay overlay;
    if (const MouseDriver* mouse = m.Find<MouseDriver>()) overlay = mouse->overlay();
    if (pointer_drawn) MarkPointerCells(drawn_pointer);
    if (overlay.visible) MarkPointerCells(overlay);
    std::array<uint32_t, kColours> palette{};
    if (const Vga* vga = m.Find<Vga>()) {
      vga->RenderIndexed(indexed.data(), pending);
      for (int i = 0; i < kColours; ++i) palette[i] = vga->ColourRgb(i);
    } else {
      std::fill(indexed.begin(), indexed.end(), 0);
    }
    if (overlay.visible) DrawPointer(overlay, indexed.data());
    pointer_drawn = overlay.visible;
    drawn_pointer = overlay;
    screen.Present(window, indexed.data(), palette, pending);
    pending.Clear();
  }

  void MarkPointerCells(const PointerOverlay& pointer) {
    constexpr int kPointerSize = 16;
    const int left = pointer.x - pointer.shape.hot_x;
    const int top = pointer.y - pointer.shape.hot_y;
    pending.MarkRect(left, top, left + kPointerSize - 1, top + kPointerSize - 1);
  }

  // --- Events ---
  void HandleEvent(Machine& m, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        m.RequestQuit(QuitRequest::kClose);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
            ForcePresent();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.FocusGained(m);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input.FocusLost(m);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
            (e.key.keysym.mod & KMOD_ALT) != 0) {
          if (!e.key.repeat) ToggleFullscreen();
          break;
        }
        input.KeyDown(m, e.key);
        break;
      case SDL_KEYUP:
        input.KeyUp(m, e.key);
        break;
      case SDL_TEXTINPUT:
        input.Text(m, e.text.text);
        break;
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        screen.WindowToScreen(e.motion.x, e.motion.y, &x, &y);
        input.MouseMoved(m, x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int x = 0, y = 0;
        screen.WindowToScreen(e.button.x, e.button.y, &x, &y);
        input.MouseButton(m, e.button.button, e.type == SDL_MOUSEBUTTONDOWN, x, y);
        break;
      }
      default:
        break;
    }
  }

  void PumpEvents(Machine& m) {
    if (!window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(m, e);
  }

  void PrintAudioStats() const {
    if (!std::getenv("WERTOLAN_AUDIO_STATS")) return;
    const AudioRing& ring = audio.ring();
    const SdlAudioOutput::LatencyStats mix = audio.mix_latency();
    const SdlAudioOutput::LatencyStats start = audio.start_latency();
    const auto count = [](uint64_t n) { return static_cast<unsigned long long>(n); };
    std::fprintf(stderr,
                 "wertolan2 audio: %s, device buffer %d frames, target level %zu frames; underruns %llu; "
                 "trimmed %llu, dropped %llu, silence skipped %llu, inserted %llu frames; rate deviation "
                 "%+.3f %% (largest %.3f %%); lowest level in a sound %zu frames; mix to sound %.1f ms "
                 "mean, %.1f ms max over %llu onsets; start to sound %.1f ms mean, %.1f ms max over %llu "
                 "starts\n",
                 audio.is_open() ? "device open" : "no device", audio.device_buffer_frames(), ring.target_frames(),
                 count(ring.underruns()), count(ring.trimmed_frames()), count(ring.dropped_frames()),
                 count(ring.skipped_silence_frames()), count(ring.inserted_silence_frames()),
                 ring.rate_deviation() * 100, ring.max_rate_deviation_used() * 100,
                 ring.lowest_sound_level() == SIZE_MAX ? size_t{0} : ring.lowest_sound_level(), mix.mean_ms,
                 mix.max_ms, count(mix.count), start.mean_ms, start.max_ms, count(start.count));
  }

  SdlHostOptions options;
  bool fullscreen;
  Machine* machine = nullptr;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  SDL_Window* window = nullptr;
  SdlScreen screen;
  std::vector<uint8_t> indexed = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight);
  bool dirty = true;
  ScreenChanges pending;  // cells changed since the last presentation
  bool pointer_drawn = false;
  PointerOverlay drawn_pointer;
  uint64_t last_present_frame = kNoFrame;
  uint64_t last_pump_us = 0;
  static constexpr double kPresentStatsSeconds = 5.0;
  bool present_stats = std::getenv("WERTOLAN_PRESENT_STATS") != nullptr;
  int presented_frames = 0;
  std::chrono::steady_clock::time_point present_period_start = std::chrono::steady_clock::now();

  SdlInput input;
  SdlAudioOutput audio;
  bool feeding = false;
  uint64_t last_audio_activity_us = 0;
  bool finished = false;
};

SdlHost::SdlHost(const SdlHostOptions& options) : impl_(std::make_unique<Impl>(options)) {
  // The host program handles SIGINT and SIGTERM itself (an orderly shutdown of the program).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_Init(0);
}

SdlHost::~SdlHost() {
  impl_->audio.Close();
  impl_->DestroyWindow();
  SDL_Quit();
}

void SdlHost::Attach(Machine& machine) {
  impl_->machine = &machine;
  // Without an audio device the mix has no sink and costs nothing.
  AudioMix* mix = machine.Find<AudioMix>();
  if (impl_->audio.Open() && mix) mix->SetSink(impl_.get());
}

uint64_t SdlHost::HostNowUs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - impl_->start).count());
}

void SdlHost::Service(Machine& machine) {
  impl_->FeedAudio(machine);
  const uint64_t now = HostNowUs();
  if (now - impl_->last_pump_us >= kPumpIntervalUs) {
    impl_->last_pump_us = now;
    impl_->PumpEvents(machine);
  }
  impl_->input.ApplyHeldReleases(machine);
  impl_->CollectChanges(machine);
  impl_->PresentIfDue(machine);
}

void SdlHost::Idle(Machine& machine, uint64_t deadline_us) {
  Impl& s = *impl_;
  s.FeedAudio(machine);
  s.input.ApplyHeldReleases(machine);
  s.CollectChanges(machine);
  s.PresentIfDue(machine);

  // Host events are taken by the wait below, which returns at once when one is pending; only
  // a call that does not wait fetches them itself.
  const uint64_t now = machine.now_us();
  if (deadline_us <= now) {
    s.PumpEvents(machine);
    return;
  }
  uint64_t wait_us = deadline_us - now;
  if (const uint64_t release_us = s.input.HeldReleaseDueUs(); release_us != 0) {
    wait_us = std::min(wait_us, release_us > now ? release_us - now : 0);
  }
  if (s.AudioActive(now)) wait_us = std::min(wait_us, kAudioIdleStepUs);
  if (s.window && s.dirty) {
    // A change waits for the next retrace; wake for it.
    const uint64_t next_frame_us = FrameStartUs(Vga::FrameNumber(now) + 1);
    wait_us = std::min(wait_us, next_frame_us > now ? next_frame_us - now : 0);
  }
  if (wait_us == 0) {
    s.PumpEvents(machine);
    return;
  }
  if (!s.window) {
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us));
    return;
  }
  // Rounded up: waking a little late costs nothing, waking early would spin.
  const int wait_ms = static_cast<int>((wait_us + 999) / 1000);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, wait_ms)) {
    s.HandleEvent(machine, e);
    s.PumpEvents(machine);
  }
  // The wait fetched the host's events, event or timeout.
  s.last_pump_us = HostNowUs();
}

bool SdlHost::OpenDisplay(Machine& machine) {
  if (impl_->window) return true;
  if (!impl_->CreateWindow()) return false;
  impl_->input.FocusGained(machine);
  impl_->PresentIfDue(machine);
  return true;
}

void SdlHost::CloseDisplay(Machine& machine) {
  impl_->input.FocusLost(machine);
  impl_->DestroyWindow();
}

void SdlHost::Finish(Machine& machine, int /*exit_code*/) {
  if (impl_->finished) return;
  impl_->finished = true;
  impl_->FeedAudio(machine);
  impl_->PrintAudioStats();
  if (AudioMix* mix = machine.Find<AudioMix>()) mix->SetSink(nullptr);
  impl_->audio.Close();
  impl_->DestroyWindow();
  SDL_Quit();
}

}  // namespace vpc
