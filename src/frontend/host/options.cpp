/*
 * Reads the command line into HostOptions, driven by two tables keyed by option name: flags that
 * just set a field, and options whose handler checks and stores a value. ParseOptions walks the
 * arguments, looks each name up and stops at the first error, wrapping the handler's reason into a
 * full message. Rules that join several options are checked after the walk, so the order of
 * arguments does not matter to them. Fields are written as parsing goes, so after a failure the
 * options are partly filled and must not be used.
 */
#include "frontend/host/options.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

#include "codepage/cp852.h"

namespace vpc {
namespace {

// The error messages below spell these limits out as text, so a change here has to be made there
// too.
constexpr uint32_t kMaxHeapKb = 640;     // the heap lives in conventional memory
constexpr uint32_t kMaxXmsKb = 65535;    // the XMS 2.0 query reports at most 64 MiB - 1 KiB
constexpr int kMaxScale = 16;
constexpr int kFirstDosYear = 1980;  // DOS dates run from 1980
constexpr int kLastDosYear = 2099;

// from_chars skips no blanks and accepts no sign, and reports overflow through ec. The end check
// refuses trailing text: "64k" stops at 'k'. In that case value has already been set to 64, so
// callers must look at the result first.
bool ParseUnsigned(const std::string& text, uint32_t& value, int base = 10) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(first, last, value, base);
  return result.ec == std::errc() && result.ptr == last;
}

// Sound Blaster resources are written in hex as in BLASTER ("220"); "0x220" and "220h" too.
bool ParseHexPort(std::string text, uint16_t& port) {
  // Needs more than two characters, so a bare "0x" is not cut down to nothing; it fails in
  // ParseUnsigned at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
  if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) text.pop_back();
  uint32_t value = 0;
  // The range check has to precede the cast: hex 10220 would otherwise be cut to 220 and pass as a
  // valid port.
  if (!ParseUnsigned(text, value, 16) || value > 0xFFFF) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

// Callers cast from uint32_t; a value too large for int turns negative and so matches none of the
// lists.
bool OneOf(int value, std::initializer_list<int> allowed) {
  for (int a : allowed) {
    if (a == value) return true;
  }
  return false;
}

OptionsResult Fail(std::string message) { return OptionsResult{false, std::move(message)}; }

// For example "bad value '99' for --scale: expected 1 to 16".
OptionsResult BadValue(const std::string& option, const std::string& value, const std::string& why) {
  return Fail("bad value '" + value + "' for " + option + ": " + why);
}

// Each option that takes a value: checks and stores it, or returns the reason it is bad.
using ValueHandler = std::function<std::optional<std::string>(const std::string&, HostOptions&)>;
using FlagHandler = std::function<void(HostOptions&)>;

// The table is built on the first call and shared after that. Names must match exactly, including
// case.
const std::map<std::string, FlagHandler>& Flags() {
  static const std::map<std::string, FlagHandler> flags = {
      {"--headless", [](HostOptions& o) { o.headless = true; }},
      {"--no-mouse", [](HostOptions& o) { o.no_mouse = true; }},
      {"--no-vga", [](HostOptions& o) { o.no_vga = true; }},
      {"--fullscreen", [](HostOptions& o) { o.fullscreen = true; }},
      {"--help", [](HostOptions& o) { o.help = true; }},
      {"--version", [](HostOptions& o) { o.version = true; }},
  };
  return flags;
}

// An empty string in HostOptions means the option was not given, so an empty value has to be
// refused here or it would be silently ignored.
std::optional<std::string> NonEmpty(const std::string& v) {
  if (v.empty()) return std::string("a file name is needed");
  return std::nullopt;
}

// A handler returns nullopt for a good value. Those that return both literals and nullopt need the
// explicit return type, as the lambda could not deduce one. Giving an option again overwrites its
// value, except that --drive refuses a repeated letter and --env collects every entry.
const std::map<std::string, ValueHandler>& ValueOptions() {
  static const std::map<std::string, ValueHandler> options = {
      {"--script",
       [](const std::string& v, HostOptions& o) {
         o.script_path = v;
         return NonEmpty(v);
       }},
      {"--shots",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         o.shots_dir = v;
         if (v.empty()) return "a folder name is needed";
         return std::nullopt;
       }},
      {"--audio-out",
       [](const std::string& v, HostOptions& o) {
         o.audio_out = v;
         return NonEmpty(v);
       }},
      {"--lpt1",
       [](const std::string& v, HostOptions& o) {
         o.lpt1_path = v;
         return NonEmpty(v);
       }},
      {"--printer",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         o.printer_dir = v;
         if (v.empty()) return "a folder name is needed";
         return std::nullopt;
       }},
      {"--drive",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         // Three characters is the shortest good value, such as "C=."; "C=" alone names no folder.
         if (v.size() < 3 || v[1] != '=') return "expected L=DIR, for example C=/home/me/dos";
         // The cast matters because toupper is undefined for negative char values, which non-ASCII
         // bytes can be.
         const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
         if (letter < 'A' || letter > 'Z') return "the drive letter must be A to Z";
         // Compares the upper-cased letter, so "c=one" and "C=two" clash.
         for (const DriveOption& d : o.drives) {
           if (d.letter == letter) return std::string("drive ") + letter + ": is given twice";
         }
         o.drives.push_back(DriveOption{letter, v.substr(2)});
         return std::nullopt;
       }},
      {"--env",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         // Splits at the first '=', so "A=B=C" sets A to "B=C". An empty value is allowed, because
         // BuildEnvironment takes it as a request to remove the variable.
         const size_t eq = v.find('=');
         if (eq == std::string::npos || eq == 0) return "expected NAME=VALUE";
         for (size_t i = 0; i < eq; ++i) {
           // Unsigned, so that UTF-8 bytes from 0x80 up fall in the refused range instead of
           // comparing as negative.
           const unsigned char c = static_cast<unsigned char>(v[i]);
           if (c <= ' ' || c >= 0x7F) return "the name must be printable ASCII without blanks";
         }
         // The environment is code page 852, as the program reads it.
         int bad = 0;
         // Only the count of bad characters is used; the entry is stored as UTF-8 and converted
         // when the machine is built.
         codepage::Utf8ToCp852(v.substr(eq + 1), '?', &bad);
         if (bad > 0) return "the value has characters code page 852 lacks (or is not UTF-8)";
         o.env.push_back(v);
         return std::nullopt;
       }},
      {"--heap",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         uint32_t kb = 0;
         if (!ParseUnsigned(v, kb) || kb > kMaxHeapKb) return "expected 0 to 640 (KiB)";
         o.heap_kb = kb;
         return std::nullopt;
       }},
      {"--xms",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         uint32_t kb = 0;
         if (!ParseUnsigned(v, kb) || kb > kMaxXmsKb) return "expected 0 to 65535 (KiB)";
         o.xms_kb = kb;
         return std::nullopt;
       }},
      {"--date",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         // A refused text leaves the optional empty; an empty date later makes main choose the
         // start time itself.
         o.date = ParseDateTime(v);
         if (!o.date) return "expected YYYY-MM-DDTHH:MM:SS between 1980 and 2099";
         return std::nullopt;
       }},
      {"--scale",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         uint32_t n = 0;
         if (!ParseUnsigned(v, n) || n < 1 || n > kMaxScale) return "expected 1 to 16";
         o.scale = static_cast<int>(n);
         return std::nullopt;
       }},
      {"--sb",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         static const std::map<std::string, SoundCardKind> kinds = {
             {"none", SoundCardKind::kNone}, {"sb1", SoundCardKind::kSb1},
             {"sb2", SoundCardKind::kSb2},   {"sbpro", SoundCardKind::kSbPro},
             {"sb16", SoundCardKind::kSb16}};
         // The names are matched in lower case only, so "SB16" is refused.
         const auto it = kinds.find(v);
         if (it == kinds.end()) return "expected none, sb1, sb2, sbpro or sb16";
         o.sb_kind = it->second;
         return std::nullopt;
       }},
      {"--sb-base",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         // Digits are hex even without a prefix: "220" is 0x220, while the decimal form "544" is
         // read as 0x544 and refused as too high.
         uint16_t port = 0;
         // The cards' jumpers offer 210h to 280h in steps of 10h.
         if (!ParseHexPort(v, port) || port < 0x210 || port > 0x280 || (port & 0xF) != 0) {
           return "expected a hex port 210 to 280 in steps of 10";
         }
         o.sb_base = port;
         return std::nullopt;
       }},
      {"--sb-irq",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         uint32_t irq = 0;
         if (!ParseUnsigned(v, irq) || !OneOf(static_cast<int>(irq), {2, 3, 5, 7, 10})) {
           return "expected 2, 3, 5, 7 or 10";
         }
         o.sb_irq = static_cast<int>(irq);
         return std::nullopt;
       }},
      {"--sb-dma",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         uint32_t dma = 0;
         // Channels 0 to 3 carry 8-bit transfers, and 2 belongs to the floppy drive.
         if (!ParseUnsigned(v, dma) || !OneOf(static_cast<int>(dma), {0, 1, 3})) return "expected 0, 1 or 3";
         o.sb_dma = static_cast<int>(dma);
         return std::nullopt;
       }},
      {"--sb-hdma",
       [](const std::string& v, HostOptions& o) -> std::optional<std::string> {
         uint32_t dma = 0;
         // Channels 5 to 7 are the 16-bit ones; 4 links the two DMA controllers and is not usable
         // by a card.
         if (!ParseUnsigned(v, dma) || !OneOf(static_cast<int>(dma), {5, 6, 7})) return "expected 5, 6 or 7";
         o.sb_hdma = static_cast<int>(dma);
         return std::nullopt;
       }},
  };
  return options;
}

}  // namespace

