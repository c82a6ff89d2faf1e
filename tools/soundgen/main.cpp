// soundgen: builds the synthesised effect sounds from their recipes and checks every sound
// file of the installation tree with the program's own WAV and VOC readers.
//
//   soundgen synth RECIPES NAME OUT   writes the sound NAME of the recipe file RECIPES to OUT
//   soundgen check FILE RATE          FILE must read as 8-bit mono at RATE Hz with samples
//
// A recipe line: NAME RATE SEGMENT; SEGMENT; ...  (a "#" line is a comment). Segments, played
// one after another (frequencies in Hz, lengths in ms, levels 0..1, decay: how many times the
// level falls by e over the segment):
//   tone F_START F_END MS LEVEL [DECAY]    a sine sweeping from F_START to F_END
//   square F_START F_END MS LEVEL [DECAY]  the same as a square wave
//   noise MS LEVEL [DECAY]                 white noise from a fixed seed
//   rest MS                                silence

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/machine/bios.h"
#include "platform/machine/machine.h"
#include "sound/sound_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr double kAttackMs = 3;
constexpr double kReleaseMs = 6;

struct Recipe {
  uint32_t rate = 0;
  std::vector<std::vector<std::string>> segments;
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool FindRecipe(const fs::path& file, const std::string& name, Recipe& recipe, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first != name) continue;
    if (!(words >> recipe.rate) || recipe.rate < 4000 || recipe.rate > 44100) {
      error = name + ": no sample rate";
      return false;
    }
    std::string rest;
    std::getline(words, rest);
    std::istringstream parts(rest);
    std::string part;
    while (std::getline(parts, part, ';')) {
      std::istringstream tokens(part);
      std::vector<std::string> segment;
      for (std::string t; tokens >> t;) segment.push_back(t);
      if (!segment.empty()) recipe.segments.push_back(segment);
    }
    if (recipe.segments.empty()) {
      error = name + ": no segments";
      return false;
    }
    return true;
  }
  error = name + ": no recipe in " + file.string();
  return false;
}

bool Number(const std::vector<std::string>& seg, size_t i, double& value, double fallback, bool optional) {
  if (i >= seg.size()) {
    value = fallback;
    return optional;
  }
  try {
    value = std::stod(seg[i]);
  } catch (...) {
    return false;
  }
  return true;
}

// Appends one segment as samples in -1..1.
bool Render(const std::vector<std::string>& seg, uint32_t rate, std::vector<double>& out, uint32_t& noise) {
  const std::string& kind = seg[0];
  double f0 = 0, f1 = 0, ms = 0, level = 0, decay = 0;
  bool ok = true;
  if (kind == "tone" || kind == "square") {
    ok = Number(seg, 1, f0, 0, false) && Number(seg, 2, f1, 0, false) && Number(seg, 3, ms, 0, false) &&
         Number(seg, 4, level, 0, false) && Number(seg, 5, decay, 0, true);
  } else if (kind == "noise") {
    ok = Number(seg, 1, ms, 0, false) && Number(seg, 2, level, 0, false) && Number(seg, 3, decay, 0, true);
  } else if (kind == "rest") {
    ok = Number(seg, 1, ms, 0, false);
  } else {
    return false;
  }
  if (!ok || ms <= 0) return false;
  const auto n = static_cast<size_t>(ms * rate / 1000.0);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double at_ms = t * 1000.0;
    double envelope = level * std::exp(-decay * at_ms / ms);
    if (at_ms < kAttackMs) envelope *= at_ms / kAttackMs;
    if (ms - at_ms < kReleaseMs) envelope *= (ms - at_ms) / kReleaseMs;
    double v = 0;
    if (kind == "tone" || kind == "square") {
      const double f = f0 + (f1 - f0) * (at_ms / ms);
      phase += 2 * std::numbers::pi * f / rate;
      v = kind == "tone" ? std::sin(phase) : (std::sin(phase) >= 0 ? 1.0 : -1.0);
    } else if (kind == "noise") {
      noise = noise * 1103515245u + 12345u;
      v = static_cast<double>((noise >> 16) & 0x7FFF) / 16383.5 - 1.0;
    }
    out.push_back(v * envelope);
  }
  return true;
}

void PutLe(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav8(const fs::path& path, uint32_t rate, const std::vector<double>& samples) {
  std::string data;
  for (const double v : samples) {
    const long q = std::lround(128.0 + 127.0 * std::fmax(-1.0, std::fmin(1.0, v)));
    data.push_back(static_cast<char>(static_cast<uint8_t>(q)));
  }
  std::string file = "RIFF";
  PutLe(file, static_cast<uint32_t>(36 + data.size()), 4);
  file += "WAVEfmt ";
  PutLe(file, 16, 4);
  PutLe(file, 1, 2);     // PCM
  PutLe(file, 1, 2);     // mono
  PutLe(file, rate, 4);
  PutLe(file, rate, 4);  // bytes a second
  PutLe(file, 1, 2);     // block align
  PutLe(file, 8, 2);     // bits
  file += "data";
  PutLe(file, static_cast<uint32_t>(data.size()), 4);
  file += data;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

int Synth(const fs::path& recipes, const std::string& name, const fs::path& out) {
  Recipe recipe;
  std::string error;
  if (!FindRecipe(recipes, name, recipe, error)) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return kExitFailed;
  }
  std::vector<double> samples;
  uint32_t noise = 0x2F6E2B1u;
  for (const auto& seg : recipe.segments) {
    if (!Render(seg, recipe.rate, samples, noise)) {
      std::fprintf(stderr, "soundgen: %s: bad segment \"%s\"\n", name.c_str(), seg[0].c_str());
      return kExitFailed;
    }
  }
  if (!WriteWav8(out, recipe.rate, samples)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", out.string().c_str());
    return kExitFailed;
  }
  return kExitOk;
}

// Reads the header as the program does, on a machine whose drive C: is the file's folder.
int Check(const fs::path& file, uint32_t rate) {
  vpc::Machine machine;
  machine.Add(std::make_unique<vpc::Bios>(machine, vpc::DateTime{}));
  vpc::DosConfig config;
  config.drives.push_back({'C', fs::absolute(file).parent_path().string()});
  machine.Add(std::make_unique<vpc::Dos>(machine, config));
  ResetSoundLayer();
  const std::string dos_name = "C:\\" + file.filename().string();
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int result = 0;
  int format = -1;
  uint32_t found_rate = 0;
  uint32_t length = 0;
  if (extension == ".wav") {
    result = ReadWavHeader(dos_name);
    format = WavInfo.format;
    found_rate = WavInfo.rate;
    length = WavInfo.length;
  } else if (extension == ".voc") {
    result = ReadVocHeader(dos_name);
    format = VocInfo.Format();
    found_rate = VocInfo.rate;
    length = VocInfo.length;
  } else {
    std::fprintf(stderr, "soundgen: %s is neither .wav nor .voc\n", file.string().c_str());
    return kExitFailed;
  }
  if (result != 0 || format != 0 || found_rate != rate || length == 0) {
    std::fprintf(stderr, "soundgen: %s does not play as 8-bit mono at %u Hz (result %d, format %d, %u Hz, %u bytes)\n",
                 file.string().c_str(), rate, result, format, found_rate, length);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "synth") return Synth(args[1], args[2], args[3]);
  if (args.size() == 3 && args[0] == "check") {
    try {
      return Check(args[1], static_cast<uint32_t>(std::stoul(args[2])));
    } catch (...) {
    }
  }
  std::fprintf(stderr, "usage: soundgen synth RECIPES NAME OUT | soundgen check FILE RATE\n");
  return kExitUsage;
}
