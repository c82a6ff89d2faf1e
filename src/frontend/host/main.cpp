// wertolan2: builds the virtual PC the command line describes, with the SDL window or the
// headless front end around it, and runs the program on it.

#include <cstdio>
#include <ctime>
#include <memory>

#include "app/program.h"
#include "frontend/headless/headless_host.h"
#include "frontend/headless/script.h"
#include "frontend/host/drive_layout.h"
#include "frontend/host/host_signals.h"
#include "frontend/host/machine_builder.h"
#include "frontend/host/options.h"
#include "frontend/host/run_lock.h"
#ifdef WT_HAVE_SDL
#include "frontend/sdl/sdl_host.h"
#endif

namespace {

constexpr int kUsageExitCode = 2;

// Where the headless clock starts unless --date says otherwise.
vpc::DateTime HeadlessStart() {
  vpc::DateTime dt;
  dt.year = 2000;
  dt.month = 9;
  dt.day = 7;
  dt.hour = 12;
  dt.minute = 0;
  dt.second = 0;
  dt.hundredths = 0;
  return dt;
}

vpc::DateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  vpc::DateTime dt;
  dt.year = local.tm_year + 1900;
  dt.month = local.tm_mon + 1;
  dt.day = local.tm_mday;
  dt.hour = local.tm_hour;
  dt.minute = local.tm_min;
  dt.second = local.tm_sec;
  return dt;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "wertolan2: %s\n", message.c_str());
  return kUsageExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  vpc::HostOptions options;
  if (const vpc::OptionsResult parsed = vpc::ParseOptions(argc, argv, options); !parsed.ok) {
    std::fprintf(stderr, "wertolan2: %s\n%s", parsed.error.c_str(), vpc::UsageText());
    return kUsageExitCode;
  }
  if (options.help) {
    std::fputs(vpc::UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs("wertolan2 " WT_VERSION "\n", stdout);
    return 0;
  }
  // At once: a terminate signal that comes while the machine is being built still reaches the
  // program, at its first idle point.
  vpc::InstallHostSignalHandlers();

  // Everything that can be wrong with the input is found before anything runs.
  std::unique_ptr<vpc::HeadlessHost> headless;
#ifdef WT_HAVE_SDL
  std::unique_ptr<vpc::SdlHost> sdl;
#endif
  vpc::Host* front_end = nullptr;
  if (options.headless) {
    vpc::HeadlessOptions headless_options;
    if (!options.script_path.empty()) {
      vpc::ScriptParseResult script = vpc::ParseScriptFile(options.script_path);
      if (!script.ok) return Fail(options.script_path + ": " + script.error);
      headless_options.script = std::move(script.commands);
    }
    headless_options.shots_dir = options.shots_dir.empty() ? "." : options.shots_dir;
    headless_options.audio_out = options.audio_out;
    headless = std::make_unique<vpc::HeadlessHost>(std::move(headless_options));
    front_end = headless.get();
  } else {
#ifdef WT_HAVE_SDL
    sdl = std::make_unique<vpc::SdlHost>(vpc::SdlHostOptions{options.scale, options.fullscreen});
    front_end = sdl.get();
#else
    return Fail("this build has no window; run with --headless");
#endif
  }
  vpc::SignalAwareHost host(*front_end);

  // The virtual clock starts at a fixed moment, so headless runs repeat exactly.
  const vpc::DateTime start = options.date ? *options.date : options.headless ? HeadlessStart() : LocalNow();
  vpc::MachineBuild build = vpc::BuildMachine(options, host, start, vpc::FindInstallTree());
  if (!build.machine) return Fail(build.error);
  vpc::Machine& machine = *build.machine;

  if (headless) {
    std::string error;
    if (!headless->Attach(machine, &error)) return Fail(error);
  }
#ifdef WT_HAVE_SDL
  if (sdl) sdl->Attach(machine);
#endif
  // A second copy on the same drive finds the lock taken and is refused by the program itself.
  vpc::TakeRunLockAndClearStaleMarker();

  const int exit_code = ProgramMain();
  machine.Exit(exit_code);
}
