/*
 * Feeds script text to the parser and checks both outcomes: a list of commands, or an error with a
 * line number and no commands. The good script is parsed once and its commands are checked by
 * index. The bad lines are parsed one at a time, each placed inside an otherwise valid script.
 * Smaller cases cover the tick conversion, a byte order mark, scripts without commands and a file
 * that cannot be opened.
 */
#include "frontend/headless/script.h"

#include <gtest/gtest.h>

namespace vpc {
namespace {

TEST(Script, GoodLines) {
  const ScriptParseResult r = ParseScript(
      "# a comment line\n"
      "\n"
      "move 10 20\n"
      "press left\n"
      "release right   # a trailing comment\n"
      "click 639 479\n"
      "click 1 2 right\n"
      "drag 0 0 100 200\n"
      "key Enter\n"
      "key Alt+X\n"
      "key #\n"
      "key ą\n"
      "type Zażółć gęślą jaźń # not a comment  \n"
      "wait 30000 ms\n"
      "wait 18 ticks\n"
      "shot desk\n"
      "shot desk-2 pointer\r\n"
      "QUIT");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.commands.size(), 16u);
  const auto& c = r.commands;
  EXPECT_EQ(c[0].op, ScriptOp::kMove);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].x, 10);
  EXPECT_EQ(c[0].y, 20);
  EXPECT_EQ(c[1].op, ScriptOp::kPress);
  EXPECT_EQ(c[1].button, ScriptButton::kLeft);
  EXPECT_EQ(c[2].op, ScriptOp::kRelease);
  EXPECT_EQ(c[2].button, ScriptButton::kRight);
  EXPECT_EQ(c[3].op, ScriptOp::kClick);
  // The first click names no button, so it must come out as a left one.
  EXPECT_EQ(c[3].button, ScriptButton::kLeft);
  EXPECT_EQ(c[4].button, ScriptButton::kRight);
  EXPECT_EQ(c[5].op, ScriptOp::kDrag);
  EXPECT_EQ(c[5].x2, 100);
  EXPECT_EQ(c[5].y2, 200);
  EXPECT_EQ(c[6].text, "Enter");
  EXPECT_EQ(c[7].text, "Alt+X");
  // Here # is the key's name, while after "release right" it starts a comment.
  EXPECT_EQ(c[8].text, "#");
  EXPECT_EQ(c[9].text, "ą");
  EXPECT_EQ(c[10].op, ScriptOp::kType);
  // Code page 852: ż = BEh, ó = A2h, ł = 88h, ć = 86h, ę = A9h, ś = 98h, ą = A5h, ź = ABh, ń = E4h.
  EXPECT_EQ(c[10].text, "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4 # not a comment");
  EXPECT_EQ(c[11].wait_us, 30000000u);
  EXPECT_EQ(c[12].wait_us, TicksToUs(18));
  EXPECT_EQ(c[13].text, "desk");
  EXPECT_FALSE(c[13].pointer);
  // This line ends in CR LF, so the CR must not end up in the last word, "pointer".
  EXPECT_EQ(c[14].text, "desk-2");
  EXPECT_TRUE(c[14].pointer);
  EXPECT_EQ(c[15].op, ScriptOp::kQuit);
  EXPECT_EQ(c[15].line, 18);
}

TEST(Script, TicksAreTimerPeriods) {
  EXPECT_EQ(TicksToUs(1), 54925u);     // 65536 / 1193182 s
  // The rounding comes after the multiplication: 18 rounded ticks of 54925 would give only 988650.
  EXPECT_EQ(TicksToUs(18), 988657u);   // about a second
  EXPECT_EQ(TicksToUs(0), 0u);
}

TEST(Script, BadLinesGiveTheirLineNumber) {
  struct Case {
    std::string line;
    std::string message;  // part of the message
  };
  const std::vector<Case> cases = {
      {"jump 1 2", "unknown command 'jump'"},
      {"move 10", "expected move X Y"},
      {"move 10 20 30", "expected move X Y"},
      {"move 640 0", "off the 640 x 480 screen"},
      {"move 0 480", "off the 640 x 480 screen"},
      {"move -1 0", "off the 640 x 480 screen"},
      {"move a b", "whole numbers"},
      {"press middle", "left or right"},
      {"release", "release left|right"},
      {"click 1 2 up", "left or right"},
      {"drag 1 2 3", "drag X1 Y1 X2 Y2"},
      {"key", "key NAME"},
      {"key Hyper+Q", "unknown key name"},
      {"key Enter Esc", "key NAME"},
      {"type", "type needs the text"},
      {"type \xE2\x82\xAC", "code page 852"},  // the euro sign
      {"type \xFF\xFE", "code page 852"},      // not UTF-8
      {"wait 10", "wait N ms|ticks"},
      {"wait 10 s", "ms or ticks"},
      {"wait -5 ms", "not negative"},
      {"wait 86400001 ms", "longer than a day"},
      {"shot", "shot NAME"},
      {"shot ../escape", "letters, digits"},
      {"shot a/b", "letters, digits"},
      {"shot .hidden", "letters, digits"},
      {"shot x mouse", "'pointer'"},
      {"quit now", "expected quit"},
  };
  for (const Case& c : cases) {
    const ScriptParseResult r = ParseScript("# header\nwait 1 ms\n" + c.line + "\nquit\n");
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.error_line, 3) << c.line;
    EXPECT_TRUE(r.commands.empty()) << c.line;
    EXPECT_EQ(r.error.rfind("line 3: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.line << " gave: " << r.error;
  }
}

TEST(Script, ByteOrderMarkAndEmptyScripts) {
  EXPECT_TRUE(ParseScript("").ok);
  EXPECT_TRUE(ParseScript("\n\n# nothing\n").ok);
  // The bytes EF BB BF must be skipped, or they would become part of the first command word. A hex
  // escape takes in as many hex digits as follow it, and the m of "move" ends it here.
  const ScriptParseResult r = ParseScript("\xEF\xBB\xBFmove 1 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.commands.size(), 1u);
}

TEST(Script, MissingFileIsReported) {
  const ScriptParseResult r = ParseScriptFile("/nonexistent/script.txt");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace vpc