// Works in two passes: the shape is checked first, so the number conversions see digits only and
// cannot throw, and the ranges are checked afterwards.
std::optional<DateTime> ParseDateTime(const std::string& text) {
  // YYYY-MM-DDTHH:MM:SS, exactly 19 characters.
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
  // sizeof counts the terminating zero, hence the minus one.
  if (text.size() != sizeof(kShape) - 1) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape asks for a digit; any other character must match itself, so a lower-case
    // 't' or a blank between date and time is refused.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // Positions follow kShape: in "2000-09-07T12:00:00" number(5, 2) reads "09" as 9, since stoi
  // defaults to base 10 and a leading zero does not mean octal.
  auto number = [&](size_t pos, size_t len) { return std::stoi(text.substr(pos, len)); };
  DateTime dt;
  dt.year = number(0, 4);
  dt.month = number(5, 2);
  dt.day = number(8, 2);
  dt.hour = number(11, 2);
  dt.minute = number(14, 2);
  dt.second = number(17, 2);
  dt.hundredths = 0;
  if (dt.year < kFirstDosYear || dt.year > kLastDosYear) return std::nullopt;
  // The shape alone lets through days such as 2001-02-30.
  if (!IsValidDate(dt.year, dt.month, dt.day)) return std::nullopt;
  // No lower bounds are needed, as two digits cannot be negative. A leap second written as 60 is
  // refused.
  if (dt.hour > 23 || dt.minute > 59 || dt.second > 59) return std::nullopt;
  return dt;
}

