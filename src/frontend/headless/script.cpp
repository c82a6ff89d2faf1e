/*
 * Turns script text into a list of checked commands. ParseScriptFile loads the bytes, ParseScript
 * cuts them into numbered lines, and a fresh LineParser takes each line: it splits the words,
 * recognises the command, drops a trailing comment and checks the arguments. The first bad line
 * ends the parse with its number and a message, and the commands gathered so far are thrown away,
 * so a script is taken whole or not at all. The commands own their strings, so the text may go
 * away afterwards.
 */
#include "frontend/headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "codepage/cp852.h"
#include "platform/input/keyboard_names.h"

namespace vpc {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr uint64_t kMaxWaitMs = 24ull * 60 * 60 * 1000;  // a day of virtual time at most
constexpr uint64_t kTimerInputHz = 1193182;
constexpr uint64_t kClocksPerTick = 65536;
constexpr size_t kMaxShotName = 100;

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, so bytes above 127 must pass through
  // unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits at blanks; `rest_from` receives where each word starts, for `type`.
std::vector<std::string_view> Words(std::string_view line, std::vector<size_t>& starts) {
  // The words are views into `line`, and starts[i] is the byte offset of words[i].
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Blanks at the end of the line must not produce an empty word: the parser reads the first
    // character of a word without checking its length.
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
    starts.push_back(start);
  }
  return words;
}

