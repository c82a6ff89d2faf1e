// fontgen — builds the program's fonts from their glyph sources (assets/fonts/).
//
//   fontgen --generate OUT.cpp FONT_A.txt FONT_C.txt BGI8X8.txt
//       checks the three sources and writes the tables of fonts A, B (A doubled), C and the
//       8 x 8 font as a C++ source; any broken rule stops the build with file:line.
//   fontgen --check a|c|8x8 FILE
//       checks one source only.
//   fontgen --sheet OUT.png [--scale N] [--sections abcgs] [--samples FILE.txt]
//           FONT_A.txt FONT_C.txt BGI8X8.txt
//       renders every glyph and lines of sample text (UTF-8, one per line) for review.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "fontgen/font_rules.h"
#include "fontgen/glyph_source.h"
#include "fontgen/sheet.h"
#include "fontgen/table_writer.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Parses and checks one source; prints every problem found.
std::optional<fontgen::BuiltFont> LoadFont(const std::string& path, fontgen::FontKind kind) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::cerr << path << ": cannot read\n";
    return std::nullopt;
  }
  std::vector<std::string> errors;
  const auto source = fontgen::ParseGlyphSource(path, text, errors);
  auto font = fontgen::BuildFont(source, kind, errors);
  for (const auto& error : errors) std::cerr << error << "\n";
  if (!errors.empty()) return std::nullopt;
  return font;
}

struct AllFonts {
  fontgen::BuiltFont a, c, bgi;
};

std::optional<AllFonts> LoadAll(const std::string& a, const std::string& c,
                                const std::string& bgi) {
  // Load all three before giving up, so one run reports every problem.
  auto font_a = LoadFont(a, fontgen::FontKind::kProportional);
  auto font_c = LoadFont(c, fontgen::FontKind::kFixedPitch);
  auto font_bgi = LoadFont(bgi, fontgen::FontKind::kBgi8x8);
  if (!font_a || !font_c || !font_bgi) return std::nullopt;
  return AllFonts{std::move(*font_a), std::move(*font_c), std::move(*font_bgi)};
}

fontgen::FontTables TablesOf(const AllFonts& fonts) {
  return {fonts.a.table, fontgen::DoubleStrike(fonts.a.table), fonts.c.table, fonts.bgi.table};
}

int Usage() {
  std::cerr << "usage: fontgen --generate OUT.cpp FONT_A.txt FONT_C.txt BGI8X8.txt\n"
               "       fontgen --check a|c|8x8 FILE\n"
               "       fontgen --sheet OUT.png [--scale N] [--sections abcgs] "
               "[--samples FILE] FONT_A.txt FONT_C.txt BGI8X8.txt\n";
  return 2;
}

int Generate(const std::vector<std::string>& args) {
  if (args.size() != 4) return Usage();
  const auto fonts = LoadAll(args[1], args[2], args[3]);
  if (!fonts) return 1;
  const std::string text = fontgen::GenerateTableSource(
      TablesOf(*fonts), {BaseName(args[1]), BaseName(args[2]), BaseName(args[3])});
  // Write through a temporary name so an interrupted build never leaves half a source.
  const std::string temporary = args[0] + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    if (!out) {
      std::cerr << temporary << ": cannot write\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), args[0].c_str()) != 0) {
    std::cerr << args[0] << ": cannot write\n";
    return 1;
  }
  return 0;
}

int Check(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage();
  fontgen::FontKind kind;
  if (args[0] == "a") {
    kind = fontgen::FontKind::kProportional;
  } else if (args[0] == "c") {
    kind = fontgen::FontKind::kFixedPitch;
  } else if (args[0] == "8x8") {
    kind = fontgen::FontKind::kBgi8x8;
  } else {
    return Usage();
  }
  return LoadFont(args[1], kind) ? 0 : 1;
}

int Sheet(const std::vector<std::string>& args) {
  fontgen::SheetInput input;
  std::vector<std::string> files;
  std::string samples_path;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--scale" && i + 1 < args.size()) {
      const std::string& text = args[++i];
      const char* last = text.data() + text.size();
      const auto [end, status] = std::from_chars(text.data(), last, input.scale);
      if (status != std::errc() || end != last) return Usage();
    } else if (args[i] == "--sections" && i + 1 < args.size()) {
      input.sections = args[++i];
    } else if (args[i] == "--samples" && i + 1 < args.size()) {
      samples_path = args[++i];
    } else {
      files.push_back(args[i]);
    }
  }
  if (args.empty() || files.size() != 3 || input.scale < 1 || input.scale > 8) return Usage();
  const auto fonts = LoadAll(files[0], files[1], files[2]);
  if (!fonts) return 1;
  input.tables = TablesOf(*fonts);
  input.designed_a = fonts->a.designed;
  input.designed_c = fonts->c.designed;
  input.designed_bgi = fonts->bgi.designed;
  if (!samples_path.empty()) {
    std::string text;
    if (!ReadFile(samples_path, text)) {
      std::cerr << samples_path << ": cannot read\n";
      return 1;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      int bad = 0;
      input.samples.push_back(codepage::Utf8ToCp852(line, '?', &bad));
      if (bad > 0) {
        std::cerr << samples_path << ":" << number << ": character not in code page 852\n";
        return 1;
      }
    }
  }
  std::string error;
  if (!fontgen::WriteSheet(input, args[0], error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (mode == "--generate") return Generate(args);
  if (mode == "--check") return Check(args);
  if (mode == "--sheet") return Sheet(args);
  return Usage();
}
