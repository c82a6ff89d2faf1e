/*
 * Checks how the command line is turned into HostOptions: the defaults, the accepted spellings and
 * ranges, and the refusals. Tables of command lines are cut into words by Split and parsed into a
 * fresh HostOptions each; good lines are judged by a predicate on the result, bad ones by the
 * option that the error message mentions. The vector form of ParseOptions carries nearly all
 * cases, and one test covers the argc and argv form.
 */
#include "frontend/host/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vpc {
namespace {

// Cuts at white space and knows no quotes, so a case can't contain an empty argument or one with a
// blank. "--date 2000-09-07 12:00:00" therefore becomes three words, and --date gets only the day.
std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(Options, DefaultsDescribeTheStandardMachine) {
  HostOptions o;
  ASSERT_TRUE(ParseOptions(std::vector<std::string>{}, o).ok);
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.heap_kb, 400u);
  EXPECT_EQ(o.xms_kb, 16384u);
  EXPECT_EQ(o.sb_kind, SoundCardKind::kSb16);
  EXPECT_EQ(o.sb_base, 0x220);
  EXPECT_EQ(o.sb_irq, 5);
  EXPECT_EQ(o.sb_dma, 1);
  EXPECT_EQ(o.sb_hdma, 5);
  // 0 can only be the default, as "--scale 0" is refused; it thus tells "not given" apart from any
  // chosen scale. The empty date below does the same.
  EXPECT_EQ(o.scale, 0);
  EXPECT_FALSE(o.date.has_value());
}

TEST(Options, GoodCommandLines) {
  struct Case {
    std::string line;
    std::function<bool(const HostOptions&)> check;
  };
  // Numbers at the edges matter here: 0 and 640 are both good heap sizes, and 29 February is good
  // in the leap year 2024.
  const std::vector<Case> cases = {
      {"--headless --script s.txt --shots out --audio-out a.wav",
       [](const HostOptions& o) {
         return o.headless && o.script_path == "s.txt" && o.shots_dir == "out" && o.audio_out == "a.wav";
       }},
      {"--lpt1 printer.prn", [](const HostOptions& o) { return o.lpt1_path == "printer.prn"; }},
      {"--printer wydruki", [](const HostOptions& o) { return o.printer_dir == "wydruki" && o.lpt1_path.empty(); }},
      {"--drive c=/tmp/c --drive D=/tmp/d",
       [](const HostOptions& o) {
         // Drive letters are stored in upper case, so "c=" and "C=" mean the same drive.
         return o.drives.size() == 2 && o.drives[0].letter == 'C' && o.drives[0].folder == "/tmp/c" &&
                o.drives[1].letter == 'D';
       }},
      {"--env A=1 --env PATH=C:\\;D:\\ --env EMPTY= --env NAME=Łódź",
       [](const HostOptions& o) {
         // Parsing keeps "EMPTY=" in the list; taking the variable out is left to
         // BuildEnvironment.
         return o.env == std::vector<std::string>{"A=1", "PATH=C:\\;D:\\", "EMPTY=", "NAME=Łódź"};
       }},
      {"--no-mouse --no-vga --fullscreen", [](const HostOptions& o) { return o.no_mouse && o.no_vga && o.fullscreen; }},
      {"--heap 0", [](const HostOptions& o) { return o.heap_kb == 0; }},
      {"--heap=640", [](const HostOptions& o) { return o.heap_kb == 640; }},
      {"--xms 0", [](const HostOptions& o) { return o.xms_kb == 0; }},
      {"--date 1999-12-31T23:59:59",
       [](const HostOptions& o) {
         return o.date && o.date->year == 1999 && o.date->month == 12 && o.date->day == 31 && o.date->hour == 23 &&
                o.date->minute == 59 && o.date->second == 59;
       }},
      {"--date 2024-02-29T00:00:00", [](const HostOptions& o) { return o.date && o.date->day == 29; }},
      {"--scale 3", [](const HostOptions& o) { return o.scale == 3; }},
      {"--sb none", [](const HostOptions& o) { return o.sb_kind == SoundCardKind::kNone; }},
      {"--sb sbpro --sb-base 240 --sb-irq 7 --sb-dma 3",
       [](const HostOptions& o) {
         // The base is read as hexadecimal with or without a mark: 240, 0x260 and 280h give 0x240,
         // 0x260 and 0x280.
         return o.sb_kind == SoundCardKind::kSbPro && o.sb_base == 0x240 && o.sb_irq == 7 && o.sb_dma == 3;
       }},
      {"--sb-base 0x260 --sb-hdma 7", [](const HostOptions& o) { return o.sb_base == 0x260 && o.sb_hdma == 7; }},
      {"--sb-base 280h", [](const HostOptions& o) { return o.sb_base == 0x280; }},
      {"--help", [](const HostOptions& o) { return o.help; }},
      {"--version", [](const HostOptions& o) { return o.version && !o.help; }},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that no option set by one line can satisfy the check of
    // another.
    HostOptions o;
    const OptionsResult r = ParseOptions(Split(c.line), o);
    EXPECT_TRUE(r.ok) << c.line << ": " << r.error;
    EXPECT_TRUE(c.check(o)) << c.line;
  }
}