// --help and --version only set a flag and do not end the walk, so an error elsewhere on the line
// still wins over them.
OptionsResult ParseOptions(const std::vector<std::string>& args, HostOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inline_value;
    // rfind from position 0 can match only at the start, so this is a prefix test; "-h" and bare
    // words go to the error below.
    if (name.rfind("--", 0) == 0) {
      const size_t eq = name.find('=');
      // Cuts at the first '=' only: "--drive=C=/dos" gives the name "--drive" and the value
      // "C=/dos".
      if (eq != std::string::npos) {
        inline_value = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    } else {
      return Fail("unexpected argument '" + name + "' (the program itself takes no arguments)");
    }

    if (const auto flag = Flags().find(name); flag != Flags().end()) {
      // Also catches "--headless=", where the inline value is present though empty.
      if (inline_value) return Fail("option " + name + " takes no value");
      flag->second(options);
      continue;
    }
    const auto handler = ValueOptions().find(name);
    if (handler == ValueOptions().end()) return Fail("unknown option '" + args[i] + "'");
    std::string value;
    // "--heap=" hands the empty text to the handler, which refuses it, and does not fall back to
    // the next argument.
    if (inline_value) {
      value = *inline_value;
    } else {
      if (i + 1 >= args.size()) return Fail("option " + name + " needs a value");
      // Takes the next argument whatever it looks like, so "--script --headless" reads
      // "--headless" as the file name. The increment keeps the loop from visiting it again.
      value = args[++i];
    }
    if (const auto why = handler->second(value, options)) return BadValue(name, value, *why);
  }

  if (!options.lpt1_path.empty() && !options.printer_dir.empty()) {
    return Fail("options --lpt1 and --printer both take the printer's bytes: give one of them");
  }
  // These options feed only the headless front end, so without it they are refused instead of
  // being dropped unnoticed. The first one found in this order is reported.
  if (!options.headless) {
    for (const auto& [given, name] : {std::pair{!options.script_path.empty(), "--script"},
                                      std::pair{!options.shots_dir.empty(), "--shots"},
                                      std::pair{!options.audio_out.empty(), "--audio-out"}}) {
      if (given) return Fail(std::string("option ") + name + " needs --headless");
    }
  }
  return OptionsResult{true, {}};
}

// Starts at 1 because argv[0] is the program's own name; an argc of 0 gives an empty list.
OptionsResult ParseOptions(int argc, const char* const* argv, HostOptions& options) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args, options);
}

// Written by hand, not derived from the tables, so a new option needs an entry here as well. It
// ends with a newline because main prints it as it is.
const char* UsageText() {
  return "usage: wertolan2 [--headless] [--script FILE] [--shots DIR] [--audio-out FILE.wav]\n"
         "                 [--lpt1 FILE | --printer DIR] [--drive L=DIR]... [--env NAME=VALUE]...\n"
         "                 [--no-mouse] [--no-vga] [--heap KB] [--xms KB]\n"
         "                 [--date YYYY-MM-DDTHH:MM:SS] [--scale N] [--fullscreen]\n"
         "                 [--sb none|sb1|sb2|sbpro|sb16] [--sb-base HEX] [--sb-irq N]\n"
         "                 [--sb-dma N] [--sb-hdma N]\n"
         "       wertolan2 --help | --version\n";
}

}  // namespace vpc
