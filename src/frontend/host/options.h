#pragma once
// The host command line: how the virtual PC is configured for one run. The DOS program itself
// takes no options; everything here describes the machine and the front end around it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/date_time.h"

namespace vpc {

enum class SoundCardKind { kNone, kSb1, kSb2, kSbPro, kSb16 };

struct DriveOption {
  char letter = 'C';  // upper case
  std::string folder;
};

struct HostOptions {
  bool headless = false;
  std::string script_path;  // headless: the input script
  std::string shots_dir;    // headless: where `shot` writes its PNG files
  std::string audio_out;    // headless: WAV capture of the audio mix
  std::string lpt1_path;    // the file that receives the printer's bytes
  std::string printer_dir;  // the folder that receives the printed pages (and the raw stream)
  std::vector<DriveOption> drives;
  std::vector<std::string> env;  // NAME=VALUE, in the order given; an empty value removes NAME
  bool no_mouse = false;
  bool no_vga = false;
  uint32_t heap_kb = 400;
  std::optional<DateTime> date;
  int scale = 0;  // 0: the largest that fits the screen
  bool fullscreen = false;

  SoundCardKind sb_kind = SoundCardKind::kSb16;
  uint16_t sb_base = 0x220;
  int sb_irq = 5;
  int sb_dma = 1;
  int sb_hdma = 5;
  uint32_t xms_kb = 16384;

  bool help = false;
  bool version = false;
};

struct OptionsResult {
  bool ok = false;
  std::string error;  // names the option or value when !ok
};

// Parses argv[1..argc-1]. Both "--name value" and "--name=value" are accepted.
OptionsResult ParseOptions(int argc, const char* const* argv, HostOptions& options);
OptionsResult ParseOptions(const std::vector<std::string>& args, HostOptions& options);

// Parses YYYY-MM-DDTHH:MM:SS (a DOS date: 1980 to 2099).
std::optional<DateTime> ParseDateTime(const std::string& text);

// The usage text printed for --help and after an error.
const char* UsageText();

}  // namespace vpc