bool ParseInt(std::string_view word, int64_t& value) {
  if (word.empty()) return false;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be consumed, so "12x" fails, and so does a number too large for 64 bits.
  // from_chars takes a leading minus but no plus sign.
  return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// Parses a single line. The line and argument members are views, so the script text must outlive
// the parser.
class LineParser {
 public:
  LineParser(std::string_view line, int number) : line_(line), number_(number) {}

  // Fills `command`; returns false with `error_` set. `empty` is set for blank and comment lines.
  bool Parse(ScriptCommand& command, bool& empty) {
    std::vector<size_t> starts;
    std::vector<std::string_view> words = Words(line_, starts);
    empty = false;
    if (words.empty() || words[0][0] == '#') {
      empty = true;
      return true;
    }
    command.line = number_;
    const std::string name = Lower(words[0]);

    // Handled before comments are cut off, because a '#' in the text is to be typed.
    if (name == "type") {
      command.op = ScriptOp::kType;
      if (words.size() < 2) return Fail("type needs the text to type");
      // The text runs from the second word to the end of the line, blanks inside included.
      std::string_view utf8 = line_.substr(starts[1]);
      while (!utf8.empty() && IsBlank(utf8.back())) utf8.remove_suffix(1);
      int bad = 0;
      command.text = codepage::Utf8ToCp852(utf8, '?', &bad);
      if (bad > 0) return Fail("type text has characters code page 852 lacks (or is not UTF-8)");
      return true;
    }

    // Elsewhere a word starting with '#' begins a trailing comment, except the key `#` itself.
    size_t count = words.size();
    // Index 2 leaves the key name out of the search: in "key # # note" the second '#' starts the
    // comment and the first stays as the argument.
    const size_t first_comment_candidate = name == "key" ? 2 : 1;
    for (size_t i = first_comment_candidate; i < words.size(); ++i) {
      if (words[i][0] == '#') {
        count = i;
        break;
      }
    }
    words.resize(count);
    args_ = std::vector<std::string_view>(words.begin() + 1, words.end());

    if (name == "move") {
      command.op = ScriptOp::kMove;
      // The count check must come first in this chain, since Point and Button index the arguments
      // without checking.
      return Arity(2, 2, "move X Y") && Point(0, command.x, command.y);
    }
    if (name == "press" || name == "release") {
      command.op = name == "press" ? ScriptOp::kPress : ScriptOp::kRelease;
      return Arity(1, 1, name + " left|right") && Button(0, command.button);
    }
    if (name == "click") {
      command.op = ScriptOp::kClick;
      if (!Arity(2, 3, "click X Y [left|right]") || !Point(0, command.x, command.y)) return false;
      // With only two arguments the button keeps its default, left.
      return args_.size() < 3 || Button(2, command.button);
    }
    if (name == "drag") {
      command.op = ScriptOp::kDrag;
      return Arity(4, 4, "drag X1 Y1 X2 Y2") && Point(0, command.x, command.y) && Point(2, command.x2, command.y2);
    }
    if (name == "key") {
      command.op = ScriptOp::kKey;
      if (!Arity(1, 1, "key NAME")) return false;
      command.text = std::string(args_[0]);
      // Looking the name up now reports a misspelt key with its line number instead of during
      // playback.
      if (!KeyByName(command.text)) return Fail("unknown key name '" + command.text + "'");
      return true;
    }
    if (name == "wait") {
      command.op = ScriptOp::kWait;
      if (!Arity(2, 2, "wait N ms|ticks")) return false;
      int64_t n = 0;
      if (!ParseInt(args_[0], n) || n < 0) return Fail("wait needs a whole number that is not negative");
      const std::string unit = Lower(args_[1]);
      if (unit == "ms") {
        // Checked before the multiplication, so the product cannot overflow: the largest accepted
        // value, 86,400,000 ms, becomes 86,400,000,000 µs.
        if (static_cast<uint64_t>(n) > kMaxWaitMs) return Fail("wait is longer than a day");
        command.wait_us = static_cast<uint64_t>(n) * 1000;
      } else if (unit == "ticks" || unit == "tick") {
        if (TicksToUs(static_cast<uint64_t>(n)) > kMaxWaitMs * 1000) return Fail("wait is longer than a day");
        command.wait_us = TicksToUs(static_cast<uint64_t>(n));
      } else {
        return Fail("wait unit must be ms or ticks, not '" + std::string(args_[1]) + "'");
      }
      return true;
    }
    if (name == "shot") {
      command.op = ScriptOp::kShot;
      if (!Arity(1, 2, "shot NAME [pointer]")) return false;
      // An argument has at least one character, so the test of the first character below has
      // something to read.
      command.text = std::string(args_[0]);
      // The name becomes a file in the shots folder and nowhere else.
      const bool safe = command.text.size() <= kMaxShotName && command.text[0] != '.' &&
                        std::all_of(command.text.begin(), command.text.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
                        });
      if (!safe) return Fail("shot name may use only letters, digits, '_', '-' and '.' (not first)");
      if (args_.size() == 2) {
        if (Lower(args_[1]) != "pointer") return Fail("expected 'pointer' after the shot name");
        command.pointer = true;
      }
      return true;
    }
    if (name == "quit") {
      command.op = ScriptOp::kQuit;
      return Arity(0, 0, "quit");
    }
    return Fail("unknown command '" + std::string(words[0]) + "'");
  }

  const std::string& error() const { return error_; }

 private:
  // Returns false so that a caller can record the message and leave in one statement.
  bool Fail(std::string text) {
    error_ = std::move(text);
    return false;
  }
  bool Arity(size_t min, size_t max, const std::string& usage) {
    if (args_.size() < min || args_.size() > max) return Fail("expected " + usage);
    return true;
  }
  // Reads the arguments `at` and `at + 1`. Accepted values are 0 to 639 and 0 to 479, and x and y
  // are written only when both pass. The 64-bit values let a number too big for int be reported as
  // off the screen instead of being cut down.
  bool Point(size_t at, int& x, int& y) {
    int64_t vx = 0, vy = 0;
    if (!ParseInt(args_[at], vx) || !ParseInt(args_[at + 1], vy)) return Fail("coordinates must be whole numbers");
    if (vx < 0 || vx >= kScreenWidth || vy < 0 || vy >= kScreenHeight) {
      return Fail("point " + std::to_string(vx) + " " + std::to_string(vy) + " is off the 640 x 480 screen");
    }
    x = static_cast<int>(vx);
    y = static_cast<int>(vy);
    return true;
  }
  bool Button(size_t at, ScriptButton& button) {
    // Case does not matter for the match, but the message quotes the word as it was written.
    const std::string b = Lower(args_[at]);
    if (b == "left") {
      button = ScriptButton::kLeft;
    } else if (b == "right") {
      button = ScriptButton::kRight;
    } else {
      return Fail("button must be left or right, not '" + std::string(args_[at]) + "'");
    }
    return true;
  }

  std::string_view line_;
  int number_;
  std::vector<std::string_view> args_;
  std::string error_;
};

}  // namespace

uint64_t TicksToUs(uint64_t ticks) {
  // Adding half the divisor rounds to the nearest microsecond: 1 tick gives 54,925. Converting a
  // whole count at once rounds only once, so 10 ticks give 549,254 and not 549,250.
  return (ticks * kClocksPerTick * 1000000 + kTimerInputHz / 2) / kTimerInputHz;
}

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  // A UTF-8 byte order mark, as some editors write it.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Drops the carriage return of a CRLF line ending, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank and comment lines count too, so the number matches what a text editor shows.
    ++number;
    ScriptCommand command;
    bool empty = false;
    LineParser parser(line, number);
    if (!parser.Parse(command, empty)) {
      result.error_line = number;
      result.error = "line " + std::to_string(number) + ": " + parser.error();
      result.commands.clear();
      return result;
    }
    if (!empty) result.commands.push_back(std::move(command));
    // Without this stop the position would move past the end of the text after a last line that
    // has no newline.
    if (end == text.size()) break;
    pos = end + 1;
  }
  result.ok = true;
  return result;
}

ScriptParseResult ParseScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptParseResult result;
    // ok and error_line keep their defaults, false and 0, as no line is to blame.
    result.error = "cannot read the script " + path;
    return result;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  return ParseScript(contents.str());
}

}  // namespace vpc
