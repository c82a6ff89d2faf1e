// pixelart — builds pictures from their editable text form (see assets/pictures/README.md).
//
//   pixelart --bin OUT.bin [--expect WxH] SOURCE       one picture
//   pixelart --ani OUT.ani [--expect WxH] SOURCE       the frames of an animated icon
//   pixelart --cpp OUT.cpp --include HEADER... SOURCE... named constant arrays for built-in data
//   pixelart --preview OUT.png [--scale N] INPUT...    a PNG for review; INPUT is a source,
//                                                      a .bin or an .ani file
//
// Every problem in a source stops the build with "file:line: message".

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pixelart/pixel_art.h"
#include "pixelart/preview.h"

namespace {

// The animated icon record keeps 24 frame pointers.
constexpr int kMaxFrames = 24;

struct Options {
  std::string mode;
  std::string output;
  std::vector<std::string> includes;
  std::optional<std::pair<int, int>> expect;
  int scale = 4;
  std::vector<std::string> inputs;
};

int Usage() {
  std::cerr << "usage: pixelart --bin OUT.bin [--expect WxH] SOURCE\n"
               "       pixelart --ani OUT.ani [--expect WxH] SOURCE\n"
               "       pixelart --cpp OUT.cpp --include HEADER [--include HEADER]... SOURCE...\n"
               "       pixelart --preview OUT.png [--scale N] INPUT...\n";
  return 2;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "36x36" -> (36, 36).
std::optional<std::pair<int, int>> ParseExpect(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = ParseInt(text.substr(0, x));
  const std::optional<int> height = ParseInt(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
  return std::make_pair(*width, *height);
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if ((arg == "--bin" || arg == "--ani" || arg == "--cpp" || arg == "--preview") && has_value) {
      if (!options.mode.empty()) return std::nullopt;
      options.mode = arg.substr(2);
      options.output = argv[++i];
    } else if (arg == "--include" && has_value) {
      options.includes.push_back(argv[++i]);
    } else if (arg == "--expect" && has_value) {
      options.expect = ParseExpect(argv[++i]);
      if (!options.expect) return std::nullopt;
    } else if (arg == "--scale" && has_value) {
      const std::optional<int> scale = ParseInt(argv[++i]);
      if (!scale || *scale < 1 || *scale > 16) return std::nullopt;
      options.scale = *scale;
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      options.inputs.push_back(arg);
    }
  }
  if (options.mode.empty() || options.inputs.empty()) return std::nullopt;
  if ((options.mode == "bin" || options.mode == "ani") && options.inputs.size() != 1) return std::nullopt;
  if (options.mode == "cpp" && options.includes.empty()) return std::nullopt;
  return options;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "pixelart: cannot write " << path << "\n";
    return false;
  }
  return true;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

bool Report(const std::string& file, const std::vector<pixelart::Diagnostic>& diagnostics) {
  for (const pixelart::Diagnostic& d : diagnostics) {
    std::cerr << pixelart::FormatDiagnostic(file, d) << "\n";
  }
  return diagnostics.empty();
}

// Reads and parses one source; false (with the problems printed) when it is not usable.
bool LoadSource(const std::string& path, pixelart::Source& source) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    std::cerr << "pixelart: cannot read " << path << "\n";
    return false;
  }
  return Report(path, pixelart::ParseSource(*text, source));
}

bool CheckExpected(const std::string& path, const std::vector<pixelart::Picture>& pictures,
                   const std::optional<std::pair<int, int>>& expect) {
  if (!expect) return true;
  bool ok = true;
  for (const pixelart::Picture& p : pictures) {
    if (p.width != expect->first || p.height != expect->second) {
      std::cerr << pixelart::FormatDiagnostic(
                       path, {p.line, "is " + std::to_string(p.width) + " x " +
                                          std::to_string(p.height) + ", this file must be " +
                                          std::to_string(expect->first) + " x " +
                                          std::to_string(expect->second)})
                << "\n";
      ok = false;
    }
  }
  return ok;
}

int BuildBin(const Options& options) {
  const std::string& path = options.inputs.front();
  pixelart::Source source;
  if (!LoadSource(path, source)) return 1;
  if (source.pictures.size() != 1 || !source.pointers.empty()) {
    std::cerr << path << ":1: a .bin source holds exactly one picture, this one holds "
              << source.pictures.size() << "\n";
    return 1;
  }
  if (!CheckExpected(path, source.pictures, options.expect)) return 1;
  return WriteBytes(options.output, pixelart::EncodePicture(source.pictures.front())) ? 0 : 1;
}