TEST(Options, BadCommandLinesNameTheOption) {
  struct Case {
    std::string line;
    std::string named;  // what the message must mention
  };
  // Several values sit just past a limit: 641 for the heap, 17 for the scale, hour 24, and 1979,
  // the year before DOS dates begin. Others are good alone and fail only in company, such as
  // --printer after --lpt1, or C: given twice in different case.
  const std::vector<Case> cases = {
      {"--bogus", "--bogus"},
      {"--lpt1 a.prn --printer wydruki", "--printer"},
      {"-x", "-x"},
      {"program.exe", "program.exe"},
      {"--heap", "--heap"},
      {"--heap abc", "--heap"},
      {"--heap 641", "--heap"},
      {"--heap -1", "--heap"},
      {"--xms 65536", "--xms"},
      {"--date 2000-02-30T00:00:00", "--date"},
      {"--date 1979-12-31T00:00:00", "--date"},
      {"--date 2000-09-07 12:00:00", "--date"},
      {"--date 2000-09-07T24:00:00", "--date"},
      {"--scale 0", "--scale"},
      {"--scale 17", "--scale"},
      {"--sb sb3", "--sb"},
      {"--sb-base 225", "--sb-base"},
      {"--sb-base 300", "--sb-base"},
      {"--sb-irq 4", "--sb-irq"},
      {"--sb-dma 2", "--sb-dma"},
      {"--sb-hdma 4", "--sb-hdma"},
      {"--drive C", "--drive"},
      {"--drive 1=/tmp", "--drive"},
      {"--drive C=/a --drive c=/b", "--drive"},
      {"--env NOVALUE", "--env"},
      {"--env =x", "--env"},
      {"--env CURRENCY=\xE2\x82\xAC", "--env"},  // the euro sign is not in code page 852
      {"--no-mouse=1", "--no-mouse"},
      {"--script s.txt", "--script"},  // without --headless
      {"--shots out", "--shots"},
      {"--audio-out a.wav", "--audio-out"},
  };
  for (const Case& c : cases) {
    HostOptions o;
    const OptionsResult r = ParseOptions(Split(c.line), o);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << c.line << " gave: " << r.error;
  }
}

TEST(Options, ArgvFormSkipsTheProgramName) {
  const char* argv[] = {"wertolan2", "--headless", "--heap", "100"};
  HostOptions o;
  // The count of 4 includes the program name. Were it not skipped, "wertolan2" would be refused as
  // a stray word, like "program.exe" above.
  ASSERT_TRUE(ParseOptions(4, argv, o).ok);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.heap_kb, 100u);
}

}  // namespace
}  // namespace vpc