int BuildAni(const Options& options) {
  const std::string& path = options.inputs.front();
  pixelart::Source source;
  if (!LoadSource(path, source)) return 1;
  if (!source.pointers.empty()) {
    std::cerr << path << ":" << source.pointers.front().line << ": no pointers in an animation\n";
    return 1;
  }
  if (!Report(path, pixelart::CheckAnimation(source.pictures, kMaxFrames))) return 1;
  if (!CheckExpected(path, source.pictures, options.expect)) return 1;
  return WriteBytes(options.output, pixelart::EncodeAnimation(source.pictures)) ? 0 : 1;
}

void AppendComment(std::ostringstream& out, const std::string& comment) {
  std::istringstream lines(comment);
  std::string line;
  while (std::getline(lines, line)) out << "// " << line << "\n";
}

std::string HexByte(unsigned value) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("0x") + kHex[(value >> 4) & 15] + kHex[value & 15];
}

std::string HexWord(unsigned value) {
  return HexByte(value >> 8) + std::string(HexByte(value & 0xFF)).substr(2);
}

int BuildCpp(const Options& options) {
  std::ostringstream out;
  out << "// Generated by pixelart from";
  for (const std::string& path : options.inputs) out << " " << path.substr(path.find_last_of('/') + 1);
  out << ".\n// Do not edit: edit the sources and rebuild.\n\n";
  for (const std::string& header : options.includes) out << "#include \"" << header << "\"\n";
  out << "\n#include <cstdint>\n#include <span>\n\n";
  // Each definition is preceded by a use of its name, so a picture or pointer that the public
  // header does not declare is a compile error rather than a silently private object.
  bool ok = true;
  for (const std::string& path : options.inputs) {
    pixelart::Source source;
    if (!LoadSource(path, source)) {
      ok = false;
      continue;
    }
    for (const pixelart::Picture& picture : source.pictures) {
      if (picture.name.empty()) {
        std::cerr << path << ":" << picture.line << ": built-in pictures need a name\n";
        ok = false;
        continue;
      }
      const std::vector<uint8_t> bytes = pixelart::EncodePicture(picture);
      AppendComment(out, picture.comment);
      out << "// " << picture.width << " x " << picture.height << ", " << bytes.size()
          << " bytes.\nnamespace {\nconstexpr uint8_t k" << picture.name << "Bytes[] = {";
      for (size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << HexByte(bytes[i]) << ",";
      }
      out << "\n};\n}  // namespace\nstatic_assert(sizeof(::" << picture.name << ") > 0);\n"
          << "constinit const std::span<const uint8_t> " << picture.name << "{k" << picture.name
          << "Bytes};\n\n";
    }
    for (const pixelart::Pointer& pointer : source.pointers) {
      AppendComment(out, pointer.comment);
      out << "static_assert(sizeof(::" << pointer.name << ") > 0);\n"
          << "constinit const PointerShape " << pointer.name << "{\n    .screen_mask = {";
      for (size_t i = 0; i < pointer.screen_mask.size(); ++i) {
        out << (i % 8 == 0 ? "\n        " : " ") << HexWord(pointer.screen_mask[i]) << ",";
      }
      out << "\n    },\n    .cursor_mask = {";
      for (size_t i = 0; i < pointer.cursor_mask.size(); ++i) {
        out << (i % 8 == 0 ? "\n        " : " ") << HexWord(pointer.cursor_mask[i]) << ",";
      }
      out << "\n    },\n    .hot_x = " << pointer.hot_x << ",\n    .hot_y = " << pointer.hot_y
          << ",\n};\n\n";
    }
  }
  if (!ok) return 1;
  return WriteFile(options.output, out.str()) ? 0 : 1;
}

int BuildPreview(const Options& options) {
  pixelart::PreviewSheet sheet;
  for (const std::string& path : options.inputs) {
    const bool is_picture_file = path.ends_with(".bin") || path.ends_with(".ani") ||
                                 path.ends_with(".BIN") || path.ends_with(".ANI");
    if (is_picture_file) {
      const std::optional<std::string> bytes = ReadFile(path);
      if (!bytes) {
        std::cerr << "pixelart: cannot read " << path << "\n";
        return 1;
      }
      const std::vector<uint8_t> data(bytes->begin(), bytes->end());
      const std::optional<std::vector<pixelart::Picture>> pictures = pixelart::DecodePictures(data);
      if (!pictures) {
        std::cerr << "pixelart: " << path << " is not a whole number of equal pictures\n";
        return 1;
      }
      sheet.AddGroup(*pictures, {});
    } else {
      pixelart::Source source;
      if (!LoadSource(path, source)) return 1;
      sheet.AddGroup(source.pictures, source.pointers);
    }
  }
  std::string error;
  if (!sheet.WritePng(options.output, options.scale, error)) {
    std::cerr << "pixelart: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) return Usage();
  if (options->mode == "bin") return BuildBin(*options);
  if (options->mode == "ani") return BuildAni(*options);
  if (options->mode == "cpp") return BuildCpp(*options);
  return BuildPreview(*options);
}
